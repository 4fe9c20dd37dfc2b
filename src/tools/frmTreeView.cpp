/*
 * Shows one stored tree in a window of the main form and rebuilds it when the data have changed.
 * Form_Load takes the tree id from the shared state of Tvw, so that id must be set before the
 * window loads. Afterwards there are two ways to reload: Form_Activate compares change counts and
 * calls Aggiorna, which rebuilds in place and restores the open branches, while Ricostruisci hands
 * the window to the modal reload window through the same shared state.
 */
#include "tools/frmTreeView.h"

#include "data/DefaultDatabase.h"
#include "data/Errore.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/Frmt.h"
#include "data/ui/MainForm.h"
#include "data/ui/ShellHelpers.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "tools/ToolIcons.h"
#include "tools/Tvw.h"
#include "tools/frmTreeViewLoad.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <algorithm>

#include <memory>

namespace tools {

namespace {

const QString kDefaultCaption = QStringLiteral("Vista ad albero dei dati");
const int kComboLeft = data::TwipsToPixels(1845);
const int kComboMargin = data::TwipsToPixels(100);

}  // namespace

frmTreeView::frmTreeView(QWidget* parent) : data::TreeForm(parent) {
    setObjectName(QStringLiteral("frmTreeView"));
    setCaption(QStringLiteral("Elenco ad albero"));
    resize(data::TwipsToPixels(5265), data::TwipsToPixels(4050));

    PicCriteri = new QWidget(this);
    PicCriteri->setObjectName(QStringLiteral("PicCriteri"));
    PicCriteri->setFixedHeight(data::TwipsToPixels(480));
    PicCriteri->setAutoFillBackground(true);
    QPalette orange = PicCriteri->palette();
    orange.setColor(QPalette::Window, QColor(0xff, 0x80, 0x00));
    PicCriteri->setPalette(orange);
    // The bar is watched for its resize events, which eventFilter uses to stretch the combo; the
    // tree is watched for the space bar.
    PicCriteri->installEventFilter(this);

    LabCriteri = new QLabel(QStringLiteral("Criterio di selezione:"), PicCriteri);
    LabCriteri->setObjectName(QStringLiteral("LabCriteri"));
    QFont bold = LabCriteri->font();
    bold.setBold(true);
    LabCriteri->setFont(bold);
    QPalette black = LabCriteri->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    LabCriteri->setPalette(black);
    LabCriteri->move(data::TwipsToPixels(30), data::TwipsToPixels(90));
    LabCriteri->adjustSize();

    cmbCriteri = new QComboBox(PicCriteri);
    cmbCriteri->setObjectName(QStringLiteral("cmbCriteri"));
    // Never over the label, whose bold text may be wider than the design's font made it.
    const int left = std::max(kComboLeft, LabCriteri->geometry().right() + kComboMargin);
    cmbCriteri->setGeometry(left, data::TwipsToPixels(60), data::TwipsToPixels(3330), cmbCriteri->sizeHint().height());
    // Only the user's choice reloads, never the loader's own selection.
    connect(cmbCriteri, &QComboBox::activated, this, [this] { Ricostruisci(); });

    forms::TreeView* tree = TreeView();
    for (const char* key : {"Chiuso", "Aperto", "Aperto con maschera (sostituita)", "Dati", "Selezionata con maschera",
                            "Chiuso con maschera", "Aperto con maschera", "Dati con maschera"})
        tree->AddImage(QString::fromUtf8(key), ToolIcon(QString::fromUtf8(key)));
    tree->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The gap is the difference of two converted positions, so it follows the same rounding as the
    // bar's height. At 15 twips to the pixel it is 36 - 32 = 4 pixels.
    layout->setSpacing(data::TwipsToPixels(540) - data::TwipsToPixels(480));
    layout->addWidget(PicCriteri);
    layout->addWidget(tree, 1);
}

frmTreeView::~frmTreeView() = default;

void frmTreeView::Form_Load() {
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    // Set first because the caption, the query parameters and the load below all concern the tree
    // with this id.
    Tag = Tvw().Tvw_IdTreeView;
    setCaption(LeggiDescrizione(Tag.toInt()));
    // Placed once before the load at the basic width, and again after it, when the widest node can
    // be measured.
    Place();
    data::Tvw_ReplaceParameter(Tag);
    LoadTree(*this, true);
    Place(TreeView()->WidestNode());
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
}

// Top left of the main window's client area, as tall as it and 0.3 of its
// width, wider when a node wants it, up to half of the client area.
void frmTreeView::Place(int widestNode) {
    const QSize area = data::frmMain().ClientAreaSize();
    // With no client area to measure, the window keeps the geometry it has.
    if (area.isEmpty()) return;
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame) frame = this;
    // What the surrounding frame adds to the content's width; zero when the form has no MDI frame
    // and is placed itself.
    const int border = frame->width() - width();
    // In an area 1000 wide with a border of 10, a widest node of 400 gives 410, one of 700 is held
    // at 500, and none at all gives the minimum of 300.
    const int width = std::max(static_cast<int>(area.width() * 0.3), std::min(widestNode + border, area.width() / 2));
    frame->setGeometry(0, 0, width, area.height());
}

