/*
 * Holds the write paths that tests walk, and the steps that walk one: a route to a window, texts
 * typed into cells or fields, the action that writes, and SQL counts that tell what the file
 * holds. A test gets its window from ReachAndType, calls Write, and compares window and database
 * with ExpectShownStored or ExpectShownPending; WriteAgain tries once more after a write that was
 * not stored. A path with a driver brings its own functions for these steps. The paths are
 * constant statics, built on first use and shared by the tests.
 */
#include "support/WritePaths.h"

#include "support/PrintedReports.h"
#include "support/WizardSteps.h"
#include "support/ProgramFixture.h"
#include "support/Routes.h"
#include "support/SeededRows.h"
#include "support/UserDriver.h"

#include "data/ui/DataForm.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "water/readings/frmHydWizard.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace writepaths {

namespace {

// Steps shared by several routes. A route is walked from its first entry to its last, so a step
// such as kUnitRecord only makes sense after the one that opens its window.
const char* const kUnits = "Anagrafiche > Unità immobiliari";
const char* const kUnitRecord = "Apri: UNITA' IMMOBILIARE";
const char* const kMeters = "Acqua > Misuratori delle unità immobiliari";
const char* const kTree = "Anagrafiche > Vista ad albero per... > Condominio";
// The value at the end is part of the item's text, so both paths that go through it seed
// AddMillesimalValue first.
const char* const kUnitValue = "Palazzina A scala A interno 1: 250";

// The reading with a consumption row for every unit meter, after an earlier one
// with none: the window opens on the last, and a move goes back to the earlier.
void AddReadingWithConsumptions(const ProgramFixture& program) {
    // This row goes in before the one AddReading makes.
    program.Insert(QStringLiteral("Hyd_Lettura"),
                   {QStringLiteral("Id Misuratore generale"), QStringLiteral("Lettura"), QStringLiteral("Data")},
                   {dao::Variant(program.First(QStringLiteral("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale];")).toInt()),
                    dao::Variant(QStringLiteral("Lettura 0")), dao::Variant(QDate(2025, 10, 10))});
    // The inner call runs first, and only the reading it returns gets consumptions; the one
    // inserted above stays empty.
    AddConsumptions(program, AddReading(program));
}

// The building "0", "Palazzina 0", with nothing under it: the first of the
// condominium's, as digits come before letters in the codes' order.
void AddEmptyBuilding(const ProgramFixture& program) {
    // The id comes from the first condominium found. The sample holds a single one, as
    // ExpectCreated relies on too when it expects a total of 1 without a creation.
    program.Insert(QStringLiteral("Ana_Palazzina"),
                   {QStringLiteral("Id Condominio"), QStringLiteral("Codice palazzina"), QStringLiteral("Palazzina")},
                   {dao::Variant(program.First(QStringLiteral("SELECT [Id Condominio] FROM Ana_Condominio;")).toInt()),
                    dao::Variant(QStringLiteral("0")), dao::Variant(QStringLiteral("Palazzina 0"))});
}

// The person "Abate Anna", owner of no unit: the first of the condominium's by name.
void AddLonePerson(const ProgramFixture& program) {
    // Owning no unit, this person can be deleted without touching any owner row, and being first
    // by name it needs no move to be reached.
    program.Insert(QStringLiteral("Ana_Anagrafica"),
                   {QStringLiteral("Id Condominio"), QStringLiteral("Codice anagrafica"), QStringLiteral("Cognome"),
                    QStringLiteral("Nome"), QStringLiteral("Nominativo")},
                   {dao::Variant(program.First(QStringLiteral("SELECT [Id Condominio] FROM Ana_Condominio;")).toInt()),
                    dao::Variant(99), dao::Variant(QStringLiteral("Abate")), dao::Variant(QStringLiteral("Anna")),
                    dao::Variant(QStringLiteral("Abate Anna"))});
}

// The row the path types in, as the grid counts it when typing starts.
int TypedRow(forms::DbGrid& grid, const WritePath& path) { return path.row < 0 ? grid.RowCount() : path.row; }

// Turns the caption a path names into the index CellText takes, or -1 when the grid has no such
// column.
int Column(forms::DbGrid& grid, const char* caption) {
    forms::GridColumn* column = grid.Columns(QString::fromUtf8(caption));
    return column ? column->ColIndex() : -1;
}


// The header's "(x di y)", or the grid's stored rows, count what is stored.
void ExpectCountedAsStored(const ProgramFixture& program, data::DataForm& form, const WritePath& path) {
    // Paths that give no counting query are not checked here.
    if (!*path.records) return;
    const QString stored = program.First(QString::fromUtf8(path.records));
    // A row deleted from a grid changes the grid's count, not the header's, so the drawn rows are
    // compared. A path that types into a grid still goes on to the header below.
    if (forms::DbGrid* grid = Grid(form, path); grid && Deletes(path)) {
        EXPECT_EQ(QString::number(grid->RowCount()), stored) << path.name << ": the grid does not draw what is stored";
        return;
    }
    // For a header ending in "(2 di 3)" the group captures "3", the total, which is compared as
    // text with the query's result. The position in front of it is not checked.
    static const QRegularExpression counted(QStringLiteral(R"(\(\d+ di (\d+)\))"));
    const QRegularExpressionMatch match = counted.match(form.Data()->Caption());
    ASSERT_TRUE(match.hasMatch()) << form.Data()->Caption().toStdString();
    EXPECT_EQ(match.captured(1), stored) << path.name << ": the header counts records that are not stored: "
                                         << form.Data()->Caption().toStdString();
}

}  // namespace

