#include "data/RowMissing.h"

#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace data {

bool RowMissing(const QString& table, const QString& keyField, const QString& id) {
    return MainDatabase()
        .OpenRecordset(QStringLiteral("SELECT [%2] FROM [%1] WHERE [%2] = ?;").arg(table, keyField), {KeyParameter(id)},
                       dao::dbOpenForwardOnly)
        ->Eof();
}

}  // namespace data
