#include "platform/dao/SqlFunctionsValues.h"

#include "platform/dao/JetDate.h"

#include <sqlite3.h>

// Year, Month, Day, Now and Date, in local time as the stored dates are.
namespace dao::sqlfn {
namespace {

template <int (QDate::*Part)() const>
void DatePart(sqlite3_context* context, int, sqlite3_value** values) {
    const std::optional<WallDate> date = DateOf(values[0]);
    if (!date) return sqlite3_result_null(context);
    sqlite3_result_int(context, (date->date.*Part)());
}

// A query may call them on every row: the local time is worked out once a second.
void Now(sqlite3_context* context, int, sqlite3_value**) { ResultDate(context, jet::Now()); }

// Only the day's digits are written: in UTC form they need no time-zone lookup.
void Today(sqlite3_context* context, int, sqlite3_value**) {
    ResultDate(context, QDateTime(jet::Now().date(), QTime(0, 0), Qt::UTC));
}

}  // namespace

void RegisterDateFunctions(sqlite3* db) {
    Register(db, {
        {"hyd_year", 1, DatePart<&QDate::year>},
        {"hyd_month", 1, DatePart<&QDate::month>},
        {"hyd_day", 1, DatePart<&QDate::day>},
        {"hyd_now", 0, Now, false},
        {"hyd_date", 0, Today, false}
    });
}

}  // namespace dao::sqlfn
