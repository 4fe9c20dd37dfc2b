// The owners grid of the unit record: one row per tie of a person to the
// unit, loaded into an array of the window's own and written row by row.
#include "registry/frmAnaUnitaImmobiliareFull.h"

#include "data/Conversions.h"
#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/KeyFilters.h"
#include "data/ui/PendingRow.h"
#include "data/ui/UniqueKeyChecks.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/GridDropDown.h"
#include "platform/forms/TextBox.h"
#include "registry/GridRowButton.h"
#include "registry/state/RegistryPresets.h"

#include <QDateTime>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace registry::windows {

namespace {

// The order is shared by three places: the captions added in BuildOwners, the fields selected in
// LoadOwners and the array's columns. A new column must go into all of them at the same position,
// and the array's width of 14 in the class must equal ColumnCount.
enum Column {
    ColIdProprietario,
    ColIdUnita,
    ColIdAnagrafica,
    ColCognome,
    ColNome,
    ColCodice,
    ColProprietario,
    ColResidente,
    ColPossesso,
    ColDataDiInizio,
    ColDataDiFine,
    ColNota,
    ColSysUtente,
    ColSysDataOra,
    ColumnCount
};

const QString kProprietario = QStringLiteral("Ana_Proprietario");
// The name under which a grid row holds the tie's code. The table calls the same value "Codice
// proprietario", so the two names must not be swapped between row and recordset.
const QString kCodice = QStringLiteral("Codice");

registry::frmAnaUnitaImmobiliareFullState& State() { return registry::frmAnaUnitaImmobiliareFull(); }

// For ids and tie codes, which are compared as long integers.
QString Equal(const QString& value) { return data::GetCriteriaEqual(dao::Variant(value), dao::dbLong); }

// The next tie code of a unit: the highest plus 1, 1 for the first.
QString NextTieCode(const QString& unit) {
    // Codes are counted separately for each unit. A unit with codes 1, 2 and 4 gets 5 next; the
    // gap at 3 is not filled.
    return RegistryForm::NextNumber(kProprietario, QStringLiteral("Codice proprietario"),
                                    QStringLiteral("[Id Unità immobiliare] ") + Equal(unit));
}

}  // namespace

