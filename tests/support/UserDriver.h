#pragma once
#include "support/ScriptedDialogs.h"

#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QMainWindow;
class QTreeView;
class QWidget;

namespace forms {
class DbGrid;
}

// Drives the program's windows as a user does, for the tests that walk a
// user's path: it finds a menu item by its Italian path, a toolbar button by
// its caption, a field by its label or object name, a grid cell by row and
// column caption and a button by its caption, then acts only through events a
// user makes (keys to the widget with the keyboard focus, mouse clicks on the
// widget, a menu item triggered from its opened menu as a click triggers it).
// It never calls into a window. The program's message and file boxes are
// answered by the scripted dialogs, queued before the action that shows them:
//
//   ScriptedDialogs dialogs;
//   UserDriver user(main, dialogs);
//   user.Menu("Acqua > Stampe > Ripartizione...");
//   QWidget& window = user.ActiveWindow();
//   user.Type(user.Field(window, "Cognome"), "Rossi");
//   forms::DbGrid& owners = user.Grid(window);
//   user.TypeInCell(owners, 0, "Cognome", "Bianchi");
//   user.Keys("\t");
//   dialogs.answer(dialogs::Answer::Yes);
//   user.Menu("Record > Salva");
//
// Every lookup that finds nothing, and every command a user could not reach
// (a hidden or disabled item, button or field), fails the running test. What
// needs no menu bar (fields, buttons, grids, keys) is static, for the windows
// that show before the main window or over it.
class UserDriver {
public:
    UserDriver(QMainWindow& main, dialogs::ScriptedDialogService& dialogs) : main_(main), dialogs_(dialogs) {}

    dialogs::ScriptedDialogService& Dialogs() { return dialogs_; }
    QMainWindow& Main() { return main_; }

    // Menus of the menu bar: "Acqua > Stampe > Ripartizione..." (captions
    // without "&", case ignored). Null when no item has that path.
    QAction* MenuItem(const QString& path) const;
    // True when a user can choose the item: it and every menu above it show and are enabled.
    bool CanChoose(const QString& path) const;
    // Opens each menu of the path as a user does, and chooses the item: false
    // (and a failure) when it is missing, hidden or disabled.
    bool Menu(const QString& path);
    // The window of type W the menu item opens; null when the item cannot be
    // chosen or another window shows.
    template <typename W>
    W* Open(const QString& path) {
        return Menu(path) ? dynamic_cast<W*>(&ActiveWindow()) : nullptr;
    }
    // Chooses the open window with that caption in the list below the items of
    // "Finestra", as a user goes back to a window left open.
    bool Window(const QString& caption);
    // Clicks the toolbar button with that caption ("Salva", "Vai al primo")
    // that shows and is enabled.
    bool Toolbar(const QString& caption);

    // The active child window of the main window; the main window itself when none.
    QWidget& ActiveWindow() const;
    // The top window shown last (a modal dialog, a message of the program).
    static QWidget* ModalWindow();

    // A field by the text of its label ("Cognome", "Cognome:" alike) or by
    // its object name; null when none shows.
    static QWidget* Field(QWidget& window, const QString& labelOrName);
    // A button by its caption, or by its tooltip for a "..." button that a
    // user tells from the others by hovering over it.
    static QAbstractButton* Button(QWidget& window, const QString& caption);
    // The grid with that object name; the first one that shows with none.
    static forms::DbGrid* Grid(QWidget& window, const QString& name = {});

    // Clicks into the field, selects what it holds and types the text.
    static void Type(QWidget* field, const QString& text);
    // Keys to the widget with the keyboard focus, one at a time: "\t" is Tab,
    // "\n" Enter, "\x1b" Esc; other characters are typed as they are.
    static void Keys(const QString& keys);
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A click on a button that shows and is enabled.
    static bool Click(QAbstractButton* button);
    // A click on the close button of a child window's frame, where the style draws it.
    static bool ClickCloseBox(QWidget& window);
    // A click on the caption of a child window's frame, where no other window covers it.
    static bool ClickCaption(QWidget& window);
    // Opens the drop-down list with a click and clicks its entry that reads `text`.
    static bool Choose(QWidget* list, const QString& text);
    // A click on the tab with that caption, of a tab bar that shows in the window.
    static bool ClickTab(QWidget& window, const QString& caption);

    // Clicks the cell of the row (the new-row line is RowCount()) under the column caption.
    static bool ClickCell(forms::DbGrid& grid, int row, const QString& column);
    // Clicks the cell and types into it: the first character opens its editor.
    static bool TypeInCell(forms::DbGrid& grid, int row, const QString& column, const QString& text);
    // Clicks the cell, then the button at its right edge.
    static bool ClickCellButton(forms::DbGrid& grid, int row, const QString& column);
    // Clicks the row selector of the row.
    static bool ClickRowHeader(forms::DbGrid& grid, int row);

    // Lists (item views): the row is the first whose first column reads
    // `text`, scrolled into view as a user scrolls to it.
    // A click on the row's text.
    static bool ClickListRow(QAbstractItemView& list, const QString& text);
    // A click on the row's check box.
    static bool ClickListCheckBox(QAbstractItemView& list, const QString& text);
    // A click on the header of the list's column with that caption.
    static bool ClickColumnHeader(QTreeView& list, const QString& caption);

    // Runs `action` on the first shown top window `match` accepts, as soon as
    // it shows (a modal window blocks its caller until it closes); fails the
    // test when none shows within `timeoutMs`, then runs `onTimeout`. Returns
    // the watch: a caller that learns the window will not show (the program
    // said why it does not open) stops it with StopWatching.
    static QPointer<QTimer> WhenShown(std::function<bool(QWidget&)> match, std::function<void(QWidget&)> action,
                                      int timeoutMs = 5000, std::function<void()> onTimeout = {});
    template <typename W>
    static QPointer<QTimer> WhenShown(std::function<void(W&)> action, int timeoutMs = 5000) {
        return WhenShown([](QWidget& w) { return dynamic_cast<W*>(&w) != nullptr; },
                         [action](QWidget& w) { action(dynamic_cast<W&>(w)); }, timeoutMs);
    }
    static void StopWatching(const QPointer<QTimer>& watch);

private:
    QMainWindow& main_;
    dialogs::ScriptedDialogService& dialogs_;
};

// A caption as a user reads it: every "&" of an accelerator removed.
QString PlainCaption(const QString& caption);
