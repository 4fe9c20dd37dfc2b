#pragma once
#include <QString>
#include <QStringList>

#include <map>

struct sqlite3;

// What every table of a database holds, row by row, as a user's data: the
// stamps of a row's last write ("SysDataOra", "SysUtente") left out, a time
// of today to the second read as the time of the write ("<now>"), and a
// counter (a table's own id, or a column that refers to one) read as itself
// when the number was handed out before the write began, else as "new". A
// failed insert uses its number up, so the same write stored after a failure
// gives other numbers; the rows it gives must be the same.
//
//   const tables::Counters before = tables::HighestCounters(db);
//   const tables::Held was = tables::Read(db, before);
//   ... the write ...
//   EXPECT_EQ(tables::Read(db, before), was);
namespace tables {

// Each counted table's highest number handed out.
using Counters = std::map<QString, qint64>;
// Each table's rows, each as its values joined, sorted.
using Held = std::map<QString, QStringList>;

Counters HighestCounters(sqlite3* db);
Held Read(sqlite3* db, const Counters& before);

// As text, one line per row, for a file handed from one process to another.
QString Written(const Held& held);
Held Parsed(const QString& text);

// The tables whose rows differ between the two, by name.
QStringList Differing(const Held& one, const Held& other);

}  // namespace tables
