#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// What the program asks of the desktop it runs on goes through the one desktop
// service returned by Desktop(). The program installs the Qt one at start; tests
// install the recording one. Until one is installed the inert service answers,
// so code without windows never starts a program or prints by default.
namespace desktop {

class DesktopService {
public:
    virtual ~DesktopService() = default;

    // Opens the file with the desktop's program for its type; false when none took it.
    virtual bool openFile(const QString& path) = 0;
    // Starts a program on its own, without waiting for it; false when it did not start.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
    // Prints the image of a window on the default printer; false when nothing was printed.
    virtual bool printWidget(QWidget& widget) = 0;
    // Shows a page of the program's help (a file of the shipped help folder);
    // false when it could not be shown.
    virtual bool openHelp(const QString& page) = 0;
};

// Does nothing and says so: every request is refused and logged.
class InertDesktopService : public DesktopService {
public:
    bool openFile(const QString& path) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    bool printWidget(QWidget& widget) override;
    bool openHelp(const QString& page) override;
};

// The program's desktop service: the installed one, the inert one otherwise.
DesktopService& Desktop();

// Installs a service (nullptr puts the inert one back) and returns the one it replaces.
DesktopService* SetDesktop(DesktopService* service);

}  // namespace desktop
