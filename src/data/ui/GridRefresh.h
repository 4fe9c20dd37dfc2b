#pragma once

namespace forms {
class DataControl;
}

namespace data {

class DataForm;

// The rows of a data control read again without losing a row the user typed
// in a grid of the window bound to it: a refresh the program makes by itself
// while a row may be pending (the window's activation, which follows the
// user's work in other windows) first writes the grid's pending row, as
// leaving the row would, through its checks and the grid's own write. The
// last write wins over a change made meanwhile elsewhere.
//   - The row's checks or its write fail: their message or error box has been
//     shown, the row stays as typed and pending, nothing is read again, and
//     the answer is false.
//   - The row's record was deleted meanwhile elsewhere: "La riga selezionata
//     non esiste più: l'elenco viene ricaricato.", the row is let go and the
//     rows are read again.
// What the user drops (Esc, Annulla, No to the save question) is dropped
// before any refresh and never comes here.
//
//   void frmAnaPalazzina::Form_Activate() {
//       RegistryForm::Form_Activate();
//       data::RefreshRows(*this, *dataScala);
//   }
bool RefreshRows(DataForm& form, forms::DataControl& data);

}  // namespace data
