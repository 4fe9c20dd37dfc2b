#pragma once
#include <QString>

// A window's record source as the list tools read it before they build on it
// (the sort, the find window's value lists): one way for all, so that what
// one tool accepts every other does too.
namespace tools {

// A record source as a query: a bare table name becomes "SELECT * FROM [table]".
QString SourceQuery(const QString& recordSource);

// The query cut before its ORDER BY (any letter case), then before its first
// ";", and trimmed: the text a tool appends its own clauses to. A source whose
// ORDER BY was cleared ends in ";" and loses it here all the same.
QString QueryBody(const QString& recordSource);

}  // namespace tools
