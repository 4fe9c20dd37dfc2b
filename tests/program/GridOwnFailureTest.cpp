#include "support/AnswerNames.h"
#include "support/DatabaseRows.h"
#include "support/GridTyping.h"
#include "support/SeededOnAFailingDisk.h"
#include "support/SeededRows.h"
#include "support/WriteLockHolder.h"
#include "support/WritingGrids.h"

#include "data/Errore.h"
#include "data/ui/DataEvents.h"
#include "data/ui/WindowRegistry.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>

namespace {

using dialogs::Answer;

// A grid that writes its rows through its own data control, the row of it a
// case works on and what a user types into that row.
struct OwnGrid {
    const char* name;
    const char* window;  // the window's name in the program's window registry, which opens it
    const char* tab;   // "" for none
    const char* grid;
    const char* key;   // the caption of the column that names the row
    const char* row;   // what that column shows on the row
    const char* typed;  // typed into the key column
    const char* entry;  // the entry of the column's list then clicked, "" for a column without one
    const char* table;  // where the row is stored
    const char* stored;  // the row's condition, as stored
    const char* written;  // the row's condition, as typed
};

void PrintTo(const OwnGrid& grid, std::ostream* out) { *out << grid.name; }

// The cadastral group "A" with its category 2, and the group "C",
// "Commerciali", with none: a group with categories may not be deleted.
void AddCadastralRows(const ProgramFixture& program) {
    AddCadastralCategory(program, AddCadastralGroup(program));
    program.Insert(QStringLiteral("Ana_Gruppo catastale"),
                   {QStringLiteral("Codice Gruppo catastale"), QStringLiteral("Gruppo catastale")},
                   {dao::Variant(QStringLiteral("C")), dao::Variant(QStringLiteral("Commerciali"))});
}

const OwnGrid kGrids[] = {
    {"BuildingStaircases", "frmAnaPalazzina", "", "dbgScala", "Scala", "Scala B", "Scala Bis", "", "Ana_Scala",
     "[Scala]='Scala B'", "[Scala]='Scala Bis'"},
    {"SupplierBands", "frmHydFornitore", "Fasce", "dbgFascia", "Fascia", "Eccedenza", "Eccedenza alta", "",
     "Hyd_Fascia", "[Fascia]='Eccedenza'", "[Fascia]='Eccedenza alta'"},
    {"SupplierFees", "frmHydFornitore", "Canoni", "dbgCanone", "Canone", "Depurazione", "Depurazione bis", "",
     "Hyd_Canone", "[Canone]='Depurazione'", "[Canone]='Depurazione bis'"},
    {"GeneralMeterStaircases", "frmHydMisuratoreGenerale", "", "dbgMisuratoreScala", "Scala",
     "AB - Palazzina A/Scala B", "AC", "AC - Palazzina A/Scala C", "Hyd_Misuratore generale/Scala",
     "[Id Scala] IN (SELECT [Id Scala] FROM [Ana_Scala] WHERE [Codice scala]='B')",
     "[Id Scala] IN (SELECT [Id Scala] FROM [Ana_Scala] WHERE [Codice scala]='C')"},
    {"DefaultBands", "frmHydFasciaDefault", "", "dbgData", "Fascia", "Soglia 1", "Soglia alta", "",
     "Hyd_Fascia (default)", "[Fascia]='Soglia 1'", "[Fascia]='Soglia alta'"},
    {"DefaultFees", "frmHydCanoneDefault", "", "dbgData", "Canone", "Lettura 1", "Lettura bis", "",
     "Hyd_Canone (default)", "[Canone]='Lettura 1'", "[Canone]='Lettura bis'"},
    {"Locations", "frmHydAmbiente", "", "dbgData", "Ambiente", "Soffitta", "Soffitta bis", "",
     "Hyd_Ambiente", "[Ambiente]='Soffitta'", "[Ambiente]='Soffitta bis'"},
    {"MillesimalTables", "frmAnaTabellaMillesimale", "", "dbgData", "Tabella millesimale", "Generale",
     "Generale bis", "", "Ana_Tabella millesimale", "[Tabella millesimale]='Generale'",
     "[Tabella millesimale]='Generale bis'"},
    {"CadastralGroups", "frmAnaGruppoCatastale", "", "dbgData", "Gruppo catastale", "Commerciali", "Commerciali bis",
     "", "Ana_Gruppo catastale", "[Gruppo catastale]='Commerciali'", "[Gruppo catastale]='Commerciali bis'"},
    {"CadastralCategories", "frmAnaCategoriaCatastale", "", "dbgData", "Categoria catastale", "Abitazione civile",
     "Abitazione civile bis", "", "Ana_Categoria catastale", "[Categoria catastale]='Abitazione civile'",
     "[Categoria catastale]='Abitazione civile bis'"},
};

// What the user does to the row.
enum class Change { Deleted, ChangedAndLeft, ChangedAndSaved };

const char* ChangeName(Change change) {
    switch (change) {
    case Change::Deleted: return "Deleted";
    case Change::ChangedAndLeft: return "ChangedAndLeft";
    default: return "ChangedAndSaved";
    }
}

void PrintTo(Change change, std::ostream* out) { *out << ChangeName(change); }

// What makes the write fail, and the answer to its box given once it is over.
struct Failure {
    const char* name;
    bool lock;  // another program holds the write lock; else the disk fails every write
    Answer answer;
};

void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

const Failure kFailures[] = {
    {"WriteLockInterrompi", true, Answer::Abort},
    {"FailingDiskInterrompi", false, Answer::Abort},
    {"FailingDiskRiprova", false, Answer::Retry},
};

QStringList LogLines() {
    QFile log(data::Errore::LogFile());
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

class GridOwnFailureTest : public SeededOnAFailingDisk,
                           public ::testing::WithParamInterface<std::tuple<OwnGrid, Change, Failure>> {
protected:
    GridOwnFailureTest() : SeededOnAFailingDisk({AddCommitment, AddFee, AddEmptyStaircase, AddSettingsRows,
                                                 AddMillesimalValue, AddCadastralRows}) {}

    int Count(const char* table, const char* where) const {
        return First(QStringLiteral("SELECT Count(*) FROM [%1] WHERE %2;").arg(QString::fromUtf8(table), QString::fromUtf8(where)))
            .toInt();
    }
    static int RowShowing(forms::DbGrid& grid, int col, const QString& text) {
        for (int row = 0; row < grid.RowCount(); ++row)
            if (grid.CellText(row, col) == text) return row;
        return -1;
    }
};

// The row is deleted (its row selector, Delete, Sì to the question), or
// changed and left, or changed and saved with F3, while another program holds
// the write lock or the disk fails every write. The failure is said in the
// error box under the window and the grid, and written in Errori.Txt. After
// Interrompi a deleted row stays as stored, a changed one stays as typed and
// pending, and the status line says nothing was done nor is under way;
// Riprova, once the failure is over, deletes or writes it.
TEST_P(GridOwnFailureTest, TheFailureIsSaidAndTheRowKept) {
    const auto& [c, change, failure] = GetParam();
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(Open(QString::fromUtf8(c.window)));
    QWidget& window = user.ActiveWindow();
    if (*c.tab) {
        ASSERT_TRUE(UserDriver::ClickTab(window, QString::fromUtf8(c.tab)));
    }
    forms::DbGrid* grid = UserDriver::Grid(window, QString::fromUtf8(c.grid));
    ASSERT_TRUE(grid);
    const forms::GridColumn* column = grid->Columns(QString::fromUtf8(c.key));
    ASSERT_TRUE(column);
    const int col = column->ColIndex();
    const int row = RowShowing(*grid, col, QString::fromUtf8(c.row));
    ASSERT_GE(row, 0) << "the grid does not show the row";
    ASSERT_EQ(Count(c.table, c.stored), 1);
    const bool deleting = change == Change::Deleted;
    const QString shown = QString::fromUtf8(*c.entry ? c.entry : c.typed);
    if (deleting) {
        ASSERT_TRUE(UserDriver::ClickRowHeader(*grid, row));
    } else {
        ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QString::fromUtf8(c.key), QString::fromUtf8(c.typed)));
        if (*c.entry) {
            gridtyping::ClickListEntry(shown);
            gridtyping::Key(Qt::Key_Return);
        }
        ASSERT_EQ(grid->CellText(row, col), shown);
    }
    const QStringList before = EveryRow(Db());
    const qsizetype logged = LogLines().size();
    dialogs.clear();

