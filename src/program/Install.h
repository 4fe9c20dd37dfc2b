#pragma once

// The program put together: every subsystem's Install(), from the platform
// up, in the order the program needs them. main() runs it before the program
// starts; the tests that drive the whole program run the same.
namespace program {

void Install();

}  // namespace program
