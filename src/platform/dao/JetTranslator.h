#pragma once

#include "platform/dao/JetSql.h"
#include "platform/dao/JetTokenizer.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <vector>

namespace dao::jet {

// Where an expression stands. Jet's truth values are -1 and 0; SQLite's are
// 1 and 0. A condition (WHERE, ON, HAVING, the test of IIf) keeps SQLite's
// form so that indexes serve it; a value turns a truth into -1.
enum class Context { Value, Condition };

// A translated expression. A truth is SQLite's 1/0 form of a condition; it
// becomes Jet's -1 only where it is used as a value.
struct Expr {
    QString sql;
    bool truth = false;
    bool number = false;  // surely a number (or Null): SQLite's own arithmetic serves it

    QString Value() const;
    const QString& Condition() const { return sql; }
};

// Recursive-descent reader of one Jet statement or condition that writes the
// SQLite text as it goes. Every binary operation is written in parentheses, so
// Jet's precedence survives whatever SQLite's is.
class Translator {
public:
    Translator(const QString& sql, const JetSchema* schema);
    // The same text already split into its tokens.
    Translator(const QString& sql, std::vector<Token> tokens, const JetSchema* schema);

    // Writes the literals that stand as values (not those of a select list,
    // GROUP BY, ORDER BY or TOP, nor a text holding a NUL) as parameters
    // numbered from firstIndex, or after the statement's own "?"s if later.
    void LiftLiterals(int firstIndex);

    QString Statement();
    QString Criteria();
    // Where the clauses of the statement stand, when it is a SELECT.
    const std::shared_ptr<const SelectShape>& Shape() const { return shape_; }

    const std::vector<Token>& Tokens() const { return tokens_; }
    // The tokens written as parameters, in the order of their numbers.
    const std::vector<std::size_t>& LiftedTokens() const { return lifted_; }
    int FirstLiteral() const { return firstLiteral_; }

private:
    // Statements (JetStatement.cpp).
    QString Select();
    QString SelectList();
    QString SelectItem();
    QString Insert();
    QString Update();
    QString Delete();
    QString From(QStringList* tables);
    QString JoinedTables(QStringList* tables);
    QString TablePrimary(QStringList* tables);
    QString OptionalAlias();
    struct OrderTerm {
        QString sql;
        QString window;  // the same term where select-list aliases and positions mean nothing
        bool descending = false;
    };
    std::vector<OrderTerm> OrderList();
    QString ValueList();
    void Finish();

    // What one SELECT names, for the answers that depend on the schema.
    struct TableRef {
        QString table;      // empty for a subquery
        QString qualifier;  // its alias, or the table itself
    };
    struct ColumnUse {
        QString qualifier;  // empty when the name stands alone
        QString column;     // empty for "T.*"
    };
    struct ListItem {
        QString sql;
        QString alias;
    };
    struct PendingSum {
        QString marker;
        QString call;  // the marker with its argument, as written
        ColumnUse column;
    };
    struct Scope {
        std::vector<TableRef> tables;
        std::vector<ColumnUse> listColumns;
        std::vector<ListItem> items;
        std::vector<PendingSum> sums;
        bool inList = false;
        bool listHasStar = false;
        bool listHasAggregate = false;
    };
    QString DistinctRowKeys(std::size_t firstTable, bool grouped);
    QString TopWithTies(const QString& limit, const std::vector<OrderTerm>& order, const QString& core);
    QString ResolveSums(QString sql, SelectShape* shape, const std::vector<int>& sumItems);
    std::vector<int> SumItems() const;
    const TableRef* FindTable(const ColumnUse& use) const;
    bool IsMoney(const ColumnUse& use) const;

    // Expressions (JetExpression.cpp).
    QString Expression(Context context);
    Expr Or();
    Expr And();
    Expr Not();
    Expr Comparison();
    QString ComparisonTail(const QString& left, bool negated);
    Expr Concatenation();
    Expr Additive();
    Expr Modulo();
    Expr IntegerDivision();
    Expr Multiplicative();
    Expr Unary();
    Expr Power();
    Expr Primary();
    Expr Parenthesized();
    QString ColumnReference();

    // Functions (JetFunctions.cpp).
    Expr FunctionCall();
    std::vector<QString> Arguments(const QString& name, std::size_t minCount, std::size_t maxCount,
                                   bool allowStar);
    bool AtBareColumnArgument() const;

    // Reading tokens.
    const Token& Peek(std::size_t ahead = 0) const;
    Token Take();
    bool TakeWord(QStringView keyword);
    bool TakeSymbol(QStringView symbol);
    void ExpectWord(QStringView keyword);
    void ExpectSymbol(QStringView symbol);
    bool AtReserved() const;
    bool AtName() const;
    QString TakeName();
    bool Lifting() const { return lift_ && unlifted_ == 0; }
    QString Lift();
    [[noreturn]] void Fail() const;

    // Guards the recursion against pathological nesting.
    class Nesting {
    public:
        explicit Nesting(Translator& translator);
        ~Nesting();
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Translator& translator_;
    };

    const QString sql_;
    const JetSchema* schema_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int nesting_ = 0;
    int parameters_ = 0;
    int markers_ = 0;
    std::vector<Scope> scopes_;
    bool lift_ = false;
    int unlifted_ = 0;  // inside a part where a literal is no value
    int firstLiteral_ = 1;
    std::vector<std::size_t> lifted_;
    SelectShape* recording_ = nullptr;  // the shape the next SELECT read writes
    std::shared_ptr<const SelectShape> shape_;
};

// Writers of SQLite text shared by the parts of the translator.
QString QuoteString(const QString& text);
// A value that, when it is text, compares, groups and sorts as stored text
// does: without regard to case. A number is not changed by it.
QString TextResult(const QString& sql);

}  // namespace dao::jet
