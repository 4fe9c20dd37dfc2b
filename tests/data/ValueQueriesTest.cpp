/*
 * Runs the one-value lookups (count, sum, maximum, single field) against a small table whose rows
 * are picked for their edge cases: nulls, exact halves, case variants and a literal asterisk. Each
 * test gets a fresh database from the fixture and passes it explicitly, except the one that leaves
 * the argument out and so goes through the main database form. Failures reach the user as dialogs,
 * so the tests for them queue the answers first, run the lookup, then read back which boxes were
 * shown.
 */
#include "data/Criteria.h"
#include "data/MainWindowLink.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"

#include "TempDatabase.h"

#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

using dao::Variant;

// Gruppo 3 has three rows (3, 4 and 6), one of them without Testo. Importo and Prezzo hold the
// same amounts, so that a difference between two results can only come from the column type.
// Changing a row shifts the expected values in several tests.
const char* const kTables = R"(
CREATE TABLE "Voce" ("Id" INTEGER PRIMARY KEY AUTOINCREMENT, "Gruppo" LONG, "Testo" TEXT(20) COLLATE HYDTEXT,
  "Importo" DOUBLE, "Prezzo" CURRENCY, "Data" DATETIME);
CREATE TABLE "Vuota" ("Id" INTEGER PRIMARY KEY AUTOINCREMENT, "Importo" DOUBLE, "Testo" TEXT(20) COLLATE HYDTEXT);
INSERT INTO "Voce" VALUES
  (1, 1, 'a*', 0.125, 0.125, '2001-03-05 00:00:00'),
  (2, 2, 'AB', 0.375, 0.375, '2002-12-31 10:20:30'),
  (3, 3, 'ab', 0.1, 0.1, NULL),
  (4, 3, NULL, 0.2, 0.2, '1999-01-01 00:00:00'),
  (5, 4, 'zeta', NULL, NULL, NULL),
  (6, 3, 'Èrcole', 1000.5, 1000.5, NULL),
  (7, 4, NULL, 1.115, 1.115, NULL);
)";

class ValueQueries : public ::testing::Test {
protected:
    dao::Database* db() { return &file.db(); }

    TempHome home;
    ScriptedDialogs dialogs;
    // Members are built in declaration order, so the home and the dialogs are in place before the
    // database opens and outlive it.
    TempDatabase file{QString::fromUtf8(kTables)};
};

TEST_F(ValueQueries, CountOfTheGroupTheConditionKeeps) {
    EXPECT_EQ(data::GetValueCount("Voce", "Gruppo", "[Gruppo]=3", db()), 3);
    EXPECT_EQ(data::GetValueCount("Voce", "Gruppo", "[Gruppo]=9", db()), 0);
    // Without a condition the answer is the size of one group, not of the table: every Id is its
    // own group, hence 1 and not 7.
    EXPECT_EQ(data::GetValueCount("Voce", "Id", "", db()), 1);
    EXPECT_EQ(data::GetValueCount("Vuota", "Id", "", db()), 0);
    EXPECT_EQ(data::GetValueCount("Vuota", "Id", "   ", db()), 0);
    // Identity through the exact builder: a pattern character is ordinary, case is not.
    EXPECT_EQ(data::GetValueCount("Voce", "Testo", "[Testo] " + data::GetCriteriaEqual(Variant("A*"), dao::dbText), db()), 1);
    // Both 'AB' and 'ab' match. The next line shows that case is ignored for accented letters too,
    // and the last that an unclosed bracket is plain text rather than a broken pattern.
    EXPECT_EQ(data::GetValueCount("Voce", "Testo", "[Testo] " + data::GetCriteriaEqual(Variant("Ab"), dao::dbText), db()), 2);
    EXPECT_EQ(data::GetValueCount("Voce", "Testo", "[Testo] " + data::GetCriteriaEqual(Variant("èRCOLE"), dao::dbText), db()), 1);
    EXPECT_EQ(data::GetValueCount("Voce", "Testo", "[Testo] " + data::GetCriteriaEqual(Variant("[x"), dao::dbText), db()), 0);
}

