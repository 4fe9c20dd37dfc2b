#include "support/GridTyping.h"

#include "platform/forms/DbGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace gridtyping {

namespace {

// Where a click on the column lands: the frozen columns show in a view of
// their own over the grid's left edge.
QTableView& ViewOf(forms::DbGrid& grid, int col) {
    if (col < grid.FrozenColumns())
        if (auto* frozen = grid.findChild<QTableView*>(QString(), Qt::FindDirectChildrenOnly)) return *frozen;
    return grid;
}

// The widget a user's key goes to: the open list while it shows, else the
// widget with the keyboard focus.
QWidget* KeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// A click (or a double click) on the cell, at the point `where` picks inside it.
void ClickInCell(forms::DbGrid& grid, int row, int col, const std::function<QPoint(QTableView&, const QRect&)>& where,
                 bool twice = false) {
    QTableView& view = ViewOf(grid, col);
    const QModelIndex index = view.model()->index(row, col);
    view.scrollTo(index);
    const QRect cell = view.visualRect(index);
    ASSERT_TRUE(index.isValid() && !cell.isEmpty()) << "the cell " << row << "," << col << " does not show";
    // A click on a window that is not in front brings it to the front first,
    // as the window manager does: the keys that follow go to that window.
    if (!view.window()->isActiveWindow()) {
        view.window()->activateWindow();
        QApplication::processEvents();
    }
    const QPoint point = where(view, cell);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    if (twice) {
        // The second press comes with the double click it makes, as the system sends them.
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }
    QApplication::processEvents();
}

}  // namespace

void ClickCell(forms::DbGrid& grid, int row, int col) {
    ClickInCell(grid, row, col, [](QTableView&, const QRect& cell) { return cell.center(); });
}

void DoubleClickCell(forms::DbGrid& grid, int row, int col) {
    ClickInCell(grid, row, col, [](QTableView&, const QRect& cell) { return cell.center(); }, true);
}

// The box stands where the view's style draws a cell's check indicator.
void ClickCheckBox(forms::DbGrid& grid, int row, int col) {
    ClickInCell(grid, row, col, [](QTableView& view, const QRect& cell) {
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = cell;
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view).center();
    });
}

void Key(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = KeyTarget();
    ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QApplication::processEvents();
}

void PasteOver(QWidget* widget, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

void Keys(const QString& keys) {
    for (const QChar c : keys) {
        if (c == QLatin1Char('\t')) Key(Qt::Key_Tab);
        else if (c == QLatin1Char('\n')) Key(Qt::Key_Return);
        else if (c == QChar(0x1b)) Key(Qt::Key_Escape);
        else {
            QWidget* target = KeyTarget();
            ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
            if (c.unicode() < 0x80) QTest::keyClick(target, c.toLatin1());
            else QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QApplication::processEvents();
        }
    }
}

void TypeKeys(forms::DbGrid& grid, int row, int col, const QString& keys) {
    ClickCell(grid, row, col);
    Keys(keys);
}

void ClickRowHeader(forms::DbGrid& grid, int row) {
    QHeaderView* header = grid.verticalHeader();
    const int y = header->sectionViewportPosition(row);
    ASSERT_TRUE(header->isVisible() && row >= 0 && row < header->count() && y >= 0)
        << "the row selector of row " << row << " does not show";
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->width() / 2, y + header->sectionSize(row) / 2));
    QApplication::processEvents();
}

QTableView* OpenList() {
    auto* list = qobject_cast<QTableView*>(QApplication::activePopupWidget());
    return list && list->isVisible() ? list : nullptr;
}

int ListEntriesShown() {
    QTableView* list = OpenList();
    if (!list) return -1;
    int shown = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QRect entry = list->visualRect(list->model()->index(row, 0));
        if (entry.top() >= 0 && entry.bottom() < list->viewport()->height()) ++shown;
    }
    return shown;
}

void ClickListEntry(const QString& text) {
    QTableView* list = OpenList();
    ASSERT_NE(list, nullptr) << "no drop-down list shows";
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex entry = list->model()->index(row, 0);
        if (entry.data().toString() != text) continue;
        list->scrollTo(entry);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(entry).center());
        QApplication::processEvents();
        return;
    }
    ADD_FAILURE() << "no entry \"" << text.toStdString() << "\" in the list";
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
