#pragma once
#include "data/ui/ChildForm.h"

namespace printer {
class Preview;
}

namespace data {

// The contract of the report windows as the main window drives them. The
// constructor creates the preview control (object name "vspRpt", a child of
// the window that the window moves into its own layout): holding it makes the
// main window show the printing items of "&File" and the menu "&Anteprima",
// whose commands act on this preview and call the operations below.
class ReportForm : public ChildForm {
    Q_OBJECT
public:
    explicit ReportForm(QWidget* parent = nullptr);
    ~ReportForm() override;

    // The preview the report is built into, printed from and exported from.
    printer::Preview* vspRpt() const { return vspRpt_; }
    // The percentage (-500 to 500) by which the report's font sizes grow or
    // shrink; the main window's percentage box writes it.
    double FontSizePerc = 0;

    // Builds the whole document anew in the preview (also into the preview's
    // ExportFile when one is set). When the window's own check of its
    // selection fails, that check's message is shown and nothing is rebuilt.
    virtual void Anteprima() = 0;
    // Restores the default preview settings, loads the main window's preview
    // controls from them (Anteprima_SyncMenu) and rebuilds.
    virtual void Anteprima_Predefinita() = 0;
    // Fills the main window's font box with the fonts of the preview's
    // printer, unless the box lists them already (its tag names that printer).
    virtual void Anteprima_LoadFonts() = 0;
    // True while Anteprima builds the document: the preview's commands then
    // leave the preview alone.
    virtual bool Building() const { return false; }
    // Find in the preview: the first occurrence of text (the program's one
    // search text from now on), then the next one after the last hit.
    virtual void Anteprima_Trova(const QString& text) { (void)text; }
    virtual void Anteprima_TrovaSuccessivo() {}

    // Report windows change no Record item.
    void Menu_Activate() override {}
    // Each activation: the window's status text back in panel 1, the main
    // window's Menu_Activate, the printer's fonts, then the main window's
    // preview controls loaded from this window.
    void Form_Activate() override;
    // The status text kept until the next activation.
    void Form_Deactivate() override;

private:
    printer::Preview* vspRpt_;
};

}  // namespace data
