/*
 * Each function here turns one query into plain values or containers, so that the computation
 * works on records already in memory. The queries go through Leggi, which binds the ids, and the
 * loops read their rows once, front to back. Several results depend on the ORDER BY of their
 * query: the first row of a group wins, or repeated rows are dropped because they lie next to each
 * other. Null texts and numbers become empty or 0, except where a caller has to tell a missing
 * value from a zero. The functions share no state and can be called in any order.
 */
#include "reports/engine/Caricamento.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "data/PrimoProprietario.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "reports/engine/Campi.h"
#include "water/readings/core/DayParameter.h"

namespace reports::engine {

namespace {

// The parameters are bound to the question marks in the order given, so a query and its list have
// to change together. The record set is forward-only: a caller makes one pass with MoveNext and
// cannot go back to a row.
dao::RecordsetPtr Leggi(const QString& sql, const std::vector<dao::Variant>& parametri) {
    return data::MainDatabase().OpenRecordset(sql, parametri, dao::dbOpenForwardOnly);
}

}  // namespace

// A reading appears only if its general meter has a supplier, because those joins are inner ones;
// a missing Ambiente does not drop it, because that join is a left one. On false, riga is left
// untouched.
bool LeggiLettura(const QString& chiave, const QString& IdCondominio, RigaLettura& riga) {
    // The text of chiave lands straight after the table name and a dot, so it has to begin with a
    // column of Hyd_Lettura and form a whole condition, such as "[Id Lettura] = 7". The
    // condominium is tested as well, so a key that belongs to another condominium finds nothing.
    auto rs = Leggi(
        QStringLiteral(
            "SELECT [Hyd_Misuratore generale].[Id Condominio], [Hyd_Misuratore generale].[Id Misuratore generale], "
            "[Hyd_Misuratore generale].[Id Fornitore], Ana_Fornitore.Fornitore, [Hyd_Misuratore generale].[Numero utente], "
            "[Hyd_Misuratore generale].Matricola, Hyd_Ambiente.Ambiente, Hyd_Lettura.[Id Lettura], Hyd_Lettura.Lettura, "
            "Hyd_Lettura.Data, Hyd_Lettura.[Costo del servizio]"
            " FROM ((([Hyd_Misuratore generale] INNER JOIN Hyd_Fornitore ON [Hyd_Misuratore generale].[Id Fornitore] = "
            "Hyd_Fornitore.[Id Fornitore]) INNER JOIN Ana_Fornitore ON Hyd_Fornitore.[Id Fornitore] = "
            "Ana_Fornitore.[Id Fornitore]) LEFT JOIN Hyd_Ambiente ON [Hyd_Misuratore generale].[Id Ambiente] = "
            "Hyd_Ambiente.[Id Ambiente]) INNER JOIN Hyd_Lettura ON [Hyd_Misuratore generale].[Id Misuratore generale] = "
            "Hyd_Lettura.[Id Misuratore generale]"
            " WHERE [Hyd_Misuratore generale].[Id Condominio] = ? AND [Hyd_Lettura].") +
            chiave + QStringLiteral(" ORDER BY Ana_Fornitore.Fornitore, Hyd_Lettura.Data;"),
        {data::KeyParameter(IdCondominio)});
    // Only the first row is used. Should the key match several readings, that is the first by
    // supplier name and then by date.
    if (rs->Eof()) return false;
    riga.IdMisuratoreGenerale = Testo(*rs, "Id Misuratore generale");
    riga.IdFornitore = Testo(*rs, "Id Fornitore");
    riga.IdLettura = Testo(*rs, "Id Lettura");
    // From here on the values stay variants, so a Null survives in the row and each user decides
    // what it stands for; the three ids above are needed as text at once.
    riga.Fornitore = rs->Value(QStringLiteral("Fornitore"));
    riga.NumeroUtente = rs->Value(QStringLiteral("Numero utente"));
    riga.Matricola = rs->Value(QStringLiteral("Matricola"));
    riga.Ambiente = rs->Value(QStringLiteral("Ambiente"));
    riga.Lettura = rs->Value(QStringLiteral("Lettura"));
    riga.Data = rs->Value(QStringLiteral("Data"));
    riga.CostoDelServizio = rs->Value(QStringLiteral("Costo del servizio"));
    return true;
}

double ImportoFatture(const QString& IdLettura) {
    // A SUM without GROUP BY gives one row even when no invoice matches, so there is no
    // end-of-data test. The sum is then Null, which the conversion turns into 0.
    auto rs = Leggi(QStringLiteral("SELECT SUM([Importo]) AS SumField FROM [Hyd_Fattura] WHERE [Id Lettura] = ?;"),
                    {data::KeyParameter(IdLettura)});
    return data::CnvNullInDbl(rs->Value(QStringLiteral("SumField")));
}

int NumeroFatture(const QString& IdLettura) {
    // Unlike the sum, this count is grouped: a reading without invoices forms no group and gives
    // no row at all. That is why Eof has to be tested before the field is read, and stands for 0.
    auto rs = Leggi(QStringLiteral("SELECT COUNT([Id Lettura]) AS CountField FROM [Hyd_Fattura]"
                                   " GROUP BY [Id Lettura] HAVING [Id Lettura] = ?;"),
                    {data::KeyParameter(IdLettura)});
    return rs->Eof() ? 0 : rs->Value(QStringLiteral("CountField")).toLong();
}

// The position of a band in this vector is its identity for the rest of the computation: the Fasce
// of the rows, of the staircases and of the reading have one element per band in the same order.
// The sort by Progressivo is therefore part of the result, not just its presentation.
std::vector<FasciaCongelata> FasceCongelate(const QString& IdLettura) {
    std::vector<FasciaCongelata> fasce;
    for (auto rs = Leggi(QStringLiteral("SELECT * FROM [Hyd_Lettura/Fascia] WHERE [Id Lettura] = ? ORDER BY Progressivo;"),
                         {data::KeyParameter(IdLettura)});
         !rs->Eof(); rs->MoveNext()) {
        // Null counts as no commitment requested.
        const dao::Variant impegno = rs->Value(QStringLiteral("Richiesta di impegno"));
        // The values are given by position, so their order has to follow the fields of
        // FasciaCongelata; two numbers swapped here would still compile.
        fasce.push_back({Testo(*rs, "Id Fascia"), Testo(*rs, "Fascia"), Numero(*rs, "Costo fascia"),
                         !impegno.isNull() && impegno.toBool(), Numero(*rs, "Impegno minimo"),
                         Numero(*rs, "Coefficiente")});
    }
    return fasce;
}

// Only the price of each fee is kept. A fee with a Null price still takes its place in the list,
// with 0, and a reading without fees gives an empty list, which is not an error.
std::vector<double> CanoniCongelati(const QString& IdLettura) {
    std::vector<double> costi;
    for (auto rs = Leggi(QStringLiteral("SELECT * FROM [Hyd_Lettura/Canone] WHERE [Id Lettura] = ? ORDER BY Progressivo;"),
                         {data::KeyParameter(IdLettura)});
         !rs->Eof(); rs->MoveNext())
        costi.push_back(Numero(*rs, "Costo canone"));
    return costi;
}

// The key is the pair of unit and band, so one query serves the lookups of every unit. If a pair
// came twice, the later row would replace the earlier one.
Impegni ImpegniDi(const QString& IdMisuratoreGenerale) {
    Impegni impegni;
    for (auto rs = Leggi(QStringLiteral("SELECT [Id Unità immobiliare], [Id Fascia], [Impegno minimo]"
                                        " FROM [Hyd_Impegno minimo] WHERE [Id Misuratore generale] = ?;"),
                         {data::KeyParameter(IdMisuratoreGenerale)});
         !rs->Eof(); rs->MoveNext()) {
        const dao::Variant impegno = rs->Value(QStringLiteral("Impegno minimo"));
        // A stored Null is kept as an entry without a value, so that a lookup can tell it from a
        // pair that is not stored at all. Turning it into 0 here would make it look like a
        // commitment of zero.
        impegni.insert({Testo(*rs, "Id Unità immobiliare"), Testo(*rs, "Id Fascia")},
                       impegno.isNull() ? std::nullopt : std::optional<double>(impegno.toDouble()));
    }
    return impegni;
}

// The clauses of the previous reading of one meter, for every meter at once:
// the first row of each meter is its previous reading.
QHash<QString, double> LetturePrecedenti(const QString& IdMisuratoreGenerale, const QString& IdLettura,
                                         const dao::Variant& Data) {
    // Rows come by meter, newest date first, and on equal dates with the highest reading id first.
    // With a meter read 100 in January and 120 in March, and a reading dated in June, the 120 row
    // comes first and is kept, and the 100 row is ignored.
    QHash<QString, double> precedenti;
    // The reading itself is left out by its id, since its date would pass the test on Data. Rows
    // without a value are skipped in the query, so a meter missed at one reading falls back on the
    // one before it.
    for (auto rs = Leggi(
             QStringLiteral(
                 "SELECT Hyd_Consumo.[Id Misuratore], Hyd_Consumo.[Lettura attuale]"
                 " FROM Hyd_Lettura INNER JOIN Hyd_Consumo ON Hyd_Lettura.[Id Lettura] = Hyd_Consumo.[Id Lettura]"
                 " WHERE Hyd_Lettura.[Id Misuratore generale] = ? AND Not Hyd_Consumo.[Id Lettura] = ?"
                 " AND Hyd_Lettura.Data <= ? AND Hyd_Consumo.[Lettura attuale] Is Not Null"
                 " ORDER BY Hyd_Consumo.[Id Misuratore], Hyd_Lettura.Data DESC, Hyd_Lettura.[Id Lettura] DESC;"),
             {data::KeyParameter(IdMisuratoreGenerale), data::KeyParameter(IdLettura),
              water::readings::DayParameter(Data)});
         !rs->Eof(); rs->MoveNext()) {
        const QString misuratore = Testo(*rs, "Id Misuratore");
        // Testing before inserting is what keeps the first row: a plain insert would overwrite it
        // and end with the oldest value.
        if (!precedenti.contains(misuratore)) precedenti.insert(misuratore, Numero(*rs, "Lettura attuale"));
    }
    return precedenti;
}

// Rows come by unit with the largest share first, so the first row of a unit names its owner, and
// the later ones matter only while their share equals that one. With shares 60 and 40 the first
// name stands. With 50 and 50 under two different names the entry becomes empty, and the caller
// has to look that unit up by itself.
QHash<QString, std::optional<QString>> PrimiProprietari(const QString& IdMisuratoreGenerale) {
    QHash<QString, std::optional<QString>> proprietari;
    QString unitaPrima;
    dao::Variant quotaPrima;
    // The staircase join limits the rows to units the general meter serves. The shared condition
    // kProprietarioAttuale is pasted in as text and adds no parameter to the list.
    for (auto rs = Leggi(QStringLiteral(
                             "SELECT Ana_Proprietario.[Id Unità immobiliare], Ana_Anagrafica.Nominativo, "
                             "Ana_Anagrafica.Cognome, Ana_Anagrafica.Nome, Ana_Proprietario.[Percentuale di possesso]"
                             " FROM ((Ana_Anagrafica INNER JOIN Ana_Proprietario ON Ana_Anagrafica.[Id Anagrafica] = "
                             "Ana_Proprietario.[Id Anagrafica]) INNER JOIN [Ana_Unità immobiliare] ON "
                             "Ana_Proprietario.[Id Unità immobiliare] = [Ana_Unità immobiliare].[Id Unità immobiliare])"
                             " INNER JOIN [Hyd_Misuratore generale/Scala] ON [Ana_Unità immobiliare].[Id Scala] = "
                             "[Hyd_Misuratore generale/Scala].[Id Scala]"
                             " WHERE [Hyd_Misuratore generale/Scala].[Id Misuratore generale] = ? AND ") +
                             data::kProprietarioAttuale +
                             QStringLiteral(" ORDER BY Ana_Proprietario.[Id Unità immobiliare], "
                                            "Ana_Proprietario.[Percentuale di possesso] DESC;"),
                         {data::KeyParameter(IdMisuratoreGenerale)});
         !rs->Eof(); rs->MoveNext()) {
        const QString unita = Testo(*rs, "Id Unità immobiliare");
        const dao::Variant quota = rs->Value(QStringLiteral("Percentuale di possesso"));
        const QString nome = data::NomeProprietario(*rs);
        // A new unit starts here, and its share is remembered for the tie test. This works only
        // because the rows of a unit are adjacent.
        if (unita != unitaPrima) {
            proprietari.insert(unita, nome);
            unitaPrima = unita;
            quotaPrima = quota;
        } else if (quota == quotaPrima && proprietari.value(unita) != nome) {
            // Two equal shares under the same name are no tie, since either row gives the same
            // text. Once emptied, the entry stays empty for the other rows of the unit.
            proprietari.insert(unita, std::nullopt);
        }
    }
    return proprietari;
}

std::vector<ScalaServita> ScaleServite(const QString& IdMisuratoreGenerale) {
    std::vector<ScalaServita> scale;
    // The order set here is the order in which the staircases are computed and in which the
    // questions list them. The description joins building, staircase and both codes: building
    // "Nord" with code A and staircase "Scala 2" with code 2 give "Nord Scala 2 (A2)".
    for (auto rs = Leggi(QStringLiteral(
                             "SELECT Ana_Palazzina.[Id Palazzina], Ana_Palazzina.[Codice palazzina], Ana_Palazzina.Palazzina, "
                             "Ana_Scala.[Id Scala], Ana_Scala.[Codice scala], Ana_Scala.Scala"
                             " FROM (Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina])"
                             " INNER JOIN [Hyd_Misuratore generale/Scala] ON Ana_Scala.[Id Scala] = "
                             "[Hyd_Misuratore generale/Scala].[Id Scala]"
                             " WHERE [Hyd_Misuratore generale/Scala].[Id Misuratore generale] = ?"
                             " ORDER BY Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala];"),
                         {data::KeyParameter(IdMisuratoreGenerale)});
         !rs->Eof(); rs->MoveNext())
        scale.push_back({Testo(*rs, "Id Scala"), Testo(*rs, "Palazzina") + QLatin1Char(' ') + Testo(*rs, "Scala") +
                                                     QStringLiteral(" (") + Testo(*rs, "Codice palazzina") +
                                                     Testo(*rs, "Codice scala") + QLatin1Char(')')});
    return scale;
}

// Ordered by unit within the Progressivo, so that the meters of one unit stay
// together even when two units share a Progressivo.
std::vector<MisuratoreLetto> MisuratoriDi(const QString& IdScala, const QString& IdLettura) {
    std::vector<MisuratoreLetto> misuratori;
    // The left join on Hyd_Consumo with the Is Null test lets two kinds of meter through: those
    // with a row at this reading, and those with no row at any reading, which come once with Null.
    // A meter with rows only at other readings meets neither condition and is not listed;
    // Domanda_UnitaNonLette tells the user about units left out this way.
    for (auto rs = Leggi(
             QStringLiteral(
                 "SELECT Hyd_Misuratore.[Id Misuratore], [Ana_Unità immobiliare].[Id Scala], "
                 "[Ana_Unità immobiliare].[Id Unità immobiliare], [Ana_Unità immobiliare].Progressivo, "
                 "[Ana_Unità immobiliare].Interno, Hyd_Misuratore.Matricola, Hyd_Misuratore.[Numero di cifre intere], "
                 "Hyd_Ambiente.Ambiente, Hyd_Consumo.[Lettura attuale], Hyd_Consumo.[Id Lettura]"
                 " FROM (([Ana_Unità immobiliare] INNER JOIN Hyd_Misuratore ON [Ana_Unità immobiliare].[Id Unità immobiliare] = "
                 "Hyd_Misuratore.[Id Unità immobiliare]) LEFT JOIN Hyd_Ambiente ON Hyd_Misuratore.[Id Ambiente] = "
                 "Hyd_Ambiente.[Id Ambiente]) LEFT JOIN Hyd_Consumo ON Hyd_Misuratore.[Id Misuratore] = "
                 "Hyd_Consumo.[Id Misuratore]"
                 " WHERE [Ana_Unità immobiliare].[Id Scala] = ?"
                 " AND (Hyd_Consumo.[Id Lettura] = ? OR Hyd_Consumo.[Id Lettura] Is Null)"
                 " ORDER BY [Ana_Unità immobiliare].[Id Scala], [Ana_Unità immobiliare].Progressivo, "
                 "[Ana_Unità immobiliare].[Id Unità immobiliare], Hyd_Misuratore.[Id Misuratore];"),
             {data::KeyParameter(IdScala), data::KeyParameter(IdLettura)});
         !rs->Eof(); rs->MoveNext())
        misuratori.push_back({Testo(*rs, "Id Misuratore"), Testo(*rs, "Id Unità immobiliare"), Testo(*rs, "Interno"),
                              Testo(*rs, "Ambiente"), Testo(*rs, "Matricola"), rs->Value(QStringLiteral("Lettura attuale")),
                              Numero(*rs, "Numero di cifre intere")});
    return misuratori;
}

// The inner join on the meters leaves out units that have none. The owner is left empty here,
// because the caller already holds the owners by unit and fills it in.
std::vector<UnitaServita> UnitaServite(const QString& IdMisuratoreGenerale) {
    std::vector<UnitaServita> unita;
    QString prima;
    // Sorting by unit id after the Progressivo keeps the rows of a unit adjacent even when two
    // units share a Progressivo. The test in the loop looks only at the row before, so without
    // that sort a unit could be listed twice.
    for (auto rs = Leggi(
             QStringLiteral(
                 "SELECT [Ana_Unità immobiliare].[Id Scala], [Ana_Unità immobiliare].[Id Unità immobiliare], "
                 "[Ana_Unità immobiliare].Interno"
                 " FROM ([Ana_Unità immobiliare] INNER JOIN Hyd_Misuratore ON [Ana_Unità immobiliare].[Id Unità immobiliare] = "
                 "Hyd_Misuratore.[Id Unità immobiliare]) INNER JOIN [Hyd_Misuratore generale/Scala] ON "
                 "[Ana_Unità immobiliare].[Id Scala] = [Hyd_Misuratore generale/Scala].[Id Scala]"
                 " WHERE [Hyd_Misuratore generale/Scala].[Id Misuratore generale] = ?"
                 " ORDER BY [Ana_Unità immobiliare].[Id Scala], [Ana_Unità immobiliare].Progressivo, "
                 "[Ana_Unità immobiliare].[Id Unità immobiliare];"),
             {data::KeyParameter(IdMisuratoreGenerale)});
         !rs->Eof(); rs->MoveNext()) {
        const QString id = Testo(*rs, "Id Unità immobiliare");
        if (id == prima) continue;  // a unit with several meters, once
        prima = id;
        unita.push_back({Testo(*rs, "Id Scala"), id, Testo(*rs, "Interno"), QString()});
    }
    return unita;
}

QHash<QString, double> ImportiMemorizzati(const QString& IdLettura) {
    // A unit without a stored row is absent from the result, while one stored with a Null amount
    // is present with 0. Domanda_ImportiCambiati relies on this difference: it shows the first as
    // "-" and the second as an amount.
    QHash<QString, double> importi;
    for (auto rs = Leggi(QStringLiteral("SELECT [Id Unità immobiliare], Importo FROM [Hyd_Ripartizione] WHERE [Id Lettura] = ?;"),
                         {data::KeyParameter(IdLettura)});
         !rs->Eof(); rs->MoveNext())
        importi.insert(Testo(*rs, "Id Unità immobiliare"), Numero(*rs, "Importo"));
    return importi;
}

}  // namespace reports::engine
