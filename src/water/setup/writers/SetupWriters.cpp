/*
 * Creates a unit's meter and the links between general meters and staircases, through record sets
 * and SQL on the main database. Each writer runs as a list of steps that hand values on through
 * local variables captured by reference, so the steps must run in order. The first writer looks
 * for a meter and adds one if there is none; the second reads the meters, then the unserved
 * staircases, and inserts a link for each pair inside a unit of work. Errors trapped in the steps
 * turn the result to false, even when the step was repeated with success.
 */
#include "water/setup/writers/SetupWriters.h"

#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "data/Steps.h"
#include "data/UnitOfWork.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/Recordset.h"
#include "registry/state/CurrentIds.h"

#include <QList>

#include <memory>

namespace water::setup {

namespace {

// The steps of a writer under its name; any trapped error, whatever the
// user's answer, makes the writer report that it did not complete.
bool RunWriterSteps(const QString& name, std::initializer_list<data::Step> steps) {
    // Nothing sets the flag back, so a step that fails once and completes on retry still gives
    // false. It is read after RunSteps has returned; testing it first would miss the errors of
    // this run.
    bool trapped = false;
    const data::Trap trap{name, data::kDisplayDialog, [&](const data::ErrInfo&) { trapped = true; }};
    return data::RunSteps(trap, steps) == data::StepsEnd::Completed && !trapped;
}

dao::Variant User() { return dao::Variant(data::DatabaseForm().Utente); }
dao::Variant Now() { return dao::Variant(dao::jet::Now()); }

// Reads from the current row to the end and leaves the set at Eof, so it can be used once per
// opened set. A set without rows gives an empty list.
QList<dao::Variant> Column(dao::Recordset& rs, const QString& field) {
    QList<dao::Variant> values;
    for (; !rs.Eof(); rs.MoveNext()) values << rs.Value(field);
    return values;
}

}  // namespace

bool Importa_PalazzinaScala_ScriviUIMisuratore(const QString& IdUnitaImmobiliare, QString& IdMisuratore,
                                               const std::function<dao::Recordset&()>& nuovi) {
    // Declared outside the steps because the first one opens it, the second reads it and the end
    // of the function closes it. It stays null when the caller supplies the set.
    dao::RecordsetPtr rs;
    // The set written: the caller's own when it hands one, else the unit's meters
    // read by the first step (a use after that step was skipped raises 91).
    const auto meters = [&]() -> dao::Recordset& { return nuovi ? nuovi() : *rs; };
    const QString unit = QStringLiteral("Id Unità immobiliare");
    const QString key = QStringLiteral("Id Misuratore");
    const bool completed = RunWriterSteps(
        QStringLiteral("Importa_PalazzinaScala_ScriviUIMisuratore"),
        {[&] {
             // The set is requested here only so that an error in obtaining it belongs to this
             // step. The next step requests it again, so `nuovi` must bear repeated calls and
             // return the same set each time.
             if (nuovi) {
                 meters();
                 return;
             }
             // The key bound: one statement serves every unit.
             rs = data::MainDatabase().OpenRecordset(
                 QStringLiteral("SELECT * FROM [Hyd_Misuratore] WHERE [Id Unità immobiliare] = ?;"),
                 {data::KeyParameter(IdUnitaImmobiliare)});
         },
         [&] {
             dao::Recordset& set = meters();
             // Rows already in a caller's set are not looked at: they may be meters of other
             // units, so with `nuovi` a row is added even when the set is not empty.
             if (!nuovi && !set.Eof()) {
                 IdMisuratore = set.Value(key).toString();
                 return;
             }
             set.AddNew();
             set.setValue(unit, dao::Variant(IdUnitaImmobiliare));
             set.setValue(QStringLiteral("Numero di cifre intere"), dao::Variant(4));
             set.setValue(QStringLiteral("SysUtente"), User());
             set.setValue(QStringLiteral("SysDataOra"), Now());
             // The key is read while the new row is still being edited, because after Update the
             // current row of a DAO record set is not the added one. The caller's variable changes
             // only once Update has succeeded.
             const QString added = set.Value(key).toString();
             set.Update();
             IdMisuratore = added;
         }});
    data::CloseRecordset(rs);
    return completed;
}

bool Insert_ScalaIntoMisuratoreGenerale() {
    // The text must bring its own comparison operator, since both queries append it straight after
    // the field name.
    const QString condominio =
        data::GetCriteriaEqual(dao::Variant(registry::frmAnaCondominio().IdCondominio), dao::dbLong);
    // Both lists are assigned whole by their steps, never appended to, so repeating a step cannot
    // double the entries.
    QList<dao::Variant> meters;
    QList<dao::Variant> staircases;
    const QString name = QStringLiteral("Insert_ScalaIntoMisuratoreGenerale");
    // Carries the outcome of the inner unit of work out of the last step: that step can complete
    // although the unit was not written.
    bool linked = true;
    return RunWriterSteps(
        name,
        {[&] {
             auto rs = data::MainDatabase().OpenRecordset(
                 QStringLiteral("SELECT [Hyd_Misuratore generale].[Id Misuratore generale]"
                                " FROM [Hyd_Misuratore generale]"
                                " WHERE [Hyd_Misuratore generale].[Id Condominio] ") +
                     condominio + QStringLiteral(";"),
                 dao::dbOpenSnapshot);
             meters = Column(*rs, QStringLiteral("Id Misuratore generale"));
         },
         [&] {
             if (meters.isEmpty()) return;
             // The left join gives a staircase without links a null link key, and the filter keeps
             // just those. With meters 1 and 2, a staircase linked to 1 alone is not selected, so
             // it gets no link to 2.
             auto rs = data::MainDatabase().OpenRecordset(
                 QStringLiteral("SELECT Ana_Scala.[Id Scala]"
                                " FROM Ana_Palazzina INNER JOIN (Ana_Scala LEFT JOIN [Hyd_Misuratore generale/Scala]"
                                " ON Ana_Scala.[Id Scala] = [Hyd_Misuratore generale/Scala].[Id Scala])"
                                " ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina]"
                                " WHERE Ana_Palazzina.[Id Condominio] ") +
                     condominio + QStringLiteral(" AND [Hyd_Misuratore generale/Scala].[Id Scala] Is Null;"),
                 dao::dbOpenSnapshot);
             staircases = Column(*rs, QStringLiteral("Id Scala"));
         },
         [&] {
             // A staircase that no meter serves has no link at all, so every
             // pair of it is missing and none is written twice. The links are
             // written all or none (a savepoint inside a caller's
             // transaction), so a retried step starts from nothing.
             dao::Database& db = data::MainDatabase();
             // User and time are read once, so the links of one run carry the same audit values.
             const dao::Variant user = User();
             const dao::Variant now = Now();
             linked = data::RunUnit({name, [&] {
                                         // Two meters and three unserved staircases give six rows;
                                         // an empty list on either side gives none.
                                         for (const dao::Variant& staircase : staircases)
                                             for (const dao::Variant& meter : meters)
                                                 db.Execute(QStringLiteral("INSERT INTO [Hyd_Misuratore generale/Scala]"
                                                                           " ([Id Misuratore generale], [Id Scala],"
                                                                           " [SysUtente], [SysDataOra])"
                                                                           " VALUES (?, ?, ?, ?);"),
                                                            {meter, staircase, user, now}, dao::dbFailOnError);
                                         return true;
                                     }})
                          .Written();
         }}) &&
           linked;
}

}  // namespace water::setup
