/*
 * Finds the meter behind a selection-tree key, fills a RiepMisuratore for it and hands the result
 * to the caller's print callback. The yearly and the chosen-readings entry points share one path:
 * meter row, reading columns, staircases with their units, stored amounts, totals, printing. The
 * order matters, because the vectors of amounts are sized from the list of readings, and the
 * totals add up what the amounts query has filled in. Database reads run as steps under a trap,
 * and a step that ends the procedure leaves the summary with what was gathered before it. Progress
 * is counted along the way when the context supplies a counter.
 */
#include "reports/sheets/core/RiepilogoDati.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/ErrInfo.h"
#include "data/KeyParameter.h"
#include "data/PrimoProprietario.h"
#include "data/Steps.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "reports/engine/Campi.h"
#include "reports/engine/Caricamento.h"

#include <QHash>
#include <QPair>

namespace reports::sheets {

namespace {

// The staircase and amounts procedures have one trap per mode, although each mode pair runs the
// same function; that is why LeggiScale and Riepilogo_Ripartizione take the trap as an argument.
const data::Trap kAnno{QStringLiteral("Riepilogo_Anno")};
const data::Trap kASelezione{QStringLiteral("Riepilogo_ASelezione")};
const data::Trap kAnnoScale{QStringLiteral("Riepilogo_Anno_Scale")};
const data::Trap kASelezioneScale{QStringLiteral("Riepilogo_ASelezione_Scale")};
const data::Trap kAnnoRipartizione{QStringLiteral("Riepilogo_Anno_Ripartizione")};
const data::Trap kASelezioneRipartizione{QStringLiteral("Riepilogo_ASelezione_Ripartizione")};
const data::Trap kUI{QStringLiteral("Riepilogo_UI")};

// The number and text the tree view gives a node that is not there.
constexpr qint32 kElementoNonTrovato = 35601;

// The meter's row, the same in both modes but for the year and the condition.
const QString kMisuratoreCampi = QStringLiteral(
    "[Hyd_Misuratore generale].[Id Misuratore generale], Ana_Fornitore.Fornitore, "
    "[Hyd_Misuratore generale].[Numero utente], [Hyd_Misuratore generale].Matricola, Hyd_Ambiente.Ambiente");

// The yearly query uses this list both in SELECT and in GROUP BY, so a column added here enters
// both at once. NuovaScala reads the columns by name, so their order is free.
const QString kScalaCampi = QStringLiteral(
    "Ana_Palazzina.[Id Palazzina], Ana_Palazzina.[Codice palazzina], Ana_Palazzina.Palazzina, "
    "Ana_Scala.[Id Scala], Ana_Scala.[Codice scala], Ana_Scala.Scala");

using Righe = dao::RecordsetPtr;

// The values in parametri fill the question marks by position, so they must be listed in the order
// in which the SQL text mentions them. The recordset is forward-only: callers walk it once with
// MoveNext and cannot count its rows beforehand.
Righe Leggi(const QString& sql, const std::vector<dao::Variant>& parametri) {
    return data::MainDatabase().OpenRecordset(sql, parametri, dao::dbOpenForwardOnly);
}

using engine::Testo;

// One step under the procedure's trap; false when the answer was Termina.
bool Passo(const data::Trap& trap, const data::Step& step) {
    return data::RunSteps(trap, {step}) == data::StepsEnd::Completed;
}

// A key without a node becomes an error carrying that key, so the returned optional holds a value
// whenever this returns at all. That is why callers dereference it unchecked, and why they call it
// inside a step, where the trap takes the error.
std::optional<bool> Spuntato(const Contesto& contesto, const QString& chiave) {
    const std::optional<bool> spunta = contesto.Tick(chiave);
    if (!spunta)
        throw data::ProgramError(
            {kElementoNonTrovato, QStringLiteral("Elemento non trovato"), data::kProgramSource, 0, chiave});
    return spunta;
}

// Callers pair this with Avanza: n steps announced here are followed by n single advances. Both do
// nothing when the context has no counter.
void Aggiungi(const Contesto& contesto, int passi) {
    if (contesto.Avanzamento) contesto.Avanzamento->Aggiungi(passi);
}

void Avanza(const Contesto& contesto) {
    if (contesto.Avanzamento) contesto.Avanzamento->Passo();
}

// The meter's row: the first one only.
bool LeggiMisuratore(dao::Recordset& rs, RiepMisuratore& riepilogo) {
    if (rs.Eof()) return false;
    // Everything collected so far is replaced, so whatever does not come from this row, such as
    // Anno, has to be set after the call. With no row the summary is left as it was.
    riepilogo = RiepMisuratore{};
    riepilogo.IdMisuratoreGenerale = Testo(rs, "Id Misuratore generale");
    riepilogo.Fornitore = Testo(rs, "Fornitore");
    riepilogo.NumeroUtente = Testo(rs, "Numero utente");
    riepilogo.Matricola = Testo(rs, "Matricola");
    riepilogo.Ambiente = Testo(rs, "Ambiente");
    return true;
}

// The meter's readings that have stored amounts (of that year, unless empty),
// by date. Asked per reading, the amounts' index answers without reading
// every amount of the meter, as grouping them would.
Righe LettureConImporti(const QString& IdMisuratoreGenerale, const QString& anno) {
    // The meter comes first and the year second, as in the SQL below. With anno "2023" there are
    // two parameters and the Year condition; with an empty anno there is one parameter and no
    // condition, and the two must stay in step.
    std::vector<dao::Variant> parametri{data::KeyParameter(IdMisuratoreGenerale)};
    if (!anno.isEmpty()) parametri.push_back(dao::Variant(anno.toInt()));
    // Exists yields a reading once however many amounts it has, so each reading makes one column.
    // The id as second sort key keeps the column order fixed when two readings have the same date.
    return Leggi(QStringLiteral("SELECT Hyd_Lettura.[Id Lettura], Hyd_Lettura.Data FROM Hyd_Lettura"
                                " WHERE Hyd_Lettura.[Id Misuratore generale] = ?") +
                     (anno.isEmpty() ? QString() : QStringLiteral(" AND Year(Hyd_Lettura.Data) = ?")) +
                     QStringLiteral(" AND Exists (SELECT * FROM Hyd_Ripartizione"
                                    " WHERE Hyd_Ripartizione.[Id Lettura] = Hyd_Lettura.[Id Lettura])"
                                    " ORDER BY Hyd_Lettura.Data, Hyd_Lettura.[Id Lettura];"),
                 parametri);
}

// A reading column, with its id also in the yearly mode so that both modes
// find their amounts alike.
RiepLettura Colonna(dao::Recordset& rs) {
    return {Testo(rs, "Id Lettura"), rs.Value(QStringLiteral("Data")).toDate().date()};
}

// Gives Totali one zero per reading, so it must run once Letture is complete; a reading added
// later would have no slot.
void Dimensiona(RiepMisuratore& riepilogo) { riepilogo.Totali.assign(riepilogo.Letture.size(), 0.0); }

// Sizes the staircase's amounts to the reading columns. Its units and the Esclusa flag are settled
// later by Riepilogo_UI.
RiepScala NuovaScala(dao::Recordset& rs, const RiepMisuratore& riepilogo) {
    RiepScala scala;
    scala.IdScala = Testo(rs, "Id Scala");
    scala.Palazzina = Testo(rs, "Palazzina");
    scala.Scala = Testo(rs, "Scala");
    scala.CodicePalazzina = Testo(rs, "Codice palazzina");
    scala.CodiceScala = Testo(rs, "Codice scala");
    scala.Importi.assign(riepilogo.Letture.size(), 0.0);
    return scala;
}

using Proprietari = QHash<QString, std::optional<QString>>;

// The first owner of a unit from the meter's owners read at once; a unit
// whose largest share is held by two asks the one-unit lookup, which decides.
QString Proprietario(const Proprietari& proprietari, const QString& IdUnitaImmobiliare) {
    const auto trovato = proprietari.constFind(IdUnitaImmobiliare);
    // A unit missing from the map gets an empty owner without a further query; only an entry
    // without a value leads to the one-unit lookup.
    if (trovato == proprietari.constEnd()) return {};
    return trovato->has_value() ? **trovato : data::GetPrimoProprietario(IdUnitaImmobiliare, false);
}

// The units of a staircase in their order; none marks it excluded.
void Riepilogo_UI(const Contesto& contesto, RiepScala& scala, size_t colonne, const Proprietari& proprietari) {
    std::vector<RiepUnita> unita;
    Righe rs;
    Passo(kUI, [&] {
        rs = Leggi(QStringLiteral("SELECT [Ana_Unità immobiliare].* FROM [Ana_Unità immobiliare]"
                                  " WHERE [Ana_Unità immobiliare].[Id Scala] = ?"
                                  " ORDER BY [Ana_Unità immobiliare].Progressivo,"
                                  " [Ana_Unità immobiliare].[Id Unità immobiliare];"),
                   {data::KeyParameter(scala.IdScala)});
    });
    // The tests run left to right, so a stopped step or a recordset that was never opened ends the
    // loop before Eof is called. A unit whose step was stopped is not kept, but the ones before it
    // are.
    for (bool resta = true; resta && rs && !rs->Eof(); rs->MoveNext()) {
        RiepUnita riga;
        // One zero per column lets Riepilogo_Ripartizione and Riepilogo_Totali index Importi by
        // reading without checking its size.
        riga.Importi.assign(colonne, 0.0);
        resta = Passo(kUI, [&] {
            riga.IdUnitaImmobiliare = Testo(*rs, "Id Unità immobiliare");
            riga.Interno = Testo(*rs, "Interno");
            riga.Proprietario = Proprietario(proprietari, riga.IdUnitaImmobiliare);
        });
        if (resta) unita.push_back(std::move(riga));
    }
    // A units query that was stopped also ends here with an empty list, so its staircase is
    // excluded just like one that has no units.
    scala.Esclusa = unita.empty();
    // The number of units is known only after the forward-only recordset has been read to its end,
    // so the steps are announced and counted together: 12 units add 12 steps and advance 12 times.
    Aggiungi(contesto, int(unita.size()));
    for (size_t n = 0; n < unita.size(); ++n) Avanza(contesto);
    scala.UnitaImmobiliari = std::move(unita);
}

// The staircases of a query, each with its units; the tick decides whether
// a staircase prints (yearly mode) or every one does.
void LeggiScale(const Contesto& contesto, const data::Trap& trap, RiepMisuratore& riepilogo, const QString& sql,
                const std::vector<dao::Variant>& parametri) {
    Righe rs;
    Proprietari proprietari;
    // The staircases and the meter's owners are read in one step, and the owners serve every
    // staircase of the meter. If the step is stopped, Scale stays empty.
    if (!Passo(trap,
               [&] {
                   rs = Leggi(sql, parametri);
                   proprietari = engine::PrimiProprietari(riepilogo.IdMisuratoreGenerale);
               }) ||
        !rs)
        return;
    // The staircases are collected first and their units read in a second pass, so the recordset
    // is finished and the number of staircases known before their progress is counted.
    std::vector<RiepScala> scale;
    bool esce = false;
    for (; !esce && !rs->Eof(); rs->MoveNext()) {
        RiepScala scala;
        esce = data::RunSteps(
                   trap, {[&] {
                              // DaStampare is settled here for chosen readings and starts as false
                              // in the yearly mode. If the tick lookup in the next step fails and
                              // the run goes on, the staircase is kept unprinted but still enters
                              // the totals.
                              scala = NuovaScala(*rs, riepilogo);
                              scala.DaStampare = contesto.Modo == Raggruppamento::ASelezione;
                          },
                          [&] {
                              // The key must match the tree's node key character for character.
                              // Year 2023, meter 7 and staircase 3 give "Year([Data]) = 2023 AND
                              // [Hyd_Misuratore generale].[Id Misuratore generale] = 7 AND [Id
                              // Scala] = 3".
                              if (contesto.Modo == Raggruppamento::PerAnno)
                                  scala.DaStampare = *Spuntato(
                                      contesto,
                                      QStringLiteral("Year([Data]) = %1 AND [Hyd_Misuratore generale].[Id Misuratore "
                                                     "generale] = %2 AND [Id Scala] = %3")
                                          .arg(riepilogo.Anno, Testo(*rs, "Id Misuratore generale"), scala.IdScala));
                          }}) == data::StepsEnd::Left;
        // Leaving drops the current staircase and stops reading, but those already collected still
        // get their units.
        if (!esce) scale.push_back(std::move(scala));
    }
    Aggiungi(contesto, int(scale.size()));
    for (RiepScala& scala : scale) {
        Avanza(contesto);
        Riepilogo_UI(contesto, scala, riepilogo.Letture.size(), proprietari);
    }
    riepilogo.Scale = std::move(scale);
}

// The joins pass through the stored amounts, so a staircase appears only if it is linked to the
// meter and one of its units has an amount in that year. Grouping then reduces the many amount
// rows to one row per staircase. The parameters follow the HAVING clause: year, then meter.
void Riepilogo_Anno_Scale(const Contesto& contesto, RiepMisuratore& riepilogo) {
    LeggiScale(
        contesto, kAnnoScale, riepilogo,
        QStringLiteral("SELECT Year([Data]) AS Anno, [Hyd_Misuratore generale].[Id Misuratore generale], ") +
            kScalaCampi +
            QStringLiteral(
                " FROM (Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina]) "
                "INNER JOIN ([Ana_Unità immobiliare] INNER JOIN (Ana_Fornitore INNER JOIN (((Hyd_Fornitore INNER JOIN "
                "([Hyd_Misuratore generale] INNER JOIN Hyd_Lettura ON [Hyd_Misuratore generale].[Id Misuratore "
                "generale] = "
                "Hyd_Lettura.[Id Misuratore generale]) ON Hyd_Fornitore.[Id Fornitore] = [Hyd_Misuratore generale].[Id "
                "Fornitore]) INNER JOIN Hyd_Ripartizione ON Hyd_Lettura.[Id Lettura] = Hyd_Ripartizione.[Id Lettura]) "
                "INNER JOIN [Hyd_Misuratore generale/Scala] ON [Hyd_Misuratore generale].[Id Misuratore generale] = "
                "[Hyd_Misuratore generale/Scala].[Id Misuratore generale]) ON Ana_Fornitore.[Id Fornitore] = "
                "Hyd_Fornitore.[Id Fornitore]) ON [Ana_Unità immobiliare].[Id Unità immobiliare] = "
                "Hyd_Ripartizione.[Id Unità immobiliare]) ON (Ana_Scala.[Id Scala] = [Ana_Unità immobiliare].[Id "
                "Scala]) "
                "AND (Ana_Scala.[Id Scala] = [Hyd_Misuratore generale/Scala].[Id Scala])"
                " GROUP BY Year([Data]), [Hyd_Misuratore generale].[Id Misuratore generale], ") +
            kScalaCampi +
            QStringLiteral(" HAVING Year([Data]) = ? AND [Hyd_Misuratore generale].[Id Misuratore generale] = ?"
                           " ORDER BY Year([Data]), Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala];"),
        {dao::Variant(riepilogo.Anno.toInt()), data::KeyParameter(riepilogo.IdMisuratoreGenerale)});
}

// Starts from the link between meters and staircases alone, so a staircase is listed even when its
// units have no amount for the chosen readings; its cells then stay 0. Nothing is grouped here, so
// each link row gives one staircase.
void Riepilogo_ASelezione_Scale(const Contesto& contesto, RiepMisuratore& riepilogo) {
    LeggiScale(contesto, kASelezioneScale, riepilogo,
               QStringLiteral("SELECT [Hyd_Misuratore generale/Scala].[Id Misuratore generale], ") + kScalaCampi +
                   QStringLiteral(
                       " FROM (Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = "
                       "Ana_Scala.[Id Palazzina]) INNER JOIN [Hyd_Misuratore generale/Scala] ON Ana_Scala.[Id Scala] = "
                       "[Hyd_Misuratore generale/Scala].[Id Scala]"
                       " WHERE [Hyd_Misuratore generale/Scala].[Id Misuratore generale] = ?"
                       " ORDER BY Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala];"),
               {data::KeyParameter(riepilogo.IdMisuratoreGenerale)});
}

// The stored amounts of the summary's readings, read in one query instead of
// one look-up per unit and reading: a (reading, unit) pair has one row.
void Riepilogo_Ripartizione(const Contesto& contesto, const data::Trap& trap, RiepMisuratore& riepilogo) {
    QHash<QPair<QString, QString>, double> importi;
    const bool letti = Passo(trap, [&] {
        // Starting from an empty map means that a second run of the step cannot mix with amounts
        // from the first.
        importi.clear();
        QStringList segnaposti;
        std::vector<dao::Variant> letture;
        // Builds one question mark per reading: three readings give "IN (?, ?, ?)" and three
        // parameters in the same order. The list needs at least one reading, which is why
        // Riepilogo_ASelezione returns early when none is ticked.
        for (const RiepLettura& lettura : riepilogo.Letture) {
            segnaposti << QStringLiteral("?");
            letture.push_back(data::KeyParameter(lettura.IdLettura));
        }
        // A Null amount counts as 0. Insert replaces an existing entry, so a second row for the
        // same reading and unit would overwrite the first and not add to it.
        for (Righe rs =
                 Leggi(QStringLiteral("SELECT [Id Lettura], [Id Unità immobiliare], Importo FROM Hyd_Ripartizione"
                                      " WHERE [Id Lettura] IN (") +
                           segnaposti.join(QStringLiteral(", ")) + QStringLiteral(");"),
                       letture);
             !rs->Eof(); rs->MoveNext())
            importi.insert({Testo(*rs, "Id Lettura"), Testo(*rs, "Id Unità immobiliare")},
                           data::CnvNullInDbl(rs->Value(QStringLiteral("Importo"))));
    });
    // Amounts reach the units only after the whole query has been read, so a stopped read leaves
    // all of them at 0 and never a partly filled summary.
    if (!letti) return;
    for (RiepScala& scala : riepilogo.Scale) {
        if (scala.Esclusa) continue;
        Aggiungi(contesto, int(scala.UnitaImmobiliari.size()));
        for (RiepUnita& unita : scala.UnitaImmobiliari) {
            Avanza(contesto);
            // A pair without a stored row gives 0. The lookup works because the ids on both sides
            // were turned into text by the same Testo function.
            for (size_t k = 0; k < riepilogo.Letture.size(); ++k)
                unita.Importi[k] = importi.value({riepilogo.Letture[k].IdLettura, unita.IdUnitaImmobiliare}, 0.0);
        }
    }
}

}  // namespace

// Adds each cell once to its unit, its staircase's column and total, and the general column and
// total. Units with 10, 5 and 20, 0 over two readings get totals 15 and 20; the staircase gets
// columns 30 and 5 and total 35. The sums are reset first, so a repeated call does not double
// them. Every unit's Importi must have a value for each reading, since it is indexed unchecked.
void Riepilogo_Totali(RiepMisuratore& riepilogo) {
    riepilogo.Totali.assign(riepilogo.Letture.size(), 0.0);
    riepilogo.Totale = 0;
    for (RiepScala& scala : riepilogo.Scale) {
        if (scala.Esclusa) continue;
        scala.Importi.assign(riepilogo.Letture.size(), 0.0);
        scala.Totale = 0;
        for (RiepUnita& unita : scala.UnitaImmobiliari) {
            unita.Totale = 0;
            for (size_t k = 0; k < riepilogo.Letture.size(); ++k) {
                const double importo = unita.Importi[k];
                unita.Totale += importo;
                scala.Importi[k] += importo;
                scala.Totale += importo;
                riepilogo.Totali[k] += importo;
                riepilogo.Totale += importo;
            }
        }
    }
}

void Riepilogo_Anno(const Contesto& contesto, const QString& chiave, const Stampa& stampa) {
    RiepMisuratore riepilogo;
    bool trovato = false;
    // The condominium and the key select rows before they are grouped: they
    // name only grouped columns, so the rows are those a HAVING would keep,
    // without grouping every amount of the condominium first.
    const auto trova = [&] {
        // The inner joins keep only meters with stored amounts, while the RIGHT JOIN also keeps a
        // meter that has no Ambiente. The key is inserted as a ready-made condition and so must
        // name columns of these tables; the condominium is the only bound parameter. If several
        // rows match, the earliest year wins, then the first supplier by name.
        Righe rs = Leggi(
            QStringLiteral("SELECT [Hyd_Misuratore generale].[Id Condominio], Year([Data]) AS Anno, ") +
                kMisuratoreCampi +
                QStringLiteral(" FROM Ana_Fornitore INNER JOIN ((Hyd_Fornitore INNER JOIN (Hyd_Ambiente RIGHT JOIN "
                               "([Hyd_Misuratore generale] INNER JOIN Hyd_Lettura ON [Hyd_Misuratore generale].[Id "
                               "Misuratore generale] = Hyd_Lettura.[Id Misuratore generale]) ON Hyd_Ambiente.[Id "
                               "Ambiente] = [Hyd_Misuratore generale].[Id Ambiente]) ON Hyd_Fornitore.[Id Fornitore] = "
                               "[Hyd_Misuratore generale].[Id Fornitore]) INNER JOIN Hyd_Ripartizione ON "
                               "Hyd_Lettura.[Id Lettura] = Hyd_Ripartizione.[Id Lettura]) ON Ana_Fornitore.[Id "
                               "Fornitore] = Hyd_Fornitore.[Id Fornitore]"
                               " WHERE [Hyd_Misuratore generale].[Id Condominio] = ? AND ") +
                chiave + QStringLiteral(" GROUP BY [Hyd_Misuratore generale].[Id Condominio], Year([Data]), ") +
                kMisuratoreCampi + QStringLiteral(" ORDER BY Year([Data]), Ana_Fornitore.Fornitore;"),
            {data::KeyParameter(contesto.IdCondominio)});
        trovato = LeggiMisuratore(*rs, riepilogo);
        // Set after LeggiMisuratore, which has just replaced the whole summary.
        if (trovato) riepilogo.Anno = Testo(*rs, "Anno");
    };
    if (data::RunSteps(kAnno, {trova}) == data::StepsEnd::Left || !trovato) return;
    // Each step relies on the ones before it: columns, staircases sized to them, amounts, totals,
    // printing. The callback receives a reference to a local summary, so it must copy whatever it
    // needs after returning.
    data::RunSteps(kAnno, {[&] {
                               riepilogo.Letture.clear();
                               for (Righe rs = LettureConImporti(riepilogo.IdMisuratoreGenerale, riepilogo.Anno);
                                    !rs->Eof(); rs->MoveNext())
                                   riepilogo.Letture.push_back(Colonna(*rs));
                               Dimensiona(riepilogo);
                           },
                           [&] { Riepilogo_Anno_Scale(contesto, riepilogo); },
                           [&] { Riepilogo_Ripartizione(contesto, kAnnoRipartizione, riepilogo); },
                           [&] { Riepilogo_Totali(riepilogo); }, [&] { stampa(riepilogo); }});
}

void Riepilogo_ASelezione(const Contesto& contesto, const QString& chiave, const Stampa& stampa) {
    RiepMisuratore riepilogo;
    bool trovato = false;
    Righe letture;
    const auto trova = [&] {
        // Readings are not joined here, so a meter is found even if it has no stored amounts; it
        // then ends at the empty-columns check below. Anno stays empty, which marks the summary as
        // one of chosen readings.
        Righe rs = Leggi(
            QStringLiteral("SELECT [Hyd_Misuratore generale].[Id Condominio], ") + kMisuratoreCampi +
                QStringLiteral(" FROM Ana_Fornitore INNER JOIN (Hyd_Fornitore INNER JOIN (Hyd_Ambiente RIGHT JOIN "
                               "[Hyd_Misuratore generale] ON Hyd_Ambiente.[Id Ambiente] = [Hyd_Misuratore "
                               "generale].[Id Ambiente]) ON Hyd_Fornitore.[Id Fornitore] = [Hyd_Misuratore "
                               "generale].[Id Fornitore]) ON Ana_Fornitore.[Id Fornitore] = Hyd_Fornitore.[Id "
                               "Fornitore]"
                               " WHERE [Hyd_Misuratore generale].[Id Condominio] = ? AND ") +
                chiave + QStringLiteral(";"),
            {data::KeyParameter(contesto.IdCondominio)});
        trovato = LeggiMisuratore(*rs, riepilogo);
    };
    const auto leggiLetture = [&] { letture = LettureConImporti(riepilogo.IdMisuratoreGenerale, QString()); };
    if (data::RunSteps(kASelezione, {trova}) == data::StepsEnd::Left || !trovato) return;
    if (data::RunSteps(kASelezione, {leggiLetture}) == data::StepsEnd::Left || !letture) return;
    for (; !letture->Eof(); letture->MoveNext()) {
        // Each reading is tested in its own step, with a key such as "[Hyd_Lettura].[Id Lettura] =
        // 15". Ticked readings are appended in query order, which keeps the columns sorted by
        // date.
        const bool resta = Passo(kASelezione, [&] {
            const RiepLettura lettura = Colonna(*letture);
            if (*Spuntato(contesto, QStringLiteral("[Hyd_Lettura].[Id Lettura] = ") + lettura.IdLettura))
                riepilogo.Letture.push_back(lettura);
        });
        // Stopping here drops the whole summary, unlike LeggiScale, which carries on with the rows
        // it has.
        if (!resta) return;
    }
    if (riepilogo.Letture.empty()) return;
    // Must follow the loop, because the number of ticked readings is final only now.
    Dimensiona(riepilogo);
    data::RunSteps(kASelezione, {[&] { Riepilogo_ASelezione_Scale(contesto, riepilogo); },
                                 [&] { Riepilogo_Ripartizione(contesto, kASelezioneRipartizione, riepilogo); },
                                 [&] { Riepilogo_Totali(riepilogo); }, [&] { stampa(riepilogo); }});
}

}  // namespace reports::sheets
