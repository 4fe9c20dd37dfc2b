#pragma once
#include <QApplication>

namespace shell {

// The program's application object. Every event and signal handler runs
// under its notify: an error that leaves a handler untrapped is written to
// the error log and shown in the error box as any trapped error is, the
// handler is left and its event dropped, and the program goes on. Without it
// such an error would end the program with every unsaved change. A unit of
// work lost to a failure that no unit took up is only logged: its failure
// was shown when it happened.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace shell
