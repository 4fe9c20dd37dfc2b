/*
 * Drives the program's widgets in a test with the mouse and key events of a user, and chooses menu
 * items through their actions. A test finds a control by its caption, label or name and hands it
 * to a method that clicks or types. When an acting method cannot find or reach its target it
 * records a failure that does not end the test, so later steps depend on the result being checked.
 * Keys go to whatever holds the keyboard, which is why the top window is activated before they are
 * sent. Pending events are processed after an action, so its direct effects can be seen on return.
 */
#include "support/UserDriver.h"

#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

// Ampersands are dropped from the widget's caption only, so the wanted text is given without them:
// "&Scale" matches " scale ".
bool SameCaption(const QString& caption, const QString& wanted) {
    return PlainCaption(caption).trimmed().compare(wanted.trimmed(), Qt::CaseInsensitive) == 0;
}

// A label's text as it reads beside its field: without "&" and a closing ":".
bool SameLabel(const QString& text, const QString& wanted) {
    // The last trim removes the blank that a chopped colon leaves: "&Nome :" becomes "Nome :",
    // then "Nome ", then "Nome". The wanted text may carry its colon or not.
    QString plain = PlainCaption(text).trimmed();
    QString want = wanted.trimmed();
    if (plain.endsWith(QLatin1Char(':'))) plain.chop(1);
    if (want.endsWith(QLatin1Char(':'))) want.chop(1);
    return plain.trimmed().compare(want.trimmed(), Qt::CaseInsensitive) == 0;
}

// The first match is returned even when it is hidden or disabled; callers that act on it test that
// themselves.
QAction* ItemIn(const QList<QAction*>& actions, const QString& caption) {
    for (QAction* action : actions)
        if (!action->isSeparator() && SameCaption(action->text(), caption)) return action;
    return nullptr;
}

// Qt counts the ancestors in both answers, so a control on a hidden page or in a disabled group is
// not reachable. Null is accepted, which lets callers pass on the result of a failed search or
// cast.
bool Reachable(const QWidget* widget) { return widget && widget->isVisible() && widget->isEnabled(); }

// The input control a label names: its buddy, the field of its form row, or
// the nearest input to its right on the same line.
QWidget* LabelledField(QLabel& label) {
    if (label.buddy()) return label.buddy();
    QWidget* parent = label.parentWidget();
    if (auto* form = parent ? qobject_cast<QFormLayout*>(parent->layout()) : nullptr) {
        int row = -1;
        QFormLayout::ItemRole role;
        form->getWidgetPosition(&label, &row, &role);
        // The row stays -1 when the label is not in this form, and a field that is itself a layout
        // has no widget. Both cases fall through to the search by position.
        if (row >= 0)
            if (QLayoutItem* item = form->itemAt(row, QFormLayout::FieldRole); item && item->widget()) return item->widget();
    }
    QWidget* best = nullptr;
    int bestDistance = 0;
    // Positions are mapped to the window, because the label and its field may lie in different
    // containers.
    const QRect at(label.mapTo(label.window(), QPoint(0, 0)), label.size());
    for (QWidget* candidate : label.window()->findChildren<QWidget*>()) {
        // A widget that takes no focus, such as a plain frame, cannot be the input.
        if (!candidate->isVisible() || candidate == &label || !candidate->focusPolicy()) continue;
        if (qobject_cast<QLabel*>(candidate)) continue;
        const QRect r(candidate->mapTo(label.window(), QPoint(0, 0)), candidate->size());
        // The two share a line when their heights overlap. For a label from 10 to 25 with its
        // right edge at 60, a field from 8 to 29 starting at 70 is on the line at distance 10, and
        // beats one starting at 200, at distance 140. A field to the left has a negative distance
        // and is left out.
        const bool sameLine = r.top() < at.bottom() && r.bottom() > at.top();
        const int distance = r.left() - at.right();
        if (sameLine && distance >= 0 && (!best || distance < bestDistance)) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

int ColumnIndex(const forms::DbGrid& grid, const QString& caption) {
    // Hidden or scrolled columns are not told apart here; ClickCell finds out whether the cell
    // shows. The result also serves as the column number in the view's model.
    for (int col = 0; col < grid.ColumnCount(); ++col)
        if (SameCaption(grid.Columns(col)->Caption(), caption)) return col;
    return -1;
}

// The view that shows the column: the frozen part of the grid for a frozen column.
QTableView& ViewOf(forms::DbGrid& grid, int col) {
    // With two frozen columns, columns 0 and 1 are looked for in the grid's own visible child
    // table and column 2 in the grid itself. A click sent to the wrong view would land on another
    // cell or on none.
    if (col < grid.FrozenColumns())
        for (QTableView* view : grid.findChildren<QTableView*>(Qt::FindDirectChildrenOnly))
            if (view->isVisible()) return *view;
    return grid;
}

// The window a user types into is the one on top: the modal window when one
// shows, else the active one, else the main window. Offscreen nothing
// activates a window by itself, so the top one is activated here, as a window
// manager does when a window shows.
void ActivateTopWindow() {
    QWidget* top = QApplication::activeModalWidget();
    // A menu closed by its chosen item stays the active window offscreen.
    if (!top && QApplication::activeWindow() && QApplication::activeWindow()->isVisible())
        top = QApplication::activeWindow();
    if (!top)
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && qobject_cast<QMainWindow*>(widget)) top = widget;
    // Keys call this one by one, so an active window returns at once and spares the wait.
    if (!top || QApplication::activeWindow() == top) return;
    top->activateWindow();
    // A window that did not come forward shows in what the caller types next.
    static_cast<void>(QTest::qWaitForWindowActive(top, 1000));
}

// A click lands on the window under the pointer, which the window manager
// brings to the front first (unless a modal window keeps the front).
void ActivateWindowOf(QWidget& widget) {
    ActivateTopWindow();
    QWidget* window = widget.window();
    // A modal window keeps the activation even when the widget to click belongs to another window.
    if (QApplication::activeModalWidget() || window->isActiveWindow()) return;
    window->activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(window, 1000));
    // Offscreen, a menu closed by its chosen item can keep the widgets'
    // activation to itself though the window is the active one.
    if (!window->isActiveWindow()) QApplication::setActiveWindow(window);
}

}  // namespace

