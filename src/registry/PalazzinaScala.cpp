/*
 * Turns a building code and a staircase code of the current condominium into the staircase's id,
 * adding whichever row is missing. The building comes first because both the staircase search and
 * a new staircase need its id; a call into the water setup follows. The steps share one unit of
 * work, and the id is returned only if they completed, that call succeeded and the unit was
 * written; otherwise the result is "".
 */
#include "registry/PalazzinaScala.h"

#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/UnitOfWork.h"
#include "data/frmDatabase.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "registry/state/CurrentIds.h"
#include "water/setup/writers/SetupWriters.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace registry {

namespace {

// The id of the first row of the table matching the condition, or of a new
// row filled by `fill` when there is none.
QString FindOrAdd(const QString& table, const QString& key, const QString& condition,
                  const std::function<void(dao::Recordset&)>& fill) {
    // Ordering by the key makes the lowest id win when several rows match.
    dao::RecordsetPtr rs = data::MainDatabase().OpenRecordset(
        QStringLiteral("SELECT * FROM [") + table + QStringLiteral("] WHERE ") + condition +
        QStringLiteral(" ORDER BY [") + key + QStringLiteral("];"));
    // A row that exists is returned untouched: `fill` does not run, so a name changed since is
    // kept.
    if (!rs->Eof()) return rs->Value(key).toString();
    rs->AddNew();
    // Read between AddNew and Update, because in DAO the added record is not the current one after
    // Update.
    const QString id = rs->Value(key).toString();
    fill(*rs);
    rs->setValue(QStringLiteral("SysUtente"), dao::Variant(data::DatabaseForm().Utente));
    rs->setValue(QStringLiteral("SysDataOra"), dao::Variant(QDateTime::currentDateTime()));
    rs->Update();
    return id;
}

QString Equal(const QString& value, std::int16_t type) { return data::GetCriteriaEqual(dao::Variant(value), type); }

}  // namespace

QString PalazzinaScala_FindOrAdd(const QString& codicePalazzina, const QString& codiceScala) {
    // Read once, so the search and a new building use the same condominium.
    const QString condominio = frmAnaCondominio().IdCondominio;
    QString palazzina;
    QString scala;
    bool linked = false;
    const QString procedura = QStringLiteral("PalazzinaScala_AddNew");
    // The && runs the steps first and reads `linked` afterwards, so it sees what the last step
    // set.
    const bool written = data::RunUnit({procedura, [&] {
        return data::RunStepsWhole(
            {procedura},
            {[&] {
                 palazzina = FindOrAdd(QStringLiteral("Ana_Palazzina"), QStringLiteral("Id Palazzina"),
                                       QStringLiteral("[Id Condominio] ") + Equal(condominio, dao::dbLong) +
                                           QStringLiteral(" AND [Codice palazzina] ") + Equal(codicePalazzina, dao::dbText),
                                       [&](dao::Recordset& rs) {
                                           // A new row gets the same values the condition asks
                                           // for, so the next call with this code finds it. Code
                                           // "A" is named "Palazzina A".
                                           rs.setValue(QStringLiteral("Id Condominio"), dao::Variant(condominio));
                                           rs.setValue(QStringLiteral("Codice palazzina"), dao::Variant(codicePalazzina));
                                           rs.setValue(QStringLiteral("Palazzina"),
                                                       dao::Variant(QStringLiteral("Palazzina ") + codicePalazzina));
                                   });
         },
         [&] {
             // `palazzina` was filled by the step before, so these two cannot change places.
             scala = FindOrAdd(QStringLiteral("Ana_Scala"), QStringLiteral("Id Scala"),
                               QStringLiteral("[Id Palazzina] ") + Equal(palazzina, dao::dbLong) +
                                   QStringLiteral(" AND [Codice scala] ") + Equal(codiceScala, dao::dbText),
                               [&](dao::Recordset& rs) {
                                   rs.setValue(QStringLiteral("Id Palazzina"), dao::Variant(palazzina));
                                   rs.setValue(QStringLiteral("Codice scala"), dao::Variant(codiceScala));
                                   rs.setValue(QStringLiteral("Scala"), dao::Variant(QStringLiteral("Scala ") + codiceScala));
                               });
         },
         [&] { linked = water::setup::Insert_ScalaIntoMisuratoreGenerale(); }}) == data::StepsEnd::Completed &&
               linked;
    }}).Written();
    // `scala` can hold an id even when the unit was not written, so it is handed out only after a
    // successful write.
    return written ? scala : QString();
}

}  // namespace registry
