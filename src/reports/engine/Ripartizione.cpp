#include "reports/engine/Ripartizione.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/PrimoProprietario.h"
#include "data/Steps.h"
#include "data/Transazione.h"
#include "reports/engine/Caricamento.h"
#include "reports/engine/Risultati.h"
#include "water/readings/core/Hyd.h"

#include <algorithm>

namespace reports::engine {

namespace {

const data::Trap kLettura{QStringLiteral("Ripartizione_Lettura")};
const data::Trap kScale{QStringLiteral("Ripartizione_Scale")};
const data::Trap kMisuratori{QStringLiteral("Ripartizione_UIConsumoMisuratori")};

// The numbers of the old run time for an empty list sized and a node not in the tree.
constexpr qint32 kIndiceNonValido = 9;
constexpr qint32 kElementoNonTrovato = 35601;

[[noreturn]] void Fallisce(qint32 numero, const QString& descrizione) {
    throw data::ProgramError({numero, descrizione, data::kProgramSource});
}

bool Completo(data::StepsEnd fine) { return fine == data::StepsEnd::Completed; }

// One reading being apportioned: the Part's procedures over the computation's records.
class Lettura {
public:
    Lettura(Risultato& risultato, const Opzioni& opzioni, FinestraRipartizione& finestra, Avanzamento& avanzamento)
        : riga_(risultato.riga), calcolo_(risultato.calcolo), opzioni_(opzioni), finestra_(finestra),
          avanzamento_(avanzamento) {}

    bool Esegui() {
        const QString& id = riga_.IdLettura;
        const bool ricalcola = opzioni_.Operazione == TipoOperazione::CalcoloEStampa;
        if (ricalcola && !(Ripartizione_EliminaRisultati(kLettura, id) &&
                           Ripartizione_CopiaFasceCanoni(kLettura, id, riga_.IdFornitore)))
            return false;
        return Carica() && Ripartizione_Scale() && Completo(data::RunStepsWhole(kLettura, {[&] { calcolo_.Completa(); }})) &&
               Ripartizione_SalvaImporti(calcolo_) &&
               (!ricalcola || Ripartizione_ScriviTipoRipartizione(id, opzioni_.Tipo)) &&
               (!opzioni_.StampaRicevute || water::readings::ScriviOperazione(id, kStampaBollette));
    }

private:
    bool Carica() {
        const QString& id = riga_.IdLettura;
        RipLettura& lettura = calcolo_.LetturaCorrente;
        return Completo(data::RunStepsWhole(
            kLettura,
            {[&] {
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
                 lettura.Fasce.assign(calcolo_.Fasce.size(), RipFascia{});
             },
             [&] { calcolo_.CostiCanoni = CanoniCongelati(id); },
             [&] { calcolo_.ImpegniMinimi = ImpegniDi(riga_.IdMisuratoreGenerale); },
             [&] { precedenti_ = LetturePrecedenti(riga_.IdMisuratoreGenerale, id, riga_.Data); },
             [&] { proprietari_ = PrimiProprietari(riga_.IdMisuratoreGenerale); }}));
    }

