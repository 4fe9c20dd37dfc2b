#include "platform/forms/DbGrid.h"

#include "FormsDb.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/GridHeader.h"
#include "platform/forms/XArray.h"
#include "support/DaoErrorNumber.h"
#include "support/KeptSizesCount.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

#include <functional>

using forms::DbGrid;

namespace {

void Type(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

QWidget* Editor(DbGrid& grid) { return grid.findChild<QLineEdit*>(); }

// A grid bound to the administrators (codes 1 to 3), showing code and short name.
class BoundGridTest : public ::testing::Test {
protected:
    BoundGridTest() {
        db.addAdministrators(3);
        data.setDatabaseName(db.path());
        data.setRecordSource("SELECT * FROM [Ana_Amministratore] ORDER BY [Codice amministratore];");
        grid.AddColumn("Codice", "Codice amministratore");
        grid.AddColumn("Nominativo", "Amministratore");
        grid.setDataSource(&data);
        data.Refresh();
        grid.show();
        QObject::connect(&grid, &DbGrid::BeforeUpdate, [this](int& cancel) { cancel = refuse ? 1 : 0; });
        QObject::connect(&grid, &DbGrid::AfterUpdate, [this] { ++written; });
        QObject::connect(&grid, &DbGrid::OnAddNew, [this] { ++added; });
    }

    QString stored(int code) { return db.storedAdministrator(code); }

    ScriptedDialogs dialogs;
    FormsDb db;
    forms::DataControl data;
    DbGrid grid;
    bool refuse = false;
    int written = 0;
    int added = 0;
};

}  // namespace

TEST_F(BoundGridTest, ShowsTheRowsAndFollowsTheDataControl) {
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.model()->rowCount(), 4);  // with the new-row line
    EXPECT_EQ(grid.CellText(2, 1), "Amm 03");
    data.MoveLast();
    EXPECT_EQ(grid.Row(), 2);
    grid.setRow(1);
    EXPECT_EQ(data.Recordset()->AbsolutePosition(), 1);
}

TEST_F(BoundGridTest, BeforeUpdateCanRefuseKeepingTheRowAsTyped) {
    grid.setRow(1);
    grid.Columns("Nominativo")->setValue("Cambiato");
    EXPECT_TRUE(grid.DataChanged());
    refuse = true;
    grid.setRow(2);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Columns(1)->Text(), "Cambiato");
    EXPECT_EQ(stored(2), "Amm 02");

    refuse = false;
    grid.setRow(2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_FALSE(grid.DataChanged());
    EXPECT_EQ(stored(2), "Cambiato");
    EXPECT_EQ(written, 1);
}

TEST_F(BoundGridTest, AddsAndDeletesRowsOfTheTable) {
    grid.setRow(3);
    EXPECT_TRUE(grid.IsAddRow());
    grid.Columns(0)->setValue(dao::Variant(4));
    grid.Columns(1)->setValue("Quarto");
    EXPECT_EQ(added, 1);
    ASSERT_TRUE(grid.Update());
    EXPECT_EQ(stored(4), "Quarto");
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.CellText(3, 1), "Quarto");

    bool allowDelete = false;
    QObject::connect(&grid, &DbGrid::BeforeDelete, [&](int& cancel) { cancel = allowDelete ? 0 : 1; });
    grid.setRow(0);
    EXPECT_FALSE(grid.DeleteRow());
    EXPECT_EQ(stored(1), "Amm 01");
    allowDelete = true;
    EXPECT_TRUE(grid.DeleteRow());
    EXPECT_EQ(stored(1), "<none>");
    EXPECT_EQ(grid.RowCount(), 3);
}

TEST_F(BoundGridTest, AFailedWriteRaisesErrorAndKeepsTheEdit) {
    int seen = 0;
    QObject::connect(&grid, &DbGrid::Error, [&](int number, int& response) {
        seen = number;
        response = forms::vbDataErrContinue;
    });
    grid.setRow(0);
    grid.Columns(0)->setValue("*");  // not a number
    EXPECT_FALSE(grid.Update());
    EXPECT_NE(seen, 0);
    EXPECT_TRUE(grid.DataChanged());
}