// GoogleTest finds PrintTo by the argument's namespace, so it has to stay in writepaths. Without
// it a failing parameterised test would print the bytes of the path instead of its name.
void PrintTo(const WritePath& path, std::ostream* out) { *out << path.name; }

// Each name joins the key pressed on the second try with the answers that go with it. There is no
// default case, so a compiler with switch warnings on points at an enumerator added without a
// name.
const char* Name(Again again) {
    switch (again) {
    case Again::SameKey: return "SameKeyIgnoraInterrompi";
    case Again::Move: return "MoveSiInterrompi";
    case Again::Close: return "CloseSiInterrompi";
    case Again::Nuovo: return "NuovoSiInterrompi";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

void PrintTo(Again again, std::ostream* out) { *out << Name(again); }

// Null means that the path works on the window's fields, and callers branch on that. The name has
// to be tested here, because UserDriver::Grid without a name would return the first grid that
// shows, which may be one the path has nothing to do with.
forms::DbGrid* Grid(QWidget& window, const WritePath& path) {
    return *path.grid ? UserDriver::Grid(window, QString::fromUtf8(path.grid)) : nullptr;
}

// Brings the program to the point just before the write. Null means that a step of the route or of
// the typing failed, so the caller has to test the result before it goes on to Write. A driver's
// reach does both parts itself.
QWidget* ReachAndType(ProgramFixture& program, UserDriver& user, const WritePath& path) {
    if (path.driver) return path.driver->reach(program, user);
    QWidget* window = Reach(program.Main(), user, path.route);
    return window && Type(*window, user, path) ? window : nullptr;
}

// Stops at the first step that fails and returns false, leaving what was typed until then in the
// window. The menu item in `first` is chosen before the grid is looked up, so that grid and row
// count belong to the record it leads to.
bool Type(QWidget& window, UserDriver& user, const WritePath& path) {
    if (*path.first && !user.Menu(QString::fromUtf8(path.first))) return false;
    forms::DbGrid* grid = Grid(window, path);
    if (*path.grid && !grid) return false;
    const int row = grid ? TypedRow(*grid, path) : 0;
    for (const auto& [where, text] : path.typed) {
        if (grid) {
            if (!UserDriver::TypeInCell(*grid, row, QString::fromUtf8(where), QString::fromUtf8(text))) return false;
            continue;
        }
        QWidget* field = UserDriver::Field(window, QString::fromUtf8(where));
        if (!field) return false;
        UserDriver::Type(field, QString::fromUtf8(text));
    }
    // Some paths end with a click on another field, which takes the keyboard focus out of the
    // grid's cell. The key pressed by Write then starts from that field. It is a bare click, since
    // UserDriver::Type would also select and replace the field's text.
    if (!*path.thenClicked) return true;
    QWidget* field = UserDriver::Field(window, QString::fromUtf8(path.thenClicked));
    if (!field) return false;
    QTest::mouseClick(field, Qt::LeftButton);
    QApplication::processEvents();
    return true;
}

// Makes a driver for functions that are handed only a window. Both casts are to references: they
// throw std::bad_cast when the top window is not a main window or the installed dialogs are not
// the scripted ones, so a wrong setup shows at once.
UserDriver UserAt(QWidget& window) {
    return UserDriver(dynamic_cast<QMainWindow&>(*window.window()),
                      dynamic_cast<dialogs::ScriptedDialogService&>(dialogs::Dialogs()));
}

// Both ways of deleting, by the record command and by the row selector. The checks ask this
// because a delete leaves no typed text to look for, only a count.
bool Deletes(const WritePath& path) { return path.asked == Asked::Delete || path.asked == Asked::DeleteRow; }

// After these the window shows another record, a new one, or is gone, so the typed text can no
// longer be expected in it.
bool Leaves(const WritePath& path) {
    return path.asked == Asked::Move || path.asked == Asked::Close || path.asked == Asked::Nuovo;
}

namespace {

// The key that leaves the record, its save question answered by the user's scripted answers.
void Leave(Asked asked, bool onLast) {
    // The paths that save or delete in place must not come here; they end in the default case,
    // which fails the test without pressing a key.
    switch (asked) {
    // A move needs a neighbour to go to: F7 goes back from the last record, F8 goes ahead from an
    // earlier one. With the wrong key the record would not be left, and no save would be asked
    // for.
    case Asked::Move: UserDriver::Key(onLast ? Qt::Key_F7 : Qt::Key_F8); return;
    case Asked::Close: UserDriver::Key(Qt::Key_F4, Qt::ControlModifier); return;
    case Asked::Nuovo: UserDriver::Key(Qt::Key_F2); return;
    default: ADD_FAILURE() << "not a way of leaving the record"; return;
    }
}

// A menu item of the main window the data window shows in.
void Menu(QWidget& window, const char* item) { EXPECT_TRUE(UserAt(window).Menu(QString::fromUtf8(item))); }

}  // namespace

// Does the single action that makes the program write what ReachAndType prepared. It reports
// nothing about the outcome. Any question the program asks on the way is answered from the script,
// so the test queues its answers before this call.
void Write(QWidget& window, const WritePath& path) {
    if (path.driver) return path.driver->write(window);
    switch (path.asked) {
    case Asked::Save: UserDriver::Key(Qt::Key_F3); return;
    case Asked::LeaveRow: {
        forms::DbGrid& grid = *Grid(window, path);
        // Leaving a row means clicking a cell of another one: from row 0 to row 1, from any other
        // row, the new-row line of -1 included, to row 0. The column is that of the first typed
        // cell, so a LeaveRow path must type at least one.
        UserDriver::ClickCell(grid, path.row == 0 ? 1 : 0, QString::fromUtf8(path.typed.front().first));
        return;
    }
    case Asked::Delete:
        // In a grid the row is first selected by its header and then deleted with F5. Without a
        // grid, the menu item acts on the record the window shows.
        if (forms::DbGrid* grid = Grid(window, path)) {
            UserDriver::ClickRowHeader(*grid, path.row);
            UserDriver::Key(Qt::Key_F5);
        } else {
            Menu(window, "Record > Elimina");
        }
        return;
    case Asked::DeleteRow:
        // The key is pressed only after the row was really clicked. Otherwise Canc would go to
        // whatever widget has the focus and could delete something else.
        if (UserDriver::ClickRowHeader(*Grid(window, path), path.row)) UserDriver::Key(Qt::Key_Delete);
        return;
    case Asked::Move:
    case Asked::Close:
    case Asked::Nuovo: Leave(path.asked, path.onLast); return;
    }
}

// The second try, made in the same window on what the first one left pending. SameKey repeats the
// path's own action, while the other three leave the record and so bring up its save question. A
// driver has one way of writing and uses it whatever `again` says.
void WriteAgain(QWidget& window, const WritePath& path, Again again) {
    if (path.driver) return path.driver->write(window);
    switch (again) {
    case Again::SameKey: Write(window, path); return;
    case Again::Move: Leave(Asked::Move, path.onLast); return;
    case Again::Close: Leave(Asked::Close, path.onLast); return;
    case Again::Nuovo: Leave(Asked::Nuovo, path.onLast); return;
    }
}

// Called after a write that went through. It checks that the window agrees with the file: nothing
// is drawn as pending, the typed text shows where the record stays in view, and the counts match.
// The stored query of the path is not run here.
void ExpectShownStored(const ProgramFixture& program, QWidget* window, const WritePath& path) {
    // Comes before the visibility check, as a closed window may already be destroyed: a null
    // pointer is a good result for a close and a failure for everything else.
    if (path.asked == Asked::Close) {
        EXPECT_TRUE(!window || !window->isVisible()) << path.name << ": the window stays after its close was stored";
        return;
    }
    // ASSERT returns from this function, which protects the dereferences below. A driver's own
    // check thus also starts from a window that still shows.
    ASSERT_TRUE(window && window->isVisible()) << path.name << ": the window closed";
    if (path.driver) return path.driver->shownStored(program, *window);
    auto* form = dynamic_cast<data::DataForm*>(window);
    ASSERT_TRUE(form) << path.name << ": not a data window";
    forms::DbGrid* grid = Grid(*window, path);
    // A row that still reports changed data here would be offered for saving again although the
    // file already has it.
    if (grid && !Deletes(path)) {
        EXPECT_FALSE(grid->DataChanged()) << path.name << ": the row is still drawn pending";
    }
    // What was typed shows where the window stays on the record written.
    if (grid && !Deletes(path) && !Leaves(path)) {
        // All typed columns must match in the same row; two texts found in two different rows do
        // not count. Case is ignored for cells, while the fields further down are compared
        // exactly.
        const auto showsTyped = [&](int row) {
            for (const auto& [column, text] : path.typed)
                if (grid->CellText(row, Column(*grid, column)).compare(QString::fromUtf8(text), Qt::CaseInsensitive) != 0)
                    return false;
            return true;
        };
        // The row is searched for, because a new row had no index of its own and a saved one may
        // be sorted to another place. When none matches, the loop stops at RowCount(), which the
        // next line reports.
        int row = 0;
        while (row < grid->RowCount() && !showsTyped(row)) ++row;
        EXPECT_LT(row, grid->RowCount()) << path.name << ": no stored row shows what was typed";
    } else if (!grid && !Deletes(path) && !Leaves(path)) {
        for (const auto& [label, text] : path.typed) {
            // The typed fields of such a path have to be line edits. Another kind of widget gives
            // null here and fails with its label.
            auto* field = qobject_cast<QLineEdit*>(UserDriver::Field(*window, QString::fromUtf8(label)));
            ASSERT_TRUE(field) << label;
            EXPECT_EQ(field->text(), QString::fromUtf8(text)) << path.name << ", " << label;
        }
    }
    if (path.asked == Asked::Nuovo) {
        // After Nuovo the window has to stand on a record being added; the state of its controls
        // is not checked in this case.
        EXPECT_EQ(form->Data()->EditMode(), dao::dbEditAdd) << path.name << ": the window is not on a new record";
    } else {
        // Looks at every control bound to the record, not only at the typed ones, so a field
        // changed by the program itself must be settled too.
        for (forms::BoundControl* control : form->Data()->BoundControls())
            EXPECT_FALSE(control->DataChanged()) << path.name << ": a field is still drawn as typed after the save";
    }
    // Comes last, and for the new record as well: the header's total counts stored records only.
    ExpectCountedAsStored(program, *form, path);
}

// The counterpart for a write that failed. The file must be unchanged and the window must show so:
// the count still agrees with the stored rows, and what the user typed is still there as a change
// waiting to be saved.
void ExpectShownPending(const ProgramFixture& program, QWidget& window, const WritePath& path) {
    if (path.driver) return path.driver->shownPending(program, window);
    auto* form = dynamic_cast<data::DataForm*>(&window);
    ASSERT_TRUE(form) << path.name << ": not a data window";
    ExpectCountedAsStored(program, *form, path);
    // A refused delete has no typed text, so the count above is its whole check: the row must be
    // back in the grid or in the header's total.
    if (Deletes(path)) return;
    // For a grid the pending state is the grid's own. The bound controls of the record around it
    // need not have changed, so they are not asked.
    if (forms::DbGrid* grid = Grid(window, path)) {
        EXPECT_TRUE(grid->DataChanged()) << path.name << ": the row not stored is not drawn pending";
        return;
    }
    bool typed = false;
    // One changed control is enough, as a path types only some of the record's fields.
    for (forms::BoundControl* control : form->Data()->BoundControls()) typed = typed || control->DataChanged();
    EXPECT_TRUE(typed) << path.name << ": the record not stored is not drawn as typed";
}

// The first of the two queries tells whether the write reached the file: 0 before, 1 after. The
// delete paths keep to the same meaning by subtracting their count. The second query is the total
// that ExpectCountedAsStored compares with the window. Fields are named here by object name
// instead of label.
const WritePath& BuildingSaved() {
    static const WritePath path{"BuildingSaved", {}, {"Anagrafiche > Palazzine"}, "Record > Nuovo", "", 0,
                                {{"txtCodicePalazzina", "C"}, {"txtPalazzina", "Palazzina C"}}, Asked::Save, true,
                                "SELECT Count(*) FROM Ana_Palazzina WHERE [Codice palazzina] = 'C';",
                                "SELECT Count(*) FROM Ana_Palazzina;"};
    return path;
}

// One key has to store two rows, the person and its link to the unit. The join gives 1 only when
// both are there; a person without the link, or the reverse, gives 0.
const WritePath& OwnerSavedWithItsUnit() {
    static const WritePath path{
        "OwnerSavedWithItsUnit", {}, {kUnits, kUnitRecord}, "", "dbgProprietario", -1,
        {{"Cognome", "Sesto"}, {"Nome", "Druso"}}, Asked::Save, true,
        "SELECT Count(*) FROM Ana_Proprietario INNER JOIN Ana_Anagrafica ON Ana_Proprietario.[Id Anagrafica] = "
        "Ana_Anagrafica.[Id Anagrafica] WHERE Cognome = 'Sesto' AND Nome = 'Druso';"};
    return path;
}

// F3 is pressed with the row still being edited, so the save has to take in the pending row
// without a click elsewhere first.
const WritePath& MeterNoteSaved() {
    static const WritePath path{"MeterNoteSaved", {}, {kMeters}, "", "dbgData", 0, {{"Nota", "Rivisto"}},
                                Asked::Save, false, "SELECT Count(*) FROM Hyd_Misuratore WHERE Nota = 'Rivisto';"};
    return path;
}

// The row -1 is the new-row line. Both cells go into that one line, and the click on row 0 then
// makes the grid store it as a new meter.
const WritePath& MeterRowLeft() {
    static const WritePath path{"MeterRowLeft", {}, {kMeters}, "", "dbgData", -1,
                                {{"Interno", "2"}, {"Matricola", "MNEW1"}}, Asked::LeaveRow, false,
                                "SELECT Count(*) FROM Hyd_Misuratore WHERE Matricola = 'MNEW1';"};
    return path;
}

const WritePath& CommitmentLeft() {
    static const WritePath path{"CommitmentLeft", {AddCommitment}, {"Acqua > Impegni minimi"}, "", "dbgData", 0,
                                {{"Impegno minimo", "33"}}, Asked::LeaveRow, false,
                                "SELECT Count(*) FROM [Hyd_Impegno minimo] WHERE [Impegno minimo] = 33;"};
    return path;
}

// The closing true is onLast. Write does not look at it for a row that is left, but WriteAgain
// does for Again::Move: it presses F7 and goes back to the earlier reading, which the seed adds
// for this purpose.
const WritePath& ConsumptionLeft() {
    static const WritePath path{"ConsumptionLeft", {AddReadingWithConsumptions}, {"Acqua > Lettura dei consumi"}, "",
                                "dbgConsumo", 0, {{"Nota", "Rivista"}}, Asked::LeaveRow, true,
                                "SELECT Count(*) FROM Hyd_Consumo WHERE Nota = 'Rivista';", "", true};
    return path;
}

// The seeded 250 becomes 300, so the query for 300 finds nothing until the row is stored.
const WritePath& MillesimalValueLeft() {
    static const WritePath path{"MillesimalValueLeft", {AddMillesimalValue}, {kTree, kUnitValue}, "", "dbgData", 0,
                                {{"Valore millesimale", "300"}}, Asked::LeaveRow, false,
                                "SELECT Count(*) FROM Ana_Millesimo WHERE Valore = 300;"};
    return path;
}

const WritePath& PersonSaved() {
    static const WritePath path{"PersonSaved", {}, {"Anagrafiche > Proprietari/inquilini"}, "Record > Nuovo", "", 0,
                                {{"Cognome", "Bianchi"}}, Asked::Save, true,
                                "SELECT Count(*) FROM Ana_Anagrafica WHERE Cognome = 'Bianchi';"};
    return path;
}

// A rename must leave the number of buildings as it was, so the header's total is compared with
// the same count before and after.
const WritePath& BuildingRenamed() {
    static const WritePath path{"BuildingRenamed", {}, {"Anagrafiche > Palazzine"}, "", "", 0,
                                {{"txtPalazzina", "Palazzina Z"}}, Asked::Save, true,
                                "SELECT Count(*) FROM Ana_Palazzina WHERE Palazzina = 'Palazzina Z';",
                                "SELECT Count(*) FROM Ana_Palazzina;"};
    return path;
}

// The second of the four seeded meters deleted; the grid shows the two of
// the first staircase, the others' two stay out of it.
const WritePath& MeterDeleted() {
    // With four meters stored the first query gives 4 - 4 = 0, and after the delete 4 - 3 = 1. The
    // second gives the rows the grid should draw: 4 - 2 = 2 before, 3 - 2 = 1 after. Both change
    // their meaning if the sample gets more meters or the two staircases share them differently.
    static const WritePath path{"MeterDeleted", {}, {kMeters}, "", "dbgData", 1, {}, Asked::Delete, false,
                                "SELECT 4 - Count(*) FROM Hyd_Misuratore;", "SELECT Count(*) - 2 FROM Hyd_Misuratore;"};
    return path;
}

// A record's own field changed and saved with F3.
WritePath FieldSaved(const char* name, const char* item, const char* field, const char* text, const char* stored) {
    // The members after `stored` keep their defaults. A path holds plain pointers to its texts and
    // lives until the program ends, so pass string literals and not the buffer of a temporary
    // string.
    return {name, {}, {item}, "", "", 0, {{field, text}}, Asked::Save, true, stored};
}

// Each new text must be one the sample does not hold yet. Otherwise its query would find a row
// before anything is written, and a failed save would look stored.
const std::vector<WritePath>& FieldsSaved() {
    static const std::vector<WritePath> paths{
        FieldSaved("AdministratorSaved", "Anagrafiche > Amministratore", "txtCognome", "Rossini",
                   "SELECT Count(*) FROM Ana_Amministratore WHERE Cognome = 'Rossini';"),
        FieldSaved("CondominiumSaved", "Anagrafiche > Condominio", "txtCondominio", "Condominio Z",
                   "SELECT Count(*) FROM Ana_Condominio WHERE Condominio = 'Condominio Z';"),
        FieldSaved("StaircaseSaved", "Anagrafiche > Scale", "txtScala", "Scala Z",
                   "SELECT Count(*) FROM Ana_Scala WHERE Scala = 'Scala Z';"),
        FieldSaved("SupplierSaved", "Anagrafiche > Fornitori", "txtRagioneSociale", "Forn Z",
                   "SELECT Count(*) FROM Ana_Fornitore WHERE [Ragione sociale] = 'Forn Z';"),
    };
    return paths;
}

// The long paths.

namespace {

// The unit meters' amounts of the reading: all of them or none, as one run stores them.
const char* const kApportioned = "SELECT Count(*) FROM Hyd_Ripartizione;";
// The expected number of amounts is taken from the file, one for each consumption, so a larger
// sample needs no change here.
const char* const kApportionable = "SELECT Count(*) FROM Hyd_Consumo;";

// Checks both things a run stores, the amounts and the type set on the reading. They must be there
// together or not at all: a run that stopped between them fails one of the two comparisons,
// whichever value of `stored` is asked.
void ExpectApportioned(const ProgramFixture& program, bool stored) {
    const int rows = program.First(QString::fromUtf8(kApportioned)).toInt();
    EXPECT_EQ(rows, stored ? program.First(QString::fromUtf8(kApportionable)).toInt() : 0)
        << "the reading's amounts are not whole";
    EXPECT_EQ(program.First(QStringLiteral("SELECT Count(*) FROM Hyd_Lettura WHERE [Id Tipo ripartizione] IS NOT NULL;")).toInt(),
              stored ? 1 : 0)
        << "the reading's type does not match its amounts";
}

// The reading with a consumption for every unit meter, and the one band its supplier charges.
void AddReadingToApportion(const ProgramFixture& program) {
    // Apportioning needs consumptions to divide, so every unit meter gets one before the band is
    // added.
    AddConsumptions(program, AddReading(program));
    program.Insert(QStringLiteral("Hyd_Fascia"),
                   {QStringLiteral("Id Fornitore"), QStringLiteral("Progressivo"), QStringLiteral("Fascia"),
                    QStringLiteral("Costo fascia"), QStringLiteral("Richiesta di impegno")},
                   {dao::Variant(program.First(QStringLiteral("SELECT [Id Fornitore] FROM Hyd_Fornitore;")).toInt()),
                    dao::Variant(1), dao::Variant(QStringLiteral("Unica")), dao::Variant(1.25), dao::Variant(false)});
}

// The new condominium's rows, each counted: its building, its unit and the
// unit's owner, or none of them with the condominium.
const char* const kCreated[] = {
    "SELECT Count(*) FROM Ana_Condominio WHERE [Codice condominio] = 'C02';",
    "SELECT Count(*) FROM Ana_Palazzina WHERE [Id Condominio] IN "
    "(SELECT [Id Condominio] FROM Ana_Condominio WHERE [Codice condominio] = 'C02');",
    "SELECT Count(*) FROM Ana_Anagrafica WHERE [Id Condominio] IN "
    "(SELECT [Id Condominio] FROM Ana_Condominio WHERE [Codice condominio] = 'C02');",
};

// The same expectation holds for each query: all give 1 or all give 0. A mixture means that a part
// of the creation stayed behind, and the message shows which query differs.
void ExpectCreated(const ProgramFixture& program, bool stored) {
    for (const char* count : kCreated)
        EXPECT_EQ(program.First(QString::fromUtf8(count)).toInt(), stored ? 1 : 0) << "not whole: " << count;
    // The sample's own condominium plus the new one make 2. The total also catches a condominium
    // stored under another code, which the queries above would miss.
    EXPECT_EQ(program.First(QStringLiteral("SELECT Count(*) FROM Ana_Condominio;")).toInt(), stored ? 2 : 1);
}

// The wizard from its menu item, its steps typed, "Fine" and Sì to its
// question; a creation that failed keeps the wizard open, and it is left with Annulla.
void CreateCondominium(QWidget& main) {
    // The scripted dialogs it holds are the installed ones, so the answers queued through it reach
    // the wizard.
    UserDriver user = UserAt(main);
    // A menu item the failing disk (or a lock on the file) kept from opening
    // the wizard ends this watch at the next window it finds shown, the main
    // window: it must neither take the wizard of a later try nor wait for one.
    // Under a lock each read waits for it before it fails: the item may take
    // some seconds to give up.
    const int kMenuWait = 60000;
    // Both flags are shared pointers because the watch can outlive this call and its functions
    // keep copies of them. `user` is captured by reference and is gone by then, so it must not be
    // touched once `waiting` is false.
    const auto shown = std::make_shared<bool>(false);
    const auto waiting = std::make_shared<bool>(true);
    UserDriver::WhenShown([waiting](QWidget& window) { return !*waiting || dynamic_cast<water::frmHydWizard*>(&window); },
                          [&user, shown, waiting](QWidget& window) {
        // Has to come before the cast: once the watch has been given up, the window passed in can
        // be any window, and the cast to the wizard would throw.
        if (!*waiting) return;
        auto& wizard = dynamic_cast<water::frmHydWizard&>(window);
        *shown = true;
        // The button is looked up again at each step, and the click fails the test when it is
        // hidden or disabled. The first step and the one after the staircases are left as they
        // stand, hence a call directly at the start and two in a row at the end.
        const auto next = [&] { UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Avanti >"))); };
        next();
        TypeCondominiumStep(wizard);
        next();
        // One unit in the first staircase, since ExpectCreated expects exactly one owner. The
        // newline stands for Enter, which ends the edit of the cell before the next button is
        // clicked.
        if (forms::DbGrid* staircases = UserDriver::Grid(wizard))
            UserDriver::TypeInCell(*staircases, 0, QStringLiteral("Numero delle unità immobiliari"), QStringLiteral("1\n"));
        next();
        next();
        // Queued before the click, because the question is asked and answered while that click is
        // still being handled.
        user.Dialogs().answer(dialogs::Answer::Yes);
        UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Fine")));
        if (wizard.isVisible()) UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Annulla")));
    }, kMenuWait);
    // The watch is set up before this call because the wizard runs inside it: the item returns
    // only once the wizard has closed, and `shown` is settled by then.
    EXPECT_TRUE(user.Menu(QStringLiteral("Principale > Nuovo condominio")));
    *waiting = false;
    // When no wizard came up, the program must have said so itself, in a message box that names
    // 'Menu_Click'. Silence fails the test.
    EXPECT_TRUE(*shown || !user.Dialogs().messages().filter(QStringLiteral("'Menu_Click'")).isEmpty())
        << "no wizard, and no box said why";
}

}  // namespace

// Reaching is no more than returning the main window, because the wizard blocks its caller and has
// to be filled in within the write. Every try, a second one included, therefore opens a new wizard
// and types it from the start. The driver is static since the path keeps its address.
const WritePath& CondominiumCreated() {
    static const Driver driver{
        [](ProgramFixture& program, UserDriver&) -> QWidget* { return &program.Main(); },
        CreateCondominium,
        [](const ProgramFixture& program, QWidget&) { ExpectCreated(program, true); },
        [](const ProgramFixture& program, QWidget&) { ExpectCreated(program, false); },
    };
    // The query for the condominium alone stands for the whole creation here; the other two counts
    // are compared by the driver's checks.
    static const WritePath path{"CondominiumCreated", {}, {}, "", "", 0, {}, Asked::Save, false,
                                kCreated[0], "", false, &driver,
                                // Some 120 writes: every N to 10, then every tenth up to 150.
                                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130,
                                 140, 150},
                                true};
    return path;
}

// Reaching stops with the button chosen, and Enter on the tree then starts the computation. A
// second try can thus repeat the Enter in the same window without walking the menu again.
const WritePath& ReadingApportioned() {
    static const Driver driver{
        // "Calcolo e stampa " chosen, as the window opens on a reading never computed.
        [](ProgramFixture& program, UserDriver& user) -> QWidget* {
            QWidget* window = Reach(program.Main(), user, {"Acqua > Stampe > Ripartizione..."});
            return window && UserDriver::Click(UserDriver::Button(*window, QStringLiteral("Calcolo e stampa ")))
                       ? window
                       : nullptr;
        },
        [](QWidget& window) { EXPECT_TRUE(EnterOnTree(window)); },
        [](const ProgramFixture& program, QWidget&) { ExpectApportioned(program, true); },
        [](const ProgramFixture& program, QWidget&) { ExpectApportioned(program, false); },
    };
    // One run stores many amounts, so the query asks whether there are any and gives 0 or 1 as the
    // other paths do. Whether their number is complete is left to ExpectApportioned.
    static const WritePath path{
        "ReadingApportioned",
        {AddReadingToApportion},
        {}, "", "", 0, {}, Asked::Save, false,
        "SELECT Abs(Count(*) > 0) FROM Hyd_Ripartizione;", "", false, &driver,
        // Some 46 writes: every N to 10, then every fifth up to 80.
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80}};
    return path;
}

namespace {

const char* const kBands = "Acqua > Impostazioni > Fasce";
const char* const kFees = "Acqua > Impostazioni > Canoni";

// A grid's row deleted with its row selector, Canc and Sì.
WritePath RowDeleted(const char* name, std::vector<Seed> seeds, std::vector<const char*> route, const char* grid,
                     int row, const char* stored, const char* records) {
    // The row is the line in the grid as the window opens, and `stored` has to ask for the record
    // drawn in that line. If a seed changes the order, the path deletes one row and counts
    // another.
    return {name, std::move(seeds), std::move(route), "", grid, row, {}, Asked::DeleteRow, false, stored, records};
}

// A grid's row changed and left for another.
WritePath RowLeft(const char* name, std::vector<Seed> seeds, std::vector<const char*> route, const char* grid, int row,
                  const char* column, const char* text, const char* stored) {
    return {name, std::move(seeds), std::move(route), "", grid, row, {{column, text}}, Asked::LeaveRow, false, stored};
}

}  // namespace

const std::vector<WritePath>& OwnGridRows() {
    static const std::vector<WritePath> paths{
        RowDeleted("DefaultBandRowDeleted", {AddSettingsRows}, {kBands}, "dbgData", 0,
                   "SELECT 1 - Count(*) FROM [Hyd_Fascia (default)] WHERE Fascia = 'Soglia 1';",
                   "SELECT Count(*) FROM [Hyd_Fascia (default)];"),
        RowLeft("DefaultBandRowLeft", {AddSettingsRows}, {kBands}, "dbgData", 0, "Fascia", "Soglia bis",
                "SELECT Count(*) FROM [Hyd_Fascia (default)] WHERE Fascia = 'Soglia bis';"),
        RowDeleted("DefaultFeeRowDeleted", {AddSettingsRows}, {kFees}, "dbgData", 0,
                   "SELECT 1 - Count(*) FROM [Hyd_Canone (default)] WHERE Canone = 'Lettura 1';",
                   "SELECT Count(*) FROM [Hyd_Canone (default)];"),
        RowLeft("DefaultFeeRowLeft", {AddSettingsRows}, {kFees}, "dbgData", 0, "Canone", "Lettura bis",
                "SELECT Count(*) FROM [Hyd_Canone (default)] WHERE Canone = 'Lettura bis';"),
        // A staircase with nothing in it: one with units deletes them too, a path too long for the sample.
        RowDeleted("StaircaseRowDeleted", {AddEmptyStaircase}, {"Anagrafiche > Palazzine"}, "dbgScala", 2,
                   "SELECT 1 - Count(*) FROM Ana_Scala WHERE Scala = 'Scala C';", "SELECT Count(*) FROM Ana_Scala;"),
        RowLeft("StaircaseRowLeft", {}, {"Anagrafiche > Palazzine"}, "dbgScala", 1, "Scala", "Scala Bis",
                "SELECT Count(*) FROM Ana_Scala WHERE Scala = 'Scala Bis';"),
        RowDeleted("SupplierBandRowDeleted", {AddCommitment}, {"Acqua > Fornitore", "tab:Fasce"}, "dbgFascia", 0,
                   "SELECT 1 - Count(*) FROM Hyd_Fascia WHERE Fascia = 'Eccedenza';", "SELECT Count(*) FROM Hyd_Fascia;"),
        RowLeft("SupplierBandRowLeft", {AddCommitment}, {"Acqua > Fornitore", "tab:Fasce"}, "dbgFascia", 0, "Fascia",
                "Eccedenza alta", "SELECT Count(*) FROM Hyd_Fascia WHERE Fascia = 'Eccedenza alta';"),
        RowDeleted("SupplierFeeRowDeleted", {AddFee}, {"Acqua > Fornitore", "tab:Canoni"}, "dbgCanone", 0,
                   "SELECT 1 - Count(*) FROM Hyd_Canone WHERE Canone = 'Depurazione';", "SELECT Count(*) FROM Hyd_Canone;"),
        RowLeft("SupplierFeeRowLeft", {AddFee}, {"Acqua > Fornitore", "tab:Canoni"}, "dbgCanone", 0, "Canone",
                "Depurazione bis", "SELECT Count(*) FROM Hyd_Canone WHERE Canone = 'Depurazione bis';"),
        RowDeleted("GeneralMeterStaircaseRowDeleted", {}, {"Acqua > Misuratore generale"}, "dbgMisuratoreScala", 1,
                   "SELECT 1 - Count(*) FROM [Hyd_Misuratore generale/Scala] INNER JOIN Ana_Scala ON "
                   "[Hyd_Misuratore generale/Scala].[Id Scala] = Ana_Scala.[Id Scala] WHERE [Codice scala] = 'B';",
                   "SELECT Count(*) FROM [Hyd_Misuratore generale/Scala];"),
    };
    return paths;
}

namespace {

// The way to the categories, four steps long; the category path copies it whole.
const char* const kCategories[] = {kUnits, kUnitRecord, "tab:altri dati...", "Apri: CATEGORIA CATASTALE"};

// A seed is given the program alone, while the helpers for a category and an invoice also need the
// row they belong to. These functions make that parent first and pass it on; AddGroup only drops
// the returned value.
void AddCategory(const ProgramFixture& program) { AddCadastralCategory(program, AddCadastralGroup(program)); }
void AddGroup(const ProgramFixture& program) { AddCadastralGroup(program); }
void AddInvoice(const ProgramFixture& program) { AddReadingInvoice(program, AddReading(program)); }

}  // namespace

// Several of these grids are reached through another window or a tab, so a seed can be needed for
// the route as well as for the row: the millesimal value puts the item into the tree through which
// the table's window is opened.
const std::vector<WritePath>& FurtherGridRows() {
    // The registry's lists fail today where a refused delete is said: a plain
    // box with the disk's words and no Riprova or Ignora, and panel 1 saying
    // the delete was done; their rows stay failing until those grids say
    // their own failures as the others do.
    static const std::vector<WritePath> paths{
        RowDeleted("MillesimalTableRowDeleted", {AddMillesimalValue}, {kTree, kUnitValue, "Apri: TABELLE MILLESIMALI"},
                   "dbgData", 0, "SELECT 1 - Count(*) FROM [Ana_Tabella millesimale] WHERE [Codice tabella millesimale] = 'GEN';",
                   "SELECT Count(*) FROM [Ana_Tabella millesimale];"),
        RowDeleted("CadastralCategoryRowDeleted", {AddCategory}, {std::begin(kCategories), std::end(kCategories)},
                   "dbgData", 0, "SELECT 1 - Count(*) FROM [Ana_Categoria catastale] WHERE [Categoria catastale] = 'Abitazione civile';",
                   "SELECT Count(*) FROM [Ana_Categoria catastale];"),
        RowDeleted("CadastralGroupRowDeleted", {AddGroup},
                   {kUnits, kUnitRecord, "tab:altri dati...", "Apri: CATEGORIA CATASTALE", "Apri: GRUPPO CATASTALE"},
                   "dbgData", 0, "SELECT 1 - Count(*) FROM [Ana_Gruppo catastale] WHERE [Gruppo catastale] = 'Abitazioni';",
                   "SELECT Count(*) FROM [Ana_Gruppo catastale];"),
        RowLeft("LocationRowLeft", {AddSettingsRows}, {"Acqua > Impostazioni > Ambienti"}, "dbgData", 0, "Ambiente",
                "Soffitta bis", "SELECT Count(*) FROM Hyd_Ambiente WHERE Ambiente = 'Soffitta bis';"),
        RowLeft("UnitRowLeft", {}, {kUnits}, "dbgUnitàImmobiliare", 0, "Interno", "9",
                "SELECT Count(*) FROM [Ana_Unità immobiliare] WHERE Interno = '9';"),
        RowLeft("InvoiceRowLeft", {AddInvoice}, {"Acqua > Lettura dei consumi", "tab:Fatture di riferimento"},
                "dbgFatturaRiferimento", 0, "Numero fattura", "F-2",
                "SELECT Count(*) FROM Hyd_Fattura WHERE [Numero fattura] = 'F-2';"),
    };
    return paths;
}

namespace {

const char* const kBuildings = "Anagrafiche > Palazzine";
const char* const kBuildingCount = "SELECT Count(*) FROM Ana_Palazzina;";

}  // namespace

// Each seed adds a record that comes first in its window's order and on which nothing depends. The
// window opens on it, so the delete needs no move, and the sample's own records stay as they are.
const std::vector<WritePath>& RecordsDeleted() {
    static const std::vector<WritePath> paths{
        {"BuildingDeleted", {AddEmptyBuilding}, {kBuildings}, "", "", 0, {}, Asked::Delete, false,
         "SELECT 1 - Count(*) FROM Ana_Palazzina WHERE [Codice palazzina] = '0';", kBuildingCount},
        {"PersonDeleted", {AddLonePerson}, {"Anagrafiche > Proprietari/inquilini"}, "", "", 0, {}, Asked::Delete, false,
         "SELECT 1 - Count(*) FROM Ana_Anagrafica WHERE Cognome = 'Abate';",
         "SELECT Count(*) FROM Ana_Anagrafica;"},
    };
    return paths;
}

namespace {

const char* const kRenamed = "SELECT Count(*) FROM Ana_Palazzina WHERE Palazzina = 'Palazzina Z';";

// The first building renamed, and the record left with Sì to the save question.
WritePath RenamedAndLeft(const char* name, Asked asked) {
    // The added building is the first record, so it is the one renamed, and the sample's buildings
    // come after it. A move ahead therefore has a record to go to.
    return {name, {AddEmptyBuilding}, {kBuildings}, "", "", 0, {{"txtPalazzina", "Palazzina Z"}}, asked, true,
            kRenamed, kBuildingCount};
}

}  // namespace

// The same rename is left in three ways, to show that each saves it. The last path works on the
// newest reading and sets onLast, so its move goes back with F7.
const std::vector<WritePath>& RecordsLeft() {
    static const std::vector<WritePath> paths{
        RenamedAndLeft("BuildingRenamedMoved", Asked::Move),
        RenamedAndLeft("BuildingRenamedClosed", Asked::Close),
        RenamedAndLeft("BuildingRenamedNuovo", Asked::Nuovo),
        // The reading's own note clicked after the row is typed: a move from the grid itself saves without asking.
        {"ConsumptionMoved", {AddReadingWithConsumptions}, {"Acqua > Lettura dei consumi"}, "", "dbgConsumo", 0,
         {{"Nota", "Rivista"}}, Asked::Move, true, "SELECT Count(*) FROM Hyd_Consumo WHERE Nota = 'Rivista';", "", true,
         nullptr, {}, false, "txtNota"},
    };
    return paths;
}

// Unlike the empty staircase in OwnGridRows, this one has units that are deleted with it, which
// makes one key a long series of writes. The query watches the staircase itself: 0 while it is
// stored, 1 once it is gone.
const WritePath& StaircaseWithUnitsRowDeleted() {
    static const WritePath path{
        "StaircaseWithUnitsRowDeleted", {}, {kBuildings}, "", "dbgScala", 1, {}, Asked::DeleteRow, false,
        "SELECT 1 - Count(*) FROM Ana_Scala WHERE [Codice scala] = 'B';", "SELECT Count(*) FROM Ana_Scala;", false,
        nullptr,
        // Some 60 writes: every N to 10, then every fifth up to 80.
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80}};
    return path;
}

// The seed adds a staircase for the new line to name. The typed text is its entry as the column
// shows it: the building's code A and the staircase's code C, then both names. The link table
// keeps only ids, so the query finds the new row through the staircase's code. The row is -1, and
// it is left by a click on row 0.
const WritePath& GeneralMeterStaircaseRowLeft() {
    static const WritePath path{
        "GeneralMeterStaircaseRowLeft", {AddEmptyStaircase}, {"Acqua > Misuratore generale"}, "",
        "dbgMisuratoreScala", -1, {{"Scala", "AC - Palazzina A/Scala C"}}, Asked::LeaveRow, false,
        "SELECT Count(*) FROM [Hyd_Misuratore generale/Scala] INNER JOIN Ana_Scala ON "
        "[Hyd_Misuratore generale/Scala].[Id Scala] = Ana_Scala.[Id Scala] WHERE [Codice scala] = 'C';"};
    return path;
}

}  // namespace writepaths
