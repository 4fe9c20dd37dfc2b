#pragma once

#include "platform/dao/JetSql.h"
#include "platform/dao/JetTokenizer.h"
#include "platform/dao/Variant.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace dao {

// SQLite text whose literals stand as parameters, with their values.
struct LiftedSql {
    QString sql;
    std::vector<Variant> literals;
    int firstLiteral = 1;  // number of the parameter of the first literal
    std::shared_ptr<const SelectShape> shape;  // where the clauses of a SELECT stand in sql
};

// Translations kept by the shape of the text, that is its tokens with the
// values of its literals left out: the program writes the same statements
// over and over with other values in them, and a text of a known shape is
// only split into tokens, never translated again. Translating asks the
// schema: a caller whose schema changes clears what is kept.
class JetTemplates {
public:
    // A Jet statement, its literals numbered after its own "?"s.
    LiftedSql Statement(const QString& jetSql, const JetSchema* schema);
    // A Jet condition, its literals numbered from firstIndex on.
    LiftedSql Criteria(const QString& jetCriteria, int firstIndex);
    void clear() {
        templates_.clear();
        last_.reset();
    }

private:
    struct Template {
        QString sql;
        int firstLiteral = 1;
        std::shared_ptr<const SelectShape> shape;
        std::vector<std::size_t> lifted;                         // tokens that give the parameters their values
        std::vector<std::pair<std::size_t, QString>> writtenIn;  // literal tokens the text keeps
    };
    // The last text translated, by where its literals stand: a find asks
    // texts of one shape over and over with other values, and a text that
    // matches it outside its literals, each of them split from what precedes
    // it as there, is known without splitting it into tokens.
    struct LastText {
        struct Literal {
            qsizetype start;
            qsizetype end;
            jet::TokenKind kind;
            int parameter;  // its place among the literals lifted, -1 when written in
        };
        QString kind;
        QString text;
        std::vector<Literal> literals;
        LiftedSql lifted;  // without the values
    };
    LiftedSql translate(const QString& key, const QString& text, const JetSchema* schema, int firstIndex, bool criteria);
    std::optional<LiftedSql> likeLast(const QString& kind, const QString& text) const;
    void keepLast(const QString& kind, const QString& text, const std::vector<jet::Token>& tokens, const LiftedSql& lifted,
                  const std::vector<std::size_t>& liftedTokens);

    QHash<QString, Template> templates_;
    QString key_;  // the shape of the text being translated
    std::optional<LastText> last_;
    // The kind of the last condition's shapes: a find window asks its
    // conditions over and over with the same first index.
    int criteriaIndex_ = 0;
    QString criteriaKind_;
};

}  // namespace dao
