#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace dao {

class Connection;
class Database;

// The session in which the program opens its databases. A transaction covers
// every database opened through it; transactions nest.
class Workspace {
public:
    explicit Workspace(const QString& userName = QStringLiteral("admin"));
    ~Workspace();

    const QString& UserName() const { return userName_; }

    // Opens an existing database file (shared with every other opening of the
    // same file); a missing file raises 3024 and is not created, one that can
    // only be read 3027.
    std::shared_ptr<Database> OpenDatabase(const QString& path);

    void BeginTrans();
    void CommitTrans();  // without BeginTrans raises 3034
    void Rollback();     // without BeginTrans raises 3034
    int TransactionDepth() const { return depth_; }

    // Rolls back what is pending and lets go of the databases.
    void Close();

private:
    QString userName_;
    std::vector<std::shared_ptr<Connection>> connections_;
    int depth_ = 0;
};

}  // namespace dao
