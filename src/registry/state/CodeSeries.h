#pragma once
#include <QString>
#include <QStringList>

// The one-character codes of buildings within a condominium and of staircases
// within a building run "A" to "Z", then "0" to "9". A new building or
// staircase is offered the code after the highest one in use; gaps below it are
// not filled, and when "9" is taken there is none left ("").
namespace registry {

// The code after the highest of the codes given. Letters are compared without
// regard to case and the result is upper case; codes outside the series
// (accented letters, signs, longer texts) do not count; once the codes are
// digits only, the next digit follows, never a sign after "9".
QString NextCode(const QStringList& codes);

// The next free code of the buildings of a condominium and of the staircases
// of a building, read from the main database; "" for an id that is not a
// stored number. A failing read is reported to the error handler and gives "".
QString GetCodicePalazzina(const QString& IdCondominio);
QString GetCodiceScala(const QString& myIdPalazzina);

}  // namespace registry
