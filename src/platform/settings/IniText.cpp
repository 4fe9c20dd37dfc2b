#include "platform/settings/IniText.h"

#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace settings {

namespace {

const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// A section's header, or a key with its value, and where its bytes lie.
struct Entry {
    bool section = false;
    QString name;
    qsizetype lineBegin = 0;   // where its first line begins
    qsizetype valueBegin = 0;  // a key's value, its surrounding blanks left out
    qsizetype valueEnd = 0;
    qsizetype end = 0;         // after its last line end
    bool endsLine = false;     // false for a last line without a line end
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// "\r\n" is one line end.
qsizetype LineEndLength(QByteArrayView file, qsizetype at) {
    if (at >= file.size() || !IsLineEnd(file[at])) return 0;
    return file[at] == '\r' && at + 1 < file.size() && file[at + 1] == '\n' ? 2 : 1;
}

// The line end the file uses, for the lines a change adds.
QByteArray FileLineEnd(QByteArrayView file) {
    const qsizetype at = std::find_if(file.begin(), file.end(), IsLineEnd) - file.begin();
    const qsizetype length = LineEndLength(file, at);
    return length > 0 ? file.sliced(at, length).toByteArray() : QByteArrayLiteral("\n");
}

QString Decoded(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The value of a digit in the base, -1 for none.
int DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9') value = u - u'0';
    else if (u >= u'a' && u <= u'f') value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F') value = u - u'A' + 10;
    return value < base ? value : -1;
}

bool IsHexDigit(char16_t c) { return DigitValue(QChar(c), 16) >= 0; }

// A key's or a section's name: "%XX" and "%UXXXX" stand for a character, "\" for "/".
QString UnescapedName(const QString& escaped) {
    QString name;
    for (qsizetype at = 0; at < escaped.size();) {
        const QChar c = escaped[at];
        const int digits = escaped.mid(at + 1, 1) == QStringLiteral("U") ? 4 : 2;
        const qsizetype first = at + 1 + (digits == 4 ? 1 : 0);
        bool hex = false;
        const ushort code = c == u'%' ? escaped.mid(first, digits).toUShort(&hex, 16) : 0;
        if (hex && first + digits <= escaped.size()) {
            name += QChar(code);
            at = first + digits;
            continue;
        }
        name += c == u'\\' ? QChar(u'/') : c;
        ++at;
    }
    return name;
}

QString EscapedName(const QString& name) {
    QString escaped;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == u'/') escaped += u'\\';
        else if (u < 0x80 && (c.isLetterOrNumber() || u == u'_' || u == u'-' || u == u'.')) escaped += c;
        else if (u <= 0xFF) escaped += u'%' + QString::number(u, 16).toUpper().rightJustified(2, u'0');
        else escaped += QStringLiteral("%U") + QString::number(u, 16).toUpper().rightJustified(4, u'0');
    }
    return escaped;
}

std::vector<Entry> Entries(QByteArrayView file) {
    std::vector<Entry> entries;
    qsizetype at = file.startsWith(kUtf8Mark) ? kUtf8Mark.size() : 0;
    while (at < file.size()) {
        Entry entry;
        entry.lineBegin = at;
        while (at < file.size() && IsBlank(file[at])) ++at;
        const qsizetype contentBegin = at;
        qsizetype equals = -1;
        bool quoted = false;
        // A line end in quotes or after "\" goes on with the next line; a ";"
        // outside quotes begins a comment to the end of the line.
        while (at < file.size()) {
            const char c = file[at];
            if (c == '\\') {
                ++at;
                at += std::max<qsizetype>(LineEndLength(file, at), at < file.size() ? 1 : 0);
                continue;
            }
            if (!quoted && (IsLineEnd(c) || c == ';')) break;
            if (c == '"') quoted = !quoted;
            else if (c == '=' && !quoted && equals < 0) equals = at;
            ++at;
        }
        const qsizetype contentEnd = at;
        while (at < file.size() && !IsLineEnd(file[at])) ++at;
        const qsizetype lineEnd = LineEndLength(file, at);
        entry.end = at + lineEnd;
        entry.endsLine = lineEnd > 0;
        at = entry.end;
        const QByteArrayView content = file.sliced(contentBegin, contentEnd - contentBegin);
        if (content.startsWith('[')) {
            const qsizetype close = std::find(content.begin(), content.end(), ']') - content.begin();
            entry.section = true;
            entry.name = UnescapedName(Decoded(content.sliced(1, close - 1)).trimmed());
        } else if (equals >= 0) {
            entry.name = UnescapedName(Decoded(file.sliced(contentBegin, equals - contentBegin)).trimmed());
            entry.valueBegin = equals + 1;
            entry.valueEnd = contentEnd;
            while (entry.valueBegin < entry.valueEnd && IsBlank(file[entry.valueBegin])) ++entry.valueBegin;
            while (entry.valueEnd > entry.valueBegin && IsBlank(file[entry.valueEnd - 1])) --entry.valueEnd;
        } else {
            continue;  // blank, a comment, or no setting
        }
        entries.push_back(entry);
    }
    return entries;
}

