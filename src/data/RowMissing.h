#pragma once
#include <QString>

namespace data {

// True when the main database holds no row of the table whose key field is
// id (a key held as text, bound as KeyParameter binds it): the row a window
// still shows was deleted meanwhile, in another window. A missing or stray id
// raises type mismatch (13), as KeyParameter does.
bool RowMissing(const QString& table, const QString& keyField, const QString& id);

}  // namespace data
