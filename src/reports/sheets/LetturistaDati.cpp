/*
 * Reads the rows behind the reading sheet and the receipts and turns them into printable text.
 * LeggiScale gives one row per reading and staircase; the staircase id of such a row goes to
 * LeggiMisuratori for the unit meters, and the two rows together give a meter's tree key and its
 * previous value. Both queries are read to the end into vectors, so no recordset stays open while
 * the caller prints. Ids are held as text because they are joined into keys, while the other
 * fields stay Variants, so Null survives until a text function converts it.
 */
#include "reports/sheets/LetturistaDati.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/NumberFormat.h"
#include "reports/engine/Campi.h"
#include "reports/print/Testi.h"
#include "water/readings/core/Hyd.h"

namespace reports::sheets {

namespace {

// The text stops right after "[Hyd_Lettura]." so that the root key completes it: "[Id Lettura] =
// 7" becomes "[Hyd_Lettura].[Id Lettura] = 7". The RIGHT JOIN keeps a general meter without a
// place, with Ambiente Null. The join on the meter's staircases multiplies the rows: one reading
// of a meter serving three staircases gives three.
const QString kScale = QStringLiteral(
    "SELECT [Hyd_Misuratore generale].[Id Condominio], [Hyd_Misuratore generale].[Id Misuratore generale], "
    "Ana_Fornitore.Fornitore, [Hyd_Misuratore generale].[Numero utente], [Hyd_Misuratore generale].Matricola, "
    "Hyd_Ambiente.Ambiente, Hyd_Lettura.[Id Lettura], Hyd_Lettura.Lettura, Hyd_Lettura.Data, Ana_Palazzina.[Id Palazzina], "
    "Ana_Palazzina.[Codice palazzina], Ana_Palazzina.Palazzina, Ana_Scala.[Id Scala], Ana_Scala.[Codice scala], Ana_Scala.Scala"
    " FROM Ana_Palazzina INNER JOIN (Ana_Scala INNER JOIN (((Ana_Fornitore INNER JOIN (Hyd_Fornitore INNER JOIN "
    "(Hyd_Ambiente RIGHT JOIN [Hyd_Misuratore generale] ON Hyd_Ambiente.[Id Ambiente] = [Hyd_Misuratore generale].[Id Ambiente]) "
    "ON Hyd_Fornitore.[Id Fornitore] = [Hyd_Misuratore generale].[Id Fornitore]) ON Ana_Fornitore.[Id Fornitore] = "
    "Hyd_Fornitore.[Id Fornitore]) INNER JOIN Hyd_Lettura ON [Hyd_Misuratore generale].[Id Misuratore generale] = "
    "Hyd_Lettura.[Id Misuratore generale]) INNER JOIN [Hyd_Misuratore generale/Scala] ON [Hyd_Misuratore generale].[Id "
    "Misuratore generale] = [Hyd_Misuratore generale/Scala].[Id Misuratore generale]) ON Ana_Scala.[Id Scala] = "
    "[Hyd_Misuratore generale/Scala].[Id Scala]) ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina]"
    " WHERE [Hyd_Misuratore generale].[Id Condominio] = ? AND [Hyd_Lettura].");
// The leading blank separates this from the key joined in front of it.
const QString kScaleOrdine = QStringLiteral(
    " ORDER BY Ana_Fornitore.Fornitore, Hyd_Lettura.Data, Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala];");

// Two units may share their order number: the unit's id keeps each one's
// meters together, as in the apportionment.
const QString kMisuratori = QStringLiteral(
    "SELECT Hyd_Misuratore.[Id Misuratore], [Ana_Unità immobiliare].[Id Scala], [Ana_Unità immobiliare].[Id Unità "
    "immobiliare], [Ana_Unità immobiliare].Progressivo, [Ana_Unità immobiliare].Interno, Hyd_Misuratore.Matricola, "
    "Hyd_Ambiente.Ambiente"
    " FROM [Ana_Unità immobiliare] INNER JOIN (Hyd_Ambiente RIGHT JOIN Hyd_Misuratore ON Hyd_Ambiente.[Id Ambiente] = "
    "Hyd_Misuratore.[Id Ambiente]) ON [Ana_Unità immobiliare].[Id Unità immobiliare] = Hyd_Misuratore.[Id Unità immobiliare]"
    " WHERE [Ana_Unità immobiliare].[Id Scala] = ?"
    " ORDER BY [Ana_Unità immobiliare].[Id Scala], [Ana_Unità immobiliare].Progressivo, "
    "[Ana_Unità immobiliare].[Id Unità immobiliare], Hyd_Misuratore.[Id Misuratore];");

using engine::Testo;

}  // namespace

// Returns an empty vector when the key selects nothing in this condominium.
std::vector<RigaScala> LeggiScale(const QString& IdCondominio, const QString& chiave) {
    std::vector<RigaScala> righe;
    // The condominium is bound to the query's one "?", while chiave becomes part of the statement
    // and so must begin with a bracketed field name of Hyd_Lettura.
    auto rs = data::MainDatabase().OpenRecordset(kScale + chiave + kScaleOrdine, {data::KeyParameter(IdCondominio)},
                                                 dao::dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) {
        RigaScala riga;
        riga.IdMisuratoreGenerale = Testo(*rs, "Id Misuratore generale");
        riga.IdLettura = Testo(*rs, "Id Lettura");
        riga.IdScala = Testo(*rs, "Id Scala");
        riga.Fornitore = rs->Value(QStringLiteral("Fornitore"));
        riga.NumeroUtente = rs->Value(QStringLiteral("Numero utente"));
        riga.Matricola = rs->Value(QStringLiteral("Matricola"));
        riga.Ambiente = rs->Value(QStringLiteral("Ambiente"));
        riga.Lettura = rs->Value(QStringLiteral("Lettura"));
        riga.Data = rs->Value(QStringLiteral("Data"));
        riga.CodicePalazzina = rs->Value(QStringLiteral("Codice palazzina"));
        riga.Palazzina = rs->Value(QStringLiteral("Palazzina"));
        riga.CodiceScala = rs->Value(QStringLiteral("Codice scala"));
        riga.Scala = rs->Value(QStringLiteral("Scala"));
        righe.push_back(std::move(riga));
    }
    return righe;
}

// A unit without meters gives no row, since units and meters are inner joined; a meter without a
// place is kept with Ambiente Null.
std::vector<RigaMisuratore> LeggiMisuratori(const QString& IdScala) {
    std::vector<RigaMisuratore> righe;
    auto rs = data::MainDatabase().OpenRecordset(kMisuratori, {data::KeyParameter(IdScala)}, dao::dbOpenForwardOnly);
    // The braces fill RigaMisuratore by position. Its last three fields share one type, so
    // swapping them here or in the struct would still compile and print values under the wrong
    // heading.
    for (; !rs->Eof(); rs->MoveNext())
        righe.push_back({Testo(*rs, "Id Misuratore"), Testo(*rs, "Id Unità immobiliare"),
                         rs->Value(QStringLiteral("Interno")), rs->Value(QStringLiteral("Matricola")),
                         rs->Value(QStringLiteral("Ambiente"))});
    return righe;
}

// Null becomes empty text, which the shared function takes as a part to leave out together with
// its label.
QString TestoGestore(const RigaScala& scala) {
    return print::TestoGestore(data::CnvNullInStr(scala.Fornitore), data::CnvNullInStr(scala.NumeroUtente),
                               data::CnvNullInStr(scala.Matricola), data::CnvNullInStr(scala.Ambiente));
}

// The date is tested for Null before it is converted; a Null one goes on as an invalid QDate,
// which prints as nothing.
QString TestoLettura(const RigaScala& scala) {
    return print::TestoLettura(data::CnvNullInStr(scala.Lettura),
                               scala.Data.isNull() ? QDate() : scala.Data.toDate().date());
}

// Blanks around missing parts are kept here; the reading sheet trims the result itself, the
// receipt prints it as it is.
QString DescrizioneScala(const RigaScala& scala) {
    return print::DescrizioneScala(data::CnvNullInStr(scala.Palazzina), data::CnvNullInStr(scala.Scala),
                                   data::CnvNullInStr(scala.CodicePalazzina), data::CnvNullInStr(scala.CodiceScala));
}

// Reading 7 and meter 31 give "[Id Lettura] = 7 AND [Id Misuratore] = 31". The key is compared as
// text with the tree's, so its blanks, brackets and field order have to stay as they are.
QString ChiaveMisuratore(const RigaScala& scala, const RigaMisuratore& misuratore) {
    return QStringLiteral("[Id Lettura] = ") + scala.IdLettura + QStringLiteral(" AND [Id Misuratore] = ") +
           misuratore.IdMisuratore;
}

// The general meter, the reading and its date say which reading to look back from; the unit meter
// says whose value to take.
QString LetturaPrecedente(const RigaScala& scala, const RigaMisuratore& misuratore) {
    const QString valore = water::readings::GetLetturaPrecedente(scala.IdMisuratoreGenerale, scala.IdLettura, scala.Data,
                                                                 misuratore.IdMisuratore, 0, false);
    // The value arrives as text and is made a number first, so that the format can group it and
    // drop decimals: 1234 prints as "1.234".
    return forms::FormatNumber(data::CnvNullInDbl(dao::Variant(valore)), QStringLiteral("#,##0"));
}

}  // namespace reports::sheets
