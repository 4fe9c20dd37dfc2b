#pragma once
#include "platform/dao/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace forms {
class BoundControl;
}

// What a data window shows of the record it is about to save: what the user
// typed, the header, status panel 1. The save is one unit of work (the
// record's write and the window's follow-up writes in DataUpdateAfter: a
// pending grid row, the staircase links; data/UnitOfWork.h); when it is rolled
// back, Restore puts the record back as it was before the save, with what the
// user typed still on screen and still counted as changed, so that the next
// save (or Riprova) writes it again:
//
//   RecordAsTyped typed(form);                     // before the save's writes
//   data::RunUnit({QStringLiteral("DataUpdate"), [&] { ...; return !form.UpdateFailed(); },
//                  [&] { typed.Restore(); }});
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

    // The record set forgets what was rolled back; the record is started
    // again (a new one, or the stored one in edit) and shows what had been
    // typed; the header, the bound labels and status panel 1 show what they
    // showed before the save.
    void Restore();

private:
    struct Typed {
        forms::BoundControl* control;
        dao::Variant value;
    };

    DataForm& form_;
    bool adding_ = false;
    QString key_;
    QList<Typed> typed_;
    QStringList testata_;  // the header of the record as stored
    QString status_;
};

}  // namespace data