namespace {

// The change count of the data the trees show; -1 with no data open.
qint64 DataChanges() {
    // A failing count is treated like closed data, so activating a window never raises a database
    // error from here.
    const auto& db = data::DatabaseForm().Db;
    try {
        return db ? db->Changes() : -1;
    } catch (const dao::DaoError&) {
        return -1;
    }
}

}  // namespace

// Stores the count that Form_Activate compares with. While it is still -1, activation does not
// rebuild the tree.
void frmTreeView::NoteDataShown() { changesShown_ = DataChanges(); }

void frmTreeView::Form_Activate() {
    // A count of 40 stored and 42 now means the data were changed in between, so the tree is
    // rebuilt before the common activation steps run.
    if (changesShown_ >= 0 && DataChanges() != changesShown_) Aggiorna();
    data::TreeForm::Form_Activate();
}

// Open branches and selection are remembered as keys, because the nodes themselves do not outlast
// the rebuild.
void frmTreeView::Aggiorna() {
    forms::TreeView& tree = *TreeView();
    QStringList open;
    // Node positions start at 1, so the loop includes Count.
    for (int index = 1; index <= tree.Count(); ++index)
        if (QTreeWidgetItem* node = tree.NodeAt(index); forms::TreeView::Expanded(*node))
            open << forms::TreeView::Key(*node);
    const QTreeWidgetItem* selected = tree.SelectedItem();
    const QString selectedKey = selected ? forms::TreeView::Key(*selected) : QString();
    LoadTree(*this, false);
    // A branch whose record has gone finds no node under its key and is skipped.
    for (const QString& key : open)
        if (QTreeWidgetItem* node = tree.Node(key)) forms::TreeView::SetExpanded(*node, true);
    if (QTreeWidgetItem* node = tree.Node(selectedKey); node && !selectedKey.isEmpty()) tree.SetSelectedItem(node);
}

void frmTreeView::Form_Unload() {
    data::TreeForm::Form_Unload();
    FormShow_Unload(*this);
}

// The reload window finds its target through Tvw_FormLoad, which must therefore be set before
// ShowModal. That call returns after the reload window has closed, so the local object lives long
// enough.
void frmTreeView::Ricostruisci() {
    Tvw().Tvw_FormLoad = this;
    frmTreeViewLoad load(window());
    load.ShowModal();
}

QString frmTreeView::LeggiDescrizione(int IdTreeView) {
    QString caption = kDefaultCaption;
    dao::RecordsetPtr rs;
    data::RunSteps({QStringLiteral("LeggiDescrizione"), data::kDisplaySilent},
                   {[&] { rs = data::PerInstallationDatabase().OpenRecordset(QStringLiteral("TreeView"), dao::dbOpenSnapshot); },
                    [&] {
                        rs->FindFirst(QStringLiteral("[Id TreeView] = ") + QString::number(IdTreeView));
                        if (rs->NoMatch()) return;
                        const dao::Variant value = rs->Value(QStringLiteral("Caption"));
                        // A row whose Caption is null gives an empty caption; the default remains
                        // when no row matches.
                        caption = value.isNull() ? QString() : value.toString();
                    }});
    data::CloseRecordset(rs);
    return caption;
}

bool frmTreeView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TreeView() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // A selection without a link is passed on as a null pointer. Returning true keeps the
        // space key from the tree's own handling.
        const std::optional<data::TreeNodeLink> link = SelectedLink();
        data::Tvw_ShowLinkForm(link ? &*link : nullptr);
        return true;
    }
    // The combo fills the bar up to the right margin: a bar 350 wide, a combo at 123 and a margin
    // of 7 give 220. A bar narrower than that start gives 0 instead of a negative width. The event
    // then continues to the common filter.
    if (watched == PicCriteri && event->type() == QEvent::Resize)
        cmbCriteri->resize(std::max(0, PicCriteri->width() - (cmbCriteri->x() + kComboMargin)), cmbCriteri->height());
    return data::TreeForm::eventFilter(watched, event);
}

}  // namespace tools