QString PlainCaption(const QString& caption) {
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    return plain;
}

// The menus are read as they stand, without opening them, so entries that are added on opening may
// not be found. A hidden or disabled item is returned too, and a missing one gives null without a
// failure, so a test can check for absence.
QAction* UserDriver::MenuItem(const QString& path) const {
    const QStringList parts = path.split(QLatin1Char('>'));
    QList<QAction*> actions = main_.menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& part : parts) {
        found = ItemIn(actions, part);
        if (!found) return nullptr;
        // An item without a menu leaves an empty list, so any further part of the path finds
        // nothing and the answer is null.
        actions = found->menu() ? found->menu()->actions() : QList<QAction*>{};
    }
    return found;
}

// Asks what Menu would accept without opening anything or recording a failure, so a test can
// expect false. The visible and enabled state is tested at every level, since a disabled menu bars
// the items below it.
bool UserDriver::CanChoose(const QString& path) const {
    QList<QAction*> actions = main_.menuBar()->actions();
    QAction* item = nullptr;
    for (const QString& part : path.split(QLatin1Char('>'))) {
        item = ItemIn(actions, part);
        if (!item || !item->isVisible() || !item->isEnabled()) return false;
        actions = item->menu() ? item->menu()->actions() : QList<QAction*>{};
    }
    // A path that ends on a submenu names nothing to choose, hence false.
    return item && !item->menu();
}

bool UserDriver::Menu(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('>'));
    QList<QAction*> actions = main_.menuBar()->actions();
    QList<QMenu*> opened;
    QAction* item = nullptr;
    // The innermost menu is hidden first, so no submenu is left open without its parent.
    const auto closeAll = [&opened] {
        for (auto it = opened.rbegin(); it != opened.rend(); ++it) (*it)->hide();
    };
    for (const QString& part : parts) {
        item = ItemIn(actions, part);
        if (!item || !item->isVisible() || !item->isEnabled()) {
            closeAll();
            ADD_FAILURE() << "no item a user can choose at \"" << part.trimmed().toStdString() << "\" of \""
                          << path.toStdString() << "\"";
            return false;
        }
        // The menus open in steps of 20 pixels: the first at (20, 20), the second at (40, 40), as
        // the count is taken before the menu is added.
        if (QMenu* menu = item->menu()) {
            // Opening the menu runs what fills it before it shows.
            menu->popup(main_.mapToGlobal(QPoint(20 * (opened.size() + 1), 20 * (opened.size() + 1))));
            opened << menu;
            // The entries are read after the popup; read earlier, those filled in on opening would
            // be missed.
            actions = menu->actions();
        }
    }
    if (item->menu()) {
        closeAll();
        ADD_FAILURE() << "\"" << path.toStdString() << "\" is a menu, not an item";
        return false;
    }
    // A click on the item closes the menus, then the item acts.
    closeAll();
    // The action runs inside this call. If it opens a dialog with exec, Menu does not return until
    // the dialog closes, so a WhenShown that is to handle the dialog has to be set up beforehand.
    item->activate(QAction::Trigger);
    QApplication::processEvents();
    return true;
}

