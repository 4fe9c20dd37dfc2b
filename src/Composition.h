#pragma once

// The composition root: every library installs its windows and services,
// from the platform up, before the program starts; nothing registers itself
// from a static initialiser, which the linker would drop from a static
// library. The program calls it once; so do the tests that run the whole
// program.
void InstallProgram();
