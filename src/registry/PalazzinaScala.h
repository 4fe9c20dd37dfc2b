#pragma once
#include <QString>

// Going to a building and a staircase of the current condominium by their
// one-character codes, as the units-per-staircase editor does.
namespace registry {

// The building and the staircase with those codes (compared exactly, letter
// case aside), each created when it is missing ("Palazzina " or "Scala " and
// the code as typed, with the audit fields), then every staircase of the
// condominium that no general meter serves yet linked to its general meters,
// even when nothing was created. All of it is one unit of work: a failure,
// reported under "PalazzinaScala_AddNew" or by the linking writer, leaves
// nothing written. The staircase's id, "" after a failure.
QString PalazzinaScala_FindOrAdd(const QString& codicePalazzina, const QString& codiceScala);

}  // namespace registry
