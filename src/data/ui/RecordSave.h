#pragma once
#include "data/Steps.h"

#include <QList>
#include <QString>

#include <exception>
#include <initializer_list>

namespace forms {
class DbGrid;
}

// The save of the record a data window shows, whether the user asked for it
// with Salva or confirmed it when leaving the record: one unit of work
// (data/UnitOfWork.h) holding the record's own write, the grids bound to the
// record's data control, the window's follow-up writes (DataUpdateAfter) and
// its pending grid rows. The two ways differ only in how the record itself is
// written; the caller gives those steps, which say whether the checks refused
// the save:
//
//   RecordWritten written;
//   const RecordSaved end = SaveRecord(form, QStringLiteral("RecUpdate"), written,
//       {[&] { written.refused = Cancelled([&] { data.Update(); }); }});
//
// A failure of any step is shown under Contesto: Riprova runs the step again
// (the whole save when the failure lost the unit), Interrompi and Ignora give
// the save up. A save given up or lost is rolled back and the window shows the
// record as typed, still to be saved or dropped (RecordAsTyped): what was
// typed, the header, the bound labels and status panel 1 as before the save.
// A save the checks refused is rolled back too, and leaves the record as the
// checks left it, their message in panel 1 and the control in error marked.
// A record another user deleted meanwhile is the data control's to recover:
// that failure goes on to the caller once the save is rolled back.
namespace data {

class DataForm;

// What the record's own write tells the rest of the save; cleared at each run.
struct RecordWritten {
    bool refused = false;   // the checks refused the save
    bool followUp = true;   // DataUpdateAfter follows the record's write
};

enum class RecordSaved {
    Written,  // committed whole
    Refused,  // the checks refused it: the record as the checks left it
    GivenUp,  // a failure given up or lost: the record as typed
};

RecordSaved SaveRecord(DataForm& form, const QString& Contesto, RecordWritten& written,
                       std::initializer_list<Step> record);

// The grids bound to the window's data control that hold an edit not yet
// written: part of the record, written by its save.
QList<forms::DbGrid*> ChangedBoundGrids(DataForm& form);

// The step, run so that a record deleted meanwhile elsewhere gets past the
// trap it runs under, which could only offer a Riprova that never succeeds:
// that failure is kept in `gone`, the steps after it wrapped alike do
// nothing, and the caller raises it again once the steps have run, for the
// data control's own answer.
Step PassingRecordGone(std::exception_ptr& gone, Step step);

}  // namespace data
