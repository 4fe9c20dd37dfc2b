#include "water/readings/core/Hyd.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "data/KeyParameter.h"
#include "water/readings/core/DayParameter.h"

#include <memory>

namespace water::readings {

namespace {

// A reading whose value was never entered (Null) is no previous reading: read
// as 0 it would charge the meter's whole register at the next apportionment.
// Of two readings on the same day the later entered one wins. Only the first
// row is read: the rows after it are older readings.
const QString kPrevious = QStringLiteral(
    "SELECT Hyd_Lettura.[Id Lettura], Hyd_Lettura.Data, Hyd_Consumo.[Lettura attuale]"
    " FROM Hyd_Lettura INNER JOIN Hyd_Consumo ON Hyd_Lettura.[Id Lettura] = Hyd_Consumo.[Id Lettura]"
    " WHERE Hyd_Lettura.[Id Misuratore generale]=?"
    " AND Hyd_Consumo.[Id Misuratore]=?"
    " AND Not Hyd_Consumo.[Id Lettura]=?"
    " AND Hyd_Lettura.Data <= ?"
    " AND Hyd_Consumo.[Lettura attuale] Is Not Null"
    " ORDER BY Hyd_Lettura.Data DESC, Hyd_Lettura.[Id Lettura] DESC;");

}  // namespace

QString GetLetturaPrecedente(const QString& IdMisuratoreGenerale, const QString& IdLettura, const dao::Variant& Data,
                             const QString& IdMisuratore, std::int16_t /*ignored*/, bool returnId) {
    QString result;
    dao::RecordsetPtr rs;
    data::RunSteps({QStringLiteral("GetLetturaPrecedente"), data::kDisplayDialog},
                   {[&] {
                        rs = data::MainDatabase().OpenRecordset(
                            kPrevious,
                            {data::KeyParameter(IdMisuratoreGenerale), data::KeyParameter(IdMisuratore), data::KeyParameter(IdLettura),
                             DayParameter(Data)},
                            dao::dbOpenForwardOnly);
                    },
                    [&] {
                        if (rs->Eof()) return;
                        result = data::CnvNullInStr(
                            rs->Value(returnId ? QStringLiteral("Id Lettura") : QStringLiteral("Lettura attuale")));
                    }});
    data::CloseRecordset(rs);
    return result;
}

}  // namespace water::readings
