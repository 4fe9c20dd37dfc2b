/*
 * Checks how the next free code for a building or a staircase is proposed. NextCode works on a
 * plain list of codes and is tested with a table of cases; GetCodicePalazzina and GetCodiceScala
 * read the codes of one parent from the database and are tested on a small one built here. An
 * empty result means that no code can be proposed, either because the series is used up or because
 * the codes could not be read.
 */
#include "registry/state/CodeSeries.h"
#include "support/ProgramDatabase.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Both ends are included, so 'A' to 'Z' gives 26 codes of one character each.
QStringList Range(char first, char last) {
    QStringList codes;
    for (char c = first; c <= last; ++c) codes << QString(QChar(c));
    return codes;
}

struct NextCodeCase {
    const char* name;
    QStringList codes;
    QString next;
};

void PrintTo(const NextCodeCase& c, std::ostream* out) { *out << c.name; }

class NextCodeTest : public ::testing::TestWithParam<NextCodeCase> {};

TEST_P(NextCodeTest, FollowsTheSeriesOfLettersThenDigits) { EXPECT_EQ(registry::NextCode(GetParam().codes), GetParam().next); }

// The highest code in use decides, with digits ranking after letters: A, B, D gives E although C
// is free, and Z, 0, 1 gives 2. After 9 nothing follows, even when 9 is the only code. Codes that
// are not a single letter A to Z or digit are skipped, so if nothing else is left the series
// starts at A.
INSTANTIATE_TEST_SUITE_P(
    Codes, NextCodeTest,
    ::testing::Values(NextCodeCase{"None", {}, "A"}, NextCodeCase{"GapsAreNotFilled", {"A", "B", "D"}, "E"},
                      NextCodeCase{"AfterZComesZero", Range('A', 'Z'), "0"},
                      NextCodeCase{"NothingLeftAfterNine", Range('A', 'Z') + Range('0', '9'), ""},
                      NextCodeCase{"DigitsOnlyEndAtNine", {"9"}, ""}, NextCodeCase{"DigitsOnlyGoOn", {"3"}, "4"},
                      NextCodeCase{"PastedLowerCaseGivesUpperCase", {"a"}, "B"},
                      NextCodeCase{"DigitsAfterZContinue", {"Z", "0", "1"}, "2"},
                      NextCodeCase{"CodesOutsideTheSeriesAreIgnored", {"B", "È", "#", "ab", " "}, "C"},
                      NextCodeCase{"OnlyCodesOutsideTheSeries", {"È", "?"}, "A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodeSeriesTest, ReadsOnlyTheCodesOfItsOwnParent) {
    ScriptedDialogs dialogs;
    ProgramDatabase database;
    const QString admin = database.addAdministrator(1, QStringLiteral("Rossi"));
    const QString first = database.addCondominio(admin, QStringLiteral("C01"));
    const QString second = database.addCondominio(admin, QStringLiteral("C02"));
    const QString a = database.addPalazzina(first, QStringLiteral("A"));
    // Stored in lower case, yet it counts as "B", so the next building is "C".
    database.addPalazzina(first, QStringLiteral("b"));
    const QString d = database.addPalazzina(second, QStringLiteral("D"));
    database.addScala(a, QStringLiteral("A"));
    database.addScala(d, QStringLiteral("Q"));

    EXPECT_EQ(registry::GetCodicePalazzina(first), "C");
    EXPECT_EQ(registry::GetCodicePalazzina(second), "E");
    EXPECT_EQ(registry::GetCodiceScala(a), "B");
    EXPECT_EQ(registry::GetCodiceScala(d), "R");
    // A building without staircases starts at "A". It is added only after the second condominium
    // was asked for its next code, since its "E" would change that answer.
    EXPECT_EQ(registry::GetCodiceScala(database.addPalazzina(second, QStringLiteral("E"))), "A");
    // A building that is not stored, or every building, has no code of its own.
    EXPECT_EQ(registry::GetCodiceScala(QStringLiteral("*")), "");
    EXPECT_EQ(registry::GetCodiceScala(QString()), "");
}

// While another program holds the file the codes cannot be read: after the
// error box answered Ignora no code is proposed, never "A" from codes that
// were not read, the code the condominium's building already has.
TEST(CodeSeriesTest, CodesNotReadGiveNoCode) {
    ScriptedDialogs dialogs;
    ProgramDatabase database;
    const QString first = database.addCondominio(database.addAdministrator(1, QStringLiteral("Rossi")), QStringLiteral("C01"));
    const QString a = database.addPalazzina(first, QStringLiteral("A"));
    database.addScala(a, QStringLiteral("A"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(database.path().toUtf8().constData(), &other), SQLITE_OK);
    // An exclusive transaction on a second connection keeps the program's own connection from
    // reading.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    // One answer for each of the two calls below, as each reports its own failure.
    dialogs.answer(dialogs::Answer::Ignore).answer(dialogs::Answer::Ignore);

    EXPECT_EQ(registry::GetCodicePalazzina(first), "");
    EXPECT_EQ(registry::GetCodiceScala(a), "");
    // Releases the lock and closes the second connection before the database object is destroyed.
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[0].contains("Nel modulo 'GetCodicePalazzina'")) << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(dialogs.messages()[1].contains("Nel modulo 'GetCodiceScala'")) << dialogs.messages()[1].toStdString();
}

}  // namespace
