/*
 * Runs the program's main window: it hosts the child windows in an MDI area and keeps the menus,
 * toolbar and status bar in step with the active one. The constructor builds the menus and
 * connects them, then Form_Load() must run to find the menu indexes, build the toolbar and open
 * the databases. Menu_Activate() decides which items show from the active window's kind, rights
 * and record state, and Toolbar_Refresh() derives the buttons from those items. Menu items and
 * buttons share text keys, which resolve to a command passed to CommandRouter or to a window
 * opener. Closing goes through Shutdown(), which asks the children before anything is closed.
 */
#include "shell/frmMain.h"

#include "data/Errore.h"
#include "data/frmDatabase.h"
#include "data/ui/ChildForm.h"
#include "data/ui/DataForm.h"
#include "data/ui/ReportForm.h"
#include "data/ui/ShellHelpers.h"
#include "data/ui/TreeForm.h"
#include "data/ui/WindowPredicates.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/Colors.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"
#include "platform/printer/Measure.h"
#include "platform/printer/Preview.h"
#include "platform/settings/Options.h"
#include "platform/settings/Program.h"
#include "registry/state/CurrentIds.h"
#include "shell/ChildFrame.h"
#include "shell/Logo.h"
#include "shell/PreviewControls.h"
#include "shell/Startup.h"
#include "shell/ToolbarDefs.h"
#include "shell/ToolbarIcons.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <optional>

namespace shell {

namespace {

// Set by the constructor and cleared by the destructor, so MainWindowInstance() gives null outside
// the window's life.
frmMain* instance = nullptr;

constexpr int kEditAdding = 2;
constexpr int kFontBoxWidth = 180;
constexpr int kPercentBoxWidth = 40;

// A null item is passed over, so callers can hand in the result of an index lookup without testing
// it.
void Show(QAction* item, bool visible) {
    if (item) item->setVisible(visible);
}

// Ctrl+F6 and Ctrl+Shift+F6 go to the next and the previous child window, as
// in every program whose windows open inside its main window.
void AddNextWindowKeys(QMainWindow& main, QMdiArea& area) {
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6), &main);
    QObject::connect(next, &QShortcut::activated, &area, &QMdiArea::activateNextSubWindow);
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), &main);
    QObject::connect(previous, &QShortcut::activated, &area, &QMdiArea::activatePreviousSubWindow);
}

// Null both for a window that is not a data window and for a data window without a data control;
// callers must test it.
forms::DataControl* DataOf(QWidget& form) {
    auto* dataForm = dynamic_cast<data::DataForm*>(&form);
    return dataForm ? dataForm->Data() : nullptr;
}

forms::DbGrid* GridOf(QWidget& form) {
    auto* dataForm = dynamic_cast<data::DataForm*>(&form);
    return dataForm ? dataForm->dbgData() : nullptr;
}

// A grid of the window, bound to its data control, holds a row being typed.
bool TypingFirstRow(data::DataForm& form, forms::DataControl& data) {
    const QList<forms::DbGrid*> grids = form.Grids();
    return std::any_of(grids.begin(), grids.end(), [&](const forms::DbGrid* grid) {
        // Grids bound to another data control do not count, even while a row is being typed in
        // them.
        return grid->DataSource() == &data && grid->DataChanged();
    });
}

// Reading the edit mode and the count may fail: an unreadable edit mode counts
// as adding, an unreadable count (no record set at all among them) as records.
// The menus only need a safe state here; the window's data control reports its
// own failures when the user next works with it.
RecordState StateOf(forms::DataControl& data) {
    // Starting from the adding value means that a failed read leaves it in place, so the failure
    // needs no handling in the catch.
    int mode = kEditAdding;
    try {
        mode = data.EditMode();
    } catch (const dao::DaoError&) {
    }
    if (mode == kEditAdding) return RecordState::Adding;
    try {
        const dao::RecordsetPtr& recordset = data.Recordset();
        if (!recordset) return RecordState::Records;
        return recordset->RecordCount() > 0 ? RecordState::Records : RecordState::Empty;
    } catch (const dao::DaoError&) {
        return RecordState::Records;
    }
}

}  // namespace

frmMain* MainWindowInstance() { return instance; }

