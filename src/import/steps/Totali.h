#pragma once
#include "import/run/Importazione.h"

// The totals a step gives its report row before counting its items. A total
// of nothing moves no bar (there is no share of it to show), so a step with
// nothing to do ends silently at 0 of 0.
namespace imports {

void Totale(Importazione& imp, int riga, int totale);
void TotaleAggiungi(Importazione& imp, int riga, int aggiungi);

}  // namespace imports
