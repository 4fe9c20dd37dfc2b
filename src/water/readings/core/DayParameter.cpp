#include "water/readings/core/DayParameter.h"

#include "platform/dao/DaoError.h"

#include <QDateTime>

namespace water::readings {

dao::Variant DayParameter(const dao::Variant& date) {
    if (!date.isDate()) dao::Raise(dao::err::TypeMismatch);
    // A date already at midnight, as stored dates mostly are, is bound as it
    // is: making a local time again asks the system's time zone each time.
    const QDateTime given = date.toDate();
    if (date.type() == dao::VarType::Date && given.time() == QTime(0, 0)) return date;
    return dao::Variant(QDateTime(given.date(), QTime(0, 0)));
}

}  // namespace water::readings