frmMain::frmMain()
    : mdiArea_(new QMdiArea(this)),
      toolbar_(new QToolBar(this)),
      cmbFontName_(new QComboBox(this)),
      txtFontSizePerc_(new QLineEdit(this)),
      panelMessaggi_(new QLabel(this)),
      panelAmministratore_(new QLabel(this)) {
    instance = this;
    setWindowTitle(settings::kProgramTitle);
    // The program's icon for every window of it: one made without a parent
    // (the import windows, the find window) would show the system's generic one.
    QApplication::setWindowIcon(QIcon(Logo(QSize(64, 64))));
    setWindowIcon(QApplication::windowIcon());
    setCentralWidget(mdiArea_);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    // Closing the active child activates the one below it in the stack, not
    // the first one opened (the main-menu panel).
    mdiArea_->setActivationOrder(QMdiArea::StackingOrder);
    AddNextWindowKeys(*this, *mdiArea_);
    // The menus must exist before ConnectCommands() walks their items and before EnableOpeners()
    // uses the list which that makes.
    menus_ = BuildMenuTree(*menuBar());
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, toolbar_);
    // Toolbar_Build() finds this box and the percentage box by object name, so the names must
    // match the control names in the toolbar's table. Both stay hidden until they are placed
    // there.
    cmbFontName_->setObjectName(QStringLiteral("cmbFontName"));
    cmbFontName_->setFixedWidth(kFontBoxWidth);
    cmbFontName_->hide();
    txtFontSizePerc_->setObjectName(QStringLiteral("txtFontSizePerc"));
    txtFontSizePerc_->setFixedWidth(kPercentBoxWidth);
    txtFontSizePerc_->hide();
    panelMessaggi_->setObjectName(kPanelMessaggi);
    panelAmministratore_->setObjectName(kPanelAmministratore);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->addWidget(panelMessaggi_, 1);
    statusBar()->addPermanentWidget(panelAmministratore_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) { SubWindowActivated(w); });
    cmbFontName_->setEditable(true);
    ConnectCommands();
    ConnectPreviewControls(*this);
    // Windows may register before or after this one is made: the signal covers later changes, and
    // the direct call below covers what is registered already.
    connect(&data::Windows(), &data::WindowRegistry::Changed, this, [this] { EnableOpeners(); });
    EnableOpeners();
    connect(menus_.mnFinestra, &QMenu::aboutToShow, this, [this] { ListChildWindows(); });
    // The main form registered before is remembered so that the destructor can put it back.
    previousMain_ = data::SetFrmMain(this);
}

frmMain::~frmMain() {
    // The child windows go with the base class, after this class's members:
    // their last activations must not reach a half-destroyed window.
    disconnect(mdiArea_, nullptr, this, nullptr);
    // Both registrations are undone only while they still point here, so destroying an older
    // window does not unregister a newer one.
    if (&data::frmMain() == this) data::SetFrmMain(previousMain_);
    if (instance == this) instance = nullptr;
}

void frmMain::Form_Load() {
    // The indexes come first, because the menu and toolbar updates address their items through
    // them. The databases are opened last, when the window is ready to take part.
    Menu_InitIndexes();
    Toolbar_Build();
    SetCaption();
    const QVariant& option = settings::Options().MainBackColor;
    // A missing option and one holding nothing but blanks both mean that no colour was chosen, and
    // the system tooltip colour is used.
    const bool empty = !option.isValid() || settings::OptionValues::StoredText(option).trimmed().isEmpty();
    SetBackColor(empty ? settings::kSystemTooltipBackColor : settings::Options().MainBackColorValue());
    data::frmDatabase& database = data::DatabaseForm();
    // Execute tells the database form what its next Show() is to do, so it must be set before the
    // call. Form_Unload() uses the same two steps to close.
    database.Execute = database.ActionOpen;
    database.Show();
}

QColor frmMain::BackColor() const { return forms::ColorFromBgr(backColor_); }

// The colour is kept as a number with blue in the high byte, the form in which the options hold
// it, and is converted for Qt when it is used.
void frmMain::SetBackColor(qint64 color) {
    backColor_ = color;
    mdiArea_->setBackground(BackColor());
}

std::optional<qint64> frmMain::DialogColor(std::optional<qint64> initial) {
    dialogs::ColorRequest request;
    // Without an initial colour the request keeps its own default. A cancelled dialog gives
    // nullopt, which callers can tell apart from black, whose value is 0.
    if (initial) request.initial = forms::ColorFromBgr(*initial).rgba();
    const std::optional<dialogs::Rgb> chosen = dialogs::Dialogs().color(request);
    if (!chosen) return std::nullopt;
    return forms::BgrFromColor(QColor::fromRgba(*chosen));
}

