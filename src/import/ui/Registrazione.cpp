/*
 * Checks that an archive's steps are complete, then registers a factory for its window.
 */
#include "import/ui/Registrazione.h"

#include "data/ui/WindowRegistry.h"
#include "import/ui/frmHydImporta.h"

#include <memory>

namespace imports {

bool RegistraImportazione(Tipo tipo, PassiImportazione passi) {
    if (!Completi(tipo, passi)) return false;
    // Shared by the factory and its windows, so the steps outlive this call.
    auto condivisi = std::make_shared<const PassiImportazione>(std::move(passi));
    data::Windows().Register(DifferenzeDi(tipo).Nome,
                             {[tipo, condivisi](data::Instance) { return new frmHydImporta(tipo, condivisi); }, {}});
    return true;
}

}  // namespace imports
