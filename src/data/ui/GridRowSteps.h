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
// A row whose record was deleted meanwhile elsewhere, in another window or
// by another copy of the program, is answered as a pending row answers it:
// the record of the window the rows belong to, looked for before the write,
// gone: "Il record corrente non esiste più: i dati vengono ricaricati." and
// the window's records read again; the row's own record, which the write or
// delete finds gone (3167): "La riga selezionata non esiste più: l'elenco
// viene ricaricato." and the grid's rows read again. Either way the grid lets
// the row go, with nothing written.
void TrapGridRows(DataForm& form, forms::DbGrid& grid);

}  // namespace data
