#pragma once
#include <QString>

#include <functional>
#include <iosfwd>
#include <utility>
#include <vector>

class ProgramFixture;
class QWidget;
class UserDriver;
namespace forms {
class DbGrid;
}

// The writes a user makes in the data windows, each as one row of the tables
// that make the disk fail under it: the window reached from its menu, the
// change typed into its fields or a grid's cells, and how the write is asked.
// A new window's write is one more row.
//
//   const WritePath& path = ...;
//   QWidget* window = ReachAndType(main, user, path);
//   disk.FailDatabaseFile();
//   Write(*window, path);
namespace writepaths {

using Seed = std::function<void(const ProgramFixture&)>;

// How the write is asked.
enum class Asked {
    Save,       // F3
    LeaveRow,   // a click on another row of the grid
    Delete,     // Elimina on the record shown (F5 on the grid's row when it has one), Sì to its question
    DeleteRow,  // the row selector of the grid's row and Canc, Sì to the question
    // The save question of leaving the record answered Sì:
    Move,   // F8 (F7 from the last record): the window stands on the record moved to
    Close,  // Ctrl+F4: the window is gone once the write is stored
    Nuovo,  // F2: the window stands on a new record
};

struct Driver;

struct WritePath {
    const char* name;
    // Rows written beside the seeded condominium before the program starts.
    std::vector<Seed> seeds;
    // The window, as Reach (Routes.h) takes it.
    std::vector<const char*> route;
    // A menu item chosen in the window before typing ("Record > Nuovo"); none when empty.
    const char* first;
    // The grid typed in (object name); empty: the record's own fields.
    const char* grid;
    // The grid's row; -1 its new-row line.
    int row;
    // Column caption (or field label or name) and the text typed into it.
    std::vector<std::pair<const char*, const char*>> typed;
    Asked asked;
    // Record > Nuovo asks to save what is typed (a grid window's F2 edits a cell instead).
    bool nuovo;
    // A count that reads 1 once the write is stored.
    const char* stored;
    // The count of the records the window's header counts ("(2 di 3)"), or
    // of the rows its grid shows; none when empty.
    const char* records = "";
    // The window opens on its last record: a move goes back (F7) rather than on (F8).
    bool onLast = false;
    // A path the data windows' steps do not drive (a report's run); null for theirs.
    const Driver* driver = nullptr;
    // The Ns tried, for a path of many writes; empty: every N from 1 to 12, then every fifth up to 60.
    std::vector<int> sample = {};
    // A refused write ends the work whatever the answer, Riprova included
    // (the wizard's creation): its next try stores it.
    bool endsOnAnyAnswer = false;
    // A field of the record clicked once the grid's row is typed, so that the
    // grid is no longer the window's active control and leaving the record
    // asks to save; none when empty.
    const char* thenClicked = "";
    // The write stores several units of work of their own (an import, each
    // condominium): its driver's checks say which are whole, and the tables
    // are not compared with the write's as one.
    bool unitsOfItsOwn = false;
};

// How a path of its own is driven: its window reached with the choices made,
// its write asked (again), and what the window and the data show stored or not.
struct Driver {
    std::function<QWidget*(ProgramFixture&, UserDriver&)> reach;
    std::function<void(QWidget&)> write;
    std::function<void(const ProgramFixture&, QWidget&)> shownStored;
    std::function<void(const ProgramFixture&, QWidget&)> shownPending;
};

void PrintTo(const WritePath& path, std::ostream* out);

// A second try at the same write.
enum class Again {
    SameKey,  // the same key again (F3, or the row left again)
    Move,     // F8 (F7 from the last record), Sì to the save question
    Close,    // Ctrl+F4, Sì to the save question
    Nuovo,    // F2, Sì to the save question
};

const char* Name(Again again);
void PrintTo(Again again, std::ostream* out);

// The user at the main window the given window shows in, the running case's
// scripted service answering.
UserDriver UserAt(QWidget& window);
// The window reached with the change typed; null (and a failure) when a step could not be taken.
QWidget* ReachAndType(ProgramFixture& program, UserDriver& user, const WritePath& path);
// The change typed in the window reached; false when a step could not be taken.
bool Type(QWidget& window, UserDriver& user, const WritePath& path);
// Asks the write as the path does.
void Write(QWidget& window, const WritePath& path);
// Asks it again the way given.
void WriteAgain(QWidget& window, const WritePath& path, Again again);
// The grid the path types in; null for the record's own fields.
forms::DbGrid* Grid(QWidget& window, const WritePath& path);
// The window shows the write as stored: what was typed (where the window
// stays on the record written), nothing pending (after Nuovo, a new record
// begun), and a header (or grid) that counts the records stored; after a
// close, no window.
void ExpectShownStored(const ProgramFixture& program, QWidget* window, const WritePath& path);
// The window shows the write not stored: what was typed still pending, or a
// record or row not deleted still there.
void ExpectShownPending(const ProgramFixture& program, QWidget& window, const WritePath& path);
bool Deletes(const WritePath& path);
// The path leaves the record typed on once its write is stored.
bool Leaves(const WritePath& path);

// The paths of the tables.
const WritePath& PersonSaved();
const WritePath& BuildingRenamed();
const WritePath& MeterDeleted();
// A field of the administrator, the condominium, a staircase and a supplier, each saved with F3.
const std::vector<WritePath>& FieldsSaved();
const WritePath& BuildingSaved();
const WritePath& OwnerSavedWithItsUnit();
const WritePath& MeterNoteSaved();
const WritePath& MeterRowLeft();
const WritePath& CommitmentLeft();
const WritePath& ConsumptionLeft();
const WritePath& MillesimalValueLeft();
// The rows of the grids that write through their own data control, and of
// the settings' lists, deleted (row selector, Canc, Sì) and changed and left.
const std::vector<WritePath>& OwnGridRows();
// The further grids that write: the registry's lists (millesimal tables,
// cadastral categories and groups) each with a row deleted, and the locations'
// list, the units per staircase and a reading's invoices each with a row
// changed and left.
const std::vector<WritePath>& FurtherGridRows();
// Elimina, Sì to its question, on a building and a person nothing hangs on.
const std::vector<WritePath>& RecordsDeleted();
// The save question of a move, a close and Nuovo answered Sì: a building
// renamed, and a reading's consumption row changed and the reading left.
const std::vector<WritePath>& RecordsLeft();
// The second staircase of the building deleted from its grid, with its units and all they hold.
const WritePath& StaircaseWithUnitsRowDeleted();
// A staircase the general meter did not serve picked on a new row of its staircases, and the row left.
const WritePath& GeneralMeterStaircaseRowLeft();

// The long paths: a run of many writes, each with its sample of N.
// "Calcolo e stampa " of the apportionment on a reading never computed.
const WritePath& ReadingApportioned();
// The new-condominium wizard filled in and "Fine" confirmed: a condominium of
// one staircase with one unit, for the administrator there is.
const WritePath& CondominiumCreated();

}  // namespace writepaths
