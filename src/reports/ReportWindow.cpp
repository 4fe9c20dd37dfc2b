/*
 * Lays out a report window and runs its preview build. The constructor makes and connects the
 * controls; Form_Load then sets the caption, loads the tree, restores the saved style and chooses
 * the splitter position, and from there on Form_Resize computes the layout. Anteprima refuses a
 * second build, runs the window's check and calls Build, which sets the hooks of the derived
 * window between StartDoc and EndDoc. Layout values are in twips and become pixels in Place.
 */
#include "reports/ReportWindow.h"

#include "data/Steps.h"
#include "data/ui/Frmt.h"
#include "data/ui/LongWork.h"
#include "data/ui/MainForm.h"
#include "data/ui/ShellHelpers.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/TypedText.h"
#include "platform/printer/Preview.h"
#include "reports/PreviewFind.h"
#include "reports/PrinterFonts.h"
#include "reports/ReportStyles.h"
#include "reports/SelectionTree.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>

namespace reports {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kColumnWidth = 3435;
constexpr int kLabelHeight = 255;
constexpr int kNoteHeight = 525;
constexpr int kSplitterWidth = 120;
constexpr int kSplitterMargin = 200;
constexpr int kGap = 36;
constexpr int kHourglass = 11;

// Adding half a pixel rounds to the nearest one: 1000 twips give 1007 / 15 = 67 pixels, where
// plain division would give 66.
int Px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
int Tw(int pixels) { return pixels * kTwipsPerPixel; }

QLabel* TitleLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lblTitoloFrame"));
    label->setAlignment(Qt::AlignCenter);
    // Without it a label does not paint its Window colour, and the white text would stand on the
    // parent's background.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void Place(QWidget& control, int left, int top, int width, int height) {
    if (width < 0 || height < 0) return;  // a step that cannot be laid out is skipped
    control.setGeometry(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace

// The window's pure virtual hooks are first called from Form_Load, not from here: while this
// constructor runs, the derived part of the object does not exist yet. The handlers below only
// store calls for later.
ReportWindow::ReportWindow(const ReportDesign& design, QWidget* parent)
    : data::ReportForm(parent),
      cmbCriteri(new QComboBox(this)),
      tvwRpt(new forms::TreeView(this)),
      txtNota(new forms::SeveralLinesText(this)),
      picSplitter(new QWidget(this)),
      pbarRpt(new QProgressBar(this)),
      design_(design) {
    setCaption(design.caption);
    for (const QString& title : design.titles) lblTitoloFrame << TitleLabel(title, this);
    cmbCriteri->setObjectName(QStringLiteral("cmbCriteri"));
    tvwRpt->setObjectName(QStringLiteral("tvwRpt"));
    tvwRpt->SetCheckboxes(true);
    tvwRpt->setHeaderHidden(true);
    txtNota->setObjectName(QStringLiteral("txtNota"));
    txtNota->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    pbarRpt->setObjectName(QStringLiteral("pbarRpt"));
    pbarRpt->setTextVisible(false);
    // Leaves out the last title, the note's, which Form_Resize places above the note. With three
    // titles and two tops, titles 0 and 1 are placed; the second test guards against a list of
    // tops that is too short.
    for (int index = 0; index + 1 < lblTitoloFrame.size() && index < design.titleTops.size(); ++index)
        Place(*lblTitoloFrame[index], 0, design.titleTops[index], kColumnWidth, kLabelHeight);
    Place(*cmbCriteri, 0, design.comboTop, kColumnWidth, Tw(cmbCriteri->sizeHint().height()));
    // The 1000 here and for the preview is a provisional size; Form_Resize replaces it.
    Place(*tvwRpt, 0, design.treeTop, kColumnWidth, 1000);
    Place(*txtNota, 0, 0, kColumnWidth, kNoteHeight);
    Place(*vspRpt(), 3540, design.previewTop, 1000, 1000);

    // activated is sent for a choice by the user only, so filling the combo from code does not
    // reload the tree.
    connect(cmbCriteri, &QComboBox::activated, this, [this] { Criteri_Click(); });
    connect(tvwRpt, &forms::TreeView::NodeCheck, this,
            [this](QTreeWidgetItem* node) { Tvw_CheckChildren(*tvwRpt, node); });
    connect(vspRpt(), &printer::Preview::KeyPress, this,
            [this](int charCode) { Anteprima_TrovaReset(charCode, *vspRpt()); });
    printer::Document& doc = vspRpt()->document();
    // The menu is asked anew each time the handler runs, so a changed border choice counts without
    // connecting anything again.
    doc.setTableBorderHandler([this] {
        vspRpt()->document().setTableBorder(data::frmMain().Menu_GetChecked(data::CheckedMenu::mnAnteprimaBordoTabellaItem));
    });
    doc.setNewPageHandler([this] { NuovaPagina(); });
    picSplitter->installEventFilter(this);
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::AddColumnControl(QWidget* control, int topTwips, int heightTwips) {
    Place(*control, 0, topTwips, kColumnWidth, heightTwips);
    // Only the top needs keeping: the width follows the splitter, and the height is read back from
    // the control at each layout.
    columnControls_.append({control, topTwips});
}

// The order of the steps matters: the caption comes before StyleLoad because it names the style
// file, the tree comes before the splitter is sized because its widest node counts, and the layout
// comes last.
void ReportWindow::Form_Load() {
    setMousePointer(kHourglass);
    if (!ModeCaption().isEmpty()) setCaption(ModeCaption());
    picSplitter->setCursor(Qt::SplitHCursor);
    picSplitter->setAutoFillBackground(true);
    const QSize area = data::frmMain().ClientAreaSize();
    // The window's size is its frame's, when it stands in one.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Takes nine tenths of the main window's free area: 1000 x 800 gives 900 x 720. Inside an MDI
    // frame the frame is resized, and the window follows it.
    if (area.isValid() && !area.isEmpty()) (frame ? static_cast<QWidget*>(frame) : this)->resize(area * 0.9);
    data::FormCenter(*this, false);
    BeforeTreeLoad();
    // IdTreeView must be set by now, at the latest in BeforeTreeLoad.
    data::Tvw_ReplaceParameter(IdTreeView);
    const TreeLoadArgs args = LoadArgs();
    Tvw_Load(*this, args.criteria, args.selectLast, args.addTutti, args.leaveUnticked);
    AfterTreeLoad();
    // The default set-up also runs when a style file exists but its load ended in an error.
    if (!StyleLoad(*this)) ImpostaPaginaPredefinita();
    data::FormPosition(*this, false);
    // Watches only controls that exist at this moment, so those the hooks add must have been made
    // by now.
    WatchKeys();
    // The column opens as wide as its controls and the widest node of the
    // selection want, so no option caption or node is cut, up to a third of
    // the window: the preview keeps the room (the options show their captions
    // as tips too).
    const int third = Tw(frame ? frame->width() : width()) / 3;  // the window's own size may still be pending
    // In a frame 900 pixels wide a third is 13500 / 3 = 4500 twips. A node of 400 pixels (6000) is
    // cut back to 4500; one of 100 pixels (1500) leaves the starting 3420.
    splitterLeft_ = qMax(splitterLeft_, qMin(Tw(tvwRpt->WidestNode()), third));
    for (const auto& [control, top] : columnControls_)
        splitterLeft_ = qMax(splitterLeft_, qMin(Tw(control->sizeHint().width()), third));
    // The splitter value changed without a change of size, so no resize event would apply it.
    Form_Resize();
    setMousePointer(0);
}

// The window sees every key before its controls, except while the note has the
// focus (Enter makes a new line there). Only the controls that take the focus
// are watched: a key one of them leaves unused goes on to its container, which
// must not see it a second time.
void ReportWindow::WatchKeys() {
    // The isAncestorOf test leaves out the note's inner widgets too, such as its viewport;
    // otherwise Enter in the note could start a build.
    for (QWidget* control : findChildren<QWidget*>())
        if (control->focusPolicy() != Qt::NoFocus && control != txtNota && !txtNota->isAncestorOf(control))
            control->installEventFilter(this);
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picSplitter) {
        // The bar sees every event (cursor, paint, enter): only a press and a
        // release are mouse events.
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The bar does not follow the mouse during the drag; the new place is taken from the
            // release alone.
            dragging_ = true;
            picSplitter->raise();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && dragging_) {
            dragging_ = false;
            // The event's position counts from the bar, so it is mapped to the window first. With
            // the bar at 228 pixels, a release 72 pixels to its right is at 300, or 4500 twips.
            const QPoint at = picSplitter->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
            QWidget* target = childAt(at);
            // The drop counts only over the tree or the preview, or a widget inside them. A click
            // without movement ends over the bar itself and changes nothing.
            const bool onTree = target && (target == tvwRpt || tvwRpt->isAncestorOf(target));
            const bool onPreview = target && (target == vspRpt() || vspRpt()->isAncestorOf(target));
            if (onTree || onPreview) Splitter_Drop(Tw(at.x()));
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter starts a build but is not swallowed: the call below returns false, so the control
        // still receives the key.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) Anteprima();
    }
    return QWidget::eventFilter(watched, event);
}

void ReportWindow::resizeEvent(QResizeEvent* event) {
    data::ReportForm::resizeEvent(event);
    Form_Resize();
}

// Takes the position as it comes; Form_Resize brings it within its limits.
void ReportWindow::Splitter_Drop(int leftTwips) {
    splitterLeft_ = leftTwips;
    Form_Resize();
}

void ReportWindow::Form_Resize() {
    const int innerWidth = Tw(width());
    const int innerHeight = Tw(height());
    // In a window 6000 twips wide a drop at 5900 becomes 5800. The right limit is applied last, so
    // it wins in a window narrower than 400. The result is stored: after narrowing and widening
    // the window, the splitter stays where the limit put it.
    if (splitterLeft_ < kSplitterMargin) splitterLeft_ = kSplitterMargin;
    if (innerWidth - kSplitterMargin < splitterLeft_) splitterLeft_ = innerWidth - kSplitterMargin;
    const int left = splitterLeft_;
    Place(*picSplitter, left, 0, kSplitterWidth, innerHeight);
    const int progressHeight = design_.progressHeight;
    Place(*pbarRpt, 0, innerHeight - progressHeight, innerWidth, progressHeight);
    // Reading the height back from pixels does not make it drift: 255 twips are 17 pixels, and 17
    // pixels are 255 twips again.
    for (const auto& [control, top] : columnControls_) Place(*control, 0, top, left, Tw(control->height()));
    Place(*cmbCriteri, 0, design_.comboTop, left, Tw(cmbCriteri->height()));
    for (int index = 0; index + 1 < lblTitoloFrame.size() && index < design_.titleTops.size(); ++index)
        Place(*lblTitoloFrame[index], 0, design_.titleTops[index], left, kLabelHeight);
    // The left column is stacked from the bottom up. With a height of 9000 and a progress bar of
    // 135, the note starts at 9000 - 135 - 525 - 36 = 8304 and its title at 8304 - 255 - 36 =
    // 8013.
    const int noteTop = innerHeight - progressHeight - kNoteHeight - kGap;
    Place(*txtNota, 0, noteTop, left, kNoteHeight);
    if (!lblTitoloFrame.isEmpty()) Place(*lblTitoloFrame.last(), 0, noteTop - kLabelHeight - kGap, left, kLabelHeight);
    // The tree fills what is left, with three gaps taken off: from 660 in the example above it is
    // 7317 high and ends at 7977, one gap above the note's title. When the window is too low for
    // it, the height is negative and Place leaves the tree as it was.
    Place(*tvwRpt, 0, design_.treeTop, left,
          innerHeight - design_.treeTop - progressHeight - kLabelHeight - kNoteHeight - 3 * kGap);
    Place(*vspRpt(), left + kSplitterWidth, design_.previewTop, innerWidth - left - kSplitterWidth,
          innerHeight - design_.previewTop - progressHeight);
}

void ReportWindow::Criteri_Click() {
    // A choice made while the tree is still loading is dropped, so one load does not start inside
    // another.
    if (flagRptLoading()) return;
    Tvw_Load(*this, false, false, false, false);
    AfterTreeLoad();
}

void ReportWindow::Form_Activate() { data::ReportForm::Form_Activate(); }

void ReportWindow::Form_Deactivate() {
    data::ReportForm::Form_Deactivate();
    // 27 is Esc, which removes the frame as well as ending the search. The search state is shared
    // by the report windows, so the next one must not go on from a hit in this one.
    Anteprima_TrovaReset(27, *vspRpt());
}

void ReportWindow::Anteprima_LoadFonts() { reports::Anteprima_LoadFonts(vspRpt()->document()); }

void ReportWindow::Anteprima_Trova(const QString& text) {
    // The text goes into the shared state first, because the search reads it from there.
    Anteprima_Trova_State().Anteprima_TrovaStringa = text;
    reports::Anteprima_Trova(*vspRpt());
}

void ReportWindow::Anteprima_TrovaSuccessivo() { reports::Anteprima_TrovaSuccessivo(*vspRpt()); }

void ReportWindow::Anteprima_Predefinita() {
    if (flagElaborazione) return;
    ImpostaPaginaPredefinita();
    // The menu has to be brought in line before the build: the table border handler takes its
    // value from the menu, not from the document.
    data::frmMain().Anteprima_SyncMenu(*this);
    Anteprima();
}

// The checks run from the cheapest on: a running build, then a LongWork that did not start, then
// the window's own selection check. The close is posted with a timer of 0, so it runs from the
// event loop after this method has returned and its LongWork is gone.
void ReportWindow::Anteprima() {
    if (flagElaborazione) return;
    data::LongWork work(*this);
    if (!work.Started()) return;
    if (Anteprima_CheckError()) return;
    // Set only around Build, so that Yield can reach the local object; it must be null again
    // before that object goes out of scope.
    work_ = &work;
    Build();
    work_ = nullptr;
    // A close asked during the build and confirmed: the window closes now that it ended.
    if (work.CloseRequested()) QTimer::singleShot(0, this, [this] { close(); });
}

// Sets the busy state, runs the build in steps and puts the state back afterwards.
// flagElaborazione must be true before the first step, since Yield lets events in and an Enter
// pressed then would otherwise start a second build.
void ReportWindow::Build() {
    setMousePointer(kHourglass);
    flagElaborazione = true;
    flagInterrompi = false;
    printer::Document& doc = vspRpt()->document();
    // A table that sets its own border (a bill's note, a summary block, a
    // heading) sets it for itself: the preview goes on holding the border the
    // user chose, which the border menu shows, the next build starts from and
    // the style file keeps.
    const int bordoScelto = doc.TableBorder();
    data::RunSteps({QStringLiteral("Anteprima")},
                   {[&] { Anteprima_Intestazione(); },
                    [&] {
                        vspRpt()->hide();
                        QComboBox* fonts = data::frmMain().cmbFontName();
                        // An empty font box leaves the document's own font in place.
                        if (fonts && !fonts->currentText().isEmpty()) doc.setFontName(fonts->currentText());
                        doc.StartDoc();
                    },
                    [&] { Anteprima_Run(); },
                    [&] {
                        doc.EndDoc();
                        vspRpt()->show();
                        vspRpt()->Refresh();
                        // Shows the font the document ends up with, since the box may have been
                        // empty or the run may have changed it.
                        if (QComboBox* fonts = data::frmMain().cmbFontName()) fonts->setCurrentText(doc.FontName());
                    }});
    // Stands after the steps, so that the border a table set for itself during the run does not
    // stay as the user's choice.
    doc.setTableBorder(bordoScelto);
    flagElaborazione = false;
    flagInterrompi = false;
    setMousePointer(0);
}

// Once set, the flag stays true until Build resets it, so each later call also answers true. It
// does not stop anything itself: the run has to test the answer and return. Outside a build work_
// is null and only the flag is read.
bool ReportWindow::Yield() {
    if (work_ && work_->Yield()) flagInterrompi = true;
    return flagInterrompi;
}

void ReportWindow::Form_Unload() {
    // The style is saved first, while the caption, the font scaling and the preview's document are
    // still as the user left them; the hook and the base class may change them.
    StyleSave(*this);
    BeforeUnload();
    data::ReportForm::Form_Unload();
}

}  // namespace reports
