#pragma once
#include "data/MainWindowLink.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>

class QAction;
class QComboBox;
class QLineEdit;
class QWidget;

namespace data {

class ChildForm;
class ReportForm;

// The preview's menus of check-marked items, whose index is the value the
// item stands for (page border, table border, pen style, pen width).
enum class CheckedMenu { mnAnteprimaBordoPaginaItem, mnAnteprimaBordoTabellaItem, mnAnteprimaBordoStyleItem,
                         mnAnteprimaBordoWidthItem };

// What the record engine and the child windows ask of the main window, which
// lives above them (the shell implements it in frmMain and installs it when it
// loads). The defaults stand for a program with no main window: no active
// child, an empty status bar, no menus.
class MainForm : public MainWindowLink {
public:
    // The text of status panel 1, the program's message line.
    virtual QString StatusMessage() const { return {}; }
    // The active child window, or none.
    virtual ChildForm* ActiveForm() const { return nullptr; }
    QString ActiveFormCaption() const override;
    // Brings the Record menu in step with the active window's record when that
    // record is no longer in the state (new, stored, none) the menu was set
    // for: a list read again without a record command (after a modal window,
    // a pick list, a find) may leave a new record or reach one.
    virtual void RecordItems_Refresh() {}
    // Puts the menus and toolbar back to the state of no active window.
    virtual void Menu_Deactivate() {}
    // What every data window calls on load: status panel 1 = "_" and the
    // engine's QueryUnload_Cancel cleared.
    virtual void Initialize();
    // Shows a child window (not modally) and brings it to the front; the
    // first time, the window's load runs before it shows.
    virtual void ShowChild(ChildForm& form);
    // Writes the caption and the status panel that names the current
    // administrator and condominium.
    virtual void SetCaption() {}
    // The id of the current condominium as text, "" when there is none.
    virtual QString IdCondominio() const { return {}; }
    // Makes the condominium used last current again, or lets the user choose
    // or create one, as at start-up.
    virtual void OpenUltimoCondominio() {}
    // The main-menu panel when it is loaded, else none: it does not count as
    // an open window where only the main window may be open.
    virtual QWidget* MainMenuPanel() const { return nullptr; }

    // The indexes in the Record menu of "Nuovo", "Salva" and "Elimina", found
    // when the main window loads; -1 (no item) until then. A window's own
    // Menu_Activate hides or shows those items by them.
    std::int16_t iRecAddNew = -1;
    std::int16_t iRecUpdate = -1;
    std::int16_t iRecDelete = -1;
    // The item of the Record menu at an index; none out of range.
    virtual QAction* mnRecItem(int index) const {
        (void)index;
        return nullptr;
    }
    // Shows or hides, enables or disables a Record item by its index; an
    // index with no item changes nothing. What a window sets lasts while it is active.
    void SetRecordItemVisible(int index, bool visible) const;
    void SetRecordItemEnabled(int index, bool enabled) const;
    bool RecordItemVisible(int index) const;
    // Pops the Record menu up as a context menu at a point of the screen; with
    // no point, where the mouse is.
    virtual void PopupRecordMenu(const QPoint& at) { (void)at; }
    void PopupRecordMenu();

    // The index of the item that bears the check mark in one of the preview's
    // menus (the lowest first), 0 when none does: the report windows take the
    // table border chosen in the "&Bordo" menu this way.
    virtual std::int16_t Menu_GetChecked(CheckedMenu menu) const {
        (void)menu;
        return 0;
    }
    // Puts the check mark on the item of that index alone.
    virtual void Menu_SetChecked(CheckedMenu menu, int index) {
        (void)menu;
        (void)index;
    }
    // The toolbar's font box: its text is the font of the next report, its
    // list the fonts of the printer named by cmbFontNameTag. None without a main window.
    virtual QComboBox* cmbFontName() const { return nullptr; }
    QString cmbFontNameTag;
    // The toolbar's box of the font-size percentage of the active report window.
    virtual QLineEdit* txtFontSizePerc() const { return nullptr; }
    // Loads the preview's controls of the main window (font box, percentage
    // box, the check marks of the border and pen menus) from a report window;
    // each report window calls it when it becomes active.
    virtual void Anteprima_SyncMenu(ReportForm& window) { (void)window; }
    // The inner size of the client area where child windows open, for the
    // windows that place or size themselves in it.
    virtual QSize ClientAreaSize() const { return {}; }
};

// The main window in use; a do-nothing one when none is installed.
MainForm& frmMain();

// Installs the main window (nullptr removes it) both here and as the data
// layer's MainWindowLink; returns the previous one.
MainForm* SetFrmMain(MainForm* form);

// The no-message mark of status panel 1.
using platform::kNoMessage;

}  // namespace data
