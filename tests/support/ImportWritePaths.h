#pragma once
#include "support/WritePaths.h"

#include <vector>

// The writes made in the windows the program shows modally over the main
// window, each a path with a driver of its own: the condominium chooser's
// Elimina on a second condominium, and the import of a small archive of each
// of the two older products from the tools menu (a condominium imported
// before and imported again, and a new one).
namespace writepaths {

const std::vector<WritePath>& ChooserAndImportPaths();

}  // namespace writepaths
