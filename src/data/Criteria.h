#pragma once
#include "platform/dao/Variant.h"

#include <QString>

#include <cstdint>

// The right-hand sides of SQL conditions (Jet dialect) built from one value
// and the engine's type code of its field (dao::dbText 10, dbDate 8,
// dbBoolean 1; any other code is a number). The caller writes the bracketed
// field name and a blank before the result: "[Id Amministratore] " + result.
namespace data {

// For searches and filters, with Like patterns: "*", "?", "#" and "[...]" in a
// text keep their pattern meaning, and the value "*" means every non-null
// value. In order:
//   a value blank once trimmed (Null, Empty, "  ")   Is Null
//   exactly "*"                                      Like '*'
//   text                                             Like "a""b"    (inner quotes doubled, not trimmed)
//   date, or a text that reads as one                Like #3/5/2001#  (month first; time dropped)
//   yes/no                                           Like True / Like False
//   number, or a text that reads as one              Like 1000.25   (written the SQL way)
// A value that cannot be read as its field's type gives Is Null.
QString GetCriteriaLike(const dao::Variant& value, std::int16_t fieldType);

// For every lookup that decides identity (uniqueness checks, find-or-create,
// the lookups of the imports): an exact comparison with "=", which on text
// ignores letter case (accented letters included) under the text collation,
// while "*", "?", "#" and "[" are ordinary characters. The text is a Jet string
// literal with its quotes doubled, which the SQL translator reads back as one
// string, so no value can change the statement around it.
//   a value blank once trimmed                       Is Null
//   text                                             = "A*"   (not trimmed)
//   date, or a text that reads as one                = #3/5/2001# or = #3/5/2001 10:20:30#
//   yes/no                                           = True / = False
//   number, or a text that reads as one              = 12.5
// A value that cannot be read as its field's type raises type mismatch (13),
// so that a check built on it fails rather than matching the wrong rows.
QString GetCriteriaEqual(const dao::Variant& value, std::int16_t fieldType);

// For the filter variables of the windows (an id or a code held by the
// program, "*" for every row) and every other condition built from data
// rather than typed as a search: the value is compared exactly, as
// GetCriteriaEqual does, so that a code "?" or "*A" finds only itself and the
// field's index serves the condition; only the value "*" stands for all.
//   a value blank once trimmed                       Is Null
//   exactly "*"                                      Like '*'
//   any other value                                  as GetCriteriaEqual
// A value that cannot be read as its field's type gives Is Null (no row), as
// a filter on it has nothing to keep.
QString GetCriteriaFilter(const dao::Variant& value, std::int16_t fieldType);

// A number as SQL writes it: "12", "-3", "1000.25", "1e-07".
QString SqlNumber(double value);
// The same for a value that holds or reads as a number; whole numbers (of an
// integer type, or a text of digits) and money are written digit for digit,
// so that a key beyond 2^53 is compared exactly.
QString SqlNumber(const dao::Variant& value);

// A text as a Jet string literal between double quotes, inner quotes doubled.
QString SqlText(const QString& text);

}  // namespace data
