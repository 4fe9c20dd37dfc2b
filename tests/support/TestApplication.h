#pragma once
#include <QApplication>

// The application object the test executable runs under: a plain QApplication,
// unless a test library linked in names the program's own (set before main
// runs, from a static initialiser), so that the tests of the whole program run
// under the same application object as the program.
using ApplicationFactory = QApplication* (*)(int& argc, char** argv);
ApplicationFactory& TestApplicationFactory();
