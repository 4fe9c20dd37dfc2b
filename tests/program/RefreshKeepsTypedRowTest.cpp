#include "support/AnswerNames.h"
#include "support/DatabaseRows.h"
#include "support/GridTyping.h"
#include "support/SeededOnAFailingDisk.h"
#include "support/SeededRows.h"

#include "data/ui/RowVanished.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"

#include <QAbstractItemView>
#include <QRegularExpression>
#include <QTest>

namespace {

using dialogs::Answer;

// A grid written through its own data control, a stored row of it and what
// a user types there.
struct BoundGrid {
    const char* name;
    const char* menu;
    const char* tab;  // "" for none
    const char* grid;
    const char* column;  // the caption of the column typed in
    const char* row;     // what that column shows on the row
    const char* typed;
    const char* entry;    // the entry of the column's list then clicked, "" for a column without one
    const char* table;    // where the row is stored
    const char* stored;   // the row's condition, as stored
    const char* written;  // the row's condition, as typed
    // Deletes the row's record elsewhere: through another window of the
    // program when one deletes it, else as another copy of the program does.
    void (*deleteElsewhere)(ProgramOnAFailingDisk&, UserDriver&);
};

void PrintTo(const BoundGrid& grid, std::ostream* out) { *out << grid.name; }

void DeleteRow(ProgramOnAFailingDisk& program, const char* table, const char* where) {
    program.Db().Execute(QStringLiteral("DELETE FROM [%1] WHERE %2;").arg(QString::fromUtf8(table), QString::fromUtf8(where)));
}

// Anagrafiche > Scale, Vai all'ultimo (staircase C), Record > Elimina, Sì.
void StaircaseCDeletedInItsWindow(ProgramOnAFailingDisk& program, UserDriver& user) {
    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Scale")));
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Vai all'ultimo")));
    program.dialogs.answer(Answer::Yes);
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Elimina")));
    ASSERT_EQ(program.Count("SELECT Count(*) FROM [Ana_Scala] WHERE [Codice scala] = 'C';"), 0);
}

const BoundGrid kGrids[] = {
    {"BuildingStaircases", "Anagrafiche > Palazzine", "", "dbgScala", "Scala", "Scala C", "Scala Q", "", "Ana_Scala",
     "[Scala]='Scala C'", "[Scala]='Scala Q'", StaircaseCDeletedInItsWindow},
    {"SupplierBands", "Acqua > Fornitore", "Fasce", "dbgFascia", "Fascia", "Eccedenza", "Eccedenza alta", "",
     "Hyd_Fascia", "[Fascia]='Eccedenza'", "[Fascia]='Eccedenza alta'",
     [](ProgramOnAFailingDisk& program, UserDriver&) { DeleteRow(program, "Hyd_Fascia", "[Fascia]='Eccedenza'"); }},
    {"SupplierFees", "Acqua > Fornitore", "Canoni", "dbgCanone", "Canone", "Depurazione", "Depurazione bis", "",
     "Hyd_Canone", "[Canone]='Depurazione'", "[Canone]='Depurazione bis'",
     [](ProgramOnAFailingDisk& program, UserDriver&) { DeleteRow(program, "Hyd_Canone", "[Canone]='Depurazione'"); }},
    {"GeneralMeterStaircases", "Acqua > Misuratore generale", "", "dbgMisuratoreScala", "Scala",
     "AB - Palazzina A/Scala B", "AC", "AC - Palazzina A/Scala C", "Hyd_Misuratore generale/Scala",
     "[Id Scala] IN (SELECT [Id Scala] FROM [Ana_Scala] WHERE [Codice scala]='B')",
     "[Id Scala] IN (SELECT [Id Scala] FROM [Ana_Scala] WHERE [Codice scala]='C')",
     [](ProgramOnAFailingDisk& program, UserDriver&) {
         DeleteRow(program, "Hyd_Misuratore generale/Scala",
                   "[Id Scala] IN (SELECT [Id Scala] FROM [Ana_Scala] WHERE [Codice scala]='B')");
     }},
};

// What happens between the typing and the user's return to the window.
enum class Meanwhile {
    // Nothing: the user only went to another window.
    Nothing,
    // The row was left while the disk refused the write, the box answered
    // Interrompi; the disk healed.
    RefusedOnce,
    // The row's record was deleted elsewhere.
    RowDeleted,
    // The disk refuses every write from now on.
    FaultPersists,
    // The edit dropped, with Esc or with No to the save question as the
    // window closed (then opened again): nothing is left to write. (Record >
    // Annulla shows only while a record is being added.)
    Escaped,
    SaidNo,
};

const char* MeanwhileName(Meanwhile meanwhile) {
    switch (meanwhile) {
    case Meanwhile::Nothing: return "Nothing";
    case Meanwhile::RefusedOnce: return "RefusedOnce";
    case Meanwhile::RowDeleted: return "RowDeleted";
    case Meanwhile::FaultPersists: return "FaultPersists";
    case Meanwhile::Escaped: return "Escaped";
    default: return "SaidNo";
    }
}

void PrintTo(Meanwhile meanwhile, std::ostream* out) { *out << MeanwhileName(meanwhile); }

class RefreshKeepsTypedRowTest : public SeededOnAFailingDisk,
                                 public ::testing::WithParamInterface<std::tuple<BoundGrid, Meanwhile>> {
protected:
    RefreshKeepsTypedRowTest() : SeededOnAFailingDisk({AddCommitment, AddFee, AddEmptyStaircase, AddSettingsRows}) {}

    int Count(const char* table, const char* where) const {
        return First(QStringLiteral("SELECT Count(*) FROM [%1] WHERE %2;").arg(QString::fromUtf8(table), QString::fromUtf8(where)))
            .toInt();
    }
    static int RowShowing(forms::DbGrid& grid, int col, const QString& text) {
        for (int row = 0; row < grid.RowCount(); ++row)
            if (grid.CellText(row, col) == text) return row;
        return -1;
    }
    QStringList Errors() const { return dialogs.messages().filter(QRegularExpression(QStringLiteral("^ERRORE "))); }
    // Another window from its menu, then a click on this one.
    static void AwayAndBack(UserDriver& user, QWidget& window) {
        ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Scale")));
        ASSERT_NE(&user.ActiveWindow(), &window);
        ASSERT_TRUE(UserDriver::ClickCaption(window));
        ASSERT_EQ(&user.ActiveWindow(), &window);
    }
};

// A row typed in the grid and left pending; the user goes to another window
// and comes back, which reads the grid's rows again. The row is written
// first, as leaving it would write it: stored and shown as typed. A write
// that fails says so once for each return and keeps the row as typed and
// pending, also when the window becomes active again without the user
// leaving it; a row whose record is gone is let go with the list's answer.
// An edit dropped with Esc, or with No to the save question as the window
// closes, stays dropped.
TEST_P(RefreshKeepsTypedRowTest, TheTypedRowIsWrittenBeforeTheRowsAreReadAgain) {
    const auto& [c, meanwhile] = GetParam();
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QString::fromUtf8(c.menu)));
    QWidget& window = user.ActiveWindow();
    const QString caption = window.windowTitle();
    if (*c.tab) {
        ASSERT_TRUE(UserDriver::ClickTab(window, QString::fromUtf8(c.tab)));
    }
    forms::DbGrid* grid = UserDriver::Grid(window, QString::fromUtf8(c.grid));
    ASSERT_TRUE(grid);
    const int col = grid->Columns(QString::fromUtf8(c.column))->ColIndex();
    const int row = RowShowing(*grid, col, QString::fromUtf8(c.row));
    ASSERT_GE(row, 0) << "the grid does not show the row";
    const int rows = grid->RowCount();
    ASSERT_EQ(Count(c.table, c.stored), 1);
    const QString shown = QString::fromUtf8(*c.entry ? c.entry : c.typed);
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QString::fromUtf8(c.column), QString::fromUtf8(c.typed)));
    if (*c.entry) {
        gridtyping::ClickListEntry(shown);
        gridtyping::Key(Qt::Key_Return);
    }
    ASSERT_EQ(grid->CellText(row, col), shown);
    ASSERT_TRUE(grid->DataChanged());
    const QString contesto = QStringLiteral("Nel modulo '%1 - %2'").arg(caption, QString::fromUtf8(c.grid));

    switch (meanwhile) {
    case Meanwhile::Nothing: break;
    case Meanwhile::RefusedOnce:
        disk.FailWrites();
        dialogs.answer(Answer::Abort);
        ASSERT_TRUE(UserDriver::ClickCell(*grid, row == 0 ? 1 : 0, QString::fromUtf8(c.column)));
        disk.Heal();
        ASSERT_EQ(Errors().size(), 1) << dialogs.messages().join('\n').toStdString();
        ASSERT_TRUE(grid->DataChanged());
        break;
    case Meanwhile::RowDeleted: break;
    case Meanwhile::FaultPersists: disk.FailWrites(); break;
    case Meanwhile::Escaped:
        UserDriver::Key(Qt::Key_Escape);
        ASSERT_FALSE(grid->DataChanged());
        break;
    case Meanwhile::SaidNo: {
        const qsizetype asked = dialogs.messages().size();
        dialogs.answer(Answer::No);
        UserDriver::Key(Qt::Key_F4, Qt::ControlModifier);
        ASSERT_EQ(Count(c.table, c.stored), 1);
        ASSERT_TRUE(user.Menu(QString::fromUtf8(c.menu)));
        QWidget& again = user.ActiveWindow();
        if (*c.tab) {
            ASSERT_TRUE(UserDriver::ClickTab(again, QString::fromUtf8(c.tab)));
        }
        ASSERT_NO_FATAL_FAILURE(AwayAndBack(user, again));
        // The save question alone.
        EXPECT_EQ(dialogs.messages().size(), asked + 1) << dialogs.messages().join('\n').toStdString();
        EXPECT_EQ(Count(c.table, c.stored), 1);
        EXPECT_EQ(Count(c.table, c.written), 0);
        forms::DbGrid* shownAgain = UserDriver::Grid(again, QString::fromUtf8(c.grid));
        ASSERT_TRUE(shownAgain);
        EXPECT_GE(RowShowing(*shownAgain, col, QString::fromUtf8(c.row)), 0);
        return;
    }
    }
    const qsizetype before = dialogs.messages().size();

    if (meanwhile == Meanwhile::RowDeleted) {
        ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Scale")));
        ASSERT_NO_FATAL_FAILURE(c.deleteElsewhere(*this, user));
        ASSERT_EQ(Count(c.table, c.stored), 0);
        const qsizetype deleting = dialogs.messages().size();
        dialogs.answer(Answer::Ok);
        ASSERT_TRUE(UserDriver::ClickCaption(window));
        EXPECT_EQ(dialogs.messages().mid(deleting), QStringList{data::kRigaNonPiuPresente});
        EXPECT_FALSE(grid->DataChanged());
        EXPECT_EQ(grid->RowCount(), rows - 1);
        EXPECT_EQ(RowShowing(*grid, col, shown), -1);
        EXPECT_EQ(Count(c.table, c.written), 0);
        return;
    }

    if (meanwhile == Meanwhile::FaultPersists) {
        const QStringList stored = EveryRow(Db());
        for (int activation = 1; activation <= 2; ++activation) {
            dialogs.answer(Answer::Abort);
            ASSERT_NO_FATAL_FAILURE(AwayAndBack(user, window));
            // The window made active again, as closing the box makes it: nothing more.
            ASSERT_TRUE(UserDriver::ClickCaption(window));
            const QStringList shownNow = dialogs.messages().mid(before);
            ASSERT_EQ(shownNow.size(), activation) << shownNow.join('\n').toStdString();
            EXPECT_TRUE(shownNow.back().startsWith(QStringLiteral("ERRORE "))) << shownNow.back().toStdString();
            EXPECT_TRUE(shownNow.back().contains(contesto)) << shownNow.back().toStdString();
            EXPECT_TRUE(grid->DataChanged());
            EXPECT_EQ(grid->CellText(grid->EditRow(), col), shown);
            EXPECT_EQ(RowsChanged(stored, EveryRow(Db())), QString());
        }
        disk.Heal();
    }

    ASSERT_NO_FATAL_FAILURE(AwayAndBack(user, window));
    const QStringList after = dialogs.messages().mid(meanwhile == Meanwhile::FaultPersists ? before + 2 : before);
    EXPECT_TRUE(after.isEmpty()) << after.join('\n').toStdString();
    EXPECT_FALSE(grid->DataChanged());
    if (meanwhile == Meanwhile::Escaped) {
        EXPECT_EQ(Count(c.table, c.stored), 1);
        EXPECT_EQ(Count(c.table, c.written), 0);
        EXPECT_GE(RowShowing(*grid, col, QString::fromUtf8(c.row)), 0);
        return;
    }
    EXPECT_EQ(Count(c.table, c.stored), 0);
    EXPECT_EQ(Count(c.table, c.written), 1);
    EXPECT_GE(RowShowing(*grid, col, shown), 0);
    EXPECT_EQ(grid->RowCount(), rows);
}

