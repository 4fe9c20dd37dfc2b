/*
 * Cuts Jet SQL into tokens from left to right, without looking at the grammar. Next chooses a
 * reader by the first character, and that reader leaves pos_ just past its token; Run repeats this
 * with the blanks skipped between, while TokenAt reads a single token from a given place. Each
 * token carries the offset where it starts, opening quote or bracket included. Text that fits no
 * token ends in ThrowSyntaxError, so a caller of Tokenize gets the whole list or none.
 */
#include "platform/dao/JetTokenizer.h"

#include "platform/dao/JetErrors.h"

namespace dao::jet {
namespace {

bool IsWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
// Only ASCII digits make a number, while the word test above admits those of other scripts too.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

class Tokenizer {
public:
    // The text is held by reference, so it must outlive the tokenizer.
    explicit Tokenizer(const QString& sql, qsizetype pos = 0) : sql_(sql), pos_(pos) {}

    std::vector<Token> Run() {
        // A NUL may stand inside a string (the translator writes it as char(0));
        // anywhere else the statement is refused.
        std::vector<Token> tokens;
        // Criteria and short statements are split on every find: room for their
        // few tokens at once spares growing the list token by token.
        constexpr std::size_t kFewTokens = 16;
        tokens.reserve(kFewTokens);
        for (SkipBlanks(); pos_ < sql_.size(); SkipBlanks()) tokens.push_back(Next());
        // The End token gives a reader of the list something to stop on even when the text is
        // blank.
        tokens.push_back({TokenKind::End, {}, sql_.size()});
        return tokens;
    }

    Token At() { return Next(); }
    qsizetype Position() const { return pos_; }

private:
    void SkipBlanks() {
        while (pos_ < sql_.size() && sql_.at(pos_).isSpace()) ++pos_;
    }

    // Past the end this gives a null character, which matches no digit, sign or quote, so the
    // look-ahead tests need no bound of their own.
    QChar At(qsizetype k) const { return k < sql_.size() ? sql_.at(k) : QChar(); }

    Token Next() {
        const qsizetype start = pos_;
        const QChar c = sql_.at(pos_);
        if (c == u'[') return Enclosed(TokenKind::Name, u']', start);
        if (c == u'#') return Enclosed(TokenKind::Date, u'#', start);
        if (c == u'"' || c == u'\'') return Quoted(c, start);
        // A point starts a number only before a digit: .5 is one token, while the point in a.b is
        // a symbol.
        if (IsDigit(c) || (c == u'.' && IsDigit(At(pos_ + 1)))) return NumberToken(start);
        if (IsWordStart(c)) {
            while (pos_ < sql_.size() && IsWordChar(sql_.at(pos_))) ++pos_;
            return {TokenKind::Word, sql_.mid(start, pos_ - start), start};
        }
        if (c == u'?') return {TokenKind::Param, QStringLiteral("?"), ++pos_ - 1};
        return SymbolToken(start);
    }

    // Only a bracketed name or a date can hold a NUL: no word, number or symbol takes it in.
    Token Enclosed(TokenKind kind, QChar close, qsizetype start) {
        bool lineBreak = false;
        bool nul = false;
        qsizetype end = start + 1;
        for (; end < sql_.size() && sql_.at(end) != close; ++end) {
            const QChar c = sql_.at(end);
            lineBreak = lineBreak || c == u'\n' || c == u'\r';
            nul = nul || c == QChar(0);
        }
        // Nothing escapes the closing sign, so the first one ends the token, and [] is refused as
        // empty. The error gets the text from the opening sign on, but for a NUL the text before
        // it.
        if (end == sql_.size() || end == start + 1 || lineBreak) ThrowSyntaxError(sql_.mid(start));
        if (nul) ThrowSyntaxError(sql_.left(start));
        pos_ = end + 1;
        return {kind, sql_.mid(start + 1, end - start - 1), start};
    }

