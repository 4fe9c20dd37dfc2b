#pragma once

#include <cstddef>

namespace dao {

class Keyset;
class Query;
struct LiftedSql;

// Which way a find goes through the rows of a record set.
enum class Walk { Forward, Backward };

// The slot of the first row of a keyed record set, going from slot `from`
// (included) towards its end or its start, whose row meets condition (SQLite
// text from the criteria translator); rows deleted through the record set are
// passed over. -1 when no row does, or when from is -1. The condition is
// prepared even then, so faulty criteria raise their error wherever the find
// starts. The found row's values are kept in the set, so that moving to it
// reads nothing again.
std::ptrdiff_t FindInKeyset(Query& query, Keyset& set, const LiftedSql& condition, std::ptrdiff_t from, Walk walk);

}  // namespace dao
