/*
 * Passes a step's total to its report row, set outright or added, flagging zero or less.
 */
#include "import/steps/Totali.h"

namespace imports {

void Totale(Importazione& imp, int riga, int totale) {
    imp.ReportRiga_Aggiorna(riga, true, {}, totale, {}, totale <= 0);
}

void TotaleAggiungi(Importazione& imp, int riga, int aggiungi) {
    imp.ReportRiga_Aggiorna(riga, true, {}, {}, aggiungi, aggiungi <= 0);
}

}  // namespace imports
