/*
 * Adds a row to a reading's log in five counted steps: start the record, link it, number it, fill
 * it and store it. The count shows afterwards whether a step was passed over, which the end state
 * of the run alone does not tell.
 */
#include "water/readings/core/Hyd.h"

#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "data/KeyParameter.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace water::readings {

namespace {

// The reading's highest row number, 0 for a reading without rows.
qlonglong LastProgressivo(const dao::Variant& lettura) {
    auto rs = data::MainDatabase().OpenRecordset(
        QStringLiteral("SELECT MAX([Progressivo]) AS MaxField FROM [Hyd_Lettura/Operazione] WHERE [Id Lettura]=?;"),
        {lettura}, dao::dbOpenSnapshot);
    // An aggregate query without grouping gives one row even when nothing matches, so no test for
    // the end is needed; MAX is then Null, read as 0.
    const dao::Variant last = rs->Value(QStringLiteral("MaxField"));
    return last.isNull() ? 0 : last.toInt64();
}

}  // namespace

bool ScriviOperazione(const QString& IdLettura, const QString& Operazione) {
    dao::RecordsetPtr rs;
    // Steps that ran to their end: one skipped by Ignora leaves the row
    // incomplete, while one repeated by Riprova until it ran counts once.
    int finiti = 0;
    // The count goes up after the step returned, so a step that throws is not counted.
    const auto passo = [&finiti](std::function<void()> step) {
        return [&finiti, step = std::move(step)] {
            step();
            ++finiti;
        };
    };
    const data::Trap trap{QStringLiteral("ScriviOperazione"), data::kDisplayDialog};
    const bool completed =
        data::RunSteps(trap, {passo([&] {
                                  rs = data::MainDatabase().OpenRecordset(QStringLiteral("Hyd_Lettura/Operazione"));
                                  rs->AddNew();
                              }),
                              passo([&] { rs->setValue(QStringLiteral("Id Lettura"), data::KeyParameter(IdLettura)); }),
                              passo([&] {
                                  // One above the highest number, so gaps stay: after rows 1, 2
                                  // and 5 the new one is 6.
                                  rs->setValue(QStringLiteral("Progressivo"),
                                               dao::Variant(LastProgressivo(data::KeyParameter(IdLettura)) + 1));
                              }),
                              passo([&] {
                                  // One reading of the clock serves both fields, so Data and
                                  // SysDataOra agree exactly.
                                  const dao::Variant now(QDateTime::currentDateTime());
                                  rs->setValue(QStringLiteral("Operazione"), dao::Variant(Operazione));
                                  rs->setValue(QStringLiteral("Data"), now);
                                  rs->setValue(QStringLiteral("SysUtente"), dao::Variant(data::DatabaseForm().Utente));
                                  rs->setValue(QStringLiteral("SysDataOra"), now);
                              }),
                              passo([&] { rs->Update(); })}) == data::StepsEnd::Completed;
    // A row left half-filled by Termina is dropped, never written.
    if (rs && rs->EditMode() != dao::dbEditNone) rs->CancelUpdate();
    data::CloseRecordset(rs);
    // The 5 is the number of steps wrapped in passo above; adding or removing a step means
    // changing it too.
    return completed && finiti == 5;
}

}  // namespace water::readings
