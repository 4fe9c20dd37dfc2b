#include "platform/forms/DbGrid.h"

#include "FormsDb.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/XArray.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

using forms::DbGrid;

namespace {

// Rows of an owners grid: id of the person, surname, share, note.
class GridFeaturesTest : public ::testing::Test {
protected:
    GridFeaturesTest() : array(3, 4) {
        db.addAdministrators(3);
        people.setDatabaseName(db.path());
        people.setRecordSource("SELECT [Id Amministratore], [Amministratore], [Codice amministratore] FROM "
                               "[Ana_Amministratore] ORDER BY [Amministratore]");
        people.Refresh();
        dropDown.setRowSource(&people);
        dropDown.setListField("Amministratore");
        dropDown.setBoundField("Id Amministratore");
        dropDown.setValueTranslate(true);
        for (int r = 0; r < 3; ++r) {
            array.setValue(r, 0, dao::Variant(r + 1));
            array.setValue(r, 1, dao::Variant(1234.5 * (r + 1)));
            array.setValue(r, 2, dao::Variant("prima\r\nseconda"));
        }
        grid.AddColumn("Persona")->setDropDown(&dropDown);
        grid.AddColumn("Importo")->setNumberFormat("#,##0.00");
        grid.AddColumn("Nota")->setMultiLine(true);
        grid.AddColumn("Apri")->setButton(true);
        grid.setArray(&array);
        grid.resize(400, 200);
        grid.show();
    }

    ScriptedDialogs dialogs;
    FormsDb db;
    forms::DataControl people;
    forms::GridDropDown dropDown;
    forms::XArray array;
    DbGrid grid;
};

}  // namespace

TEST_F(GridFeaturesTest, CellsShowTranslatedNumberFormattedAndMultiLineValues) {
    EXPECT_EQ(grid.CellText(1, 0), "Amm 02");
    EXPECT_EQ(grid.CellValue(1, 0), dao::Variant(2));
    EXPECT_EQ(grid.CellText(1, 1), "2.469,00");
    EXPECT_EQ(grid.CellText(0, 2), "prima\nseconda");
}

TEST_F(GridFeaturesTest, ADropDownChoiceStoresTheBoundValueAndReportsTheRow) {
    QHash<QString, dao::Variant> chosen;
    QObject::connect(&grid, &DbGrid::DropDownChosen, [&](int col, const QHash<QString, dao::Variant>& fields) {
        EXPECT_EQ(col, 0);
        chosen = fields;
    });
    const QModelIndex cell = grid.model()->index(0, 0);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    auto* combo = grid.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    combo->setEditText("amm 03");
    ASSERT_TRUE(grid.Update());
    EXPECT_EQ(array.Value(0, 0), dao::Variant(3));
    EXPECT_EQ(chosen.value("Codice amministratore"), dao::Variant(3));
}

TEST_F(GridFeaturesTest, RowStylesComeFromTheWindowsCallback) {
    grid.setRowStyle([](int row, forms::RowStyle& style) {
        style.Italic = row == 1;
        if (row == 2) style.ForeColor = QColor(255, 0, 0);
    });
    const auto font = [&](int row) { return grid.model()->index(row, 1).data(Qt::FontRole); };
    EXPECT_FALSE(font(0).isValid());
    EXPECT_TRUE(font(1).value<QFont>().italic());
    EXPECT_EQ(grid.model()->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
}

TEST_F(GridFeaturesTest, TheFrozenColumnStaysWhileTheOthersScroll) {
    for (int i = 0; i < 4; ++i) grid.Columns(i)->setWidth(150);
    grid.setFrozenColumns(1);
    auto* frozen = grid.findChild<QTableView*>();
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_FALSE(frozen->isColumnHidden(0));
    EXPECT_TRUE(frozen->isColumnHidden(1));
    EXPECT_EQ(frozen->width(), 150);
    const QPoint where = frozen->pos();
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    EXPECT_GT(grid.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(frozen->pos(), where);
    EXPECT_EQ(frozen->selectionModel(), grid.selectionModel());
}

TEST_F(GridFeaturesTest, TheButtonOfTheCurrentCellAndTheWindowsMenu) {
    int clicked = -1;
    QObject::connect(&grid, &DbGrid::ButtonClick, [&](int col) { clicked = col; });
    const QModelIndex cell = grid.model()->index(1, 3);
    grid.setCurrentIndex(cell);
    const QRect rect = grid.visualRect(cell);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(rect.right() - 2, rect.center().y()),
                      grid.viewport()->mapToGlobal(QPointF(rect.right() - 2, rect.center().y())), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &press);
    EXPECT_EQ(clicked, 3);

    QMenu menu;
    menu.addAction("Nuovo");
    grid.setPopupMenu(&menu);
    QContextMenuEvent context(QContextMenuEvent::Mouse, rect.center(), grid.viewport()->mapToGlobal(rect.center()));
    QApplication::sendEvent(grid.viewport(), &context);
    EXPECT_TRUE(menu.isVisible());
    menu.close();
}
