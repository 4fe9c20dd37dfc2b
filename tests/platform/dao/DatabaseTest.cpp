/*
 * Tests the database object as callers use it: opening record sets, running action statements,
 * transactions through the workspace, and reading table definitions. Each test starts from the
 * fixture's three condominiums and three buildings, and the expected counts follow from those
 * rows. Effects are often checked with Stored, so that a result held only in the layer above
 * SQLite would not pass.
 */
#include "DaoFixture.h"

#include <QFile>

namespace {

using dao::Variant;

class Database : public DaoFixture {};

TEST_F(Database, OpenRecordsetTakesOnlyTablesAndSelects) {
    EXPECT_EQ(db_->OpenRecordset("[Condominio]")->RecordCount(), 3);
    // The name matches in any case, and UpdateTable answers with the spelling used in the schema.
    EXPECT_EQ(db_->OpenRecordset("condominio")->UpdateTable(), "Condominio");
    for (const char* statement : {"DELETE * FROM [Condominio]", "UPDATE [Condominio] SET [Numero] = 1",
                                  "INSERT INTO [Condominio] ([Nome]) VALUES ('x')", "DROP TABLE [Condominio]"})
        EXPECT_EQ(DaoErrorNumber([&] { db_->OpenRecordset(statement); }), dao::err::InvalidOperation) << statement;
    // The statements must be refused before they run; the table still has its three rows.
    EXPECT_EQ(Stored("SELECT count(*) FROM [Condominio]"), "3");
    EXPECT_EQ(DaoErrorNumber([&] { db_->OpenRecordset("Inesistente"); }), dao::err::TableNotFound);
    EXPECT_EQ(DaoErrorNumber([&] { db_->Execute("SELECT * FROM [Condominio]"); }), dao::err::CannotExecuteSelect);
}

TEST_F(Database, ExecuteCountsRecordsAndFailsOnErrorOnlyWhenAsked) {
    // The numbers are 3, 1 and 2, so two rows lie above 1.
    EXPECT_EQ(db_->Execute("UPDATE [Condominio] SET [Numero] = [Numero] + 1 WHERE [Numero] > 1", dao::dbFailOnError), 2);
    EXPECT_EQ(db_->RecordsAffected(), 2);
    const QString orphan = "INSERT INTO [Palazzina] ([Id Condominio], [Codice]) VALUES (99, 'A')";
    EXPECT_EQ(DaoErrorNumber([&] { db_->Execute(orphan, dao::dbFailOnError); }), dao::err::RelatedRecordRequired);
    // The same orphan row without the flag: the broken relation raises nothing, and only the count
    // of 0 tells that no row went in. A missing table, further down, is raised even without the
    // flag.
    EXPECT_EQ(DaoErrorNumber([&] { db_->Execute(orphan); }), 0);
    EXPECT_EQ(db_->RecordsAffected(), 0);
    EXPECT_EQ(Stored("SELECT count(*) FROM [Palazzina]"), "3");
    EXPECT_EQ(DaoErrorNumber([&] { db_->Execute("UPDATE [Nessuna] SET [A] = 1"); }), dao::err::TableNotFound);
}

TEST_F(Database, TheJetDialectRunsThroughTheLayer) {
    // Date literals put the month first, so #3/5/2002# is 5 March. Like ignores case and takes *
    // as its wildcard, so "b*" picks Borgo alone, and it becomes the only active row.
    db_->Execute("UPDATE Condominio SET Condominio.[Data] = #3/5/2002#, [Attivo] = True WHERE [Nome] Like \"b*\";",
                 dao::dbFailOnError);
    // The & operator joins text and number into "Borgo 1". DISTINCTROW, the doubled space and the
    // closing semicolon must all be accepted as they stand.
    auto rs = db_->OpenRecordset("SELECT DISTINCTROW [Nome] & ' ' & [Numero] AS [Testo], [Data] FROM [Condominio] "
                                 "WHERE [Attivo] = True ORDER BY  [Nome] ;");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Value("Testo").toString(), "Borgo 1");
    EXPECT_TRUE(rs->Value("Data") == Variant(QDate(2002, 3, 5)));
    EXPECT_EQ(rs->Fields("Data").Type(), dao::dbDate);
    // The criteria may name a column that exists only as an alias in the query, here Testo.
    rs->FindFirst("[Data] = #3/5/2002# AND [Testo] Like \"B*\"");
    EXPECT_FALSE(rs->NoMatch());
    EXPECT_EQ(db_->Execute("DELETE * FROM [Palazzina] WHERE [Codice] Is Null OR [Codice] = 'B'", dao::dbFailOnError), 1);
}

