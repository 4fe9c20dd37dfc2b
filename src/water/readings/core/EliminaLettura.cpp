/*
 * Removes a reading with two statements run as the steps of one unit of work. The unlinking comes
 * first, so no invoice still names the reading when its row is deleted.
 */
#include "water/readings/core/Letture.h"

#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "data/Steps.h"
#include "data/UnitOfWork.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"

namespace water::readings {

bool EliminaLettura(const QString& IdLettura) {
    const data::Trap trap{QStringLiteral("DataDeleteBefore_Fattura"), data::kDisplayDialog};
    const auto run = [&](const QString& sql) {
        data::MainDatabase().Execute(sql, {data::KeyParameter(IdLettura)}, dao::dbFailOnError);
    };
    // True takes both: the steps ran to Completed and the unit itself was written.
    return data::RunUnit({trap.Contesto, [&] {
        return data::RunStepsWhole(
                   trap, {[&] { run(QStringLiteral("UPDATE Hyd_Fattura SET Hyd_Fattura.[Id Lettura] = Null WHERE Hyd_Fattura.[Id Lettura]=?;")); },
                          [&] { run(QStringLiteral("DELETE FROM Hyd_Lettura WHERE [Id Lettura]=?;")); }}) ==
               data::StepsEnd::Completed;
    }}).Written();
}

}  // namespace water::readings