// Builds the grid, the person list hung on its surname column, and the pending-row object that
// decides when a typed row is checked and written. The columns come first, because everything
// after them addresses them by index.
void frmAnaUnitaImmobiliareFull::BuildOwners(QWidget& frame) {
    dataAnagrafica->setObjectName(QStringLiteral("dataAnagrafica"));
    dbgProprietario = new forms::DbGrid(&frame);
    dbgProprietario->setObjectName(QStringLiteral("dbgProprietario"));
    // The captions are in the order of the Column enum, which all later calls use as index.
    for (const char* caption : {"Id Proprietario", "Id Unità immobiliare", "Id Anagrafica", "Cognome", "Nome", "Codice",
                                "Proprietario", "Residente", "Possesso (%)", "Data di inizio", "Data di fine", "Nota",
                                "SysUtente", "SysDataOra"})
        dbgProprietario->AddColumn(QString::fromUtf8(caption));
    // Hidden but needed: these cells tell which tie, unit and person a row stands for, and the
    // checks and writes read them.
    for (int hidden : {ColIdProprietario, ColIdUnita, ColIdAnagrafica}) dbgProprietario->Columns(hidden)->setVisible(false);
    for (int flag : {ColProprietario, ColResidente}) dbgProprietario->Columns(flag)->setCheckBox(true);
    // The user cannot type in these two columns. Proprietario_UpdateRow writes both values to the
    // table, and the grid shows them after the next load.
    for (int audit : {ColSysUtente, ColSysDataOra}) dbgProprietario->Columns(audit)->setLocked(true);
    dbgProprietario->Columns(ColCognome)->setWidth(110);
    dbgProprietario->Columns(ColNome)->setWidth(90);
    for (int narrow : {ColCodice, ColProprietario, ColResidente}) dbgProprietario->Columns(narrow)->setWidth(70);

    dbddAnagrafica = new forms::GridDropDown(this);
    dbddAnagrafica->setObjectName(QStringLiteral("dbddAnagrafica"));
    dbddAnagrafica->setRowSource(dataAnagrafica);
    dbddAnagrafica->setListField(QStringLiteral("Cognome"));
    dbddAnagrafica->setColumnHeaders(false);
    for (const char* field : {"Cognome", "Nome", "Indirizzo", "CAP", "Comune", "Provincia", "Stato"})
        dbddAnagrafica->AddColumn(QString::fromUtf8(field));
    // Not shown in the list, but OwnerChosen takes the person's id from the chosen entry, so the
    // column has to be there.
    dbddAnagrafica->AddColumn(QStringLiteral("Id Anagrafica"), false);
    dbgProprietario->Columns(ColCognome)->setDropDown(dbddAnagrafica);

    // The grid works on the window's own array, not on a recordset. After LoadOwners refills the
    // array, ReBind makes the grid take up the new content.
    dbgProprietario->setArray(&proprietari_);
    dbgProprietario->setRowStyle([this](int row, forms::RowStyle& style) { OwnerRowStyle(row, style); });
    data::DbGrid_Initialize(*dbgProprietario);
    cmdApriAnagrafica = GridRowButton(frame, *dbgProprietario, QStringLiteral("cmdApriAnagrafica"),
                                      QStringLiteral("Apri la maschera dell'anagrafica Proprietario/inquilino"));

    // Every path that writes a row (leaving it, the grid's Update, a reload,
    // the unit's save) runs the row's checks first; the row is then written
    // only onto a stored unit.
    owners_ = new data::PendingRow(
        *this, *dbgProprietario,
        [this](int row) {
            // The grid is on the first tab. When its check fails while the other tab is in front,
            // the first is brought forward so that the faulty cell can be seen.
            const bool failed = DataCheckError_Proprietario(row);
            if (failed) SSTab->setCurrentIndex(0);
            return failed;
        },
        [this](int row) {
            // In the unit's own save DataUpdateAfter commits the row after the unit was written,
            // so the unit is found by then. Leaving a row of a unit never saved ends here with a
            // message, and the row stays pending.
            if (DataCheckError_ExistUnitaImmobiliare()) {
                SSTab->setCurrentIndex(0);
                return false;
            }
            const bool written = Proprietario_UpdateRow(row);
            // A write may be started by a reload, and Proprietario_Refresh returns nothing to its
            // caller. The flag carries the failure to DataUpdateAfter, which then takes the whole
            // save back.
            if (!written) ownerWriteFailed_ = true;
            return written;
        });
    // The unit is the window's; a stored row stands for its tie; the person
    // is an entry picked from a list.
    owners_->RefersTo(QStringLiteral("Proprietario_UpdateRow"),
                      {{data::Reference::Kind::Record, ColIdUnita, QStringLiteral("Ana_Unità immobiliare"),
                        col::IdUnitaImmobiliare},
                       {data::Reference::Kind::Row, ColIdProprietario, kProprietario, col::IdProprietario},
                       {data::Reference::Kind::Entry, ColIdAnagrafica, QStringLiteral("Ana_Anagrafica"), col::IdAnagrafica,
                        ColCognome}});
    connect(dbgProprietario, &forms::DbGrid::KeyPress, this, [this](int& KeyAscii) { OwnerKeyPress(KeyAscii); });
    connect(dbgProprietario, &forms::DbGrid::Change, this, [] { data::FieldErrorRestore(); });
    connect(dbgProprietario, &forms::DbGrid::OnAddNew, this, [this] { OwnerAddNew(); });
    owners_->Deletes(QStringLiteral("Proprietario_DeleteRow"), [this](int row) { return Proprietario_DeleteRow(row); });
    // The window's checks and messages stand in place of the grid's own.
    connect(dbgProprietario, &forms::DbGrid::Error, this, [](int, int& Response) { Response = forms::vbDataErrContinue; });
    connect(dbgProprietario, &forms::DbGrid::DropDownChosen, this,
            [this](int, const QHash<QString, dao::Variant>& person) { OwnerChosen(person); });
    connect(cmdApriAnagrafica, &QPushButton::clicked, this, [this] { cmdApriAnagrafica_Click(); });
}

