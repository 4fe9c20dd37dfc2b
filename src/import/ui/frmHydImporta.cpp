/*
 * Drives the import window: it lists the condominiums found under a path, lets the user tick some,
 * and imports them while a report and two progress bars cover the list. ShowModal loads the
 * default path and the list, and later edits of the path reload it through Lista_Carica.
 * cmdImporta_Click checks the selection and the administrator before Importa_Esegui switches the
 * controls and gives the ticked items to an Esecuzione, along with this window for its checks and
 * progress. work_ points to the running work only during that call, and Check, flagInterrompi and
 * the Interrompi button depend on it.
 */
#include "import/ui/frmHydImporta.h"

#include "data/ValueQueries.h"
#include "data/ui/ChildForm.h"
#include "data/ui/Frmt.h"
#include "data/ui/LongWork.h"
#include "data/ui/MainForm.h"
#include "data/ui/ModalRun.h"
#include "data/ui/WindowPredicates.h"
#include "import/readers/OraHM.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TypedText.h"
#include "registry/state/CurrentIds.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include <algorithm>

namespace imports {

namespace {

// The report with its "Condominio" column in bold, header included.
class ReportGriglia : public Report {
public:
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::FontRole && index.column() == Condominio) return Grassetto();
        return Report::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::FontRole && orientation == Qt::Horizontal && section == Condominio) return Grassetto();
        return Report::headerData(section, orientation, role);
    }

private:
    static QFont Grassetto() {
        QFont font;
        font.setBold(true);
        return font;
    }
};

// A list item sorted by its text without regard to case.
class VoceLista : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override {
        // Follows the column the tree is sorted by, or the first one for an item not in a tree.
        // "alfa" comes before "Zeta", and "ABC" and "abc" rank as equal.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

int Px(int twips) { return data::TwipsToPixels(twips); }

// Takes twips, like the layout constants and Differenze::Lista, and converts each measure to
// pixels by itself.
void Place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

// Another window of the program is open: a child window of the main window
// that shows, the main-menu panel aside.
bool AltreFinestreAperte() {
    const QWidget* panel = data::frmMain().MainMenuPanel();
    for (QWidget* form : data::Forms())
        if (form != panel && form->isVisible() && dynamic_cast<data::ChildForm*>(form)) return true;
    return false;
}

constexpr int kLarghezza = 8910;
constexpr int kAltezza = 4935;  // inside the frame
constexpr int kSinistra = 120;
// Top of the bottom row of buttons: 4470 plus their height of 375 ends at 4845, inside the 4935 of
// kAltezza.
constexpr int kBottoni = 4470;

}  // namespace

frmHydImporta::frmHydImporta(Tipo tipo, std::shared_ptr<const PassiImportazione> passi, QWidget* parent)
    : QDialog(parent),
      archivio(tipo),
      differenze_(DifferenzeDi(tipo)),
      passi_(std::move(passi)),
      report_(std::make_unique<ReportGriglia>()) {
    setObjectName(differenze_.Nome);
    setWindowTitle(differenze_.Caption);
    setFixedSize(Px(kLarghezza), Px(kAltezza));
    // The small face the twips of the layout were drawn for.
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);
    // Comes after the font is set, because the children inherit it and the report's row height is
    // measured from it.
    BuildControls();
}

frmHydImporta::~frmHydImporta() = default;

