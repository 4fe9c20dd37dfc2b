/*
 * Fills a modal dialog with the administrators and the chosen one's condominiums, and makes the
 * opened one current for the whole program. Form_Load reads the combo first and the list after it,
 * because the list query is filtered by the administrator. Large icons, small icons, list and
 * details are drawn by two views over one model and one selection. The current ids live in the
 * registry, not in the window, and an empty condominium id means that none is current.
 * Buttons_Refresh must follow a change to the list or the current id, since the closing code reads
 * the buttons' state.
 */
#include "shell/frmSceltaCondominio.h"

#include "data/Conversions.h"
#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/Errore.h"
#include "data/SettingWrite.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/ui/KeyFilters.h"
#include "data/ui/ModalRun.h"
#include "data/ui/RecordCommands.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Program.h"
#include "platform/settings/Store.h"
#include "registry/state/CurrentIds.h"
#include "shell/CondominiumCaption.h"
#include "shell/Startup.h"
#include "shell/frmMain.h"
#include "water/readings/frmHydWizard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <optional>

namespace shell {

namespace {

constexpr int kDefaultView = 2;
// Also the highest view number: StoredView checks its range against it, and cmdVisualizza_Click
// wraps after it.
constexpr int kDetails = 3;

// Both return references into the registry's state, so assigning to the result changes the id the
// rest of the program works with.
QString& IdCondominio() { return registry::frmAnaCondominio().IdCondominio; }
QString& IdAmministratore() { return registry::frmAnaAmministratore().IdAmministratore; }

QString Text(dao::Recordset& rs, const QString& field) { return data::CnvNullInStr(rs.Value(field)); }

// Reads the saved view and falls back to the default for what is not a number from 0 to 3: " 3 "
// gives "3", while "7", "-1" and an empty setting give "2". The ok flag matters because toInt
// returns 0 for unreadable text, which would otherwise pass as view 0.
QString StoredView() {
    bool ok = false;
    const int view = settings::GetSetting(settings::keys::ElencoCondominioView).trimmed().toInt(&ok);
    return ok && view >= 0 && view <= kDetails ? QString::number(view) : QString::number(kDefaultView);
}

}  // namespace

QString ViewButtonCaption(int view) {
    switch (view) {
    case 0: return QStringLiteral("Visualizza icone piccole");
    case 1: return QStringLiteral("Visualizza elenco");
    case 2: return QStringLiteral("Visualizza dettagli");
    // View 3 lands here: the step after it wraps round to view 0, the large icons.
    default: return QStringLiteral("Visualizza icone grandi");
    }
}

frmSceltaCondominio::frmSceltaCondominio(frmMain& main)
    : QDialog(&main),
      lblTestata(new QLabel(kSelectHeader)),
      cmbAmministratore(new QComboBox),
      cmdApri(new QPushButton(QStringLiteral("&Apri"))),
      cmdChiudi(new QPushButton),
      cmdElimina(new QPushButton(QStringLiteral("&Elimina"))),
      cmdNuovo(new QPushButton(QStringLiteral("&Nuovo"))),
      cmdVisualizza(new QPushButton(QStringLiteral("&Visualizza"))),
      main_(main),
      model_(new CondominiumList(this)),
      stack_(new QStackedWidget),
      icons_(new QListView),
      details_(new QTreeView) {
    setWindowTitle(kChooserCaption);
    setObjectName(QStringLiteral("frmSceltaCondominio"));
    auto* picTestata = new QWidget;
    picTestata->setObjectName(QStringLiteral("picTestata"));
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // band would not turn blue.
    picTestata->setAutoFillBackground(true);
    QPalette blue = picTestata->palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 0x80));
    blue.setColor(QPalette::WindowText, Qt::white);
    picTestata->setPalette(blue);
    lblTestata->setObjectName(QStringLiteral("lblTestata"));
    lblTestata->setAlignment(Qt::AlignCenter);
    QFont bold = lblTestata->font();
    bold.setBold(true);
    lblTestata->setFont(bold);
    (new QHBoxLayout(picTestata))->addWidget(lblTestata);

    cmbAmministratore->setObjectName(QStringLiteral("cmbAmministratore"));
    cmbAmministratore->setToolTip(QStringLiteral("Amministratore di condominio"));
    icons_->setObjectName(QStringLiteral("lvwCondominio"));
    icons_->setModel(model_);
    icons_->setToolTip(QStringLiteral("Elenco dei condomìni"));
    icons_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    icons_->setResizeMode(QListView::Adjust);
    icons_->setWrapping(true);
    details_->setModel(model_);
    // Both views share the selection, so SelectedRow can ask icons_ whichever view is on show, and
    // a row stays selected when the view switches. This has to come after both setModel calls,
    // because setModel gives a view a new selection model of its own.
    details_->setSelectionModel(icons_->selectionModel());
    details_->setRootIsDecorated(false);
    details_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    details_->setToolTip(icons_->toolTip());
    stack_->addWidget(icons_);
    stack_->addWidget(details_);

    cmdApri->setObjectName(QStringLiteral("cmdApri"));
    cmdApri->setToolTip(QStringLiteral("Apri condominio selezionato"));
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    cmdElimina->setObjectName(QStringLiteral("cmdElimina"));
    cmdElimina->setToolTip(QStringLiteral("Elimina il condominio selezionato"));
    cmdNuovo->setObjectName(QStringLiteral("cmdNuovo"));
    cmdNuovo->setToolTip(QStringLiteral("Crea un nuovo condominio"));
    cmdVisualizza->setObjectName(QStringLiteral("cmdVisualizza"));
    cmdVisualizza->setToolTip(QStringLiteral("Visualizza (Icone grandi, Icone piccole, Elenco, Dettagli)"));
    // Push buttons in a dialog are auto-default, so the focused one would take the Enter key. With
    // that off, Enter goes to the button that Buttons_Refresh makes the default.
    for (QPushButton* button : {cmdApri, cmdChiudi, cmdElimina, cmdNuovo, cmdVisualizza}) button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(picTestata);
    auto* body = new QGridLayout;
    body->setContentsMargins(8, 4, 8, 0);
    auto* lblAmministratore = new QLabel(QStringLiteral("Amministratore:"));
    lblAmministratore->setObjectName(QStringLiteral("lblAmministratore"));
    body->addWidget(lblAmministratore, 0, 0);
    body->addWidget(cmbAmministratore, 0, 1);
    body->addWidget(stack_, 1, 0, 1, 2);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    for (QPushButton* button : {cmdApri, cmdNuovo, cmdElimina, cmdVisualizza}) buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(cmdChiudi);
    layout->addLayout(buttons);
    // A fixed border with only the close box, as a dialog that is not resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(560, 380);

    // The activated signal comes only from the user's choice, not from setCurrentIndex; that is
    // why Form_Load calls Condomini_Load itself after setting the index.
    connect(cmbAmministratore, &QComboBox::activated, this, [this] { cmbAmministratore_Click(); });
    // The header follows the selection, which a click changes only after it moved the current item.
    connect(icons_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ShowSelectedText(); });
    // A double click does not pass through the button, so cmdApri_Click checks for itself that the
    // button is enabled.
    connect(icons_, &QListView::doubleClicked, this, [this] { cmdApri_Click(); });
    connect(details_, &QTreeView::doubleClicked, this, [this] { cmdApri_Click(); });
    connect(cmdApri, &QPushButton::clicked, this, [this] { cmdApri_Click(); });
    connect(cmdChiudi, &QPushButton::clicked, this, [this] { cmdChiudi_Click(); });
    connect(cmdElimina, &QPushButton::clicked, this, [this] { cmdElimina_Click(); });
    connect(cmdNuovo, &QPushButton::clicked, this, [this] { cmdNuovo_Click(); });
    connect(cmdVisualizza, &QPushButton::clicked, this, [this] { cmdVisualizza_Click(); });
}

