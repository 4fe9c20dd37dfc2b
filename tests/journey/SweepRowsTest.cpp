#include "support/FaultAnswers.h"
#include "support/FilledCondominium.h"
#include "support/ImportWritePaths.h"
#include "support/ProgramFixture.h"
#include "support/Routes.h"
#include "support/SeededOnAFailingDisk.h"
#include "support/FaultSweep.h"
#include "support/WritePaths.h"
#include "support/WritingGrids.h"

#include "data/ui/WindowRegistry.h"
#include "platform/forms/DbGrid.h"
#include "registry/state/CurrentIds.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>

// Every grid that writes, in every window the registry opens, is named by a
// row of the fault sweep: a new grid without a row fails here, before its
// failures go unswept.
namespace {

// "<window> - <grid>" for each grid of the window that writes.
QStringList WritingGrids(const QString& window, QWidget& widget) {
    QStringList grids;
    for (const writinggrids::WritingGrid& writing : writinggrids::Of(widget))
        grids << window + QStringLiteral(" - ") + writing.grid->objectName();
    return grids;
}

// The name the registry knows the window by; empty when it is none of its own.
QString Registered(QWidget& window) {
    for (const QString& name : data::Windows().Names())
        for (data::Instance which : {data::Instance::Default, data::Instance::Second})
            if (data::Windows().Loaded(name, which) == &window) return name;
    return {};
}

// The program on a filled condominium, every registered window opened in
// turn and a modal one looked at as it shows, then closed.
struct Filled : ProgramFixture {
    Filled() {
        Load();
        QString administrator;
        const QString condominium = FillCondominium(&administrator);
        registry::frmAnaAmministratore().IdAmministratore = administrator;
        MakeCurrent(condominium);
        dialogs.acceptNotices();
    }

    QStringList Writing() {
        // A window opened on a new record asks to save it as it closes: No.
        // A window opened by name without what its opener gives it (the
        // tree's parameters) may fail its reads: Interrompi.
        FaultAnswers answers;
        answers.OnSaveQuestion(dialogs::Answer::No);
        answers.OnErrors({dialogs::Answer::Abort});
        QStringList writing;
        QString opening;
        QTimer looker;
        QObject::connect(&looker, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            writing << WritingGrids(opening, *modal);
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            else modal->close();
            if (modal->isVisible()) modal->hide();
        });
        looker.start(10);
        for (const QString& name : data::Windows().Names()) {
            opening = name;
            data::Windows().Open(name, data::OpenKind::ShowDirect);
            QApplication::processEvents();
            for (data::Instance which : {data::Instance::Default, data::Instance::Second})
                if (QWidget* window = data::Windows().Loaded(name, which)) writing << WritingGrids(name, *window);
            Main().mdiArea()->closeAllSubWindows();
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window != &Main() && window->isVisible() && !qobject_cast<QMenu*>(window)) window->close();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        writing.removeDuplicates();
        writing.sort();
        return writing;
    }
};

// "<window> - <grid>" for each row of the sweep that types in a grid, its
// window reached as the row reaches it.
QStringList NamedByRows() {
    QStringList named;
    for (const writepaths::WritePath* path : sweep::Paths()) {
        if (!*path->grid) continue;
        ProgramOnAFailingDisk program(path->seeds);
        FaultAnswers answers;
        UserDriver user(program.Main(), answers);
        QWidget* window = Reach(program.Main(), user, path->route);
        EXPECT_TRUE(window) << path->name << ": the window was not reached";
        if (!window) continue;
        named << Registered(*window) + QStringLiteral(" - ") + QString::fromUtf8(path->grid);
    }
    return named;
}

TEST(SweepRowsTest, EveryGridThatWritesIsNamedByARow) {
    const QStringList named = NamedByRows();
    QStringList writing;
    {
        Filled program;
        writing = program.Writing();
    }
    QStringList unnamed;
    for (const QString& grid : writing)
        if (!named.contains(grid)) unnamed << grid;
    EXPECT_EQ(unnamed.join(QLatin1Char('\n')).toStdString(), "") << "named by the rows:\n"
                                                               << named.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