bool UserDriver::Window(const QString& caption) {
    QAction* windows = ItemIn(main_.menuBar()->actions(), QStringLiteral("Finestra"));
    QMenu* menu = windows ? windows->menu() : nullptr;
    if (!menu) {
        ADD_FAILURE() << "no menu \"Finestra\"";
        return false;
    }
    // Opening the menu lists the open windows, each as its number and caption.
    menu->popup(main_.mapToGlobal(QPoint(20, 20)));
    QString entry;
    for (QAction* action : menu->actions()) {
        const QString plain = PlainCaption(action->text());
        const int blank = plain.indexOf(QLatin1Char(' '));
        // For "2 Scale" the part before the blank is 2 and the rest is compared with the caption.
        // A first word that is not a number converts to 0, so the menu's ordinary commands are
        // passed over. When several windows share the caption, the last one listed is taken.
        if (blank > 0 && plain.left(blank).toInt() > 0 && SameCaption(plain.mid(blank + 1), caption)) entry = plain;
    }
    // The menu is closed before Menu opens it again for the choice. The entry keeps its number,
    // which tells windows of the same caption apart.
    menu->hide();
    if (entry.isEmpty()) {
        ADD_FAILURE() << "no open window \"" << caption.toStdString() << "\" in the menu \"Finestra\"";
        return false;
    }
    return Menu(QStringLiteral("Finestra > ") + entry);
}

bool UserDriver::Toolbar(const QString& caption) {
    for (QToolBar* bar : main_.findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && SameCaption(action->text(), caption)) {
                auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                // A button that is hidden or disabled is passed over without a failure, since
                // another toolbar may hold a usable one with the same caption. An action shown by
                // something other than a tool button gives null from the cast and is passed over
                // too.
                if (!Reachable(button) || !action->isVisible() || !action->isEnabled()) continue;
                QTest::mouseClick(button, Qt::LeftButton);
                QApplication::processEvents();
                return true;
            }
    ADD_FAILURE() << "no toolbar button \"" << caption.toStdString() << "\" that a user can click";
    return false;
}

// Returns the widget inside the active MDI frame, not the frame, which is what ClickCaption and
// ClickCloseBox expect. With no active subwindow the main window stands in, so there is always a
// window to search.
QWidget& UserDriver::ActiveWindow() const {
    auto* area = main_.findChild<QMdiArea*>();
    QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
    return sub && sub->widget() ? *sub->widget() : static_cast<QWidget&>(main_);
}

QWidget* UserDriver::ModalWindow() { return QApplication::activeModalWidget(); }

// Label texts are tried before object names, so a label wins when both match. A matching label
// without a field does not end the search. The field may be disabled; Type tests that.
QWidget* UserDriver::Field(QWidget& window, const QString& labelOrName) {
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible() && SameLabel(label->text(), labelOrName))
            if (QWidget* field = LabelledField(*label)) return field;
    for (QWidget* widget : window.findChildren<QWidget*>(labelOrName))
        if (widget->isVisible()) return widget;
    ADD_FAILURE() << "no field \"" << labelOrName.toStdString() << "\" shows in " << window.windowTitle().toStdString();
    return nullptr;
}

QAbstractButton* UserDriver::Button(QWidget& window, const QString& caption) {
    // The tooltip is compared as well, so a button that shows only an icon can be found by its
    // hint. A disabled button is returned too, and it is Click that refuses it.
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisible() && (SameCaption(button->text(), caption) || SameCaption(button->toolTip(), caption)))
            return button;
    ADD_FAILURE() << "no button \"" << caption.toStdString() << "\" shows in " << window.windowTitle().toStdString();
    return nullptr;
}

forms::DbGrid* UserDriver::Grid(QWidget& window, const QString& name) {
    // An empty name accepts the first visible grid, enough for a window with a single one.
    for (forms::DbGrid* grid : window.findChildren<forms::DbGrid*>())
        if (grid->isVisible() && (name.isEmpty() || grid->objectName() == name)) return grid;
    ADD_FAILURE() << "no grid \"" << name.toStdString() << "\" shows in " << window.windowTitle().toStdString();
    return nullptr;
}

