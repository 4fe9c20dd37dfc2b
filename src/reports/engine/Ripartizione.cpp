/*
 * A reading is apportioned here from its key to its stored amounts. Ripartizione_Lettura finds the
 * reading, then runs Lettura::Esegui inside a unit of work, on a new result for each attempt.
 * Esegui loads the reading's data, builds the staircases with their meter rows, completes the
 * computation and saves it, putting its questions to the window on the way. The order matters: the
 * rows use the lookups that Carica fills, and the totals need every staircase. A failed step ends
 * the reading as Fallita, a No to a question of Esegui as Saltata.
 */
#include "reports/engine/Ripartizione.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/PrimoProprietario.h"
#include "data/Steps.h"
#include "data/UnitOfWork.h"
#include "reports/engine/Caricamento.h"
#include "reports/engine/Domande.h"
#include "reports/engine/Risultati.h"
#include "water/readings/core/Hyd.h"

#include <algorithm>
#include <optional>

namespace reports::engine {

namespace {

// The three names that the steps run under: the reading as a whole, its staircases and its meters.
const data::Trap kLettura{QStringLiteral("Ripartizione_Lettura")};
const data::Trap kScale{QStringLiteral("Ripartizione_Scale")};
const data::Trap kMisuratori{QStringLiteral("Ripartizione_UIConsumoMisuratori")};

// The numbers of the old run time for an empty list sized and a node not in the tree.
constexpr qint32 kIndiceNonValido = 9;
constexpr qint32 kElementoNonTrovato = 35601;

// It is called only inside steps given to RunStepsWhole, so the throw ends that step and the
// procedure sees it as a run that did not complete.
[[noreturn]] void Fallisce(qint32 numero, const QString& descrizione) {
    throw data::ProgramError({numero, descrizione, data::kProgramSource});
}

bool Completo(data::StepsEnd fine) { return fine == data::StepsEnd::Completed; }

// One reading being apportioned: the Part's procedures over the computation's records.
class Lettura {
public:
    // The object keeps references to everything it is given and owns only its two lookups, so the
    // arguments have to outlive it. Its results are written straight into the Risultato passed in.
    Lettura(const QString& chiave, Risultato& risultato, const Opzioni& opzioni, FinestraRipartizione& finestra,
            Avanzamento& avanzamento)
        : chiave_(chiave), riga_(risultato.riga), calcolo_(risultato.calcolo), opzioni_(opzioni), finestra_(finestra),
          avanzamento_(avanzamento) {}

    // Each stage returns at once when it fails or is declined, so the saving at the end is reached
    // only with a complete computation and no question refused.
    Esito Esegui() {
        const QString& id = riga_.IdLettura;
        const bool ricalcola = opzioni_.Operazione == TipoOperazione::CalcoloEStampa;
        // Both calls come before Carica because Carica reads the frozen bands and fees. When the
        // operation is not a calculation they are skipped, and the reading is computed again from
        // the bands and fees already frozen for it.
        if (ricalcola && !(Ripartizione_EliminaRisultati(kLettura, id) &&
                           Ripartizione_CopiaFasceCanoni(kLettura, id, riga_.IdFornitore)))
            return Esito::Fallita;
        if (!Carica()) return Esito::Fallita;
        // This needs the bands from Carica but no meter row, so it is asked before the longer work
        // on the staircases.
        if (ricalcola && !Conferma(Domanda_Fasce(data::CnvNullInStr(riga_.Fornitore), calcolo_.Fasce)))
            return Esito::Saltata;
        if (!Ripartizione_Scale()) return Esito::Fallita;
        std::vector<UnitaServita> servite;
        if (!Completo(data::RunStepsWhole(kLettura, {[&] { servite = Servite(); }}))) return Esito::Fallita;
        // This waits for the staircases because it compares the units served with the rows
        // actually listed.
        if (!Conferma(Domanda_UnitaNonLette(calcolo_, servite))) return Esito::Saltata;
        QHash<QString, double> memorizzati;
        // Completa works across staircases, so it runs only after all of them are in. The stored
        // amounts are read only when nothing was recalculated, since only then is there something
        // to compare.
        if (!Completo(data::RunStepsWhole(kLettura, {[&] { calcolo_.Completa(); },
                                                     [&] {
                                                         if (!ricalcola) memorizzati = ImportiMemorizzati(id);
                                                     }})))
            return Esito::Fallita;
        // It has to come before the saving, which replaces the amounts that the question shows as
        // the old ones.
        if (!ricalcola && !Conferma(Domanda_ImportiCambiati(calcolo_, memorizzati))) return Esito::Saltata;
        // The chain stops at the first call that returns false. The type of split is written only
        // after a recalculation, and the print operation only when receipts are printed; a part
        // that does not apply counts as done.
        return Ripartizione_SalvaImporti(calcolo_) &&
                       (!ricalcola || Ripartizione_ScriviTipoRipartizione(id, opzioni_.Tipo)) &&
                       (!opzioni_.StampaRicevute || water::readings::ScriviOperazione(id, kStampaBollette))
                   ? Esito::Calcolata
                   : Esito::Fallita;
    }

private:
    // No question, or the user's yes to it.
    bool Conferma(const std::optional<QString>& domanda) {
        // The window is called only when there is a question, so a reading with nothing to report
        // goes on without interrupting the user.
        return !domanda || finestra_.Conferma(chiave_, *domanda);
    }

