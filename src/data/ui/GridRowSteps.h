#pragma once

namespace forms {
class DbGrid;
}

namespace data {

class DataForm;

// A grid's own write and delete of a row (a building's staircases, a
// supplier's bands and fees, a general meter's staircases, the settings'
// lists, the cadastral and millesimal tables: every grid that writes through
// a data control), installed by DataForm::RegisterGrid on every grid a window
// registers. A write the row's checks refuse shows their message alone, as
// the grid never tries it. A write or delete that fails is the grid's own
// failure: it goes to the error handler under the window's caption, " - "
// and the grid's name, and the answer acts on it: Riprova runs it again;
// Termina and Ignora leave the row as it was, as typed and pending after a
// write, as stored after a delete, and take back what the delete question's
// Sì wrote in status panel 1. Inside a save's unit of work, a failure that
// lost the unit hands the answer to the unit. What else a grid bound to a
// writable data control reports (its data control's moves) it keeps to
// itself. An unbound grid's own step only writes its array, which does not
// fail: its writer, under its own name, writes the table.
void TrapGridRows(DataForm& form, forms::DbGrid& grid);

}  // namespace data
