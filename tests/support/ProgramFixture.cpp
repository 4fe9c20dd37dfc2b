#include "support/ProgramFixture.h"

#include "support/FilledCondominium.h"

#include "Composition.h"
#include "data/frmDatabase.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/desktop/TimeZone.h"
#include "data/ui/DataEvents.h"
#include "data/ui/ListTools.h"
#include "support/ProgramDatabase.h"
#include "support/TestApplication.h"
#include "support/WizardInput.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Options.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Store.h"
#include "registry/state/CurrentIds.h"
#include "shell/Application.h"
#include "shell/Commands.h"
#include "shell/MenuItems.h"
#include "shell/Openers.h"
#include "shell/Startup.h"
#include "shell/frmMain.h"
#include "shell/frmPassword.h"
#include "shell/frmSplash.h"
#include "water/readings/WizardCreate.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <stdexcept>

namespace {

// The program's tests run under the program's own application object, the
// time zone read first as the program's start reads it.
[[maybe_unused]] const bool kProgramApplication = [] {
    TestApplicationFactory() = [](int& argc, char** argv) -> QApplication* {
        desktop::ReadTimeZoneOnce();
        return new shell::Application(argc, argv);
    };
    return true;
}();

// Makes the data folder as asked, in the fresh home; returns its path.
QString PrepareDataFolder(const TempHome& home, DataFolder folder) {
    switch (folder) {
    case DataFolder::Usable: return settings::DefaultDataFolder();
    case DataFolder::Unreachable: {
        const QString blocker = QDir(home.path()).filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QDir(blocker).filePath(QStringLiteral("calvira"));
    }
    case DataFolder::Damaged: {
        const QString path = settings::DefaultDataFolder();
        QDir().mkpath(path);
        QFile file(settings::JoinPath(path, QStringLiteral("Hydrova.MDB")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        return path;
    }
    }
    return {};
}

// Closes the modal window that shows next (the one opened by the click that
// follows), within two seconds; nothing when none shows.
void CloseNextModalWindow(QObject& owner) {
    // Owned by the fixture: a closer still waiting when the test ends goes with
    // it, rather than closing a window of the next test.
    auto* timer = new QTimer(&owner);
    QElapsedTimer clock;
    clock.start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) modal->close();
        if (modal || clock.elapsed() > 2000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

bool IsModal(data::OpenKind kind) {
    return kind == data::OpenKind::Modal || kind == data::OpenKind::ModalThenOpenUltimoCondominio;
}

bool MainWindowFree(QWidget& widget) {
    return dynamic_cast<shell::frmMain*>(&widget) && !QApplication::activeModalWidget();
}

}  // namespace

ProgramFixture::Installed::Installed()
    : previous(data::SetWindows(&windows)), previousTools(data::SetTools(nullptr)) {
    InstallProgram();
}

// The program keeps its tool windows for the whole run; a test process installs it
// once per test, so each test lets go of the tool windows it installed.
ProgramFixture::Installed::~Installed() {
    delete data::SetTools(previousTools);
    data::SetWindows(previous);
}

ProgramFixture::ProgramFixture(DataFolder folder) : dataFolder_(PrepareDataFolder(home, folder)) {
    data::DatabaseForm().DBPath = dataFolder_;
    ForgetCurrent();
}

ProgramFixture::~ProgramFixture() {
    // The windows close with the main window, unasked: nothing is left to save.
    data::QueryUnload_Cancel = false;
    main_.reset();
    data::DatabaseForm().CloseDb();
    ForgetCurrent();
}

void ProgramFixture::ForgetCurrent() {
    registry::frmAnaCondominio().IdCondominio.clear();
    registry::frmAnaAmministratore().IdAmministratore.clear();
    data::QueryUnload_Cancel = false;
}

shell::frmMain& ProgramFixture::Load() {
    if (main_) return *main_;
    settings::Options().WindowMaximized = false;
    settings::Options().WindowCascade = false;
    main_ = std::make_unique<shell::frmMain>();
    shell::InstallCommands(*main_);
    main_->Form_Load();
    main_->setGeometry(0, 0, 1280, 900);
    main_->show();
    QApplication::processEvents();
    return *main_;
}

shell::frmMain& ProgramFixture::Start() {
    Load();
    shell::MainMenu().Show(*main_);
    shell::OpenUltimoCondominio(*main_);
    return *main_;
}

int ProgramFixture::RunProgram(const std::function<void(shell::frmMain&, UserDriver&)>& user) {
    // The splash closes on a typed key, as a user closes it.
    UserDriver::WhenShown<shell::frmSplash>([](shell::frmSplash& splash) { QTest::keyClick(&splash, Qt::Key_Space); });
    UserDriver::WhenShown(MainWindowFree, [this, user](QWidget& window) {
        auto& main = dynamic_cast<shell::frmMain&>(window);
        UserDriver driver(main, *answering_);
        user(main, driver);
        if (!main.Ended() && main.isVisible()) main.close();
        QApplication::exit(0);
    }, 30000, [] {
        // The program is stuck before its main window is free: it is ended, so that the test goes on.
        for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
        QApplication::exit(1);
    });
    // A new run starts from the program's first state, as a new process does:
    // the password window in login mode, the data folder read from the settings.
    ForgetCurrent();
    shell::frmPasswordState() = {};
    // The end of a previous run left the application quitting: a new process is not.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    data::frmDatabase& databases = data::DatabaseForm();
    databases.DBPath = settings::GetSetting(databases.keyDBPath);
    if (databases.DBPath.isEmpty()) databases.DBPath = dataFolder_;
    return shell::Main(*qApp);
}

void ProgramFixture::SeedCondominium() const {
    Seed([] {
        water::CreatedIds ids;
        EXPECT_TRUE(water::Wizard_AddNew(WizardInput({{"A", "A", 2, true}, {"A", "B", 2, true}}), ids));
        return ids.IdCondominio;
    });
}

void ProgramFixture::Seed(const std::function<QString()>& write) const {
    ProgramDatabase db;
    SetUltimoCondominio(write());
    // Closed first, so that the copy holds every row written.
    data::DatabaseForm().Wrk.reset();
    db.db().Close();
    QDir().mkpath(dataFolder_);
    ASSERT_TRUE(QFile::copy(db.path(), QDir(dataFolder_).filePath(QStringLiteral("Hydrova.MDB"))));
}

dao::Database& ProgramFixture::Db() const {
    const std::shared_ptr<dao::Database>& db = data::DatabaseForm().Db;
    if (!db) throw std::runtime_error("no main database is open");
    return *db;
}

void ProgramFixture::SetUltimoCondominio(const QString& idCondominio) {
    settings::SaveSetting(settings::keys::UltimoCondominio, idCondominio, settings::App::Product);
}

void ProgramFixture::MakeCurrent(const QString& idCondominio) {
    registry::frmAnaCondominio().IdCondominio = idCondominio;
    SetUltimoCondominio(idCondominio);
    main_->SetCaption();
}

QString ProgramFixture::First(const QString& sql) const {
    return Db().OpenRecordset(sql)->Fields(0).Value().toString();
}

QString ProgramFixture::Insert(const QString& table, const QStringList& fields,
                              const std::vector<dao::Variant>& values) const {
    return InsertRow(Db(), table, fields, values);
}

QString ProgramFixture::AddCondominio() const {
    const QString rossi = Insert(QStringLiteral("Ana_Amministratore"),
                                 {QStringLiteral("Codice amministratore"), QStringLiteral("Cognome"),
                                  QStringLiteral("Amministratore")},
                                 {dao::Variant(1), dao::Variant(QStringLiteral("Rossi")), dao::Variant(QStringLiteral("Rossi"))});
    const QString id = Insert(QStringLiteral("Ana_Condominio"),
                              {QStringLiteral("Id Amministratore"), QStringLiteral("Codice condominio"),
                               QStringLiteral("Condominio"), QStringLiteral("Indirizzo")},
                              {dao::Variant(rossi.toInt()), dao::Variant(QStringLiteral("C01")),
                               dao::Variant(QStringLiteral("Condominio C01")), dao::Variant(QStringLiteral("Via Roma 1"))});
    SetUltimoCondominio(id);
    return id;
}

QString ProgramFixture::AddCondominioWithBuilding() const {
    const QString condominio = AddCondominio();
    Insert(QStringLiteral("Ana_Palazzina"),
           {QStringLiteral("Id Condominio"), QStringLiteral("Codice palazzina"), QStringLiteral("Palazzina")},
           {dao::Variant(condominio.toInt()), dao::Variant(QStringLiteral("A")), dao::Variant(QStringLiteral("Palazzina A"))});
    return condominio;
}

QString ProgramFixture::DataPath() const { return data::DatabaseForm().DBPath; }

QString ProgramFixture::MainDatabaseFile() const { return data::DatabaseForm().NameDb(); }

QStringList ProgramFixture::RegisteredWindows() const { return installed_.windows.Names(); }

QAction* ProgramFixture::MenuItem(const QString& key) const {
    const shell::MenuTree& menus = main_->Menus();
    const QString wanted = shell::StripAccessKeys(key);
    for (const shell::MenuItems* items : menus.All())
        for (QAction* item : items->items)
            if (!item->isSeparator() && menus.ItemKey(*items, item).compare(wanted, Qt::CaseInsensitive) == 0)
                return item;
    return nullptr;
}

bool ProgramFixture::Open(const QString& window) {
    for (const shell::Opener& opener : shell::OpenerTable()) {
        if (opener.Window.compare(window, Qt::CaseInsensitive) != 0) continue;
        QAction* item = MenuItem(opener.Key);
        if (!item) continue;
        if (!item->isEnabled()) return false;
        if (IsModal(opener.Kind)) CloseNextModalWindow(closers_);
        item->trigger();
        return true;
    }
    EXPECT_TRUE(installed_.windows.Open(window, data::OpenKind::ShowDirect)) << window.toStdString();
    return true;
}

void ProgramFixture::Click(const QStringList& path) {
    QAction* item = UserDriver(*main_, dialogs).MenuItem(path.join(QStringLiteral(" > ")));
    ASSERT_NE(item, nullptr) << path.join(" > ").toStdString();
    ASSERT_TRUE(item->isEnabled()) << path.join(" > ").toStdString();
    item->trigger();
    QApplication::processEvents();
    // A window closed by the click is gone once it returns, as after a user's click.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QToolButton* ProgramFixture::ToolbarButton(const QString& key) const {
    // The toolbar lays its buttons out when the events of the last change are handled.
    QCoreApplication::processEvents();
    QAction* button = main_->Button(key);
    return button ? qobject_cast<QToolButton*>(main_->Toolbar()->widgetForAction(button)) : nullptr;
}

void ProgramFixture::ClickToolbar(const QString& key) const {
    QToolButton* button = ToolbarButton(key);
    ASSERT_TRUE(button) << key.toStdString();
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << key.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

QWidget* ProgramFixture::LoadedWindow(const QString& name) { return data::Windows().Loaded(name); }

LoadedProgramTest::LoadedProgramTest() {
    Load();
    EXPECT_TRUE(data::DatabaseForm().Db) << "the databases did not open";
    dialogs.clear();
}
