#include "registry/state/CodeSeries.h"
#include "support/ProgramDatabase.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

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
    database.addPalazzina(first, QStringLiteral("b"));
    const QString d = database.addPalazzina(second, QStringLiteral("D"));
    database.addScala(a, QStringLiteral("A"));
    database.addScala(d, QStringLiteral("Q"));

    EXPECT_EQ(registry::GetCodicePalazzina(first), "C");
    EXPECT_EQ(registry::GetCodicePalazzina(second), "E");
    EXPECT_EQ(registry::GetCodiceScala(a), "B");
    EXPECT_EQ(registry::GetCodiceScala(d), "R");
    EXPECT_EQ(registry::GetCodiceScala(database.addPalazzina(second, QStringLiteral("E"))), "A");
    // A building that is not stored, or every building, has no code of its own.
    EXPECT_EQ(registry::GetCodiceScala(QStringLiteral("*")), "");
    EXPECT_EQ(registry::GetCodiceScala(QString()), "");
}

}  // namespace