    // The units served, each with its first owner as the rows name it.
    std::vector<UnitaServita> Servite() {
        std::vector<UnitaServita> servite = UnitaServite(riga_.IdMisuratoreGenerale);
        for (UnitaServita& unita : servite) unita.Proprietario = Proprietario(unita.IdUnitaImmobiliare);
        return servite;
    }

    // There are three cases: a unit not in the lookup has no owner today and gets an empty text, a
    // unit with a name gets that name, and an empty entry marks a tie for the largest share. Only
    // the tie costs a query of its own, so that the choice is the one the single lookup makes.
    QString Proprietario(const QString& IdUnitaImmobiliare) const {
        const auto proprietario = proprietari_.constFind(IdUnitaImmobiliare);
        if (proprietario == proprietari_.constEnd()) return {};
        return proprietario->has_value() ? **proprietario : data::GetPrimoProprietario(IdUnitaImmobiliare, false);
    }

    bool Carica() {
        const QString& id = riga_.IdLettura;
        RipLettura& lettura = calcolo_.LetturaCorrente;
        // The steps run in this order because later ones write into the record that the first one
        // clears. The number of invoices is raised to at least 1, so a reading with none linked is
        // computed as if it had one. Previous values and owners are loaded for the whole general
        // meter at once, and Misuratore then finds them in memory.
        return Completo(data::RunStepsWhole(
            kLettura,
            {[&] {
                 // The record is cleared as a whole first, so that no total is left over from
                 // earlier; the id and the service cost, 0 when Null, are set again right after.
                 lettura = RipLettura{};
                 lettura.IdLettura = id;
                 lettura.Servizi = riga_.CostoDelServizio.toDouble();
             },
             [&] { lettura.ImportoFattura = ImportoFatture(id); },
             [&] { calcolo_.NumeroFatture = std::max(1, NumeroFatture(id)); },
             [&] {
                 calcolo_.Fasce = FasceCongelate(id);
                 if (calcolo_.Fasce.empty())
                     Fallisce(kIndiceNonValido,
                              QStringLiteral("La lettura non ha fasce tariffarie: ripartizione non eseguita."));
                 // One zeroed element per band, so that an index into calcolo_.Fasce is also valid
                 // in the reading's totals.
                 lettura.Fasce.assign(calcolo_.Fasce.size(), RipFascia{});
             },
             [&] { calcolo_.CostiCanoni = CanoniCongelati(id); },
             [&] { calcolo_.ImpegniMinimi = ImpegniDi(riga_.IdMisuratoreGenerale); },
             [&] { precedenti_ = LetturePrecedenti(riga_.IdMisuratoreGenerale, id, riga_.Data); },
             [&] { proprietari_ = PrimiProprietari(riga_.IdMisuratoreGenerale); }}));
    }