TEST(UnboundGrid, ReportsChangedRowsAndEscRestoresTheRow) {
    ScriptedDialogs dialogs;
    forms::XArray array(3, 2);
    for (int r = 0; r < 3; ++r) {
        array.setValue(r, 0, dao::Variant(QString("R%1").arg(r)));
        array.setValue(r, 1, dao::Variant(-1));
    }
    DbGrid grid;
    grid.AddColumn("Nome");
    grid.AddColumn("Proprietario")->setCheckBox(true);
    grid.setArray(&array);
    grid.show();
    QList<int> changed;
    QObject::connect(&grid, &DbGrid::AfterUpdate, [&] { changed << grid.Row(); });

    grid.setRow(1);
    grid.model()->setData(grid.model()->index(1, 1), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(grid.Columns(1)->Value(), dao::Variant(0));
    grid.setRow(2);
    EXPECT_EQ(changed, QList<int>({2}));  // reported once the row was left, from the row now current
    EXPECT_EQ(array.Value(1, 1), dao::Variant(0));

    grid.Columns(0)->setValue("Cambiato");
    Type(&grid, Qt::Key_Escape);
    EXPECT_FALSE(grid.DataChanged());
    EXPECT_EQ(grid.Columns(0)->Text(), "R2");
    EXPECT_EQ(array.Value(2, 0), dao::Variant("R2"));

    grid.setRow(3);
    grid.Columns(0)->setValue("Nuovo");
    ASSERT_TRUE(grid.Update());
    EXPECT_EQ(array.UpperBound(1), 3);
    EXPECT_EQ(array.Value(3, 0), dao::Variant("Nuovo"));
}

// Down on the new row, or Tab out of its last column, with a row typed there:
// the row is written and the next new row is current, as leaving a stored row writes it.
TEST(UnboundGrid, DownOrTabOutOfTheNewRowWritesIt) {
    struct Case {
        int key;
        int column;
        int nextColumn;
    };
    for (const Case c : {Case{Qt::Key_Down, 0, 0}, Case{Qt::Key_Tab, 1, 0}}) {
        ScriptedDialogs dialogs;
        forms::XArray array(0, 2);
        DbGrid grid;
        grid.AddColumn("Nome");
        grid.AddColumn("Nota");
        grid.setArray(&array);
        grid.show();
        grid.setCurrentIndex(grid.model()->index(0, c.column));
        Type(&grid, Qt::Key_X, "x");  // opens the editor with the key
        ASSERT_NE(Editor(grid), nullptr);
        Type(Editor(grid), c.key);
        EXPECT_FALSE(grid.DataChanged()) << c.key;
        EXPECT_EQ(grid.RowCount(), 1) << c.key;
        EXPECT_EQ(grid.CellText(0, c.column), "x") << c.key;
        EXPECT_EQ(grid.Row(), 1) << c.key;
        EXPECT_EQ(grid.Col(), c.nextColumn) << c.key;
    }
}

TEST(UnboundGrid, AnArrayCountedFromOneShowsItsFirstRowAndColumnFirst) {
    ScriptedDialogs dialogs;
    forms::XArray array;
    array.ReDim(1, 2, 1, 2);
    EXPECT_EQ(array.LowerBound(1), 1);
    EXPECT_EQ(array.UpperBound(1), 2);
    EXPECT_EQ(array.LowerBound(2), 1);
    EXPECT_EQ(array.UpperBound(2), 2);
    EXPECT_EQ(DaoErrorNumber([&] { array.Value(0, 1); }), 9);
    EXPECT_EQ(DaoErrorNumber([&] { array.Value(1, 3); }), 9);
    array.setValue(1, 1, dao::Variant("A"));
    array.setValue(2, 2, dao::Variant("D"));
    DbGrid grid;
    grid.AddColumn("Uno");
    grid.AddColumn("Due");
    grid.setArray(&array);
    grid.show();
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.CellText(0, 0), "A");
    EXPECT_EQ(grid.CellText(1, 1), "D");

    grid.setRow(2);
    grid.Columns(0)->setValue("Nuovo");
    ASSERT_TRUE(grid.Update());
    EXPECT_EQ(array.UpperBound(1), 3);
    EXPECT_EQ(array.Value(3, 1), dao::Variant("Nuovo"));

    grid.setRow(0);
    ASSERT_TRUE(grid.DeleteRow());
    EXPECT_EQ(array.UpperBound(1), 2);
    EXPECT_EQ(array.Value(1, 2), dao::Variant("D"));
    EXPECT_EQ(DaoErrorNumber([&] { array.DeleteRows(3); }), 9);
}