void UserDriver::Type(QWidget* field, const QString& text) {
    if (!Reachable(field)) {
        ADD_FAILURE() << "the field to type \"" << text.toStdString() << "\" into is missing, hidden or disabled";
        return;
    }
    QWidget* target = field;
    // In an editable list the inner line edit takes the text, so the click and the focus go there.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) target = combo->lineEdit();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(4, target->height() / 2));
    // A click does not give the focus to a control whose focus policy excludes it, and the keys
    // below would then go to another widget.
    if (QApplication::focusWidget() != target) target->setFocus(Qt::MouseFocusReason);
    // Home and Shift+End select the line, so the first character typed replaces the old text. An
    // empty text types nothing, so Delete clears the selection instead.
    Key(Qt::Key_Home);
    Key(Qt::Key_End, Qt::ShiftModifier);
    if (!text.isEmpty()) Keys(text);
    else Key(Qt::Key_Delete);
}

void UserDriver::Key(int key, Qt::KeyboardModifiers modifiers) {
    ActivateTopWindow();
    // Without a widget, QTest sends the key to whatever holds the keyboard at that moment. A key
    // that moves the focus or opens a dialog therefore redirects the next one, as it does for a
    // user.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key), modifiers);
    QApplication::processEvents();
}

void UserDriver::Keys(const QString& keys) {
    // Each character is sent by itself with the top window looked up anew, because an earlier one
    // may have opened or closed a window. Tab, line break and escape characters become their keys,
    // so "12\t" types 12 and leaves the field.
    for (const QChar c : keys) {
        if (c == QLatin1Char('\t')) Key(Qt::Key_Tab);
        else if (c == QLatin1Char('\n')) Key(Qt::Key_Return);
        else if (c == QChar(0x1b)) Key(Qt::Key_Escape);
        else {
            ActivateTopWindow();
            // The character form of keyClick is used for ASCII only. A letter such as "è" (0xE8)
            // goes as an unknown key that carries its text, which is what an input inserts.
            if (c.unicode() < 0x80)
                QTest::keyClick(static_cast<QWidget*>(nullptr), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            QApplication::processEvents();
        }
    }
}

bool UserDriver::Click(QAbstractButton* button) {
    if (!Reachable(button)) {
        ADD_FAILURE() << "the button to click is missing, hidden or disabled";
        return false;
    }
    // The button is not used after this, since the click may close and delete its window. True
    // means that the click was sent, not that it had an effect.
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    return true;
}

bool UserDriver::ClickCaption(QWidget& window) {
    // The window passed is the one inside the frame, so its parent is the frame. A window outside
    // the MDI area gives null here and is reported.
    auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    if (!Reachable(frame)) {
        ADD_FAILURE() << "no frame shows around " << window.windowTitle().toStdString();
        return false;
    }
    // The caption is painted by the frame and is no widget of its own, so its place is asked of
    // the style. The option describes the frame's title bar: its flags decide which buttons are
    // drawn, and so what is left for the label.
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = frame->windowFlags();
    option.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
    const QPoint caption =
        frame->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, frame).center();
    // Subwindows overlap as siblings, and childAt gives the topmost one at the point. Without this
    // test the click would reach a frame that a user could not hit there.
    if (frame->parentWidget()->childAt(frame->mapToParent(caption)) != frame) {
        ADD_FAILURE() << "another window covers the caption of " << window.windowTitle().toStdString();
        return false;
    }
    ActivateWindowOf(*frame);
    QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, caption);
    QApplication::processEvents();
    return true;
}

bool UserDriver::ClickCloseBox(QWidget& window) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    if (!Reachable(frame)) {
        ADD_FAILURE() << "no frame with a close box shows around " << window.windowTitle().toStdString();
        return false;
    }
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = frame->windowFlags();
    // A style may lay out the buttons of a minimised or maximised frame differently, so it is told
    // the state.
    option.titleBarState = int(frame->windowState()) | int(QStyle::State_Active);
    option.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
    const QRect button =
        frame->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, frame);
    // A style gives no valid rectangle for a button that the frame's flags leave out.
    if (!button.isValid()) {
        ADD_FAILURE() << "the frame of " << window.windowTitle().toStdString() << " draws no close box";
        return false;
    }
    // The frame knows which of its buttons is under the pointer from the pointer's moves.
    QMouseEvent move(QEvent::MouseMove, button.center(), frame->mapToGlobal(button.center()), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &move);
    // The window may refuse to close or be deleted by the click, so true says only that the box
    // was clicked. Neither the window nor the frame is used afterwards.
    QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, button.center());
    QApplication::processEvents();
    return true;
}

