#include "platform/forms/Install.h"

#include "platform/desktop/DesktopService.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/QtDesktopService.h"
#include "platform/forms/QtDialogService.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace forms {

namespace {

// The program speaks Italian whatever the system's language: Qt's own
// dialogs read Italian too. Without Qt's translations installed they keep
// their English texts, which is all a missing file costs.
void InstallQtTranslations() {
    static QTranslator qtbase;
    if (!qtbase.isEmpty()) return;
    if (qtbase.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtbase);
    else
        qWarning("Qt's Italian translations (qtbase_it.qm) were not found: Qt's own dialogs keep their English texts");
}

}  // namespace

void Install() {
    static QtDialogService qtDialogs;
    dialogs::SetDialogs(&qtDialogs);
    static QtDesktopService qtDesktop;
    desktop::SetDesktop(&qtDesktop);
    InstallQtTranslations();
}

}  // namespace forms
