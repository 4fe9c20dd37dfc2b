/*
 * Fills grid cells for the tests, either with key events sent to a cell's editor or by handing the
 * value straight to the grid. None of the helpers commits the row; the caller does that.
 */
#include "GridTyping.h"

#include "platform/forms/DbGrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace gridtyping {

void TypeKeys(forms::DbGrid& grid, int row, int col, const QString& keys) {
    // Closed editors wait for deferred deletion and would still be found by findChild, which could
    // then return an old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // editors closed before
    grid.setRow(row);
    grid.setCol(col);
    const QModelIndex cell = grid.model()->index(row, col);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    // The first key replaces the cell's old text instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, keys);
}

void Paste(forms::DbGrid& grid, int row, int col, const dao::Variant& value) {
    grid.setRow(row);
    grid.cellEdited(row, col, value);
}

void NewRow(forms::DbGrid& grid, const QList<QPair<int, dao::Variant>>& cells) {
    const int row = grid.RowCount();
    grid.setRow(row);
    for (const auto& [col, value] : cells) grid.cellEdited(row, col, value);
}

}  // namespace gridtyping