void frmHydImporta::BuildControls() {
    const QRect& lista = differenze_.Lista;
    // The index is both the place in lblLabels and the end of the object name, so label 2 is
    // "lblLabels2" even in the window that has no label 1.
    const auto label = [this](int i, const QString& text, int top) {
        lblLabels[i] = new QLabel(text, this);
        lblLabels[i]->setObjectName(QStringLiteral("lblLabels%1").arg(i));
        lblLabels[i]->setWordWrap(true);
        lblLabels[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Place(lblLabels[i], kSinistra, top, 1560, 420);
    };
    label(0, QStringLiteral("Percorso %1:").arg(differenze_.Programma), 150);
    txtPath = new QLineEdit(this);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    txtPath->setToolTip(QStringLiteral("Percorso del programma %1").arg(differenze_.Programma));
    // The box gives up 435 twips of the list's width: 375 for the button and 60 for the gap. With
    // a width of 6795 the box is 6360 wide and the button starts 6420 from the list's left edge.
    Place(txtPath, lista.left(), 120, lista.width() - 435, 315);
    cmdApri = forms::CommandButton(QStringLiteral("..."), QStringLiteral("cmdApri"), this, [this] { cmdApri_Click(); });
    cmdApri->setToolTip(QStringLiteral("Apri file"));
    cmdApri->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    Place(cmdApri, lista.left() + lista.width() - 375, 120, 375, 315);
    // Only one of the two windows has this box, so code that uses txtFornitore elsewhere tests the
    // pointer first.
    if (differenze_.Fornitore) {
        label(1, QStringLiteral("Fornitore dell'acqua:"), 570);
        txtFornitore = new QLineEdit(kFornitoreAcqua, this);
        txtFornitore->setObjectName(QStringLiteral("txtFornitore"));
        forms::TakesOneLineText(*txtFornitore, [] { return 50; });
        txtFornitore->setToolTip(QStringLiteral("Fornitore dell'acqua"));
        Place(txtFornitore, lista.left(), 540, 3000, 315);
    }
    label(2, QStringLiteral("Elenco condomìni:"), lista.top());

    lvwCondominio = new QTreeWidget(this);
    lvwCondominio->setObjectName(QStringLiteral("lvwCondominio"));
    lvwCondominio->setRootIsDecorated(false);
    lvwCondominio->setHeaderLabels({QStringLiteral("Condominio"), QStringLiteral("Indirizzo"), QStringLiteral("Amministratore")});
    lvwCondominio->setColumnWidth(0, Px(1400));
    lvwCondominio->setColumnWidth(1, Px(3000));
    // A header emits sectionClicked only when its sections are clickable. The tree's own sorting
    // is not switched on; lvwCondominio_ColumnClick sorts instead.
    lvwCondominio->header()->setSectionsClickable(true);
    Place(lvwCondominio, lista.left(), lista.top(), lista.width(), lista.height());
    // The signal comes for any change to an item, ticks set by code included. That is why the
    // handler looks at the column and the bulk changes block the list's signals.
    connect(lvwCondominio, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) { lvwCondominio_ItemCheck(item, column); });
    connect(lvwCondominio->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { lvwCondominio_ColumnClick(column); });

    cmdSeleziona = forms::CommandButton(QStringLiteral("&Seleziona tutti"), QStringLiteral("cmdSeleziona"), this,
                                        [this] { Lista_Seleziona(true); });
    Place(cmdSeleziona, kSinistra, lista.top() + 480, 1500, 375);
    cmdDeseleziona = forms::CommandButton(QStringLiteral("&Deseleziona tutti"), QStringLiteral("cmdDeseleziona"), this,
                                          [this] { Lista_Seleziona(false); });
    Place(cmdDeseleziona, kSinistra, lista.top() + 960, 1500, 375);

    cmdImporta = forms::CommandButton(QStringLiteral("Importa"), QStringLiteral("cmdImporta"), this,
                                      [this] { cmdImporta_Click(); });
    cmdImporta->setToolTip(QStringLiteral("Importa dati dai condomìni selezionati"));
    cmdImporta->setDefault(true);
    cmdImporta->setEnabled(false);
    Place(cmdImporta, 5760, kBottoni, 1335, 375);
    // Outside a run work_ is null and a click does nothing.
    cmdInterrompi = forms::CommandButton(QStringLiteral("Interrompi"), QStringLiteral("cmdInterrompi"), this, [this] {
        if (work_) work_->AskToStop();
    });
    cmdInterrompi->setToolTip(QStringLiteral("Interrompi l'elaborazione"));
    // Same place as Importa: each of the two states shows one button and hides the other, so they
    // must never be visible together.
    Place(cmdInterrompi, 5760, kBottoni, 1335, 375);
    cmdChiudi = forms::CommandButton(QStringLiteral("Chiudi"), QStringLiteral("cmdChiudi"), this, [this] { close(); });
    cmdChiudi->setToolTip(QStringLiteral("Chiudi"));
    Place(cmdChiudi, 7200, kBottoni, 1335, 375);

    fgReport = new QTableView(this);
    fgReport->setObjectName(QStringLiteral("fgReport"));
    // The view does not take ownership of the model; report_ keeps it.
    fgReport->setModel(report_.get());
    fgReport->verticalHeader()->hide();
    fgReport->verticalHeader()->setDefaultSectionSize(fgReport->fontMetrics().height() + 6);
    fgReport->horizontalHeader()->setHighlightSections(false);
    fgReport->setSelectionBehavior(QAbstractItemView::SelectRows);
    fgReport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Needs at least Report::Colonne entries, since the loop below reads one for each column. The
    // five add up to 8025 twips, in a grid 8414 wide.
    const int larghezze[] = {240, 1455, 4005, 1170, 1155};
    for (int c = 0; c < Report::Colonne; ++c) fgReport->setColumnWidth(c, Px(larghezze[c]));
    // Laid over the list, its label and the two selection buttons. Being created after them it is
    // stacked above them, so it covers them when shown. The 540 twips left at the bottom hold the
    // two progress bars.
    Place(fgReport, kSinistra, lista.top(), lista.right() - kSinistra, lista.height() - 540);
    // Connected after setModel because slots run in the order they were connected: the view has
    // taken in the new rows before their heights are set here.
    connect(report_.get(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // A notice longer than its column wraps in a taller row, read whole;
        // the others keep the grid's height.
        const int normale = fgReport->verticalHeader()->defaultSectionSize();
        for (int riga = first; riga <= last; ++riga) {
            fgReport->resizeRowToContents(riga);
            fgReport->setRowHeight(riga, std::max(fgReport->rowHeight(riga), normale));
        }
        fgReport->setCurrentIndex(report_->index(first, Report::Condominio));
        // The first row of the batch goes to the top, so that several rows added at once are read
        // from their beginning.
        fgReport->scrollTo(report_->index(first, 0), QAbstractItemView::PositionAtTop);
    });

    pbarGenerale = new QProgressBar(this);
    pbarGenerale->setObjectName(QStringLiteral("pbarGenerale"));
    // This bar runs from 480 to 270 twips above the list's bottom and the next from 225 to 15,
    // which leaves a gap of 45 between them.
    Place(pbarGenerale, kSinistra, lista.bottom() - 480, lista.right() - kSinistra, 210);
    pbarDettaglio = new QProgressBar(this);
    pbarDettaglio->setObjectName(QStringLiteral("pbarDettaglio"));
    Place(pbarDettaglio, kSinistra, lista.bottom() - 225, lista.right() - kSinistra, 210);
    for (QProgressBar* bar : {pbarGenerale, pbarDettaglio}) bar->setTextVisible(false);

    // Connected last, since the reload it starts touches the list, the report and cmdImporta,
    // which must all exist by then.
    connect(txtPath, &QLineEdit::textChanged, this, [this] { txtPath_Change(); });
}

