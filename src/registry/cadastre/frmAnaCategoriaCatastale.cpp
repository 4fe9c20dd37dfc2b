/*
 * Edits the categories in a grid whose rows come from a join with their groups, narrowed by the
 * filter in CadastreState. A second, hidden data control feeds the list from which a row's group
 * is chosen, and it is read before the grid's own source. DataCheckError tests a row's cells and
 * DeleteRefusal looks for units that use it. Moving to a row writes its ids into the same state
 * that DataRecordSource reads, so after a move the filter names one group, and an opener that
 * wants all rows passes "*" again.
 */
#include "registry/cadastre/frmAnaCategoriaCatastale.h"

#include "data/Conversions.h"
#include "data/Criteria.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/KeyFilters.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridDropDown.h"
#include "registry/cadastre/CadastreState.h"

namespace registry::windows {

namespace {

const QString kTable = QStringLiteral("Ana_Categoria catastale");
// Also the name of the field that holds the category's name: the ColCategoria column and the
// header text read it, so a change of wording here would break both.
const QString kCaption = QStringLiteral("Categoria catastale");
const QString kIdGruppo = QStringLiteral("Id Gruppo catastale");
const QString kIdCategoria = QStringLiteral("Id Categoria catastale");
const QString kCodiceGruppo = QStringLiteral("Codice Gruppo catastale");

cadastre::frmAnaCategoriaCatastaleState& State() { return cadastre::frmAnaCategoriaCatastale(); }

}  // namespace

frmAnaCategoriaCatastale::frmAnaCategoriaCatastale(QWidget* parent)
    : GridRegistryForm(kTable, kCaption, {7545, 5010}, QStringLiteral("cmdApriGruppoCatastale"),
                       QStringLiteral("Apri: GRUPPO CATASTALE"), parent),
      dataGruppoCatastale(new forms::DataControl(this)), dbddGruppoCatastale(new forms::GridDropDown(this)) {
    dataGruppoCatastale->setObjectName(QStringLiteral("dataGruppoCatastale"));
    dataGruppoCatastale->setTag(QStringLiteral("Ana_Gruppo catastale"));
    dataGruppoCatastale->setVisible(false);
    RegisterDataControl(dataGruppoCatastale);
    dbddGruppoCatastale->setObjectName(QStringLiteral("dbddGruppoCatastale"));
    dbddGruppoCatastale->setRowSource(dataGruppoCatastale);
    // Hidden but needed: it is the bound field set below, the value that goes into the grid's
    // cell. For a group with id 7 and code A, the cell holds 7 and shows A.
    dbddGruppoCatastale->AddColumn(kIdGruppo, false);
    dbddGruppoCatastale->AddColumn(kCodiceGruppo);
    dbddGruppoCatastale->AddColumn(QStringLiteral("Gruppo catastale"));
    dbddGruppoCatastale->setBoundField(kIdGruppo);
    dbddGruppoCatastale->setListField(kCodiceGruppo);
    dbddGruppoCatastale->setValueTranslate(true);

    // The rows join the groups for their codes; only the category is written.
    Data()->setUpdateTable(kTable);
    // The columns must be added in the order of the Column enum, because the cells are reached by
    // those positions.
    AddColumn(QStringLiteral("Gruppo"), kIdGruppo, 60)->setDropDown(dbddGruppoCatastale);
    AddColumn(kIdCategoria, kIdCategoria, 0, false);
    AddColumn(QStringLiteral("Codice"), QStringLiteral("Codice Categoria catastale"), 60);
    AddColumn(kCaption, kCaption, 220);
    AddColumn(QStringLiteral("Nota"), QStringLiteral("Nota"), 130);
    SetCodeColumn(ColCodice, data::KeyPressNumber);
}

// Both tables have the group id, so the WHERE names the category's table. A filter of "*" keeps
// all the joined rows, "12" only those of group 12, and "" none. A category whose group doesn't
// exist is left out by the inner join.
QString frmAnaCategoriaCatastale::DataRecordSource() const {
    return QStringLiteral(
               "SELECT [Ana_Gruppo catastale].[Codice Gruppo catastale], [Ana_Categoria catastale].*"
               " FROM [Ana_Gruppo catastale] INNER JOIN [Ana_Categoria catastale]"
               " ON [Ana_Gruppo catastale].[Id Gruppo catastale] = [Ana_Categoria catastale].[Id Gruppo catastale]"
               " WHERE [Ana_Categoria catastale].[Id Gruppo catastale] ") +
           Filter(State().IdGruppoCatastale) +
           QStringLiteral(" ORDER BY [Codice Gruppo catastale], [Codice Categoria catastale];");
}

void frmAnaCategoriaCatastale::Gruppi_Refresh() {
    dataGruppoCatastale->setDatabaseName(data::DatabaseForm().NameDb());
    dataGruppoCatastale->setRecordSource(
        QStringLiteral("SELECT * FROM [Ana_Gruppo catastale] ORDER BY [Codice Gruppo catastale];"));
    // The data control reads its rows first, then the list reloads from it; in the other order the
    // list would show the groups of the previous read.
    dataGruppoCatastale->Refresh();
    dbddGruppoCatastale->Reload();
}

void frmAnaCategoriaCatastale::DataSourceInitialize() {
    // The groups come first because the cells of the "Gruppo" column hold ids and take the codes
    // they show from this list.
    Gruppi_Refresh();
    GridRegistryForm::DataSourceInitialize();
}

void frmAnaCategoriaCatastale::Form_Activate() {
    GridRegistryForm::Form_Activate();
    Gruppi_Refresh();
}

QString frmAnaCategoriaCatastale::GroupOfRow() const {
    // The value is the group's id, not the code on display. A Null cell becomes "", which lets
    // callers test for a missing group with isEmpty.
    return data::CnvNullInStr(grid->Columns(ColGruppo)->Value()).trimmed();
}

bool frmAnaCategoriaCatastale::DataCheckError() {
    // The flag is shared by all the checks and windows, so a failure left from an earlier check
    // must be cleared before this row is tested.
    data::flagFieldError = false;
    data::FieldRequired(grid->Columns(ColGruppo), this);
    data::FieldMatchedWithList(grid->Columns(ColGruppo), this);
    data::FieldRequired(grid->Columns(ColCodice), this);
    data::FieldNumeric(grid->Columns(ColCodice), this);
    const QString code = Cell(ColCodice);
    // The criterion is built from the code and the group as numbers, so it waits until both have
    // passed their checks. The group is part of it: code 3 in group 5 clashes with another 3 in
    // group 5, but not with a 3 in group 6.
    if (!data::flagFieldError)
        UniqueRow(QStringLiteral("[Codice Categoria catastale] ") +
                      data::GetCriteriaEqual(dao::Variant(code), dao::dbLong) +
                      QStringLiteral(" AND [Id Gruppo catastale] ") +
                      data::GetCriteriaEqual(dao::Variant(GroupOfRow()), dao::dbLong),
                  ColCodice,
                  QStringLiteral("Il CODICE CATEGORIA CATASTALE   -> ") + code + QStringLiteral(" <-   è già presente"),
                  QStringLiteral("[Id Categoria catastale]=") + Cell(ColId));
    data::FieldRequired(grid->Columns(ColCategoria), this);
    return CheckResult();
}

void frmAnaCategoriaCatastale::DataRepositionAfter() {
    // Without a current record the filters and the header keep what they had.
    if (!CurrentRecord()) return;
    State().IdGruppoCatastale = RecordText(kIdGruppo);
    State().IdCategoriaCatastale = RecordText(kIdCategoria);
    Testata_Refresh({RecordText(kCaption)});
}

// A row without a group (the empty new-row line of a first category, with no
// group to choose yet) opens the groups as they are, so that the first group
// can be made there.
void frmAnaCategoriaCatastale::cmdApri_Click() {
    const QString group = GroupOfRow();
    data::Presets presets{{QStringLiteral("IdGruppoCatastale"), QStringLiteral("*")}};
    // The group is a position to find, not a filter: from a row of group 7 the window lists all
    // the groups and looks for "[Id Gruppo catastale]=7".
    if (!group.isEmpty()) presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Gruppo catastale]=") + group});
    data::Windows().Open(QStringLiteral("frmAnaGruppoCatastale"), data::OpenKind::ShowDirect, presets);
}

QString frmAnaCategoriaCatastale::DeleteRefusal() {
    const QString id = Cell(ColId);
    // A row without an id would leave the criterion below ending at its equals sign. The empty
    // text, here and when no unit is found, means there is no reason to refuse.
    if (id.trimmed().isEmpty()) return {};
    const QString used = data::GetValueField(QStringLiteral("Ana_Unità immobiliare"), QStringLiteral("Id Unità immobiliare"),
                                             QStringLiteral("[Id Categoria catastale]=") + id, QString());
    if (used.isEmpty()) return {};
    return QStringLiteral(
        "ATTENZIONE!\nLa categoria catastale è assegnata ad almeno un'unità immobiliare.\n\nNon può essere eliminata.");
}

}  // namespace registry::windows
