#pragma once

#include <QString>
#include <QStringList>

// Builds the shipped database files from the SQL kept in the repository.
namespace schema {

// The SQL files of one database folder, in the order they are run: by name.
QStringList SqlFiles(const QString& folder);

// Creates the database file at path from the SQL files, run in the order
// given on a connection of the data layer (which registers the collation the
// text columns are declared with). The file is written under a temporary name
// and takes its place only when complete, so a failed build never leaves a
// half-made database behind. Throws std::runtime_error naming the file whose
// SQL failed.
void BuildDatabase(const QString& path, const QStringList& sqlFiles);

}  // namespace schema