TEST_F(Database, ParametersAreBoundNotPastedIntoTheText) {
    // Holds a quote, wildcards and a date mark; pasted into the statement, the quote alone would
    // end the literal early.
    const QString odd = "O'Hara *[?]#";
    db_->Execute("INSERT INTO [Condominio] ([Nome]) VALUES (?)", {Variant(odd)}, dao::dbFailOnError);
    // Values fill the question marks in order. The name is given in upper case and still matches,
    // through the column's collation, while the value read back keeps its original case.
    auto rs = db_->OpenRecordset("SELECT * FROM [Condominio] WHERE [Nome] = ? AND [Id Condominio] > ?",
                                 {Variant(odd.toUpper()), Variant(0)});
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Value("Nome").toString(), odd);
    rs->Edit();  // the parameters still hold when the row is read again
    rs->setValue("Numero", 5);
    rs->Update();
    // Moves by no rows, which reads the current record again with the same bound values.
    rs->Move(0);
    EXPECT_EQ(rs->Value("Numero").toLong(), 5);
}

TEST_F(Database, ARolledBackTransactionLeavesNothingBehind) {
    workspace_.BeginTrans();
    auto rs = db_->OpenRecordset("Condominio");
    rs->AddNew();
    rs->setValue("Nome", "Provvisorio");
    rs->Update();
    // Changes made through a record set and through Execute belong to the same transaction, so one
    // rollback must undo both.
    db_->Execute("DELETE FROM [Palazzina]", dao::dbFailOnError);
    workspace_.Rollback();
    EXPECT_EQ(Stored("SELECT count(*) FROM [Condominio]"), "3");
    EXPECT_EQ(Stored("SELECT count(*) FROM [Palazzina]"), "3");

    workspace_.BeginTrans();
    db_->Execute("DELETE FROM [Palazzina] WHERE [Codice] = 'B'", dao::dbFailOnError);
    workspace_.CommitTrans();
    EXPECT_EQ(Stored("SELECT count(*) FROM [Palazzina]"), "2");
    // The commit closed the only open level, so a rollback has nothing to act on.
    EXPECT_EQ(DaoErrorNumber([&] { workspace_.Rollback(); }), dao::err::NoTransaction);
}

TEST_F(Database, AWorkspaceTransactionSpansItsDatabases) {
    const QString second = dir_.filePath("second.mdb");
    // This connection lives only for the statement; it creates the file and its table so that the
    // workspace can then open it.
    dao::Connection::Open(second, true)->exec("CREATE TABLE [T] ([N] LONG)");
    auto other = workspace_.OpenDatabase(second);
    workspace_.BeginTrans();
    other->Execute("INSERT INTO [T] VALUES (1)", dao::dbFailOnError);
    db_->Execute("DELETE FROM [Palazzina]", dao::dbFailOnError);
    // One call must undo the insert in the second file as well as the delete in the first.
    workspace_.Rollback();
    EXPECT_EQ(other->OpenRecordset("T")->RecordCount(), 0);
    EXPECT_EQ(Stored("SELECT count(*) FROM [Palazzina]"), "3");
}

TEST_F(Database, AMissingFileIsReportedAndNotCreated) {
    const QString missing = dir_.filePath("Hydrova.MDB");
    EXPECT_EQ(DaoErrorNumber([&] { workspace_.OpenDatabase(missing); }), dao::err::FileNotFound);
    EXPECT_FALSE(QFile::exists(missing));
}

