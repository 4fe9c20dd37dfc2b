#pragma once
#include "data/PrimaryKey.h"

#include <QString>

#include <vector>

namespace data {

// True when the main database holds no row of the table whose key field is
// id (a key held as text, bound as KeyParameter binds it): the row a window
// still shows was deleted meanwhile, in another window. A missing or stray id
// raises type mismatch (13), as KeyParameter does.
bool RowMissing(const QString& table, const QString& keyField, const QString& id);

// True when the main database holds no row of the key's first table with the
// key's values: the record a window stands on was deleted meanwhile
// elsewhere. False for a key without its values (no record read yet).
bool RecordMissing(const std::vector<PrimaryKeyField>& key);

}  // namespace data
