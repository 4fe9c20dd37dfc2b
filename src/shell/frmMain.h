#pragma once
#include "data/ui/ChildForm.h"
#include "data/ui/MainForm.h"
#include "data/ui/RecordCommands.h"
#include "shell/CommandKeys.h"
#include "shell/CondominiumCaption.h"
#include "shell/MenuTree.h"
#include "shell/Openers.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace shell {

// The main window: the frame of every child window, with the menus, the
// toolbar and the status bar that follow the active child window.
//
// The constructor is the window's creation (menus, border items, toolbar and
// status bar laid out); Form_Load is its load (item indexes, toolbar buttons,
// caption, background, the databases opened). Closing the window runs the
// program's shut-down.
// What the Record menu was set for: a new record, stored records, or none.
enum class RecordState { Adding, Records, Empty };

class frmMain : public QMainWindow, public data::MainForm {
public:
    frmMain();
    ~frmMain() override;

    // Load: Menu_InitIndexes, Toolbar_Build, SetCaption, the background
    // colour, then the databases opened in the status window.
    void Form_Load();
    // Fits menus and toolbar to the active child window and its record state.
    void Menu_Activate() override;
    // Menu_Activate, when the active window's record state is no longer the
    // one the Record menu was set for.
    void RecordItems_Refresh() override;
    // Puts menus and toolbar back as for no active window; a child window that
    // closes calls it while still loaded.
    void Menu_Deactivate() override;
    // Caption with the version text; status panel 2 with the administrator and
    // the condominium; the current administrator follows the condominium; the
    // main-menu panel, when loaded, rewrites its title (its WriteTitle, called by name).
    void SetCaption() override;
    // Shows a condominium's caption as read, all of it at once: the current
    // administrator becomes its administrator, panel 2 its text, and the
    // main-menu panel rewrites its title.
    void ShowCaption(const CondominiumCaption& caption);
    // The main-menu panel (the window named "frmMenu") when it is loaded; none otherwise.
    QWidget* MainMenuPanel() const override;

    // The program's shut-down: the query-unloads, every child window's
    // unload, the databases closed (and backed up when the option is on), the
    // other windows unloaded. False when a window refused to close.
    bool Shutdown();
    // True once the shut-down ran: the program is ending.
    bool Ended() const { return ended_; }

    QString StatusMessage() const override;
    data::ChildForm* ActiveForm() const override { return active_; }
    void ShowChild(data::ChildForm& form) override;
    QString IdCondominio() const override;
    void OpenUltimoCondominio() override;
    QAction* mnRecItem(int index) const override { return menus_.mnRecItem.item(index); }
    void PopupRecordMenu(const QPoint& at) override;
    using data::MainForm::PopupRecordMenu;
    std::int16_t Menu_GetChecked(data::CheckedMenu menu) const override;
    void Menu_SetChecked(data::CheckedMenu menu, int index) override;
    void Anteprima_SyncMenu(data::ReportForm& window) override;
    QSize ClientAreaSize() const override;

    // Runs the commands of the menus and the toolbar, resolved from their keys
    // when the items and buttons were built.
    std::function<void(Command command)> CommandRouter;
    // Runs the item or button of a key ("File.Esci"): its command, or the
    // window it opens; nothing for a key that names neither.
    void RunCommand(const QString& key);
    // Runs the item of "&Principale" with that index (the panel's buttons
    // stand for them); an index with no item, or a separator, does nothing.
    void MenuShell_Main(int index);
    // A toolbar button's command, routed by the root of its key ("File",
    // "Record", "Ordinamento rapido", "Albero", "Anteprima"); a hidden or
    // disabled button, or another root, does nothing.
    void Toolbar_ButtonClick(QAction* button);