    bool Ripartizione_Scale() {
        std::vector<ScalaServita> servite;
        if (!Completo(data::RunStepsWhole(kScale, {[&] { servite = ScaleServite(riga_.IdMisuratoreGenerale); }})) ||
            !Completo(data::RunStepsWhole(kLettura, {[&] {
                                              if (servite.empty())
                                                  Fallisce(kIndiceNonValido,
                                                           QStringLiteral("Il misuratore generale della lettura non serve "
                                                                          "nessuna scala: ripartizione non eseguita."));
                                          }})))
            return false;
        avanzamento_.Aggiungi(int(servite.size()));
        calcolo_.Scale.assign(servite.size(), RipScala{});
        for (std::size_t i = 0; i < servite.size(); ++i) {
            RipScala& scala = calcolo_.Scale[i];
            avanzamento_.Passo();
            scala.IdScala = servite[i].IdScala;
            scala.Descrizione = servite[i].Descrizione;
            if (!Ripartizione_UIConsumoMisuratori(scala)) return false;
            if (scala.Esclusa) continue;
            if (!Completo(data::RunStepsWhole(kScale, {[&] { calcolo_.Ripartizione_ConsumoUnita(scala); },
                                                       [&] {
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
        if (letti.empty()) {
            scala.Esclusa = true;
            return true;
        }
        avanzamento_.Aggiungi(int(letti.size()));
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

    void Misuratore(const MisuratoreLetto& letto, RipMisuratore& riga, const RipMisuratore* prima) {
        const QString chiave = QStringLiteral("[Id Lettura] = ") + riga_.IdLettura +
                               QStringLiteral(" AND [Id Misuratore] = ") + letto.IdMisuratore;
        const Tick spunta = finestra_.Tvw_Tick(chiave);
        if (spunta == Tick::Missing)
            Fallisce(kElementoNonTrovato, QStringLiteral("Il misuratore <") + chiave +
                                              QStringLiteral("> non è nella selezione: ripartizione non eseguita."));
        riga.Selezionato = spunta == Tick::Ticked;
        riga.IdUnitaImmobiliare = letto.IdUnitaImmobiliare;
        riga.AltroMisuratore =
            prima && prima->IdUnitaImmobiliare.compare(riga.IdUnitaImmobiliare, Qt::CaseInsensitive) == 0;
        riga.Interno = letto.Interno;
        const auto proprietario = proprietari_.constFind(riga.IdUnitaImmobiliare);
        if (proprietario != proprietari_.constEnd())
            riga.Proprietario = proprietario->has_value() ? **proprietario
                                                          : data::GetPrimoProprietario(riga.IdUnitaImmobiliare, false);
        riga.IdMisuratore = letto.IdMisuratore;
        riga.Ambiente = letto.Ambiente;
        riga.Matricola = letto.Matricola;
        riga.LetturaPrecedente = precedenti_.value(letto.IdMisuratore, 0);
        riga.LetturaAttuale = data::CnvNullInDbl(letto.LetturaAttuale);
        riga.Letto = !letto.LetturaAttuale.isNull();
        // A meter not read at this reading consumed nothing: read as 0 its
        // register would look rolled over.
        riga.Consumo = !riga.Letto
                           ? 0
                           : water::readings::GetConsumo(riga.LetturaPrecedente, riga.LetturaAttuale, letto.Cifre);
    }

    RigaLettura& riga_;
    Calcolo& calcolo_;
    const Opzioni& opzioni_;
    FinestraRipartizione& finestra_;
    Avanzamento& avanzamento_;
    QHash<QString, double> precedenti_;
    QHash<QString, std::optional<QString>> proprietari_;
};

}  // namespace

Risultato Ripartizione_Lettura(const QString& chiave, const Opzioni& opzioni, FinestraRipartizione& finestra,
                               Avanzamento& avanzamento) {
    Risultato risultato(avanzamento);
    risultato.calcolo.Tipo = opzioni.Tipo;
    bool trovata = false;
    if (!Completo(data::RunStepsWhole(
            kLettura, {[&] { trovata = LeggiLettura(chiave, opzioni.IdCondominio, risultato.riga); }}))) {
        risultato.esito = Esito::Fallita;
        return risultato;
    }
    if (!trovata) return risultato;
    if (opzioni.Operazione == TipoOperazione::CalcoloEStampa && !finestra.Ripartizione_LetturaOk(chiave))
        return risultato;
    data::Transazione transazione;
    if (!Lettura(risultato, opzioni, finestra, avanzamento).Esegui()) {
        risultato.esito = Esito::Fallita;
        return risultato;
    }
    transazione.Commit();
    risultato.esito = Esito::Calcolata;
    return risultato;
}

}  // namespace reports::engine
