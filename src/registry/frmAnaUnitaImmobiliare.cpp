/*
 * Shows one staircase at a time, with its units and the persons tied to them in a grid. A
 * staircase is reached by moving through the records, by picking it in the list or by typing the
 * codes of building and staircase, which can also create it. DataRepositionAfter is where these
 * paths meet: it stores the ids in the shared state and reads again what depends on them. Until
 * then those ids are the filters of the query and may be "*". Form_Activate and DataSavedElsewhere
 * repeat the reading when other windows may have changed the data.
 */
#include "registry/frmAnaUnitaImmobiliare.h"

#include "data/Criteria.h"
#include "data/PrimaryKey.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldError.h"
#include "data/ui/MainForm.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldBehaviour.h"
#include "registry/FieldRows.h"
#include "registry/GridRowButton.h"
#include "registry/PalazzinaScala.h"
#include "registry/state/CurrentIds.h"
#include "registry/state/RegistryPresets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace registry::windows {

namespace {

const QString kTitolo = QStringLiteral("Unità immobiliari per scala");
const QString kIdScala = QStringLiteral("Id Scala");

registry::frmAnaUnitaImmobiliareState& State() { return registry::frmAnaUnitaImmobiliare(); }
QString IdCondominio() { return registry::frmAnaCondominio().IdCondominio; }

}  // namespace

frmAnaUnitaImmobiliare::frmAnaUnitaImmobiliare(QWidget* parent)
    : RegistryForm(QStringLiteral("Ana_Scala"), kTitolo, {9015, 5415}, QStringLiteral("txtSysDataOra"), parent),
      dataScala(new forms::DataControl(this)), dataInterno(new forms::DataControl(this)),
      dataAnagrafica(new forms::DataControl(this)) {
    KeepDesignCaption = true;
    Testata()->setToolTip(QStringLiteral("Palazzina/Scala"));
    Data()->setTag(QStringLiteral("Scala"));
    // The rows join the buildings for their codes and names; a save stamps the staircase.
    Data()->setUpdateTable(QStringLiteral("Ana_Scala"));
    // These controls are never visible: they supply the rows of the staircase list and of the unit
    // and person drop-downs. The tag carries the name of the main table behind each.
    for (auto [lookup, name, tag] : {std::tuple{dataScala, "dataScala", "Ana_Scala"},
                                     std::tuple{dataInterno, "dataInterno", "Ana_Unità immobiliare"},
                                     std::tuple{dataAnagrafica, "dataAnagrafica", "Ana_Anagrafica"}}) {
        lookup->setObjectName(QString::fromUtf8(name));
        lookup->setTag(QString::fromUtf8(tag));
        lookup->setVisible(false);
        RegisterDataControl(lookup);
    }

    auto* codes = new QWidget(Body());
    FieldRows rows(*codes, *Data());
    txtIdPalazzina = rows.HiddenId(QStringLiteral("txtIdPalazzina"), QStringLiteral("Id Palazzina"));
    txtIdScala = rows.HiddenId(QStringLiteral("txtIdScala"), kIdScala);
    rows.Add(QStringLiteral("Palazzina/Scala:"), CodeRow(), true);
    auto* panel = new QWidget(Body());
    // Has to come before the menu loop below, which already uses dbgUnitaImmobiliare.
    BuildGrid(*panel);
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(codes);
    layout->addWidget(panel, 1);

    // The right mouse button pops up the Record menu, on the window and on the grid.
    for (QWidget* target : {static_cast<QWidget*>(this), static_cast<QWidget*>(dbgUnitaImmobiliare)}) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(target, &QWidget::customContextMenuRequested, this,
                [target](const QPoint& at) { data::frmMain().PopupRecordMenu(target->mapToGlobal(at)); });
    }
    // Qt emits activated for a choice of the user and not for a change made by code, so setting
    // the list in DataRepositionAfter does not start another search. Text that matches no entry is
    // ignored.
    connect(dbcmbScala, &QComboBox::activated, this, [this] {
        if (dbcmbScala->MatchedWithList()) SelectScala(dbcmbScala->BoundText());
    });
    connect(cmdApriPalazzina, &QPushButton::clicked, this, [this] { cmdApriPalazzina_Click(); });
}

