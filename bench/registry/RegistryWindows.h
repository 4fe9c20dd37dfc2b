#pragma once
// What the registry window benchmarks share: the program's databases copied
// from the build's share folder, a registry window opened as the menus open
// it, and plain SQLite reading the same rows as the reference.
#include "PlainSqlite.h"
#include "data/frmDatabase.h"
#include "data/ui/ChildForm.h"
#include "data/ui/MainForm.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "registry/Install.h"
#include "registry/state/CurrentIds.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

// Shows a window as the program's main window does: load, then activation.
class BenchMain : public data::MainForm {
public:
    void ShowChild(data::ChildForm& form) override {
        MainForm::ShowChild(form);
        if (active_ == &form) return;
        if (active_) active_->Form_Deactivate();
        active_ = &form;
        form.Form_Activate();
    }
    data::ChildForm* ActiveForm() const override { return active_; }
    QString IdCondominio() const override { return registry::frmAnaCondominio().IdCondominio; }
    void Forget() { active_ = nullptr; }

private:
    data::ChildForm* active_ = nullptr;
};

// Copies of the shipped databases as the program's, open for as long as it lives.
struct BenchDatabases {
    QTemporaryDir dir;

    QString copy(const QString& name) {
        const QString path = dir.filePath(name);
        QFile::copy(QStringLiteral(HYDROVA_BUILD_SHARE "/") + name, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    BenchDatabases() {
        data::frmDatabase& databases = data::DatabaseForm();
        databases.DBPath = dir.path();
        databases.Db = dao::Database::Open(copy(QStringLiteral("Hydrova.MDB")));
        databases.DbU = dao::Database::Open(copy(QStringLiteral("HydrovaU.Mdb")));
        databases.Autorizzazioni();
    }
    dao::Connection& connection() const { return data::DatabaseForm().Db->connection(); }
    // The administrator "Rossi" and his condominium "C01", "Condominio Uno", both of code and id 1.
    void addCondominio() const {
        connection().exec(QStringLiteral("INSERT INTO [Ana_Amministratore] ([Codice amministratore], [Cognome], "
                                         "[Amministratore]) VALUES (1, 'Rossi', 'Rossi')"));
        connection().exec(QStringLiteral("INSERT INTO [Ana_Condominio] ([Id Amministratore], [Codice condominio], "
                                         "[Condominio]) VALUES (1, 'C01', 'Condominio Uno')"));
    }
};

// Opens a registry window as the menus and buttons do, runs the work on it and closes it unsaved.
template <typename Window, typename Work>
void WithWindow(const QString& name, const data::Presets& presets, Work work) {
    BenchMain main;
    data::MainForm* previous = data::SetFrmMain(&main);
    data::WindowRegistry windows;
    data::WindowRegistry* previousWindows = data::SetWindows(&windows);
    registry::Install();
    windows.Open(name, data::OpenKind::ShowDirect, presets);
    auto* window = dynamic_cast<Window*>(windows.Loaded(name));
    work(*window);
    main.Forget();
    delete window;
    data::SetWindows(previousWindows);
    data::SetFrmMain(previous);
}

// Every column of every row of one run of a statement, read as the windows
// show them; the run is reset when it goes.
inline int ReadAll(const PlainStatement::Run& run) {
    int values = 0;
    const int columns = sqlite3_column_count(run);
    while (sqlite3_step(run) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c)
            values += sqlite3_column_type(run, c) == SQLITE_TEXT
                          ? int(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(run, c))).size() > 0)
                          : sqlite3_column_type(run, c) != SQLITE_NULL;
    return values;
}
inline int ReadAll(PlainStatement& statement) { return ReadAll(statement.run()); }
// The same with one key bound as the statement's first parameter.
inline int ReadAll(PlainStatement& statement, sqlite3_int64 key) {
    const PlainStatement::Run run = statement.run();
    sqlite3_bind_int64(run, 1, key);
    return ReadAll(run);
}

// The program's main database read-only through the C API, opened before the
// timed loop, with the schema's text collation as the program registers it.
class RawDatabase : public PlainDatabase {
public:
    RawDatabase() : PlainDatabase(data::DatabaseForm().Db->connection().path(), SQLITE_OPEN_READONLY) {
        AddTextCollation(*this);
    }
};
