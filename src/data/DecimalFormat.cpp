#include "data/DecimalFormat.h"

#include "platform/dao/Recordset.h"

#include <cmath>

namespace data {

namespace {

// The decimals of the fraction f shown with at most n of them, trailing zeros
// dropped; 0 when it shows as 0 or as 1.
int DecimalsOf(double fraction, int n) {
    QString text = QString::number(fraction, 'f', n);
    if (text.toDouble() <= 0.0 || text.toDouble() >= 1.0) return 0;
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    return int(text.size()) - 2;
}

}  // namespace

QString GetDecimalFormat(dao::Recordset& recordset, const QString& field, int maxDecimals) {
    int most = 0;
    auto copy = recordset.Clone();
    if (recordset.RecordCount() > 0) {
        for (copy->MoveFirst(); !copy->Eof() && most < maxDecimals; copy->MoveNext()) {
            const dao::Variant value = copy->Value(field);
            if (value.isNull() || value.isEmpty()) continue;
            const double number = value.toDouble();
            most = qMax(most, DecimalsOf(number - std::floor(number), maxDecimals));
        }
    }
    return most > 0 ? QStringLiteral("0.") + QString(most, QLatin1Char('0')) : QString();
}

}  // namespace data
