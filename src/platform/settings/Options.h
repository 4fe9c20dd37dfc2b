#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

// The option values of the program, loaded from the settings store on first use
// and read by name wherever an option applies. Each value holds either the text
// read from the store or, once the user applied the options, a typed value (a
// bool flag, an int bound or colour); the readers below accept both forms.
namespace settings {

class OptionValues {
public:
    QString keyDBBackupOk;
    QString keyDBBackupBound;
    QString keyDrawBackColor;
    QString keyMainBackColor;
    QString keyWindowCascade;
    QString keyWindowMaximized;
    QString keyWindowResizeFonts;
    QString keyReportRefresh;

    QVariant DBBackupOk;         // back up the main database when the data are closed
    QVariant DBBackupBound;      // backup copies kept, 1 to 10
    QVariant DrawBackColor;      // colour code of the gradient backgrounds; empty: not set
    QVariant MainBackColor;      // background colour of the main window; empty: not set
    QVariant WindowCascade;      // cascade the child windows when one opens
    QVariant WindowMaximized;    // open child windows maximized
    QVariant WindowResizeFonts;  // scale a window's fonts with its size
    QVariant ReportRefresh;      // rebuild the preview after every change of its settings

    // Reads every value from the store; a missing one takes its default.
    void Load();
    // Every value as the store keeps it, under its key: text, flags
    // "True"/"False", numbers in decimal, in the order of the options window:
    // backup, copies, main window colour, gradient colour, then the window and
    // preview flags.
    QList<std::pair<QString, QString>> AsSettings() const;

    bool BackupOn() const { return IsTrue(DBBackupOk); }
    int BackupBound() const;           // 1 to 10
    int DrawBackColorCode() const;     // 4 (blue) when not set
    qint32 MainBackColorValue() const; // the system colour &H80000018 when not set

    static bool IsTrue(const QVariant& flag);
    // The number at the start of a text, as the old BASIC Val reads it ("5 copie" -> 5).
    static double LeadingNumber(const QString& text);
    static QString StoredText(const QVariant& value);
};

// &H80000018, the tooltip background of the system, as a signed 32-bit value.
inline constexpr qint32 kSystemTooltipBackColor = -2147483624;
inline constexpr int kDefaultDrawBackColor = 4;

// The program's option values, loaded on first use.
OptionValues& Options();

}  // namespace settings
