#pragma once
#include <QString>

namespace data {
class ReportForm;
}

// Each report window keeps its page and look settings in a style file of its
// own, named after its caption (so each mode has its own), written when the
// window closes and read when it opens.
namespace reports {

// The program folder's "Styles".
QString StylesFolder();
QString StyleFile(const QString& name);

// Parks FontSizePerc, HdrColor, BackColor, PaperSize and Orientation in the
// paragraph settings of the style "Normal" and writes the styles. False after
// a trapped error (context "StyleSave").
bool StyleSave(data::ReportForm& window);
// Reads the styles back and takes the five values out again, leaving the
// indents and spacings 0. False, silently, when there is no file; False after
// a trapped error (context "StyleLoad").
bool StyleLoad(data::ReportForm& window);

}  // namespace reports
