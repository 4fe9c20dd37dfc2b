#pragma once

#include <QString>

#include <vector>

namespace dao::jet {

enum class TokenKind {
    Word,      // bare name or keyword: Select, Ana_Scala, IIf
    Name,      // [bracketed name], text without the brackets
    String,    // "..." or '...', text without quotes, doubled quotes made single
    Number,    // 12, 12.5, 1E-3
    Date,      // #3/5/2001#, text between the signs
    Param,     // ? of a bound parameter
    Symbol,    // ( ) , . ; = <> < > <= >= + - * / \ ^ & !
    End
};

struct Token {
    TokenKind kind = TokenKind::End;
    QString text;
    qsizetype offset = 0;

    bool IsSymbol(QStringView symbol) const { return kind == TokenKind::Symbol && text == symbol; }
    // A bare word equal to keyword, compared without regard to case.
    bool IsWord(QStringView keyword) const {
        return kind == TokenKind::Word && text.compare(keyword, Qt::CaseInsensitive) == 0;
    }
};

// Splits Jet SQL into tokens; the last one is always End. Throws DaoError
// 3075 on an unterminated name, string or date, or a character Jet rejects.
std::vector<Token> Tokenize(const QString& sql);
// The one token that starts at pos, which must be no blank and inside sql;
// pos is moved past it. Throws as Tokenize does.
Token TokenAt(const QString& sql, qsizetype& pos);

}  // namespace dao::jet
