#pragma once
#include "platform/dao/Variant.h"

#include <QString>

#include <cstdint>

// The helpers every reader of readings shares: the reading window's
// consumption grid, the invoice window, the apportionment and the reading
// sheets. They hold no state; the two that touch the database work on the
// program's main database. Ids travel as the text of their long key; an empty
// or non-numeric id is reported under the helper's own name, never put into
// the query.
namespace water::readings {

// The consumption between two register values of one meter, in this order:
// with no previous value (0) the whole current register; otherwise current
// minus previous when it did not go back; otherwise the register rolled over,
// and the result is 10^n + current - previous, where n is the meter's integer
// digits rounded (halves to even) or, for a meter without digits (0), the
// length of the previous value written as a plain number ("9990" -> 4, a
// point or a minus counting too). Never clamped: a previous value longer than
// the register gives a negative result. A negative digit count raises 5.
double GetConsumo(double previous, double current, double digits);

// The reading before IdLettura for the unit meter: the latest reading of the
// same general meter, other than IdLettura, dated on or before the day of
// Data, that holds a value for the unit meter (a stored Null counts as no
// reading, so the register is never charged twice). Of two readings on the
// same day the later entered one wins. With returnId its "Id Lettura", else
// its "Lettura attuale"; "" when there is none. The fifth argument is kept for
// the callers and never read. Errors are reported as "GetLetturaPrecedente";
// on Termina the result is "".
QString GetLetturaPrecedente(const QString& IdMisuratoreGenerale, const QString& IdLettura,
                             const dao::Variant& Data, const QString& IdMisuratore, std::int16_t ignored,
                             bool returnId);

// Where a unit meter stands and its serial: "UBICATO IN <location>
// MATRICOLA: <serial>", each part only when given, trimmed; "" for neither.
QString GetUbicazioneMisuratore(const QString& Ambiente, const QString& Matricola);

// Appends one row to the reading's log of operations, numbered after the
// reading's highest row (1 for the first), stamped with the user and now.
// Errors are reported as "ScriviOperazione"; false when one ended it or was
// passed over (Termina, Ignora), so that a caller holding a transaction can
// roll its work back; true when Riprova got the row written.
bool ScriviOperazione(const QString& IdLettura, const QString& Operazione);

}  // namespace water::readings
