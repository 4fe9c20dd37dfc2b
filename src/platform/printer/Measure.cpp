/*
 * Turns a measure text into twips by splitting the leading number from the unit behind it and
 * multiplying the number by the unit's factor.
 */
#include "platform/printer/Measure.h"

#include "platform/printer/Error.h"

namespace printer {

namespace {

double unitFactor(const QString& unit) {
    if (unit.isEmpty() || unit == u"tw") return 1.0;
    if (unit == u"cm") return kTwipsPerCm;
    if (unit == u"mm") return kTwipsPerCm / 10.0;
    if (unit == u"in") return kTwipsPerInch;
    if (unit == u"pt") return kTwipsPerPoint;
    // No real factor is negative, so -1 tells ParseMeasure that the unit is unknown.
    return -1.0;
}

}  // namespace

double ParseMeasure(const QString& text) {
    const QString t = text.trimmed().toLower();
    qsizetype end = 0;
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.' || t[end] == u',' ||
                              (end == 0 && (t[end] == u'-' || t[end] == u'+'))))
        ++end;
    QString number = t.left(end);
    number.replace(u',', u'.');
    bool ok = false;
    // "2,5 cm" arrives here as "2.5" and gives 2.5 * 1440 / 2.54, about 1417 twips.
    const double value = number.toDouble(&ok);
    const double factor = unitFactor(t.mid(end).trimmed());
    if (!ok || factor < 0) throw Error(InvalidValue, QStringLiteral("Misura non valida: \"%1\"").arg(text));
    return value * factor;
}

}  // namespace printer
