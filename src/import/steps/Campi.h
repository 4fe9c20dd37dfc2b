#pragma once
#include "import/steps/Condizione.h"
#include "platform/dao/Variant.h"

#include <QString>

namespace dao {
class Recordset;
}

// Fields the imports write the same way into every table.
namespace imports {

// Null for a text blank once trimmed, else the text as it is.
dao::Variant NullSeVuoto(const QString& testo);

// The postcode, town and province found in "CAP Comune PR" into CAP, Comune
// and Provincia; a part not found leaves its field as it is.
void ScriviCapComuneProvincia(dao::Recordset& rs, const QString& testo);

// The highest number of the field over the rows that meet the condition
// (every row without one), plus 1: 1 when there is none. It sees what the
// condominium's transaction wrote so far; a failing query raises to the step.
long long ProssimoNumero(const QString& tabella, const QString& campo, const Condizione& condizione = {});

// Two fixed fields of an archive joined as read, then trimmed: "12      " and
// "B " give "12      B".
QString Unisci(const QString& testa, const QString& segue);

}  // namespace imports