// The owners' cells are written to the persons and to their ties.
void frmAnaUnitaImmobiliareFull::OwnersMaxLength() {
    const QString person = QStringLiteral("Ana_Anagrafica");
    const QString tie = QStringLiteral("Ana_Proprietario");
    // A row feeds two tables: surname and name go to the person, the other cells to the tie. Grid
    // columns and table fields differ in name, as with ColPossesso and "Percentuale di possesso".
    // The hidden ids, the check boxes and the two locked columns are left out because nothing is
    // typed in them.
    data::SetMaxLength_DbGrid(*dbgProprietario, {{ColCognome, person, QStringLiteral("Cognome")},
                                                {ColNome, person, QStringLiteral("Nome")},
                                                {ColCodice, tie, QStringLiteral("Codice proprietario")},
                                                {ColPossesso, tie, QStringLiteral("Percentuale di possesso")},
                                                {ColDataDiInizio, tie, QStringLiteral("Data di inizio")},
                                                {ColDataDiFine, tie, QStringLiteral("Data di fine")},
                                                {ColNota, tie, QStringLiteral("Nota")}});
}

// The records are read first and the drop-down reloaded after, since the drop-down takes its
// entries from that data control. In the other order it would show the old persons.
void frmAnaUnitaImmobiliareFull::Anagrafica_Refresh() {
    dataAnagrafica->Refresh();
    dbddAnagrafica->Reload();
}

// The filters get the key by reference and can change it before the grid uses it. The code takes a
// whole number, the share may have decimals, and the other columns take the key as typed.
void frmAnaUnitaImmobiliareFull::OwnerKeyPress(int& KeyAscii) {
    data::FieldErrorRestore();
    if (dbgProprietario->Col() == ColCodice) data::KeyPressNumber(KeyAscii);
    else if (dbgProprietario->Col() == ColPossesso) data::KeyPressDecimal(KeyAscii);
}

// A row started on a stored unit takes the unit, the next tie code and an
// empty share, which the write then computes unless the user types one.
void frmAnaUnitaImmobiliareFull::OwnerAddNew() {
    const QString unit = txtIdUnitaImmobiliare->Text().trimmed();
    // Without a unit id there is nothing to count codes for. DataUpdateBefore fills in the unit
    // later, and Proprietario_UpdateRow then gives the code.
    if (unit.isEmpty()) return;
    const int row = dbgProprietario->EditRow();
    dbgProprietario->setCellValue(row, ColIdUnita, dao::Variant(unit));
    // Only a proposal. The user may overwrite it, and DataCheckError_Proprietario checks that it
    // is not used twice in the unit.
    dbgProprietario->setCellValue(row, ColCodice, dao::Variant(NextTieCode(unit)));
    dbgProprietario->setCellValue(row, ColPossesso, dao::Variant(QString()));
}

// The id is set together with the two names, so the row refers to the very person picked, even
// when another person has the same name.
void frmAnaUnitaImmobiliareFull::OwnerChosen(const QHash<QString, dao::Variant>& person) {
    OwnerRow row(*dbgProprietario, dbgProprietario->Row());
    for (const QString& field : {col::IdAnagrafica, col::Cognome, col::Nome})
        row.setValue(field, person.value(field));
}

void frmAnaUnitaImmobiliareFull::OwnerRowStyle(int row, forms::RowStyle& style) const {
    TieRowStyle(OwnerRow(*dbgProprietario, row), style);
}

// LoadOwners replaces the whole array, so a typed row would be lost if it were called directly.
// Going through the pending-row object gives that row its chance to be written first.
void frmAnaUnitaImmobiliareFull::Proprietario_Refresh() { owners_->Refresh([this] { LoadOwners(); }); }

