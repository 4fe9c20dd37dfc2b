#pragma once

namespace desktop {

// Keeps memory the program frees for its next use instead of handing it back
// to the system at once: a preview or an apportionment of thousands of rows
// frees tens of megabytes and, built again, would take every page anew.
void KeepFreedMemory();

}  // namespace desktop
