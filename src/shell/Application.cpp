#include "shell/Application.h"

#include "data/Errore.h"
#include "data/ReportError.h"
#include "data/Steps.h"
#include "platform/dao/DaoError.h"
#include "platform/desktop/FreedMemory.h"

#include <QWidget>

#include <exception>

namespace shell {

namespace {

// A name the program gave, not one the toolkit gives the parts of its own
// widgets (a grid's viewport is "qt_scrollarea_viewport").
bool NamedByTheProgram(const QObject& object) {
    const QString name = object.objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Where the error left the program: the caption of the window of the object
// whose handler failed, " - " and the name of the nearest control, from that
// object outwards, that the program named (the object's class when none).
QString Contesto(const QObject* receiver) {
    if (!receiver) return {};
    const QObject* named = receiver;
    while (named && !NamedByTheProgram(*named)) named = named->parent();
    const QString name = named ? named->objectName() : QString::fromUtf8(receiver->metaObject()->className());
    for (const QObject* owner = receiver; owner; owner = owner->parent()) {
        const auto* widget = qobject_cast<const QWidget*>(owner);
        if (widget && !widget->windowTitle().isEmpty()) return widget->windowTitle() + QStringLiteral(" - ") + name;
    }
    return name;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    desktop::KeepFreedMemory();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const data::UnitLost& lost) {
        // An answer no unit of work acted on: the failure itself was shown and
        // logged, and the unit rolled back as it unwound. The log keeps where
        // the answer was left, without a second box.
        data::ObjErrore().Intercetta(
            lost.Contesto, data::kDisplaySilent, QString(),
            {dao::err::TransactionLost, dao::ErrorText(dao::err::TransactionLost), QStringLiteral("DAO.Workspace")});
        return false;
    } catch (...) {
        data::ReportError(Contesto(receiver), std::current_exception());
        return false;
    }
}

}  // namespace shell
