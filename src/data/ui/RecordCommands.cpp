#include "data/ui/RecordCommands.h"

#include "data/PrimaryKey.h"
#include "data/Steps.h"
#include "data/UnitOfWork.h"
#include "data/frmDatabase.h"
#include "data/ui/DataEvents.h"
#include "data/ui/DataForm.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldError.h"
#include "data/ui/FormControls.h"
#include "data/ui/ListTools.h"
#include "data/ui/MainForm.h"
#include "data/ui/PendingRow.h"
#include "data/ui/RecordSave.h"
#include "data/ui/ShellHelpers.h"
#include "platform/dao/DaoError.h"
#include "platform/ObjectPtr.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/dialogs/DialogService.h"

#include <QDateTime>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace data {

namespace {

void Status(const QString& text) { frmMain().SetStatusMessage(text); }

dao::Recordset& RecordsetOf(DataForm& form) { return *form.Data()->Recordset(); }

bool IsCancelled(const dao::DaoError& error) { return error.Number() == dao::err::ActionCancelled; }

// Runs a step whose operation the Validate step may cancel; true when it was.
bool Cancelled(const std::function<void()>& operation) {
    try {
        operation();
        return false;
    } catch (const dao::DaoError& e) {
        if (IsCancelled(e)) return true;
        throw;
    }
}

// A move of the Record menu. The save prompt's Cancel ends it silently; any
// other failure goes to the data control's Error event, as a move from its
// navigation bar does, so that a record deleted by another user is recovered.
// What a failed write of the window could not put back comes before a move:
// the record set forgets what was rolled back, and what was typed shows
// again, for the move's save question to keep or drop. False when it still
// cannot be put back and the user gave the move up. A record it finds
// deleted meanwhile elsewhere does not stop the move: its save question asks
// as for any record deleted elsewhere, and the save answers it.
bool PutBackBeforeMove(DataForm& form, const QString& Contesto) {
    std::exception_ptr gone;
    return RunSteps({Contesto}, {PassingRecordGone(gone, [&] { PutBackPending(&form); })}) == StepsEnd::Completed;
}

// Whether the move can be made is read once what was put back stands again:
// until then the record set stands on no record.
void Move(DataForm& form, const QString& Contesto, void (forms::DataControl::*move)(),
          const std::function<bool()>& allowed) {
    if (!PutBackBeforeMove(form, Contesto) || !allowed()) return;
    try {
        (form.Data()->*move)();
    } catch (const dao::DaoError& e) {
        if (IsCancelled(e)) return;
        int response = forms::vbDataErrDisplay;
        emit form.Data()->Error(int(e.Number()), response);
        if (response != forms::vbDataErrContinue) dialogs::MsgBox(e.Description(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
    }
}

int CountOf(DataForm& form) {
    const dao::RecordsetPtr& rs = form.Data()->Recordset();
    return rs ? rs->RecordCount() : 0;
}

int PositionOf(DataForm& form) {
    const dao::RecordsetPtr& rs = form.Data()->Recordset();
    return rs ? rs->AbsolutePosition() : -1;
}

// The criteria that find the record just written again.
QString SavedRecordCriteria(dao::Recordset& rs) {
    dao::RecordsetPtr saved = rs.Clone();
    saved->setBookmark(rs.LastModified());
    PrimaryKey_Refresh(*saved);
    return PrimaryKey_GetCriteria(QStringLiteral("="));
}

// After a save that re-read the records, the window stays on the record just
// written: the query may hold rows written elsewhere meanwhile, and its first
// row is then another record, which the user would go on editing unawares.
// Run once the whole save is written, so that the move finds nothing pending.
// A record the query no longer holds leaves the window on its first row.
void StayOnSaved(DataForm& form, const QString& criteria) {
    PrimaryKey_Refresh(RecordsetOf(form));
    if (PrimaryKey_GetCriteria(QStringLiteral("=")) != criteria) form.Data()->FindFirst(criteria);
}

// The grids of the active child window that hold a change, each written by
// itself. A grid reports its own failed write (its Error event and message);
// anything else a grid lets through is not the Save command's to show, and goes
// to the log so that one grid's failure does not stop the next grid.
void UpdateChangedGrids() {
    auto* active = dynamic_cast<DataForm*>(frmMain().ActiveForm());
    if (!active) return;
    for (forms::DbGrid* grid : active->Grids()) {
        if (!grid->DataChanged()) continue;
        RunSteps({QStringLiteral("RecUpdate"), kDisplaySilent}, {[&] { grid->Update(); }});
    }
}

// Salva: the record stamped with the user and the time and written through the
// data control, whose Validate runs the checks; after a save that re-read the
// records, `saved` finds the record just written.
RecordSaved WriteRecord(DataForm& form, std::optional<QString>& saved) {
    forms::DataControl& data = *form.Data();
    int editMode = dao::dbEditNone;
    RecordWritten written;
    return SaveRecord(form, QStringLiteral("RecUpdate"), written,
                      {[&] {
                           saved.reset();
                           editMode = data.EditMode();
                       },
                       [&] {
                           if (editMode == dao::dbEditNone) RecordsetOf(form).Edit();
                       },
                       [&] {
                           dao::Recordset& rs = RecordsetOf(form);
                           rs.setValue(QStringLiteral("SysUtente"), dao::Variant(DatabaseForm().Utente));
                           rs.setValue(QStringLiteral("SysDataOra"), dao::Variant(QDateTime::currentDateTime()));
                       },
                       [&] { written.refused = Cancelled([&] { data.Update(); }) || flagFieldError; },
                       [&] {
                           if (written.refused) return;
                           dao::Recordset& rs = RecordsetOf(form);
                           if (rs.RecordCount() == 1) {
                               saved = SavedRecordCriteria(rs);
                               data.Refresh();
                           } else if (editMode == dao::dbEditAdd) {
                               data.ShowWritten(rs.LastModified());
                           }
                       }});
}

}  // namespace

void RecAddNew(DataForm& form) {
    bool allowed = false;
    if (!PutBackBeforeMove(form, QStringLiteral("RecAddNew"))) return;
    RunSteps({QStringLiteral("RecAddNew")}, {[&] { allowed = form.DataAddNewBefore(); },
                                             [&] {
                                                 if (allowed) Status(kNewRecord);
                                             },
                                             [&] {
                                                 // "Annulla" in the save prompt, or a save it
                                                 // refused, keeps the record shown: no error.
                                                 if (allowed) Cancelled([&] { form.Data()->AddNew(); });
                                             }});
    frmMain().Menu_Activate();
}

void RecUpdate(DataForm& form) {
    // A row typed on the window's own grid, or on a grid of its own records, is
    // written first, as leaving it would: the save re-reads the records and would
    // drop it. A refused row stays, with its message.
    forms::DataControl& data = *form.Data();
    for (forms::DbGrid* grid : form.Grids()) {
        if (!grid->DataChanged() || (grid != form.dbgData() && grid->DataSource() != &data)) continue;
        const bool newRow = grid->EditRow() >= grid->RowCount();
        if (!grid->Update()) {
            frmMain().Menu_Activate();
            return;
        }
        // The save stamps the row Salva wrote, not the record current before it
        // was added, nor none at all: a list's first row leaves the records on none.
        if (newRow && grid->DataSource() == &data && data.Recordset())
            RunSteps({QStringLiteral("RecUpdate")}, {[&] { data.ShowWritten(data.Recordset()->LastModified()); }});
    }
    bool updatable = false;
    bool kept = false;
    bool added = false;
    std::optional<QString> saved;  // the record just written, when the save re-read the records
    bool gone = false;             // the record was deleted meanwhile elsewhere
    std::exception_ptr putBackGone;  // what a failed save left to put back found the record gone
    RunSteps({QStringLiteral("RecUpdate")},
             {PassingRecordGone(putBackGone, [&] { PutBackPending(&form); }),
              [&] { gone = putBackGone != nullptr; },
              [&] {
                  if (gone) return;
                  // With no record to edit (an empty list whose rows start on a grid), Save writes the grids alone.
                  const dao::Recordset& rs = RecordsetOf(form);
                  updatable = rs.Updatable() && (data.EditMode() != dao::dbEditNone || !(rs.Eof() || rs.Bof()));
              },
              [&] {
                  if (!updatable) return;
                  added = data.EditMode() == dao::dbEditAdd;
                  try {
                      kept = WriteRecord(form, saved) == RecordSaved::Written;
                  } catch (const dao::DaoError& e) {
                      if (e.Number() != dao::err::RecordDeleted) throw;
                      gone = true;
                  }
              },
              [&] {
                  if (gone) RecordDeletedElsewhere(form);
              },
              [&] {
                  if (kept && saved) StayOnSaved(form, *saved);
              },
              [&] {
                  if (kept) ReloadPendingGrids(form);
              },
              [&] {
                  // A stored record saved where it stands: nothing moved, but its
                  // header and whatever the window shows from it follow what was written.
                  if (kept && !saved && !added) DataEvent_Reposition(form);
              },
              [&] {
                  if (kept) DataForm::NotifySaved(form);
              },
              [&] {
                  if (kept) Status(form.Caption() + kUpdated);
              },
              [&] {
                  if (!updatable && !gone) UpdateChangedGrids();
              }});
    frmMain().Menu_Activate();
}

void RecDelete(DataForm& form) {
    forms::DataControl& data = *form.Data();
    // The record the delete is meant for: a delete that fails stands on it
    // again, so that a second Elimina never takes another record.
    const QString meant = PrimaryKey_GetCriteria(QStringLiteral("="));
    bool deleted = false;
    bool moves = false;
    bool stays = false;
    // A failed delete leaves nothing saying it was done (the question's Sì said so already).
    const StepsEnd end = RunSteps(
        {QStringLiteral("RecDelete"), kDisplayDialog, [](const ErrInfo&) { Status(QString()); }},
        {// What a failed write of the window could not put back comes first: the
         // record set stands on no record until then.
         [&] { PutBackPending(&form); },
         [&] {
             form.DataDeleteRefresh = false;
             form.DataDeleteDone = false;
         },
         [&] {
             deleted = !Cancelled([&] { data.Delete(); }) || form.DataDeleteDone;
             // A record nothing removed or changed stays where it is, with what is
             // typed in it: finding it again is a move, which would ask to save
             // what the user only chose not to delete.
             moves = deleted || form.DataDeleteRefresh;
         },
         [&] {
             if (!moves) return;
             // A record nothing removed stays current; otherwise the one after it.
             const QString criteria = PrimaryKey_GetCriteria(deleted ? QStringLiteral(">=") : QStringLiteral("="));
             if (form.DataDeleteRefresh) data.Refresh();
             // Finding it asks to save a row still pending in the window: Annulla,
             // or a save its checks refused, keeps the row and the window where it stands.
             stays = Cancelled([&] {
                 if (RecordsetOf(form).RecordCount() == 0) data.Refresh();
                 else data.FindFirst(criteria);
             });
         },
         [&] {
             if (!moves || stays) return;
             dao::Recordset& rs = RecordsetOf(form);
             // Nothing at or after the deleted key: the deleted record was the last.
             if (rs.NoMatch() && rs.RecordCount() > 0) data.MoveLast();
             else if (rs.Eof() && !rs.Bof()) data.MovePrevious();
         },
         [&] {
             if (deleted) Status(form.Caption() + kDeleted);
         }});
    // The records read again stand on their first record; the window goes back
    // to the one it failed to delete, unless that one is gone meanwhile.
    if (end == StepsEnd::Left)
        RunSteps({QStringLiteral("RecDelete")}, {[&] { data.Refresh(); },
                                                [&] {
                                                    if (!meant.isEmpty() && CountOf(form) > 0)
                                                        Cancelled([&] { data.FindFirst(meant); });
                                                }});
    frmMain().Menu_Activate();
}

void RecAnnulla(DataForm& form) {
    // The edits given up take their refusal with them: a control marked by a
    // failed check shows the stored value in its normal colours.
    RunSteps({QStringLiteral("RecAnnulla")},
             {[] { FieldErrorRestore(); }, [&] { form.Data()->Refresh(); }, [] { Status(StatusBar_GetMsg()); }});
    frmMain().Menu_Activate();
}

void RecMoveFirst(DataForm& form) {
    Move(form, QStringLiteral("RecMoveFirst"), &forms::DataControl::MoveFirst, [&] { return CountOf(form) > 0; });
}

void RecMoveLast(DataForm& form) {
    Move(form, QStringLiteral("RecMoveLast"), &forms::DataControl::MoveLast, [&] { return CountOf(form) > 0; });
}

void RecMoveNext(DataForm& form) {
    Move(form, QStringLiteral("RecMoveNext"), &forms::DataControl::MoveNext, [&] {
        const int count = CountOf(form);
        return count > 0 && PositionOf(form) < count - 1;
    });
}

void RecMovePrevious(DataForm& form) {
    Move(form, QStringLiteral("RecMovePrevious"), &forms::DataControl::MovePrevious,
         [&] { return CountOf(form) > 0 && PositionOf(form) > 0; });
}

void RecTrova(DataForm& form) {
    if (IsFindable(form.ActiveControl())) Tools().NewTrova()->ShowModal();
    else dialogs::MsgBox(kNotAvailable, dialogs::Buttons::Ok, dialogs::Icon::Information);
}

void RecFoglioDati(ChildForm& window) {
    auto* form = dynamic_cast<DataForm*>(&window);
    if (!form) {
        dialogs::MsgBox(kNothingToShow, dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return;
    }
    // Empty when its making was skipped with Ignora: every later use raises 91.
    platform::ObjectPtr<PickListForm> pick;
    RunSteps({QStringLiteral("RecFoglioDati")},
             {[&] { pick = Tools().NewFoglioDati(); },
              [&] { pick->DataFindFirstCriteria = PrimaryKey_GetCriteria(QStringLiteral("=")); },
              [&] { pick->setCaption(pick->Caption() + QStringLiteral(" ") + form->Caption()); },
              [&] {
                  forms::DataControl& source = *form->Data();
                  forms::DataControl& list = *pick->Data();
                  list.setCaption(source.Caption());
                  list.setDatabaseName(source.DatabaseName());
                  list.setRecordSource(source.RecordSource());
                  list.setUpdateTable(source.UpdateTable());
                  list.Refresh();
              },
              [&] { pick->DataTableName = form->DataTableName; },
              [&] { pick->ShowModal(); },
              // The pick list filled the shared key table with its own rows; it
              // belongs to this window again.
              [&] { PrimaryKey_Refresh(RecordsetOf(*form)); },
              [&] {
                  if (!pick->flagSelezionato) return;
                  form->DataFindFirstCriteria = pick->DataFindFirstCriteria;
                  DataFindFirst(*form);
              }});
}

void RecExcel() {
    auto* form = dynamic_cast<DataForm*>(frmMain().ActiveForm());
    if (!form) {
        dialogs::MsgBox(kNothingToExport, dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return;
    }
    std::unique_ptr<ExportForm> excel = Tools().NewExcel();
    excel->SourceForm = form;
    excel->ShowModal();
}

// The find leaves the record shown, so it asks to save what was typed there:
// the user's Annulla (or a save the checks refuse) gives the find up. The
// window then stays where it stands, with what was typed and with the state
// it had before its opener asked for the find, and the find is not tried again.
void DataFindFirst(DataForm& form) {
    if (form.DataFindFirstCriteria.isEmpty()) return;
    bool givenUp = false;
    RunSteps({QStringLiteral("DataFindFirst")},
             {[&] { givenUp = !DataFindAsked(*form.Data(), form.DataFindFirstCriteria); },
              [&] {
                  form.DataFindFirstCriteria.clear();
                  const std::function<void()> putBack = std::exchange(form.DataFindFirstGivenUp, {});
                  if (givenUp && putBack) putBack();
              }});
}

void DataMoveLast(DataForm& form) {
    RunSteps({QStringLiteral("DataMoveLast")}, {[&] {
                 if (CountOf(form) > 0) form.Data()->MoveLast();
             }});
}

void DataInitialize(DataForm& form) {
    RunSteps({QStringLiteral("DataInitialize")}, {[&] {
                 for (forms::DataControl* data : form.DataControls()) {
                     data->setDatabaseName(QString());
                     data->setRecordSource(QString());
                     data->setTag(QString());
                 }
             }});
}

void PopulateRecordset(dao::Recordset& recordset) {
    // An empty record set has no last record and simply stays empty; the
    // caller reads its own record set next and meets any real failure there.
    try {
        recordset.MoveLast();
        recordset.MoveFirst();
    } catch (const dao::DaoError&) {
    }
}

bool DataUnreadable(const DataForm& form) {
    if (form.Data()->Recordset()) return false;
    dialogs::MsgBox(kDataUnreadable.arg(form.Caption()), dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
    return true;
}

}  // namespace data