// The ties without an end first, then by end; owners before residents, the
// larger share first, then by name. After the load the first tie is the
// current row, so that the empty new-row line never stands for the unit's
// owners in its checks.
void frmAnaUnitaImmobiliareFull::LoadOwners() {
    // Declared outside the steps because one step opens it and the next reads it, and because it
    // is closed after them even when a step fails.
    dao::RecordsetPtr rs;
    data::RunSteps(
        {QStringLiteral("Proprietario_Refresh")},
        {[&] {
             // The fields are listed in the order of the Column enum, from the tie's id to
             // SysDataOra. A snapshot is enough because rows are never written through this
             // recordset. The ascending sort on Proprietario puts owners first as long as a ticked
             // flag is stored as -1, as Access does; stored as 1 they would come last.
             rs = data::MainDatabase().OpenRecordset(
                 QStringLiteral(
                     "SELECT Ana_Proprietario.[Id Proprietario], Ana_Proprietario.[Id Unità immobiliare], "
                     "Ana_Proprietario.[Id Anagrafica], Ana_Anagrafica.Cognome, Ana_Anagrafica.Nome, "
                     "Ana_Proprietario.[Codice proprietario], Ana_Proprietario.Proprietario, Ana_Proprietario.Residente, "
                     "Ana_Proprietario.[Percentuale di possesso], Ana_Proprietario.[Data di inizio], "
                     "Ana_Proprietario.[Data di fine], Ana_Proprietario.Nota, Ana_Proprietario.SysUtente, "
                     "Ana_Proprietario.SysDataOra"
                     " FROM Ana_Anagrafica INNER JOIN Ana_Proprietario ON Ana_Anagrafica.[Id Anagrafica] = "
                     "Ana_Proprietario.[Id Anagrafica]"
                     " WHERE Ana_Proprietario.[Id Unità immobiliare] ") +
                 Filter(State().IdUnitaImmobiliare) +
                 QStringLiteral(" ORDER BY Ana_Proprietario.[Data di fine], Ana_Proprietario.[Proprietario], "
                                "Ana_Proprietario.[Percentuale di possesso] DESC, Ana_Anagrafica.Cognome, "
                                "Ana_Anagrafica.Nome;"),
                 dao::dbOpenSnapshot);
         },
         [&] { ReadRows(*rs, proprietari_, ColumnCount); },
         [&] {
             // The grid must take up the new array before its row count is read and a row is made
             // current. A unit without ties has no row 0 to select.
             dbgProprietario->ReBind();
             if (dbgProprietario->RowCount() > 0) dbgProprietario->setRow(0);
         }});
    data::CloseRecordset(rs);
}

// Turns the result of Commit round: true here means failure, which is how DataUpdateAfter reads
// it.
bool frmAnaUnitaImmobiliareFull::Proprietario_Update() { return !owners_->Commit(); }

bool frmAnaUnitaImmobiliareFull::DataCheckError_ExistUnitaImmobiliare() {
    // An earlier check has already failed and shown its message, so the row is refused without a
    // second one.
    if (data::flagFieldError) return true;
    const QString unit = State().IdUnitaImmobiliare.trimmed();
    // An id alone does not prove that the unit is stored, since a unit just started already has
    // one. Only a record found in the table counts, and blank or "*" is ruled out before the
    // query.
    const bool stored =
        !unit.isEmpty() && unit != QStringLiteral("*") &&
        !data::GetValueField(QStringLiteral("Ana_Unità immobiliare"), QStringLiteral("Id Unità immobiliare"),
                             QStringLiteral("[Id Unità immobiliare] ") + Equal(unit), QString())
             .isEmpty();
    if (stored) return false;
    dialogs::MsgBox(kUnitaDaSalvare, dialogs::Buttons::Ok, dialogs::Icon::Critical);
    return true;
}

