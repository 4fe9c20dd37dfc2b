/*
 * Builds a small database and runs against it the conditions that the criteria functions write, so
 * what gets checked is the rows selected and not the text. A value and a field type go through
 * GetCriteriaLike, GetCriteriaEqual or GetCriteriaFilter, the result is placed after a field name,
 * and the ids that come back are compared with a list. One set of rows serves the three functions,
 * so A* can be seen as a pattern in the first and as text in the others. A last test asks SQLite
 * for its query plan, to prove that filter conditions can use an index.
 */
#include "data/Criteria.h"

#include "TempDatabase.h"

#include "platform/dao/Constants.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Statement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using dao::Variant;

// The id lists below depend on these rows, which are chosen as near misses of one another. Rows 1
// and 2 share a day, but row 2 has a time; row 8 has a NUL character inside its text and a date in
// 1950; rows 9 and 10 hold 2^53 and 2^53 + 1, which a double cannot tell apart. A new row must be
// added to the list of each case it satisfies, the Is Null ones included.
const char* const kRows = R"(
CREATE TABLE "Voce" ("Id" INTEGER PRIMARY KEY AUTOINCREMENT, "Testo" TEXT(20) COLLATE HYDTEXT,
  "Numero" DOUBLE, "Data" DATETIME, "Flag" BIT, "Codice" LONG);
INSERT INTO "Voce" ("Id", "Testo", "Numero", "Data", "Flag") VALUES
  (1, 'a*', 12, '2001-03-05 00:00:00', -1),
  (2, 'AB', 1000, '2001-03-05 10:20:30', 0),
  (3, '[x', 12.5, '2001-03-06 00:00:00', 0),
  (4, 'a"b', -3, NULL, -1),
  (5, NULL, NULL, NULL, 0),
  (6, ' * ', 0, '2002-01-01 00:00:00', 0),
  (7, 'O''Brien', 0.1, '2002-01-01 00:00:00', 0),
  (8, 'a' || char(0) || 'b', NULL, '1950-06-01 00:00:00', 0);
INSERT INTO "Voce" VALUES (9, NULL, NULL, NULL, 0, 9007199254740992), (10, NULL, NULL, NULL, 0, 9007199254740993);
)";

// The ids must be in ascending order, because Select sorts by Id and the vectors are compared
// element by element.
struct Case {
    const char* field;
    Variant value;
    std::int16_t type;
    std::vector<int> ids;
};

class CriteriaQuery : public ::testing::Test {
protected:
    std::vector<int> Select(const QString& field, const QString& criteria) {
        std::vector<int> ids;
        // Both arguments go into one arg call, so a percent sign and digit inside the criteria are
        // not taken for a place marker.
        auto rs = file.db().OpenRecordset(QStringLiteral("SELECT [Id] FROM [Voce] WHERE [%1] %2 ORDER BY [Id];")
                                              .arg(field, criteria));
        for (; !rs->Eof(); rs->MoveNext()) ids.push_back(rs->Value(QStringLiteral("Id")).toLong());
        return ids;
    }

    TempDatabase file{QString::fromUtf8(kRows)};
};

TEST_F(CriteriaQuery, LikeSelectsTheRowsItSays) {
    // Text that does not convert to the field's type becomes Is Null: 12a on Numero gives 5, 8, 9
    // and 10, the rows with no number. The star skips nulls, so on Numero it leaves out those same
    // rows. The date 5 March 2001 finds row 1 but not row 2, whose time is 10:20:30.
    const Case cases[] = {
        {"Testo", Variant("*"), dao::dbText, {1, 2, 3, 4, 6, 7, 8}},
        {"Numero", Variant("*"), dao::dbDouble, {1, 2, 3, 4, 6, 7}},
        {"Numero", Variant("12"), dao::dbDouble, {1}},
        {"Numero", Variant("1.000"), dao::dbDouble, {2}},
        {"Numero", Variant("12,5"), dao::dbDouble, {3}},
        {"Numero", Variant("-3"), dao::dbDouble, {4}},
        {"Numero", Variant("0,1"), dao::dbDouble, {7}},
        {"Numero", Variant("12a"), dao::dbDouble, {5, 8, 9, 10}},
        {"Testo", Variant("  "), dao::dbText, {5, 9, 10}},
        {"Testo", Variant(" * "), dao::dbText, {6}},
        {"Testo", Variant("a\"b"), dao::dbText, {4}},
        {"Testo", Variant("o'brien"), dao::dbText, {7}},
        {"Testo", Variant("A*"), dao::dbText, {1, 2, 4, 8}},
        {"Data", Variant(QDate(2001, 3, 5)), dao::dbDate, {1}},
        {"Data", Variant("06/03/2001"), dao::dbDate, {3}},
        {"Data", Variant("x"), dao::dbDate, {4, 5, 9, 10}},
        {"Data", Variant(QDate(50, 6, 1)), dao::dbDate, {4, 5, 9, 10}},
        {"Testo", Variant(QStringLiteral("A") + QChar(0) + QStringLiteral("*")), dao::dbText, {8}},
        {"Codice", Variant("9007199254740993"), dao::dbLong, {10}},
        {"Flag", Variant(0), dao::dbBoolean, {2, 3, 5, 6, 7, 8, 9, 10}},
        {"Flag", Variant(true), dao::dbBoolean, {1, 4}},
    };
    for (const auto& c : cases) {
        const QString criteria = data::GetCriteriaLike(c.value, c.type);
        EXPECT_EQ(Select(QString::fromUtf8(c.field), criteria), c.ids) << criteria.toStdString();
    }
}

