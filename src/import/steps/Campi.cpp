/*
 * Small helpers for filling fields from archive texts and for numbering new rows.
 */
#include "import/steps/Campi.h"

#include "import/archive/ID5.h"
#include "data/DefaultDatabase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace imports {

dao::Variant NullSeVuoto(const QString& testo) {
    // Blankness is judged on the trimmed text, but a text that is not blank is kept with its outer
    // spaces.
    return testo.trimmed().isEmpty() ? dao::Variant::Null() : dao::Variant(testo);
}

void ScriviCapComuneProvincia(dao::Recordset& rs, const QString& testo) {
    const archive::CapComuneProvincia split = archive::SplitCapComuneProvincia(testo);
    // A part the split did not find leaves its field unset instead of writing an empty text.
    if (!split.Comune.isEmpty()) rs.setValue(QStringLiteral("Comune"), dao::Variant(split.Comune));
    if (!split.CAP.isEmpty()) rs.setValue(QStringLiteral("CAP"), dao::Variant(split.CAP));
    if (!split.Provincia.isEmpty()) rs.setValue(QStringLiteral("Provincia"), dao::Variant(split.Provincia));
}

long long ProssimoNumero(const QString& tabella, const QString& campo, const Condizione& condizione) {
    const QString dove = condizione.Sql().isEmpty() ? QString() : QStringLiteral(" WHERE ") + condizione.Sql();
    auto rs = data::MainDatabase().OpenRecordset(
        QStringLiteral("SELECT Max([%1]) AS Massimo FROM [%2]%3;").arg(campo, tabella, dove), condizione.Parametri(),
        dao::dbOpenSnapshot);
    const dao::Variant massimo = rs->Value(QStringLiteral("Massimo"));
    // Max over no rows is Null, so numbering starts at 1; a highest number of 7 gives 8.
    return massimo.isNull() ? 1 : massimo.toInt64() + 1;
}

// No space is put between the parts: "Via Ro" and "ma 1 " give "Via Roma 1".
QString Unisci(const QString& testa, const QString& segue) { return (testa + segue).trimmed(); }

}  // namespace imports