bool frmAnaUnitaImmobiliareFull::DataCheckError_Proprietario(int index) {
    // Keeps the first message: after a failure elsewhere in the window this row is reported as
    // failed without running its checks.
    if (data::flagFieldError) return true;
    OwnerRow row(*dbgProprietario, index);
    const auto column = [&](int c) { return dbgProprietario->Columns(c); };
    data::FieldRequired(column(ColCognome), this);
    Proprietario_CheckNominativo(*this, row);
    // Checked before the duplicate search below, which puts the code into its criterion as a
    // number.
    data::FieldNumeric(column(ColCodice), this);
    const QString code = row.Text(kCodice);
    const QString unit = row.Text(col::IdUnitaImmobiliare);
    // A unit not stored yet has no code to repeat; the code is checked when the row is written with it.
    if (!data::flagFieldError && !code.isEmpty() && !unit.isEmpty()) {
        // Code and unit together form the key, so each unit may have its own owner 1.
        const QString criteria = QStringLiteral("[Codice proprietario] ") + Equal(code) +
                                 QStringLiteral(" AND [Id Unità immobiliare] ") + Equal(unit);
        const QString message =
            QStringLiteral("Il CODICE PROPRIETARIO   -> ") + code + QStringLiteral(" <-   è già presente");
        const QString tie = row.Text(col::IdProprietario);
        // A row without a tie id is new, so any match is a duplicate. A stored row also matches
        // itself: tie 12 saved again with its code 3 unchanged finds tie 12. Its id is therefore
        // passed along to tell its own record from another's.
        if (tie.isEmpty()) data::FieldUniqueKey(criteria, column(ColCodice), this, message, {}, kProprietario);
        else
            data::FieldUniqueKeyOnSet(criteria, column(ColCodice), this, message, {}, kProprietario,
                                      QStringLiteral("[Id Proprietario] ") + Equal(tie));
    }
    data::FieldNumeric(column(ColPossesso), this);
    // The share is a percentage, from 0 to 100.
    data::FieldRange(column(ColPossesso), this, 0, 100);
    data::FieldDate(column(ColDataDiInizio), this);
    data::FieldDate(column(ColDataDiFine), this);
    // While this flag is set, a row without a unit id is refused with a message asking to save
    // before leaving the window. The unit column is hidden, so there is no cell to highlight.
    if (QueryUnload_SavePlus)
        data::FieldRequired(column(ColIdUnita), this,
                            QStringLiteral("ATTENZIONE!\n In seguito ad un'anomalia, è necessario,"
                                           " prima salvare i dati e poi uscire dalla maschera"),
                            {.noHighlight = true});
    // The focus moves once, after all the checks, and only when one of them failed.
    if (data::flagFieldError) data::FieldErrorFocusGrid(*dbgProprietario);
    return data::flagFieldError;
}

// The person first (found, renamed or created), then the tie, as one: a
// failure of either leaves nothing written and the row as typed.
bool frmAnaUnitaImmobiliareFull::Proprietario_UpdateRow(int index) {
    OwnerRow row(*dbgProprietario, index);
    return WriteRowKeptAsTyped(*this, row, QStringLiteral("Proprietario_UpdateRow"), [&] {
        // Comes before the tie because the tie stores the person's id. It runs inside the same
        // unit of work, so a person created here goes back as well when the tie cannot be written.
        const dao::Variant person = DBGrid_GetIdAnagrafica(*this, row);
        // The schema refuses a tie without a person: nothing is tried.
        if (person.isNull() || forms::TextOf(person).isEmpty()) return false;
        dao::RecordsetPtr rs;
        // Starts as the row's own id and is replaced when a new tie is added, so the last step can
        // store it in the row in both cases.
        dao::Variant tie = row.Value(col::IdProprietario);
        const data::StepsEnd end = data::RunSteps(
            {QStringLiteral("Proprietario_UpdateRow")},
            {[&] {
                 rs = data::MainDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [Ana_Proprietario] WHERE "
                                                                        "[Id Proprietario] ") +
                                                         Equal(row.Text(col::IdProprietario)) + QStringLiteral(";"));
             },
             [&] {
                 // A tie that is found is changed in place and keeps its id; otherwise a new
                 // record is started below.
                 if (!rs->Eof()) {
                     rs->Edit();
                     return;
                 }
                 if (!row.IsBlank(col::IdProprietario))
                     dialogs::MsgBox(QStringLiteral("Non è possibile!!!! Come mai?"), dialogs::Buttons::Ok,
                                     dialogs::Icon::Critical, QStringLiteral("Proprietario_UpdateRow"));
                 rs->AddNew();
                 // The counter is available as soon as the record is started. It is read now
                 // because after Update a DAO recordset does not stand on the added record.
                 tie = rs->Value(QStringLiteral("Id Proprietario"));
             },
             [&] { rs->setValue(QStringLiteral("Id Unità immobiliare"), row.Value(col::IdUnitaImmobiliare)); },
             [&] { rs->setValue(QStringLiteral("Id Anagrafica"), person); },
             [&] {
                 // The code is blank when the row was typed before the unit had an id, or when the
                 // user cleared it. For a unit without ties this gives 1. It is set in the row
                 // first, so that grid and table hold the same value.
                 if (row.IsBlank(kCodice)) row.setValue(kCodice, dao::Variant(NextTieCode(row.Text(col::IdUnitaImmobiliare))));
                 rs->setValue(QStringLiteral("Codice proprietario"), row.Value(kCodice));
             },
             [&] { rs->setValue(QStringLiteral("Proprietario"), dao::Variant(Proprietario_DefaultTipo(row))); },
             [&] { rs->setValue(QStringLiteral("Residente"), dao::Variant(row.Ticked(col::Residente))); },
             [&] {
                 // Must run before the share is read, because it puts the default into the row. A
                 // share still blank afterwards is stored as Null, not as an empty text.
                 Proprietario_DefaultPossesso(row);
                 rs->setValue(QStringLiteral("Percentuale di possesso"), data::CnvEmptyInNull(row.Value(col::Possesso)));
             },
             [&] {
                 // A blank date becomes Null. A Null end date marks a tie that has not ended, and
                 // LoadOwners lists those first.
                 rs->setValue(QStringLiteral("Data di inizio"), data::CnvEmptyInNull(row.Value(col::DataDiInizio)));
                 rs->setValue(QStringLiteral("Data di fine"),
                              data::CnvEmptyInNull(dbgProprietario->CellValue(index, ColDataDiFine)));
             },
             [&] { rs->setValue(QStringLiteral("Nota"), data::CnvEmptyInNull(dbgProprietario->CellValue(index, ColNota))); },
             [&] {
                 // Renewed at each write of the row, for a changed tie as well as for a new one.
                 rs->setValue(QStringLiteral("SysUtente"), dao::Variant(data::DatabaseForm().Utente));
                 rs->setValue(QStringLiteral("SysDataOra"), dao::Variant(QDateTime::currentDateTime()));
             },
             [&] { rs->Update(); },
             [&] {
                 // Later writes of the row edit the same tie of the same person.
                 row.setValue(col::IdProprietario, tie);
                 row.setValue(col::IdAnagrafica, person);
             }});
        data::CloseRecordset(rs);
        // Any end other than Completed returns false, which makes the enclosing write go back and
        // keep the row as typed.
        return end == data::StepsEnd::Completed;
    });
}

