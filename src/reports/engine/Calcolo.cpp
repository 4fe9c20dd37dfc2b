/*
 * Divides a reading's invoice among the units of its staircases. Ripartizione_ConsumoUnita comes
 * first, as Ripartizione_Fasce and Ripartizione_Canoni both charge by the unit consumption it
 * leaves; Completa then needs those amounts to find the difference, share it out, round and total.
 * A unit's amounts sit on its row without AltroMisuratore, and its further meters carry zeros.
 * Rows, staircases and LetturaCorrente are changed in place, so the order of the steps matters.
 */
#include "reports/engine/Calcolo.h"

#include "platform/dao/Currency.h"
#include "platform/dao/Rounding.h"

#include <algorithm>

namespace reports::engine {

namespace {

double Cents(double value) { return dao::RoundHalfEven(value, 2); }

// The five amounts and the band amounts of a total, summed exactly from the
// rounded unit amounts, so that totals that agree leave nothing, not -0.00.
struct Importi {
    explicit Importi(int fasce) : Fasce(std::size_t(fasce)) {}
    dao::Currency ImportoFasce, ImportoCanoni, Differenza, Servizi, DaPagare;
    std::vector<dao::Currency> Fasce;

    void Aggiungi(const RipImporti& riga) {
        ImportoFasce = ImportoFasce + dao::Currency::FromDouble(riga.ImportoFasce);
        ImportoCanoni = ImportoCanoni + dao::Currency::FromDouble(riga.ImportoCanoni);
        Differenza = Differenza + dao::Currency::FromDouble(riga.Differenza);
        Servizi = Servizi + dao::Currency::FromDouble(riga.Servizi);
        DaPagare = DaPagare + dao::Currency::FromDouble(riga.DaPagare);
        for (std::size_t i = 0; i < riga.Fasce.size() && i < Fasce.size(); ++i)
            Fasce[i] = Fasce[i] + dao::Currency::FromDouble(riga.Fasce[i].ImportoFascia);
    }
    void Scrivi(RipImporti& totale) const {
        totale.ImportoFasce = ImportoFasce.toDouble();
        totale.ImportoCanoni = ImportoCanoni.toDouble();
        totale.Differenza = Differenza.toDouble();
        totale.Servizi = Servizi.toDouble();
        totale.DaPagare = DaPagare.toDouble();
        // totale.Fasce must already hold a slot per band, as the assign calls in
        // Ripartizione_Totali provide. Quantities are not written here; AggiungiQuantita adds them
        // directly.
        for (std::size_t i = 0; i < Fasce.size(); ++i) totale.Fasce[i].ImportoFascia = Fasce[i].toDouble();
    }
};

void AggiungiQuantita(std::vector<RipFascia>& totale, const std::vector<RipFascia>& riga) {
    for (std::size_t i = 0; i < riga.size() && i < totale.size(); ++i) totale[i].Quantita += riga[i].Quantita;
}

bool StessaUnita(const RipMisuratore& a, const RipMisuratore& b) {
    return a.IdUnitaImmobiliare.compare(b.IdUnitaImmobiliare, Qt::CaseInsensitive) == 0;
}

}  // namespace

void Calcolo::Ripartizione_ConsumoUnita(RipScala& scala) {
    avanzamento_.Aggiungi(int(scala.Misuratori.size()));
    for (RipMisuratore& riga : scala.Misuratori) {
        avanzamento_.Passo();
        riga.ConsumoUnita = 0;
        if (riga.AltroMisuratore) continue;
        // Sums the unit's meters within this staircase, the row itself included: meters of 30 and
        // 12 give 42 on the unit's main row and 0 on the other, so nothing counts twice.
        for (const RipMisuratore& altra : scala.Misuratori)
            if (StessaUnita(altra, riga)) riga.ConsumoUnita += altra.Consumo;
    }
}

double Calcolo::Ripartizione_ImpegnoMinimo(const QString& IdFascia, const QString& IdUnitaImmobiliare,
                                           double predefinito) const {
    // A missing entry means the band's default, an entry without a value means no commitment. Over
    // 2 invoices a default of 10 gives 20, a stored 8 gives 16 and an empty entry 0.
    const auto stored = ImpegniMinimi.constFind({IdUnitaImmobiliare, IdFascia});
    if (stored == ImpegniMinimi.constEnd()) return NumeroFatture * predefinito;
    return stored->value_or(0) * NumeroFatture;
}

// The band walk of a unit: committed bands are charged whatever it consumed;
// the others take the consumption from where the band before ended up to
// their own limit, and the first that finds nothing left ends the walk.
void Calcolo::Cammina(RipMisuratore& riga) const {
    const double consumo = riga.ConsumoUnita;
    // f is where the band starts, h its limit and g the sum of the commitments so far. With a
    // commitment of 20, then coefficients 1.5 and 0, a consumption of 50 gives 20, min(50, 30) -
    // 20 = 10 and 50 - 30 = 20. A consumption of 12 is charged the 20, and the walk ends at the
    // next band.
    double f = 0, g = 0, h = 0;
    for (std::size_t i = 0; i < Fasce.size(); ++i) {
        const FasciaCongelata& fascia = Fasce[i];
        f = h;
        double q = 0;
        if (fascia.RichiestaDiImpegno) {
            q = Ripartizione_ImpegnoMinimo(fascia.IdFascia, riga.IdUnitaImmobiliare, fascia.ImpegnoMinimo);
            g += q;
            h = g;
        } else {
            if (consumo - f <= 0) return;
            // The limit is a multiple of the committed quantity; without a coefficient the band
            // takes whatever is left.
            h = fascia.Coefficiente > 0 ? fascia.Coefficiente * g : consumo;
            q = std::min(consumo, h) - f;
        }
        // A limit at or below the start gives a q of zero or less, which must not become a
        // negative charge.
        if (q > 0) {
            riga.Fasce[i].Quantita = q;
            riga.Fasce[i].ImportoFascia = q * fascia.CostoFascia;
            riga.ImportoFasce += q * fascia.CostoFascia;
        }
    }
}

void Calcolo::Ripartizione_Fasce(RipScala& scala) {
    avanzamento_.Aggiungi(int(scala.Misuratori.size()));
    for (RipMisuratore& riga : scala.Misuratori) {
        avanzamento_.Passo();
        riga.ImportoFasce = 0;
        if (Fasce.empty()) continue;
        // Further meters get their zeroed slots too, so that a printed row has its cells for the
        // bands.
        riga.Fasce.assign(Fasce.size(), RipFascia{});
        if (!riga.AltroMisuratore) Cammina(riga);
    }
}

void Calcolo::Ripartizione_Canoni(RipScala& scala) {
    avanzamento_.Aggiungi(int(scala.Misuratori.size()));
    for (RipMisuratore& riga : scala.Misuratori) {
        avanzamento_.Passo();
        riga.ImportoCanoni = 0;
        if (riga.AltroMisuratore) continue;
        // The costs add up: 0.30 and 0.20 on a consumption of 42 give 12.60 + 8.40 = 21.00.
        for (double costo : CostiCanoni) riga.ImportoCanoni += costo * riga.ConsumoUnita;
    }
}

void Calcolo::Ripartizione_SommaImporti() {
    LetturaCorrente.ImportoFasce = 0;
    LetturaCorrente.ImportoCanoni = 0;
    for (const RipScala& scala : Scale) {
        if (scala.Esclusa) continue;
        for (const RipMisuratore& riga : scala.Misuratori) {
            if (riga.AltroMisuratore) continue;
            LetturaCorrente.ImportoFasce += riga.ImportoFasce;
            LetturaCorrente.ImportoCanoni += riga.ImportoCanoni;
        }
    }
}

int Calcolo::Ripartizione_NumeroUnita() const {
    int unita = 0;
    for (const RipScala& scala : Scale)
        if (!scala.Esclusa)
            unita += int(std::count_if(scala.Misuratori.begin(), scala.Misuratori.end(),
                                       [](const RipMisuratore& riga) { return !riga.AltroMisuratore; }));
    return unita;
}

void Calcolo::Ripartizione_Differenza() {
    const RipLettura& lettura = LetturaCorrente;
    // Rate for the proportional split: a difference of 30 over band amounts of 600 gives 0.05, so
    // a unit with 80 of bands is charged 4. Without band amounts the rate is 0, which avoids a
    // division by zero.
    const double r = lettura.ImportoFasce > 0 ? lettura.Differenza / lettura.ImportoFasce : 0;
    for (RipScala& scala : Scale) {
        if (scala.Esclusa) continue;
        avanzamento_.Aggiungi(int(scala.Misuratori.size()));
        for (RipMisuratore& riga : scala.Misuratori) {
            avanzamento_.Passo();
            if (riga.AltroMisuratore) continue;
            switch (Tipo) {
            case TipoRipartizione::NonAddebitata: riga.Differenza = 0; break;
            case TipoRipartizione::PartiUguali: riga.Differenza = lettura.Differenza / NumeroUnita; break;
            case TipoRipartizione::Proporzionale: riga.Differenza = r * riga.ImportoFasce; break;
            }
            // Services are split equally whatever the Tipo. After Ripartizione_NumeroUnita the
            // divisor is at least 1 here, since the row being charged is itself counted.
            riga.Servizi = lettura.Servizi / NumeroUnita;
        }
    }
}

// Rounds before the totals are taken, so that they match the printed rows: 100.00 over three units
// is 33.33 each and totals 99.99.
void Calcolo::Ripartizione_Arrotonda() {
    for (RipScala& scala : Scale) {
        if (scala.Esclusa) continue;
        for (RipMisuratore& riga : scala.Misuratori) {
            riga.ImportoFasce = Cents(riga.ImportoFasce);
            riga.ImportoCanoni = Cents(riga.ImportoCanoni);
            riga.Differenza = Cents(riga.Differenza);
            riga.Servizi = Cents(riga.Servizi);
            riga.DaPagare = Cents(riga.DaPagare);
            for (RipFascia& fascia : riga.Fasce) fascia.ImportoFascia = Cents(fascia.ImportoFascia);
        }
    }
}

void Calcolo::Ripartizione_Totali() {
    RipLettura& lettura = LetturaCorrente;
    lettura.Consumo = 0;
    lettura.Fasce.assign(Fasce.size(), RipFascia{});
    Importi totaleLettura(NumeroFasce());
    for (RipScala& scala : Scale) {
        if (scala.Esclusa) continue;
        scala.Consumo = 0;
        scala.Fasce.assign(Fasce.size(), RipFascia{});
        Importi totaleScala(NumeroFasce());
        for (RipMisuratore& riga : scala.Misuratori) {
            riga.DaPagare =
                riga.AltroMisuratore ? 0 : Cents(riga.ImportoCanoni + riga.ImportoFasce + riga.Differenza + riga.Servizi);
            // The reading takes in unselected rows, so it is added to before the Selezionato test.
            // It sums ConsumoUnita, while the staircase sums the selected meters' own Consumo,
            // further meters included.
            lettura.Consumo += riga.ConsumoUnita;
            totaleLettura.Aggiungi(riga);
            AggiungiQuantita(lettura.Fasce, riga.Fasce);
            if (!riga.Selezionato) continue;
            scala.Consumo += riga.Consumo;
            if (riga.AltroMisuratore) continue;
            totaleScala.Aggiungi(riga);
            AggiungiQuantita(scala.Fasce, riga.Fasce);
        }
        totaleScala.Scrivi(scala);
    }
    totaleLettura.Scrivi(lettura);
}

void Calcolo::Ripartizione_ScaleDaStampare() {
    // The flag is only lowered here: a staircase already set not to print stays so.
    for (RipScala& scala : Scale)
        if (scala.Esclusa || std::none_of(scala.Misuratori.begin(), scala.Misuratori.end(),
                                          [](const RipMisuratore& riga) { return riga.Selezionato; }))
            scala.DaStampare = false;
}

void Calcolo::Completa() {
    Ripartizione_SommaImporti();
    NumeroUnita = Ripartizione_NumeroUnita();
    // Services are left out, being charged on top of the invoice. 1000 - (700 + 250) leaves a
    // difference of 50; a negative one is shared out the same way and lowers what the units pay.
    LetturaCorrente.Differenza =
        LetturaCorrente.ImportoFattura - (LetturaCorrente.ImportoFasce + LetturaCorrente.ImportoCanoni);
    Ripartizione_Differenza();
    Ripartizione_Arrotonda();
    Ripartizione_Totali();
    Ripartizione_ScaleDaStampare();
}

}  // namespace reports::engine
