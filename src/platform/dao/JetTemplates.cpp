#include "platform/dao/JetTemplates.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetTranslator.h"
#include "platform/dao/PlainWhole.h"

#include <algorithm>

namespace dao {
namespace {

using jet::Token;
using jet::TokenKind;

// Texts of many shapes (a select list with values in it, say) would fill it
// for ever: past a bound it starts again from empty.
constexpr qsizetype kMaxTemplates = 512;

bool IsLiteral(const Token& t) {
    return t.kind == TokenKind::Number || t.kind == TokenKind::String || t.kind == TokenKind::Date;
}

// Written straight into a buffer of its final size: it is built on every
// opening of a text not seen before, hundreds of tokens long for some, and on
// every find. The buffer is the caller's, kept from one text to the next.
void ShapeKey(QStringView kind, const std::vector<Token>& tokens, QString& key) {
    qsizetype size = kind.size();
    for (const Token& t : tokens) size += 2 + (IsLiteral(t) ? 0 : t.text.size());
    key.resize(size);
    QChar* out = std::copy(kind.begin(), kind.end(), key.data());
    for (const Token& t : tokens) {
        *out++ = QChar(u'a' + int(t.kind));
        if (!IsLiteral(t)) out = std::copy(t.text.cbegin(), t.text.cend(), out);
        *out++ = QChar(0);
    }
}

// The value of a literal as the parameter that stands for it takes it: what
// SQLite reads in the literal the translator would have written.
Variant ValueOf(const Token& t) {
    if (t.kind == TokenKind::String) return Variant(t.text);
    if (t.kind == TokenKind::Date) return Variant(jet::IsoFromDateLiteral(t.text));
    if (const auto plain = PlainWhole(t.text)) return Variant(*plain);
    bool whole = false;
    const qlonglong integer = t.text.toLongLong(&whole);
    if (whole) return Variant(integer);
    return Variant(t.text.toDouble());
}

// Whether the translator writes this literal as a parameter where it wrote
// another of its kind so (see Translator::Primary); a date literal that is no
// date fails the translation.
bool Bindable(const Token& t) {
    bool finite = false;
    switch (t.kind) {
    case TokenKind::Number:
        if (PlainWhole(t.text)) return true;
        t.text.toDouble(&finite);
        return finite;
    case TokenKind::String: return !t.text.contains(QChar(0));
    case TokenKind::Date: return !jet::IsoFromDateLiteral(t.text).isEmpty();
    default: return false;
    }
}

// Whether the value that starts at `at` is joined to what comes before it
// when the text is split: a digit after a letter, a digit or "_" continues a
// word ("NOT5" is one name), and after a point it makes a number (".5"). The
// last text, whose value began with a point or a quote there, was split
// otherwise, and its translation does not answer for this one.
bool JoinsWhatPrecedes(QStringView text, qsizetype at) {
    if (at == 0 || text[at] < u'0' || text[at] > u'9') return false;
    const QChar before = text[at - 1];
    return before.isLetterOrNumber() || before == u'_' || before == u'.';
}

}  // namespace

LiftedSql JetTemplates::Statement(const QString& jetSql, const JetSchema* schema) {
    return translate(QStringLiteral("S"), jetSql, schema, 1, false);
}

LiftedSql JetTemplates::Criteria(const QString& jetCriteria, int firstIndex) {
    if (criteriaKind_.isEmpty() || criteriaIndex_ != firstIndex) {
        criteriaIndex_ = firstIndex;
        criteriaKind_ = QStringLiteral("C%1:").arg(firstIndex);
    }
    return translate(criteriaKind_, jetCriteria, nullptr, firstIndex, true);
}

std::optional<LiftedSql> JetTemplates::likeLast(const QString& kind, const QString& text) const {
    if (!last_ || last_->kind != kind) return std::nullopt;
    const QStringView was(last_->text);
    const QStringView now(text);
    LiftedSql out = last_->lifted;
    qsizetype from = 0;  // in the last text
    qsizetype at = 0;    // in this one
    for (const LastText::Literal& literal : last_->literals) {
        const QStringView between = was.sliced(from, literal.start - from);
        if (!now.sliced(at).startsWith(between)) return std::nullopt;
        at += between.size();
        if (at >= now.size() || JoinsWhatPrecedes(now, at)) return std::nullopt;
        const qsizetype start = at;
        Token token;
        try {
            token = jet::TokenAt(text, at);
        } catch (const DaoError&) {
            return std::nullopt;
        }
        if (token.kind != literal.kind) return std::nullopt;
        if (literal.parameter < 0) {
            if (now.sliced(start, at - start) != was.sliced(literal.start, literal.end - literal.start)) return std::nullopt;
        } else {
            if (!Bindable(token)) return std::nullopt;
            out.literals[std::size_t(literal.parameter)] = ValueOf(token);
        }
        from = literal.end;
    }
    if (now.sliced(at) != was.sliced(from)) return std::nullopt;
    return out;
}

void JetTemplates::keepLast(const QString& kind, const QString& text, const std::vector<Token>& tokens,
                            const LiftedSql& lifted, const std::vector<std::size_t>& liftedTokens) {
    LastText last{kind, text, {}, {lifted.sql, std::vector<Variant>(liftedTokens.size()), lifted.firstLiteral, lifted.shape}};
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        if (!IsLiteral(tokens[index])) continue;
        qsizetype end = tokens[index].offset;
        const Token again = jet::TokenAt(text, end);
        if (again.kind != tokens[index].kind || again.text != tokens[index].text) {
            last_.reset();  // not where the text holds it: nothing to match the next text against
            return;
        }
        const auto place = std::find(liftedTokens.begin(), liftedTokens.end(), index);
        last.literals.push_back({tokens[index].offset, end, tokens[index].kind,
                                 place == liftedTokens.end() ? -1 : int(place - liftedTokens.begin())});
    }
    last_ = std::move(last);
}

