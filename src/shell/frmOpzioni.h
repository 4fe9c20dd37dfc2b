#pragma once
#include "data/ui/WindowRegistry.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace forms {
class TextBox;
}

namespace shell {

class frmMain;

// The options window, shown modally: the option values with the data folder,
// applied until the program ends ("Applica solo in questa sessione") or also
// stored ("Salva"). A new data folder closes the data in the old one (with
// its backup when that option is on) and opens them in the new one.
class frmOpzioni : public QDialog, public data::ModalForm {
    Q_OBJECT
public:
    explicit frmOpzioni(frmMain& main);

    // Shows it modally and returns when it has closed.
    void ShowModal() override;

    QTabWidget* SSTab;
    forms::TextBox* txtDBPath;
    QPushButton* cmdDBPath;
    QLabel* lblDBPathHelp;
    QCheckBox* checkDBBackupOk;
    QComboBox* cmbDBBackupBound;
    QLabel* lblColor0;
    QPushButton* cmdColor0;
    QComboBox* cmbColorMenu;
    QCheckBox* checkWindowCascade;
    QCheckBox* checkWindowMaximized;
    QCheckBox* checkWindowResizeFonts;
    QCheckBox* checkReportRefresh;
    QPushButton* cmdOption[3];  // 0 "Annulla", 1 "Applica solo in questa sessione", 2 "Salva"

    // The colour lblColor0 shows, as stored (0x00BBGGRR or a system colour).
    qint64 LabelColor() const { return labelColor_; }

    void cmdOption_Click(int index);
    void cmdDBPath_Click();
    void cmdColor0_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildDataTab();
    QWidget* BuildColorTab();
    QWidget* BuildWindowTab();
    QWidget* BuildPrintTab();
    void Form_Load();
    void SetLabelColor(qint64 color);
    bool DBPath_CanChange() const;
    void DialogDBPath();
    bool Opzioni_CheckError();
    bool Opzioni_Apply();
    bool Opzioni_Save();
    void ApplyDBPath();
    void ApplyDrawBackColor(int code);

    frmMain& main_;
    qint64 labelColor_ = 0;
};

inline const QString kOpzioniCaption = QStringLiteral("Opzioni");
inline const QString kPercorsoDati = QStringLiteral("Percorso dati");
inline const QString kDBPathHelp = QStringLiteral(
    "Il percorso dei dati non può essere modificato se vi sono delle transazioni in corso. Chiudere tutte le "
    "finestre attive lasciando, eventualmente, solo il menu.");

// The gradient colours offered, with their codes.
struct GradientColor {
    QString Caption;
    int Code;
};
const QList<GradientColor>& GradientColors();

}  // namespace shell