TEST_F(CriteriaQuery, EqualFindsTheValueItselfIgnoringCaseOnly) {
    // Pattern characters are plain text here: A* finds row 1 and not AB, and a lone star finds
    // nothing, since row 6 has spaces around its star. Null becomes Is Null, because an equality
    // with null would match no row.
    const Case cases[] = {
        {"Testo", Variant("A*"), dao::dbText, {1}},
        {"Testo", Variant("ab"), dao::dbText, {2}},
        {"Testo", Variant("[x"), dao::dbText, {3}},
        {"Testo", Variant("[X"), dao::dbText, {3}},
        {"Testo", Variant("A\"B"), dao::dbText, {4}},
        {"Testo", Variant("*"), dao::dbText, {}},
        {"Testo", Variant("?B"), dao::dbText, {}},
        {"Testo", Variant("o'brien"), dao::dbText, {7}},
        {"Testo", Variant::Null(), dao::dbText, {5, 9, 10}},
        {"Testo", Variant(QStringLiteral("A") + QChar(0) + QStringLiteral("B")), dao::dbText, {8}},
        {"Codice", Variant(9007199254740993LL), dao::dbLong, {10}},
        {"Numero", Variant("1.000"), dao::dbDouble, {2}},
        {"Numero", Variant(0.1), dao::dbDouble, {7}},
        {"Data", Variant(QDate(2001, 3, 5)), dao::dbDate, {1}},
        {"Data", Variant(QDateTime(QDate(2001, 3, 5), QTime(10, 20, 30))), dao::dbDate, {2}},
        {"Flag", Variant(true), dao::dbBoolean, {1, 4}},
    };
    for (const auto& c : cases) {
        const QString criteria = data::GetCriteriaEqual(c.value, c.type);
        EXPECT_EQ(Select(QString::fromUtf8(c.field), criteria), c.ids) << criteria.toStdString();
    }
}

TEST_F(CriteriaQuery, FilterFindsThePatternCharactersAsTextAndTheStarAsAll) {
    // With spaces around it the star is compared as text and finds row 6 alone. 12a selects the
    // rows without a number, so a value of the wrong type still gives a condition that runs.
    const Case cases[] = {
        {"Testo", Variant("*"), dao::dbText, {1, 2, 3, 4, 6, 7, 8}},
        {"Testo", Variant("A*"), dao::dbText, {1}},
        {"Testo", Variant(" * "), dao::dbText, {6}},
        {"Testo", Variant("?B"), dao::dbText, {}},
        {"Testo", Variant("[X"), dao::dbText, {3}},
        {"Numero", Variant("12"), dao::dbDouble, {1}},
        {"Numero", Variant("12a"), dao::dbDouble, {5, 8, 9, 10}},
        {"Codice", Variant("9007199254740993"), dao::dbLong, {10}},
    };
    for (const auto& c : cases) {
        const QString criteria = data::GetCriteriaFilter(c.value, c.type);
        EXPECT_EQ(Select(QString::fromUtf8(c.field), criteria), c.ids) << criteria.toStdString();
    }
}

// The windows filter their rows by ids and codes on every load: the condition,
// translated as the record sets translate it, finds them through the index of
// the parent's key and the code, as the program's tables index them.
TEST(CriteriaPlan, AFilterByIdAndCodeReadsThroughTheIndex) {
    TempDatabase file{QStringLiteral(
        "CREATE TABLE \"Palazzina\" (\"Id Palazzina\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Id Condominio\" LONG, "
        "\"Codice palazzina\" TEXT(1) COLLATE HYDTEXT);"
        "CREATE INDEX \"Palazzina: Id Condominio, Codice palazzina\" ON \"Palazzina\" (\"Id Condominio\", "
        "\"Codice palazzina\");")};
    // The first condition uses the leading index column alone, the second both columns.
    const QString conditions[] = {
        QStringLiteral("[Id Condominio] ") + data::GetCriteriaFilter(Variant("12"), dao::dbLong),
        QStringLiteral("[Id Condominio] ") + data::GetCriteriaFilter(Variant(12), dao::dbLong) +
            QStringLiteral(" AND [Codice palazzina] ") + data::GetCriteriaFilter(Variant("?"), dao::dbText),
    };
    for (const QString& condition : conditions) {
        const QString sql = dao::TranslateJetSql(QStringLiteral("SELECT * FROM [Palazzina] WHERE ") + condition + ';');
        dao::Statement plan(file.db().connection(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        // Column 3 of a plan row is SQLite's readable description. SEARCH means that rows are
        // located by key, where SCAN would mean reading the whole table.
        QStringList steps;
        while (plan.step()) steps << plan.text(3);
        ASSERT_EQ(steps.size(), 1) << condition.toStdString();
        EXPECT_TRUE(steps[0].startsWith(QStringLiteral("SEARCH")) && steps[0].contains(QStringLiteral("INDEX")))
            << condition.toStdString() << ": " << steps[0].toStdString();
    }
}

}  // namespace
