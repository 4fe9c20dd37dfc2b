/*
 * Holds the program's options in one shared object, filled from the settings store, and turns each
 * value into the flag, count or colour that callers use. Load also sets the key names that
 * AsSettings pairs with the values, so it has to run first; Options() sees to that. Values
 * assigned later stay in memory, since nothing here writes to the store.
 */
#include "platform/settings/Options.h"

#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace settings {

namespace {

// GetSetting gives an empty text for a missing key, so a key stored with an empty value takes the
// fallback too.
QVariant ReadOr(const QString& key, const QVariant& fallback) {
    const QString text = GetSetting(key);
    return text.isEmpty() ? fallback : QVariant(text);
}

const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

}  // namespace

void OptionValues::Load() {
    keyDBBackupOk = keys::DBBackupOk;
    keyDBBackupBound = keys::DBBackupBound;
    keyDrawBackColor = keys::DrawBackColor;
    keyMainBackColor = keys::MainBackColor;
    keyWindowCascade = keys::WindowCascade;
    keyWindowMaximized = keys::WindowMaximized;
    keyWindowResizeFonts = keys::WindowResizeFonts;
    keyReportRefresh = keys::ReportRefresh;

    DBBackupOk = ReadOr(keyDBBackupOk, kTrue);
    DBBackupBound = ReadOr(keyDBBackupBound, QStringLiteral("3"));
    DrawBackColor = ReadOr(keyDrawBackColor, QString());
    MainBackColor = ReadOr(keyMainBackColor, QString());
    WindowCascade = ReadOr(keyWindowCascade, kTrue);
    WindowMaximized = ReadOr(keyWindowMaximized, kFalse);
    WindowResizeFonts = ReadOr(keyWindowResizeFonts, kFalse);
    ReportRefresh = ReadOr(keyReportRefresh, kTrue);
}

QList<std::pair<QString, QString>> OptionValues::AsSettings() const {
    return {{keyDBBackupOk, StoredText(DBBackupOk)},
            {keyDBBackupBound, StoredText(DBBackupBound)},
            {keyMainBackColor, StoredText(MainBackColor)},
            {keyDrawBackColor, StoredText(DrawBackColor)},
            {keyWindowCascade, StoredText(WindowCascade)},
            {keyWindowMaximized, StoredText(WindowMaximized)},
            {keyWindowResizeFonts, StoredText(WindowResizeFonts)},
            {keyReportRefresh, StoredText(ReportRefresh)}};
}

// Text is true only when it spells "True" in any letter case: the text "1" is false, the number 1
// true. An unset value converts to no number and is false.
bool OptionValues::IsTrue(const QVariant& flag) {
    if (flag.typeId() == QMetaType::Bool) return flag.toBool();
    if (flag.typeId() == QMetaType::QString) return flag.toString().compare(kTrue, Qt::CaseInsensitive) == 0;
    bool isNumber = false;
    const double number = flag.toDouble(&isNumber);
    return isNumber && number != 0;
}

// Reading stops at the first character that cannot continue the number: "2,7" gives 2 and "1e3"
// gives 1. Text without a leading number gives 0.
double OptionValues::LeadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)))"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// A bound outside 1 to 10 (a hand-edited "0" or a text with no number) would
// make the rotation name a copy 000 or none at all; it is held to the range.
int OptionValues::BackupBound() const {
    const double value = DBBackupBound.typeId() == QMetaType::QString
                             ? LeadingNumber(DBBackupBound.toString())
                             : DBBackupBound.toDouble();
    // NaN would pass through the clamp unchanged, and its cast to int is undefined.
    if (std::isnan(value)) return 1;
    // Clamped while still a double, so a huge number cannot overflow the cast: "0" gives 1, "25"
    // gives 10.
    return static_cast<int>(std::clamp(std::nearbyint(value), 1.0, 10.0));
}

// Only a blank value takes the default; other text without a leading number gives 0.
int OptionValues::DrawBackColorCode() const {
    const QString text = DrawBackColor.toString().trimmed();
    return text.isEmpty() ? kDefaultDrawBackColor : static_cast<int>(LeadingNumber(text));
}

qint32 OptionValues::MainBackColorValue() const {
    const QString text = MainBackColor.toString().trimmed();
    return text.isEmpty() ? kSystemTooltipBackColor : static_cast<qint32>(LeadingNumber(text));
}

QString OptionValues::StoredText(const QVariant& value) {
    // QVariant would write a bool as "true" or "false" in lower case, unlike the store's spelling.
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? kTrue : kFalse;
    return value.toString();
}

OptionValues& Options() {
    static OptionValues values = [] {
        OptionValues v;
        v.Load();
        return v;
    }();
    return values;
}

}  // namespace settings
