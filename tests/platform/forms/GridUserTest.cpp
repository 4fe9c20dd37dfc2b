#include "platform/forms/DbGrid.h"

#include "FormsDb.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/XArray.h"
#include "support/GridTyping.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSet>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

using forms::DbGrid;
using gridtyping::ClickCell;
using gridtyping::ClickRowHeader;
using gridtyping::Key;
using gridtyping::Keys;
using gridtyping::TypeKeys;

namespace {

// The rows a user sees in the grid, column 0.
QStringList Shown(DbGrid& grid) {
    QStringList rows;
    for (int row = 0; row < grid.RowCount(); ++row) rows << grid.CellText(row, 0);
    return rows;
}

// Binds the grid's columns to the data control, reads the data and shows the grid.
void ShowBound(DbGrid& grid, forms::DataControl& data, std::initializer_list<std::pair<const char*, const char*>> columns) {
    for (const auto& [caption, field] : columns) grid.AddColumn(caption, field);
    grid.setDataSource(&data);
    data.Refresh();
    grid.resize(400, 200);
    grid.show();
    QApplication::processEvents();
}

// An unbound grid of three named rows, whose window asks before a row goes
// and refuses to write a row named "no".
class UserGridTest : public ::testing::Test {
protected:
    UserGridTest() : array(3, 2) {
        for (int r = 0; r < 3; ++r) array.setValue(r, 0, dao::Variant(QStringLiteral("R%1").arg(r)));
        grid.AddColumn("Nome");
        grid.AddColumn("Nota");
        grid.setArray(&array);
        QObject::connect(&grid, &DbGrid::BeforeDelete, [](int& cancel) {
            const auto answer = dialogs::MsgBox("Eliminare la riga?", dialogs::Buttons::YesNo, dialogs::Icon::Question);
            cancel = answer == dialogs::Answer::Yes ? 0 : 1;
        });
        QObject::connect(&grid, &DbGrid::BeforeUpdate, [this](int& cancel) {
            cancel = grid.Columns(0)->Text() == "no" ? 1 : 0;
        });
        grid.resize(400, 200);
        grid.show();
        QApplication::processEvents();
    }

    ScriptedDialogs dialogs;
    forms::XArray array;
    DbGrid grid;
};

struct DeleteCase {
    const char* name;
    dialogs::Answer answer;
    QStringList left;
};

void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }

class RowSelectorDeleteTest : public UserGridTest, public ::testing::WithParamInterface<DeleteCase> {};

// The row selector selects the whole row; Delete then asks the window's
// question and removes the row only on Yes.
TEST_P(RowSelectorDeleteTest, TheRowSelectorAndDeleteRunTheGridsDeleteWithItsQuestion) {
    ClickRowHeader(grid, 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(1, {})) << "the whole row shows selected";
    dialogs.answer(GetParam().answer);
    Key(Qt::Key_Delete);
    EXPECT_EQ(dialogs.messages(), QStringList({"Eliminare la riga?"}));
    EXPECT_EQ(Shown(grid), GetParam().left);
    EXPECT_EQ(array.rows(), GetParam().left.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, RowSelectorDeleteTest,
                         ::testing::Values(DeleteCase{"Yes", dialogs::Answer::Yes, {"R0", "R2"}},
                                           DeleteCase{"No", dialogs::Answer::No, {"R0", "R1", "R2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A row the window refuses keeps the grid on it: the highlight stays where
// the typing goes, whether the user clicked another row or pressed Down.
TEST_F(UserGridTest, ARefusedRowKeepsTheHighlightAndTheTyping) {
    const struct {
        const char* how;
        std::function<void()> leave;
    } moves[] = {{"click", [this] { ClickCell(grid, 2, 1); }}, {"Down", [] { Key(Qt::Key_Down); }}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.how);
        TypeKeys(grid, 0, 0, "no");
        move.leave();
        EXPECT_EQ(grid.Row(), 0);
        QSet<int> highlighted;
        for (const QModelIndex& index : grid.selectionModel()->selectedIndexes()) highlighted << index.row();
        EXPECT_EQ(highlighted, QSet<int>({0}));
        Keys("x");
        EXPECT_EQ(grid.EditRow(), 0) << "typing goes into the refused row";
        EXPECT_EQ(grid.Row(), 0);
        Key(Qt::Key_Escape);
        Key(Qt::Key_Escape);
        EXPECT_FALSE(grid.DataChanged());
    }
}

// The grid's "..." buttons follow the current row through RowColChange, also
// when a reload moves the current row (Esc reloads a bound grid's rows).
TEST(BoundUserGrid, RowColChangeFollowsTheCurrentRowAfterEsc) {
    ScriptedDialogs dialogs;
    FormsDb db;
    db.addAdministrators(3);
    forms::DataControl data;
    data.setDatabaseName(db.path());
    data.setRecordSource("SELECT * FROM [Ana_Amministratore] ORDER BY [Codice amministratore];");
    DbGrid grid;
    ShowBound(grid, data, {{"Codice", "Codice amministratore"}, {"Nominativo", "Amministratore"}});
    QObject::connect(&grid, &DbGrid::KeyPress, [&](int& key) {
        if (key == 27) data.Refresh();
    });
    int reported = -1;
    QObject::connect(&grid, &DbGrid::RowColChange, [&](int, int) { reported = grid.Row(); });
    ClickCell(grid, 2, 1);
    EXPECT_EQ(reported, 2);
    Key(Qt::Key_Escape);
    EXPECT_EQ(grid.Row(), 0) << "the reload moved the grid to the first record";
    EXPECT_EQ(reported, 0);
}

// A grid over a join that writes the table on its "one" side shows an
// administrator once per condominium: a name typed in one row is written to
// the administrator, and every row still shows its own condominium.
TEST(BoundUserGrid, ARowTypedInAJoinOnItsOneSideLeavesEachRowItsOwnJoinedFields) {
    ScriptedDialogs dialogs;
    FormsDb db;
    db.addAdministrators(2);
    for (const char* values : {"'A', 'Aurora', 1", "'B', 'Borgo', 1", "'C', 'Cedri', 2"})
        db.db().Execute(QStringLiteral("INSERT INTO [Ana_Condominio] ([Codice condominio], [Condominio], [Id Amministratore]) "
                                       "VALUES (%1)").arg(values));
    forms::DataControl data;
    data.setDatabaseName(db.path());
    data.setRecordSource("SELECT [Ana_Amministratore].[Amministratore], [Ana_Condominio].[Condominio] "
                         "FROM [Ana_Amministratore] INNER JOIN [Ana_Condominio] ON [Ana_Amministratore].[Id Amministratore] "
                         "= [Ana_Condominio].[Id Amministratore] ORDER BY [Codice amministratore], [Codice condominio];");
    data.setUpdateTable("Ana_Amministratore");
    DbGrid grid;
    ShowBound(grid, data, {{"Nominativo", "Amministratore"}, {"Condominio", "Condominio"}});
    TypeKeys(grid, 1, 0, "Rossi\n");
    ClickCell(grid, 2, 0);
    QApplication::processEvents();
    EXPECT_EQ(db.storedAdministrator(1), "Rossi");
    QStringList rows;
    for (int row = 0; row < grid.RowCount(); ++row) rows << grid.CellText(row, 0) + " / " + grid.CellText(row, 1);
    EXPECT_EQ(rows.join(", ").toStdString(), "Rossi / Aurora, Rossi / Borgo, Amm 02 / Cedri");
}

// An editor the view closed itself (Tab) is forgotten: writing the row later
// commits nothing through it, and Qt has nothing to warn about.
TEST_F(UserGridTest, AnEditorClosedByTabIsNotCommittedAgain) {
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg) warnings << text;
    });
    TypeKeys(grid, 0, 0, "nuovo");
    Keys("\t");
    ClickCell(grid, 2, 0);
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, QStringList());
    EXPECT_EQ(array.Value(0, 0), dao::Variant("nuovo"));
}