INSTANTIATE_TEST_SUITE_P(Grids, RefreshKeepsTypedRowTest,
                         ::testing::Combine(::testing::ValuesIn(kGrids),
                                            ::testing::Values(Meanwhile::Nothing, Meanwhile::RefusedOnce,
                                                              Meanwhile::RowDeleted, Meanwhile::FaultPersists,
                                                              Meanwhile::Escaped, Meanwhile::SaidNo)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    MeanwhileName(std::get<1>(info.param));
                         });

// A settings list whose rows the reordering window exchanges, a row of it and
// what a user types there.
struct SequencedList {
    const char* name;
    const char* menu;
    const char* column;
    const char* row;
    const char* typed;
    const char* table;
    const char* stored;
    const char* written;
    const char* reorder;  // the tooltip of its "..." button
};

void PrintTo(const SequencedList& list, std::ostream* out) { *out << list.name; }

const SequencedList kLists[] = {
    {"DefaultBands", "Acqua > Impostazioni > Fasce", "Fascia", "Soglia 1", "Soglia alta", "Hyd_Fascia (default)",
     "[Fascia]='Soglia 1'", "[Fascia]='Soglia alta'", "Apri ordinamento delle fasce"},
    {"DefaultFees", "Acqua > Impostazioni > Canoni", "Canone", "Lettura 1", "Lettura bis", "Hyd_Canone (default)",
     "[Canone]='Lettura 1'", "[Canone]='Lettura bis'", "Apri ordinamento dei canoni"},
};