bool UserDriver::Choose(QWidget* list, const QString& text) {
    auto* combo = qobject_cast<QComboBox*>(list);
    if (!Reachable(combo)) {
        ADD_FAILURE() << "the list to choose \"" << text.toStdString() << "\" in is missing, hidden or disabled";
        return false;
    }
    // Entries are matched exactly, with case and blanks, unlike captions.
    const int entry = combo->findText(text);
    if (entry < 0) {
        ADD_FAILURE() << "no entry \"" << text.toStdString() << "\" in the list " << combo->objectName().toStdString();
        return false;
    }
    ActivateTopWindow();
    QTest::mouseClick(combo, Qt::LeftButton);
    QApplication::processEvents();
    QAbstractItemView* view = combo->view();
    if (!Reachable(view)) combo->showPopup();  // an editable list opens on its arrow
    // The index is taken in the column the list displays, and its rectangle is read after
    // scrolling, since a row out of view has no place to click.
    const QModelIndex index = view->model()->index(entry, combo->modelColumn());
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
    QApplication::processEvents();
    // Reports whether the entry is the current one after the events, so a handler that puts the
    // old choice back gives false. No failure is recorded in that case, which leaves the verdict
    // to the caller.
    return combo->currentIndex() == entry;
}

bool UserDriver::ClickTab(QWidget& window, const QString& caption) {
    for (QTabBar* bar : window.findChildren<QTabBar*>()) {
        // A window can hold several tab bars, so one that cannot be reached is skipped and the
        // caption is sought in the next.
        if (!Reachable(bar)) continue;
        for (int tab = 0; tab < bar->count(); ++tab)
            if (bar->isTabVisible(tab) && bar->isTabEnabled(tab) && SameCaption(bar->tabText(tab), caption)) {
                ActivateTopWindow();
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
                QApplication::processEvents();
                return true;
            }
    }
    ADD_FAILURE() << "no tab \"" << caption.toStdString() << "\" shows in " << window.windowTitle().toStdString();
    return false;
}

bool UserDriver::ClickCell(forms::DbGrid& grid, int row, const QString& column) {
    const int col = ColumnIndex(grid, column);
    if (col < 0 || !Reachable(&grid)) {
        ADD_FAILURE() << "no column \"" << column.toStdString() << "\" in a grid a user can reach";
        return false;
    }
    // A click activates the window under the pointer, as a window manager does.
    ActivateTopWindow();
    QTableView& view = ViewOf(grid, col);
    const QModelIndex index = view.model()->index(row, col);
    // Scrolling comes first, because the rectangle is measured in the viewport as it is scrolled
    // now.
    view.scrollTo(index);
    const QRect cell = view.visualRect(index);
    // A row or column outside the model gives an invalid index, and a hidden one an empty
    // rectangle; neither is clicked.
    if (!index.isValid() || cell.isEmpty()) {
        ADD_FAILURE() << "the cell of row " << row << " under \"" << column.toStdString() << "\" does not show";
        return false;
    }
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
    return true;
}

bool UserDriver::TypeInCell(forms::DbGrid& grid, int row, const QString& column, const QString& text) {
    if (!ClickCell(grid, row, column)) return false;
    // Nothing is sent to end the edit, so the text has to carry its own "\t" or "\n" when the cell
    // is to be left.
    Keys(text);
    return true;
}

bool UserDriver::ClickCellButton(forms::DbGrid& grid, int row, const QString& column) {
    // The first click makes the cell current, before the second one aims at its button.
    if (!ClickCell(grid, row, column)) return false;
    const int col = ColumnIndex(grid, column);
    QTableView& view = ViewOf(grid, col);
    // The rectangle is measured again, since the first click may have scrolled the grid. The
    // button is taken as a square at the cell's right end: with the right edge at 199 and a height
    // of 20, the click lands at x = 189.
    const QRect cell = view.visualRect(view.model()->index(row, col));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(cell.right() - cell.height() / 2, cell.center().y()));
    QApplication::processEvents();
    return true;
}

