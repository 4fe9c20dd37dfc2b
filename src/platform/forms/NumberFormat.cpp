#include "platform/forms/NumberFormat.h"

#include "platform/dao/Variant.h"
#include "platform/forms/NumberDigits.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace forms {

namespace {

// How a format of the old language lays a number out.
struct Layout {
    int fixed = 0;     // decimals always shown
    int optional = 0;  // further decimals, shown unless trailing zeros
    bool grouping = false;
};

Layout LayoutOf(const QString& format) {
    // Reports format column after column in the same few formats: the last
    // one read is kept.
    thread_local QString last;
    thread_local Layout layout;
    if (format == last) return layout;
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    const QStringView decimals = point < 0 ? QStringView() : QStringView(format).mid(point + 1);
    layout.fixed = int(decimals.count(QLatin1Char('0')));
    layout.optional = int(decimals.count(QLatin1Char('#')));
    layout.grouping = QStringView(format).left(point < 0 ? format.size() : point).contains(QLatin1Char(','));
    last = format;
    return layout;
}

// The digits of a conversion laid out as the format asks, written once into
// the result, grouped and with the Italian marks; a negative number that
// shows as zero loses its sign.
template <typename Text>
QString LaidOut(Text text, const Layout& layout) {
    const bool negative = !text.isEmpty() && text[0] == QLatin1Char('-');
    const qsizetype start = negative ? 1 : 0;
    qsizetype dot = text.indexOf(QLatin1Char('.'));
    qsizetype end = text.size();
    if (layout.optional > 0) {
        while (end > 0 && text[end - 1] == QLatin1Char('0') && end - dot - 1 > layout.fixed) --end;
        if (end > 0 && text[end - 1] == QLatin1Char('.')) --end;
    }
    if (dot < 0 || dot >= end) dot = end;
    const Text whole = text.sliced(start, dot - start);
    const Text fraction = dot < end ? text.sliced(dot + 1, end - dot - 1) : Text();
    bool zero = true;
    for (Text part : {whole, fraction})
        for (auto c : part) zero = zero && c == QLatin1Char('0');
    QString result;
    result.reserve(whole.size() + whole.size() / 3 + fraction.size() + 2);
    if (negative && !zero) result += QLatin1Char('-');
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (layout.grouping && i > 0 && (whole.size() - i) % 3 == 0) result += QLatin1Char('.');
        result += whole[i];
    }
    if (!fraction.isEmpty()) {
        result += QLatin1Char(',');
        result += fraction;
    }
    return result;
}

}  // namespace

QString FormatNumber(double value, const QString& format) {
    Digits digits;
    if (format.isEmpty()) {
        QString text = GeneralDigits(value, digits) ? QString(digits.view()) : QString::number(value, 'g', 15);
        return text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    const Layout layout = LayoutOf(format);
    const int decimals = layout.fixed + layout.optional;
    if (FixedDigits(value, decimals, digits)) return LaidOut(digits.view(), layout);
    const QString text = QString::number(value, 'f', decimals);
    return LaidOut(QStringView(text), layout);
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
