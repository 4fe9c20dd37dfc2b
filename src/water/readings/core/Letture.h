#pragma once
#include <QString>

namespace water::readings {

// Deletes the reading in one transaction (a savepoint inside a caller's):
// first the invoices that refer to it are unlinked (they stay, with no
// reading), then the reading goes, and its register values, its log and its
// apportionment go with it. Errors are reported as "DataDeleteBefore_Fattura";
// after one nothing has changed and the result is false.
bool EliminaLettura(const QString& IdLettura);

}  // namespace water::readings
