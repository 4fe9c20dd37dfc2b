#include "water/readings/Install.h"

namespace water::readings {

// Nothing of this library needs installing yet: its windows register here as they are built.
void Install() {}

}  // namespace water::readings