frmSceltaCondominio::~frmSceltaCondominio() = default;

void frmSceltaCondominio::ShowModal() {
    // The count is taken before the load so that a difference afterwards means this load, not an
    // earlier operation, left a failure unshown.
    const int unshown = data::ObjErrore().Unshown();
    if (Form_Load()) {
        data::RunModal(*this);
        return;
    }
    // With the data unavailable the failure was not shown: the window says in
    // words of its own why it does not open, and the program goes on, as with
    // any window opened then, for the user to reach the data again (Opzioni).
    if (data::ObjErrore().Unshown() != unshown) {
        dialogs::MsgBox(data::kDataUnreadable.arg(kChooserCaption), dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
        return;
    }
    // A read refused, and said: with no condominium to work for, nothing could
    // be chosen, and the program ends as closing the chooser would.
    if (IdCondominio().isEmpty()) EndProgramNow();
}

// Loads in two passes: the first Condomini_Load runs with no administrator selected, the second
// once the combo has one. With a current condominium its own administrator is selected, otherwise
// the first in the list. The single return at the end lets the pointer go back to normal after a
// failed read too.
bool frmSceltaCondominio::Form_Load() {
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    // The load stops at its first failure: the reads after it would meet it again.
    bool loaded = Amministratori_Load() && Condomini_Load();
    if (loaded && !IdCondominio().isEmpty()) {
        cmdChiudi->setText(kAnnulla);
        const int index = cmbAmministratore->findData(administrator_.toInt());
        // An administrator missing from the combo gives -1; the combo then stays without a
        // selection and the list is not read again.
        if (index >= 0) {
            cmbAmministratore->setCurrentIndex(index);
            loaded = Condomini_Load();
        }
        if (loaded) {
            // Written only when every read has succeeded, so a failed load leaves the program's
            // administrator as it was.
            IdAmministratore() = administrator_;
            Condomini_Select(IdCondominio());
        }
    } else if (loaded) {
        cmdChiudi->setText(kEsci);
        // Relies on Amministratori_Load leaving the combo at -1. With no administrators at all,
        // nothing is selected and the header keeps asking for a new one.
        if (cmbAmministratore->currentIndex() < 0 && cmbAmministratore->count() > 0) {
            cmbAmministratore->setCurrentIndex(0);
            loaded = Condomini_Load();
        }
    }
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
    return loaded;
}

// A failed read goes through the error handler, and whatever the answer but
// Riprova the load has failed: the buttons then follow what was loaded. The
// current condominium's administrator is kept aside until the whole load has
// been made.
bool frmSceltaCondominio::Amministratori_Load() {
    dao::RecordsetPtr rs;
    // Starts from the program's administrator; the last step replaces it when a condominium is
    // current, as that condominium's own record decides.
    administrator_ = IdAmministratore();
    bool found = true;
    const data::StepsEnd end = data::RunStepsWhole(
        {QStringLiteral("Amministratori_Load")},
        {[&] {
             rs = data::MainDatabase().OpenRecordset(
                 QStringLiteral("SELECT") + QStringLiteral(" [Id Amministratore], [Amministratore]") +
                 QStringLiteral(" FROM [Ana_Amministratore]") + QStringLiteral(" ORDER BY [Amministratore]") +
                 QStringLiteral(";"));
         },
         [&] {
             // Emptied first, so that loading again does not list the names twice.
             cmbAmministratore->clear();
             for (; rs && !rs->Eof(); rs->MoveNext())
                 cmbAmministratore->addItem(Text(*rs, QStringLiteral("Amministratore")),
                                            rs->Value(QStringLiteral("Id Amministratore")).toLong());
             // Adding the first item to an empty combo selects it. The selection is taken back
             // here so that Form_Load decides which administrator to show.
             cmbAmministratore->setCurrentIndex(-1);
         },
         [&] {
             // With no current condominium there is no record to look up: administrator_ keeps its
             // starting value and the load still counts as good.
             if (IdCondominio().isEmpty()) return;
             const std::optional<QString> administrator = data::ReadValueField(
                 QStringLiteral("Ana_Condominio"), QStringLiteral("Id Amministratore"),
                 kKeyPrefix + QString::number(IdCondominio().toLongLong()), QString());
             // A lookup without a value makes the whole load fail, even when the steps themselves
             // ran to the end.
             found = administrator.has_value();
             if (found) administrator_ = *administrator;
         }});
    Buttons_Refresh();
    return end == data::StepsEnd::Completed && found;
}

// Builds the query for the selected administrator, or with a Null id when none is chosen. The text
// before the filter ends at the field name, so GetCriteriaFilter has to supply the operator as
// well as the value. cmdElimina_Click opens the same query, so it looks for the record among the
// rows the list is read from.
QString frmSceltaCondominio::Condomini_GetSql() const {
    const dao::Variant id =
        AdministratorChosen() ? dao::Variant(cmbAmministratore->currentData().toInt()) : dao::Variant::Null();
    return QStringLiteral("SELECT") + QStringLiteral(" [Id Condominio], [Codice condominio], [Condominio], [Indirizzo]") +
           QStringLiteral(" FROM [Ana_Condominio]") + QStringLiteral(" WHERE [Id Amministratore] ") +
           data::GetCriteriaFilter(id, dao::dbLong) + QStringLiteral(" ORDER BY [Codice condominio]") +
           QStringLiteral(";");
}

bool frmSceltaCondominio::Condomini_Load() {
    dao::RecordsetPtr rs;
    // The list is read again only once the record set is open: a failed query leaves it as it was.
    const data::StepsEnd end =
        data::RunStepsWhole({QStringLiteral("Condomini_Load")},
                            {[&] { rs = data::MainDatabase().OpenRecordset(Condomini_GetSql()); },
                             [&] {
                                 // The view is set from the stored setting at each load; view_
                                 // reaches that setting only in closeEvent.
                                 SetView(StoredView().toInt());
                                 model_->Read(std::move(rs));
                                 // Each column of the details as wide as its caption and values, not cut to "Codice condomi".
                                 for (int column = 0; column < model_->columnCount(); ++column)
                                     details_->resizeColumnToContents(column);
                             }});
    // Runs after a failure too, so the buttons match the rows still in the list.
    Buttons_Refresh();
    return end == data::StepsEnd::Completed;
}

// Takes the bare id and adds the prefix the item keys carry. An id that is not in the list leaves
// the selection alone.
void frmSceltaCondominio::Condomini_Select(const QString& id) {
    if (model_->rowCount() == 0) return;
    const QStringList keys = ItemKeys();
    const int row = keys.indexOf(kKeyPrefix + id);
    if (row >= 0) SelectRow(row);
    // Called directly because selecting a row that is already selected sends no selectionChanged
    // signal.
    ShowSelectedText();
}

bool frmSceltaCondominio::AdministratorChosen() const { return data::MatchedWithComboBox(*cmbAmministratore); }

// Sets the buttons for three states: administrator with condominiums (Apri is the default),
// administrator without any (Nuovo is the default), and no administrator (neither can be used).
// closeEvent reads whether cmdApri is enabled to tell if there is something to choose, so a change
// to this rule also changes how the window closes.
void frmSceltaCondominio::Buttons_Refresh() {
    const bool chosen = AdministratorChosen();
    const bool items = model_->rowCount() > 0;
    cmdApri->setEnabled(chosen && items);
    cmdElimina->setEnabled(chosen && items);
    cmdNuovo->setEnabled(chosen);
    if (chosen && items) {
        cmdNuovo->setDefault(false);
        cmdApri->setDefault(true);
        // A prompt left by an earlier state no longer applies once there is a list to choose from.
        if (lblTestata->text() == kNewAdministrator || lblTestata->text() == kNewCondominio)
            lblTestata->setText(kSelectHeader);
    } else if (chosen) {
        cmdApri->setDefault(false);
        cmdNuovo->setDefault(true);
        lblTestata->setText(kNewCondominio);
    } else {
        lblTestata->setText(kNewAdministrator);
    }
    // The caption is more than a label: cmdChiudi_Click compares it with kEsci to choose between
    // ending the program and closing the window.
    cmdChiudi->setText(IdCondominio().isEmpty() ? kEsci : kAnnulla);
}

void frmSceltaCondominio::SetView(int view) {
    view_ = view;
    if (view == kDetails) {
        stack_->setCurrentWidget(details_);
    } else {
        stack_->setCurrentWidget(icons_);
        // setViewMode leaves alone the properties that were set explicitly, so each one below is
        // given a value for every icon view. Otherwise the spacing of 8 from view 1 would remain
        // in view 2.
        icons_->setViewMode(view == 0 ? QListView::IconMode : QListView::ListMode);
        icons_->setIconSize(view == 0 ? QSize(32, 32) : QSize(16, 16));
        // With wrapping on, view 2 fills a column downwards before starting the next; the other
        // two fill a row across first.
        icons_->setFlow(view == 2 ? QListView::TopToBottom : QListView::LeftToRight);
        icons_->setWrapping(true);
        // An empty size turns the grid off. In view 0 the grid is on, and the spacing set below
        // has no effect there.
        icons_->setGridSize(view == 0 ? QSize(96, 64) : QSize());
        icons_->setSpacing(view == 1 ? 8 : 2);
    }
    cmdVisualizza->setText(ViewButtonCaption(view));
}

void frmSceltaCondominio::cmdVisualizza_Click() {
    // Steps through the four views in a ring: 2 gives 3, and 3 gives (3 + 1) % 4 = 0. The tool tip
    // below depends on view_ already holding the new value.
    SetView((view_ + 1) % (kDetails + 1));
    const QString tip = view_ == kDetails ? QStringLiteral("Elenco dei condomìni") : QStringLiteral("Codice del condominio");
    icons_->setToolTip(tip);
    details_->setToolTip(tip);
}

QString frmSceltaCondominio::ListToolTip() const { return icons_->toolTip(); }

// Changes only the list on show: the current condominium and administrator stay as they are while
// the user looks through other administrators.
void frmSceltaCondominio::cmbAmministratore_Click() { Condomini_Load(); }

QStringList frmSceltaCondominio::ItemTexts() const {
    QStringList texts;
    for (int row = 0; row < model_->RowCount(); ++row) texts.append(model_->ItemText(row));
    return texts;
}

// The keys are in row order, so Condomini_Select can use a position in this list as the model's
// row.
QStringList frmSceltaCondominio::ItemKeys() const {
    QStringList keys;
    for (int row = 0; row < model_->RowCount(); ++row) keys.append(model_->ItemKey(row));
    return keys;
}

int frmSceltaCondominio::SelectedRow() const {
    const QModelIndexList rows = icons_->selectionModel()->selectedIndexes();
    // A row selected in the details yields one index per column, all with the same row number, so
    // the first is enough.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void frmSceltaCondominio::SelectRow(int row) {
    const QModelIndex index = model_->index(row, 0);
    // The Rows flag selects every column, so the details view highlights the whole line and not
    // just its first cell.
    icons_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Sets row in both cases; when it returns false, row is -1 and the user has already been told to
// select an item.
bool frmSceltaCondominio::Selected(int& row) {
    row = SelectedRow();
    if (row >= 0) return true;
    dialogs::MsgBox(kSelectCondominio, dialogs::Buttons::Ok, dialogs::Icon::Information);
    return false;
}

// Without a selection the header keeps its text, so the prompts set by Buttons_Refresh stay
// visible.
void frmSceltaCondominio::ShowSelectedText() {
    const int row = SelectedRow();
    if (model_->RowCount() > 0 && row >= 0) lblTestata->setText(model_->ItemText(row));
}

void frmSceltaCondominio::cmdApri_Click() {
    if (!cmdApri->isEnabled() || model_->rowCount() == 0) return;
    int row = -1;
    if (!Selected(row)) return;
    QString key = model_->ItemKey(row);
    // The registry and the setting hold the bare id, while the list's keys carry the prefix.
    if (key.startsWith(kKeyPrefix, Qt::CaseInsensitive)) key = key.mid(kKeyPrefix.size());
    // The condominium, its administrator, the setting, the panel and the
    // title change together: the reads come first, and one that fails leaves
    // the program working for what the panel names, and the window open. A
    // settings file that cannot be written is said, and keeps no one from
    // working: the setting only names the condominium the next start opens.
    const std::optional<CondominiumCaption> caption = ReadCondominiumCaption(key);
    if (!caption) return;
    data::WriteSetting(QStringLiteral("cmdApri_Click"), settings::keys::UltimoCondominio, key, settings::App::Product);
    // Must be set before close(): closeEvent refuses to close while there is no current
    // condominium and the list offers some.
    IdCondominio() = key;
    main_.ShowCaption(*caption);
    // Also set before close(), which runs closeEvent at once; the flag spares it a second refresh
    // of the caption.
    opened_ = true;
    close();
}

void frmSceltaCondominio::cmdChiudi_Click() {
    if (cmdChiudi->text() == kEsci) {
        // While the flag is set, closeEvent accepts at once, without asking for a choice or
        // storing the view. It is cleared again afterwards, so if the window is still open its
        // next close follows the normal rules.
        closing_ = true;
        main_.close();
        closing_ = false;
        return;
    }
    close();
}

void frmSceltaCondominio::cmdNuovo_Click() {
    water::frmHydWizard wizard(this);
    wizard.IdAmministratore = AdministratorChosen() ? QString::number(cmbAmministratore->currentData().toInt()) : QString();
    wizard.ShowModal();
    // The close goes through closeEvent with opened_ still false, so the main window's caption is
    // refreshed there if a condominium is current.
    if (wizard.Ok_NuovoCondominio) close();
}

// Deletes the selected condominium after two confirmations; any answer but Yes to either one
// leaves everything untouched. The row leaves the list only after the record has been deleted.
void frmSceltaCondominio::cmdElimina_Click() {
    if (model_->rowCount() == 0) return;
    int row = -1;
    if (!Selected(row)) return;
    const QString title = settings::kProgramTitle.trimmed();
    const QString code = model_->ItemText(row);
    const QString first = QStringLiteral("A T T E N Z I O N E !!!\n\nLa cancellazione del condominio ") + code.toUpper() +
                          QStringLiteral(" comporta la perdita definitiva di tutti i dati relativi ad esso, senza "
                                         "nessuna possibilità di recupero.\nPrima di proseguire accertarsi di aver "
                                         "selezionato il condominio giusto da cancellare.\n\nVuoi continuare?");
    if (dialogs::MsgBox(first, dialogs::Buttons::YesNo, dialogs::Icon::Information, title, 1) != dialogs::Answer::Yes) return;
    const QString second = QStringLiteral("Sei sicuro di eliminare il condominio selezionato\n\n(non sarà possibile "
                                          "annullare questa cancellazione)");
    if (dialogs::MsgBox(second, dialogs::Buttons::YesNo, dialogs::Icon::Question, title, 1) != dialogs::Answer::Yes) return;
    const QString key = model_->ItemKey(row);
    bool deleted = false;
    data::RunSteps({QStringLiteral("cmdElimina_Click")}, {[&] {
                       auto rs = data::MainDatabase().OpenRecordset(Condomini_GetSql());
                       // An item's key serves as the search criterion just as it is, prefix
                       // included.
                       rs->FindFirst(key);
                       if (rs->NoMatch()) return;
                       rs->Delete();
                       // Reached only when a record was found and Delete returned; otherwise the
                       // list and the current id stay unchanged.
                       deleted = true;
                   }});
    if (deleted) {
        model_->RowDeleted(row);
        if (model_->RowCount() > 0) {
            // Selects the row above the deleted one: after deleting row 3, row 2. After deleting
            // row 0, the new row 0 is selected.
            SelectRow(row > 0 ? row - 1 : 0);
            ShowSelectedText();
        }
        // Deleting the current condominium leaves none current. It is cleared before
        // Buttons_Refresh, which then turns the close button into Esci, and from then on
        // closeEvent asks for another choice while the list has any.
        if (kKeyPrefix + IdCondominio() == key) IdCondominio().clear();
    }
    Buttons_Refresh();
}

// Decides whether the window may close. With a current condominium it closes and stores the view;
// with none and nothing to open, the program ends; with none but a list to choose from, the close
// is refused.
void frmSceltaCondominio::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    if (!IdCondominio().isEmpty()) {
        if (!opened_) main_.SetCaption();
        data::WriteSetting(QStringLiteral("Form_Unload"), settings::keys::ElencoCondominioView, QString::number(view_));
        event->accept();
    } else if (!cmdApri->isEnabled()) {
        event->accept();
        EndProgramNow();
    } else {
        dialogs::MsgBox(kSelectCondominio, dialogs::Buttons::Ok, dialogs::Icon::Information);
        event->ignore();
    }
}

void frmSceltaCondominio::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // QDialog would answer Escape with reject(). Going through the button's handler instead
        // keeps Esci and Annulla distinct for the key as well.
        if (cmdChiudi->isEnabled()) cmdChiudi_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace shell
