/*
 * Carries a step's progress to the report's rows and to the window's detail bar.
 */
#include "import/run/Importazione.h"

#include "data/ErrInfo.h"

namespace imports {

Importazione::Importazione(Archivio& archivio, Report& report, Finestra& finestra)
    : archivio_(archivio), report_(report), finestra_(finestra) {}

void Importazione::ReportRiga_Aggiorna(int Riga, bool NoIncremento, std::optional<int> Fatti, std::optional<int> Totale,
                                       std::optional<int> TotaleAggiungi, bool NoProgresso) {
    int fatti = report_.Fatti(Riga);
    int totale = report_.Totali(Riga);
    // With NoIncremento the count stays as it is, even when Fatti is given.
    if (!NoIncremento) fatti = Fatti.value_or(fatti + 1);
    if (Totale) totale = *Totale;
    if (TotaleAggiungi) totale += *TotaleAggiungi;
    // The figures are stored before the zero check, so they stand even when the division error is
    // raised.
    report_.Imposta(Riga, fatti, totale);
    if (NoProgresso) return finestra_.Aggiorna(std::nullopt);
    if (totale == 0) data::Raise(data::errs::DivisionByZero);
    // The product is taken in 64 bits and the quotient cut: 3 of 8 shows 37.
    finestra_.Aggiorna(static_cast<int>(100LL * fatti / totale));
}

void Importazione::Segnala(const QString& testo, int fatti, int totale) {
    report_.Avviso(Codice, testo, fatti, totale);
    finestra_.Aggiorna(std::nullopt);
}

}  // namespace imports
