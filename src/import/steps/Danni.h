#pragma once
#include "import/archive/Danno.h"
#include "import/run/Importazione.h"
#include "import/steps/Procedura.h"

#include <optional>

// What a step does with a damaged archive file: the report gets a row naming
// the file, where and what ("File danneggiato: ARC1AA.ABC, record 9: ..."),
// with the counts given, then the error goes through the procedure's error
// path: Riprova raises it again, Ignora goes on with what could be read,
// Termina fails the procedure and so undoes the condominium.
namespace imports {

void SegnalaDanno(Procedura& p, Importazione& imp, const std::optional<archive::Danno>& danno, int fatti = 0,
                  int totale = 0);

}  // namespace imports
