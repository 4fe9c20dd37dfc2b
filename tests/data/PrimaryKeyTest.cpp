/*
 * Checks how a semicolon-separated list of table names becomes the global PrimaryKey list, and how
 * that list turns into a WHERE condition. PrimaryKey_Initialize reads the key fields through the
 * database held by DatabaseForm(), so the fixture puts a temporary one there first. Values then
 * reach the entries either by hand or from a recordset through PrimaryKey_Refresh, and
 * PrimaryKey_GetCriteria joins them with an operator. The list is global state: each test
 * initializes it again before relying on its contents.
 */
#include "data/PrimaryKey.h"
#include "data/frmDatabase.h"

#include "TempDatabase.h"

#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

// The tables differ in the shape of their key: one autoincrement number, two numbers together, one
// text field, and no key at all. The SQL doubles the apostrophe, so the stored code is O'Brien.
const char* const kTables = R"(
CREATE TABLE "Hyd_Lettura" ("Id Lettura" INTEGER PRIMARY KEY AUTOINCREMENT, "Nota" TEXT(20) COLLATE HYDTEXT);
CREATE TABLE "Ana_Fornitore/Condominio" ("Id Fornitore" LONG NOT NULL, "Id Condominio" LONG NOT NULL,
  "Nota" TEXT(20) COLLATE HYDTEXT, PRIMARY KEY ("Id Fornitore", "Id Condominio"));
CREATE TABLE "Codice" ("Codice" TEXT(20) COLLATE HYDTEXT NOT NULL PRIMARY KEY, "Nome" TEXT(20) COLLATE HYDTEXT);
CREATE TABLE "Senza chiave" ("Valore" LONG);
INSERT INTO "Hyd_Lettura" VALUES (27, 'a'), (28, 'b'), (30, 'c');
INSERT INTO "Ana_Fornitore/Condominio" VALUES (5, 2, 'x'), (5, 3, 'y');
INSERT INTO "Codice" VALUES ('O''Brien', 'uno'), ('A*', 'due'), ('AB', 'tre');
)";

struct Entry {
    const char* table;
    const char* field;
    std::int16_t type;
};

class PrimaryKeyTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the database file already exists when the form
    // gets its share of it.
    PrimaryKeyTest() { data::DatabaseForm().Db = file.shared(); }
    // Drops the form's share before the members go, so the global form does not keep the database
    // alive after its folder is removed.
    ~PrimaryKeyTest() override { data::DatabaseForm().Db.reset(); }

    // The size is asserted first because the loop indexes PrimaryKey by the expected count. A
    // failed assert leaves only this helper, not the test that called it.
    void ExpectEntries(const std::vector<Entry>& expected) {
        ASSERT_EQ(data::PrimaryKey.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(data::PrimaryKey[k].TableName, QString::fromUtf8(expected[k].table)) << k;
            EXPECT_EQ(data::PrimaryKey[k].FieldName, QString::fromUtf8(expected[k].field)) << k;
            EXPECT_EQ(data::PrimaryKey[k].FieldType, expected[k].type) << k;
            EXPECT_EQ(data::PrimaryKey[k].FieldValue, QString()) << k;
        }
    }

    // Runs the criteria as real SQL, which shows that the generated text parses and selects the
    // intended rows, beyond merely matching a string.
    int CountWhere(const QString& table, const QString& criteria) {
        auto rs = file.db().OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE %2;").arg(table, criteria));
        int count = 0;
        for (; !rs->Eof(); rs->MoveNext()) ++count;
        return count;
    }

    TempHome home;
    ScriptedDialogs dialogs;
    TempDatabase file{QString::fromUtf8(kTables)};
};

TEST_F(PrimaryKeyTest, KeysOfEveryTableInOrder) {
    // Blanks around a name are dropped. Entries follow the order of the list and, within a table,
    // the order of the key fields.
    data::PrimaryKey_Initialize(" Ana_Fornitore/Condominio ;Hyd_Lettura");
    ExpectEntries({{"Ana_Fornitore/Condominio", "Id Fornitore", dao::dbLong},
                   {"Ana_Fornitore/Condominio", "Id Condominio", dao::dbLong},
                   {"Hyd_Lettura", "Id Lettura", dao::dbLong}});

    // A table without a key adds no entry, and the three entries of the previous call are
    // replaced, not extended.
    data::PrimaryKey_Initialize("Senza chiave;Codice");
    ExpectEntries({{"Codice", "Codice", dao::dbText}});
}

