#pragma once

namespace forms {
class DbGrid;
}

namespace data {

class DataForm;

// A grid that writes and deletes its rows through its own data control (a
// building's staircases, a supplier's bands and fees, a general meter's
// staircases). A write the row's checks refuse shows their message alone,
// as the grid never tries it. A write or delete that fails is the grid's
// own failure: it goes to the error handler under the window's caption,
// " - " and the grid's name, and the answer acts on it: Riprova runs it
// again; Termina and Ignora leave the row as it was, as typed and pending
// after a write, as stored after a delete, and take back what the delete
// question's Sì wrote in status panel 1. Inside a save's unit of work, a
// failure that lost the unit hands the answer to the unit. What else the
// grid reports (its data control's moves) it keeps to itself.
void TrapGridRows(DataForm& form, forms::DbGrid& grid);

}  // namespace data
