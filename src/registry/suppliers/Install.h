#pragma once

namespace registry::suppliers {

// Registers the supplier window, which the Anagrafiche menu and the water
// supplier window open by name. Called once by main(), after the registry.
void Install();

}  // namespace registry::suppliers
