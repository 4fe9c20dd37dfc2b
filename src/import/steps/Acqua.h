#pragma once
#include "import/run/Passi.h"

// The water set-up's writers as the steps that end both imports: the water
// supplier of Importazione::Fornitore ("ACEA" when blank) with its fees and
// bands, the condominium's general meter of that supplier, and its links to
// every staircase. Each yields its key only when it completed.
namespace imports {

void PassiAcqua(PassiImportazione& passi);

}  // namespace imports
