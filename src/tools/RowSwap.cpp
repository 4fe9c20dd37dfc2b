#include "tools/RowSwap.h"

#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <memory>

namespace tools {

SwapResult Sposta_ScambiaProgressivo(const QString& table, const QString& progField, const QString& keyP,
                                     const QString& keyQ) {
    dao::Database& db = data::MainDatabase();
    std::unique_ptr<dao::Recordset> rs;
    dao::Variant valueP;
    dao::Variant valueQ;
    bool found = true;
    bool committed = false;
    // Once a record is missing the remaining steps do nothing.
    const auto whileFound = [&found](std::function<void()> body) {
        return [&found, body = std::move(body)] {
            if (found) body();
        };
    };
    const auto find = [&](const QString& key) {
        rs->FindFirst(key);
        found = !rs->NoMatch();
    };
    db.connection().BeginTrans();
    data::RunStepsWhole(
        {QStringLiteral("Sposta_ScambiaProgressivo")},
        {[&] { rs = db.OpenRecordset(table); },
         whileFound([&] { find(keyP); }),
         whileFound([&] { valueP = rs->Value(progField); }),
         whileFound([&] { find(keyQ); }),
         whileFound([&] { valueQ = rs->Value(progField); }),
         whileFound([&] {
             rs->Edit();
             rs->setValue(progField, valueP);
         }),
         whileFound([&] { rs->Update(); }),
         whileFound([&] { find(keyP); }),
         whileFound([&] {
             rs->Edit();
             rs->setValue(progField, valueQ);
         }),
         whileFound([&] { rs->Update(); }),
         whileFound([&] {
             data::CloseRecordset(rs);
             db.connection().CommitTrans();
             committed = true;
         })});
    if (committed) return SwapResult::Written;
    data::CloseRecordset(rs);
    db.connection().Rollback();
    return found ? SwapResult::Failed : SwapResult::Vanished;
}

}  // namespace tools
