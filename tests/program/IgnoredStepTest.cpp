#include "support/InChildProcess.h"
#include "support/Routes.h"
#include "support/SeededOnAFailingDisk.h"
#include "support/SeededRows.h"
#include "support/UserDriver.h"

#include "data/ui/DataEvents.h"
#include "platform/dao/Statement.h"
#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"

#include <QPointer>

#include <vector>

namespace {

using dialogs::Answer;

const QString kIo = QStringLiteral("ERRORE '3043 Errore di disco o di rete.'");
const QString kNotSet = QStringLiteral("ERRORE '91 Variabile oggetto o variabile del blocco With non impostata'");

// A row is left while the database file refuses every write, answered
// Interrompi: it stays typed and pending. Once a write was refused the file
// cannot be read either, so while it still refuses, whatever the user does
// next fails in the steps that open what later steps use: the row left again,
// or another window opened.
struct IgnoredStep {
    const char* name;
    std::vector<const char*> route;             // to the window of the refused row
    const char* grid;
    std::pair<const char*, const char*> cell;   // column caption, text typed in the first row
    std::vector<const char*> then;              // the window opened next, then the row's chosen again
                                                // in "Finestra"; none: the row left again
    const char* procedure;                      // the module of the box whose step used what was not made
    const char* stored;                         // a count that is 1 once the row is written
    friend void PrintTo(const IgnoredStep& c, std::ostream* os) { *os << c.name; }
};

// The seeded condominium with a reading of every unit meter.
class IgnoredStepTest : public SeededOnAFailingDisk, public ::testing::WithParamInterface<IgnoredStep> {
protected:
    IgnoredStepTest()
        : SeededOnAFailingDisk{[](const ProgramFixture& p) {
              const QString reading = AddReading(p);
              AddConsumptions(p, reading);
              AddReadingInvoice(p, reading);
          }} {}
    bool Whole() const {
        dao::Statement check(Db().connection(), QStringLiteral("PRAGMA integrity_check"));
        return check.step() && check.text(0) == QStringLiteral("ok");
    }
};

// Every box of what the user does next answered Ignora: each later step that
// needs what a failed step never made raises 91 in its own box, and the
// program goes on with the row still typed and pending, no transaction left
// open and, once the disk heals, a whole file.
TEST_P(IgnoredStepTest, EveryBoxAnsweredIgnoraEndsTheProcedureAndNeverTheProgram) {
    if (!InChildProcess()) return;
    const IgnoredStep& c = GetParam();
    UserDriver user(Main(), dialogs);
    QPointer<QWidget> window = Reach(Main(), user, c.route);
    ASSERT_TRUE(window);
    forms::DbGrid* grid = UserDriver::Grid(*window, QString::fromUtf8(c.grid));
    ASSERT_TRUE(grid);
    const QString column = QString::fromUtf8(c.cell.first);
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, 0, column, QString::fromUtf8(c.cell.second)));

    disk.FailDatabaseFile();
    dialogs.answer(Answer::Abort);
    ASSERT_TRUE(UserDriver::ClickCell(*grid, 1, column));
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('\n').toStdString();
    ASSERT_TRUE(dialogs.messages().front().startsWith(kIo)) << dialogs.messages().front().toStdString();
    ASSERT_TRUE(grid->DataChanged());
    dialogs.clear();

    dialogs.answerEveryErrorBox(Answer::Ignore);
    if (c.then.empty()) {
        ASSERT_TRUE(UserDriver::ClickCell(*grid, 0, column));
        ASSERT_TRUE(UserDriver::ClickCell(*grid, 1, column));
    } else {
        const QString caption = window->windowTitle();
        Reach(Main(), user, c.then);
        ASSERT_TRUE(user.Window(caption));
    }
    dialogs.answerEveryErrorBox(std::nullopt);
    disk.Heal();

    const QStringList boxes = dialogs.messages();
    const std::string shown = boxes.join(QStringLiteral("\n----\n")).toStdString();
    ASSERT_GE(boxes.size(), 2) << shown;
    EXPECT_TRUE(boxes.front().startsWith(kIo)) << shown;
    for (const QString& box : boxes) EXPECT_TRUE(box.startsWith(QStringLiteral("ERRORE '"))) << shown;
    const QString module = QStringLiteral("Nel modulo '%1'").arg(QString::fromUtf8(c.procedure));
    EXPECT_FALSE(boxes.filter(kNotSet).filter(module).isEmpty()) << shown;
    EXPECT_EQ(Db().connection().transactionDepth(), 0);
    EXPECT_TRUE(grid->DataChanged()) << "the row stays typed and pending";
    EXPECT_EQ(Count(c.stored), 0);

    EXPECT_TRUE(Whole());

    // Healed, the window closed with Sì stores the row still typed, its record
    // never taken for a duplicate of itself. The window opened meanwhile on the
    // refusing disk comes to the front with boxes of its own, answered Ignora.
    dialogs.clear();
    dialogs.answer(Answer::Yes);
    dialogs.answerEveryErrorBox(Answer::Ignore);
    ASSERT_TRUE(UserDriver::ClickCaption(*window));
    UserDriver::Key(Qt::Key_F4, Qt::ControlModifier);
    dialogs.answerEveryErrorBox(std::nullopt);
    const QStringList closing = dialogs.messages();
    const std::string closed = closing.join(QStringLiteral("\n----\n")).toStdString();
    ASSERT_FALSE(closing.isEmpty());
    EXPECT_EQ(closing.front(), data::kSavePrompt) << closed;
    EXPECT_TRUE(closing.filter(QStringLiteral("già presente")).isEmpty()) << closed;
    if (c.then.empty()) {
        EXPECT_EQ(closing.size(), 1) << closed;
    }
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_EQ(Count(c.stored), 1);

    EXPECT_TRUE(user.Menu(QStringLiteral("Acqua > Impegni minimi"))) << "the program answers the user";
}

const char* const kReadings = "Acqua > Lettura dei consumi";
const char* const kMeters = "Acqua > Misuratori delle unità immobiliari";

const IgnoredStep kSteps[] = {
    // Row writers: the row's record set is opened by a step of its own.
    {"ConsumptionRow", {kReadings}, "dbgConsumo", {"Nota", "Rivista"}, {}, "Consumo_UpdateRow",
     "SELECT Count(*) FROM Hyd_Consumo WHERE Nota = 'Rivista';"},
    {"InvoiceRow", {kReadings, "tab:Fatture di riferimento"}, "dbgFatturaRiferimento", {"Nota", "Rivista"}, {},
     "FatturaRiferimento_UpdateRow", "SELECT Count(*) FROM Hyd_Fattura WHERE Nota = 'Rivista';"},
    // A reader: the reading window reads its linked invoices again as it comes back to the front.
    {"InvoicesReadAgain", {kReadings}, "dbgConsumo", {"Nota", "Rivista"}, {kMeters}, "FatturaRiferimento_Refresh",
     "SELECT Count(*) FROM Hyd_Consumo WHERE Nota = 'Rivista';"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, IgnoredStepTest, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
