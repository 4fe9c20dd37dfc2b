#pragma once
#include <QString>

namespace data {

// The name of copy number k of the backups: "<folder>/<name>.00k".
QString BackupCopyName(const QString& folder, const QString& name, int k);

// The name for the next backup copy, making room for it. The first missing
// number from 1 to bound wins (also below higher numbers); when all are there,
// copy 1 is dropped, the others move down by one, and the copy takes number
// bound. Copies above the bound (left by a larger one) are never touched.
QString RotateBackups(const QString& folder, const QString& name, int bound);

}  // namespace data