    bool Ripartizione_Scale() {
        std::vector<ScalaServita> servite;
        // The query runs under the name of the staircases, while the check for an empty list runs
        // under that of the reading.
        if (!Completo(data::RunStepsWhole(kScale, {[&] { servite = ScaleServite(riga_.IdMisuratoreGenerale); }})) ||
            !Completo(data::RunStepsWhole(kLettura, {[&] {
                                              if (servite.empty())
                                                  Fallisce(kIndiceNonValido,
                                                           QStringLiteral("Il misuratore generale della lettura non serve "
                                                                          "nessuna scala: ripartizione non eseguita."));
                                          }})))
            return false;
        // The staircases are added to the progress before the loop, and the meters of each one as
        // soon as they are known, so the total grows while the work goes on.
        avanzamento_.Aggiungi(int(servite.size()));
        // The vector gets its final size here and does not grow in the loop, so the reference to
        // the current staircase stays valid.
        calcolo_.Scale.assign(servite.size(), RipScala{});
        for (std::size_t i = 0; i < servite.size(); ++i) {
            RipScala& scala = calcolo_.Scale[i];
            avanzamento_.Passo();
            scala.IdScala = servite[i].IdScala;
            scala.Descrizione = servite[i].Descrizione;
            if (!Ripartizione_UIConsumoMisuratori(scala)) return false;
            // An excluded staircase skips the three computations and keeps an empty Fasce, so code
            // that indexes its bands has to test Esclusa first.
            if (scala.Esclusa) continue;
            if (!Completo(data::RunStepsWhole(kScale, {[&] { calcolo_.Ripartizione_ConsumoUnita(scala); },
                                                       [&] {
                                                           // The staircase's totals need one element per band
                                                           // before the bands are computed.
                                                           scala.Fasce.assign(calcolo_.Fasce.size(), RipFascia{});
                                                           calcolo_.Ripartizione_Fasce(scala);
                                                       },
                                                       [&] { calcolo_.Ripartizione_Canoni(scala); }})))
                return false;
        }
        return true;
    }

    bool Ripartizione_UIConsumoMisuratori(RipScala& scala) {
        std::vector<MisuratoreLetto> letti;
        if (!Completo(data::RunStepsWhole(kMisuratori,
                                          {[&] { letti = MisuratoriDi(scala.IdScala, riga_.IdLettura); }})))
            return false;
        // No meter row is not a failure: the staircase is marked and the reading goes on with the
        // others.
        if (letti.empty()) {
            scala.Esclusa = true;
            return true;
        }
        avanzamento_.Aggiungi(int(letti.size()));
        // All rows are created before the first is filled, because each meter is given a pointer
        // to the row before it, and a vector that grew could move those rows.
        scala.Misuratori.assign(letti.size(), RipMisuratore{});
        for (std::size_t k = 0; k < letti.size(); ++k)
            if (!Completo(data::RunStepsWhole(kMisuratori, {[&] {
                                                  avanzamento_.Passo();
                                                  Misuratore(letti[k], scala.Misuratori[k],
                                                             k > 0 ? &scala.Misuratori[k - 1] : nullptr);
                                              }})))
                return false;
        return true;
    }

    // prima is the row just before in the same staircase, already filled, or null for the first
    // one.
    void Misuratore(const MisuratoreLetto& letto, RipMisuratore& riga, const RipMisuratore* prima) {
        // This text has to match the key of the leaf in the window's tree character for character.
        // For reading 7 and meter 12 it is "[Id Lettura] = 7 AND [Id Misuratore] = 12".
        const QString chiave = QStringLiteral("[Id Lettura] = ") + riga_.IdLettura +
                               QStringLiteral(" AND [Id Misuratore] = ") + letto.IdMisuratore;
        const Tick spunta = finestra_.Tvw_Tick(chiave);
        // A meter missing from the tree stops the reading instead of counting as not ticked, which
        // would leave it out of its staircase's totals without a word.
        if (spunta == Tick::Missing)
            Fallisce(kElementoNonTrovato, QStringLiteral("Il misuratore <") + chiave +
                                              QStringLiteral("> non è nella selezione: ripartizione non eseguita."));
        riga.Selezionato = spunta == Tick::Ticked;
        riga.IdUnitaImmobiliare = letto.IdUnitaImmobiliare;
        // Comparing with one row is enough because MisuratoriDi keeps the meters of a unit
        // together. Rows of units A, A, B give false, true, false, and the money of A goes on its
        // first row.
        riga.AltroMisuratore =
            prima && prima->IdUnitaImmobiliare.compare(riga.IdUnitaImmobiliare, Qt::CaseInsensitive) == 0;
        riga.Interno = letto.Interno;
        riga.Proprietario = Proprietario(riga.IdUnitaImmobiliare);
        riga.IdMisuratore = letto.IdMisuratore;
        riga.Ambiente = letto.Ambiente;
        riga.Matricola = letto.Matricola;
        // A meter without an earlier reading starts from 0, so its whole register counts as
        // consumption.
        riga.LetturaPrecedente = precedenti_.value(letto.IdMisuratore, 0);
        // Null becomes 0 here, the same number as a real reading of 0; Letto below keeps the two
        // apart.
        riga.LetturaAttuale = data::CnvNullInDbl(letto.LetturaAttuale);
        riga.Letto = !letto.LetturaAttuale.isNull();
        // A meter not read at this reading consumed nothing: read as 0 its
        // register would look rolled over.
        riga.Consumo = !riga.Letto
                           ? 0
                           : water::readings::GetConsumo(riga.LetturaPrecedente, riga.LetturaAttuale, letto.Cifre);
    }