// The two code boxes, the staircase list and the building button on one line.
QWidget* frmAnaUnitaImmobiliare::CodeRow() {
    auto* row = new QWidget(Body());
    txtCodicePalazzina = new forms::TextBox(row);
    txtCodicePalazzina->setObjectName(QStringLiteral("txtCodicePalazzina"));
    txtCodicePalazzina->setToolTip(QStringLiteral("codice palazzina"));
    txtCodiceScala = new forms::TextBox(row);
    txtCodiceScala->setObjectName(QStringLiteral("txtCodiceScala"));
    txtCodiceScala->setToolTip(QStringLiteral("codice scala"));
    // Both boxes must exist before either call, because the Enter handler of each keeps a
    // reference to the other.
    CodeBox(*txtCodicePalazzina, *txtCodiceScala);
    CodeBox(*txtCodiceScala, *txtCodicePalazzina);
    dbcmbScala = new forms::DbCombo(row);
    dbcmbScala->setObjectName(QStringLiteral("dbcmbScala"));
    dbcmbScala->setToolTip(QStringLiteral("Elenco delle palazzine e delle scali"));
    dbcmbScala->setListField(QStringLiteral("Descrizione"));
    dbcmbScala->setRowSource(dataScala);
    cmdApriPalazzina = OpenerButton(*row, QStringLiteral("cmdApriPalazzina"), QStringLiteral("Apri: PALAZZINA/SCALA"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtCodicePalazzina);
    layout->addWidget(txtCodiceScala);
    layout->addWidget(dbcmbScala, 1);
    layout->addWidget(cmdApriPalazzina);
    return row;
}

// One character in upper case, the whole text selected when the box gets
// the focus; Enter goes to the other box while it is blank, else to the
// building and staircase of the two codes.
void frmAnaUnitaImmobiliare::CodeBox(forms::TextBox& box, forms::TextBox& other) {
    box.setMaxLength(1);
    // Room for two wide letters plus 12 pixels: with a "W" 14 pixels wide the box measures 2 x 14
    // + 12 = 40.
    box.setFixedWidth(box.fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
    box.setAlignment(Qt::AlignCenter);
    SetKeyFilter(box, KeyFilter::UpperCase);
    // A click places the cursor after the focus arrives: the selection follows it.
    OnFocusIn(box, [&box] { QTimer::singleShot(0, &box, [&box] { box.selectAll(); }); });
    // The other box is captured by reference. That holds because both are children of the same row
    // widget and live as long as it does.
    connect(&box, &forms::TextBox::KeyPress, this, [this, &other](int& KeyAscii) {
        if (KeyAscii != forms::kKeyEnter) return;
        // Clearing the key uses up the Enter, so that it is not handled again as typed input.
        KeyAscii = 0;
        if (other.Text().trimmed().isEmpty()) other.setFocus();
        else PalazzinaScala_AddNew();
    });
}

// The code and name of the building are read with each staircase. The two code boxes are not bound
// to the record, and DataRepositionAfter fills them from these columns. With both ids at "*" the
// query covers the whole condominium.
QString frmAnaUnitaImmobiliare::DataRecordSource() const {
    return QStringLiteral("SELECT [Codice palazzina], [Palazzina], [Ana_Scala].* FROM [Ana_Palazzina] INNER JOIN "
                          "[Ana_Scala] ON [Ana_Palazzina].[Id Palazzina] = [Ana_Scala].[Id Palazzina]"
                          " WHERE [Ana_Palazzina].[Id Condominio] ") +
           Filter(IdCondominio()) + QStringLiteral("   AND [Ana_Scala].[Id Palazzina] ") + Filter(State().IdPalazzina) +
           QStringLiteral("   AND [Ana_Scala].[Id Scala] ") + Filter(State().IdScala) +
           QStringLiteral(" ORDER BY [Codice palazzina], [Codice scala];");
}

// The lists are prepared before the base class is called, because its load can bring up the first
// staircase and run DataRepositionAfter, which selects an entry in the list.
void frmAnaUnitaImmobiliare::DataSourceInitialize() {
    dataAnagrafica->setDatabaseName(data::DatabaseForm().NameDb());
    dataAnagrafica->setRecordSource(QStringLiteral("SELECT Ana_Anagrafica.* FROM Ana_Anagrafica WHERE [Id Condominio] ") +
                                    Filter(IdCondominio()) + QStringLiteral(" ORDER BY [Nominativo];"));
    dataAnagrafica->Refresh();
    dataScala->setDatabaseName(data::DatabaseForm().NameDb());
    // The user sees the two names joined, such as "Palazzina A - Scala B", while the value behind
    // the entry is the staircase id. The order is by the codes, the same as that of the records.
    data::SetDataDbComboSql(
        *dataScala, *dbcmbScala,
        QStringLiteral("SELECT Ana_Scala.[Id Scala], [Palazzina] & ' - ' & [Scala] AS Descrizione FROM Ana_Palazzina "
                       "INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina]"
                       " WHERE Ana_Palazzina.[Id Condominio] ") +
            Filter(IdCondominio()) +
            QStringLiteral(" ORDER BY Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala];"));
    // The bound column names the field in which the bound text is looked up, so it is set first.
    dbcmbScala->setBoundColumn(kIdScala);
    dbcmbScala->setBoundText(State().IdScala);
    // The grid's cells are written to the units and to the persons.
    const QString unit = QStringLiteral("Ana_Unità immobiliare");
    const QString person = QStringLiteral("Ana_Anagrafica");
    const QString tie = QStringLiteral("Ana_Proprietario");
    // One grid row gathers fields of three tables, so the limits cannot come from a single
    // recordset. Each entry gives a column with the table and field its length is taken from.
    data::SetMaxLength_DbGrid(*dbgUnitaImmobiliare, {{ColInterno, unit, QStringLiteral("Interno")},
                                                    {ColCognome, person, QStringLiteral("Cognome")},
                                                    {ColNome, person, QStringLiteral("Nome")},
                                                    {ColPossesso, tie, QStringLiteral("Percentuale di possesso")},
                                                    {ColDataDiInizio, tie, QStringLiteral("Data di inizio")},
                                                    {ColDataDiFine, tie, QStringLiteral("Data di fine")}});
    RegistryForm::DataSourceInitialize();
}

// The ids of the new record replace the filters in the shared state first. The units offered by
// the drop-down are then read before the grid rows, so that both belong to the same staircase.
void frmAnaUnitaImmobiliare::DataRepositionAfter() {
    State().IdPalazzina = txtIdPalazzina->Text();
    State().IdScala = txtIdScala->Text();
    Testata_Refresh();
    Interno_Refresh();
    UnitaImmobiliare_Refresh();
    // Before the first or after the last record there is no current row to read, and asking for a
    // value would fail. The two code boxes then keep their text.
    if (const dao::RecordsetPtr& rs = Data()->Recordset(); rs && !rs->Eof() && !rs->Bof()) {
        txtCodicePalazzina->setText(forms::TextOf(rs->Value(QStringLiteral("Codice palazzina"))));
        txtCodiceScala->setText(forms::TextOf(rs->Value(QStringLiteral("Codice scala"))));
    }
    dbcmbScala->setBoundText(State().IdScala);
}

// The codes on this window serve to find a staircase and are not saved with it, so no typed field
// needs judging. The flag is still cleared, to drop an error left by an earlier check.
bool frmAnaUnitaImmobiliare::DataCheckError() {
    data::flagFieldError = false;
    return false;
}

void frmAnaUnitaImmobiliare::DataUpdateAfter() {
    // The engine writes the pending row after this, through the pending row.
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
}

// Staircases are added here through the two code boxes, so the menu's own commands for adding and
// deleting a record are hidden.
void frmAnaUnitaImmobiliare::Menu_Activate() {
    HideRecordItems({data::frmMain().iRecAddNew, data::frmMain().iRecDelete});
}

void frmAnaUnitaImmobiliare::Form_Activate() {
    RegistryForm::Form_Activate();
    // The load has just read the staircases, the persons and the staircase's
    // units and rows: nothing can have changed them before it shows.
    if (FirstActivation() && rowsRead_) return;
    // At a later activation another window may have changed the staircases, persons or units. The
    // lists are read before the grid rows that use them. The first activation also comes here if
    // the load has not read the rows.
    data::SetDataDbComboRefresh(*dataScala, *dbcmbScala, false);
    Anagrafica_Refresh();
    Interno_Refresh();
    UnitaImmobiliare_Refresh();
}

// Called with the form that has just saved, so that a unit or person changed there shows here
// without waiting for this window to be activated.
void frmAnaUnitaImmobiliare::DataSavedElsewhere(const DataForm& writer) {
    const QStringList shown{QStringLiteral("Ana_Unità immobiliare"), QStringLiteral("Ana_Anagrafica")};
    // Nothing is read again when the saved table is not shown here, when a row is being typed,
    // which the reading would discard, or when the grid has not had its first reading. Table names
    // are compared trimmed and without regard to case, so "ana_anagrafica " still matches.
    if (!shown.contains(writer.DataTableName.trimmed(), Qt::CaseInsensitive) || dbgUnitaImmobiliare->DataChanged() ||
        !rowsRead_)
        return;
    Anagrafica_Refresh();
    Interno_Refresh();
    UnitaImmobiliare_Refresh();
    Testata_Refresh();
}

// The control is read first and the drop-down reloaded from it afterwards. In the opposite order
// the drop-down would keep the old persons.
void frmAnaUnitaImmobiliare::Anagrafica_Refresh() {
    dataAnagrafica->Refresh();
    dbddAnagrafica->Reload();
}

// The staircase is taken from the current record and not from the shared state, where "*" would
// bring in the units of other staircases. The units are listed by [Progressivo], not by the text
// shown.
void frmAnaUnitaImmobiliare::Interno_Refresh() {
    dataInterno->setDatabaseName(data::DatabaseForm().NameDb());
    dataInterno->setRecordSource(
        QStringLiteral("SELECT [Id Unità immobiliare], [Interno] FROM [Ana_Unità immobiliare] WHERE [Id Scala] ") +
        Filter(txtIdScala->Text()) + QStringLiteral(" ORDER BY [Progressivo];"));
    dataInterno->Refresh();
    dbddInterno->Reload();
}

// "Palazzina / Scala", and on a row of a stored unit its "Interno" and person too.
void frmAnaUnitaImmobiliare::Testata_Refresh() {
    // A blank id, as when there is no record, gives an empty name without a query, since there
    // would be no number to compare the key with.
    const auto name = [](const QString& table, const QString& field, const QString& key, const QString& id) {
        if (id.trimmed().isEmpty()) return QString();
        return data::GetValueField(table, field,
                                   QStringLiteral("[") + key + QStringLiteral("] ") +
                                       data::GetCriteriaEqual(dao::Variant(id), dao::dbLong),
                                   QString());
    };
    // The current record's ids: the filters hold "*" until Data first stands on a staircase.
    QStringList parts{name(QStringLiteral("Ana_Palazzina"), QStringLiteral("Palazzina"), QStringLiteral("Id Palazzina"),
                           txtIdPalazzina->Text()),
                      name(QStringLiteral("Ana_Scala"), QStringLiteral("Scala"), kIdScala, txtIdScala->Text())};
    const int current = dbgUnitaImmobiliare->Row();
    // A negative row means that the grid has no current row, and the heading then stops at
    // building and staircase.
    if (current >= 0) {
        // A row without a unit id is still new and adds nothing. Otherwise the heading grows from
        // two parts to four. Trimming removes the space left over when surname or first name is
        // missing, and with both missing the part is empty.
        const OwnerRow row(*dbgUnitaImmobiliare, current);
        if (!row.IsBlank(col::IdUnitaImmobiliare))
            parts << row.Text(col::Interno) << (row.Text(col::Cognome) + QStringLiteral(" ") + row.Text(col::Nome)).trimmed();
    }
    RegistryForm::Testata_Refresh(parts);
}

// Finds the staircase of the two typed codes, or creates it, and moves the window to it. An empty
// id means that there is none to show: the method returns false and the list, filters and record
// stay as they were.
bool frmAnaUnitaImmobiliare::PalazzinaScala_AddNew() {
    const QString scala = PalazzinaScala_FindOrAdd(txtCodicePalazzina->Text(), txtCodiceScala->Text());
    if (scala.isEmpty()) return false;
    // The list is read again first, because a staircase just created is not in it yet and could
    // not be selected by its id.
    data::SetDataDbComboRefresh(*dataScala, *dbcmbScala, false);
    dbcmbScala->setBoundText(scala);
    // The whole condominium again: the filters of the opener no longer hold.
    State().IdPalazzina = QStringLiteral("*");
    State().IdScala = QStringLiteral("*");
    // The query text is built when DataRecordSource is called, so it has to follow the two
    // assignments above. Had the window been opened for building 4, a staircase of building 5
    // would be missing from the old query and FindFirst could not reach it.
    Data()->setRecordSource(DataRecordSource());
    Data()->Refresh();
    // Only after Refresh does the recordset contain the staircase. The id is a number and goes
    // into the search without quotes.
    Data()->FindFirst(QStringLiteral("[Id Scala] = ") + scala);
    // The Record menu follows the records there are now: the first staircase gives the window its commands.
    data::frmMain().Menu_Activate();
    return true;
}

void frmAnaUnitaImmobiliare::SelectScala(const QString& idScala) {
    data::DataFindFromList(*Data(), *dbcmbScala, kIdScala, idScala, txtIdScala->Text());
}

// Opens all the buildings of the condominium, placed on the one whose code is in the box. The code
// is enough because frmAnaPalazzina keeps it unique within a condominium. With a blank box no
// search is passed. Quotes are doubled so that one inside the code does not end the text.
void frmAnaUnitaImmobiliare::cmdApriPalazzina_Click() {
    data::Presets presets{{QStringLiteral("IdPalazzina"), QStringLiteral("*")}};
    const QString code = txtCodicePalazzina->Text().trimmed();
    if (!code.isEmpty())
        presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Codice palazzina]='") +
                                                           QString(code).replace(QLatin1Char('\''), QStringLiteral("''")) +
                                                           QStringLiteral("'")});
    data::Windows().Open(QStringLiteral("frmAnaPalazzina"), data::OpenKind::ShowDirect, presets);
}

