#include "platform/forms/NumberFormat.h"

#include <QString>

#include <cmath>

namespace forms {

QString FormatNumber(double value, const QString& format) {
    if (format.isEmpty()) {
        QString text = QString::number(value, 'g', 15);
        return text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    const int point = format.indexOf(QLatin1Char('.'));
    const QString decimals = point < 0 ? QString() : format.mid(point + 1);
    const int fixed = int(decimals.count(QLatin1Char('0')));
    const int optional = int(decimals.count(QLatin1Char('#')));
    const bool grouping = format.left(point < 0 ? format.size() : point).contains(QLatin1Char(','));

    QString text = QString::number(value, 'f', fixed + optional);
    if (optional > 0) {
        while (text.endsWith(QLatin1Char('0')) && text.size() - text.indexOf(QLatin1Char('.')) - 1 > fixed)
            text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) text.remove(0, 1);
    const int dot = text.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? text : text.left(dot);
    const QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    if (grouping)
        for (int i = int(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char('.'));
    QString result = whole;
    if (!fraction.isEmpty()) result += QLatin1Char(',') + fraction;
    const bool zero = result.count(QLatin1Char('0')) + result.count(QLatin1Char('.')) + result.count(QLatin1Char(',')) == result.size();
    return negative && !zero ? QLatin1Char('-') + result : result;
}

}  // namespace forms
