/*
 * Looks up a table's row in Tabella and picks its long or brief description. The caption starts as
 * the default and is overwritten as the steps advance, so an answer of Termina returns the last
 * value reached.
 */
#include "data/TableCaption.h"

#include "data/Conversions.h"
#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"

#include "platform/dao/Constants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace data {

QString GetTableCaption(const QString& tableName, const QString& kind, const QString& defaultText) {
    QString caption = defaultText;
    dao::RecordsetPtr recordset;
    const QString sql = QStringLiteral("SELECT [Descrizione], [Descrizione breve] FROM [Tabella] WHERE [Tabella] ") +
                        GetCriteriaEqual(dao::Variant(tableName), dao::dbText) + QLatin1Char(';');
    RunSteps(Trap{QStringLiteral("GetTableCaption")},
             {[&] { recordset = PerInstallationDatabase().OpenRecordset(sql, dao::dbOpenDynaset); },
              [&] {
                  // Ends this step only: the caption stays the default and the record set is still
                  // closed below.
                  if (recordset->Eof()) return;
                  // Set before the brief text is read, so a failure there leaves the long one.
                  caption = CnvNullInStr(recordset->Value(QStringLiteral("Descrizione")));
                  const QString brief = CnvNullInStr(recordset->Value(QStringLiteral("Descrizione breve")));
                  if (kind.compare(QLatin1String("Breve"), Qt::CaseInsensitive) == 0 && !brief.isEmpty())
                      caption = brief;
              }});
    CloseRecordset(recordset);
    return caption;
}

}  // namespace data