// Items are found by caption and addressed by index afterwards. A caption changed in the menu tree
// has to be changed here too, and the indexes hold only as long as the order of the items stays
// the same.
void frmMain::Menu_InitIndexes() {
    const MenuItems& f = menus_.mnFileItem;
    iFileChiudi_ = Menu_GetIndex(f, QStringLiteral("Chiudi"));
    iFileRTF_ = Menu_GetIndex(f, QStringLiteral("Esporta come RTF..."));
    iFileHTML_ = Menu_GetIndex(f, QStringLiteral("Esporta come HTML..."));
    iFileMargini_ = Menu_GetIndex(f, QStringLiteral("Imposta margini"));
    iFileStampante_ = Menu_GetIndex(f, QStringLiteral("Imposta stampante"));
    iFileAnteprima_ = Menu_GetIndex(f, QStringLiteral("Anteprima di stampa"));
    iFileStampa_ = Menu_GetIndex(f, QStringLiteral("Stampa"));
    const MenuItems& r = menus_.mnRecItem;
    iRecAddNew = Menu_GetIndex(r, QStringLiteral("Nuovo"));
    iRecUpdate = Menu_GetIndex(r, QStringLiteral("Salva"));
    iRecDelete = Menu_GetIndex(r, QStringLiteral("Elimina"));
    iRecAnnulla_ = Menu_GetIndex(r, QStringLiteral("Annulla"));
    iRecMoveFirst_ = Menu_GetIndex(r, QStringLiteral("Vai al primo"));
    iRecMovePrevious_ = Menu_GetIndex(r, QStringLiteral("Vai al precedente"));
    iRecMoveNext_ = Menu_GetIndex(r, QStringLiteral("Vai al successivo"));
    iRecMoveLast_ = Menu_GetIndex(r, QStringLiteral("Vai all'ultimo"));
    iRecTrova_ = Menu_GetIndex(r, QStringLiteral("Trova"));
    iRecElenco_ = Menu_GetIndex(r, QStringLiteral("Visualizza elenco"));
    iRecExcel_ = Menu_GetIndex(r, QStringLiteral("Invia a Excel"));
    const MenuItems& s = menus_.mnSortItem;
    iSortCampi_ = Menu_GetIndex(s, QStringLiteral("Imposta campi"));
    iSortCrescente_ = Menu_GetIndex(s, QStringLiteral("Crescente"));
    iSortDecrescente_ = Menu_GetIndex(s, QStringLiteral("Decrescente"));
    const MenuItems& a = menus_.mnAlberoItem;
    iTvwRicostruisci_ = Menu_GetIndex(a, QStringLiteral("Ricostruisci"));
    iTvwEspandiLivello_ = Menu_GetIndex(a, QStringLiteral("Espandi un livello"));
    iTvwEspandiRamo_ = Menu_GetIndex(a, QStringLiteral("Espandi ramo"));
    iTvwEspandiTutto_ = Menu_GetIndex(a, QStringLiteral("Espandi tutto"));
    iTvwComprimi_ = Menu_GetIndex(a, QStringLiteral("Comprimi un livello"));
    iTvwTaglia_ = Menu_GetIndex(a, QStringLiteral("Taglia"));
    iTvwCopia_ = Menu_GetIndex(a, QStringLiteral("Copia"));
    iTvwIncolla_ = Menu_GetIndex(a, QStringLiteral("Incolla"));
    iTvwElimina_ = Menu_GetIndex(a, QStringLiteral("Elimina"));
    iTvwRichiama_ = Menu_GetIndex(a, QStringLiteral("Richiama maschera dati"));
}

void frmMain::Toolbar_Build() {
    toolbar_->clear();
    buttons_.clear();
    buttonKeys_.clear();
    // The definition is followed in order, since buttonKeys_ records the sequence that the map of
    // buttons does not keep.
    for (const ToolbarButtonDef& def : ToolbarDefinition()) {
        QAction* button = nullptr;
        if (def.Style == tbrSeparator) {
            button = toolbar_->addSeparator();
        } else if (def.Style == tbrPlaceholder) {
            // The name must belong to a child of this window, because the control is used at once.
            // For the two placeholders the constructor has made them.
            QWidget* control = findChild<QWidget*>(def.ControlName);
            button = toolbar_->addWidget(control);
            button->setText(Toolbar_GetCaption(def.Key));
            button->setToolTip(Toolbar_GetCaption(def.Key));
            button->setData(def.ControlName);
            control->setToolTip(Toolbar_GetCaption(def.Key));
        } else {
            button = toolbar_->addAction(ToolbarIcon(def.Key), Toolbar_GetCaption(def.Key));
            button->setToolTip(Toolbar_GetCaption(def.Key));
            connect(button, &QAction::triggered, this, [this, button] { Toolbar_ButtonClick(button); });
        }
        // The object name carries the key back to Toolbar_ButtonClick(). Each button starts hidden
        // and enabled, and stays hidden until a refresh shows it.
        button->setObjectName(def.Key);
        button->setVisible(false);
        button->setEnabled(true);
        // Keys are stored in lower case and Button() lowers what it is asked for, so
        // "Albero.Espandi tutto" finds the button defined as "Albero.Espandi Tutto".
        buttons_.insert(def.Key.toLower(), button);
        buttonKeys_.append(def.Key);
    }
}

// Null for a key that has no button.
QAction* frmMain::Button(const QString& key) const { return buttons_.value(key.toLower()); }

// Lists the keys in toolbar order, separators included. It reads the flag of each action, which
// does not depend on the main window being on screen.
QStringList frmMain::VisibleButtons() const {
    QStringList keys;
    for (const QString& key : buttonKeys_)
        if (Button(key)->isVisible()) keys.append(key);
    return keys;
}

QLabel* frmMain::Panel(const QString& key) const {
    if (key.compare(kPanelMessaggi, Qt::CaseInsensitive) == 0) return panelMessaggi_;
    if (key.compare(kPanelAmministratore, Qt::CaseInsensitive) == 0) return panelAmministratore_;
    return nullptr;
}

// The text that stands for no message is shown as an empty panel.
void frmMain::ShowStatusText(const QString& text) {
    panelMessaggi_->setText(text == data::kNoMessage ? QString() : text);
}

QString frmMain::StatusMessage() const { return StatusText(); }

QString frmMain::IdCondominio() const { return registry::frmAnaCondominio().IdCondominio; }

