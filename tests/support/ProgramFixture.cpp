#include "support/ProgramFixture.h"

#include "Composition.h"
#include "data/frmDatabase.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "data/ui/DataEvents.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Options.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Store.h"
#include "registry/state/CurrentIds.h"
#include "shell/Commands.h"
#include "shell/MenuItems.h"
#include "shell/Openers.h"
#include "shell/Startup.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <sqlite3.h>
#include <stdexcept>

namespace {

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
void CloseNextModalWindow() {
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) modal->close();
        if (modal || clock->elapsed() > 2000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
        }
    });
    timer->start();
}

bool IsModal(data::OpenKind kind) {
    return kind == data::OpenKind::Modal || kind == data::OpenKind::ModalThenOpenUltimoCondominio;
}

}  // namespace

ProgramFixture::ProgramFixture(DataFolder folder) : previousWindows_(data::SetWindows(&windows)) {
    InstallSubsystems();
    data::DatabaseForm().DBPath = PrepareDataFolder(home, folder);
    settings::Options().WindowMaximized = false;
    settings::Options().WindowCascade = false;
    registry::frmAnaCondominio().IdCondominio.clear();
    registry::frmAnaAmministratore().IdAmministratore.clear();
    main_ = std::make_unique<shell::frmMain>();
    shell::InstallCommands(*main_);
}

ProgramFixture::~ProgramFixture() {
    main_.reset();
    data::DatabaseForm().CloseDb();
    data::QueryUnload_Cancel = false;
    data::SetWindows(previousWindows_);
}

shell::frmMain& ProgramFixture::Load() {
    if (loaded_) return *main_;
    loaded_ = true;
    main_->Form_Load();
    main_->resize(1400, 1000);
    main_->show();
    return *main_;
}

shell::frmMain& ProgramFixture::Start() {
    Load();
    shell::MainMenu().Show(*main_);
    shell::OpenUltimoCondominio(*main_);
    return *main_;
}

dao::Database& ProgramFixture::Db() const {
    const std::shared_ptr<dao::Database>& db = data::DatabaseForm().Db;
    if (!db) throw std::runtime_error("no main database is open");
    return *db;
}

void ProgramFixture::SetUltimoCondominio(const QString& idCondominio) {
    settings::SaveSetting(settings::keys::UltimoCondominio, idCondominio, settings::App::Product);
}

QString ProgramFixture::Insert(const QString& table, const QStringList& fields,
                              const std::vector<dao::Variant>& values) const {
    QStringList marks;
    for (qsizetype i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
    Db().Execute(QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (%3);")
                     .arg(table, fields.join(QStringLiteral("], [")), marks.join(QStringLiteral(", "))),
                 values, dao::dbFailOnError);
    return QString::number(sqlite3_last_insert_rowid(Db().connection().handle()));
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

QString ProgramFixture::DataPath() const { return data::DatabaseForm().DBPath; }

QString ProgramFixture::MainDatabaseFile() const { return data::DatabaseForm().NameDb(); }

QStringList ProgramFixture::RegisteredWindows() const { return windows.Names(); }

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
        if (IsModal(opener.Kind)) CloseNextModalWindow();
        item->trigger();
        return true;
    }
    EXPECT_TRUE(windows.Open(window, data::OpenKind::ShowDirect)) << window.toStdString();
    return true;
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
