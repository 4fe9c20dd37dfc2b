#include "platform/forms/NumberFormat.h"

#include "platform/dao/Variant.h"

#include <QDateTime>
#include <QLocale>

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

namespace {

bool IsDateFormat(const QString& format) {
    for (QChar c : format)
        if (QStringLiteral("dmyDMY").contains(c)) return true;
    return false;
}

// The old date format in Qt's letters: months are "M", minutes "n" become "m".
QString QtDateFormat(const QString& format) {
    QString qt;
    for (QChar c : format) {
        if (c == QLatin1Char('m') || c == QLatin1Char('M')) qt += QLatin1Char('M');
        else if (c == QLatin1Char('n')) qt += QLatin1Char('m');
        else if (c == QLatin1Char('Y')) qt += QLatin1Char('y');
        else if (c == QLatin1Char('D')) qt += QLatin1Char('d');
        else qt += c;
    }
    return qt;
}

}  // namespace

QString FormatText(const QString& text, const QString& format) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || format.isEmpty()) return text;
    if (IsDateFormat(format)) {
        QDateTime date;
        if (!dao::ParseDate(trimmed, date)) return text;
        return QLocale(QLocale::Italian, QLocale::Italy).toString(date, QtDateFormat(format));
    }
    double number = 0;
    if (!dao::ParseNumber(trimmed, number)) return text;
    return FormatNumber(number, format);
}

}  // namespace forms
