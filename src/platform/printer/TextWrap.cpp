#include "platform/printer/TextWrap.h"

#include <QStringList>

namespace printer {

namespace {

// Cuts a word too wide for any line into pieces that fit.
void breakWord(const QString& word, double width, const FontEntry& font, std::vector<QString>& out,
               QString& rest) {
    QString piece;
    for (QChar ch : word) {
        if (!piece.isEmpty() && font.width(piece + ch) > width) {
            out.push_back(piece);
            piece.clear();
        }
        piece += ch;
    }
    rest = piece;
}

void wrapLine(const QString& line, double firstWidth, double width, const FontEntry& font,
              std::vector<QString>& out) {
    double limit = firstWidth;
    if (font.width(line) <= limit) {
        out.push_back(line);
        return;
    }
    QString current;
    for (const QString& word : line.split(u' ')) {
        const QString candidate = current.isEmpty() ? word : current + u' ' + word;
        if (font.width(candidate) <= limit || candidate.isEmpty()) {
            current = candidate;
            continue;
        }
        if (!current.isEmpty()) {
            out.push_back(current);
            limit = width;
        }
        if (font.width(word) <= limit) {
            current = word;
        } else {
            breakWord(word, limit, font, out, current);
            limit = width;
        }
    }
    out.push_back(current);
}

}  // namespace

QStringList SplitLines(const QString& text) {
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return normal.split(u'\n');
}

namespace {

QString escapeSection(QString text) {
    return text.replace(u'\\', QStringLiteral("\\\\")).replace(u'|', QStringLiteral("\\|"));
}

}  // namespace

QString BandText(const QString& left, const QString& centre, const QString& right) {
    return escapeSection(left) + u'|' + escapeSection(centre) + u'|' + escapeSection(right);
}

std::array<QString, 3> BandSections(const QString& text) {
    std::array<QString, 3> sections;
    size_t at = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool escaped = c == u'\\' && i + 1 < text.size() && (text[i + 1] == u'|' || text[i + 1] == u'\\');
        if (escaped) sections[at] += text[++i];
        else if (c == u'|' && at < 2) ++at;
        else sections[at] += c;
    }
    return sections;
}

std::vector<QString> WrapText(const QString& text, double firstWidth, double width, const FontEntry& font,
                              bool wrap) {
    std::vector<QString> out;
    if (!text.contains(u'\n') && !text.contains(u'\r')) {
        if (wrap) wrapLine(text, firstWidth, width, font, out);
        else out.push_back(text);
        return out;
    }
    bool first = true;
    for (const QString& line : SplitLines(text)) {
        if (wrap) wrapLine(line, first ? firstWidth : width, width, font, out);
        else out.push_back(line);
        first = false;
    }
    return out;
}

}  // namespace printer
