/*
 * Shows and edits one general water meter of the current condominium at a time, with the
 * staircases it serves in a grid below its fields. The fields go through the form's own data
 * control, while the grid reads and writes the link table through dataMisuratoreScala, so meter
 * and links are saved separately. IdMisuratoreGenerale ties the two together: it is copied from
 * the hidden key box when a meter is added or reached, and the link query filters on it. The meter
 * has to be stored before its links, so the grid is disabled during an add and BeforeUpdate
 * refuses rows whose meter is not in the table.
 */
#include "water/setup/frmHydMisuratoreGenerale.h"

#include "data/Criteria.h"
#include "data/PrimaryKey.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/GridRefresh.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/UniqueKeyChecks.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/GridDropDown.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldBehaviour.h"
#include "registry/FieldRows.h"
#include "registry/state/CurrentIds.h"
#include "water/setup/LookupRow.h"
#include "water/setup/writers/DefaultStatements.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace water::setup {

namespace {

const QString kSubject = QStringLiteral("Misuratore generale");
// Serves both as the update table of the grid's data control and as the table the duplicate test
// and the link count look in, so it has to stay the exact table name.
const QString kLinks = QStringLiteral("Hyd_Misuratore generale/Scala");
// These are positions in the grid, so they have to follow the order of the AddColumn calls in
// BuildStaircaseGrid.
enum Column { ColScala, ColIdMisuratoreGenerale };

// Read again on each call and not kept, so a query built later uses the condominium that is
// current by then.
QString IdCondominio() { return registry::frmAnaCondominio().IdCondominio; }
// Gives the comparison part of a criterion for a numeric key; callers put the bracketed field name
// and a space in front of it.
QString Long(const QString& key) { return data::GetCriteriaEqual(dao::Variant(key), dao::dbLong); }

// The list is a child of the window, which therefore deletes it. It stays hidden because it only
// feeds other controls.
forms::DataControl* NewList(QWidget* window, const QString& name) {
    auto* list = new forms::DataControl(window);
    list->setObjectName(name);
    list->setVisible(false);
    return list;
}

}  // namespace

