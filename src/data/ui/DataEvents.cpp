#include "data/ui/DataEvents.h"

#include "data/PrimaryKey.h"
#include "data/Steps.h"
#include "data/UnitOfWork.h"
#include "data/frmDatabase.h"
#include "data/ui/DataForm.h"
#include "data/ui/FieldError.h"
#include "data/ui/FormControls.h"
#include "data/ui/Frmt.h"
#include "data/ui/MainForm.h"
#include "data/ui/PendingRow.h"
#include "data/ui/RecordSave.h"
#include "data/ui/RecordCommands.h"
#include "data/ui/RowVanished.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/dialogs/DialogService.h"
#include "platform/settings/Program.h"

#include <exception>
#include <utility>

namespace data {

bool QueryUnload_Cancel = false;

namespace {

void Status(const QString& text) { frmMain().SetStatusMessage(text); }

QString PromptTitle(const DataForm& form) { return settings::kProgramTitle + QStringLiteral(" - ") + form.Caption(); }

// The save prompt where the action allows saving the record being left.
void ConfirmWhenAllowed(int& Action, bool& Save, DataForm& form) {
    if (DataUpdateAllowed(Save)) DataUpdateConfirm(Action, Save, form);
}

bool HasRecords(const DataForm& form) {
    const dao::RecordsetPtr& rs = form.Data()->Recordset();
    return rs && rs->RecordCount() > 0;
}

// The record set of the active data window, which the error event recovers.
DataForm* ActiveDataForm() { return dynamic_cast<DataForm*>(frmMain().ActiveForm()); }

// After another cursor deleted the current record: the record set read again,
// then the move that was under way done on what is left.
void RecoverDeletedRecord(DataForm& form) {
    dao::Recordset& rs = *form.Data()->Recordset();
    rs.Requery();
    // Nothing left to move to: the reposition starts a new record.
    if (!(rs.Bof() && rs.Eof())) {
        switch (form.CurrentAction) {
        case forms::vbDataActionMoveFirst: rs.MoveFirst(); break;
        case forms::vbDataActionMovePrevious:
            rs.FindFirst(PrimaryKey_GetCriteria(QStringLiteral("<=")));
            if (rs.Bof()) rs.MoveNext();
            break;
        case forms::vbDataActionMoveNext:
            rs.FindFirst(PrimaryKey_GetCriteria(QStringLiteral(">=")));
            if (rs.Eof()) rs.MovePrevious();
            break;
        case forms::vbDataActionMoveLast: rs.MoveLast(); break;
        default: break;
        }
    }
    form.Data()->UpdateControls();
    DataEvent_Reposition(form);
}

// What was typed into the window's record, dropped with the record: boxes and grids.
void DropTyped(DataForm& form) {
    for (forms::BoundControl* control : form.Data()->BoundControls()) control->setDataChanged(false);
    DbGridDataChanged_Reset(form);
}

// The record being left was deleted meanwhile elsewhere, so the save the user
// confirmed has nothing to write to: what was typed goes with the record, one
// message says so as at Salva, and the action the user asked for is finished
// over the records read again. A close closes, as nothing is left to save; a
// move lands where the answer to a deleted record puts it, by the action; a
// new record or a find goes on as asked. A bookmark belongs to the records
// read before: the window stays where the records read again put it.
void LeaveRecordGone(int& Action, bool& Save, DataForm& form) {
    DropTyped(form);
    Save = false;
    QueryUnload_Cancel = false;
    form.QueryUnload_SavePlus = false;
    switch (Action) {
    case forms::vbDataActionClose:
    case forms::vbDataActionUnload: break;
    case forms::vbDataActionAddNew:
    case forms::vbDataActionFind: RecoverDeletedRecord(form); break;
    default:
        // The window stands where it is to land: the data control moves no further.
        RecoverDeletedRecord(form);
        Action = forms::vbDataActionCancel;
        break;
    }
    dialogs::MsgBox(kRecordNonPiuPresente, dialogs::Buttons::Ok, dialogs::Icon::Information);
}

// The save the user confirmed before the record is left: the checks and the
// window's DataUpdateBefore, then what the controls hold written into the
// record. Nothing of it kept (the checks refused it, a failure given up or
// lost): the user stays on the record.
void SaveBeforeLeaving(int& Action, bool& Save, DataForm& form) {
    const int asked = Action;
    RecordWritten written;
    RecordSaved end = RecordSaved::GivenUp;
    try {
        end = SaveRecord(form, QStringLiteral("DataUpdate"), written,
                                       {[&] {
                                            QueryUnload_Cancel = false;
                                            Action = asked;
                                            Save = true;
                                            form.QueryUnload_SavePlus = true;
                                            Status(kUpdating);
                                        },
                                        [&] {
                                            DataUpdate(Action, Save, form);
                                            written.refused = !Save && Action == forms::vbDataActionCancel;
                                        },
                                        [&] {
                                            if (!written.refused) form.Data()->UpdateRecord();
                                        },
                                        [&] {
                                            // Everything pending is written: nothing is left for the data control to save.
                                            Save = false;
                                            written.followUp = form.QueryUnload_SavePlus;
                                        }});
    } catch (const dao::DaoError& e) {
        if (e.Number() != dao::err::RecordDeleted) throw;
        Action = asked;
        LeaveRecordGone(Action, Save, form);
        return;
    }
    if (end == RecordSaved::Written) {
        DataForm::NotifySaved(form);
        return;
    }
    QueryUnload_Cancel = true;
    Action = forms::vbDataActionCancel;
}

// The data control's caption and tooltip over a record set read as empty;
// status panel 1 keeps what the work that emptied it said there.
void EmptyPosition_Refresh(DataForm& form) {
    forms::DataControl& data = *form.Data();
    if (!data.Recordset()) return;
    data.setCaption(DataPosition_GetCaption(form, *data.Recordset(), true));
    data.setToolTipText(DataPosition_GetCaption(form, *data.Recordset(), false));
}

}  // namespace

void RecordDeletedElsewhere(DataForm& form) {
    forms::DataControl& data = *form.Data();
    const QString next = PrimaryKey_GetCriteria(QStringLiteral(">="));
    DropTyped(form);
    RunSteps({QStringLiteral("RecUpdate")}, {[&] { data.Refresh(); },
                                            [&] {
                                                const dao::RecordsetPtr& rs = data.Recordset();
                                                if (!rs || rs->RecordCount() == 0) return;
                                                data.FindFirst(next);
                                                if (rs->NoMatch()) data.MoveLast();
                                            }});
    dialogs::MsgBox(kRecordNonPiuPresente, dialogs::Buttons::Ok, dialogs::Icon::Information);
}

void DataEvent_Validate(int& Action, bool& Save, DataForm& form) {
    FieldErrorRestore();
    // A grid bound to the data control is one of its bound controls: its pending
    // row is a change of the data to save like a typed field. So is the pending
    // row of an unbound grid, which the save writes after the record.
    if (!ChangedBoundGrids(form).isEmpty() || HasPendingRows(form)) Save = true;
    QueryUnload_Cancel = false;
    form.QueryUnload_SavePlus = false;
    form.CurrentAction = static_cast<std::int16_t>(Action);
    const frmDatabase& rights = DatabaseForm();
    switch (Action) {
    case forms::vbDataActionMoveFirst:
    case forms::vbDataActionMovePrevious:
    case forms::vbDataActionMoveNext:
    case forms::vbDataActionMoveLast:
    case forms::vbDataActionFind:
    case forms::vbDataActionBookmark:
        form.DataRepositionBefore();
        ConfirmWhenAllowed(Action, Save, form);
        break;
    case forms::vbDataActionAddNew:
        if (!HasRecords(form)) Save = false;
        if (rights.Inserimento) ConfirmWhenAllowed(Action, Save, form);
        else Action = forms::vbDataActionCancel;
        break;
    case forms::vbDataActionUpdate:
        if (rights.Aggiornamento) {
            Status(kUpdating);
            DataUpdate(Action, Save, form);
        } else {
            Save = false;
            Action = forms::vbDataActionCancel;
        }
        break;
    case forms::vbDataActionDelete:
        if (rights.Eliminazione) DataDelete(Action, form);
        else Action = forms::vbDataActionCancel;
        break;
    case forms::vbDataActionClose:
    case forms::vbDataActionUnload: ConfirmWhenAllowed(Action, Save, form); break;
    default: break;
    }
}

bool DataUpdateAllowed(bool& Save) {
    const bool allowed = DatabaseForm().Aggiornamento;
    if (!allowed) Save = false;
    return allowed;
}

void DataUpdateConfirm(int& Action, bool& Save, DataForm& form) {
    if (!Save) return;
    const dialogs::Answer answer =
        DbGridAutoSave(Action, form)
            ? dialogs::Answer::Yes
            : dialogs::MsgBox(kSavePrompt, dialogs::Buttons::YesNoCancel, dialogs::Icon::Exclamation, PromptTitle(form));
    switch (answer) {
    case dialogs::Answer::Cancel:
        // The user stays on the record to go on editing it: what the grids hold
        // stays pending (dropping it here would lose the rows typed so far).
        QueryUnload_Cancel = true;
        Action = forms::vbDataActionCancel;
        Save = false;
        break;
    case dialogs::Answer::Yes: SaveBeforeLeaving(Action, Save, form); break;
    case dialogs::Answer::No:
        QueryUnload_Cancel = false;
        Save = false;
        DbGridDataChanged_Reset(form);
        break;
    default: break;
    }
}

bool DbGridAutoSave(int Action, DataForm& form) {
    switch (Action) {
    case forms::vbDataActionMoveFirst:
    case forms::vbDataActionMovePrevious:
    case forms::vbDataActionMoveNext:
    case forms::vbDataActionMoveLast:
    case forms::vbDataActionBookmark: break;
    default: return false;
    }
    auto* grid = dynamic_cast<forms::DbGrid*>(form.ActiveControl());
    return grid && grid->DataChanged();
}

void DbGridDataChanged_Reset(DataForm& form) {
    for (forms::DbGrid* grid : form.Grids()) grid->setDataChanged(false);
}

void DataUpdate(int& Action, bool& Save, DataForm& form) {
    bool allowed = false;
    bool failed = false;
    // A record deleted meanwhile elsewhere is the caller's to answer.
    std::exception_ptr gone;
    const auto pass = [&gone](Step step) { return PassingRecordGone(gone, std::move(step)); };
    RunSteps({QStringLiteral("DataUpdate")},
             {pass([&] { allowed = DataUpdateAllowed(Save); }),
              pass([&] {
                  if (allowed) failed = form.DataCheckError() || PendingRowsCheckFailed(form);
              }),
              pass([&] {
                  const dao::RecordsetPtr& rs = form.Data()->Recordset();
                  if (allowed && !failed && form.Data()->EditMode() == dao::dbEditNone && rs->Updatable()) rs->Edit();
              }),
              pass([&] {
                  if (allowed && !failed) form.DataUpdateBefore(Action, Save);
              }),
              pass([&] {
                  if (allowed && failed) {
                      Action = forms::vbDataActionCancel;
                      Save = false;
                  }
              }),
              pass([&] {
                  if (allowed) DataUpdateNull(Action, Save, form);
              })});
    if (gone) std::rethrow_exception(gone);
}

void DataUpdateNull(int& Action, bool& Save, DataForm& form) {
    if (Action != forms::vbDataActionUpdate && !Save) return;
    const dao::RecordsetPtr& rs = form.Data()->Recordset();
    if (!rs) return;
    for (forms::BoundControl* control : form.Data()->BoundControls()) {
        if (!ShowsText(*control)) continue;
        if (!control->DisplayText().isEmpty() || control->DataField().trimmed().isEmpty()) continue;
        if (!control->DataChanged() || rs->EditMode() == dao::dbEditNone) continue;
        rs->setValue(control->DataField().trimmed(), dao::Variant::Null());
        control->setDataChanged(false);
    }
}

void DataDelete(int& Action, DataForm& form) {
    if (form.DataDeleteRefused()) {
        Action = forms::vbDataActionCancel;
        return;
    }
    const dialogs::Answer answer =
        dialogs::MsgBox(kDeletePrompt, dialogs::Buttons::YesNo, dialogs::Icon::Exclamation, PromptTitle(form));
    if (answer == dialogs::Answer::Yes) form.DataDeleteBefore(Action);
    else Action = forms::vbDataActionCancel;
}

void DataEvent_Reposition(DataForm& form) {
    // Another record, or the records read again: no earlier record is left to put back.
    ForgetPutBack(&form);
    form.setMousePointer(dialogs::kPointerHourglass);
    form.DataReposition = true;
    forms::DataControl& data = *form.Data();
    if (!HasRecords(form) && data.EditMode() != dao::dbEditAdd) {
        if (frmMain().ActiveForm() == &form) RecAddNew(form);
        else form.DataAddNew = true;
        if (data.EditMode() == dao::dbEditAdd) return;
        // No new record follows (the window's rows start on its grid, or it
        // is not the active one): the records read are none, and nothing else
        // will end this repositioning.
        EmptyPosition_Refresh(form);
        form.DataReposition = false;
        form.setMousePointer(dialogs::kPointerDefault);
        return;
    }
    PrimaryKey_Refresh(*data.Recordset());
    if (data.EditMode() == dao::dbEditAdd) {
        // Nothing of the record shown before stays in the header; a window
        // whose header names where the new record goes writes it again.
        SetTestata(form, {});
        form.DataAddNewAfter();
    } else {
        form.DataRepositionAfter();
    }
    form.DataShownRefresh();
    DataPosition_Refresh(form, false);
    if (frmMain().ActiveForm() == &form) frmMain().RecordItems_Refresh();
    form.DataReposition = false;
    form.setMousePointer(dialogs::kPointerDefault);
}

void DataPosition_Refresh(DataForm& form, bool NoOrderBy) {
    forms::DataControl& data = *form.Data();
    if (!data.Recordset()) return;
    dao::RecordsetPtr clone = data.Recordset()->Clone();
    PopulateRecordset(*clone);
    Status(DataPosition_GetText(form, *clone));
    data.setCaption(DataPosition_GetCaption(form, *clone, true));
    data.setToolTipText(DataPosition_GetCaption(form, *clone, NoOrderBy));
}

QString DataPosition_GetText(DataForm& form, dao::Recordset& clone) {
    const int count = clone.RecordCount();
    const int position = form.Data()->Recordset()->AbsolutePosition();
    if (count <= 0) return QStringLiteral("Nessun dato");
    if (position == 0) return QStringLiteral("Primo");
    if (position == count - 1) return QStringLiteral("Ultimo");
    return {};
}

QString DataPosition_GetCaption(DataForm& form, dao::Recordset& clone, bool NoOrderBy) {
    const forms::DataControl& data = *form.Data();
    QString caption = data.Tag().isEmpty() ? form.Caption() : data.Tag();
    const int count = clone.RecordCount();
    if (count > 0)
        caption += QStringLiteral(" (%1 di %2)").arg(data.Recordset()->AbsolutePosition() + 1).arg(count);
    if (NoOrderBy) return caption;
    const QString source = data.RecordSource();
    const QString keyword = QStringLiteral("ORDER BY");
    const int at = source.indexOf(keyword, 0, Qt::CaseInsensitive);
    if (at < 0) return caption;
    QString order = source.mid(at + keyword.size()).trimmed();
    const int semicolon = order.indexOf(QLatin1Char(';'));
    if (semicolon >= 0) order = order.left(semicolon).trimmed();
    return caption + QStringLiteral(", Ordinato per (") + order + QStringLiteral(")");
}

void DataEvent_Error(int ErrNumber, int& ErrResponse) {
    DataForm* form = ActiveDataForm();
    if (!form || !form->Data()->Recordset()) return;
    switch (ErrNumber) {
    case dao::err::RecordDeleted:
        ErrResponse = forms::vbDataErrContinue;
        RecoverDeletedRecord(*form);
        break;
    case 524:
    case 525:
    case dao::err::NoCurrentRecord:
        Status(dao::ErrorText(ErrNumber));
        ErrResponse = forms::vbDataErrContinue;
        break;
    case 16389: ErrResponse = forms::vbDataErrContinue; break;
    default: break;
    }
}

}  // namespace data