namespace {

// The row of the list whose first column reads the text, scrolled into view;
// invalid (and a failure) when the list does not show it.
QModelIndex ListRow(QAbstractItemView& list, const QString& text) {
    const QAbstractItemModel* model = list.model();
    if (Reachable(&list) && model)
        for (int row = 0; row < model->rowCount(list.rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, list.rootIndex());
            // The text has to match exactly. Only the rows directly under the list's root are
            // looked at, not the children of a tree's rows.
            if (index.data(Qt::DisplayRole).toString() != text) continue;
            list.scrollTo(index);
            // A row that stays without a rectangle is skipped, so a later row with the same text
            // can still be found.
            if (!list.visualRect(index).isEmpty()) return index;
        }
    ADD_FAILURE() << "no row \"" << text.toStdString() << "\" shows in " << list.objectName().toStdString();
    return {};
}

void ClickListAt(QAbstractItemView& list, const QPoint& at) {
    ActivateTopWindow();
    // The point is in viewport coordinates, the ones visualRect answers in.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

}  // namespace

bool UserDriver::ClickListRow(QAbstractItemView& list, const QString& text) {
    const QModelIndex index = ListRow(list, text);
    if (!index.isValid()) return false;
    ClickListAt(list, list.visualRect(index).center());
    return true;
}

bool UserDriver::ClickListCheckBox(QAbstractItemView& list, const QString& text) {
    const QModelIndex index = ListRow(list, text);
    if (!index.isValid()) return false;
    // Where the style draws the row's check box.
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = list.visualRect(index);
    // Without this feature the style reserves no room for a check box, and its rectangle would not
    // be where the row draws it.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    ClickListAt(list, list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).center());
    return true;
}

bool UserDriver::ClickColumnHeader(QTreeView& list, const QString& caption) {
    const QAbstractItemModel* model = list.model();
    QHeaderView* header = list.header();
    for (int column = 0; model && column < model->columnCount(list.rootIndex()); ++column) {
        if (!SameCaption(model->headerData(column, Qt::Horizontal).toString(), caption)) continue;
        // The column was found but cannot be clicked, so the search ends and the failure below is
        // recorded.
        if (!Reachable(header) || header->isSectionHidden(column)) break;
        ActivateTopWindow();
        // The position already allows for horizontal scrolling: a section at 120 that is 80 wide
        // is clicked at 160.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
        QApplication::processEvents();
        return true;
    }
    ADD_FAILURE() << "no column \"" << caption.toStdString() << "\" shows in " << list.objectName().toStdString();
    return false;
}

bool UserDriver::ClickRowHeader(forms::DbGrid& grid, int row) {
    ActivateWindowOf(grid);
    QHeaderView* header = grid.verticalHeader();
    // The position is -1 for a hidden or unknown row and negative for one scrolled off above, and
    // the test below refuses both. Nothing is scrolled here, unlike in ClickCell.
    const int y = header->sectionViewportPosition(row);
    if (!Reachable(header) || row < 0 || row >= header->count() || y < 0) {
        ADD_FAILURE() << "the row selector of row " << row << " does not show";
        return false;
    }
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->width() / 2, y + header->sectionSize(row) / 2));
    QApplication::processEvents();
    return true;
}

// Has to be called before the step that opens the window. The timer also fires inside a dialog's
// own event loop, so the action can work on a modal window while the call that opened it is still
// waiting.
QPointer<QTimer> UserDriver::WhenShown(std::function<bool(QWidget&)> match, std::function<void(QWidget&)> action,
                                       int timeoutMs, std::function<void()> onTimeout) {
    auto* timer = new QTimer;
    // The clock is shared with the lambda, which outlives this call.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, match, action, timeoutMs, onTimeout] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && match(*widget)) {
                // The timer stops before the action, which may run events of its own; still
                // running, it would find the window again and act twice. Deleting it later keeps
                // the lambda alive while it executes.
                timer->stop();
                timer->deleteLater();
                action(*widget);
                return;
            }
        // The limit is tested after the search, so a window found on the last tick still counts.
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            QStringList showing;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->isVisible())
                    showing << QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" \"") +
                                   widget->windowTitle() + QLatin1Char('"');
            ADD_FAILURE() << "the expected window did not show; showing: " << showing.join(QStringLiteral(", ")).toStdString();
            // An optional way out for the caller, for example to close a dialog that would
            // otherwise keep the test waiting.
            if (onTimeout) onTimeout();
        }
    });
    timer->start();
    // The pointer turns null once the timer is deleted, so the caller can tell that the watch is
    // over.
    return timer;
}

void UserDriver::StopWatching(const QPointer<QTimer>& watch) {
    // A watch that has acted or timed out and is deleted needs nothing more. Stopping one that
    // still runs records no failure and does not call onTimeout.
    if (!watch) return;
    watch->stop();
    watch->deleteLater();
}