// Exact halves round to the even digit: 0.125 gives 0,12 while 0.375 gives 0,38. A sum over no
// rows or over nulls only is 0, or the empty text when nullAsEmpty is set, and rounding does not
// change that.
TEST_F(ValueQueries, SumWithItsFlags) {
    const struct {
        const char* field;
        const char* condition;
        bool nullAsEmpty;
        bool round;
        const char* sum;  // as text: "" only for the empty-text result
    } cases[] = {
        {"Importo", "[Id]=99", false, false, "0"},
        {"Importo", "[Id]=99", true, false, ""},
        {"Importo", "[Id]=5", true, true, ""},
        {"Importo", "[Id]=1", false, false, "0,125"},
        {"Importo", "[Id]=1", false, true, "0,12"},
        {"Importo", "[Id]=2", false, true, "0,38"},
        {"Importo", "[Id] IN (3, 4)", false, true, "0,3"},
        {"Prezzo", "[Id]=1", false, true, "0,12"},
        {"Prezzo", "[Id]=2", false, true, "0,38"},
        {"Gruppo", "[Gruppo]=3", false, true, "9"},
        {"Importo", "", false, false, "1002,415"},
        {"Prezzo", "[Id]=7", false, true, "1,12"},   // money rounds its exact amount
        {"Importo", "[Id]=7", false, true, "1,11"},  // a Double its binary value, just below the half
    };
    for (const auto& c : cases) {
        const Variant sum = data::GetValueSum("Voce", c.field, c.condition, db(), c.nullAsEmpty, c.round);
        EXPECT_EQ(sum.toString(), QString::fromUtf8(c.sum)) << c.field << " " << c.condition;
        // The text alone can't tell a number from a string, so the type is checked as well: a
        // String is expected exactly where the expected text is empty.
        EXPECT_EQ(sum.type() == dao::VarType::String, *c.sum == 0) << c.condition;
    }
}

// In binary, 0.1 + 0.2 is slightly more than 0.3, so the same two rows tell the two kinds of sum
// apart.
TEST_F(ValueQueries, ASumOfMoneyIsExactMoneyAndASumOfDoublesStaysBinary) {
    const Variant money = data::GetValueSum("Voce", "Prezzo", "[Id] IN (3, 4)", db());
    EXPECT_EQ(money.type(), dao::VarType::Currency);
    // A tick is a ten-thousandth, so 0.1 + 0.2 is 1000 + 2000 = 3000 ticks.
    EXPECT_EQ(money.toCurrency(), dao::Currency::FromTicks(3000));
    const Variant real = data::GetValueSum("Voce", "Importo", "[Id] IN (3, 4)", db());
    EXPECT_EQ(real.type(), dao::VarType::Double);
    EXPECT_EQ(real.toDouble(), 0.1 + 0.2);
    // The comparison now happens inside the query. If the engine summed Prezzo in binary, HAVING
    // would drop the group and there would be no row to read.
    auto rs = db()->OpenRecordset("SELECT Count(*) AS N FROM [Voce] WHERE [Id] IN (3, 4) HAVING Sum([Prezzo]) = 0.3;");
    EXPECT_EQ(rs->Value("N").toLong(), 2);
}

TEST_F(ValueQueries, MaxAndFieldAsItalianText) {
    EXPECT_EQ(data::GetValueMax("Vuota", "Importo", "", db()), QString());
    EXPECT_EQ(data::GetValueMax("Voce", "Importo", "", db()), QStringLiteral("1000,5"));
    // Here the asterisk is a wildcard, so 'ab' in group 3 matches too. Taken literally it would
    // keep row 1 alone and give 1.
    EXPECT_EQ(data::GetValueMax("Voce", "Gruppo", "[Testo] Like 'a*'", db()), QStringLiteral("3"));
    // A time of day is written out when there is one; the midnight value of row 1 further down
    // comes back as the date alone.
    EXPECT_EQ(data::GetValueMax("Voce", "Data", "", db()), QStringLiteral("31/12/2002 10:20:30"));
    EXPECT_EQ(data::GetValueMax("Voce", "Testo", "[Gruppo]<4", db()), QStringLiteral("Èrcole"));
    EXPECT_EQ(data::GetValueMax("Voce", "Importo", "[Id]=5", db()), QString());

    // The order decides which of the group's three rows is read: descending by Importo starts at
    // 1000.5, ascending at 0.1.
    EXPECT_EQ(data::GetValueField("Voce", "Testo", "[Gruppo]=3", "[Importo] DESC", db()), QStringLiteral("Èrcole"));
    EXPECT_EQ(data::GetValueField("Voce", "Testo", "[Gruppo]=3", "[Importo]", db()), QStringLiteral("ab"));
    // A null field and a missing row give the same empty text, so a caller can't tell them apart
    // from the result.
    EXPECT_EQ(data::GetValueField("Voce", "Testo", "[Id]=4", "", db()), QString());
    EXPECT_EQ(data::GetValueField("Voce", "Testo", "[Id]=99", "", db()), QString());
    EXPECT_EQ(data::GetValueField("Voce", "Data", "[Id]=1", "", db()), QStringLiteral("05/03/2001"));
}