// Opens the units of the row's staircase, "*" standing for all of them, placed on the unit of the
// current row.
void frmAnaUnitaImmobiliare::cmdApriUnitaImmobiliare_Click() {
    const int current = dbgUnitaImmobiliare->Row();
    if (current < 0) return;
    const OwnerRow row(*dbgUnitaImmobiliare, current);
    // Both ids go into the call as text. A blank unit id would leave the search as "[Id Unità
    // immobiliare]=" with nothing to compare, whereas a stored unit gives for example "[Id Unità
    // immobiliare]=31".
    if (row.IsBlank(col::IdUnitaImmobiliare) || row.IsBlank(col::IdScala)) return;
    data::Windows().Open(QStringLiteral("frmAnaUnitaImmobiliareFull"), data::OpenKind::ShowDirect,
                         {{QStringLiteral("IdScala"), row.Text(col::IdScala)},
                          {QStringLiteral("IdUnitaImmobiliare"), QStringLiteral("*")},
                          {data::kDataFindFirstCriteria,
                           QStringLiteral("[Id Unità immobiliare]=") + row.Text(col::IdUnitaImmobiliare)}});
}

// Opens the window of persons on the one in the current row. The filter is "*", so the user can
// move on to other persons from there. A unit with no person yet, like a row with no unit, opens
// nothing.
void frmAnaUnitaImmobiliare::cmdApriAnagrafica_Click() {
    const int current = dbgUnitaImmobiliare->Row();
    if (current < 0) return;
    const OwnerRow row(*dbgUnitaImmobiliare, current);
    if (row.IsBlank(col::IdUnitaImmobiliare) || row.IsBlank(col::IdAnagrafica)) return;
    data::Windows().Open(QStringLiteral("frmAnaAnagrafica"), data::OpenKind::ShowDirect,
                         {{QStringLiteral("IdAnagrafica"), QStringLiteral("*")},
                          {data::kDataFindFirstCriteria, QStringLiteral("[Id Anagrafica]=") + row.Text(col::IdAnagrafica)}});
}

}  // namespace registry::windows
