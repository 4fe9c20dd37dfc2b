#pragma once

namespace water::readings {

// Registers the windows of the readings, invoices and the new-condominium wizard.
// Called once by main(), in the program's order of subsystems.
void Install();

}  // namespace water::readings