void frmMain::HideFilePrintItems() {
    const MenuItems& f = menus_.mnFileItem;
    // The two "+ 1" entries are the items right after "Esporta come HTML..." and "Stampa", which
    // come and go with the group. An item inserted at either place would be taken in their stead.
    // Menu_Activate() shows the same list, so both must change together.
    for (int index : {int(iFileRTF_), int(iFileHTML_), iFileHTML_ + 1, int(iFileStampante_), int(iFileMargini_),
                      int(iFileAnteprima_), int(iFileStampa_), iFileStampa_ + 1})
        Show(f.item(index), false);
    menus_.Show(menus_.mnAnteprima, false);
}

// Starts from a state with the window-dependent menus hidden, then shows what suits the active
// window, so nothing is left over from the window that was active before. With no active window
// that bare state remains.
void frmMain::Menu_Activate() {
    SetStatusMessage(data::StatusBar_GetMsg());
    HideFilePrintItems();
    if (QAction* chiudi = menus_.mnFileItem.item(iFileChiudi_)) chiudi->setEnabled(true);
    menus_.Show(menus_.mnAlbero, false);
    menus_.Show(menus_.mnRec, false);
    menus_.mnSort->menuAction()->setEnabled(false);

    data::ChildForm* form = ActiveForm();
    if (form) {
        // The first match decides: a tree window gets the tree menu even if it also holds data,
        // and a report is tested before plain data.
        if (dynamic_cast<data::TreeForm*>(form)) {
            menus_.Show(menus_.mnAlbero, true);
        } else if (data::FormHasVspRpt(form)) {
            const MenuItems& f = menus_.mnFileItem;
            for (int index : {int(iFileRTF_), int(iFileHTML_), iFileHTML_ + 1, int(iFileStampante_),
                              int(iFileMargini_), int(iFileAnteprima_), int(iFileStampa_), iFileStampa_ + 1})
                Show(f.item(index), true);
            menus_.Show(menus_.mnAnteprima, true);
        } else if (data::FormHasData(form)) {
            menus_.Show(menus_.mnRec, true);
            menus_.mnSort->menuAction()->setEnabled(true);
        }
    }
    const bool record = menus_.mnRec->menuAction()->isVisible();
    // An empty state means that the record menu is not in use, and RecordItems_Refresh() then does
    // nothing. Menu_SetRecordItems() fills it again. The record menu is shown only for an existing
    // window, so form is not null here.
    recordItemsState_.reset();
    if (record) Menu_SetRecordItems(*form);
    // The window's own adjustments come after the general rules, so they can override them, and
    // before the grid and toolbar steps, which read the resulting visibility.
    if (form) form->Menu_Activate();
    if (record) {
        data::frmDatabase& rights = data::DatabaseForm();
        if (forms::DbGrid* grid = GridOf(*form)) {
            const MenuItems& r = menus_.mnRecItem;
            grid->setAllowDelete(r.item(iRecDelete)->isVisible());
            grid->setAllowUpdate(r.item(iRecUpdate)->isVisible());
            // "Nuovo" is hidden while a record is being added, yet the grid must go on accepting
            // new rows then, so the right to insert is enough on its own.
            grid->setAllowAddNew(r.item(iRecAddNew)->isVisible() || rights.Inserimento);
        }
        if (!rights.Aggiornamento) ActiveForm_LockControls();
    }
    Toolbar_Refresh();
}

void frmMain::RecordItems_Refresh() {
    // Compares the present state with the one the menus were last set for, and rebuilds them only
    // on a difference, for instance when saving turns Adding into Records. It costs little when
    // nothing has changed.
    if (!recordItemsState_ || !active_) return;
    forms::DataControl* data = DataOf(*active_);
    if (data && StateOf(*data) != *recordItemsState_) Menu_Activate();
}

void frmMain::Menu_SetRecordItems(QWidget& form) {
    const MenuItems& r = menus_.mnRecItem;
    // An earlier call may have hidden some separators. All are shown again first, and the doubled
    // ones are hidden at the end, once the items between them are settled.
    Menu_ShowSeparators(r);
    data::frmDatabase& rights = data::DatabaseForm();
    auto* dataForm = dynamic_cast<data::DataForm*>(&form);
    // Loads the rights for this window's table into the shared database form. They are read below
    // and again by Menu_Activate(), so this call has to come before either.
    rights.Autorizzazioni(dataForm ? dataForm->DataTableName : QString());
    forms::DataControl* data = DataOf(form);
    // Read-only data take away the three writing rights whatever the user is granted; the right to
    // read stays.
    if (data && data->ReadOnly()) {
        rights.Inserimento = false;
        rights.Aggiornamento = false;
        rights.Eliminazione = false;
    }
    // A window without a data control is treated as one that has records. Of the items set below,
    // Adding with the right to insert leaves just "Salva" and "Annulla" visible.
    const RecordState state = data ? StateOf(*data) : RecordState::Records;
    recordItemsState_ = state;
    const bool adding = state == RecordState::Adding;
    const bool records = state == RecordState::Records;
    const bool empty = state == RecordState::Empty;
    // In a list with records "Nuovo" needs the right to update as well as to insert; in an empty
    // list the right to insert is enough.
    Show(r.item(iRecAddNew), (records && rights.Inserimento && rights.Aggiornamento) || (empty && rights.Inserimento));
    // A first row typed on a grid of an empty list is a record being added:
    // without "Salva" only closing the window would have written it.
    const bool typedFirstRow = empty && dataForm && data && TypingFirstRow(*dataForm, *data);
    // The right that counts depends on what would be saved: inserting for a new record, updating
    // for an existing one.
    Show(r.item(iRecUpdate),
         ((adding || typedFirstRow) && rights.Inserimento) || (records && rights.Aggiornamento));
    Show(r.item(iRecDelete), records && rights.Eliminazione);
    Show(r.item(iRecAnnulla_), adding && rights.Inserimento);
    for (std::int16_t index : {iRecMoveFirst_, iRecMovePrevious_, iRecMoveNext_, iRecMoveLast_, iRecElenco_, iRecExcel_})
        Show(r.item(index), records && rights.Lettura);
    Show(r.item(iRecTrova_), records);
    menus_.mnSort->menuAction()->setEnabled(records);
    Menu_HideDoubleSeparators(r);
}

