#pragma once
#include <QString>

class QWidget;

namespace dao {
class Recordset;
}

// The commands of the Record menu on a data window, and the record-set helpers
// the data windows use on loading and activation. The main window calls them
// with its active child window.
namespace data {

class ChildForm;
class DataForm;

void RecAddNew(DataForm& form);      // "Record.Nuovo"
void RecUpdate(DataForm& form);      // "Record.Salva": stamps SysUtente and SysDataOra
void RecDelete(DataForm& form);      // "Record.Elimina"
void RecAnnulla(DataForm& form);     // "Record.Annulla"
void RecMoveFirst(DataForm& form);   // the four moves trap nothing: a move cancelled
void RecMovePrevious(DataForm& form);  // in the save prompt raises 3426 to the caller
void RecMoveNext(DataForm& form);
void RecMoveLast(DataForm& form);
void RecTrova(DataForm& form);       // "Record.Trova"
void RecFoglioDati(ChildForm& form);  // "Record.Visualizza elenco"; a window without Data gets a message
void RecExcel();                     // "Record.Invia a Excel", on the active child window

// Finds the window's pending DataFindFirstCriteria and clears it.
void DataFindFirst(DataForm& form);
// Goes to the last record when there is one.
void DataMoveLast(DataForm& form);
// Clears DatabaseName, RecordSource and Tag of the window's data controls
// (Data and the ones it registered).
void DataInitialize(DataForm& form);
// Moves to the last row and back to the first so that RecordCount counts every
// row; errors are ignored.
void PopulateRecordset(dao::Recordset& recordset);
// A window whose data control holds no record set (its data could not be read
// when it opened) leaves nothing for a command to act on: shows the box that
// says so and returns true; returns false, showing nothing, otherwise.
bool DataUnreadable(const DataForm& form);

inline const QString kNewRecord = QStringLiteral("Nuovo record");
inline const QString kUpdated = QStringLiteral(": aggiornamento effettuato");
inline const QString kNotAvailable = QStringLiteral("Funzione non disponibile in questo contesto");
inline const QString kNothingToShow = QStringLiteral("Nessun dato da visualizzare");
inline const QString kNothingToExport = QStringLiteral("Nessun dato da inviare ad 'Excel'");
inline const QString kDataUnreadable =
    QStringLiteral("La finestra \"%1\" non può mostrare i dati: il database non è aperto.");

}  // namespace data
