#pragma once
#include "data/ui/FieldError.h"

#include <QString>

class QObject;
class QWidget;

namespace forms {
class DbGrid;
class XArray;
}  // namespace forms

// The duplicate checks. The criteria are Jet WHERE text built by the caller; the
// checks compare exactly, without regard to case: a "Like" in them is taken as
// "=", so that "*", "?", "#" or "[" typed in a code are ordinary characters
// ("A?" is not a duplicate of "AB"). A source that cannot be opened or searched
// is logged through the error handler (silent) and refuses the save: the check
// fails with the text "Impossibile verificare se il valore nel campo ... esiste
// già", since letting it pass could store a duplicate.
namespace data {

// While adding: fails when a record of the source (default: the window's
// DataTableName) matches the criteria.
void FieldUniqueKey(const QString& criteria, QObject* control, QWidget* window, const QString& message = {},
                    const Switches& switches = {}, const QString& source = {});

// While editing: fails when a record other than the current one matches. The
// current record is left out by keyCriteria, or by its primary key
// (PrimaryKey_GetCriteria("=")) when none is given. Source "" is the window's table.
void FieldUniqueKeyOnSet(const QString& criteria, QObject* control, QWidget* window, const QString& message = {},
                         const Switches& switches = {}, const QString& source = {}, const QString& keyCriteria = {});

// True when a record matches both criteria and the exclusion; also true when
// the search failed (after logging it), so that the caller refuses the save.
bool FieldUniqueKeyOnSet_Match(const QString& exclusion, const QString& criteria, QWidget* window, const QString& source);

// Fails when another row of the array repeats the grid's current row in the
// listed columns ("1;2"), compared as text without regard to case.
void FieldUniqueKeyOnGrid(forms::DbGrid* grid, const forms::XArray& array, int row, const QString& columns,
                          QObject* control, QWidget* window, const QString& message = {}, const Switches& switches = {});
bool FieldUniqueKeyOnGrid_Match(forms::DbGrid* grid, const forms::XArray& array, int row, const QString& columns);

// b + " AND " + a when both are non-empty; else the non-empty one; else "".
QString CriteriaAnd(const QString& a, const QString& b);

// The criteria with every Like outside string literals and brackets turned into "=".
QString ExactCriteria(const QString& criteria);

}  // namespace data
