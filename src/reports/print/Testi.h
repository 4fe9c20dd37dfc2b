#pragma once
#include <QDate>
#include <QString>

// The lines every water report prints about a reading, written once so that
// the apportionment table, the bills, the reading sheet, the receipts and the
// summaries say the same thing the same way. An empty text stands for a
// missing (Null) value.
namespace reports::print {

// "Gestore: <supplier>, Numero utente: <n>, Misuratore: <serial>, Ubicato in
// <place>": each part after the supplier only when its value is not empty,
// with its comma; the whole trimmed, so it is "Gestore:" when all are empty.
QString TestoGestore(const QString& fornitore, const QString& numeroUtente, const QString& matricola,
                     const QString& ambiente);

// "<reading> del dd/mm/yyyy": the word "Lettura" for a reading without a
// name, nothing after " del " for one without a date.
QString TestoLettura(const QString& lettura, const QDate& data);

// "<building> <staircase> (<building code><staircase code>)", missing parts
// as empty text and nothing trimmed ("Edificio A Scala 1 (A1)").
QString DescrizioneScala(const QString& palazzina, const QString& scala, const QString& codicePalazzina,
                         const QString& codiceScala);

// A width in centimetres as a table format takes it: a decimal point
// whatever the locale, at most fifteen significant digits, so a sum like
// 12.9 + 3 x 2.2 reads "19.5" and not "19.499999999999996".
QString TestoMisura(double centimetri);

}  // namespace reports::print
