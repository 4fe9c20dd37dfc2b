/*
 * Registers both import windows, pairing each archive type with its own namespace's steps.
 */
#include "import/ui/Install.h"

#include "import/steps/Dorva5.h"
#include "import/steps/Hydrova5.h"
#include "import/ui/Registrazione.h"

namespace imports {

void Install() {
    RegistraImportazione(Tipo::Dorva5, dorva5::Passi());
    RegistraImportazione(Tipo::Hydrova5, hydrova5::Passi());
}

}  // namespace imports