TEST_F(PrimaryKeyTest, CriteriaOnEveryKeyField) {
    data::PrimaryKey_Initialize("Ana_Fornitore/Condominio");
    data::PrimaryKey[0].FieldValue = "5";
    // The blanks around the number do not reach the criteria: " 2 " comes out as 2.
    data::PrimaryKey[1].FieldValue = " 2 ";
    EXPECT_EQ(data::PrimaryKey_GetCriteria("="), QStringLiteral("[Id Fornitore] = 5 AND [Id Condominio] = 2"));
    EXPECT_EQ(CountWhere("Ana_Fornitore/Condominio", data::PrimaryKey_GetCriteria("=")), 1);
    // The operator applies to each field separately: Fornitore >= 5 AND Condominio >= 2 takes both
    // (5, 2) and (5, 3).
    EXPECT_EQ(CountWhere("Ana_Fornitore/Condominio", data::PrimaryKey_GetCriteria(">=")), 2);

    data::PrimaryKey_Initialize("Hyd_Lettura");
    // A key field with no value gives Is Null whatever the operator is.
    for (const char* op : {"=", "<=", ">="})
        EXPECT_EQ(data::PrimaryKey_GetCriteria(op), QStringLiteral("[Id Lettura] Is Null")) << op;
    data::PrimaryKey[0].FieldValue = "27";
    EXPECT_EQ(data::PrimaryKey_GetCriteria(">="), QStringLiteral("[Id Lettura] >= 27"));

    data::PrimaryKey_Initialize("Codice");
    // Text values are quoted and an inner apostrophe is doubled, otherwise it would end the
    // literal early.
    data::PrimaryKey[0].FieldValue = "O'Brien";
    EXPECT_EQ(data::PrimaryKey_GetCriteria("="), QStringLiteral("[Codice] = 'O''Brien'"));
    EXPECT_EQ(CountWhere("Codice", data::PrimaryKey_GetCriteria("=")), 1);
}

TEST_F(PrimaryKeyTest, RefreshReadsTheCurrentRecordAndKeepsWhatItCannotRead) {
    data::PrimaryKey_Initialize("Ana_Fornitore/Condominio;Hyd_Lettura");
    data::PrimaryKey[2].FieldValue = "old";
    // Descending order makes (5, 3) the current record, so a 3 in the second entry can only come
    // from that row.
    auto rs = file.db().OpenRecordset("SELECT * FROM [Ana_Fornitore/Condominio] ORDER BY [Id Condominio] DESC;");
    data::PrimaryKey_Refresh(*rs);
    EXPECT_EQ(data::PrimaryKey[0].FieldValue, QStringLiteral("5"));
    EXPECT_EQ(data::PrimaryKey[1].FieldValue, QStringLiteral("3"));
    EXPECT_EQ(data::PrimaryKey[2].FieldValue, QStringLiteral("old"));

    // With no current record the refresh leaves the earlier values in place.
    auto empty = file.db().OpenRecordset("SELECT * FROM [Ana_Fornitore/Condominio] WHERE [Id Fornitore] = 0;");
    data::PrimaryKey_Refresh(*empty);
    EXPECT_EQ(data::PrimaryKey[1].FieldValue, QStringLiteral("3"));
}

TEST_F(PrimaryKeyTest, AnUnknownTableIsReported) {
    // Ignore skips the missing table and goes on with the next name in the list.
    dialogs.answer(dialogs::Answer::Ignore);
    data::PrimaryKey_Initialize("Manca;Hyd_Lettura");
    ExpectEntries({{"Hyd_Lettura", "Id Lettura", dao::dbLong}});

    // Abort stops at the missing table: the entry read before it stays, and Codice is not reached.
    dialogs.answer(dialogs::Answer::Abort);
    data::PrimaryKey_Initialize("Hyd_Lettura;Manca;Codice");
    ExpectEntries({{"Hyd_Lettura", "Id Lettura", dao::dbLong}});

    const auto boxes = dialogs.shown(dialogs::ScriptedDialogService::Kind::Message);
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) EXPECT_TRUE(box.text.contains("'PrimaryKey_Initialize'")) << box.text.toStdString();
}

}  // namespace
