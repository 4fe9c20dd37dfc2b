#pragma once
#include "data/DefaultDatabase.h"
#include "platform/dao/Workspace.h"

namespace data {

// A unit of work on the program's workspace, begun when made and rolled back
// when it goes out of scope uncommitted (a savepoint inside a caller's).
class Transazione {
public:
    Transazione() : workspace_(ProgramWorkspace()) { workspace_.BeginTrans(); }
    ~Transazione() {
        if (aperta_) workspace_.Rollback();
    }
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;

    // A commit that fails has rolled the unit back before it raises
    // (dao::Workspace::CommitTrans): the unit is over either way.
    void Commit() {
        aperta_ = false;
        workspace_.CommitTrans();
    }

private:
    dao::Workspace& workspace_;
    bool aperta_ = true;
};

}  // namespace data