void frmHydImporta::ShowModal() {
    if (AltreFinestreAperte()) {
        dialogs::MsgBox(kChiudereAltreFinestre, dialogs::Buttons::Ok, dialogs::Icon::Information);
        return;
    }
    // Runs to its end before the modal loop starts, so any message about the default path comes
    // first. Each opening puts the default path back.
    Form_Load();
    data::RunModal(*this);
}

void frmHydImporta::Form_Load() {
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    data::ElasticInitialize(*this);
    {
        // The default folder is typed in without its reload: the load below is the one with messages.
        const QSignalBlocker quiet(txtPath);
        txtPath->setText(QDir(QDir::homePath()).filePath(differenze_.Programma));
    }
    Stato_Selezione();
    Lista_Carica(true);
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
}

QString frmHydImporta::Importa_CnvOraHMInHHMM(const QString& OraHM) const { return imports::Importa_CnvOraHMInHHMM(OraHM); }

// Runs at every edit of the text, hence without messages: a path still being typed is not yet an
// error.
void frmHydImporta::txtPath_Change() { Lista_Carica(false); }

void frmHydImporta::cmdApri_Click() {
    dialogs::FileRequest request;
    request.folder = txtPath->text().trimmed();
    request.fileName = differenze_.FileConf;
    request.filter = QStringLiteral("File condominio (%1)").arg(differenze_.FileConf);
    const QString scelto = dialogs::Dialogs().openFile(request);
    if (scelto.isEmpty()) return;
    // Only the folder of the chosen file counts: picking CONF.YH in C:\HYDROVA5 leaves C:\HYDROVA5
    // in the box. Setting a different text fires textChanged, which reloads the list, so no load
    // is called here.
    txtPath->setText(QDir::toNativeSeparators(QFileInfo(scelto).absolutePath()));
}

void frmHydImporta::lvwCondominio_ItemCheck(QTreeWidgetItem* item, int column) {
    // The tick boxes are in the first column; changes to the others do not affect the selection.
    if (column != 0) return;
    cmdImporta->setEnabled(Lista_ContaSelezionati() > 0);
    lvwCondominio->setCurrentItem(item);
}

