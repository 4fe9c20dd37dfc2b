#include "tools/Install.h"

#include "tools/ToolWindows.h"

namespace tools {

void Install() {
    // Kept for the whole run and never released, so that no window of it
    // outlives the application object at exit.
    data::SetTools(new ToolWindows);
}

}  // namespace tools
