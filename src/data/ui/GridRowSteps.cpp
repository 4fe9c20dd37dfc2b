#include "data/ui/GridRowSteps.h"

#include "data/Conversions.h"
#include "data/PrimaryKey.h"
#include "data/RowMissing.h"
#include "data/Steps.h"
#include "data/ui/DataEvents.h"
#include "data/ui/DataForm.h"
#include "data/ui/MainForm.h"
#include "data/ui/RecordSave.h"
#include "data/ui/RowVanished.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoError.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/GridDropDown.h"

#include <exception>
#include <memory>
#include <utility>

namespace data {

namespace {

// What the grid reads again once it has let go a row whose record was
// deleted meanwhile elsewhere.
enum class Gone { Nothing, Row, Record };

// The grid's rows belong to the window's record (they have a data control of
// their own) and that record, stored and shown by the active window, was
// deleted meanwhile elsewhere.
bool WindowsRecordGone(DataForm& form, const forms::DbGrid& grid) {
    const forms::DataControl* data = grid.DataSource();
    if (!data || data == form.Data() || frmMain().ActiveForm() != &form) return false;
    if (form.Data()->EditMode() == dao::dbEditAdd) return false;
    return RecordMissing(PrimaryKey);
}

// An entry picked into a cell of the pending row and deleted meanwhile
// elsewhere (the list's own table no longer holds its key): the cell reads
// as the entry's text typed, so that the list's check refuses the row until
// another entry is picked, as it would refuse a name no longer in the list.
void UnpickGoneEntries(forms::DbGrid& grid) {
    const int row = grid.EditRow();
    for (const int col : grid.PickedColumns()) {
        const forms::GridDropDown* list = grid.Columns(col) ? grid.Columns(col)->DropDown() : nullptr;
        const forms::DataControl* source = list ? list->RowSource() : nullptr;
        if (!source || source->Tag().isEmpty()) continue;
        const QString key = CnvNullInStr(grid.CellValue(row, col)).trimmed();
        if (!key.isEmpty() && RowMissing(source->Tag(), list->BoundField(), key)) grid.UnpickGone(row, col);
    }
}

}  // namespace

void TrapGridRows(DataForm& form, forms::DbGrid& grid) {
    const auto gone = std::make_shared<Gone>(Gone::Nothing);
    // The window's record, then the row's own stored record, then the
    // entries picked into its cells, are looked for before the row's checks,
    // which would tell of the first as of a record not yet saved, read the
    // second's stored values and take the third as still in its list, and
    // before the write, which would add a row to a record that is no longer
    // there or refer to one. A look-up that cannot read is no answer: the
    // checks and the write go on as without it, and meet the same failure
    // and say it, once.
    grid.setRowLetGo([&form, &grid, gone] {
        try {
            if (WindowsRecordGone(form, grid)) *gone = Gone::Record;
            else if (grid.RowGone(grid.EditRow())) *gone = Gone::Row;
            else UnpickGoneEntries(grid);
        } catch (const dao::DaoError&) {
            return false;
        }
        if (*gone == Gone::Row) dialogs::MsgBox(kRigaNonPiuPresente, dialogs::Buttons::Ok, dialogs::Icon::Information);
        return *gone != Gone::Nothing;
    });
    grid.setRowSteps([&form, &grid, gone](forms::DbGrid::RowStep, const std::function<void()>& step) {
        const Trap trap{form.Caption() + QStringLiteral(" - ") + grid.objectName()};
        // The row's own record is what the write or delete itself finds gone
        // (3167), also when another user deleted it after any look-up; the
        // window's record, gone with it, is looked for again.
        bool recordGone = false;
        std::exception_ptr rowGone;
        const StepsEnd end = RunStepsWhole(trap, {PassingRecordGone(rowGone, step), [&] {
                                                      if (rowGone) recordGone = WindowsRecordGone(form, grid);
                                                  }});
        if (end == StepsEnd::Completed && (recordGone || rowGone)) {
            *gone = recordGone ? Gone::Record : Gone::Row;
            if (!recordGone) dialogs::MsgBox(kRigaNonPiuPresente, dialogs::Buttons::Ok, dialogs::Icon::Information);
            // Nothing is left to write the row to: the grid lets it go.
            return true;
        }
        if (end == StepsEnd::Completed) return true;
        // Nothing the status line says stands for the row: the delete
        // question's Sì said it was deleted, a save under way that it is being
        // written, an earlier save that the window's data are stored.
        frmMain().SetStatusMessage(QString());
        return false;
    });
    // Once the grid has let the row go, what is stored is read again: the
    // window's records when its record went, else the grid's rows. A try that
    // ended before (a read refused as the grid read its rows again) leaves
    // nothing gone for the next one.
    QObject::connect(&grid, &forms::DbGrid::RowTryEnded, &form, [gone] { *gone = Gone::Nothing; });
    for (auto done : {&forms::DbGrid::AfterUpdate, &forms::DbGrid::AfterDelete})
        QObject::connect(&grid, done, &form, [&form, &grid, gone] {
            switch (std::exchange(*gone, Gone::Nothing)) {
            case Gone::Record: RecordDeletedElsewhere(form); break;
            case Gone::Row:
                RunSteps({form.Caption() + QStringLiteral(" - ") + grid.objectName()},
                         {[&grid] { grid.DataSource()->Refresh(); }});
                break;
            case Gone::Nothing: break;
            }
        });
    QObject::connect(&grid, &forms::DbGrid::Error, &form, [&grid](int, int& Response) {
        const forms::DataControl* data = grid.DataSource();
        if (data && !data->ReadOnly()) Response = forms::vbDataErrContinue;
    });
}

}  // namespace data
