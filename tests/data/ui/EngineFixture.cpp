#include "EngineFixture.h"

#include "data/PrimaryKey.h"
#include "data/frmDatabase.h"
#include "data/ui/DataEvents.h"
#include "data/ui/FieldError.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/dialogs/DialogService.h"

#include <QFile>

FakeMain::FakeMain() : previous_(data::SetFrmMain(this)) {}

FakeMain::~FakeMain() { data::SetFrmMain(previous_); }

void FakeMain::SetStatusMessage(const QString& text) {
    status = text;
    history << text;
}

void FakeMain::Menu_Activate() {
    ++menuActivations;
    if (active) active->Menu_Activate();
}

EngineTest::EngineTest() {
    const QString shipped = qEnvironmentVariable("HYDROVA_SHARE_DIR") + QStringLiteral("/Hydrova.MDB");
    path = dir.filePath(QStringLiteral("Hydrova.MDB"));
    EXPECT_TRUE(QFile::copy(shipped, path)) << shipped.toStdString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    db = dao::Database::Open(path);
    data::DatabaseForm().Db = db;
    data::DatabaseForm().Autorizzazioni();
    data::flagFieldError = false;
    data::FieldErrorControl = nullptr;
    data::PrimaryKey.clear();
}

EngineTest::~EngineTest() {
    data::DatabaseForm().Db.reset();
    data::QueryUnload_Cancel = false;
}

void EngineTest::addAdministrators(int count) {
    for (int i = 1; i <= count; ++i)
        db->Execute(QStringLiteral("INSERT INTO [Ana_Amministratore] ([Codice amministratore], [Cognome], "
                                   "[Amministratore]) VALUES (%1, 'Cognome %1', 'Amm %2')")
                        .arg(i)
                        .arg(i, 2, 10, QLatin1Char('0')));
}

std::unique_ptr<TestWindow> EngineTest::openWindow(const QString& source, bool active) {
    auto window = std::make_unique<TestWindow>(path, source);
    if (active) main.active = window.get();
    window->show();
    window->DataSourceInitialize();
    if (active) window->Form_Activate();
    return window;
}

dao::Variant EngineTest::valueOf(const QString& sql) {
    auto rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
    return rs->RecordCount() > 0 ? rs->Fields(0).Value() : dao::Variant::Null();
}

QString EngineTest::current(TestWindow& window) {
    dao::Recordset* rs = window.Data()->Recordset();
    return rs->Value(QStringLiteral("Amministratore")).toString();
}