void frmMain::Menu_ShowSeparators(const MenuItems& items) {
    for (QAction* item : items.items)
        if (item->isSeparator()) item->setVisible(true);
}

// One pass that remembers whether the last visible item was a separator. If the items between two
// separators are all hidden, the second separator is hidden too. A separator at the very start or
// end of the menu stays.
void frmMain::Menu_HideDoubleSeparators(const MenuItems& items) {
    bool afterSeparator = false;
    for (QAction* item : items.items) {
        if (!item->isVisible()) continue;
        if (item->isSeparator() && afterSeparator) {
            item->setVisible(false);
            continue;
        }
        afterSeparator = item->isSeparator();
    }
}

void frmMain::ActiveForm_LockControls() {
    data::ChildForm* form = ActiveForm();
    if (!form) return;
    // Looks through the children at every depth and treats each by the first kind it matches. This
    // method locks and never unlocks, so calling it again with more rights does not free the
    // controls.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (auto* bound = dynamic_cast<forms::BoundControl*>(control)) bound->setLocked(true);
        else if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control) ||
                 qobject_cast<QListView*>(control))
            control->setEnabled(false);
        else if (auto* grid = qobject_cast<forms::DbGrid*>(control)) {
            grid->setAllowAddNew(false);
            grid->setAllowDelete(false);
            grid->setAllowUpdate(false);
        }
    }
}

// The button appears and disappears with its item, and its enabled state is left alone. An index
// without an item, or an item without a button, is passed over.
void frmMain::Toolbar_MirrorItems(const QMenu* menu, const MenuItems& items,
                                  std::initializer_list<std::int16_t> indexes) {
    for (std::int16_t index : indexes)
        if (QAction* item = items.item(index))
            if (QAction* button = Button(CommandKey(menu, item))) button->setVisible(item->isVisible());
}

void frmMain::Toolbar_KeepItems(const QMenu* menu, const MenuItems& items,
                                std::initializer_list<std::int16_t> indexes) {
    for (std::int16_t index : indexes)
        if (QAction* item = items.item(index))
            if (QAction* button = Button(CommandKey(menu, item))) {
                // While a record is being added the "Nuovo" item is hidden, but its button stays
                // in place, disabled.
                button->setVisible(true);
                button->setEnabled(item->isVisible() && item->isEnabled());
            }
}

// The buttons of a group that shows keep their places whatever the record's
// state: an item the state hides leaves its button disabled, so that no other
// button moves under the pointer ("Annulla" where "Salva" was a moment before).
void frmMain::Toolbar_Refresh() {
    const MenuTree& m = menus_;
    Toolbar_MirrorItems(m.mnFile, m.mnFileItem, {iFileAnteprima_, iFileStampa_});
    if (m.mnRec->menuAction()->isVisible())
        Toolbar_KeepItems(m.mnRec, m.mnRecItem,
                          {iRecAddNew, iRecUpdate, iRecDelete, iRecAnnulla_, iRecMoveFirst_, iRecMoveLast_,
                           iRecMoveNext_, iRecMovePrevious_, iRecTrova_, iRecElenco_, iRecExcel_});
    else
        Toolbar_HideRoot(StripAccessKeys(m.mnRec->title()));
    // The sort menu is disabled rather than hidden when it does not apply, so this group goes by
    // the enabled flag where the others go by visibility.
    if (m.mnSort->menuAction()->isEnabled())
        Toolbar_KeepItems(m.mnSort, m.mnSortItem, {iSortCampi_, iSortCrescente_, iSortDecrescente_});
    else
        Toolbar_HideRoot(StripAccessKeys(m.mnSort->title()));
    if (m.mnAlbero->menuAction()->isVisible())
        Toolbar_KeepItems(m.mnAlbero, m.mnAlberoItem,
                          {iTvwRicostruisci_, iTvwEspandiLivello_, iTvwEspandiRamo_, iTvwEspandiTutto_,
                           iTvwComprimi_, iTvwTaglia_, iTvwCopia_, iTvwIncolla_, iTvwElimina_, iTvwRichiama_});
    else
        Toolbar_HideRoot(StripAccessKeys(m.mnAlbero->title()));
    if (m.mnAnteprima->menuAction()->isVisible()) {
        // These buttons depend on the preview menu as a whole, not on single items, so they are
        // shown by key.
        for (const char* key : {"Anteprima.Tipo carattere", "Anteprima.Ingrandisci carattere",
                                "Anteprima.Percentuale carattere", "Anteprima.Riduci carattere",
                                "Anteprima.Colore testo", "Anteprima.Colore intestazione e piè di pagina",
                                "Anteprima.Trova"})
            if (QAction* button = Button(QString::fromUtf8(key))) button->setVisible(true);
    } else {
        Toolbar_HideRoot(StripAccessKeys(m.mnAnteprima->title()));
    }
    // Comes last, because each separator copies the visibility that its button has just been
    // given.
    Toolbar_SyncSeparators();
}

