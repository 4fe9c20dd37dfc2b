#pragma once

namespace dao {

class Connection;

// The program opens every database to write it, as DAO opens one shared and
// writable. SQLite opens a file it may not write (read-only media, no write
// permission) for reading only, without a word, and the first write would then
// fail; this raises 3027 naming the file as soon as it is opened instead.
void RequireWritable(const Connection& connection);

}  // namespace dao