class SettingsReorderTest : public SeededOnAFailingDisk,
                            public ::testing::WithParamInterface<std::tuple<SequencedList, Meanwhile>> {
protected:
    SettingsReorderTest() : SeededOnAFailingDisk({AddSettingsRows}) {}

    int Count(const char* table, const char* where) const {
        return First(QStringLiteral("SELECT Count(*) FROM [%1] WHERE %2;").arg(QString::fromUtf8(table), QString::fromUtf8(where)))
            .toInt();
    }
    static int RowShowing(forms::DbGrid& grid, int col, const QString& text) {
        for (int row = 0; row < grid.RowCount(); ++row)
            if (grid.CellText(row, col) == text) return row;
        return -1;
    }
    // The reordering window opened with the list's "..." button: its first
    // row moved down (Sì to its question) when another follows, then closed
    // with "Chiudi".
    void Reorder(QWidget& window, const char* button, bool moves) {
        if (moves) dialogs.answer(Answer::Yes);
        UserDriver::WhenShown([](QWidget& shown) { return shown.objectName() == QStringLiteral("frmScambiaProgressivo"); },
                              [](QWidget& reorder) {
                                  auto* list = reorder.findChild<QAbstractItemView*>();
                                  ASSERT_TRUE(list);
                                  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                                    list->visualRect(list->model()->index(0, 0)).center());
                                  ASSERT_TRUE(UserDriver::Click(UserDriver::Button(reorder, QStringLiteral("Sposta in giù"))));
                                  ASSERT_TRUE(UserDriver::Click(UserDriver::Button(reorder, QStringLiteral("Chiudi"))));
                              });
        ASSERT_TRUE(UserDriver::Click(UserDriver::Button(window, QString::fromUtf8(button))));
    }
};

