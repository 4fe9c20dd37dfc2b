/*
 * Removes a supplier from the current condominium inside one unit of work: the link row goes
 * first, then the remaining links are looked up, and the supplier row goes only when none is left.
 * An error in a step makes the unit's body return false, which ends as Failed.
 */
#include "registry/suppliers/SupplierRemoval.h"

#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/UnitOfWork.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "registry/state/CurrentIds.h"

namespace registry::suppliers {

namespace {

QString Long(const QString& id) { return data::GetCriteriaEqual(dao::Variant(id), dao::dbLong); }

}  // namespace

Removal DataDeleteBefore_Fornitore(const QString& IdFornitore) {
    dao::Database* db = nullptr;
    const QString supplier = QStringLiteral("[Id Fornitore] ") + Long(IdFornitore);
    const QString condominio = Long(registry::frmAnaCondominio().IdCondominio);
    bool trapped = false;
    bool usedElsewhere = false;
    const data::Trap trap{QStringLiteral("DataDeleteBefore_Fornitore"), data::kDisplayDialog,
                          [&](const data::ErrInfo&) { trapped = true; }};
    // Steps can run to the end although one of them raised an error, so the trapped flag counts as
    // a failure too.
    const auto failed = [&](data::StepsEnd end) { return end == data::StepsEnd::Left || trapped; };
    if (failed(data::RunSteps(trap, {[&] { db = &data::MainDatabase(); }}))) return Removal::Failed;
    const bool removed = data::RunUnit({trap.Contesto, [&] {
        trapped = false;
        return !failed(data::RunSteps(
            trap, {[&] {
                       db->Execute(QStringLiteral("DELETE FROM [Ana_Fornitore/Condominio] WHERE [Id Condominio] ") +
                                      condominio + QStringLiteral(" AND ") + supplier + QStringLiteral(";"),
                                  dao::dbFailOnError);
                   },
                   [&] {
                       // The current condominium's link is already deleted here, so a row found
                       // belongs to another one. With supplier 7 linked to condominiums 1 and 2,
                       // removal from 1 still finds the link of 2 and gives LinkRemoved. Run
                       // before the delete, this query would find the own link as well.
                       auto rs = db->OpenRecordset(QStringLiteral("SELECT [Id Fornitore] FROM [Ana_Fornitore/Condominio] WHERE ") +
                                                      supplier + QStringLiteral(";"),
                                                  dao::dbOpenSnapshot);
                       usedElsewhere = !rs->Eof();
                   },
                   [&] {
                       if (usedElsewhere) return;
                       db->Execute(QStringLiteral("DELETE FROM [Ana_Fornitore] WHERE ") + supplier + QStringLiteral(";"),
                                  dao::dbFailOnError);
                   }}));
    }}).Written();
    if (!removed) return Removal::Failed;
    return usedElsewhere ? Removal::LinkRemoved : Removal::SupplierRemoved;
}

}  // namespace registry::suppliers