    const MenuTree& Menus() const { return menus_; }
    QToolBar* Toolbar() const { return toolbar_; }
    // A toolbar button by key (letter case ignored); none when unknown.
    QAction* Button(const QString& key) const;
    // The keys of the toolbar entries that show, in toolbar order.
    QStringList VisibleButtons() const;
    // A status bar panel by key: "Messaggi" or "Amministratore".
    QLabel* Panel(const QString& key) const;
    QComboBox* cmbFontName() const override { return cmbFontName_; }
    QLineEdit* txtFontSizePerc() const override { return txtFontSizePerc_; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    // The background of the client area, and its stored value (0x00BBGGRR or a
    // system colour): the option MainBackColor at load, then what SetBackColor set.
    QColor BackColor() const;
    qint64 BackColorValue() const { return backColor_; }
    void SetBackColor(qint64 color);
    // The colour dialog, starting from the colour given: the colour chosen, none when cancelled.
    std::optional<qint64> DialogColor(std::optional<qint64> initial = std::nullopt);

    // Every toolbar button's key, in table order.
    QStringList ButtonKeys() const { return buttonKeys_; }

protected:
    // Over a menu, the status tip of a disabled item shows as well: the
    // style makes no disabled item current, so the menu shows none itself.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Panel 1 shows the text, nothing for the no-message mark.
    void ShowStatusText(const QString& text) override;

private:
    void Menu_InitIndexes();
    void Toolbar_Build();
    void Menu_SetRecordItems(QWidget& form);
    void Menu_ShowSeparators(const MenuItems& items);
    void Menu_HideDoubleSeparators(const MenuItems& items);
    void ActiveForm_LockControls();
    void Toolbar_Refresh();
    void Toolbar_HideRoot(const QString& root);
    void Toolbar_SyncSeparators();
    void Toolbar_MirrorItems(const QMenu* menu, const MenuItems& items, std::initializer_list<std::int16_t> indexes);
    void Toolbar_KeepItems(const QMenu* menu, const MenuItems& items, std::initializer_list<std::int16_t> indexes);
    void HideFilePrintItems();
    void ActivateChild(data::ChildForm* form);
    void SubWindowActivated(QMdiSubWindow* window);
    void Form_Unload();
    void RouteCommand(Command command);
    void ConnectCommands();
    // Items whose window is not registered are disabled, with a status tip.
    void EnableOpeners();
    const MenuItems& CheckedItems(data::CheckedMenu menu) const;
    void WriteMenuTitle();
    // The open child windows listed below the items of "Fi&nestra".
    void ListChildWindows();

    MenuTree menus_;
    QMdiArea* mdiArea_;
    QToolBar* toolbar_;
    QComboBox* cmbFontName_;
    QLineEdit* txtFontSizePerc_;
    QLabel* panelMessaggi_;
    QLabel* panelAmministratore_;
    QHash<QString, QAction*> buttons_;
    QStringList buttonKeys_;
    QList<QAction*> windowList_;
    // The menu items that open windows, with their opener.
    QList<std::pair<QAction*, const Opener*>> openerItems_;
    QPointer<data::ChildForm> active_;
    // The child window whose load is running, none outside a load.
    data::ChildForm* loading_ = nullptr;
    // The record state the Record menu shows; none while it shows no record items.
    std::optional<RecordState> recordItemsState_;
    bool ended_ = false;
    qint64 backColor_ = 0;
    data::MainForm* previousMain_ = nullptr;

    // Private item indexes found by caption at load.
    std::int16_t iFileChiudi_ = -1, iFileRTF_ = -1, iFileHTML_ = -1, iFileMargini_ = -1, iFileStampante_ = -1,
                 iFileAnteprima_ = -1, iFileStampa_ = -1;
    std::int16_t iRecAnnulla_ = -1, iRecMoveFirst_ = -1, iRecMovePrevious_ = -1, iRecMoveNext_ = -1,
                 iRecMoveLast_ = -1, iRecTrova_ = -1, iRecElenco_ = -1, iRecExcel_ = -1;
    std::int16_t iSortCampi_ = -1, iSortCrescente_ = -1, iSortDecrescente_ = -1;
    std::int16_t iTvwRicostruisci_ = -1, iTvwEspandiLivello_ = -1, iTvwEspandiRamo_ = -1, iTvwEspandiTutto_ = -1,
                 iTvwComprimi_ = -1, iTvwTaglia_ = -1, iTvwCopia_ = -1, iTvwIncolla_ = -1, iTvwElimina_ = -1,
                 iTvwRichiama_ = -1;
};

// The main window of the running program; none before it is created.
frmMain* MainWindowInstance();

inline const QString kMainMenuPanel = QStringLiteral("frmMenu");
inline const QString kPanelMessaggi = QStringLiteral("Messaggi");
inline const QString kPanelAmministratore = QStringLiteral("Amministratore");
// A window opened while the data cannot be reached.
using data::kDataUnreadable;

}  // namespace shell