TEST(UnboundGrid, KeyPressFiltersTypedCharactersPerColumn) {
    ScriptedDialogs dialogs;
    forms::XArray array(1, 2);
    DbGrid grid;
    grid.AddColumn("Codice");
    grid.AddColumn("Nota");
    grid.setArray(&array);
    grid.show();
    QObject::connect(&grid, &DbGrid::KeyPress, [&](int& key) {
        if (grid.Col() != 0) return;
        if (key < '0' || key > '9') key = 0;
    });
    grid.setCurrentIndex(grid.model()->index(0, 0));
    Type(&grid, Qt::Key_A, "a");  // opens the editor, and is dropped
    ASSERT_NE(Editor(grid), nullptr);
    Type(Editor(grid), Qt::Key_7, "7");
    Type(Editor(grid), Qt::Key_B, "b");
    Type(Editor(grid), Qt::Key_8, "8");
    ASSERT_TRUE(grid.Update());
    EXPECT_EQ(forms::TextOf(array.Value(0, 0)), "78");

    grid.setCurrentIndex(grid.model()->index(0, 1));
    Type(&grid, Qt::Key_X, "x");
    ASSERT_TRUE(grid.Update());
    EXPECT_EQ(array.Value(0, 1), dao::Variant("x"));
}

// Columns added in one go come out as wide as the same columns added one by
// one: never narrower than their captions, whether a caption is shorter or
// longer than a column's default width, and with the header as high.
struct ColumnsInOneGo {
    const char* name;
    QStringList before;
    QStringList captions;
};

void PrintTo(const ColumnsInOneGo& c, std::ostream* out) { *out << c.name; }

class ColumnsInOneGoTest : public ::testing::TestWithParam<ColumnsInOneGo> {};

TEST_P(ColumnsInOneGoTest, AreAsWideAsColumnsAddedOneByOne) {
    ScriptedDialogs dialogs;
    DbGrid singly;
    DbGrid together;
    for (const QString& caption : GetParam().before) {
        singly.AddColumn(caption);
        together.AddColumn(caption);
    }
    for (const QString& caption : GetParam().captions) singly.AddColumn(caption);
    together.AddColumns(GetParam().captions);
    singly.show();
    together.show();
    ASSERT_EQ(together.ColumnCount(), singly.ColumnCount());
    for (int col = 0; col < singly.ColumnCount(); ++col) {
        EXPECT_EQ(together.Columns(col)->Caption(), singly.Columns(col)->Caption());
        EXPECT_EQ(together.Columns(col)->Width(), singly.Columns(col)->Width()) << col;
    }
    EXPECT_EQ(together.ColumnsWidth(), singly.ColumnsWidth());
    EXPECT_EQ(together.horizontalHeader()->height(), singly.horizontalHeader()->height());
}

INSTANTIATE_TEST_SUITE_P(
    Captions, ColumnsInOneGoTest,
    ::testing::Values(
        ColumnsInOneGo{"ShortAndLong", {}, {"Id", "Proprietari/Inquilini del condominio", "Nome"}},
        ColumnsInOneGo{"AfterOthers", {"Codice", "Descrizione della scala e dell'edificio"},
                       {"Id Unità immobiliare", "Possesso (%)"}}),
    [](const ::testing::TestParamInfo<ColumnsInOneGo>& info) { return std::string(info.param.name); });

// The headers measure each caption once, until the grid's font changes: the
// row selector and the column captions then grow with it.
TEST(GridHeaders, GrowWithTheGridsFont) {
    ScriptedDialogs dialogs;
    forms::XArray array(3, 1);
    DbGrid grid;
    grid.AddColumn("Importo");
    grid.setArray(&array);
    grid.setRow(1);
    grid.show();
    const int selector = grid.verticalHeader()->sizeHint().width();
    const int captions = grid.horizontalHeader()->sizeHint().height();
    QFont larger = grid.font();
    larger.setPixelSize(QFontInfo(larger).pixelSize() * 2);
    grid.setFont(larger);
    EXPECT_GT(grid.verticalHeader()->sizeHint().width(), selector);
    EXPECT_GT(grid.horizontalHeader()->sizeHint().height(), captions);
}