// The four lists are made in the initialiser list because the body hands them on by reference. The
// other control pointers hold nothing until the body assigns them, which is why the buttons are
// connected last.
frmHydMisuratoreGenerale::frmHydMisuratoreGenerale(QWidget* parent)
    : RegistryForm(QStringLiteral("Hyd_Misuratore generale"), kSubject, {7680, 4755}, QStringLiteral("txtSysDataOra"),
                   parent),
      dataFornitore(NewList(this, QStringLiteral("dataFornitore"))),
      dataAmbiente(NewList(this, QStringLiteral("dataAmbiente"))),
      dataScala(NewList(this, QStringLiteral("dataScala"))),
      dataMisuratoreScala(NewList(this, QStringLiteral("dataMisuratoreScala"))) {
    Testata()->setToolTip(kSubject);
    Data()->setCaption(kSubject);
    dataFornitore->setReadOnly(true);
    // dataMisuratoreScala is not in this loop: BuildStaircaseGrid registers it once its grid
    // exists.
    for (forms::DataControl* list : {dataFornitore, dataAmbiente, dataScala}) RegisterDataControl(list);

    registry::FieldRows rows(*Body(), *Data());
    // The user never sees this box, but its text is how the window learns which meter is current.
    txtIdMisuratoreGenerale =
        rows.HiddenId(QStringLiteral("txtIdMisuratoreGenerale"), QStringLiteral("Id Misuratore generale"));
    // DataAddNewAfter fills this for a new meter, and SetPredefiniti takes from it the condominium
    // whose staircases are linked.
    txtIdCondominio = rows.HiddenId(QStringLiteral("txtIdCondominio"), QStringLiteral("Id Condominio"));
    const LookupRow supplier = MakeLookupRow(
        *Body(), *dataFornitore, *Data(),
        {QStringLiteral("dbcmbFornitore"), QStringLiteral("Fornitore"), QStringLiteral("Id Fornitore"),
         QStringLiteral("Elenco fornitori dell'acqua"), QStringLiteral("cmdApriFornitore"),
         QStringLiteral("Apri: FORNITORI DELL'ACQUA")});
    dbcmbFornitore = supplier.combo;
    cmdApriFornitore = supplier.button;
    rows.Add(QStringLiteral("Fornitore:"), supplier.row, true);
    const LookupRow location = MakeLookupRow(*Body(), *dataAmbiente, *Data(),
                                             {QStringLiteral("dbcmbAmbiente"), QStringLiteral("Ambiente"),
                                              QStringLiteral("Id Ambiente"), QStringLiteral("Ubicazione"),
                                              QStringLiteral("cmdApriAmbiente"), QStringLiteral("Apri: AMBIENTE")});
    dbcmbAmbiente = location.combo;
    cmdApriAmbiente = location.button;
    rows.Add(QStringLiteral("Ubicazione:"), location.row);
    txtMatricola = rows.Text(QStringLiteral("txtMatricola"), QStringLiteral("Matricola:"), QStringLiteral("Matricola"));
    txtNumeroDiCifreIntere = rows.Text(QStringLiteral("txtNumeroDiCifreIntere"), QStringLiteral("Numero di cifre intere:"),
                                       QStringLiteral("Numero di cifre intere"), {}, true);
    // One character is enough for the range 1 to 9 that DataCheckError accepts. A 0 still fits in
    // the box and is left to that range check.
    txtNumeroDiCifreIntere->setMaxLength(1);
    txtNumeroUtente =
        rows.Text(QStringLiteral("txtNumeroUtente"), QStringLiteral("Numero utente:"), QStringLiteral("Numero utente"));
    txtNota = rows.Text(QStringLiteral("txtNota"), QStringLiteral("Nota:"), QStringLiteral("Nota"));

    auto* frame = new QGroupBox(QStringLiteral("Scale a cui fa riferimento il misuratore"), Body());
    frame->setObjectName(QStringLiteral("Frame(0)"));
    rows.Add(QString(), frame);
    // Has to run before the connections below, since it creates cmdApriScala.
    BuildStaircaseGrid(*frame);

    registry::SetKeyFilter(*txtMatricola, registry::KeyFilter::UpperCase);
    registry::SetKeyFilter(*txtNumeroUtente, registry::KeyFilter::UpperCase);
    registry::SetKeyFilter(*txtNumeroDiCifreIntere, registry::KeyFilter::Digits);
    registry::SetKeyFilter(*txtNota, registry::KeyFilter::RestoreOnly);
    connect(cmdApriFornitore, &QPushButton::clicked, this, [this] { cmdApriFornitore_Click(); });
    connect(cmdApriAmbiente, &QPushButton::clicked, this, [this] { cmdApriAmbiente_Click(); });
    connect(cmdApriScala, &QPushButton::clicked, this, [this] { cmdApriScala_Click(); });
}

