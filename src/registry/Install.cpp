#include "registry/Install.h"

namespace registry {

// Nothing of this library needs installing yet: its windows register here as they are built.
void Install() {}

}  // namespace registry
