/*
 * Turns the digits of a key into a bound query value: dao::PlainWhole is tried first, then a
 * 64-bit parse, whose overflow is refused too.
 */
#include "data/KeyParameter.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/PlainWhole.h"

namespace data {

dao::Variant KeyParameter(const QString& id) {
    if (const auto key = dao::PlainWhole(id)) return dao::Variant(*key);
    bool ok = !id.isEmpty();
    for (const QChar c : id) ok = ok && c.unicode() >= '0' && c.unicode() <= '9';
    const qlonglong key = ok ? id.toLongLong(&ok) : 0;
    if (!ok) dao::Raise(dao::err::TypeMismatch);
    return dao::Variant(key);
}

}  // namespace data
