#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace printer {

// Colours are Windows colour numbers, 0x00BBGGRR: 255 is red, 0xFF0000 blue.
QRgb ToRgb(int colorref);
int FromRgb(QRgb rgb);

// Paper sizes by the printer-driver numbers the reports use.
enum PaperSizes { PaperLetter = 1, PaperLegal = 5, PaperA3 = 8, PaperA4 = 9, PaperA5 = 11 };
enum Orientations { Portrait = 0, Landscape = 1 };
// Export formats: the numbers the shell passes for RTF and HTML, plus PDF.
enum ExportFormats { FormatNone = 0, FormatHtml = 1, FormatRtf = 4, FormatPdf = 10 };

// Everything a document is laid out with. Lengths are twips.
struct Settings {
    QString FontName = QStringLiteral("Arial");
    float FontSize = 10.0f;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;
    int TextColor = 0;
    int TextAlign = 0;

    double IndentFirst = 0;
    double IndentLeft = 0;
    double IndentRight = 0;
    double SpaceBefore = 0;
    double SpaceAfter = 0;

    int TableBorder = 7;
    int PageBorder = 0;
    int PenStyle = 0;
    int PenColor = 0;
    double PenWidth = 0;
    int BrushStyle = 0;
    int BrushColor = 0xFFFFFF;

    int BackColor = 0x808080;
    int HdrColor = 0;
    QString HdrFontName = QStringLiteral("Arial");
    float HdrFontSize = 10.0f;
    bool HdrFontBold = false;
    bool HdrFontItalic = false;
    bool HdrFontUnderline = false;
    bool HdrFontStrikethru = false;
    QString Header;
    QString Footer;

    int PaperSize = PaperA4;
    int Orientation = Portrait;
    double MarginLeft = 1440;
    double MarginRight = 1440;
    double MarginTop = 1440;
    double MarginBottom = 1440;

    QString ExportFile;
    int ExportFormat = FormatNone;
};

// Groups of settings a named style can take (the mask of AddStyle);
// 65535 takes them all. Export settings belong to no style.
enum StyleGroups {
    GroupFont = 1,
    GroupParagraph = 2,
    GroupColors = 4,
    GroupPage = 8,
    GroupPen = 16,
    GroupHeader = 32,
    GroupAll = 65535
};

// Reading and writing settings by name (compared without regard to case).
// Lengths are read back as twips and written as twips or measure texts;
// a value out of range or of the wrong kind throws Error 380, an unknown
// name Error 5.
QVariant ReadSetting(const Settings& s, const QString& name);
void WriteSetting(Settings& s, const QString& name, const QVariant& value);
// The names in a stable order, with the style group of each (0: none).
QStringList SettingNames();
int SettingGroup(const QString& name);

}  // namespace printer