void frmHydImporta::lvwCondominio_ColumnClick(int column) {
    // Remembered so that Lista_Riempi sorts a reloaded list the same way. The order is ascending
    // at every click; a second click on the same column does not reverse it.
    colonnaOrdine_ = column;
    lvwCondominio->sortItems(colonnaOrdine_, Qt::AscendingOrder);
}

void frmHydImporta::cmdImporta_Click() {
    if (!Lista_EsisteSelezionato()) {
        dialogs::MsgBox(kSelezionareCondominio, dialogs::Buttons::Ok, dialogs::Icon::Information, windowTitle());
        return;
    }
    // A look-up that could not read the database has said so, and says
    // nothing of the administrator: nothing runs.
    const std::optional<bool> amministratore = AmministratoreCorrente();
    if (!amministratore) return;
    if (!*amministratore) {
        dialogs::MsgBox(kNessunAmministratore, dialogs::Buttons::Ok, dialogs::Icon::Information);
        return;
    }
    // True only when the run ended with Fine::Chiudi. In the other cases the window stays open,
    // after a run with its report on show.
    if (Importa_Esegui()) close();
}

// Every condominium an import creates goes to the current administrator, and
// an earlier import is looked for under it: with none, nothing may run.
std::optional<bool> frmHydImporta::AmministratoreCorrente() const {
    bool numero = false;
    const qint64 id = registry::frmAnaAmministratore().IdAmministratore.trimmed().toLongLong(&numero);
    // A blank or non-numeric id means no administrator, and the database is not asked. Past this
    // point the criterion is built from a number, so it needs no quoting.
    if (!numero) return false;
    const std::optional<int> count =
        data::ReadValueCount(QStringLiteral("Ana_Amministratore"), QStringLiteral("Id Amministratore"),
                             QStringLiteral("[Id Amministratore] = %1").arg(id));
    // Kept apart from false: no value means the count could not be read, false means it was read
    // and no such administrator exists.
    if (!count) return std::nullopt;
    return *count > 0;
}

void frmHydImporta::Lista_Carica(bool ShowMessage) {
    // Stored before the reads, which work on the archive's own path and not on the text box.
    archivio.percorsi().PathProgramma = txtPath->text().trimmed();
    if (!archivio.ReadPath(ShowMessage)) return Lista_Svuota();
    // Unlike the reads before and after it, this one does not keep the list from being filled.
    archivio.ReadUser(ShowMessage);
    // A read of the condominiums left by "Termina" lists none of them.
    if (!archivio.ReadCondo()) return Lista_Svuota();
    Lista_Riempi();
}

void frmHydImporta::Lista_Svuota() {
    lvwCondominio->clear();
    report_->Svuota();
    cmdImporta->setEnabled(false);
}

