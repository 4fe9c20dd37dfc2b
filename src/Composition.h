#pragma once

// The composition root: every library installs its windows and services,
// from the platform up, before the program starts; nothing registers itself
// from a static initialiser, which the linker would drop from a static
// library. The program calls InstallProgram once; the tests that run the
// whole program install the subsystems alone, over their own dialog service.
void InstallProgram();

// Every subsystem's windows (in the window registry in use) and services,
// without the platform's real dialogs and desktop.
void InstallSubsystems();
