/*
 * Turns Jet statements and conditions into SQLite text by moving a cursor, pos_, along their
 * tokens. Statement and Criteria are the entries, and both refuse text left over at the end; the
 * Peek, Take and Expect helpers test and move the cursor, and Fail reports the text from it on.
 * With LiftLiterals called beforehand, Lift writes numbered parameters for literals and notes
 * which tokens they were. The functions in dao make a Translator for each text, while
 * StatementKindOf tells the kind from the first word alone, without tokens.
 */
#include "platform/dao/JetTranslator.h"

#include "platform/dao/JetErrors.h"
#include "platform/dao/JetSql.h"


#include <algorithm>

namespace dao::jet {
namespace {

// Deeper than any query the program writes, well within the stack.
constexpr int kMaxNesting = 200;

// A bare word in this list is refused as a name; in brackets it is a Name token, which AtName
// accepts without looking here.
const QStringList kReserved = {
    u"SELECT"_qs, u"FROM"_qs, u"WHERE"_qs, u"GROUP"_qs, u"BY"_qs, u"HAVING"_qs, u"ORDER"_qs, u"AND"_qs,
    u"OR"_qs, u"NOT"_qs, u"LIKE"_qs, u"IS"_qs, u"IN"_qs, u"BETWEEN"_qs, u"AS"_qs, u"ON"_qs, u"JOIN"_qs,
    u"INNER"_qs, u"LEFT"_qs, u"RIGHT"_qs, u"OUTER"_qs, u"UNION"_qs, u"ALL"_qs, u"DISTINCT"_qs,
    u"DISTINCTROW"_qs, u"TOP"_qs, u"INSERT"_qs, u"INTO"_qs, u"VALUES"_qs, u"UPDATE"_qs, u"SET"_qs,
    u"DELETE"_qs, u"NULL"_qs, u"TRUE"_qs, u"FALSE"_qs, u"MOD"_qs, u"EXISTS"_qs, u"ASC"_qs, u"DESC"_qs,
    u"XOR"_qs, u"EQV"_qs, u"IMP"_qs, u"PERCENT"_qs};

}  // namespace

Translator::Translator(const QString& sql, const JetSchema* schema) : Translator(sql, Tokenize(sql), schema) {}

// The tokens must come from this same sql, since Fail cuts it at their offsets, and must end with
// End, which Peek falls back on.
Translator::Translator(const QString& sql, std::vector<Token> tokens, const JetSchema* schema)
    : sql_(sql), schema_(schema), tokens_(std::move(tokens)) {}

// Has to come before the translation, as Lift writes firstLiteral_ into the text. With two "?" in
// the statement and firstIndex 1, the literals start at max(1, 3) = 3, clear of the statement's
// own parameters.
void Translator::LiftLiterals(int firstIndex) {
    lift_ = true;
    const auto own = std::count_if(tokens_.begin(), tokens_.end(), [](const Token& t) { return t.kind == TokenKind::Param; });
    firstLiteral_ = std::max(firstIndex, int(own) + 1);
}

QString Translator::Lift() {
    // Noted before Take moves the cursor. With firstLiteral_ 3, the first literal becomes ?3 and
    // the next ?4, in the order of lifted_.
    lifted_.push_back(pos_);
    Take();
    return u'?' + QString::number(firstLiteral_ + int(lifted_.size()) - 1);
}

QString Translator::Statement() {
    QString out;
    if (Peek().IsWord(u"SELECT")) {
        auto shape = std::make_shared<SelectShape>();
        recording_ = shape.get();
        out = Select();
        // Stored only once Select has returned, so a statement that throws leaves no half-filled
        // shape behind.
        shape_ = std::move(shape);
    } else if (Peek().IsWord(u"INSERT")) out = Insert();
    else if (Peek().IsWord(u"UPDATE")) out = Update();
    else if (Peek().IsWord(u"DELETE")) out = Delete();
    else ThrowInvalidStatement();
    Finish();
    return out;
}

QString Translator::Criteria() {
    const QString out = Expression(Context::Condition);
    // Unlike a statement, a condition may not end in a semicolon.
    if (Peek().kind != TokenKind::End) Fail();
    return out;
}

// Accepts any number of closing semicolons; text after one has an error of its own.
void Translator::Finish() {
    bool ended = false;
    while (TakeSymbol(u";")) ended = true;
    if (Peek().kind == TokenKind::End) return;
    if (ended) ThrowTextAfterEnd();
    Fail();
}

// Looking beyond the list gives its last token, End, so callers may look ahead freely.
const Token& Translator::Peek(std::size_t ahead) const {
    return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
}

Token Translator::Take() {
    const Token token = Peek();
    if (token.kind != TokenKind::End) ++pos_;
    return token;
}

bool Translator::TakeWord(QStringView keyword) {
    if (!Peek().IsWord(keyword)) return false;
    ++pos_;
    return true;
}

bool Translator::TakeSymbol(QStringView symbol) {
    if (!Peek().IsSymbol(symbol)) return false;
    ++pos_;
    return true;
}

void Translator::ExpectWord(QStringView keyword) {
    if (!TakeWord(keyword)) Fail();
}

void Translator::ExpectSymbol(QStringView symbol) {
    if (!TakeSymbol(symbol)) Fail();
}

bool Translator::AtReserved() const {
    return Peek().kind == TokenKind::Word && kReserved.contains(Peek().text, Qt::CaseInsensitive);
}

bool Translator::AtName() const {
    return Peek().kind == TokenKind::Name || (Peek().kind == TokenKind::Word && !AtReserved());
}

QString Translator::TakeName() {
    if (!AtName()) Fail();
    return Take().text;
}

void Translator::Fail() const {
    const Token& token = Peek();
    ThrowSyntaxError(token.kind == TokenKind::End ? sql_.trimmed() : sql_.mid(token.offset).trimmed());
}

Translator::Nesting::Nesting(Translator& translator) : translator_(translator) {
    // A constructor that throws gets no destructor call, so the count is taken back by hand. Level
    // 200 still passes, 201 throws.
    if (++translator_.nesting_ > kMaxNesting) {
        --translator_.nesting_;
        ThrowTooComplex();
    }
}

Translator::Nesting::~Nesting() { --translator_.nesting_; }

QString QuoteString(const QString& text) {
    const QString quoted = u'\'' + QString(text).replace(u'\'', u"''"_qs) + u'\'';
    // SQLite reads a statement only up to a NUL: one inside the text is joined in.
    if (!text.contains(QChar(0))) return quoted + u" COLLATE HYDTEXT"_qs;
    // The quotes were doubled before this, so those added here stay single. The parentheses make
    // COLLATE, which binds tighter than ||, apply to the whole text.
    return u'(' + QString(quoted).replace(QChar(0), u"' || char(0) || '"_qs) + u") COLLATE HYDTEXT"_qs;
}

}  // namespace dao::jet

