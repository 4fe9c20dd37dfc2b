#pragma once
#include "import/run/Passi.h"

// The import windows open from the tools menu only once their archive's steps
// are registered, so no menu item opens an import that cannot run. Each
// archive's import registers its steps when it is installed:
//
//   imports::PassiImportazione passi;
//   passi.ChkExist_Condominio = ChkExist_Condominio;
//   passi.Passi[imports::Passo::Importa_Condominio] = Importa_Condominio;
//   ...                                   // every step its run calls
//   imports::RegistraImportazione(imports::Tipo::Dorva5, std::move(passi));
namespace imports {

// Registers the archive's import window, modal and followed by the reopening
// of the last condominium, with these steps. False, and nothing registered,
// when a step the archive's run calls is missing.
bool RegistraImportazione(Tipo tipo, PassiImportazione passi);

}  // namespace imports