// The root comes from a menu title without its access keys, so the title must match the part of
// the button keys before the dot, apart from case. Separators share that root and are hidden with
// the group.
void frmMain::Toolbar_HideRoot(const QString& root) {
    for (const QString& key : buttonKeys_)
        if (Toolbar_GetRoot(key).compare(root, Qt::CaseInsensitive) == 0) Button(key)->setVisible(false);
}

// Every separator follows the entry before it; placed controls follow their
// placeholder through the toolbar itself.
void frmMain::Toolbar_SyncSeparators() {
    for (const QString& key : buttonKeys_) {
        if (!key.endsWith(kSeparatorSuffix)) continue;
        // "Record.Nuovo.Separator" without its suffix is "Record.Nuovo", the button whose
        // visibility it takes.
        if (QAction* before = Button(key.chopped(kSeparatorSuffix.size())))
            Button(key)->setVisible(before->isVisible());
    }
}

void frmMain::Menu_Deactivate() {
    SetStatusMessage(data::StatusBar_GetMsg());
    HideFilePrintItems();
    // "Chiudi" is disabled at a count of exactly two. At any other count it keeps its state, and
    // Menu_Activate() enables it again.
    if (data::Forms().size() == 2)
        if (QAction* chiudi = menus_.mnFileItem.item(iFileChiudi_)) chiudi->setEnabled(false);
    menus_.Show(menus_.mnAlbero, false);
    menus_.Show(menus_.mnRec, false);
    menus_.mnSort->menuAction()->setEnabled(false);
    Toolbar_Refresh();
}

void frmMain::SetCaption() {
    setWindowTitle(settings::kProgramTitle + QStringLiteral(" (") + settings::ProgramVersion() + QStringLiteral(")"));
    const QString id = registry::frmAnaCondominio().IdCondominio;
    // Without a condominium the panel is emptied, but the administrator id is left as it was.
    if (id.isEmpty()) {
        panelAmministratore_->clear();
        WriteMenuTitle();
        return;
    }
    // A lookup that could not be made says nothing of the administrator: the
    // one the program works for stays, and so do the texts already shown.
    if (const std::optional<CondominiumCaption> caption = ReadCondominiumCaption(id)) ShowCaption(*caption);
}

void frmMain::ShowCaption(const CondominiumCaption& caption) {
    // The id is stored before the menu title is written, so whatever WriteTitle does can already
    // rely on the new administrator.
    registry::frmAnaAmministratore().IdAmministratore = caption.administrator;
    panelAmministratore_->setText(caption.text);
    WriteMenuTitle();
}

void frmMain::WriteMenuTitle() {
    QWidget* panel = MainMenuPanel();
    // The method is called by name because the panel is known here just as a widget. The panel's
    // class must therefore offer WriteTitle to Qt's meta-object system under exactly this name.
    if (panel && data::FormIsLoaded(panel)) QMetaObject::invokeMethod(panel, "WriteTitle");
}

QWidget* frmMain::MainMenuPanel() const {
    // The panel is recognised by its object name, whatever the case; null while it is not open.
    for (QWidget* form : data::Forms())
        if (form->objectName().compare(kMainMenuPanel, Qt::CaseInsensitive) == 0) return form;
    return nullptr;
}

void frmMain::ShowChild(data::ChildForm& form) {
    // A window shown before still sits in its frame, which is used again; a new one gets its frame
    // here.
    auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget());
    if (!sub) sub = AddChildFrame(*mdiArea_, form);
    // The frame's own menu keeps its items but not their keys: Ctrl+F4 would
    // otherwise be both its "Close" and "Chiudi", and neither would run
    // while a field of the window has the focus.
    if (QMenu* frameMenu = sub->systemMenu())
        for (QAction* item : frameMenu->actions()) item->setShortcuts({});
    // In its frame already, so that the load can place it in the client area.
    const bool first = !form.IsLoaded();
    // Taken before the load, so that a different count afterwards shows that this load met
    // failures which were not displayed.
    const int unshown = data::ObjErrore().Unshown();
    {
        // A load that raises still leaves the window's activations to come.
        const QScopedValueRollback loadingNow(loading_, &form);
        form.Load();
    }
    form.show();
    sub->show();
    sub->raise();
    mdiArea_->setActiveSubWindow(sub);
    if (first) form.FocusFirstControl();
    // Activations that arrive during the load are ignored by SubWindowActivated(), so the window
    // is activated here. If the area's signal has done it meanwhile, the call returns at once.
    ActivateChild(&form);
    // With the data unavailable the failures of the load were not shown one by
    // one: the window says once that it has nothing to show, and stays closable.
    if (first && data::ObjErrore().Unshown() != unshown)
        dialogs::MsgBox(kDataUnreadable.arg(form.Caption()), dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
}

