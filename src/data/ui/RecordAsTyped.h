#pragma once
#include "platform/dao/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace forms {
class BoundControl;
}

// What a data window shows of the record it is about to save: what the user
// typed, the header. The save is one unit of work (the
// record's write and the window's follow-up writes in DataUpdateAfter: a
// pending grid row, the staircase links; data/UnitOfWork.h); when it is rolled
// back, Restore puts the record back as it was before the save, with what the
// user typed still on screen and still counted as changed, so that the next
// save (or Riprova) writes it again:
//
//   RecordAsTyped typed(form);                     // before the save's writes
//   data::RunUnit({QStringLiteral("DataUpdate"),
//                  [&] { typed.Note(); ...; return !form.UpdateFailed(); },
//                  [&] { typed.Restore(); }, false, &form});
//
// The record save (RecordSave.h) is its one user.
//
// A window whose follow-up failed (and reported itself) calls
// DataForm::DataUpdateFailed, and the save is rolled back whole.
namespace data {

class DataForm;

class RecordAsTyped {
public:
    explicit RecordAsTyped(DataForm& form);
    RecordAsTyped(const RecordAsTyped&) = delete;
    RecordAsTyped& operator=(const RecordAsTyped&) = delete;

    // Notes which record the save starts from (a new one, or the stored one
    // with its key): called as the save's work begins, after what an earlier
    // unit of the window could not put back was put back. Only a save that
    // got that far has a record to put back: one whose earlier put-back
    // failed again never touched the record set, and that put-back, which
    // knows the record, stays kept in its place.
    void Note();
    // What the window shows goes back at once: what had been typed (still
    // counted as changed), the bound labels, the header and the position
    // caption as before the save; status panel 1 is emptied. Then the
    // record set forgets what was rolled back and the record is started
    // again (a new one, or the stored one, found by its key, in edit); a
    // stored one deleted meanwhile elsewhere is not: its put-back fails as
    // the window's write would (3167) and stays kept, so that the window's
    // next save, move or close answers it as deleted, never onto another
    // record. A file that cannot be read now (a disk that refused the commit
    // on the file itself) leaves that to the unit of work, which does it
    // before the window's next write, unless the window moves first.
    void Restore();

private:
    struct Shown {
        forms::BoundControl* control;
        dao::Variant value;
        bool typed;
    };

    DataForm& form_;
    bool noted_ = false;
    bool adding_ = false;
    QString key_;
    QList<Shown> shown_;
    QStringList testata_;  // the header of the record as stored
    QString position_;     // the data control's caption and tip ("Palazzina (1 di 1)")
    QString positionTip_;
};

}  // namespace data
