#include "EngineFixture.h"

#include "data/PrimaryKey.h"
#include "data/ui/DataEvents.h"
#include "data/ui/FieldError.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/dialogs/DialogService.h"


FakeMain::FakeMain() : previous_(data::SetFrmMain(this)) {}

FakeMain::~FakeMain() { data::SetFrmMain(previous_); }

void FakeMain::ShowStatusText(const QString& text) {
    status = text;
    // Keeps every text, since one action can write the panel more than once.
    history << text;
}

void FakeMain::Menu_Activate() {
    ++menuActivations;
    if (active) active->Menu_Activate();
}

EngineTest::EngineTest() : path(program.path()), db(program.shared()) {
    data::flagFieldError = false;
    data::FieldErrorControl = nullptr;
    data::PrimaryKey.clear();
}

EngineTest::~EngineTest() { data::QueryUnload_Cancel = false; }

void EngineTest::addAdministrators(int count) {
    // The number is padded to two digits so that text order equals numeric order up to 99: 'Amm
    // 02' sorts before 'Amm 10'.
    for (int i = 1; i <= count; ++i)
        db->Execute(QStringLiteral("INSERT INTO [Ana_Amministratore] ([Codice amministratore], [Cognome], "
                                   "[Amministratore]) VALUES (%1, 'Cognome %1', 'Amm %2')")
                        .arg(i)
                        .arg(i, 2, 10, QLatin1Char('0')));
}

std::unique_ptr<TestWindow> EngineTest::openWindow(const QString& source, bool active) {
    auto window = std::make_unique<TestWindow>(source);
    // Shown before it becomes the active window; with active false it stays in that state until
    // the test activates it.
    main.ShowChild(*window);
    if (active) {
        main.active = window.get();
        window->Form_Activate();
    }
    return window;
}

dao::Variant EngineTest::valueOf(const QString& sql) {
    auto rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
    // An empty result becomes Null instead of a read without a current record.
    return rs->RecordCount() > 0 ? rs->Fields(0).Value() : dao::Variant::Null();
}

QString EngineTest::current(TestWindow& window) {
    const dao::RecordsetPtr& rs = window.Data()->Recordset();
    return rs->Value(QStringLiteral("Amministratore")).toString();
}