void frmMain::SubWindowActivated(QMdiSubWindow* window) {
    auto* form = window ? dynamic_cast<data::ChildForm*>(window->widget()) : nullptr;
    // A window that its load maximises becomes the area's active one before
    // its data is there: it is activated once the load is over.
    if (form && form == loading_) return;
    // The program losing the focus leaves no sub window active: the active
    // child stays what it was as long as it is open.
    if (!form && active_ && active_->isVisible()) return;
    ActivateChild(form);
}

void frmMain::ActivateChild(data::ChildForm* form) {
    // The same window can be reported more than once; without this test its handlers would run
    // again each time.
    if (form == active_) return;
    QPointer<data::ChildForm> previous = active_;
    // Changed before either handler runs, so code called from Deactivate() already sees the
    // incoming window as the active one.
    active_ = form;
    if (previous) previous->Deactivate();
    if (form) form->Activate();
}

// Every child window is asked before any unloads (a data window through its
// save prompt), so a refusal leaves all of them open as they were.
bool frmMain::Shutdown() {
    // A second call, such as a close event that arrives after the shut-down, succeeds without
    // repeating it.
    if (ended_) return true;
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
    // QueryUnload() returns true to refuse. This pass closes nothing, so stopping at any window is
    // harmless.
    for (QMdiSubWindow* window : windows)
        if (auto* form = dynamic_cast<data::ChildForm*>(window->widget()); form && form->QueryUnload())
            return false;
    for (QMdiSubWindow* window : windows) {
        // Child forms have agreed already and close through CloseAgreed(); other windows get a
        // plain close(). If one still stays open, the shut-down stops with the databases open and
        // ended_ false.
        auto* form = dynamic_cast<data::ChildForm*>(window->widget());
        if (!(form ? form->CloseAgreed() : window->close())) return false;
    }
    // Set before the databases are closed, so that a call coming back in from there finds the
    // shut-down done. The children are gone by now, so none of them needs the data any more.
    ended_ = true;
    Form_Unload();
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != this && other->isVisible()) other->hide();
    hide();
    // quit() has no effect before the event loop runs, so the start-up code checks Ended() before
    // it enters the loop.
    QCoreApplication::quit();
    return true;
}

void frmMain::Form_Unload() {
    data::frmDatabase& database = data::DatabaseForm();
    database.Execute = database.ActionClose;
    database.Show();
}

// Ignoring the event keeps the window open when a child has refused.
void frmMain::closeEvent(QCloseEvent* event) {
    if (Shutdown()) event->accept();
    else event->ignore();
}

void frmMain::ConnectCommands() {
    // Each key is tried as a command first and as a window opener second. An item that is neither
    // stays unconnected here.
    for (const MenuItems* items : menus_.All())
        for (QAction* item : items->items) {
            if (item->isSeparator()) continue;
            const QString key = menus_.ItemKey(*items, item);
            if (const Command command = ResolveCommand(key); command != Command::None) {
                connect(item, &QAction::triggered, this, [this, command] { RouteCommand(command); });
            } else if (const Opener* opener = FindOpener(key)) {
                openerItems_.append({item, opener});
                // Several openers can share one menu; installing the same filter again does not
                // make it run twice.
                items->menu->installEventFilter(this);
                // The pointer is kept for the life of the item, so the opener it refers to must
                // last as long.
                connect(item, &QAction::triggered, this, [opener] { Open(*opener); });
            }
        }
}

// An opener works only while its window is registered. The status tip, set just for those that are
// not, is what eventFilter() looks for to explain a disabled item.
void frmMain::EnableOpeners() {
    for (const auto& [item, opener] : std::as_const(openerItems_)) {
        const bool registered = data::Windows().IsRegistered(opener->Window);
        item->setEnabled(registered);
        item->setStatusTip(registered ? QString() : kWindowNotAvailable);
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    auto* menu = qobject_cast<QMenu*>(watched);
    // Moving over a disabled opener shows its explanation in the status bar. Leaving it or hiding
    // the menu clears the bar, unless the menu has an active item, whose own text must stay. The
    // event is passed on in each case.
    if (menu && (event->type() == QEvent::MouseMove || event->type() == QEvent::Hide)) {
        const QAction* item = event->type() == QEvent::MouseMove
                                  ? menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint())
                                  : nullptr;
        if (item && !item->isEnabled() && !item->statusTip().isEmpty()) statusBar()->showMessage(item->statusTip());
        else if (!menu->activeAction()) statusBar()->clearMessage();
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::ListChildWindows() {
    // The entries of the previous opening, their separator included, are removed and deleted
    // first; otherwise the list would grow each time the menu opens.
    for (QAction* action : std::as_const(windowList_)) {
        menus_.mnFinestra->removeAction(action);
        delete action;
    }
    windowList_.clear();
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
    if (windows.isEmpty()) return;
    windowList_.append(menus_.mnFinestra->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        // The number is the access key: the first window reads "&1" followed by its title. From
        // the tenth on, the key is the first digit again.
        QAction* action = menus_.mnFinestra->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()));
        action->setCheckable(true);
        action->setChecked(window->widget() == active_);
        // Holding the bare pointer relies on the list being rebuilt whenever the menu is about to
        // show.
        connect(action, &QAction::triggered, this, [this, window] { mdiArea_->setActiveSubWindow(window); });
        windowList_.append(action);
    }
}

