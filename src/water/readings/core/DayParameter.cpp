#include "water/readings/core/DayParameter.h"

#include "platform/dao/DaoError.h"

#include <QDateTime>

namespace water::readings {

dao::Variant DayParameter(const dao::Variant& date) {
    if (!date.isDate()) dao::Raise(dao::err::TypeMismatch);
    return dao::Variant(QDateTime(date.toDate().date(), QTime(0, 0)));
}

}  // namespace water::readings
