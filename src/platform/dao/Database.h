#pragma once

#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"
#include "platform/dao/Variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace dao {

class Connection;
struct LiftedSql;
struct Translation;

// An open database file. Copies opened on the same file share one connection.
class Database {
public:
    // Opens an existing file; a missing one raises 3024 and is not created,
    // one that can only be read 3027.
    static std::shared_ptr<Database> Open(const QString& path);
    explicit Database(std::shared_ptr<Connection> connection);

    const QString& Name() const;  // the file's path

    // source: a table name (bracketed or not) or a Jet SELECT. Anything else
    // raises 3219. updateTable names the base table that AddNew/Edit/Delete
    // write when the SELECT joins several tables; a single-table SELECT or a
    // table name writes its table without it. Snapshots are read-only.
    RecordsetPtr OpenRecordset(const QString& source, int type = dbOpenDynaset, int options = 0,
                                             const QString& updateTable = QString());
    // The same with "?" marks in the Jet text bound to parameters, in order.
    RecordsetPtr OpenRecordset(const QString& source, const std::vector<Variant>& parameters,
                                             int type = dbOpenDynaset, int options = 0,
                                             const QString& updateTable = QString());

    // Runs a Jet action query (INSERT, UPDATE, DELETE) and returns the records
    // affected. With dbFailOnError every failure raises; without it, a
    // statement refused by a key or a rule changes nothing and raises nothing,
    // as the engine does. Syntax errors always raise.
    int Execute(const QString& sql, int options = 0);
    int Execute(const QString& sql, const std::vector<Variant>& parameters, int options = 0);
    int RecordsAffected() const { return recordsAffected_; }
    // The rows written to the file through the program's connection since it
    // opened, by whoever wrote them: a view built from the data is stale when
    // the count moved on since it was built.
    qint64 Changes() const;

    dao::TableDefs TableDefs() const;

    // Record sets already open keep working; the database object itself does not.
    void Close();

    Connection& connection() const;
    const std::shared_ptr<Connection>& sharedConnection() const { return connection_; }

private:
    LiftedSql selectFor(const QString& source, QString& updateTable) const;
    // What text becomes for SQLite, kept by the connection.
    Translation translated(const QString& text, bool select) const;
    // Jet SQL in SQLite's dialect, with what the file's schema tells; its literals stay as written.
    LiftedSql Translate(const QString& jetSql) const;

    std::shared_ptr<Connection> connection_;
    int recordsAffected_ = 0;
};

}  // namespace dao
