/*
 * Evaluates Jet expressions in SQLite after dao::TranslateJetSql has rewritten them, and compares
 * the results as text. Most tests go through Evaluate, which wraps an expression in a SELECT
 * without a table; the text it returns also tells an integer from a fraction, "3" from "3.0". The
 * test of failures prepares and steps its statements itself, because the error has to appear while
 * the statement runs, and its number is then recovered from SQLite's message. Each test opens a
 * database of its own, so none depends on another.
 */
#include "JetTestDatabase.h"

#include <QDateTime>
#include <QRegularExpression>

// The Jet functions as a query calls them, through the translator.
namespace {

// Null comes back as <null>, which keeps it apart from an empty text: Null & Null gives <null>,
// while Nz(Null) gives nothing at all. Rows are joined with a semicolon, so an unexpected second
// row would spoil the comparison.
QString Evaluate(JetTestDatabase& db, const char* jetExpression) {
    const QString sql = dao::TranslateJetSql(u"SELECT "_qs + QString::fromUtf8(jetExpression) + u" AS x"_qs);
    return db.Rows(sql).join(u';');
}

TEST(JetFunctions, ValuesAsJetGivesThem) {
    JetTestDatabase db;
    const struct {
        const char* jet;
        const char* result;
    } cases[] = {
        {"Null & Null", "<null>"},
        {"Null & 'a'", "a"},
        {"'a' & 1.5 & True", "a1,5-1"},
        {"#3/5/2001# & ''", "05/03/2001"},
        {"'x' & 2 + 3", "x5"},
        {"-42 & 'n' & 2147483647 & Null & 0", "-42n21474836470"},
        {"'Unità ' & 'è' & '2001-03-05 00:00:00'", "Unità è05/03/2001"},
        {"IIf(Null, 1, 2)", "2"},
        {"IIf(1 = 1, 'sì', 'no')", "sì"},
        {"IsNull(Null)", "-1"},
        {"IsNull('')", "0"},
        {"Nz(Null, 5)", "5"},
        {"Nz(Null)", ""},
        {"Not True", "0"},
        {"Not False", "-1"},
        {"True And False", "0"},
        {"1 < 2", "-1"},
        {"7 / 2", "3.5"},
        {"7 \\ 2", "3"},
        {"-2 ^ 2", "-4.0"},
        {"2 ^ -1", "0.5"},
        {"Year(#3/5/2001#)", "2001"},
        {"Month('05/03/2001')", "3"},
        {"Day(36955)", "5"},
        {"Year(Null)", "<null>"},
        {"UCase('àbc')", "ÀBC"},
        {"LCase(Null)", "<null>"},
        {"Left('Hydrova', 3)", "Hyd"},
        {"Right('Hydrova', 4)", "rova"},
        {"Mid('Hydrova', 4)", "rova"},
        {"Mid('Hydrova', 4, 2)", "ro"},
        {"Mid('Hydrova', 40, 2)", ""},
        {"Len('Unità')", "5"},
        {"Trim('  a b  ')", "a b"},
        {"CStr(12.5)", "12,5"},
        {"Str(12.5)", " 12.5"},
        {"Str(-3)", "-3"},
        {"Val(' 12.5 kg')", "12.5"},
        {"Val('abc')", "0.0"},
        {"CLng('12,5')", "12"},
        {"CLng(13.5)", "14"},
        {"CDbl('1.234,5')", "1234.5"},
        {"Int(-7.25)", "-8.0"},
        {"Format(1234.5, '#,##0.00')", "1.234,50"},
        {"Format(0.125, '0.00')", "0,13"},
        {"Format(1.005, '0.00')", "1,01"},
        {"Format(-3.5, '0.0')", "-3,5"},
        {"Format(-3.5, '0.0;(0.0)')", "(3,5)"},
        {"Format(0, '0.0;-0.0;\"zero\"')", "zero"},
        {"Format(-2, '0;\"meno \"0')", "meno 2"},
        {"Format(-2, '0;;\"zero\"')", "-2"},
        {"Format(5, '\"a;b\"0')", "a;b5"},
        {"Format(1234.5, '#,##0.00\" €\"')", "1.234,50 €"},
        {"Format(5, '\"n. 0#\" #')", "n. 0# 5"},
        {"Format(7, '\\#0')", "#7"},
        {"Format(5, '\"nulla\"')", "nulla"},
        {"Format(0.5, '#.##')", ",5"},
        {"Format(42, '00000')", "00042"},
        {"Format(0.256, '0.0%')", "25,6%"},
        {"Format(999.996, '0.00')", "1000,00"},
        {"Format(1234.5, 'Standard')", "1.234,50"},
        {"Format(#3/5/2001 14:07:09#, 'dd/mm/yyyy hh:nn:ss')", "05/03/2001 14:07:09"},
        {"Format(#3/5/2001#, 'd mmmm yyyy')", "5 marzo 2001"},
        {"Format(#3/5/2001#, 'dddd d mmm yy')", "lunedì 5 mar 01"},
        {"Format(#3/5/2001#, 'Short Date')", "05/03/2001"},
        {"Format(#3/5/2001 14:07:09#, 'hh:mm')", "14:07"},
        {"Format('2001-03-05 00:00:00')", "05/03/2001"},
        {"Format(12.5)", "12,5"},
        {"Format('abc', '>')", "ABC"},
        {"Format(Null, '0')", "<null>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(Evaluate(db, c.jet).toStdString(), c.result);
    }
}

TEST(JetFunctions, OperatorsFollowJetsRulesForTextsDatesAndFractions) {
    JetTestDatabase db;
    const struct {
        const char* jet;
        const char* result;
    } cases[] = {
        {"2 + 3", "5"},
        {"'a' + 'b'", "ab"},
        {"'1' + '2'", "12"},
        {"'1' + 2", "3.0"},
        {"'1,5' + 1", "2.5"},
        {"Null + 'a'", "<null>"},
        {"'A' + 'b' = 'ab'", "-1"},
        {"#3/5/2001# + 1", "2001-03-06 00:00:00"},
        {"1 + #3/5/2001#", "2001-03-06 00:00:00"},
        {"#3/5/2001# + '2'", "2001-03-07 00:00:00"},
        {"#3/5/2001# - 1.5", "2001-03-03 12:00:00"},
        {"#3/5/2001# - #3/1/2001#", "4.0"},
        {"#3/5/2001 18:00# - #3/5/2001#", "0.75"},
        {"Year(#12/31/2001# + 1)", "2002"},
        {"'3' * '2'", "6.0"},
        {"'1,5' * 2", "3.0"},
        {"-'5'", "-5.0"},
        {"7 / 2", "3.5"},
        {"7.5 \\ 2", "4"},
        {"6.5 \\ 2", "3"},
        {"-7.5 \\ 2", "-4"},
        {"7 \\ -2", "-3"},
        {"5.5 Mod 2", "0"},
        {"4.5 Mod 3", "1"},
        {"-7 Mod 3", "-1"},
        {"7 Mod -3", "1"},
        {"'7,5' Mod 4", "0"},
        {"Null Mod 2", "<null>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(Evaluate(db, c.jet).toStdString(), c.result);
    }
    // The same date arithmetic on a column instead of a literal. Row 1 holds 5 March 2001: 30 days
    // later is 4 April, past the first bound, and its difference from 1 January 2002 is negative,
    // so it stays.
    const QString sql = dao::TranslateJetSql(
        u"SELECT [Id] FROM Persona WHERE [Data] + 30 > #4/1/2001# AND [Data] - #1/1/2002# < 0 ORDER BY [Id]"_qs);
    EXPECT_EQ(db.Rows(sql).join(u';'), u"1;2;5;7"_qs) << sql.toStdString();
}

TEST(JetFunctions, NowAndDateInLocalTimeAsStoredDates) {
    JetTestDatabase db;
    const QString now = Evaluate(db, "Now()");
    const QString today = Evaluate(db, "Date()");
    // The stored form has neither fractions of a second nor a time zone.
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"_qs).match(now).hasMatch());
    EXPECT_EQ(today, QDate::currentDate().toString(u"yyyy-MM-dd"_qs) + u" 00:00:00"_qs);
    // The text is read back as local time, so where the local zone is not UTC a Now() in UTC would
    // miss by far more than the five seconds allowed for the run.
    const QDateTime read = QDateTime::fromString(now, u"yyyy-MM-dd HH:mm:ss"_qs);
    EXPECT_LE(std::abs(read.secsTo(QDateTime::currentDateTime())), 5);
}

// Every query that shows a date reads it from text: ISO with a blank or a "T"
// before the time, or Italian day first, blanks around ignored (also Unicode
// ones), the seconds optional; anything else is no date.
TEST(JetFunctions, DateTextsReadInEveryFormTheFunctionsAccept) {
    // Month, day and hour may have a single digit but minutes may not: '2001-03-05 10:2' is no
    // date, and Format hands such a text back unchanged instead of failing. The case that formats
    // one date three times checks that different patterns in one statement each give their own
    // result.
    JetTestDatabase db;
    const struct {
        const char* jet;
        const char* result;
    } cases[] = {
        {"Year(' 2001-3-5 ')", "2001"},
        {"Year('\u00a02001-03-05\u2003')", "2001"},
        {"Day('2001-03-05T10:20')", "5"},
        {"Format('2001-03-05T10:20', 'hh:nn')", "10:20"},
        {"Format('5/3/2001 9:07:30', 'dd/mm/yyyy hh:nn:ss')", "05/03/2001 09:07:30"},
        {"Month('05/03/2001')", "3"},
        {"Format('2001-03-05 10:2', 'yyyy')", "2001-03-05 10:2"},
        {"Format('x', 'yyyy')", "x"},
        {"Format(#3/5/2001#, 'yyyy') & Format(#3/5/2001#, 'mmmm') & Format(#3/5/2001#, 'yyyy')", "2001marzo2001"},
        {"Format(#3/5/2001 9:05:07#, 'd/m/yy h:n:s')", "5/3/01 9:5:7"},
        {"Format(#3/5/2001#, '\"anno\" yyyy \\d')", "anno 2001 d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(Evaluate(db, c.jet).toStdString(), c.result);
    }
}

TEST(JetFunctions, RunTimeErrorsFailTheStatement) {
    JetTestDatabase db;
    const struct {
        const char* jet;
        long number;
    } cases[] = {{"CStr(Null)", 94},      {"CLng(Null)", 94},      {"CLng('abc')", 13}, {"CLng(3000000000)", 6},
                 {"Year('abc')", 13},     {"Left('abc', -1)", 5},  {"Mid('abc', 0)", 5}, {"10 ^ 400", 6},
                 {"Val(Null)", 94},      {"'a' + 1", 13},         {"'a' - 'b'", 13},   {"'x' * 2", 13},
                 {"7 / 0", 11},          {"0 / 0", 6},            {"1 \\ 0", 11},     {"1 Mod 0.4", 11},
                 {"3000000000 \\ 2", 6}, {"Year('2001-03-05 10:2')", 13}, {"Year('2001-03-05 24:00')", 13},
                 {"Year('0099-01-01')", 13}, {"Year('12001-03-05')", 13}, {"Year('05/03/2001T10:20')", 13},
                 {"Year('2001-03-05 10:20:')", 13}, {"Year('5/3/01')", 13}, {"Year('2001-02-30')", 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql = dao::TranslateJetSql(u"SELECT "_qs + QString::fromUtf8(c.jet)).toUtf8();
        // Preparing must succeed, so that the error can only come from running the statement.
        ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), sql.constData(), -1, &statement, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_ERROR);
        // The message belongs to the connection's latest call, so it is read before another call
        // can replace it.
        EXPECT_EQ(dao::SqlFunctionErrorNumber(QString::fromUtf8(sqlite3_errmsg(db.Handle()))), c.number);
        sqlite3_finalize(statement);
    }
    // A message of SQLite's own maps to 0, which keeps it apart from the failures of the Jet
    // functions.
    EXPECT_EQ(dao::SqlFunctionErrorNumber(u"no such column: x"_qs), 0);
}

}  // namespace
