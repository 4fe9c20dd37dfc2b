/*
 * Edits the cadastral groups in a grid, read through the group filter in CadastreState, which
 * DataRepositionAfter then sets to the current row's id. The button leads to the categories,
 * placed on the first one of the current group. A group that still has categories gives
 * DeleteRefusal a message to return, while an empty text raises no objection.
 */
#include "registry/cadastre/frmAnaGruppoCatastale.h"

#include "data/Criteria.h"
#include "data/ValueQueries.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/forms/DbGrid.h"
#include "registry/cadastre/CadastreState.h"

namespace registry::windows {

namespace {

const QString kTable = QStringLiteral("Ana_Gruppo catastale");
// Serves as the name of a field too: the ColGruppo column and the header text read the group's
// name through it.
const QString kCaption = QStringLiteral("Gruppo catastale");
const QString kIdField = QStringLiteral("Id Gruppo catastale");

QString& IdGruppoCatastale() { return cadastre::frmAnaGruppoCatastale().IdGruppoCatastale; }

}  // namespace

frmAnaGruppoCatastale::frmAnaGruppoCatastale(QWidget* parent)
    : GridRegistryForm(kTable, kCaption, {7545, 5010}, QStringLiteral("cmdApriCategoriaCatastale"),
                       QStringLiteral("Apri la categoria catastale"), parent) {
    // The id stays hidden, yet the duplicate check, the button and DeleteRefusal all take it from
    // this column. The order of these calls must match the Column positions.
    AddColumn(kIdField, kIdField, 0, false);
    AddColumn(QStringLiteral("Codice"), QStringLiteral("Codice Gruppo catastale"), 70);
    AddColumn(kCaption, kCaption, 250);
    AddColumn(QStringLiteral("Nota"), QStringLiteral("Nota"), 150);
    SetCodeColumn(ColCodice, UpperCase);
}

QString frmAnaGruppoCatastale::DataRecordSource() const {
    return QStringLiteral("SELECT * FROM [Ana_Gruppo catastale] WHERE [Id Gruppo catastale] ") +
           Filter(IdGruppoCatastale()) + QStringLiteral(" ORDER BY [Codice gruppo catastale];");
}

bool frmAnaGruppoCatastale::DataCheckError() {
    data::flagFieldError = false;
    data::FieldRequired(grid->Columns(ColCodice), this);
    const QString code = Cell(ColCodice);
    // The code is text here, so an empty one still makes a complete criterion and the check needs
    // no guard. Letter case is ignored: "a" clashes with a stored "A".
    UniqueRow(QStringLiteral("[Codice Gruppo catastale] ") + Same(code), ColCodice,
              QStringLiteral("Il CODICE GRUPPO CATASTALE   -> ") + code + QStringLiteral(" <-   è già presente"),
              QStringLiteral("[Id Gruppo catastale]=") + Cell(ColId));
    data::FieldRequired(grid->Columns(ColGruppo), this);
    return CheckResult();
}

void frmAnaGruppoCatastale::DataRepositionAfter() {
    // With no current record the last id stays in the filter and the header is left alone.
    if (!CurrentRecord()) return;
    IdGruppoCatastale() = RecordText(kIdField);
    Testata_Refresh({RecordText(kCaption)});
}

void frmAnaGruppoCatastale::cmdApri_Click() {
    const QString id = Cell(ColId);
    // A row without an id has no categories to look for, and the search criterion would lack its
    // value, so nothing opens.
    if (id.trimmed().isEmpty()) return;
    data::Windows().Open(QStringLiteral("frmAnaCategoriaCatastale"), data::OpenKind::ShowDirect,
                         {{QStringLiteral("IdGruppoCatastale"), QStringLiteral("*")},
                          // Qualified: the categories' rows join the groups, which have the field too.
                          {data::kDataFindFirstCriteria, QStringLiteral("[Ana_Categoria catastale].[Id Gruppo catastale]=") + id}});
}

QString frmAnaGruppoCatastale::DeleteRefusal() {
    const QString id = Cell(ColId);
    if (id.trimmed().isEmpty()) return {};
    // One category is enough to refuse: the lookup returns its group id, and "" when the group has
    // none.
    const QString used = data::GetValueField(QStringLiteral("Ana_Categoria catastale"), kIdField,
                                             QStringLiteral("[Id Gruppo catastale]=") + id, QString());
    if (used.isEmpty()) return {};
    return QStringLiteral("ATTENZIONE!\nIl gruppo catastale contiene delle categorie.\n\nNon può essere eliminato.");
}

}  // namespace registry::windows