// Windows read the table definitions each time they open; what they get
// follows every change of the schema, by the program or by another one.
TEST_F(Database, TableDefsFollowEveryChangeOfTheSchema) {
    // A snapshot: it still lacks the new table after the schema has changed, while a fresh call
    // shows it.
    const auto before = db_->TableDefs();
    EXPECT_FALSE(before.Contains("Nuova"));
    db_->connection().exec("CREATE TABLE [Nuova] ([A] LONG)");
    EXPECT_TRUE(db_->TableDefs().Contains("Nuova"));
    EXPECT_FALSE(before.Contains("Nuova"));

    sqlite3* other = nullptr;
    // Changes the schema through a handle the layer knows nothing about, as another program would,
    // so definitions kept from the previous call would be out of date.
    ASSERT_EQ(sqlite3_open(path_.toUtf8().constData(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "ALTER TABLE [Nuova] ADD COLUMN [B] TEXT(5)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    const auto after = db_->TableDefs();
    // Stops the test when the column is missing; otherwise a negative index, cast to an unsigned
    // type, would reach far outside the list on the next line.
    ASSERT_GE(after["Nuova"].FieldIndex("B"), 0);
    EXPECT_EQ(after["Nuova"].Fields[std::size_t(after["Nuova"].FieldIndex("B"))].Size, 5);
}

TEST_F(Database, TableDefsGiveTypesSizesAndKeyOrder) {
    // The columns are declared B, A but the key is (A, B); PrimaryKey must follow the order of the
    // key.
    db_->connection().exec("CREATE TABLE [Link] ([B] LONG, [A] LONG, [Nota] TEXT(7) COLLATE HYDTEXT NOT NULL, "
                           "PRIMARY KEY ([A], [B]))");
    const auto defs = db_->TableDefs();
    EXPECT_TRUE(defs.Contains("link"));
    EXPECT_EQ(defs["Link"].PrimaryKey, QStringList({"A", "B"}));
    const auto& link = defs["Link"];
    EXPECT_TRUE(link.Fields[std::size_t(link.FieldIndex("Nota"))].Required);
    const auto& condominio = defs["Condominio"];
    EXPECT_EQ(condominio.PrimaryKey, QStringList({"Id Condominio"}));
    // Size is the declared length for text, the width in bytes for fixed types and 0 for a memo.
    // The definitions and an open record set are held to the same table of values.
    const struct {
        const char* field;
        int type;
        int size;
    } expected[] = {{"Id Condominio", dao::dbLong, 4}, {"Nome", dao::dbText, 20},   {"Attivo", dao::dbBoolean, 1},
                    {"Quota", dao::dbCurrency, 8},     {"Piani", dao::dbInteger, 2}, {"Numero", dao::dbLong, 4},
                    {"Tasso", dao::dbDouble, 8},       {"Data", dao::dbDate, 8},     {"Nota", dao::dbMemo, 0}};
    auto rs = db_->OpenRecordset("Condominio");
    EXPECT_EQ(rs->Fields().Count(), 9);
    for (const auto& e : expected) {
        const auto& def = condominio.Fields[std::size_t(condominio.FieldIndex(e.field))];
        EXPECT_EQ(def.Type, e.type) << e.field;
        EXPECT_EQ(def.Size, e.size) << e.field;
        EXPECT_EQ(rs->Fields(e.field).Type(), e.type) << e.field;
        EXPECT_EQ(rs->Fields(e.field).Size(), e.size) << e.field;
    }
    EXPECT_TRUE(condominio.Fields[0].Attributes & dao::dbAutoIncrField);
    EXPECT_TRUE(rs->Fields("Id Condominio").Attributes() & dao::dbAutoIncrField);
    EXPECT_EQ(DaoErrorNumber([&] { defs["Nessuna"]; }), dao::err::ItemNotFound);
}

}  // namespace