namespace dao {

QString QuotedName(const QString& name) { return u'"' + QString(name).replace(u'"', u"\"\""_qs) + u'"'; }

QString TranslateJetSql(const QString& jetSql, const JetSchema* schema) {
    return jet::Translator(jetSql, schema).Statement();
}

TranslatedSql TranslateJetStatement(const QString& jetSql, const JetSchema* schema) {
    jet::Translator translator(jetSql, schema);
    // Must run before Shape is read, since Statement is what sets it.
    QString sql = translator.Statement();
    return {std::move(sql), translator.Shape()};
}

// The first table of that name wins, whatever the case of its letters; an empty string means none
// was found.
QString SelectShape::QualifierOf(const QString& table) const {
    for (const Table& t : tables)
        if (t.name.compare(table, Qt::CaseInsensitive) == 0) return QuotedName(t.qualifier);
    return {};
}

QString TranslateJetCriteria(const QString& jetCriterion) {
    return jet::Translator(jetCriterion, nullptr).Criteria();
}

namespace {

// The run of letters, digits and underscores that the text begins with, blanks before it left out.
QStringView FirstWord(QStringView text) {
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace()) ++start;
    qsizetype end = start;
    while (end < text.size()) {
        char32_t c = text[end].unicode();
        qsizetype width = 1;
        // A letter outside the basic plane takes two units; read singly, its first half would end
        // the word too early.
        if (QChar::isHighSurrogate(c) && end + 1 < text.size() && text[end + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[end], text[end + 1]);
            width = 2;
        }
        if (!QChar::isLetterOrNumber(c) && c != u'_') break;
        end += width;
    }
    return text.mid(start, end - start);
}

}  // namespace

// The position in kFirst is cast to StatementKind, so the two must keep the same order. The whole
// first word has to match: "Selected" gives Other, and so does a text that opens with a
// parenthesis, whose first word is empty.
StatementKind StatementKindOf(const QString& jetSql) {
    // Asked on every statement the program runs: a scan, not a pattern compiled for each.
    static const QString kFirst[] = {u"SELECT"_qs, u"INSERT"_qs, u"UPDATE"_qs, u"DELETE"_qs};
    const QStringView first = FirstWord(jetSql);
    for (int k = 0; k < 4; ++k)
        if (first.compare(kFirst[k], Qt::CaseInsensitive) == 0) return static_cast<StatementKind>(k);
    return StatementKind::Other;
}

bool IsSelectStatement(const QString& jetSql) { return StatementKindOf(jetSql) == StatementKind::Select; }

}  // namespace dao
