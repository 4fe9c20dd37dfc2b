#pragma once
#include <QStringList>

namespace dao {
class Database;
}

// Every row of every table of the database as text, table by table: two
// readings are equal only when nothing was written, changed or deleted in
// between, so a test of a user who changes nothing compares them.
//
//   const QStringList before = EveryRow(program.Db());
//   ... the user answers No ...
//   EXPECT_EQ(RowsChanged(before, EveryRow(program.Db())), "");
QStringList EveryRow(dao::Database& db);

// The rows one reading holds and the other does not, one a line: "- " for a
// row gone, "+ " for a row added; empty when the readings are equal.
QString RowsChanged(const QStringList& before, const QStringList& after);
