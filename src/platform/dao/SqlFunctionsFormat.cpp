/*
 * Turns a value and an optional format into the text to show. The format is looked up once and
 * remembered per thread, then decides the path: plain text, a change of case, a date written
 * letter by letter, or a number split into sections and written from its rounded decimal digits.
 * When the value cannot be read as the date or number the format wants, the mismatch is caught and
 * the value comes back as plain text.
 */
#include "platform/dao/SqlFunctionsValues.h"

#include "platform/dao/JetText.h"

#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Format(value[, format]) with the Italian settings: named formats, date
// formats made of d m y h n s, and number formats made of 0 # . , %.
namespace dao::sqlfn {
namespace {

const QString kMonths[] = {u"gennaio"_qs, u"febbraio"_qs, u"marzo"_qs,     u"aprile"_qs,
                           u"maggio"_qs,  u"giugno"_qs,   u"luglio"_qs,    u"agosto"_qs,
                           u"settembre"_qs, u"ottobre"_qs, u"novembre"_qs, u"dicembre"_qs};
const QString kDays[] = {u"lunedì"_qs,  u"martedì"_qs, u"mercoledì"_qs, u"giovedì"_qs,
                         u"venerdì"_qs, u"sabato"_qs,  u"domenica"_qs};

QString Named(const QString& format) {
    static const QHash<QString, QString> kNamed = {
        {u"short date"_qs, u"dd/mm/yyyy"_qs},   {u"medium date"_qs, u"dd-mmm-yy"_qs},
        {u"long date"_qs, u"dddd d mmmm yyyy"_qs}, {u"short time"_qs, u"hh:nn"_qs},
        {u"medium time"_qs, u"hh:nn"_qs},       {u"long time"_qs, u"hh:nn:ss"_qs},
        {u"general number"_qs, u""_qs},         {u"fixed"_qs, u"0.00"_qs},
        {u"standard"_qs, u"#,##0.00"_qs},       {u"percent"_qs, u"0.00%"_qs},
        {u"currency"_qs, u"€ #,##0.00"_qs}};
    return kNamed.value(format.toLower(), format);
}

// The first deciding character outside quotes settles it: "dd/mm/yyyy" is a date format by its d,
// "#,##0.00" a number format by its #. With neither, the format counts as a number format.
bool IsDateFormat(const QString& format) {
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'"') quoted = !quoted;
        if (quoted) continue;
        if (c == u'0' || c == u'#') return false;
        if (QStringView(u"dDmMyYhHnNsS").contains(c)) return true;
    }
    return false;
}

// Takes one run of the same letter: "dddd" -> 4.
int Run(const QString& format, qsizetype& k) {
    const QChar c = format[k].toLower();
    int count = 0;
    while (k < format.size() && format[k].toLower() == c) ++count, ++k;
    return count;
}

// Digits come out lowest first and are written back in reverse; the do loop gives 0 its one digit.
// 5 with width 2 becomes 05. number must not be negative.
void AppendNumber(QString& out, int number, int width) {
    char16_t digits[12];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + number % 10);
        number /= 10;
    } while (number > 0);
    for (int pad = count; pad < width; ++pad) out += u'0';
    while (count > 0) out += QChar(digits[--count]);
}

// A number of one or two digits as the run of its letter asks: "d" 5, "dd" 05.
void AppendPart(QString& out, int number, int run) { AppendNumber(out, number, run == 1 ? 1 : 2); }

void AppendName(QString& out, const QString& name, int run) { out += run == 3 ? QStringView(name).left(3) : QStringView(name); }

