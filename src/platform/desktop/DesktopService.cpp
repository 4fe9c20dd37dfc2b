#include "platform/desktop/DesktopService.h"

#include "platform/Installable.h"

#include <QDebug>

namespace desktop {

namespace {

using ProgramDesktop = platform::Installable<DesktopService, InertDesktopService>;

// Logs the request and gives the false that callers already handle as a failed request.
bool Refuse(const QString& what) {
    qWarning().noquote() << "No desktop service installed:" << what;
    return false;
}

}  // namespace

bool InertDesktopService::openFile(const QString& path) { return Refuse(QStringLiteral("open ") + path); }

bool InertDesktopService::startDetached(const QString& program, const QStringList&) {
    return Refuse(QStringLiteral("start ") + program);
}

bool InertDesktopService::printWidget(QWidget&) { return Refuse(QStringLiteral("print a window")); }

bool InertDesktopService::openHelp(const QString& page) { return Refuse(QStringLiteral("help ") + page); }

DesktopService& Desktop() { return ProgramDesktop::Get(); }

DesktopService* SetDesktop(DesktopService* service) { return ProgramDesktop::Set(service); }

}  // namespace desktop
