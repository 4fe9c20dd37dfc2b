#pragma once
#include "data/ui/ReportForm.h"

#include <QList>
#include <QPointer>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace data {
class LongWork;
}
namespace forms {
class TreeView;
}

namespace reports {

// The arguments of the tree load on opening.
struct TreeLoadArgs {
    bool criteria = true;
    bool selectLast = true;
    bool addTutti = true;
    bool leaveUnticked = false;
};

// Where a window's controls stand, in twips (15 to a pixel), from its design.
struct ReportDesign {
    QString caption;            // the design caption, kept when no mode is set
    QStringList titles;         // lblTitoloFrame; the last one is the note's title
    QList<int> titleTops;       // tops of all titles but the note's
    int comboTop = 300;
    int treeTop = 660;
    int progressHeight = 135;
    int previewTop = 0;
};

// The frame of the report windows: the criteria combo and the check-box tree
// on the left above the footer note, a movable splitter, the preview on the
// right and a progress bar along the bottom. Each window gives its content
// through the hooks: its mode's caption, the tree it loads, its selection
// check, its page header, its run and its default page set-up.
class ReportWindow : public data::ReportForm {
    Q_OBJECT
public:
    ~ReportWindow() override;

    // Id of the selection tree in the tree definitions.
    QString IdTreeView;

    QList<QLabel*> lblTitoloFrame;
    QComboBox* cmbCriteri;
    forms::TreeView* tvwRpt;
    QPlainTextEdit* txtNota;
    QWidget* picSplitter;
    QProgressBar* pbarRpt;

    // True while Anteprima builds; once the user confirmed the interruption;
    // while a layout's end-of-table step renders a table.
    bool flagElaborazione = false;
    bool flagInterrompi = false;
    bool flagFineTabella = false;

    // The build frame around the window's check and run. A build asked while
    // one runs (Enter, a command, an export) is refused without a message.
    void Anteprima() override;
    void Anteprima_Predefinita() override;
    void Anteprima_LoadFonts() override;
    bool Building() const override { return flagElaborazione; }
    void Anteprima_Trova(const QString& text) override;
    void Anteprima_TrovaSuccessivo() override;

    // For the run: lets the event loop run before each root; true once the
    // user has chosen to stop, and from then on.
    bool Yield();

    // The splitter's left edge in twips; a drop there lays the window out.
    int SplitterLeft() const { return splitterLeft_; }
    void Splitter_Drop(int leftTwips);
    // Lays the controls out for the window's size.
    void Form_Resize();

    void Form_Activate() override;
    void Form_Deactivate() override;

protected:
    explicit ReportWindow(const ReportDesign& design, QWidget* parent = nullptr);

    // A control above the tree that takes the left column's width.
    void AddColumnControl(QWidget* control, int topTwips, int heightTwips);

    // The mode's caption, "" when no mode flag is set.
    virtual QString ModeCaption() const = 0;
    virtual TreeLoadArgs LoadArgs() const = 0;
    // The selection check: true when it refused (it has shown its message).
    virtual bool Anteprima_CheckError() = 0;
    // The page header and footer for the mode.
    virtual void Anteprima_Intestazione() = 0;
    // Writes the content between the frame's StartDoc and EndDoc.
    virtual void Anteprima_Run() = 0;
    virtual void ImpostaPaginaPredefinita() = 0;
    // The preview's new-page event.
    virtual void NuovaPagina() {}
    // Steps of the window's own around the tree load and at unload.
    virtual void BeforeTreeLoad() {}
    virtual void AfterTreeLoad() {}
    virtual void BeforeUnload() {}

    void Form_Load() override;
    void Form_Unload() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Criteri_Click();
    void WatchKeys();
    void Build();

    ReportDesign design_;
    QList<QPair<QWidget*, int>> columnControls_;  // with their tops
    int splitterLeft_ = 3420;
    bool dragging_ = false;
    data::LongWork* work_ = nullptr;
};

}  // namespace reports