// A header of ever other captions, or shown in ever other fonts, leaves the
// program no more sizes than its bounds, and every section still takes the
// size a plain header gives it, measured before or after the program
// started again from empty.
TEST(GridHeaders, KeepBoundedSizesAndStillFitTheirCaptions) {
    ScriptedDialogs dialogs;
    const int columns = int(forms::GridHeader::kMostCaptions * 3 / 2);
    QStandardItemModel model(1, columns);
    for (int c = 0; c < columns; ++c)
        model.setHeaderData(c, Qt::Horizontal, QStringLiteral("Colonna %1 ").arg(c) + QString(c % 13, u'm'));
    QTableView grid;
    grid.setHorizontalHeader(new forms::GridHeader(Qt::Horizontal, &grid));
    QTableView plain;
    for (QTableView* view : {&grid, &plain}) view->setModel(&model);
    const auto sameSizes = [&](const char* when) {
        for (QTableView* view : {&grid, &plain}) view->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
        for (int c = 0; c < columns; ++c)
            ASSERT_EQ(grid.horizontalHeader()->sectionSize(c), plain.horizontalHeader()->sectionSize(c)) << when << c;
        EXPECT_LE(GridHeaderSizesKept().captions, forms::GridHeader::kMostCaptions) << when;
    };
    sameSizes("every caption measured");
    sameSizes("measured again");
    QFont font = grid.font();
    for (int pixels = 8; pixels < 8 + forms::GridHeader::kMostFonts * 3 / 2; ++pixels) {
        font.setPixelSize(pixels);
        grid.horizontalHeader()->setFont(font);
        grid.horizontalHeader()->sizeHint();
    }
    EXPECT_LE(GridHeaderSizesKept().fonts, forms::GridHeader::kMostFonts);
    plain.horizontalHeader()->setFont(font);
    sameSizes("in the last font");
}

// A column narrower than the figures it shows widens to the widest of them in
// the font of its own row: a figure in a bold row needs its bold width,
// wherever that row stands among plain ones.
class FiguresInABoldRowTest : public ::testing::TestWithParam<int> {
protected:
    // Three rows with the same figure; `bold` says which of them are bold.
    static int FittedWidth(const std::function<bool(int)>& bold) {
        forms::XArray array(3, 1);
        for (int row = 0; row < 3; ++row) array.setValue(row, 0, dao::Variant(8888888888888.88));
        DbGrid grid;
        grid.AddColumn("N");
        grid.setRowStyle([bold](int row, forms::RowStyle& style) { style.Bold = bold(row); });
        grid.setArray(&array);
        return grid.Columns(0)->Width();
    }
};

TEST_P(FiguresInABoldRowTest, WidenTheColumnToTheirBoldWidth) {
    ScriptedDialogs dialogs;
    const int boldRow = GetParam();
    const int bold = FittedWidth([](int) { return true; });
    ASSERT_GT(bold, FittedWidth([](int) { return false; }));
    EXPECT_EQ(FittedWidth([boldRow](int row) { return row == boldRow; }), bold);
}

INSTANTIATE_TEST_SUITE_P(Rows, FiguresInABoldRowTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "First" : info.param == 1 ? "Middle" : "Last");
                         });

// A figure wider than its already wide column widens it to the width it
// needs alone, whatever narrower figures were measured before it: those must
// not let it pass for one that fits, in the grid's font or a bold row's, nor
// with tabs that lay it out far wider than its characters.
struct FigureAfterNarrowOnes {
    const char* name;
    QString text;
    bool bold;
};

void PrintTo(const FigureAfterNarrowOnes& c, std::ostream* out) { *out << c.name; }

class FigureAfterNarrowOnesTest : public ::testing::TestWithParam<FigureAfterNarrowOnes> {
protected:
    static constexpr int kWide = 150;
    // The column set `kWide` and fitted to `texts`, the last in a bold row when `bold`.
    static int FittedWidth(const QStringList& texts, bool bold) {
        forms::XArray array(int(texts.size()), 1);
        for (int row = 0; row < texts.size(); ++row) array.setValue(row, 0, dao::Variant(texts[row]));
        DbGrid grid;
        grid.AddColumn("N");
        grid.Columns(0)->setWidth(kWide);
        const int last = int(texts.size()) - 1;
        grid.setRowStyle([bold, last](int row, forms::RowStyle& style) { style.Bold = bold && row == last; });
        grid.setArray(&array);
        return grid.Columns(0)->Width();
    }
};

TEST_P(FigureAfterNarrowOnesTest, WidensTheColumnAsMuchAsAlone) {
    ScriptedDialogs dialogs;
    const FigureAfterNarrowOnes& figure = GetParam();
    const int alone = FittedWidth({figure.text}, figure.bold);
    ASSERT_GT(alone, kWide);
    EXPECT_EQ(FittedWidth({"1", "22", "333", figure.text}, figure.bold), alone);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, FigureAfterNarrowOnesTest,
    ::testing::Values(FigureAfterNarrowOnes{"Long", "123456789012345678901234567890", false},
                      FigureAfterNarrowOnes{"LongInABoldRow", "123456789012345678901234567890", true},
                      FigureAfterNarrowOnes{"WithTabs", "\t\t2", false}),
    [](const ::testing::TestParamInfo<FigureAfterNarrowOnes>& info) { return std::string(info.param.name); });
