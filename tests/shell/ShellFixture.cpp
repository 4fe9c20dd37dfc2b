/*
 * Sets the process-wide state to a known start before a shell test, opens the databases through
 * the main window and offers short helpers to add and count rows. Db and the helpers built on it
 * need LoadMain to have opened the data first.
 */
#include "ShellFixture.h"

#include "data/frmDatabase.h"
#include "data/ui/DataEvents.h"
#include "platform/dao/Recordset.h"
#include "platform/settings/Options.h"
#include "platform/settings/Paths.h"
#include "registry/state/CurrentIds.h"

#include <QDir>

ShellTest::ShellTest() {
    // The temporary home is a member, so it is already in place when the default data folder is
    // asked for.
    data::DatabaseForm().DBPath = settings::DefaultDataFolder();
    settings::Options().DBBackupOk = true;
    settings::Options().DBBackupBound = 3;
    settings::Options().WindowMaximized = false;
    settings::Options().WindowCascade = false;
    registry::frmAnaCondominio().IdCondominio.clear();
    registry::frmAnaAmministratore().IdAmministratore.clear();
}

ShellTest::~ShellTest() {
    // The window goes first, while the database it was loaded with is still open.
    main.reset();
    data::DatabaseForm().CloseDb();
    data::QueryUnload_Cancel = false;
}

shell::frmMain& ShellTest::LoadMain() {
    main = std::make_unique<shell::frmMain>();
    main->Form_Load();
    // An ASSERT cannot be used in a function that returns a value, so a failed open is recorded
    // and the window is still returned.
    EXPECT_TRUE(data::DatabaseForm().Db) << "the databases did not open";
    return *main;
}

dao::Database& ShellTest::Db() { return *data::DatabaseForm().Db; }

QString ShellTest::AddAdministrator(const QString& name) {
    Db().Execute(QStringLiteral("INSERT INTO [Ana_Amministratore] ([Amministratore]) VALUES (?)"),
                 {name.isEmpty() ? dao::Variant::Null() : dao::Variant(name)});
    // The highest id is taken for the new row's, which holds while ids grow and nothing else
    // inserts in between.
    auto rs = Db().OpenRecordset(QStringLiteral("SELECT Max([Id Amministratore]) AS [Id] FROM [Ana_Amministratore]"));
    return rs->Value(QStringLiteral("Id")).toString();
}

QString ShellTest::AddCondominio(const QString& idAmministratore, const QString& code, const QString& address,
                                 const QString& name) {
    Db().Execute(QStringLiteral("INSERT INTO [Ana_Condominio] ([Id Amministratore], [Codice condominio], "
                                "[Indirizzo], [Condominio]) VALUES (?, ?, ?, ?)"),
                 {dao::Variant(idAmministratore.toInt()), dao::Variant(code), dao::Variant(address),
                  name.isEmpty() ? dao::Variant::Null() : dao::Variant(name)});
    auto rs = Db().OpenRecordset(QStringLiteral("SELECT Max([Id Condominio]) AS [Id] FROM [Ana_Condominio]"));
    return rs->Value(QStringLiteral("Id")).toString();
}

int ShellTest::Count(const QString& table, const QString& condition) {
    // Both arguments go into the SQL as they are: table T with condition [A] = 1 ends in FROM [T]
    // WHERE [A] = 1, and an empty condition counts the whole table.
    auto rs = Db().OpenRecordset(QStringLiteral("SELECT Count(*) AS [N] FROM [%1]%2")
                                     .arg(table, condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition));
    return rs->Value(QStringLiteral("N")).toLong();
}

QStringList ShellTest::Backups() const {
    // A Backup folder that does not exist gives an empty list.
    return QDir(data::DatabaseForm().BackupPath()).entryList(QDir::Files);
}