    WriteLockHolder lock;
    if (failure.lock) ASSERT_TRUE(lock.Hold(MainDatabaseFile()));
    else disk.FailWrites();
    const auto over = [&] {
        lock.Release();
        disk.Heal();
    };
    dialogs.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
        if (box.text.startsWith(QStringLiteral("ERRORE "))) over();
    });
    if (deleting) {
        dialogs.answer(Answer::Yes);
        dialogs.answer(failure.answer);
        UserDriver::Key(Qt::Key_Delete);
    } else {
        dialogs.answer(failure.answer);
        if (change == Change::ChangedAndSaved) UserDriver::Key(Qt::Key_F3);
        else UserDriver::ClickCell(*grid, row == 0 ? 1 : 0, QString::fromUtf8(c.key));
    }
    over();

    const QStringList errors = dialogs.messages().filter(QRegularExpression(QStringLiteral("^ERRORE ")));
    ASSERT_EQ(errors.size(), 1) << dialogs.messages().join('\n').toStdString();
    QString contesto = window.windowTitle() + QStringLiteral(" - ") + QString::fromUtf8(c.grid);
    // Saved with its record, the row may come after it: the record's own write
    // then meets the failure first, under the save.
    const QString save = QStringLiteral("RecUpdate");
    if (change == Change::ChangedAndSaved && errors.front().contains(QStringLiteral("Nel modulo '%1'").arg(save)))
        contesto = save;
    EXPECT_TRUE(errors.front().contains(QStringLiteral("Nel modulo '%1'").arg(contesto))) << errors.front().toStdString();
    const QStringList log = LogLines();
    ASSERT_EQ(log.size(), logged + 1);
    EXPECT_TRUE(log.back().contains(QStringLiteral(",\"%1\",").arg(contesto))) << log.back().toStdString();
    if (failure.answer == Answer::Retry) {
        EXPECT_EQ(Count(c.table, c.stored), 0);
        EXPECT_EQ(RowShowing(*grid, col, QString::fromUtf8(c.row)), -1);
        if (!deleting) {
            EXPECT_EQ(Count(c.table, c.written), 1);
            EXPECT_GE(RowShowing(*grid, col, shown), 0);
        }
        EXPECT_FALSE(grid->DataChanged());
        return;
    }
    EXPECT_EQ(RowsChanged(before, EveryRow(Db())), QString());
    // Nothing says the row was deleted or saved, nor that a save is under way.
    EXPECT_EQ(Main().StatusMessage(), QString());
    if (deleting) {
        EXPECT_EQ(RowShowing(*grid, col, QString::fromUtf8(c.row)), row);
        EXPECT_FALSE(grid->DataChanged());
    } else {
        EXPECT_TRUE(grid->DataChanged());
        EXPECT_EQ(grid->EditRow(), row);
        EXPECT_EQ(grid->CellText(row, col), shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, GridOwnFailureTest,
                         ::testing::Combine(::testing::ValuesIn(kGrids),
                                            ::testing::Values(Change::Deleted, Change::ChangedAndLeft,
                                                              Change::ChangedAndSaved),
                                            ::testing::ValuesIn(kFailures)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    ChangeName(std::get<1>(info.param)) + "_" + std::get<2>(info.param).name;
                         });

class EveryWritingGridTest : public SeededOnAFailingDisk {
protected:
    EveryWritingGridTest() : SeededOnAFailingDisk({}) {}
};

// Every window the program registers, opened as its user reaches it (hidden
// menus and other windows' buttons included): each grid it holds that writes
// through a writable data control is one the table above puts to the test,
// so that a grid added later cannot go untested; and each grid that writes,
// by either way, is registered with its window, so that its typing counts as
// a change of the record and its failures are said. The grids are looked for
// among the window's children: the one a window forgot to register is seen.
TEST_F(EveryWritingGridTest, TheTableHoldsEveryGridThatWritesThroughADataControl) {
    dialogs.acceptNotices();
    QStringList found;
    QStringList unregistered;
    for (const QString& name : RegisteredWindows()) {
        Open(name);
        QApplication::processEvents();
        QWidget* window = data::Windows().Loaded(name);
        if (!window) continue;
        for (const writinggrids::WritingGrid& writing : writinggrids::Of(*window)) {
            const QString grid = name + '/' + writing.grid->objectName();
            if (writing.bound) found << grid;
            if (!writinggrids::Registered(*window, *writing.grid)) unregistered << grid;
        }
    }
    QStringList listed;
    for (const OwnGrid& c : kGrids) listed << QString::fromUtf8(c.window) + '/' + QString::fromUtf8(c.grid);
    found.sort();
    listed.sort();
    EXPECT_EQ(found, listed);
    EXPECT_EQ(unregistered, QStringList());
    // What opened apart from the main window goes with this test, not into the next.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &Main() && top->isVisible()) top->close();
}

// A grid whose rows its window writes itself (an unbound grid): the row typed
// and left, or deleted, under the write lock, answered Interrompi.
struct WindowsOwnWriter {
    const char* name;
    const char* window;  // its name in the window registry
    const char* column;  // typed into on the first row, "" to delete the row
    const char* typed;
    const char* contesto;  // the procedure the error box names
};

void PrintTo(const WindowsOwnWriter& c, std::ostream* out) { *out << c.name; }

class WindowsOwnWriterTest : public SeededOnAFailingDisk, public ::testing::WithParamInterface<WindowsOwnWriter> {
protected:
    WindowsOwnWriterTest() : SeededOnAFailingDisk({AddCommitment}) {}
};

// The failure is said under the window's own writer, as before any grid of
// a data control said its own: the grid's trap does not stand in its place.
TEST_P(WindowsOwnWriterTest, TheFailureIsSaidUnderTheWritersName) {
    const WindowsOwnWriter& c = GetParam();
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(Open(QString::fromUtf8(c.window)));
    forms::DbGrid* grid = UserDriver::Grid(user.ActiveWindow(), QStringLiteral("dbgData"));
    ASSERT_TRUE(grid);
    ASSERT_GT(grid->RowCount(), 1);
    const bool deleting = !*c.column;
    if (deleting) {
        ASSERT_TRUE(UserDriver::ClickRowHeader(*grid, 0));
    } else {
        ASSERT_TRUE(UserDriver::TypeInCell(*grid, 0, QString::fromUtf8(c.column), QString::fromUtf8(c.typed)));
    }
    const QStringList before = EveryRow(Db());
    dialogs.clear();
    WriteLockHolder lock;
    ASSERT_TRUE(lock.Hold(MainDatabaseFile()));
    dialogs.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
        if (box.text.startsWith(QStringLiteral("ERRORE "))) lock.Release();
    });
    if (deleting) {
        dialogs.answer(Answer::Yes);
        dialogs.answer(Answer::Abort);
        UserDriver::Key(Qt::Key_Delete);
    } else {
        dialogs.answer(Answer::Abort);
        ASSERT_TRUE(UserDriver::ClickCell(*grid, 1, QString::fromUtf8(c.column)));
    }
    lock.Release();

    const QStringList errors = dialogs.messages().filter(QRegularExpression(QStringLiteral("^ERRORE ")));
    ASSERT_EQ(errors.size(), 1) << dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("Nel modulo '%1'").arg(QString::fromUtf8(c.contesto))))
        << errors.front().toStdString();
    EXPECT_EQ(RowsChanged(before, EveryRow(Db())), QString());
    EXPECT_EQ(grid->DataChanged(), !deleting);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, WindowsOwnWriterTest,
    ::testing::Values(WindowsOwnWriter{"UnitMeterLeft", "frmHydMisuratore", "Matricola", "M1", "DbGridData_UpdateMisuratore"},
                      WindowsOwnWriter{"UnitMeterDeleted", "frmHydMisuratore", "", "", "DbGridData_DeleteRow"},
                      WindowsOwnWriter{"CommitmentLeft", "frmHydImpegnoMinimo", "Impegno minimo", "15",
                                       "DbGridData_UpdateImpegniMinimi"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
