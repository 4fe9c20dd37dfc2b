#pragma once
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace forms {
class DbGrid;
}

// The pending row of an unbound grid (owners, units per staircase, millesimal
// values, unit meters, commitments, consumption, invoices): the row typed in
// the grid and not yet written to its table. The window plugs in the row's
// checks and its writer; this mechanism decides when they run, so that a row is
// never written unchecked and never dropped unless the user says so:
//   - leaving the row in the grid, or the grid's Update: the checks, then the
//     writer; a failure keeps the row pending and the grid on it;
//   - Refresh (reloading the grid, also on activation): a pending row is
//     checked and written first; when that fails the reload does not happen and
//     the row stays as typed, with the failed check's message shown;
//   - the data control's Validate counts a pending row as a change of the
//     record: a move, a find, a new record or a close asks the save prompt (or
//     saves without asking from the grid); Cancel keeps the row, No drops it;
//   - saving the record (the prompt's Yes, the Save command): the row's checks
//     run after the window's DataCheckError, and a failure refuses the save;
//     the row is written after the record and the window's DataUpdateAfter,
//     in the same transaction: a row that does not write takes the record's
//     write back with it (RecordAsTyped.h);
//   - deleting the row (after the grid's question), when the window plugs in
//     its delete: what the row stands for goes as one unit of work, under the
//     delete's own name; a failure takes back whatever of it went, whatever
//     the answer to its box, and the grid keeps the row as stored, while
//     Riprova deletes it again whole;
//   - a record the row refers to (RefersTo), the row's own among them,
//     deleted elsewhere meanwhile (another window, another copy of the
//     program), is looked for before the row's checks, whatever writes the
//     row, and the row is answered by what that record is to it
//     (Reference::Kind); the writer never runs onto a record that is no
//     longer there;
//   - a writer or a delete that finds its record deleted after that look-up
//     raises 3167 as the engine's own write does; no trap of its steps
//     reports it, and the row is answered as by the look-up, done again:
//     the window's record gone, else the row's own (Vanished).
// A row written inside a unit of work that is then rolled back (the record's
// save whose commit the disk refused) is put back with it: the grid shows its
// rows as before the write, the row as typed and still pending. A window whose
// writer is no unit of work of its own makes each write one (WritesAsUnit), so
// that a write the disk refused, whatever the answer to its box, leaves the
// row pending and is never drawn as stored.
// A check answers true when it failed, after showing its message as every
// field check does (the shared flagFieldError); the writer answers true when the
// row is written and reports its own failures. Both get the row's index, which
// is not always the grid's current row (the grid may be moving off it). The
// window does not handle the grid's BeforeUpdate itself.
//
//   owners_ = new data::PendingRow(*this, *dbgProprietario,
//                                  [this](int row) { return DataCheckError_Proprietario(row); },
//                                  [this](int row) { return Proprietario_UpdateRow(row); });
//   owners_->Deletes(QStringLiteral("Proprietario_DeleteRow"), [this](int row) { return Proprietario_DeleteRow(row); });
//   void Proprietario_Refresh() { owners_->Refresh([this] { LoadOwners(); }); }
namespace data {

class DataForm;

// A record a grid's row refers to by a key one of its cells holds.
struct Reference {
    enum class Kind {
        // The row stands for it (with it, a part of what the row stands for):
        // the row is let go, as by Vanished.
        Row,
        // The window's record, which the row belongs to: the row is let go,
        // and the window reads its records again (RecordDeletedElsewhere).
        Record,
        // An entry picked from a cell's list: the cell shows the entry's name
        // as typed, and the list's check refuses it; the row stays pending
        // until the user picks another entry or drops the row.
        Entry,
    };
    Kind kind;
    int keyColumn;     // the cell with the key; a blank key refers to nothing
    QString table;
    QString keyField;
    // Entry: the cell that shows the pick, when the key has a hidden cell of its own.
    int shownColumn = -1;
};

class PendingRow : public QObject {
    Q_OBJECT
public:
    using Check = std::function<bool(int row)>;  // true: a check failed
    using Write = std::function<bool(int row)>;  // true: written
    using Erase = std::function<bool(int row)>;  // true: deleted

    // A child of the window, which the record engine finds among its
    // children; the grid becomes one of the window's grids.
    PendingRow(DataForm& form, forms::DbGrid& grid, Check check, Write write);

    forms::DbGrid& Grid() const { return grid_; }
    bool Pending() const;
    // The row's checks, without clearing an earlier failure of the same
    // validation run; false with nothing pending.
    bool CheckFailed();
    // A pending row checked and written; false when it stays pending.
    bool Commit();
    // Commit, then load; false (nothing loaded) when the row stays pending.
    // The load is kept: a save loads the grid again with it (ReloadPendingGrids).
    bool Refresh(const std::function<void()>& load);
    // The grid loaded again as the last Refresh loaded it, so that it shows
    // its rows as stored; nothing before a first Refresh or with a row pending.
    void Reload();
    // The grid's delete of a row runs `erase` as one unit of work under
    // `Contesto`; the grid lets the row go only when the unit is written. The
    // window's delete reports its own failures and answers false on any of
    // them (its steps run whole), so that nothing of it is kept.
    void Deletes(const QString& Contesto, Erase erase);
    // The row's write runs as one unit of work under Contesto, its writer's
    // name: written whole, or rolled back with the row left pending.
    void WritesAsUnit(const QString& Contesto) { writeContesto_ = Contesto; }
    // The records the row refers to, in the order they are looked for (the
    // first one gone decides); a failure to look is reported under Contesto,
    // the writer's name, and Termina keeps the row pending.
    void RefersTo(const QString& Contesto, std::vector<Reference> references);

signals:
    // The row was found gone and is being let go (after the user was told):
    // a window whose rows hang on more than the grid's load reads that again.
    void RowGone();

private:
    // The row's record deleted meanwhile: "La riga selezionata non esiste
    // più: l'elenco viene ricaricato.", then, once the grid has let the row
    // go, the load again.
    void Vanished();
    bool checkAndWrite(int row);
    bool write(int row);
    // Whether the row can be checked and written: every record it refers to
    // is there. Otherwise the row is answered as the record gone asks, and
    // `written` says what the grid is told.
    bool referencesStored(int row, bool& written);
    const Reference* firstGone(int row) const;
    // Runs the row's write or delete, `done` its answer. True when a record
    // was found deleted meanwhile on its way (3167): the row is then answered
    // as gone, and `done` says whether the grid lets it go.
    bool RowGoneMeanwhile(int row, const std::function<bool()>& work, bool& done);

    DataForm& form_;
    forms::DbGrid& grid_;
    QString writeContesto_;
    Check check_;
    Write write_;
    std::function<void()> load_;
    // The row being let go was found gone: the grid loads again after it.
    bool vanished_ = false;
    QString refersContesto_;
    std::vector<Reference> references_;
    // The window's record was found gone: its records are read again once the row is let go.
    bool recordGone_ = false;
};

// The record engine's side, over every pending row of a window.
bool HasPendingRows(const DataForm& form);
// Every grid inside the widget (a window, or one step of a wizard) writes the
// row being edited in it, through its checks: false, with the grid left on
// the refused row and its message shown, when one stays pending. Asked before
// a step changes or a whole input is acted on, so that the row typed last is
// never left behind.
bool UpdatePendingGrids(const QWidget& container);
bool PendingRowsCheckFailed(DataForm& form);
void CommitPendingRows(DataForm& form);
// After a save: every grid with a pending row shows its rows as stored (the
// written row with what the write added: its key, code, share, writer and time).
void ReloadPendingGrids(DataForm& form);

}  // namespace data