// Sets up the link grid: its first column stores a staircase key but is picked from dataScala's
// list by description, and a hidden second column carries the meter's key. Rows are loaded later
// by MisuratoreScala_Refresh, as no database name is set yet.
void frmHydMisuratoreGenerale::BuildStaircaseGrid(QWidget& frame) {
    dataMisuratoreScala->setCaption(QStringLiteral("Scala"));
    // The query behind this control joins three tables, so the one to be written is named
    // explicitly.
    dataMisuratoreScala->setUpdateTable(kLinks);
    dbddScala = new forms::GridDropDown(this);
    dbddScala->setObjectName(QStringLiteral("dbddScala"));
    dbddScala->setRowSource(dataScala);
    dbddScala->AddColumn(QStringLiteral("Id Scala"), false);
    dbddScala->AddColumn(QStringLiteral("Scala"));
    dbddScala->setListField(QStringLiteral("Scala"));
    dbddScala->setBoundField(QStringLiteral("Id Scala"));
    // The column is bound to the key while the list shows a text; translating lets the cell show
    // the description instead of the bare number.
    dbddScala->setValueTranslate(true);
    dbgMisuratoreScala = new forms::DbGrid(&frame);
    dbgMisuratoreScala->setObjectName(QStringLiteral("dbgMisuratoreScala"));
    forms::GridColumn* scala = dbgMisuratoreScala->AddColumn(QStringLiteral("Scala"), QStringLiteral("Id Scala"));
    scala->setDropDown(dbddScala);
    scala->setWidth(320);
    dbgMisuratoreScala->AddColumn(QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Misuratore generale"))
        ->setVisible(false);
    dbgMisuratoreScala->setDataSource(dataMisuratoreScala);
    cmdApriScala = new QPushButton(QStringLiteral("..."), &frame);
    cmdApriScala->setObjectName(QStringLiteral("cmdApriScala"));
    cmdApriScala->setToolTip(QStringLiteral("Apri: SCALA"));
    cmdApriScala->setFixedWidth(24);
    auto* layout = new QVBoxLayout(&frame);
    // The wide right margin holds the button, which is not part of the layout. If the grid's last
    // pixel is at 300, the margin runs from 301 to 330 and MoveButton puts the 24 pixel button on
    // 302 to 325.
    layout->setContentsMargins(6, 6, 30, 6);
    layout->addWidget(dbgMisuratoreScala);
    data::DbGrid_Initialize(*dbgMisuratoreScala);
    RegisterGrid(dbgMisuratoreScala);
    RegisterDataControl(dataMisuratoreScala);

    // The meter's column is hidden, so nobody could type it; without this a new link would not say
    // which meter it belongs to.
    connect(dbgMisuratoreScala, &forms::DbGrid::OnAddNew, this, [this] {
        dbgMisuratoreScala->Columns(ColIdMisuratoreGenerale)->setValue(dao::Variant(txtIdMisuratoreGenerale->Text()));
    });
    connect(dbgMisuratoreScala, &forms::DbGrid::KeyPress, this, [this](int& KeyAscii) { KeyPress(KeyAscii); });
    connect(dbgMisuratoreScala, &forms::DbGrid::Change, this, [] { data::FieldErrorRestore(); });
    connect(dbgMisuratoreScala, &forms::DbGrid::BeforeUpdate, this, [this](int& Cancel) { BeforeUpdate(Cancel); });
    // No layout places the button, so it has to be moved whenever the current row, the scroll
    // position or the grid's geometry changes.
    connect(dbgMisuratoreScala, &forms::DbGrid::RowColChange, this, [this](int, int) { MoveButton(); });
    connect(dbgMisuratoreScala, &forms::DbGrid::Scrolled, this, [this] { MoveButton(); });
    registry::OnEvent(*dbgMisuratoreScala, QEvent::Resize, [this] { MoveButton(); });
    registry::OnEvent(*dbgMisuratoreScala, QEvent::Move, [this] { MoveButton(); });
}

QString frmHydMisuratoreGenerale::DataRecordSource() const {
    return QStringLiteral("SELECT * FROM [Hyd_Misuratore generale] WHERE [Id Condominio] ") + Filter(IdCondominio()) +
           QStringLiteral(" ORDER BY [Numero utente], [Matricola] ;");
}

// The lists are loaded first, so the combos have their rows by the time the base class initialises
// the window's data. The links come last, filtered on IdMisuratoreGenerale as it stands then.
void frmHydMisuratoreGenerale::DataSourceInitialize() {
    const QString database = data::DatabaseForm().NameDb();
    for (forms::DataControl* list : {dataFornitore, dataAmbiente, dataScala}) list->setDatabaseName(database);
    dataFornitore->setTag(QStringLiteral("Hyd_Fornitore"));
    // The inner joins offer a supplier only if it has a row in Hyd_Fornitore and is also tied to
    // this condominium in [Ana_Fornitore/Condominio]. DataCheckError later matches the combo
    // against this same list.
    data::SetDataDbComboSql(
        *dataFornitore, *dbcmbFornitore,
        QStringLiteral("SELECT Hyd_Fornitore.[Id Fornitore], Ana_Fornitore.Fornitore"
                       " FROM (Ana_Fornitore INNER JOIN Hyd_Fornitore ON Ana_Fornitore.[Id Fornitore] = "
                       "Hyd_Fornitore.[Id Fornitore]) INNER JOIN [Ana_Fornitore/Condominio] ON "
                       "Ana_Fornitore.[Id Fornitore] = [Ana_Fornitore/Condominio].[Id Fornitore]"
                       " WHERE [Ana_Fornitore/Condominio].[Id Condominio] ") +
            Filter(IdCondominio()) + QStringLiteral(" ORDER BY Ana_Fornitore.Fornitore;"));
    dataAmbiente->setTag(QStringLiteral("Hyd_Ambiente"));
    data::SetDataDbCombo(*dataAmbiente, *dbcmbAmbiente, QString(), QStringLiteral("Ambiente"));
    dataScala->setTag(QStringLiteral("Ana_Scala"));
    // Building code A named Nord and staircase code 1 named Sinistra give "A1 - Nord/Sinistra".
    // The table name in front of [Scala] keeps the source field apart from the alias of the same
    // name.
    dataScala->setRecordSource(
        QStringLiteral("SELECT Ana_Scala.[Id Scala], [Codice palazzina] & [Codice scala] & ' - ' & [Palazzina] & '/' & "
                       "[Ana_Scala].[Scala] AS Scala"
                       " FROM Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina]"
                       " WHERE Ana_Palazzina.[Id Condominio] ") +
        Filter(IdCondominio()) + QStringLiteral(" ORDER BY Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala];"));
    dataScala->Refresh();
    RegistryForm::DataSourceInitialize();
    MisuratoreScala_Refresh();
}

// Points the grid at the links of IdMisuratoreGenerale, so callers set that key first. It reloads
// the rows, which is why DataRepositionAfter leaves it out when a typed row is to be kept.
void frmHydMisuratoreGenerale::MisuratoreScala_Refresh() {
    dataMisuratoreScala->setDatabaseName(data::DatabaseForm().NameDb());
    dataMisuratoreScala->setTag(kLinks);
    // The two joined tables are there for the sort order, and only the link table's fields are
    // selected. Being inner joins, they also leave out a link whose staircase or building does not
    // exist.
    dataMisuratoreScala->setRecordSource(
        // One join after the other: a join nested in brackets is read as a
        // subquery, whose fields shared with another table get other names.
        QStringLiteral("SELECT [Hyd_Misuratore generale/Scala].*"
                       " FROM ([Hyd_Misuratore generale/Scala] INNER JOIN Ana_Scala"
                       " ON Ana_Scala.[Id Scala] = [Hyd_Misuratore generale/Scala].[Id Scala])"
                       " INNER JOIN Ana_Palazzina ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina]"
                       " WHERE [Hyd_Misuratore generale/Scala].[Id Misuratore generale] ") +
        Filter(IdMisuratoreGenerale) +
        QStringLiteral(" ORDER BY Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala];"));
    dataMisuratoreScala->Refresh();
}

void frmHydMisuratoreGenerale::EnableStaircases(bool enabled) {
    dbgMisuratoreScala->setEnabled(enabled);
    cmdApriScala->setEnabled(enabled);
}

// Prepares a new record: the condominium is written into it, the key is taken over from the box
// and the grid is reloaded for that key, so the links of the meter shown before do not stay on
// screen.
void frmHydMisuratoreGenerale::DataAddNewAfter() {
    txtIdCondominio->setText(IdCondominio());
    IdMisuratoreGenerale = txtIdMisuratoreGenerale->Text();
    // A starting value the user may change, inside the range 1 to 9 that is checked on saving.
    txtNumeroDiCifreIntere->setText(QStringLiteral("4"));
    MisuratoreScala_Refresh();
    // Focus is moved before the grid is disabled, because Qt passes the focus on by itself when
    // the widget holding it is disabled.
    dbcmbFornitore->setFocus();
    // There is no stored meter to link to yet; DataRepositionAfter enables the grid again.
    EnableStaircases(false);
}

// Checks the meter's fields, then its user number, then the grid's current row. The outcome is
// collected in data::flagFieldError, which is shared beyond this window and so has to be cleared
// first.
bool frmHydMisuratoreGenerale::DataCheckError() {
    data::flagFieldError = false;
    data::FieldRequired(dbcmbFornitore, this);
    data::FieldMatchedWithList(dbcmbFornitore, this);
    data::FieldMatchedWithList(dbcmbAmbiente, this);
    data::FieldRequired(txtNumeroDiCifreIntere, this);
    data::FieldNumeric(txtNumeroDiCifreIntere, this);
    data::FieldRange(txtNumeroDiCifreIntere, this, 1, 9);
    // Skipped after an earlier error or without a supplier, since the supplier's key is part of
    // what is compared.
    if (!data::flagFieldError && !dbcmbFornitore->Text().trimmed().isEmpty()) {
        // A blank number is one value too: only one meter of a condominium
        // and supplier may leave it blank.
        const QString number = txtNumeroUtente->Text();
        // The three parts count together: number 1234 may occur under two suppliers of the same
        // condominium, but not twice under one of them.
        UniqueKey(QStringLiteral("[Id Condominio] ") + Long(IdCondominio()) + QStringLiteral(" AND [Id Fornitore] ") +
                      Long(dbcmbFornitore->BoundText()) + QStringLiteral(" AND [Numero utente] ") + Same(number),
                  txtNumeroUtente,
                  number.trimmed().isEmpty()
                      ? QStringLiteral("Distinguere il misuratore inserendo un numero utente")
                      : QStringLiteral("Il numero utente  -> ") + number +
                            QStringLiteral(" <-  è già presente nei misuratori del condominio"));
    }
    // The row being edited in the grid is part of the outcome, so a bad staircase also stops the
    // meter from being saved. If a field has already failed, the call just hands that result back.
    return DataCheckError_MisuratoreScala();
}

// Leaves the shared flag as it finds it, so callers clear it beforehand. When there is nothing to
// check it returns the flag and not false, which keeps an error found earlier alive.
bool frmHydMisuratoreGenerale::DataCheckError_MisuratoreScala() {
    const int row = dbgMisuratoreScala->ColumnsRow();
    // Rows count from 0, and the index equal to RowCount is the line for a new row. With 3 stored
    // rows, 0 to 2 are checked in any case, but 3 only once something has been typed in it.
    const bool hasRow = row >= 0 && (row < dbgMisuratoreScala->RowCount() || dbgMisuratoreScala->DataChanged());
    if (!dbgMisuratoreScala->isEnabled() || data::flagFieldError || !hasRow) return data::flagFieldError;
    forms::GridColumn* scala = dbgMisuratoreScala->Columns(ColScala);
    data::FieldMatchedWithList(scala, this);
    const dao::Variant chosen = scala->Value();
    if (!data::flagFieldError && !chosen.isNull() && !chosen.toString().trimmed().isEmpty()) {
        const QString meter = dbgMisuratoreScala->Columns(ColIdMisuratoreGenerale)->Value().toString();
        // Both keys are compared, so staircase 7 may be linked to meters 1 and 2 but not twice to
        // meter 1.
        const QString criteria =
            QStringLiteral("[Id Scala] ") + Long(chosen.toString()) + QStringLiteral(" AND [Id Misuratore generale] ") +
            Long(meter);
        const QString message = QStringLiteral("La SCALA  -> ") + scala->Text() + QStringLiteral(" ") +
                                QStringLiteral(" <-   è già presente");
        // A stored row is not its own duplicate: its stored pair is left out.
        const bool stored = row < dbgMisuratoreScala->RowCount();
        // The recordset still holds the stored staircase while the column holds the typed one. If
        // a link of meter 1 is changed from staircase 7 to 8, the test looks for 8 with 1 and
        // leaves out 7 with 1. If it stays at 7, the only match is the row itself, which is left
        // out. Without a current record the plain test is used.
        const dao::RecordsetPtr& rs = dataMisuratoreScala->Recordset();
        if (stored && rs && !rs->Eof())
            data::FieldUniqueKeyOnSet(criteria, scala, this, message, {}, kLinks,
                                      QStringLiteral("[Id Scala] ") + Long(rs->Value(QStringLiteral("Id Scala")).toString()) +
                                          QStringLiteral(" AND [Id Misuratore generale] ") + Long(meter));
        else data::FieldUniqueKey(criteria, scala, this, message, {}, kLinks);
    }
    // The early return above has dealt with errors from elsewhere, so a flag set by now was raised
    // by this row and the focus belongs in the grid.
    if (data::flagFieldError) data::FieldErrorFocusGrid(*dbgMisuratoreScala);
    return data::flagFieldError;
}

// Asks the table whether the meter is there instead of relying on the state of the form. A blank
// key counts as not stored and saves the query. If an error is already flagged it returns true
// without showing its own message.
bool frmHydMisuratoreGenerale::DataCheckError_ExistMisuratore() {
    if (data::flagFieldError) return true;
    const QString stored = IdMisuratoreGenerale.trimmed().isEmpty()
                               ? QString()
                               : data::GetValueField(QStringLiteral("Hyd_Misuratore generale"),
                                                     QStringLiteral("Id Misuratore generale"),
                                                     QStringLiteral("[Id Misuratore generale] ") + Long(IdMisuratoreGenerale),
                                                     QString());
    if (!stored.isEmpty()) return false;
    dialogs::MsgBox(QStringLiteral("ATTENZIONE!\r\nPrima di inserire le scale di riferimento è indispensabile salvare i "
                                   "dati del misuratore"),
                    dialogs::Buttons::Ok, dialogs::Icon::Critical);
    return true;
}

// Has the last word before the grid writes a row, whatever started the write, so it clears the
// flag itself. The row's own checks come first, and the message about the unsaved meter appears
// only if they pass.
void frmHydMisuratoreGenerale::BeforeUpdate(int& Cancel) {
    data::flagFieldError = false;
    if (DataCheckError_MisuratoreScala() || DataCheckError_ExistMisuratore()) Cancel = 1;
}

// Escape reads the links again from the table, so the grid shows what is stored.
void frmHydMisuratoreGenerale::KeyPress(int& KeyAscii) {
    data::FieldErrorRestore();
    if (KeyAscii == forms::kKeyEscape) dataMisuratoreScala->Refresh();
}

// Follows the form to another record, or back to the same one. The comparison needs the old key as
// well as the new, so it has to come before IdMisuratoreGenerale is overwritten; reloading the
// grid would drop the row being typed.
void frmHydMisuratoreGenerale::DataRepositionAfter() {
    const bool keepRow = KeepsTypedRow(txtIdMisuratoreGenerale->Text(), IdMisuratoreGenerale, *dbgMisuratoreScala);
    IdMisuratoreGenerale = txtIdMisuratoreGenerale->Text();
    Testata_Refresh({dbcmbFornitore->Text(), dbcmbAmbiente->Text()});
    if (!keepRow) MisuratoreScala_Refresh();
    EnableStaircases(true);
}

// Runs once the meter is stored, the first moment its links can be. The key comes first, because
// SetPredefiniti does nothing while IdMisuratoreGenerale is blank. A row still being typed is then
// written by the grid, and DataUpdateFailed is called if that does not succeed.
void frmHydMisuratoreGenerale::DataUpdateAfter() {
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
    SetPredefiniti();
    if (dbgMisuratoreScala->DataChanged() && !dbgMisuratoreScala->Update()) DataUpdateFailed();
}

// A meter saved without staircases serves every staircase of its
// condominium, also when the user removed all its rows before saving.
void frmHydMisuratoreGenerale::SetPredefiniti() {
    if (IdMisuratoreGenerale.trimmed().isEmpty()) return;
    bool failed = false;
    // The handler only notes the error; DataUpdateFailed is called after RunSteps has returned.
    const data::Trap trap{QStringLiteral("SetPredefiniti"), data::kDisplayDialog,
                          [&](const data::ErrInfo&) { failed = true; }};
    data::RunSteps(trap, {[&] {
                       // One link is enough to leave the choice alone: in a condominium of 4
                       // staircases, a meter with 1 link keeps that one, and a meter with none
                       // gets 4.
                       if (data::GetValueCount(kLinks, QStringLiteral("Id Misuratore generale"),
                                               QStringLiteral("[Id Misuratore generale] ") + Long(IdMisuratoreGenerale)) > 0)
                           return;
                       // Uses the condominium written in the meter's record, not the one current
                       // in the program.
                       CollegaScaleMancanti(IdMisuratoreGenerale, txtIdCondominio->Text());
                       // The statement writes to the table directly, past the data control, so the
                       // grid has to be reloaded to show the new links.
                       dataMisuratoreScala->Refresh();
                   }});
    if (failed) DataUpdateFailed();
}

// Suppliers, locations and staircases can be changed in the windows the buttons open, so the lists
// and the links are refreshed on each activation.
void frmHydMisuratoreGenerale::Form_Activate() {
    RegistryForm::Form_Activate();
    data::SetDataDbComboRefresh(*dataFornitore, *dbcmbFornitore, false);
    data::SetDataDbComboRefresh(*dataAmbiente, *dbcmbAmbiente, false);
    data::RefreshRows(*this, *dataMisuratoreScala);
    dataScala->Refresh();
}

// A staircase row being typed is a change of the meter: leaving the meter
// asks to save it, or saves it at once from the grid.
void frmHydMisuratoreGenerale::OnValidate(int& Action, bool& Save) {
    // Save is only ever switched on here, and before the base class runs, because that is where
    // the value is acted on.
    if (!Save) Save = dbgMisuratoreScala->DataChanged();
    RegistryForm::OnValidate(Action, Save);
}

// The helper places the button for the grid's current row. The second move keeps that height but
// shifts the button just outside the grid's right edge, into the margin left for it.
void frmHydMisuratoreGenerale::MoveButton() {
    data::DbGridButton_Move(*cmdApriScala, *dbgMisuratoreScala);
    cmdApriScala->move(dbgMisuratoreScala->geometry().right() + 2, cmdApriScala->y());
}

// Opens the suppliers' window on the one chosen: key 12 becomes the search [Id Fornitore]=12. With
// a blank combo, or a text that is not in the list, no search is passed.
void frmHydMisuratoreGenerale::cmdApriFornitore_Click() {
    data::Presets presets;
    if (!dbcmbFornitore->BoundText().isEmpty() && dbcmbFornitore->MatchedWithList())
        presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Fornitore]=") + dbcmbFornitore->BoundText()});
    data::Windows().Open(QStringLiteral("frmHydFornitore"), data::OpenKind::ShowDirect, presets);
}

// Works as for the supplier, except that a bound key is enough for the search to be passed.
void frmHydMisuratoreGenerale::cmdApriAmbiente_Click() {
    data::Presets presets;
    if (!dbcmbAmbiente->BoundText().isEmpty())
        presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Ambiente]=") + dbcmbAmbiente->BoundText()});
    data::Windows().Open(QStringLiteral("frmHydAmbiente"), data::OpenKind::ShowDirect, presets);
}

// Passes the same preset whatever row is current in the grid. Staircases changed there reach the
// drop-down when Form_Activate refreshes dataScala.
void frmHydMisuratoreGenerale::cmdApriScala_Click() {
    data::Windows().Open(QStringLiteral("frmAnaPalazzina"), data::OpenKind::ShowDirect,
                         {{QStringLiteral("IdPalazzina"), QStringLiteral("*")}});
}

}  // namespace water::setup
