#include "data/ui/PendingRow.h"

#include "data/Conversions.h"
#include "data/RecordGone.h"
#include "data/RowMissing.h"
#include "data/Steps.h"
#include "data/UnitOfWork.h"
#include "data/ui/DataEvents.h"
#include "data/ui/DataForm.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/MainForm.h"
#include "data/ui/RowVanished.h"
#include "platform/dao/Constants.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"

#include <QPointer>

#include <exception>
#include <utility>
#include <vector>

namespace data {

PendingRow::PendingRow(DataForm& form, forms::DbGrid& grid, Check check, Write write)
    : QObject(&form), form_(form), grid_(grid), check_(std::move(check)), write_(std::move(write)) {
    form.RegisterGrid(&grid);
    connect(&grid_, &forms::DbGrid::BeforeUpdate, this, [this](int& Cancel) {
        if (!Cancel && !checkAndWrite(grid_.EditRow())) Cancel = 1;
    });
    for (auto done : {&forms::DbGrid::AfterUpdate, &forms::DbGrid::AfterDelete})
        connect(&grid_, done, this, [this] {
            // Reading the window's records again loads the grid with them.
            if (std::exchange(recordGone_, false)) {
                vanished_ = false;
                RecordDeletedElsewhere(form_);
            }
            if (std::exchange(vanished_, false) && load_) load_();
        });
    // A try that ended before the grid let the row go (a read refused as the
    // row was answered) leaves nothing gone for the next one.
    connect(&grid_, &forms::DbGrid::RowTryEnded, this, [this] {
        recordGone_ = false;
        vanished_ = false;
    });
}

void PendingRow::RefersTo(const QString& Contesto, std::vector<Reference> references) {
    refersContesto_ = Contesto;
    references_ = std::move(references);
}

const Reference* PendingRow::firstGone(int row) const {
    // A new record of the window is not stored yet: its rows wait for its save.
    const bool adding = form_.Data()->EditMode() == dao::dbEditAdd;
    for (const Reference& reference : references_) {
        if (adding && reference.kind == Reference::Kind::Record) continue;
        // Text typed in a list's cell that picked no entry is no key: the list's check refuses it.
        if (!grid_.CellMatchedWithList(row, reference.keyColumn)) continue;
        const QString key = CnvNullInStr(grid_.CellValue(row, reference.keyColumn)).trimmed();
        if (!key.isEmpty() && RowMissing(reference.table, reference.keyField, key)) return &reference;
    }
    return nullptr;
}

// What the row's write or delete answers when a record it refers to, or
// the row's own, was deleted meanwhile elsewhere: the window's record gone
// has the window read its records again, anything else the grid its rows,
// once the grid has let the row go.
bool PendingRow::referencesStored(int row, bool& written) {
    written = false;
    const Reference* gone = nullptr;
    if (!references_.empty() &&
        RunSteps({refersContesto_}, {[&] { gone = firstGone(row); }}) == StepsEnd::Left)
        return false;
    if (!gone) return true;
    switch (gone->kind) {
    case Reference::Kind::Row: Vanished(); break;
    case Reference::Kind::Record: recordGone_ = true; break;
    case Reference::Kind::Entry: {
        const int shown = gone->shownColumn < 0 ? gone->keyColumn : gone->shownColumn;
        grid_.UnpickGone(row, shown);
        if (shown != gone->keyColumn) grid_.setCellValue(row, gone->keyColumn, dao::Variant::Null());
        FieldMatchedWithList(grid_.Columns(shown), &form_);
        FieldErrorFocusGrid(grid_);
        return false;
    }
    }
    // Nothing is left to write the row to: the grid lets it go.
    written = true;
    return false;
}

bool PendingRow::RowGoneMeanwhile(int row, const std::function<bool()>& work, bool& done) {
    std::exception_ptr deleted;
    {
        // Whatever step of the work finds its record deleted, its trap lets the error on to here.
        const RecordGoneGoesOn passing;
        try {
            done = work();
        } catch (...) {
            if (!IsRecordGone(std::current_exception())) throw;
            deleted = std::current_exception();
        }
    }
    if (!deleted) return false;
    // The look-up again tells whose record went: one the row refers to, or
    // else the row's own. Either way nothing is left to write the row to, nor
    // to delete, and the grid lets it go; a look-up that failed keeps it.
    bool written = false;
    if (referencesStored(row, written)) {
        Vanished();
        written = true;
    }
    done = written;
    return true;
}

void PendingRow::Vanished() {
    dialogs::MsgBox(kRigaNonPiuPresente, dialogs::Buttons::Ok, dialogs::Icon::Information);
    vanished_ = true;
    emit RowGone();
}

bool PendingRow::Pending() const { return grid_.DataChanged(); }

bool PendingRow::CheckFailed() { return Pending() && check_(grid_.EditRow()); }

bool PendingRow::checkAndWrite(int row) {
    // A validation run of its own: an earlier failure does not stand for this row.
    flagFieldError = false;
    if (bool written = false; !referencesStored(row, written)) return written;
    if (check_(row)) return false;
    // Taken in by the grid once written; given back if a unit around the write is rolled back.
    const bool inUnit = UnitRunning();
    const forms::DbGrid::Held held = inUnit ? grid_.Hold() : forms::DbGrid::Held{};
    bool written = false;
    if (RowGoneMeanwhile(row, [&] { return write(row); }, written)) return written;
    if (!written) return false;
    if (inUnit)
        PutBackOnRollback(&form_, [grid = QPointer<forms::DbGrid>(&grid_), held] {
            if (grid) grid->PutBack(held);
        }, PutBackOf::Record);
    return true;
}

bool PendingRow::write(int row) {
    if (writeContesto_.isEmpty()) return write_(row);
    // What the write put into the row (a new record's key) goes with it.
    std::vector<dao::Variant> typed;
    for (int c = 0; c < grid_.ColumnCount(); ++c) typed.push_back(grid_.CellValue(row, c));
    return RunUnit({writeContesto_, [&] { return write_(row); },
                    [&] {
                        for (int c = 0; c < grid_.ColumnCount(); ++c)
                            if (grid_.CellValue(row, c) != typed[std::size_t(c)])
                                grid_.setCellValue(row, c, typed[std::size_t(c)]);
                    },
                    false, &form_})
        .Written();
}

bool PendingRow::Commit() { return !Pending() || grid_.Update(); }

bool PendingRow::Refresh(const std::function<void()>& load) {
    if (!Commit()) return false;
    load_ = load;
    load_();
    return true;
}

void PendingRow::Reload() {
    if (load_ && !Pending()) load_();
}

void PendingRow::Deletes(const QString& Contesto, Erase erase) {
    connect(&grid_, &forms::DbGrid::BeforeDelete, this, [this, Contesto, erase = std::move(erase)](int& Cancel) {
        const int row = grid_.Row();
        if (Cancel) return;
        bool erased = false;
        RowGoneMeanwhile(
            row, [&] { return RunUnit({Contesto, [&] { return erase(row); }, {}, false, &form_}).Written(); }, erased);
        if (erased) return;
        Cancel = 1;
        // The delete question's Sì said the row was deleted: it is not.
        frmMain().SetStatusMessage(QString());
    });
}

bool UpdatePendingGrids(const QWidget& container) {
    for (forms::DbGrid* grid : container.findChildren<forms::DbGrid*>()) {
        if (!grid->DataChanged() || grid->Update()) continue;
        grid->setFocus();
        return false;
    }
    return true;
}

bool HasPendingRows(const DataForm& form) {
    for (const PendingRow* row : form.findChildren<PendingRow*>())
        if (row->Pending()) return true;
    return false;
}

bool PendingRowsCheckFailed(DataForm& form) {
    for (PendingRow* row : form.findChildren<PendingRow*>())
        if (row->CheckFailed()) return true;
    return false;
}

// A row that does not write fails the record's save with it; after a failed
// follow-up nothing more is tried, since the save goes back whole.
void CommitPendingRows(DataForm& form) {
    for (PendingRow* row : form.findChildren<PendingRow*>()) {
        if (form.UpdateFailed()) return;
        if (!row->Commit()) form.DataUpdateFailed();
    }
}

void ReloadPendingGrids(DataForm& form) {
    for (PendingRow* row : form.findChildren<PendingRow*>()) row->Reload();
}

}  // namespace data