    const QString& chiave_;
    RigaLettura& riga_;
    Calcolo& calcolo_;
    const Opzioni& opzioni_;
    FinestraRipartizione& finestra_;
    Avanzamento& avanzamento_;
    // Both lookups are filled by Carica and only read afterwards. They are keyed by meter and by
    // unit.
    QHash<QString, double> precedenti_;
    QHash<QString, std::optional<QString>> proprietari_;
};

}  // namespace

Risultato Ripartizione_Lettura(const QString& chiave, const Opzioni& opzioni, FinestraRipartizione& finestra,
                               Avanzamento& avanzamento) {
    // This first result carries the row found and is returned as it is when the reading does not
    // exist or the window declines it.
    Risultato risultato(avanzamento);
    risultato.calcolo.Tipo = opzioni.Tipo;
    bool trovata = false;
    if (!Completo(data::RunStepsWhole(
            kLettura, {[&] { trovata = LeggiLettura(chiave, opzioni.IdCondominio, risultato.riga); }}))) {
        risultato.esito = Esito::Fallita;
        return risultato;
    }
    if (!trovata) return risultato;
    // The window is asked only before a calculation, and outside the unit of work, so a refusal
    // here has touched no stored result.
    if (opzioni.Operazione == TipoOperazione::CalcoloEStampa && !finestra.Ripartizione_LetturaOk(chiave))
        return risultato;
    // The reading is one unit of work: after a failure that lost it (a full
    // or failing disk), Riprova runs it whole again, on the progress it began with.
    const Avanzamento inizio = avanzamento;
    // The attempt is kept apart from risultato, so that a lost one leaves the row read above
    // intact for the next.
    std::optional<Risultato> tentativo;
    const data::UnitResult unita = data::RunUnit(
        {kLettura.Contesto,
         [&] {
             // emplace destroys what an earlier attempt left, so each run starts from empty
             // records. The type of split and the row already read are copied in again, which
             // saves finding the reading a second time.
             tentativo.emplace(avanzamento);
             tentativo->calcolo.Tipo = opzioni.Tipo;
             tentativo->riga = risultato.riga;
             tentativo->esito = Lettura(chiave, *tentativo, opzioni, finestra, avanzamento).Esegui();
             // Only a finished calculation reports success to the unit of work. A reading skipped
             // by a No returns false just like a failed one, and esito keeps the two apart for the
             // caller.
             return tentativo->esito == Esito::Calcolata;
         },
         [&] {
             // The progress has grown with the staircases and meters of the lost attempt; without
             // this the next run would add them a second time.
             avanzamento.ProgressValue = inizio.ProgressValue;
             avanzamento.ProgressMax = inizio.ProgressMax;
         }});
    // Unless the unit was lost, the attempt's own result is returned, with Calcolata, Saltata or
    // Fallita as Esegui left it. After a loss its figures are dropped, and the caller gets only
    // the row, marked Fallita.
    if (unita.end != data::UnitEnd::Lost) return std::move(*tentativo);
    risultato.esito = Esito::Fallita;
    return risultato;
}

}  // namespace reports::engine