TEST_F(ValueQueries, TheMainDatabaseIsTheDefault) {
    data::DatabaseForm().Db = file.shared();
    EXPECT_EQ(data::GetValueCount("Voce", "Gruppo", "[Gruppo]=3"), 3);
    EXPECT_EQ(data::GetValueMax("Voce", "Gruppo", ""), QStringLiteral("4"));
    // The form outlives the test, so its reference is dropped here; otherwise later tests would
    // find this database as their default.
    data::DatabaseForm().Db.reset();
}

TEST_F(ValueQueries, AFailingQueryIsReportedAndTerminaReturnsTheValueSoFar) {
    dialogs.answer(dialogs::Answer::Abort);
    EXPECT_EQ(data::GetValueCount("Manca", "Id", "", db()), 0);
    dialogs.answer(dialogs::Answer::Abort);
    // After a failure the sum is the empty text, not 0, although no flag was passed.
    EXPECT_EQ(data::GetValueSum("Manca", "Id", "", db()), Variant(""));
    dialogs.answer(dialogs::Answer::Ignore);  // the open fails, then reading finds no record set
    dialogs.answer(dialogs::Answer::Abort);
    EXPECT_EQ(data::GetValueMax("Manca", "Id", "", db()), QString());
    dialogs.answer(dialogs::Answer::Abort);
    EXPECT_EQ(data::GetValueField("Voce", "Manca", "", "", db()), QString());

    const auto boxes = dialogs.shown(dialogs::ScriptedDialogService::Kind::Message);
    // Four calls but five boxes, because the ignored failure in GetValueMax leads to a second one.
    ASSERT_EQ(boxes.size(), 5u);
    const char* contexts[] = {"GetValueCount", "GetValueSum", "GetValueMax", "GetValueMax", "GetValueField"};
    for (std::size_t k = 0; k < boxes.size(); ++k)
        EXPECT_TRUE(boxes[k].text.contains(QStringLiteral("'%1'").arg(contexts[k]))) << boxes[k].text.toStdString();
}

TEST_F(ValueQueries, AFailureNamesTheActiveWindowBeforeTheOperation) {
    struct WithActiveWindow : data::MainWindowLink {
        QString ActiveFormCaption() const override { return QStringLiteral("Palazzine"); }
    } main;
    // The link is a local object, so the previous one must be put back before the test returns or
    // the global pointer would dangle.
    data::MainWindowLink* previous = data::SetMainWindow(&main);
    dialogs.answer(dialogs::Answer::Abort);
    data::GetValueCount("Manca", "Id", "", db());
    data::SetMainWindow(previous);

    const auto boxes = dialogs.shown(dialogs::ScriptedDialogService::Kind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("'Palazzine - GetValueCount'"))) << boxes[0].text.toStdString();
}

TEST_F(ValueQueries, CloseRecordsetEmptiesTheVariableAndNeverFails) {
    dao::RecordsetPtr none;
    data::CloseRecordset(none);
    EXPECT_EQ(none, nullptr);
    auto rs = file.db().OpenRecordset("Voce");
    // Closed beforehand, so that CloseRecordset meets a set that is no longer open.
    rs->Close();
    data::CloseRecordset(rs);
    EXPECT_EQ(rs, nullptr);
}

}  // namespace
