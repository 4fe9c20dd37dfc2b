/*
 * Swaps one field between two records through a single record set, as a chain of small steps
 * inside one unit of work. The steps share the record set, both values and the found flag; a
 * missed search turns the later steps into no-ops and makes the unit fail.
 */
#include "tools/RowSwap.h"

#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/UnitOfWork.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <memory>

namespace tools {

SwapResult Sposta_ScambiaProgressivo(const QString& table, const QString& progField, const QString& keyP,
                                     const QString& keyQ) {
    dao::Database& db = data::MainDatabase();
    dao::RecordsetPtr rs;
    dao::Variant valueP;
    dao::Variant valueQ;
    bool found = true;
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
    const QString procedura = QStringLiteral("Sposta_ScambiaProgressivo");
    const bool written = data::RunUnit({procedura, [&] {
        // Set again inside the unit, so that a miss from an earlier run of this body cannot carry
        // over.
        found = true;
        const data::StepsEnd end = data::RunStepsWhole(
            {procedura},
            {[&] { rs = db.OpenRecordset(table); },
             whileFound([&] { find(keyP); }),
             whileFound([&] { valueP = rs->Value(progField); }),
             whileFound([&] { find(keyQ); }),
             whileFound([&] { valueQ = rs->Value(progField); }),
             whileFound([&] {
                 // The record set still stands on the keyQ record, so that one is written first
                 // and the keyP record is searched again afterwards. Both values were read
                 // beforehand: with 3 and 4, Q takes 3, then P takes 4.
                 rs->Edit();
                 rs->setValue(progField, valueP);
             }),
             whileFound([&] { rs->Update(); }),
             whileFound([&] { find(keyP); }),
             whileFound([&] {
                 rs->Edit();
                 rs->setValue(progField, valueQ);
             }),
             whileFound([&] { rs->Update(); })});
        data::CloseRecordset(rs);
        return end == data::StepsEnd::Completed && found;
    }}).Written();
    if (written) return SwapResult::Written;
    // A miss and an error both leave the unit unwritten; the flag tells them apart.
    return found ? SwapResult::Failed : SwapResult::Vanished;
}

}  // namespace tools
