#pragma once
#include <QString>

// The texts the find window builds: its criterion and the queries of its value list.
namespace tools {

// The match modes of the find window, by their codes.
enum class Dove { ParteDelCampo = 1, CampoIntero = 2, InizioCampo = 3 };

// "[field] Is Null" for an empty value; otherwise "[field] Like " and the
// value in double quotes (inner quotes doubled) with "*" around it, after it
// or neither, by mode. Other wildcards typed keep their meaning in Like.
QString FindCriteria(const QString& field, const QString& value, Dove mode);

// The distinct values of a plain field among the window's records, ascending:
// the window's FROM part (its QueryBody) grouped by the field.
QString PlainValuesSql(const QString& recordSource, const QString& table, const QString& field);

// The lookup values in use among the window's records, ordered by their shown
// text: the window's query (without its ORDER BY) joined as a subquery to the
// lookup's own row source on the key, so that a WHERE naming other tables and
// a shown field computed in the row source both work.
QString LookupValuesSql(const QString& recordSource, const QString& field, const QString& rowSource,
                        const QString& boundColumn, const QString& listField);

}  // namespace tools