// The escape after a "\" at `at`, added to the text; returns where the value goes on.
qsizetype Unescape(const QString& raw, qsizetype at, QString& text) {
    static const QString kNamed = QStringLiteral("abfnrtv\"?'\\");
    static const QString kMeant = QStringLiteral("\a\b\f\n\r\t\v\"?'\\");
    const QChar c = raw[at++];
    if (const qsizetype named = kNamed.indexOf(c); named >= 0) {
        text += kMeant[named];
    } else if (c == u'x' || (c >= u'0' && c <= u'7')) {
        const int base = c == u'x' ? 16 : 8;
        const qsizetype first = c == u'x' ? at : at - 1;
        char16_t code = 0;
        for (at = first; at < raw.size() && DigitValue(raw[at], base) >= 0; ++at)
            code = static_cast<char16_t>(code * base + DigitValue(raw[at], base));
        if (at > first) text += QChar(code);
    } else if ((c == u'\n' || c == u'\r') && at < raw.size() && (raw[at] == u'\n' || raw[at] == u'\r') && raw[at] != c) {
        ++at;  // a value going on with the next line: the line end is no part of it
    }
    return at;
}

qsizetype SkipBlanks(const QString& raw, qsizetype at) {
    while (at < raw.size() && (raw[at] == u' ' || raw[at] == u'\t')) ++at;
    return at;
}

// A value as it stands after the "=": quotes and escapes resolved, the blanks
// around an unquoted value left out. A "," is text: the program stores no lists.
QString Unescaped(const QString& raw) {
    QString text;
    qsizetype kept = 0;  // trailing blanks before this are escaped or quoted, and stay
    bool quoted = false;
    bool anyQuotes = false;
    for (qsizetype at = SkipBlanks(raw, 0); at < raw.size();) {
        const QChar c = raw[at++];
        if (c == u'\\') {
            if (at == raw.size()) break;
            at = Unescape(raw, at, text);
            kept = text.size();
        } else if (c == u'"') {
            quoted = !quoted;
            anyQuotes = true;
            if (!quoted) {
                at = SkipBlanks(raw, at);
                kept = text.size();
            }
        } else {
            text += c;
        }
    }
    if (!anyQuotes)
        while (text.size() > kept && (text.back() == u' ' || text.back() == u'\t')) text.chop(1);
    // A text that begins with "@" was written with a second one, one with a NUL
    // character as "@String(...)"; "@Invalid()" is no value.
    static const QString kString = QStringLiteral("@String(");
    if (text.startsWith(QStringLiteral("@@"))) return text.mid(1);
    if (text.startsWith(kString) && text.endsWith(u')')) return text.mid(kString.size(), text.size() - kString.size() - 1);
    if (text == QStringLiteral("@Invalid()")) return {};
    return text;
}

QString Escaped(const QString& value) {
    const QString text = value.startsWith(u'@') ? u'@' + value : value;
    QString escaped;
    bool quotes = false;
    // After "\0" or "\x1" a hex digit would be read as part of the escape: it is escaped too.
    bool afterCode = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u';' || u == u',' || u == u'=') quotes = true;
        if (afterCode && IsHexDigit(u)) {
            escaped += QStringLiteral("\\x") + QString::number(u, 16);
            continue;
        }
        afterCode = false;
        static const QString kMeant = QStringLiteral("\a\b\f\n\r\t\v");
        static const QString kNamed = QStringLiteral("abfnrtv");
        if (const qsizetype named = kMeant.indexOf(c); named >= 0) {
            escaped += u'\\' + kNamed[named];
        } else if (u == u'"' || u == u'\\') {
            escaped += u'\\' + c;
        } else if (u == 0) {
            escaped += QStringLiteral("\\0");
            afterCode = true;
        } else if (u <= 0x1F) {
            escaped += QStringLiteral("\\x") + QString::number(u, 16);
            afterCode = true;
        } else {
            escaped += c;
        }
    }
    if (quotes || escaped.startsWith(u' ') || escaped.endsWith(u' ')) return u'"' + escaped + u'"';
    return escaped;
}

}  // namespace

std::optional<QString> IniValue(QByteArrayView file, const QString& section, const QString& key) {
    std::optional<QString> value;
    bool inSection = false;
    for (const Entry& entry : Entries(file)) {
        if (entry.section) inSection = entry.name == section;
        else if (inSection && entry.name == key)
            value = Unescaped(Decoded(file.sliced(entry.valueBegin, entry.valueEnd - entry.valueBegin)));
    }
    return value;
}

QByteArray IniWithValue(const QByteArray& file, const QString& section, const QString& key,
                        const std::optional<QString>& value) {
    const std::vector<Entry> entries = Entries(file);
    std::vector<const Entry*> keys;
    const Entry* lastInSection = nullptr;
    bool inSection = false;
    for (const Entry& entry : entries) {
        if (entry.section) inSection = entry.name == section;
        if (!inSection) continue;
        lastInSection = &entry;
        if (!entry.section && entry.name == key) keys.push_back(&entry);
    }
    QByteArray changed = file;
    if (!value) {
        for (auto entry = keys.rbegin(); entry != keys.rend(); ++entry)
            changed.remove((*entry)->lineBegin, (*entry)->end - (*entry)->lineBegin);
        return changed;
    }
    const QByteArray text = Escaped(*value).toUtf8();
    if (!keys.empty()) return changed.replace(keys.back()->valueBegin, keys.back()->valueEnd - keys.back()->valueBegin, text);
    const QByteArray lineEnd = FileLineEnd(file);
    const QByteArray line = EscapedName(key).toUtf8() + '=' + text + lineEnd;
    if (lastInSection) {
        qsizetype at = lastInSection->end;
        if (!lastInSection->endsLine) {
            changed.insert(at, lineEnd);
            at += lineEnd.size();
        }
        return changed.insert(at, line);
    }
    if (!changed.isEmpty() && !IsLineEnd(changed.back())) changed += lineEnd;
    if (!changed.isEmpty()) changed += lineEnd;
    return changed + '[' + EscapedName(section).toUtf8() + ']' + lineEnd + line;
}

}  // namespace settings
