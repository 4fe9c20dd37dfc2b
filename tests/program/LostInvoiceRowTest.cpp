/*
 * Drives the consumption-readings window through a save that fails and checks that its invoice
 * grid is still usable. The constructor stores a reading and an invoice linked to it. The test
 * edits that invoice, makes its UPDATE fail on the disk, discards the edit with Esc and types a
 * second invoice in the same grid. Queries then show that the new row carries the reading's id and
 * that the discarded text was not stored.
 */
#include "support/ProgramFixture.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"
#include "support/FailingDisk.h"
#include "support/GridTyping.h"

#include <QDate>

namespace {

using dialogs::Answer;

struct GivenUp {
    const char* name;
    Answer answer;
};

// GoogleTest finds this function by argument-dependent lookup, so a failure names the case instead
// of dumping the struct's bytes.
void PrintTo(const GivenUp& given, std::ostream* out) { *out << given.name; }

// The seeded condominium with a reading of its general meter and an invoice
// linked to it, its data written through a disk that fails on demand.
class LostInvoiceRowTest : public ::testing::TestWithParam<GivenUp> {
protected:
    LostInvoiceRowTest() {
        program.SeedCondominium();
        program.Load();
        const dao::Variant meter =
            program.Db()
                .OpenRecordset(QStringLiteral("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale];"))
                ->Fields(0)
                .Value();
        // Insert returns the new id as text: it becomes a number for the invoice's link and stays
        // text for the final query.
        reading = program.Insert(QStringLiteral("Hyd_Lettura"),
                                 {QStringLiteral("Id Misuratore generale"), QStringLiteral("Lettura"),
                                  QStringLiteral("Data"), QStringLiteral("Costo del servizio")},
                                 {meter, dao::Variant(QStringLiteral("Lettura 1")), dao::Variant(QDate(2026, 1, 10)),
                                  dao::Variant(10.0)});
        program.Insert(QStringLiteral("Hyd_Fattura"),
                       {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Lettura"), QStringLiteral("Fattura"),
                        QStringLiteral("Data emissione"), QStringLiteral("Importo")},
                       {meter, dao::Variant(reading.toInt()), dao::Variant(QStringLiteral("F-1")),
                        dao::Variant(QDate(2026, 1, 5)), dao::Variant(100.0)});
    }

    // The condition goes into the SQL unescaped, so a quote inside a value would have to be
    // doubled by the caller. The count comes back as text, hence the comparisons with "1" and "0".
    QString Count(const QString& where) const {
        return program.Db()
            .OpenRecordset(QStringLiteral("SELECT Count(*) FROM [Hyd_Fattura] WHERE ") + where + QStringLiteral(";"))
            ->Fields(0)
            .Value()
            .toString();
    }

    // Members are destroyed in reverse order, so the program also lets go of its data before the
    // disk goes away.
    FailingDisk disk;  // first, so that the data are opened through it
    ProgramFixture program;
    QString reading;
};

// The reading's save fails in the linked invoice's write and the user gives
// it up, then drops the row with Esc: a new row typed next says nothing
// until it is left, and then it is stored linked to the reading.
TEST_P(LostInvoiceRowTest, AfterTheFailedRowIsDroppedANewRowIsTypedAndStored) {
    UserDriver user(program.Start(), program.dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Lettura dei consumi")));
    ASSERT_TRUE(UserDriver::ClickTab(user.ActiveWindow(), QStringLiteral("Fatture di riferimento")));
    forms::DbGrid* grid = UserDriver::Grid(user.ActiveWindow(), QStringLiteral("dbgFatturaRiferimento"));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->RowCount(), 1);
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, 0, QStringLiteral("Nota"), QStringLiteral("da rivedere")));
    program.dialogs.clear();

    disk.FailWritesFrom(program.Db().connection().handle(), "UPDATE \"Hyd_Fattura\"");
    // The answer is queued before F3 because the error box opens, and needs its answer, while the
    // key is being handled.
    program.dialogs.answer(GetParam().answer);
    UserDriver::Key(Qt::Key_F3);
    // Healed before anything else is typed: the new row's own save must meet a working disk.
    disk.Heal();
    ASSERT_EQ(program.dialogs.messages().filter(QStringLiteral("ERRORE ")).size(), 1)
        << program.dialogs.messages().join('\n').toStdString();
    ASSERT_TRUE(grid->DataChanged()) << "the row stays as typed";
    ASSERT_TRUE(UserDriver::ClickCell(*grid, 0, QStringLiteral("Nota")));
    UserDriver::Key(Qt::Key_Escape);
    ASSERT_FALSE(grid->DataChanged());
    program.dialogs.clear();

    // Rows count from zero, so the index equal to RowCount is the blank row after the stored ones:
    // 1 while the first invoice is alone.
    const int row = grid->RowCount();
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QStringLiteral("Numero fattura"), QStringLiteral("9")));
    EXPECT_EQ(program.dialogs.messages(), QStringList());
    EXPECT_EQ(program.Main().StatusMessage(), QString());
    EXPECT_EQ(grid->EditRow(), row);
    // The first tab leads to the date and two more lead to the 12, so one stop is passed without
    // typing. Leaving the row with Down is what stores it.
    gridtyping::Keys(QStringLiteral("\t01/03/2026\t\t12"));
    gridtyping::Key(Qt::Key_Down);

    EXPECT_EQ(program.dialogs.messages(), QStringList());
    EXPECT_FALSE(grid->DataChanged());
    // The test never types 'Fattura' or the link to the reading: both must come from the program.
    EXPECT_EQ(Count(QStringLiteral("[Numero fattura] = '9' AND [Id Lettura] = %1 AND [Fattura] = 'Fattura'").arg(reading)),
              "1");
    EXPECT_EQ(Count(QStringLiteral("[Nota] = 'da rivedere'")), "0");
    // A depth above zero would mean that the failed save left its transaction open, with the new
    // row still uncommitted inside it.
    EXPECT_EQ(program.Db().connection().transactionDepth(), 0);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, LostInvoiceRowTest,
                         ::testing::Values(GivenUp{"Interrompi", Answer::Abort}, GivenUp{"Ignora", Answer::Ignore}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
