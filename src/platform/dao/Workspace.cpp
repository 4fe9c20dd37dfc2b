/*
 * Keeps one transaction depth in step over several database connections. Each begin or rollback is
 * passed to the connections in the order they joined, and a connection joins the list when its
 * file is opened. Closing, which the destructor also does, unwinds the pending levels first and
 * then drops the list those rollbacks run over.
 */
#include "platform/dao/Workspace.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/WritableFile.h"

#include <algorithm>
#include <iterator>

namespace dao {

Workspace::Workspace(const QString& userName) : userName_(userName) {}

Workspace::~Workspace() { Close(); }

std::shared_ptr<Database> Workspace::OpenDatabase(const QString& path) {
    auto connection = Connection::Open(path);
    RequireWritable(*connection);
    if (std::find(connections_.begin(), connections_.end(), connection) == connections_.end()) {
        // A connection that joins late catches up: with depth_ at 2 it gets two begins, so later
        // commits and rollbacks find a level to end on it.
        for (int level = 0; level < depth_; ++level) connection->BeginTrans();
        connections_.push_back(connection);
    }
    return std::make_shared<Database>(connection);
}

void Workspace::BeginTrans() {
    for (const auto& connection : connections_) connection->BeginTrans();
    ++depth_;
}

// A connection whose commit fails has rolled its level back; the levels of
// the connections after it go back too, and the workspace's level is over.
void Workspace::CommitTrans() {
    if (depth_ == 0) Raise(err::NoTransaction, QStringLiteral("DAO.Workspace"));
    --depth_;
    for (auto it = connections_.begin(); it != connections_.end(); ++it) {
        try {
            (*it)->CommitTrans();
        } catch (...) {
            // Starts after the failed connection, since another rollback there would end an outer
            // level.
            for (auto rest = std::next(it); rest != connections_.end(); ++rest) (*rest)->Rollback();
            throw;
        }
    }
}

void Workspace::Rollback() {
    if (depth_ == 0) Raise(err::NoTransaction, QStringLiteral("DAO.Workspace"));
    for (const auto& connection : connections_) connection->Rollback();
    --depth_;
}

void Workspace::Close() {
    while (depth_ > 0) Rollback();
    connections_.clear();
}

}  // namespace dao