    // Two quotes in a row stand for one: in 'it''s' the first inner quote finds another after it,
    // adds one to the text and steps over the second. The other kind of quote and line breaks are
    // kept as they come, and '' alone gives an empty String token.
    Token Quoted(QChar quote, qsizetype start) {
        QString text;
        for (pos_ = start + 1; pos_ < sql_.size(); ++pos_) {
            const QChar c = sql_.at(pos_);
            if (c != quote) {
                text += c;
            } else if (At(pos_ + 1) == quote) {
                text += c;
                ++pos_;
            } else {
                ++pos_;
                return {TokenKind::String, text, start};
            }
        }
        ThrowSyntaxError(sql_.mid(start));
    }

    Token NumberToken(qsizetype start) {
        const auto digits = [&] {
            while (pos_ < sql_.size() && IsDigit(sql_.at(pos_))) ++pos_;
        };
        digits();
        if (At(pos_) == u'.') {
            ++pos_;
            digits();
        }
        if ((At(pos_) == u'E' || At(pos_) == u'e') &&
            (IsDigit(At(pos_ + 1)) || ((At(pos_ + 1) == u'+' || At(pos_ + 1) == u'-') && IsDigit(At(pos_ + 2))))) {
            // The E and the sign or digit after it are known to be there; digits() takes the rest.
            // In 1E-3 this lands on the 3, in 1E3 just behind it.
            pos_ += 2;
            digits();
        }
        // 12abc, 1.2.3 and 1E, whose E was not taken as an exponent, are refused rather than split
        // in two.
        if (pos_ < sql_.size() && (IsWordChar(sql_.at(pos_)) || sql_.at(pos_) == u'.'))
            ThrowSyntaxError(sql_.mid(start));
        return {TokenKind::Number, sql_.mid(start, pos_ - start), start};
    }

    Token SymbolToken(qsizetype start) {
        const QChar c = sql_.at(pos_);
        const QChar n = At(pos_ + 1);
        // Tested before the single signs, or <= would split into two tokens. The order counts: =<
        // gives = and <.
        if ((c == u'<' && (n == u'>' || n == u'=')) || (c == u'>' && n == u'=')) {
            pos_ += 2;
            return {TokenKind::Symbol, sql_.mid(start, 2), start};
        }
        ++pos_;
        return {TokenKind::Symbol, SingleSymbol(c, start), start};
    }

    // The texts of the one-character symbols are static: a statement holds
    // hundreds of them, and each would otherwise take an allocation.
    QString SingleSymbol(QChar c, qsizetype start) const {
        switch (c.unicode()) {
        case u'(': return QStringLiteral("(");
        case u')': return QStringLiteral(")");
        case u',': return QStringLiteral(",");
        case u'.': return QStringLiteral(".");
        case u';': return QStringLiteral(";");
        case u'=': return QStringLiteral("=");
        case u'<': return QStringLiteral("<");
        case u'>': return QStringLiteral(">");
        case u'+': return QStringLiteral("+");
        case u'-': return QStringLiteral("-");
        case u'*': return QStringLiteral("*");
        case u'/': return QStringLiteral("/");
        case u'\\': return QStringLiteral("\\");
        case u'^': return QStringLiteral("^");
        case u'&': return QStringLiteral("&");
        case u'!': return QStringLiteral("!");
        default: ThrowSyntaxError(sql_.mid(start));
        }
    }

    const QString& sql_;
    qsizetype pos_;
};

}  // namespace

std::vector<Token> Tokenize(const QString& sql) { return Tokenizer(sql).Run(); }

// pos is written back only once the token is complete; if reading throws, it keeps its old value.
Token TokenAt(const QString& sql, qsizetype& pos) {
    Tokenizer tokenizer(sql, pos);
    Token token = tokenizer.At();
    pos = tokenizer.Position();
    return token;
}

}  // namespace dao::jet
