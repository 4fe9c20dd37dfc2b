/*
 * Reads one value from a table by building a SELECT with a fixed column alias and running it
 * through RunValueQuery, which hands the first row to a callback. The callback writes into a local
 * of the calling function, so that local must hold its fallback before the query runs. The Read
 * functions also use the flag RunValueQuery returns, to tell a failure from an empty result; their
 * Get counterparts flatten both to 0 or an empty text.
 */
#include "data/ValueQueries.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/MainWindowLink.h"
#include "data/Steps.h"

#include "platform/dao/Constants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Rounding.h"

#include <functional>

namespace data {
namespace {

// The brackets let a name with a space in it, such as Descrizione breve, stand in the SQL.
QString Bracketed(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

// The keyword brings its own spaces, and a blank text drops it as well, so no bare WHERE or ORDER
// BY reaches the engine.
QString Clause(const QString& keyword, const QString& text) {
    return text.trimmed().isEmpty() ? QString() : keyword + text;
}

// Errors are reported as coming from the active window's operation; with no
// active window the operation's name alone still says what failed.
QString ErrorContext(const QString& operation) {
    const QString caption = MainWindow().ActiveFormCaption();
    // Under a window captioned Fatture, a failing sum is reported as "Fatture - GetValueSum".
    return caption.isEmpty() ? operation : caption + QStringLiteral(" - ") + operation;
}

// Opens the query as a dynaset and hands its first row, when there is one, to
// read; the record set is closed on every way out. False when the query could
// not be made, whatever the answer to its failure.
bool RunValueQuery(const QString& operation, const QString& sql, dao::Database* db,
                   const std::function<void(dao::Recordset&)>& read) {
    dao::RecordsetPtr recordset;
    // Set as the last act of the second step, after read: a failed read leaves it false even when
    // the answer is Ignora, while a query without rows still counts as made.
    bool made = false;
    RunSteps(Trap{ErrorContext(operation)},
             {[&] { recordset = DatabaseOrMain(db).OpenRecordset(sql, dao::dbOpenDynaset); },
              [&] {
                  if (!recordset->Eof()) read(*recordset);
                  made = true;
              }});
    CloseRecordset(recordset);
    return made;
}

// Rounds within the variant's own type, so a Currency sum stays Currency. Halves go to the even
// cent: 0.375 gives 0.38.
dao::Variant RoundedToCents(const dao::Variant& value) {
    switch (value.type()) {
    case dao::VarType::Double: return dao::Variant(dao::RoundHalfEven(value.toDouble(), 2));
    case dao::VarType::Single: return dao::Variant::Single(float(dao::RoundHalfEven(value.toDouble(), 2)));
    case dao::VarType::Currency: return dao::Variant(value.toCurrency().RoundedHalfEven(2));
    default: return value;  // whole numbers
    }
}

}  // namespace

std::int32_t GetValueCount(const QString& table, const QString& field, const QString& condition,
                           dao::Database* db) {
    return ReadValueCount(table, field, condition, db).value_or(0);
}

std::optional<std::int32_t> ReadValueCount(const QString& table, const QString& field, const QString& condition,
                                           dao::Database* db) {
    // With the values 7, 7, 9 and the condition [f] = 7, HAVING keeps the group of 7 and the count
    // is 2. The condition is appended after arg has run, so a percent sign in it is not taken for
    // a placeholder.
    const QString sql = QStringLiteral("SELECT COUNT(%1) AS CountField FROM %2 GROUP BY %1")
                            .arg(Bracketed(field), Bracketed(table)) +
                        Clause(QStringLiteral(" HAVING "), condition) + QLatin1Char(';');
    std::int32_t count = 0;
    const bool made = RunValueQuery(QStringLiteral("GetValueCount"), sql, db, [&](dao::Recordset& rs) {
        const dao::Variant value = rs.Value(QStringLiteral("CountField"));
        count = value.isNull() ? 0 : value.toLong();
    });
    return made ? std::optional(count) : std::nullopt;
}

dao::Variant GetValueSum(const QString& table, const QString& field, const QString& condition, dao::Database* db,
                         bool nullAsEmpty, bool round) {
    const QString sql = QStringLiteral("SELECT SUM(%1) AS SumField FROM %2").arg(Bracketed(field), Bracketed(table)) +
                        Clause(QStringLiteral(" WHERE "), condition) + QLatin1Char(';');
    // SUM without GROUP BY yields one row even when nothing matches, with Null in it, so that case
    // is settled in the callback. The empty text set here is what a failed query returns, whatever
    // nullAsEmpty says.
    dao::Variant sum(QString{});
    RunValueQuery(QStringLiteral("GetValueSum"), sql, db, [&](dao::Recordset& rs) {
        const dao::Variant value = rs.Value(QStringLiteral("SumField"));
        if (value.isNull()) sum = nullAsEmpty ? dao::Variant(QString{}) : dao::Variant(0);
        else sum = round ? RoundedToCents(value) : value;
    });
    return sum;
}

QString GetValueMax(const QString& table, const QString& field, const QString& condition, dao::Database* db) {
    const QString sql = QStringLiteral("SELECT MAX(%1) AS MaxField FROM %2").arg(Bracketed(field), Bracketed(table)) +
                        Clause(QStringLiteral(" WHERE "), condition) + QLatin1Char(';');
    QString max;
    RunValueQuery(QStringLiteral("GetValueMax"), sql, db,
                  [&](dao::Recordset& rs) { max = CnvNullInStr(rs.Value(QStringLiteral("MaxField"))); });
    return max;
}

QString GetValueField(const QString& table, const QString& field, const QString& condition, const QString& order,
                      dao::Database* db) {
    return ReadValueField(table, field, condition, order, db).value_or(QString());
}

std::optional<QString> ReadValueField(const QString& table, const QString& field, const QString& condition,
                                      const QString& order, dao::Database* db) {
    // Only the first row is read, so the order text decides which of several matching rows
    // answers.
    const QString sql = QStringLiteral("SELECT %1 AS MyValueField FROM %2").arg(Bracketed(field), Bracketed(table)) +
                        Clause(QStringLiteral(" WHERE "), condition) + Clause(QStringLiteral(" ORDER BY "), order) +
                        QLatin1Char(';');
    QString value;
    const bool made = RunValueQuery(QStringLiteral("GetValueField"), sql, db, [&](dao::Recordset& rs) {
        value = CnvNullInStr(rs.Value(QStringLiteral("MyValueField")));
    });
    // A missing row or a Null gives an empty text here, not none.
    return made ? std::optional(value) : std::nullopt;
}

void CloseRecordset(dao::RecordsetPtr& recordset) {
    try {
        if (recordset) recordset->Close();
    } catch (const std::exception&) {
        // already closed or never opened: nothing to do
    }
    // Stands outside the try, so the caller's variable is emptied even when Close raised.
    recordset.reset();
}

}  // namespace data