// Only the tie goes; the person stays among the condominium's persons.
bool frmAnaUnitaImmobiliareFull::Proprietario_DeleteRow(int index) {
    const QString tie = OwnerRow(*dbgProprietario, index).Text(col::IdProprietario);
    // A row without a tie id was never stored. There is nothing to delete in the table, and true
    // lets the deletion go on.
    if (tie.isEmpty()) return true;
    dao::RecordsetPtr rs;
    const data::StepsEnd end = data::RunStepsWhole(
        {QStringLiteral("Proprietario_DeleteRow")},
        {[&] {
             rs = data::MainDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [Ana_Proprietario] WHERE [Id Proprietario] ") +
                                                     Equal(tie) + QStringLiteral(";"));
         },
         [&] {
             // A tie that is no longer in the table counts as deleted, so the result is still
             // true.
             if (!rs->Eof()) rs->Delete();
         }});
    data::CloseRecordset(rs);
    return end == data::StepsEnd::Completed;
}

void frmAnaUnitaImmobiliareFull::cmdApriAnagrafica_Click() {
    const int row = dbgProprietario->Row();
    // Row can be negative when the grid has no current row, so it is tested before a cell is read.
    const QString person = row >= 0 ? OwnerRow(*dbgProprietario, row).Text(col::IdAnagrafica) : QString();
    // A row whose person has no id yet, such as one just typed, has no record to show, and the
    // click does nothing.
    if (person.isEmpty()) return;
    // The "*" preset opens the window on all persons and the criterion only chooses the one to
    // start from. Person 15 gives "[Id Anagrafica]=15".
    data::Windows().Open(QStringLiteral("frmAnaAnagrafica"), data::OpenKind::ShowDirect,
                         {{QStringLiteral("IdAnagrafica"), QStringLiteral("*")},
                          {data::kDataFindFirstCriteria, QStringLiteral("[Id Anagrafica]=") + person}});
}

}  // namespace registry::windows
