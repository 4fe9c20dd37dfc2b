#pragma once
#include <QString>

namespace dao {
class Recordset;
}

// The record engine's handling of the data control's events (Validate,
// Reposition, Error) for every data window: the save prompt, the delete
// prompt, blanks stored as Null, the position texts, and the recovery after a
// record deleted by another cursor.
namespace data {

class DataForm;

// True when the latest Validate ended in the user's Cancel in the save prompt,
// or in a save that the checks refused; every close request answers it.
// Cleared at the start of every Validate and by the main window's Initialize.
extern bool QueryUnload_Cancel;

// The bodies of the data control's events. Action and Save are the Validate
// event's own arguments: Action = 0 cancels the operation, Save = false drops
// the pending changes.
void DataEvent_Validate(int& Action, bool& Save, DataForm& form);
void DataEvent_Reposition(DataForm& form);
// Answers 3167 (recovering the position), 524, 525, 3021 and 16389 with
// ErrResponse = 0; any other number keeps the platform's message.
void DataEvent_Error(int ErrNumber, int& ErrResponse);
// A save found the window's record deleted meanwhile elsewhere: what was
// typed into it goes with it, the records are read again and the window
// stands on the record that followed it (the last one, or a new record when
// none is left), and one message says so. A save cannot bring it back, so
// no retry is offered and nothing is asked.
void RecordDeletedElsewhere(DataForm& form);

// The steps of the engine, also used by the commands.
void DataUpdateConfirm(int& Action, bool& Save, DataForm& form);
void DataUpdate(int& Action, bool& Save, DataForm& form);
void DataUpdateNull(int& Action, bool& Save, DataForm& form);
bool DataUpdateAllowed(bool& Save);
void DataDelete(int& Action, DataForm& form);
bool DbGridAutoSave(int Action, DataForm& form);
void DbGridDataChanged_Reset(DataForm& form);

// Status panel 1 and the data control's caption and tool tip for the current
// position; the tool tip shows the order unless NoOrderBy.
void DataPosition_Refresh(DataForm& form, bool NoOrderBy = false);
QString DataPosition_GetText(DataForm& form, dao::Recordset& clone);
QString DataPosition_GetCaption(DataForm& form, dao::Recordset& clone, bool NoOrderBy);

// The texts the engine shows.
inline const QString kSavePrompt = QStringLiteral("Salvare le modifiche apportate ai dati?");
inline const QString kDeletePrompt =
    QStringLiteral("Eliminare i dati correnti\n\n(non sarà possibile annullare questa modifica)");
inline const QString kUpdating = QStringLiteral("Aggiornamento dati in corso");
inline const QString kDeleted = QStringLiteral(": eliminazione effettuata");

}  // namespace data