// A double click opens the cell with the caret where the pointer is, as a
// text box takes it: past the end of the text the keys go after it, and
// nothing is selected for them to replace.
TEST_F(UserGridTest, ADoubleClickPutsTheCaretWhereThePointerIs) {
    gridtyping::DoubleClickCell(grid, 1, 0);
    Keys("x");
    EXPECT_EQ(grid.EditText(1, 0), "R1x");
}

// What a window writes from BeforeUpdate may be lost there and handed up
// through the grid to the unit of work around it (the record's save): the
// grid is left with the row pending, and once the user drops it with Esc the
// columns address the row the user is in, so that a new row's defaults land
// on it and typing there writes nothing until the row is left.
TEST_F(UserGridTest, ARowWhoseWriteWasLostLeavesTheColumnsOnTheCurrentRow) {
    struct Lost {};
    int writes = 0;
    QObject::connect(&grid, &DbGrid::BeforeUpdate, [&writes](int&) {
        if (++writes == 1) throw Lost{};
    });
    QObject::connect(&grid, &DbGrid::OnAddNew, [this] { grid.Columns(1)->setValue(dao::Variant(QStringLiteral("nuova"))); });
    TypeKeys(grid, 0, 1, "x");
    EXPECT_THROW(grid.Update(), Lost);
    EXPECT_TRUE(grid.DataChanged());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(grid.DataChanged());

    TypeKeys(grid, 3, 0, "Nuova");

    EXPECT_EQ(writes, 1);
    EXPECT_EQ(grid.EditRow(), 3);
    EXPECT_EQ(grid.CellText(3, 0), "Nuova");
    EXPECT_EQ(grid.CellText(3, 1), "nuova");
    EXPECT_EQ(grid.CellText(0, 1), "");
    Key(Qt::Key_Down);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(array.Value(3, 1), dao::Variant("nuova"));
}

// A typed character or F2 opens the cell's editor; Esc on a grid that cannot
// be edited is the window's key (a list closes on it).
TEST_F(UserGridTest, KeysOpenTheEditorAndEscOfAReadOnlyGridReachesTheWindow) {
    for (int key : {int(Qt::Key_F2), int(Qt::Key_A)}) {
        SCOPED_TRACE(key);
        ClickCell(grid, 1, 1);
        Key(key);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no editor opened";
        EXPECT_EQ(editor->parentWidget(), grid.viewport());
        Key(Qt::Key_Escape);
    }

    QWidget window;
    auto* list = new DbGrid(&window);
    list->AddColumn("Nome");
    list->setArray(&array);
    list->setAllowUpdate(false);
    bool windowGotEsc = false;
    struct EscFilter : QObject {
        bool* seen;
        explicit EscFilter(bool* s) : seen(s) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) *seen = true;
            return false;
        }
    } filter(&windowGotEsc);
    window.installEventFilter(&filter);
    window.resize(300, 200);
    window.show();
    QApplication::processEvents();
    ClickCell(*list, 0, 0);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(windowGotEsc);
}

}  // namespace