// A row typed in a settings list and left pending while the user goes to
// another window and back; then the list reordered: the row is written
// before the reordering reads the list again, and the list shows it. A
// write that fails says so once for each try and keeps the row pending,
// opening nothing; a row whose record is gone is let go with the list's
// answer, and the list read again.
TEST_P(SettingsReorderTest, TheTypedRowIsWrittenBeforeTheListIsReordered) {
    const auto& [c, meanwhile] = GetParam();
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QString::fromUtf8(c.menu)));
    QWidget& window = user.ActiveWindow();
    forms::DbGrid* grid = UserDriver::Grid(window, QStringLiteral("dbgData"));
    ASSERT_TRUE(grid);
    const int col = grid->Columns(QString::fromUtf8(c.column))->ColIndex();
    const int row = RowShowing(*grid, col, QString::fromUtf8(c.row));
    ASSERT_GE(row, 0) << "the list does not show the row";
    const int rows = grid->RowCount();
    const QString shown = QString::fromUtf8(c.typed);
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QString::fromUtf8(c.column), shown));
    ASSERT_TRUE(grid->DataChanged());

    if (meanwhile == Meanwhile::RefusedOnce) {
        disk.FailWrites();
        dialogs.answer(Answer::Abort);
        ASSERT_TRUE(UserDriver::ClickCell(*grid, row == 0 ? 1 : 0, QString::fromUtf8(c.column)));
        disk.Heal();
        ASSERT_TRUE(grid->DataChanged());
    }
    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Scale")));
    if (meanwhile == Meanwhile::RowDeleted)
        Db().Execute(QStringLiteral("DELETE FROM [%1] WHERE %2;").arg(QString::fromUtf8(c.table), QString::fromUtf8(c.stored)));
    ASSERT_TRUE(UserDriver::ClickCaption(window));
    ASSERT_TRUE(grid->DataChanged());
    const qsizetype before = dialogs.messages().size();

    if (meanwhile == Meanwhile::FaultPersists) {
        disk.FailWrites();
        const QStringList stored = EveryRow(Db());
        for (int tries = 1; tries <= 2; ++tries) {
            dialogs.answer(Answer::Abort);
            ASSERT_TRUE(UserDriver::Click(UserDriver::Button(window, QString::fromUtf8(c.reorder))));
            const QStringList shownNow = dialogs.messages().mid(before);
            ASSERT_EQ(shownNow.size(), tries) << shownNow.join('\n').toStdString();
            EXPECT_TRUE(shownNow.back().startsWith(QStringLiteral("ERRORE "))) << shownNow.back().toStdString();
            EXPECT_TRUE(grid->DataChanged());
            EXPECT_EQ(grid->CellText(grid->EditRow(), col), shown);
            EXPECT_EQ(RowsChanged(stored, EveryRow(Db())), QString());
        }
        disk.Heal();
    }
    const qsizetype reordering = dialogs.messages().size();
    if (meanwhile == Meanwhile::RowDeleted) dialogs.answer(Answer::Ok);
    ASSERT_NO_FATAL_FAILURE(Reorder(window, c.reorder, meanwhile != Meanwhile::RowDeleted));
    QStringList after = dialogs.messages().mid(reordering);
    EXPECT_FALSE(grid->DataChanged());
    if (meanwhile == Meanwhile::RowDeleted) {
        ASSERT_FALSE(after.isEmpty());
        EXPECT_EQ(after.takeFirst(), data::kRigaNonPiuPresente);
        EXPECT_EQ(grid->RowCount(), rows - 1);
        EXPECT_EQ(RowShowing(*grid, col, shown), -1);
        EXPECT_EQ(Count(c.table, c.written), 0);
    } else {
        EXPECT_EQ(Count(c.table, c.stored), 0);
        EXPECT_EQ(Count(c.table, c.written), 1);
        EXPECT_GE(RowShowing(*grid, col, shown), 0);
        EXPECT_EQ(grid->RowCount(), rows);
    }
    // Only the reordering window's own question remains, when it moved a row.
    EXPECT_EQ(after.size(), meanwhile == Meanwhile::RowDeleted ? 0 : 1) << after.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsReorderTest,
                         ::testing::Combine(::testing::ValuesIn(kLists),
                                            ::testing::Values(Meanwhile::Nothing, Meanwhile::RefusedOnce,
                                                              Meanwhile::RowDeleted, Meanwhile::FaultPersists)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    MeanwhileName(std::get<1>(info.param));
                         });

}  // namespace
