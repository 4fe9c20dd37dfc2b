#include "platform/printer/TextWrap.h"

#include <QStringList>
#include <algorithm>
#include <utility>

namespace printer {

namespace {

// A word of a line and the blanks before it.
struct Piece {
    QString gap;
    QString word;
};

// The words of a line, each with the blanks before it; blanks at the end
// make a piece without a word. In a letter-spaced line (every letter
// standing alone: "T o t a l i   d e l l a") the letters parted by one blank
// make one word, and the wider runs of blanks part the words.
std::vector<Piece> pieces(const QString& line) {
    std::vector<Piece> out;
    Piece piece;
    for (QChar ch : line) {
        if (ch != u' ') {
            piece.word += ch;
            continue;
        }
        if (!piece.word.isEmpty()) out.push_back(std::exchange(piece, {}));
        piece.gap += ch;
    }
    if (!piece.word.isEmpty() || !piece.gap.isEmpty()) out.push_back(piece);
    const bool spaced = out.size() > 1 && std::all_of(out.begin(), out.end(), [](const Piece& p) {
                            return p.word.size() <= 1;
                        });
    if (!spaced) return out;
    std::vector<Piece> words;
    for (const Piece& p : out) {
        if (!words.empty() && p.gap.size() == 1 && !p.word.isEmpty()) words.back().word += p.gap + p.word;
        else words.push_back(p);
    }
    return words;
}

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
    bool broken = false;  // a line after a break starts with its word, without the blanks before it
    for (const Piece& piece : pieces(line)) {
        const QString candidate = broken && current.isEmpty() ? piece.word : current + piece.gap + piece.word;
        if (font.width(candidate) <= limit || candidate.isEmpty()) {
            current = candidate;
            continue;
        }
        if (piece.word.isEmpty()) continue;  // blanks at the end that do not fit are dropped
        if (!current.isEmpty()) {
            out.push_back(current);
            limit = width;
        }
        broken = true;
        if (font.width(piece.word) <= limit) {
            current = piece.word;
        } else {
            breakWord(piece.word, limit, font, out, current);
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

double WidestWord(const QString& text, const FontEntry& font) {
    double widest = 0;
    for (const QString& line : SplitLines(text))
        for (const Piece& piece : pieces(line)) widest = std::max(widest, font.width(piece.word));
    return widest;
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
