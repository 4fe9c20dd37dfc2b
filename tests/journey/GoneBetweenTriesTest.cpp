#include "support/FaultAnswers.h"
#include "support/InChildProcess.h"
#include "support/SeededOnAFailingDisk.h"
#include "support/TablesHeld.h"
#include "support/WritePaths.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Refused, then gone: a save the disk refused (the database file taking no
// write, so that its commit fails and what was typed is kept to be put back;
// the box answered Interrompi or Ignora), the disk healed, then the record or row
// typed on deleted by another window's own command, then the same save asked
// again. It answers as the same steps answer without the refusal (the one
// plain box, the records or rows read again) and writes nothing: every table
// as that run leaves it, so that what was typed never lands on another
// record. Run in the Italian pass only, as the sweep's other further axes.
namespace {

using dialogs::Answer;
using writepaths::WritePath;

// Another window's own delete of what the path types on, the path's window active again after it.
using Remove = std::function<void(UserDriver&)>;

struct GoneCase {
    const WritePath* path;
    Remove remove;
};

void PrintTo(const GoneCase& c, std::ostream* out) { *out << c.path->name; }

// The row of a grid whose cell under `column` reads `text`; -1 when none does.
int RowOf(forms::DbGrid& grid, const char* column, const char* text) {
    forms::GridColumn* shown = grid.Columns(QString::fromUtf8(column));
    if (!shown) return -1;
    for (int row = 0; row < grid.RowCount(); ++row)
        if (grid.CellValue(row, shown->ColIndex()).toString() == QString::fromUtf8(text)) return row;
    return -1;
}

// The window of the menu item, the grid's row whose cell reads `text` deleted: row selector, Canc, Sì.
Remove GridRowDeleted(const char* item, const char* grid, const char* column, const char* text) {
    return [=](UserDriver& user) {
        ASSERT_TRUE(user.Menu(QString::fromUtf8(item)));
        forms::DbGrid* rows = UserDriver::Grid(user.ActiveWindow(), QString::fromUtf8(grid));
        ASSERT_TRUE(rows);
        const int row = RowOf(*rows, column, text);
        ASSERT_GE(row, 0) << "no row " << text;
        ASSERT_TRUE(UserDriver::ClickRowHeader(*rows, row));
        UserDriver::Key(Qt::Key_Delete);
    };
}

// The window of the menu item, moved on `moves` records, Record > Elimina and Sì.
Remove RecordDeleted(const char* item, int moves) {
    return [=](UserDriver& user) {
        ASSERT_TRUE(user.Menu(QString::fromUtf8(item)));
        for (int move = 0; move < moves; ++move) ASSERT_TRUE(user.Menu(QStringLiteral("Record > Vai al successivo")));
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Elimina")));
    };
}

const char* const kBuildings = "Anagrafiche > Palazzine";

const std::vector<GoneCase>& Cases() {
    static const std::vector<GoneCase> cases{
        // Staircase A's name typed in Scale; A deleted from the buildings' staircases grid.
        {&writepaths::FieldsSaved()[2], GridRowDeleted(kBuildings, "dbgScala", "Codice", "A")},
        // Staircase B's name typed in the buildings' staircases grid; B deleted in Scale.
        {&writepaths::OwnGridRows()[5], RecordDeleted("Anagrafiche > Scale", 1)},
        // A staircase picked on the general meter's new row; that staircase deleted in Palazzine.
        {&writepaths::GeneralMeterStaircaseRowLeft(), GridRowDeleted(kBuildings, "dbgScala", "Codice", "C")},
        // An owner row typed on unit A/A/1's record; the unit deleted from the units per staircase.
        {&writepaths::OwnerSavedWithItsUnit(),
         GridRowDeleted("Anagrafiche > Unità immobiliari", "dbgUnitàImmobiliare", "Interno", "1")},
        // A consumption row's note typed; the general meter, with its readings, deleted; the reading left (F7, Sì).
        {&writepaths::RecordsLeft()[3], RecordDeleted("Acqua > Misuratore generale", 0)},
    };
    return cases;
}

// What the parent tells its child: how the first try is answered ("none":
// no refusal, the run the others are compared with) and the file of that run.
const char* const kFirst = "HYDROVA_GONE_FIRST";
const char* const kControl = "HYDROVA_GONE_CONTROL";
const QString kBoxesBetween = QStringLiteral("\n---\n");

void RunOne(const GoneCase& c, const QString& first, const QString& controlFile) {
    const WritePath& path = *c.path;
    ProgramOnAFailingDisk program(path.seeds);
    FaultAnswers answers;
    UserDriver user(program.Main(), answers);
    const QPointer<QWidget> window = writepaths::ReachAndType(program, user, path);
    ASSERT_TRUE(window);
    const QString caption = PlainCaption(window->windowTitle());
    sqlite3* db = program.Db().connection().handle();
    const tables::Counters counters = tables::HighestCounters(db);
    const bool refused = first != QLatin1String("none");
    if (refused) {
        program.disk.FailDatabaseFile();
        answers.OnErrors({first == QLatin1String("Interrompi") ? Answer::Abort : Answer::Ignore});
        writepaths::Write(*window, path);
        program.disk.Heal();
        ASSERT_FALSE(answers.Errors().isEmpty()) << "the first try was not refused";
        ASSERT_TRUE(window && window->isVisible()) << "the window closed with the refusal";
    }
    // From here on every box counts: the delete's, the window's as it comes to the front, the save's.
    answers.clear();
    c.remove(user);
    ASSERT_EQ(program.Count(path.stored), 0);
    ASSERT_TRUE(user.Window(caption));
    ASSERT_TRUE(UserDriver::ClickCaption(*window));
    answers.OnErrors({Answer::Abort});
    if (window) writepaths::Write(*window, path);

    ASSERT_EQ(program.endedNow.ends(), 0) << "the program ended";
    const QString boxes = answers.messages().join(kBoxesBetween);
    const tables::Held held = tables::Read(db, counters);
    QFile control(controlFile);
    QFile controlBoxes(controlFile + QStringLiteral(".boxes"));
    if (!refused) {
        ASSERT_TRUE(control.open(QIODevice::WriteOnly) && controlBoxes.open(QIODevice::WriteOnly));
        control.write(tables::Written(held).toUtf8());
        controlBoxes.write(boxes.toUtf8());
    } else {
        ASSERT_TRUE(control.open(QIODevice::ReadOnly) && controlBoxes.open(QIODevice::ReadOnly));
        EXPECT_EQ(boxes.toStdString(), QString::fromUtf8(controlBoxes.readAll()).toStdString())
            << "the save after the refusal does not answer as without it";
        const tables::Held expected = tables::Parsed(QString::fromUtf8(control.readAll()));
        const QStringList differing = tables::Differing(held, expected);
        EXPECT_TRUE(differing.isEmpty()) << "tables not as the same steps without the refusal leave them: "
                                         << differing.join(QStringLiteral(", ")).toStdString();
    }
    program.ExpectLeftWhole();
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

class GoneBetweenTriesTest : public ::testing::TestWithParam<GoneCase> {};

TEST_P(GoneBetweenTriesTest, TheSaveAskedAgainAnswersAsWithoutTheRefusal) {
    if (IsChildProcess())
        return RunOne(GetParam(), qEnvironmentVariable(kFirst), qEnvironmentVariable(kControl));
    const QTemporaryDir dir;
    const QString control = QDir(dir.path()).filePath(QStringLiteral("control"));
    for (const char* first : {"none", "Interrompi", "Ignora"}) {
        const ChildRun run = RunInChildProcess({{QString::fromUtf8(kFirst), QString::fromUtf8(first)},
                                                {QString::fromUtf8(kControl), control}});
        EXPECT_TRUE(run.Passed()) << "first answered " << first << ": " << run.output.toStdString();
        if (!run.Passed() && QLatin1String(first) == QLatin1String("none")) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, GoneBetweenTriesTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.path->name); });

}  // namespace
