#pragma once
#include "platform/dao/Variant.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace forms {
class BoundControl;
}

// One save of a data window as one unit of work: the record's write and the
// window's follow-up writes in DataUpdateAfter (a pending grid row, the
// staircase links) either all stay or all go. The engine opens it before the
// record is written and finishes it after the follow-up:
//
//   SaveTransaction save(form);       // what is typed is noted, the transaction opened
//   data.Update(); form.DataUpdateAfter();
//   if (!save.Finish()) ...           // a follow-up failed: nothing was kept
//
// A window whose follow-up failed (and reported itself) calls
// DataForm::DataUpdateFailed. Finish then rolls everything back and puts the
// record back as it was before the save, with what the user typed still on
// screen and still counted as changed, so that the next save writes it again.
// A transaction never finished (the checks refused the save, an error left the
// save) is rolled back when it goes out of scope.
namespace data {

class DataForm;

class SaveTransaction {
public:
    explicit SaveTransaction(DataForm& form);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    // Commits; or, after a failed follow-up, rolls back and restores the
    // record as typed. A commit the disk refuses is shown under "DataUpdate"
    // and restores the record as typed too. True when the save was kept.
    bool Finish();
    // Runs a write of the save; true when the save goes no further: the
    // write answered true (the checks cancelled it), or it failed after the
    // engine dropped the transaction (a full or failing disk), which has lost
    // the whole save. That failure is shown under Contesto and the record is
    // put back as typed, as after a refused commit; so is one that a step of
    // the write has shown (UnitLost), with no further box. A failure that
    // leaves the transaction open goes on to the caller's error handling.
    // The record's write and the window's follow-up writes each run through it.
    bool Write(const QString& Contesto, const std::function<bool()>& write);
    // The commit or a write was refused and the user answered Riprova: the
    // caller runs the whole save again on the record as typed.
    bool Retry() const { return retry_; }

private:
    struct Typed {
        forms::BoundControl* control;
        dao::Variant value;
    };
    void RollBack();
    void Lost(const QString& Contesto);
    void Restore();

    DataForm& form_;
    bool open_ = false;
    bool adding_ = false;
    bool retry_ = false;
    QString key_;
    QList<Typed> typed_;
    QStringList testata_;  // the header of the record as stored
};

}  // namespace data