// Appends the date shown by a date format to out; every row of a query formats
// its date, so nothing here allocates once out has room.
void FormatDate(const WallDate& value, const QString& format, QString& out) {
    const QDate date = value.date;
    const QTime time = value.time;
    // An m run after an h run means minutes: "hh:mm dd/mm" shows minutes first and the month
    // second. Separators and quoted text skip the update at the end of the loop, so the colon does
    // not clear this flag.
    bool afterHour = false;
    // The loop has no step of its own: each branch moves k past what it used, the letters through
    // Run.
    for (qsizetype k = 0; k < format.size();) {
        const QChar c = format[k].toLower();
        if (format[k] == u'"') {
            const qsizetype end = format.indexOf(u'"', k + 1);
            out += QStringView(format).mid(k + 1, end < 0 ? format.size() - k - 1 : end - k - 1);
            k = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (format[k] == u'\\' && k + 1 < format.size()) {
            out += format[k + 1];
            k += 2;
            continue;
        }
        if (!QStringView(u"dmyhns").contains(c)) {
            out += format[k++];
            continue;
        }
        const int n = Run(format, k);
        if (c == u'd' && n <= 2) AppendPart(out, date.day(), n);
        else if (c == u'd') AppendName(out, kDays[date.dayOfWeek() - 1], n);
        else if (c == u'm' && afterHour && n <= 2) AppendPart(out, time.minute(), n);
        else if (c == u'm' && n <= 2) AppendPart(out, date.month(), n);
        else if (c == u'm') AppendName(out, kMonths[date.month() - 1], n);
        else if (c == u'y' && n <= 2) AppendNumber(out, date.year() % 100, 2);
        else if (c == u'y') AppendNumber(out, date.year(), 1);
        else if (c == u'h') AppendPart(out, time.hour(), n);
        else if (c == u'n') AppendPart(out, time.minute(), n);
        else AppendPart(out, time.second(), n);
        afterHour = c == u'h';
    }
}

// Rounds |value| half away from zero at `decimals`, reading it to 15 digits first.
void Digits(double value, int decimals, QString& whole, QString& fraction) {
    // "1.23450000000000e+03": Qt's text, whatever the process locale.
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    // 1234.5 gives the digits 123450000000000 and exponent 3. Reading 15 digits hides the binary
    // error: 1.005 is stored slightly low, yet its digits are 1005 followed by zeros, so two
    // decimals give 1.01.
    QString digits = scientific.at(0) + scientific.mid(2, 14);
    const int exponent = scientific.mid(scientific.indexOf(u'e') + 1).toInt();
    // keep counts the digits that survive: 1234.5 with two decimals keeps 3 + 1 + 2 = 6, which is
    // 123450. A negative count means the value is too small to round up to one unit of the last
    // place, so it shows as zeros.
    int keep = exponent + 1 + decimals;
    if (keep < 0) {
        whole = QString();
        fraction = QString(decimals, u'0');
        return;
    }
    digits = digits.leftJustified(keep + 1, u'0');
    const bool up = digits[keep] >= u'5';
    digits.truncate(keep);
    // Carries the rounding leftwards; when every kept digit was 9, or none was kept, a new 1 goes
    // in front. 9.99 at one decimal goes from 99 to 100 and keep grows to 3, so the parts are 10
    // and 0.
    for (qsizetype k = digits.size() - 1; up && k >= -1; --k) {
        if (k < 0) {
            digits.prepend(u'1');
            ++keep;
            break;
        }
        if (digits[k] == u'9') {
            digits[k] = u'0';
        } else {
            digits[k] = QChar(digits[k].unicode() + 1);
            break;
        }
    }
    // Negative for values whose first kept digit lies beyond the first decimal: 0.05 at two
    // decimals keeps the digit 5 with -1 whole digits, and a zero goes before it to make 05.
    const int wholeDigits = keep - decimals;
    whole = wholeDigits > 0 ? digits.left(wholeDigits) : QString();
    fraction = wholeDigits >= 0 ? digits.mid(wholeDigits) : QString(-wholeDigits, u'0') + digits;
    while (whole.startsWith(u'0')) whole.remove(0, 1);
}

// One character of a format: literal when it stood between double quotes or
// after a backslash, a formatting character otherwise.
struct FormatChar {
    QChar c;
    bool literal;
};

// Quotes and backslashes are dropped and leave only the mark, so in 0" %" the percent sign is
// shown but does not multiply the value.
std::vector<FormatChar> Characters(const QString& section) {
    std::vector<FormatChar> out;
    for (qsizetype k = 0; k < section.size(); ++k) {
        if (section[k] == u'"') {
            const qsizetype end = section.indexOf(u'"', k + 1);
            for (const QChar c : section.mid(k + 1, end < 0 ? -1 : end - k - 1)) out.push_back({c, true});
            k = end < 0 ? section.size() : end;
        } else if (section[k] == u'\\' && k + 1 < section.size()) {
            out.push_back({section[++k], true});
        } else {
            out.push_back({section[k], false});
        }
    }
    return out;
}

// The sections of a format split at the ";" that stand outside quotes.
QStringList Sections(const QString& format) {
    QStringList sections{QString()};
    bool quoted = false;
    for (qsizetype k = 0; k < format.size(); ++k) {
        const QChar c = format[k];
        if (c == u'"') quoted = !quoted;
        if (c == u';' && !quoted) {
            sections << QString();
            continue;
        }
        sections.back() += c;
        // An escaped character is copied with its backslash, so an escaped semicolon does not
        // split and Characters still sees the escape.
        if (c == u'\\' && !quoted && k + 1 < format.size()) sections.back() += format[++k];
    }
    return sections;
}

QString FormatNumber(double value, const QString& format) {
    const std::vector<FormatChar> chars = Characters(format);
    const auto placeholder = [](const FormatChar& f) { return !f.literal && (f.c == u'0' || f.c == u'#'); };
    const auto first = std::find_if(chars.begin(), chars.end(), placeholder);
    QString prefix;
    for (auto it = chars.begin(); it != first; ++it) prefix += it->c;
    if (first == chars.end()) return prefix;
    const auto last = std::find_if(chars.rbegin(), chars.rend(), placeholder).base();
    QString body;
    for (auto it = first; it != last; ++it)
        if (!it->literal) body += it->c;
    QString suffix;
    bool percent = std::any_of(chars.begin(), first, [](const FormatChar& f) { return !f.literal && f.c == u'%'; });
    for (auto it = last; it != chars.end(); ++it) {
        suffix += it->c;
        percent = percent || (!it->literal && it->c == u'%');
    }
    const qsizetype point = body.indexOf(u'.');
    const QString integerPart = point < 0 ? body : body.left(point);
    const QString fractionPart = point < 0 ? QString() : body.mid(point + 1);
    // "0.0##" allows three decimals and requires one: 2.5 is first written with the decimals 500
    // and then loses trailing zeros down to 5.
    const int decimals = int(fractionPart.count(u'0') + fractionPart.count(u'#'));
    const int minDecimals = int(fractionPart.count(u'0'));
    const int minWhole = int(integerPart.count(u'0'));
    if (percent) value *= 100;
    QString whole, fraction;
    Digits(value, decimals, whole, fraction);
    while (fraction.size() > minDecimals && fraction.endsWith(u'0')) fraction.chop(1);
    // whole is empty below 1, so the zeros of the format supply the missing digit: 0.5 shows as
    // 0,50 under "0.00" and as ,50 under "#.00".
    whole = whole.rightJustified(minWhole, u'0');
    if (integerPart.contains(u',')) {
        // Works from the right so that inserted points do not shift the places still to come:
        // 1234567 becomes 1234.567, then 1.234.567.
        for (qsizetype k = whole.size() - 3; k > 0; k -= 3) whole.insert(k, u'.');
    }
    QString number = whole + (fraction.isEmpty() ? QString() : u',' + fraction);
    // The sign depends on the digits shown, so -0.001 under "0.00" gives 0,00 without a minus.
    const bool zero = std::none_of(number.begin(), number.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return (value < 0 && !zero ? u"-"_qs : QString()) + prefix + number + suffix;
}

// With two sections the second shows negative numbers (without their sign),
// with three the third shows zero; an empty section leaves it to the first.
QString FormatNumberSections(double number, const QString& format) {
    const QStringList sections = Sections(format);
    // The sign is removed before formatting, so -5 under "0.00;(0.00)" shows (5,00). The section
    // is picked before rounding.
    if (number < 0 && sections.size() > 1 && !sections[1].isEmpty()) return FormatNumber(-number, sections[1]);
    if (number == 0 && sections.size() > 2 && !sections[2].isEmpty()) return FormatNumber(0, sections[2]);
    return FormatNumber(number, sections[0]);
}

// A format argument as Format reads it, kept for the next call: a query
// passes the same format for every row it formats.
struct FormatArgument {
    QByteArray given;  // as the query passed it
    QString format;    // a named format replaced by its letters
    bool date = false;
};

// The result refers to storage that the next call on the same thread may overwrite, so it is used
// before another format is read.
const FormatArgument& FormatOf(int count, sqlite3_value** values) {
    static const FormatArgument kNone;
    if (count < 2 || sqlite3_value_type(values[1]) == SQLITE_NULL) return kNone;
    thread_local FormatArgument last;
    const auto* given = reinterpret_cast<const char*>(sqlite3_value_text(values[1]));
    if (!given) given = "";
    if (last.given != given) {
        last.given = given;
        last.format = Named(QString::fromUtf8(given));
        last.date = IsDateFormat(last.format);
    }
    return last;
}

void Format(sqlite3_context* context, int count, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    const FormatArgument& argument = FormatOf(count, values);
    const QString& format = argument.format;
    if (format.isEmpty()) return ResultText(context, *JetTextOf(values[0]));
    if (format == u">" || format == u"<") {
        const QString text = *JetTextOf(values[0]);
        return ResultText(context, format == u">" ? text.toUpper() : text.toLower());
    }
    try {
        if (argument.date) {
            thread_local QString shown;
            shown.resize(0);
            FormatDate(*DateOf(values[0]), format, shown);
            return ResultText(context, shown);
        }
        ResultText(context, FormatNumberSections(*NumberOf(values[0]), format));
    } catch (const TypeMismatch&) {
        ResultText(context, *JetTextOf(values[0]));
    }
}

}  // namespace

// -1 accepts any number of arguments, since the format may be left out.
void RegisterFormatFunction(sqlite3* db) { Register(db, {{"hyd_format", -1, Format}}); }

}  // namespace dao::sqlfn