LiftedSql JetTemplates::translate(const QString& kind, const QString& text, const JetSchema* schema, int firstIndex,
                                  bool criteria) {
    if (std::optional<LiftedSql> known = likeLast(kind, text)) return std::move(*known);
    std::vector<Token> tokens;
    try {
        tokens = jet::Tokenize(text);
    } catch (const DaoError&) {
        tokens.clear();  // split again below, it raises what the text deserves
    }
    if (!tokens.empty()) {
        ShapeKey(kind, tokens, key_);
        const auto found = templates_.constFind(key_);
        if (found != templates_.cend()) {
            const Template& shape = *found;
            bool same = true;
            for (const auto& [index, written] : shape.writtenIn) same = same && tokens[index].text == written;
            for (std::size_t index : shape.lifted) same = same && Bindable(tokens[index]);
            if (same) {
                LiftedSql out{shape.sql, {}, shape.firstLiteral, shape.shape};
                out.literals.reserve(shape.lifted.size());
                for (std::size_t index : shape.lifted) out.literals.push_back(ValueOf(tokens[index]));
                keepLast(kind, text, tokens, out, shape.lifted);
                return out;
            }
        }
    }
    if (tokens.empty()) tokens = jet::Tokenize(text);
    jet::Translator translator(text, std::move(tokens), schema);
    translator.LiftLiterals(firstIndex);
    LiftedSql out{criteria ? translator.Criteria() : translator.Statement(), {}, translator.FirstLiteral(),
                  translator.Shape()};
    const std::vector<Token>& read = translator.Tokens();
    Template shape{out.sql, out.firstLiteral, out.shape, translator.LiftedTokens(), {}};
    for (std::size_t index : shape.lifted) out.literals.push_back(ValueOf(read[index]));
    for (std::size_t index = 0; index < read.size(); ++index)
        if (IsLiteral(read[index]) && std::find(shape.lifted.begin(), shape.lifted.end(), index) == shape.lifted.end())
            shape.writtenIn.emplace_back(index, read[index].text);
    keepLast(kind, text, read, out, shape.lifted);
    if (templates_.size() >= kMaxTemplates) templates_.clear();
    // The buffer is filled again by the next text: the table keeps a copy of its own.
    templates_.insert(QString(key_.constData(), key_.size()), std::move(shape));
    return out;
}

}  // namespace dao
