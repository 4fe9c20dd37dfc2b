#include "shell/Install.h"

namespace shell {

// Nothing of this library needs installing yet: its windows register here as they are built.
void Install() {}

}  // namespace shell