void frmHydImporta::Lista_Riempi() {
    // Setting the tick of an item already in the tree emits itemChanged. Without the block,
    // lvwCondominio_ItemCheck would recount the list and move the current item for every row.
    const QSignalBlocker quiet(lvwCondominio);
    lvwCondominio->clear();
    for (const Archivio::Riga& riga : archivio.Elenco()) {
        // The code as read, 8 characters; the blanks that pad the other texts would only shorten them on screen.
        auto* item = new VoceLista(lvwCondominio, {riga.Codice, riga.Indirizzo.trimmed(), riga.Amministratore.trimmed()});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    lvwCondominio->sortItems(colonnaOrdine_, Qt::AscendingOrder);
}

void frmHydImporta::Lista_Seleziona(bool Checked) {
    {
        // Blocked so that the ticks are counted once at the end and not again after each item.
        const QSignalBlocker quiet(lvwCondominio);
        for (int i = 0; i < lvwCondominio->topLevelItemCount(); ++i)
            lvwCondominio->topLevelItem(i)->setCheckState(0, Checked ? Qt::Checked : Qt::Unchecked);
    }
    // With an empty list, or after unticking, the count is 0 and Importa is disabled. A disabled
    // button cannot take the focus, so it then goes to cmdSeleziona.
    cmdImporta->setEnabled(Lista_ContaSelezionati() > 0);
    (cmdImporta->isEnabled() ? cmdImporta : cmdSeleziona)->setFocus();
}

int frmHydImporta::Lista_ContaSelezionati() const {
    int n = 0;
    for (int i = 0; i < lvwCondominio->topLevelItemCount(); ++i)
        if (lvwCondominio->topLevelItem(i)->checkState(0) == Qt::Checked) ++n;
    return n;
}

bool frmHydImporta::Lista_EsisteSelezionato() const { return Lista_ContaSelezionati() > 0; }

void frmHydImporta::Stato_Selezione() {
    for (QWidget* control : std::initializer_list<QWidget*>{cmdImporta, cmdApri, txtPath, txtFornitore, lvwCondominio,
                                                            cmdSeleziona, cmdDeseleziona, cmdChiudi}) {
        if (!control) continue;
        control->show();
        // Everything is enabled except Importa, which keeps the state it had, because that depends
        // on the ticks.
        control->setEnabled(control != cmdImporta || cmdImporta->isEnabled());
    }
    for (QWidget* control : std::initializer_list<QWidget*>{cmdInterrompi, fgReport, pbarGenerale, pbarDettaglio})
        control->hide();
    pbarGenerale->setMinimum(0);
    pbarDettaglio->setMinimum(0);
}

void frmHydImporta::Stato_Elaborazione() {
    // These stay visible in the layout, so they are disabled: the grid covers the two selection
    // buttons, but their keyboard shortcuts would still work.
    for (QPushButton* button : {cmdChiudi, cmdSeleziona, cmdDeseleziona}) button->setEnabled(false);
    for (QWidget* control : std::initializer_list<QWidget*>{cmdImporta, cmdApri, txtPath, txtFornitore, lvwCondominio})
        if (control) control->hide();
    cmdInterrompi->show();
    report_->Svuota();
    fgReport->show();
    for (QProgressBar* bar : {pbarGenerale, pbarDettaglio}) {
        bar->setValue(bar->minimum());
        bar->show();
    }
}

void frmHydImporta::Progress_Azzera() {
    data::ProgressReset(*pbarGenerale);
    data::ProgressReset(*pbarDettaglio);
}

bool frmHydImporta::Importa_Esegui() {
    data::LongWork work(*this, {settings::kProgramTitle, dialogs::Icon::Question, 1});
    // Nothing in the window has changed yet, so a refusal leaves the selection as it was.
    if (!work.Started()) return false;
    // Points to a local object, so it must be cleared before this function returns.
    work_ = &work;
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    Stato_Elaborazione();
    Progress_Azzera();
    // Each element carries its position in the list as now sorted, and Deseleziona gets back to
    // the item by that position. The list must therefore not be sorted or refilled during the run.
    QList<Elemento> selezionati;
    for (int i = 0; i < lvwCondominio->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = lvwCondominio->topLevelItem(i); item->checkState(0) == Qt::Checked)
            selezionati.append({i, item->text(0)});
    // The window without the supplier box passes the default supplier. With the box, its text is
    // passed even when the user has emptied it.
    Esecuzione esecuzione(archivio, *report_, *this, *passi_,
                          txtFornitore ? txtFornitore->text().trimmed() : kFornitoreAcqua);
    const Esecuzione::Fine fine = esecuzione.Importa_Esegui(selezionati);
    // The detail bar counts the items of the step that wrote last; a step
    // given up halfway (its condominium undone) left it there, though the
    // run went on to its end. A run stopped before its end keeps its bars.
    if (fine == Esecuzione::Fine::Finita) data::ProgressShow(*pbarDettaglio, pbarDettaglio->maximum());
    // Aggiorna may have held back the latest changes to keep its pace, so the report is brought up
    // to date once more.
    report_->Mostra();
    // The selection controls stay hidden after a run: the report remains to be read, and Chiudi is
    // the button left to use.
    cmdChiudi->setEnabled(true);
    cmdInterrompi->hide();
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
    work_ = nullptr;
    return fine == Esecuzione::Fine::Chiudi;
}

// Answers false when no run is under way. It also yields to the running work, which flagInterrompi
// does not do.
bool frmHydImporta::Check() { return work_ && work_->Yield(); }

bool frmHydImporta::flagInterrompi() const { return work_ && work_->Interrupted(); }

void frmHydImporta::Aggiorna(std::optional<int> dettaglio) {
    if (dettaglio) data::ProgressShow(*pbarDettaglio, *dettaglio);
    // The detail bar moves at every call that brings a value, while the report is redrawn only
    // when its pace allows.
    if (!reportPace_.Due()) return;
    report_->Mostra();
    reportPace_.Shown();
}

void frmHydImporta::Generale(int valore) { data::ProgressShow(*pbarGenerale, valore); }

void frmHydImporta::Deseleziona(int elemento) {
    // A position with no item is ignored. The list's signals are not blocked here, so unticking
    // also updates Importa through lvwCondominio_ItemCheck.
    if (QTreeWidgetItem* item = lvwCondominio->topLevelItem(elemento)) item->setCheckState(0, Qt::Unchecked);
}

}  // namespace imports