void frmMain::RouteCommand(Command command) {
    // Until a router is installed, commands are dropped silently.
    if (CommandRouter) CommandRouter(command);
}

// Runs a key as a click on its menu item would, in the same order: command, then opener. An
// unknown key does nothing.
void frmMain::RunCommand(const QString& key) {
    if (const Command command = ResolveCommand(key); command != Command::None) RouteCommand(command);
    else if (const Opener* opener = FindOpener(key)) Open(*opener);
}

void frmMain::MenuShell_Main(int index) {
    const MenuItems& items = menus_.mnMainItem;
    if (const QAction* item = items.item(index); item && !item->isSeparator()) RunCommand(menus_.ItemKey(items, item));
}

void frmMain::Toolbar_ButtonClick(QAction* button) {
    // Guards direct calls, since the toolbar itself does not trigger a disabled button.
    if (!button->isEnabled() || !button->isVisible()) return;
    static const QStringList roots = {QStringLiteral("File"), QStringLiteral("Record"),
                                      QStringLiteral("Ordinamento rapido"), QStringLiteral("Albero"),
                                      QStringLiteral("Anteprima")};
    const QString key = button->objectName();
    if (roots.contains(Toolbar_GetRoot(key), Qt::CaseInsensitive)) RouteCommand(ResolveCommand(key));
}

void frmMain::OpenUltimoCondominio() { shell::OpenUltimoCondominio(*this); }

// Takes a screen position and returns at once, without waiting for a choice.
void frmMain::PopupRecordMenu(const QPoint& at) { menus_.mnRec->popup(at); }

const MenuItems& frmMain::CheckedItems(data::CheckedMenu menu) const {
    switch (menu) {
    case data::CheckedMenu::mnAnteprimaBordoPaginaItem: return menus_.mnAnteprimaBordoPaginaItem;
    case data::CheckedMenu::mnAnteprimaBordoTabellaItem: return menus_.mnAnteprimaBordoTabellaItem;
    case data::CheckedMenu::mnAnteprimaBordoStyleItem: return menus_.mnAnteprimaBordoStyleItem;
    case data::CheckedMenu::mnAnteprimaBordoWidthItem: break;
    }
    return menus_.mnAnteprimaBordoWidthItem;
}

std::int16_t frmMain::Menu_GetChecked(data::CheckedMenu menu) const {
    const MenuItems& items = CheckedItems(menu);
    for (int index = items.lower(); index <= items.upper(); ++index)
        if (items.item(index)->isChecked()) return static_cast<std::int16_t>(index);
    // 0 is also the answer when nothing is checked, so callers cannot tell that from item 0 being
    // checked.
    return 0;
}

void frmMain::Menu_SetChecked(data::CheckedMenu menu, int index) {
    const MenuItems& items = CheckedItems(menu);
    // All items are visited, so at most the one at index ends up checked; an index outside the
    // range, such as -1, unchecks them all.
    for (int at = items.lower(); at <= items.upper(); ++at) {
        QAction* item = items.item(at);
        if (at == index) item->setCheckable(true);
        item->setChecked(at == index);
    }
}

void frmMain::Anteprima_SyncMenu(data::ReportForm& window) {
    const printer::Document& preview = window.vspRpt()->document();
    // The font box is rewritten only for a name that differs by more than case, which leaves its
    // text and cursor undisturbed otherwise.
    if (preview.FontName().compare(cmbFontName_->currentText(), Qt::CaseInsensitive) != 0)
        cmbFontName_->setCurrentText(preview.FontName());
    // The number is formatted with a point and shown with a decimal comma, so 87.5 would read
    // "87,5".
    txtFontSizePerc_->setText(QString::number(window.FontSizePerc).replace(u'.', u','));
    Menu_SetChecked(data::CheckedMenu::mnAnteprimaBordoTabellaItem, preview.TableBorder());
    Menu_SetChecked(data::CheckedMenu::mnAnteprimaBordoPaginaItem, preview.PageBorder());
    Menu_SetChecked(data::CheckedMenu::mnAnteprimaBordoStyleItem, preview.PenStyle());
    // The pen-width items stand for 0, 0.5 mm, 1 mm and 2 mm; any other width checks none.
    int width = -1;
    const double widths[] = {0, printer::Measure("0.5 mm").twips(), printer::Measure("1 mm").twips(),
                             printer::Measure("2 mm").twips()};
    // Widths are compared in twips with a tolerance of half a twip, since millimetres do not
    // convert evenly: 1 mm is about 56.7, so a stored 57 still matches it.
    for (int index = 0; index < 4; ++index)
        if (qAbs(preview.PenWidth() - widths[index]) < 0.5) width = index;
    Menu_SetChecked(data::CheckedMenu::mnAnteprimaBordoWidthItem, width);
}

QSize frmMain::ClientAreaSize() const { return mdiArea_->viewport()->size(); }

}  // namespace shell
