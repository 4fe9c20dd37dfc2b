/*
 * Exercises record sets over a database file: moving, finding, bookmarks, edits, counters, joins
 * and the moments at which a row is read again. Tests open sets through db_, drive them, and check
 * the set itself or, through Stored, what reached the tables. Expected values rest on the
 * fixture's rows: Aurora, Borgo and Cedri have counters 1 to 3, buildings 1 and 2 belong to Aurora
 * and building 3 to Borgo. Several tests write through the raw handle or a second connection,
 * because sets must notice writes that did not pass through them.
 */
#include "DaoFixture.h"

#include <QCoreApplication>

namespace {

using dao::Variant;

// Shares its name with dao::Recordset, so the record set type is written with its namespace
// throughout; plain Recordset is this fixture.
class Recordset : public DaoFixture {
protected:
    // Adds a record named after its counter and returns the counter.
    static long AddNamed(dao::Recordset& set) {
        set.AddNew();
        // Read while the new record is current: after Update the set is back on the record it
        // stood on before.
        const long id = set.Value("Id Condominio").toLong();
        set.setValue("Nome", QStringLiteral("N%1").arg(id));
        set.Update();
        return id;
    }

    // Another program adds a record with that counter.
    void AddElsewhere(long id) {
        sqlite3* other = nullptr;
        // An ASSERT leaves just this helper, so the calling test goes on after the failure is
        // recorded.
        ASSERT_EQ(sqlite3_open(path_.toUtf8().constData(), &other), SQLITE_OK);
        const QByteArray sql = QStringLiteral("INSERT INTO [Condominio] ([Id Condominio]) VALUES (%1)").arg(id).toUtf8();
        // The second connection sets no busy timeout, so a lock still held by the connection under
        // test makes this fail at once rather than wait.
        EXPECT_EQ(sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    }
};

QStringList Names(dao::Recordset& rs, const QString& field = "Nome") {
    QStringList names;
    // MoveFirst raises NoCurrentRecord on an empty set, so that case must return first.
    if (rs.RecordCount() == 0) return names;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) names << rs.Value(field).toString();
    return names;
}

TEST_F(Recordset, MovesReportBofEofAndNoCurrentRecord) {
    auto rs = db_->OpenRecordset("SELECT * FROM [Condominio] ORDER BY [Nome]");
    EXPECT_EQ(rs->RecordCount(), 3);  // the full count, before any MoveLast
    EXPECT_FALSE(rs->Bof());
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    rs->MoveLast();
    EXPECT_EQ(rs->Value("Nome").toString(), "Cedri");
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    // One step past the last row is allowed and sets Eof; the next step, or reading a field there,
    // raises.
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(DaoErrorNumber([&] { rs->MoveNext(); }), dao::err::NoCurrentRecord);
    EXPECT_EQ(DaoErrorNumber([&] { rs->Value("Nome"); }), dao::err::NoCurrentRecord);
    // From Eof a step back lands on the last row, so the set is usable again; Move(-2) then goes
    // from position 2 to 0.
    rs->MovePrevious();
    EXPECT_EQ(rs->Value("Nome").toString(), "Cedri");
    rs->Move(-2);
    EXPECT_EQ(rs->Value("Nome").toString(), "Aurora");
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    // Positions count from 0, so 1 is Borgo; setting one also leads out of Bof.
    rs->setAbsolutePosition(1);
    EXPECT_EQ(rs->Value("Nome").toString(), "Borgo");

    auto empty = db_->OpenRecordset("SELECT * FROM [Condominio] WHERE [Numero] > 100");
    // Bof and Eof together are the mark of an empty set.
    EXPECT_TRUE(empty->Bof());
    EXPECT_TRUE(empty->Eof());
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_EQ(DaoErrorNumber([&] { empty->MoveFirst(); }), dao::err::NoCurrentRecord);
}

TEST_F(Recordset, ADynasetSeesWritesOfOtherCursorsAndReportsRowsDeletedMeanwhile) {
    auto rs = db_->OpenRecordset("SELECT * FROM [Condominio] ORDER BY [Nome]");
    // A bare table name opens the whole table, and the second set writes independently of the
    // first.
    auto other = db_->OpenRecordset("Condominio");
    other->FindFirst("[Nome] = 'Borgo'");
    other->Edit();
    other->setValue("Numero", 20);
    other->Update();
    db_->Execute("DELETE FROM [Condominio] WHERE [Nome] = 'Cedri'", dao::dbFailOnError);

    // Borgo is reached after the write, so its new number 20 shows although rs was opened earlier.
    rs->MoveNext();
    EXPECT_EQ(rs->Value("Numero").toLong(), 20);
    rs->MoveNext();  // the deleted row keeps its place...
    EXPECT_EQ(DaoErrorNumber([&] { rs->Value("Nome"); }), dao::err::RecordDeleted);  // ...and raises when used
    EXPECT_EQ(DaoErrorNumber([&] { rs->Edit(); }), dao::err::RecordDeleted);
    // Running the query again is what drops the deleted row's place.
    rs->Requery();
    EXPECT_EQ(Names(*rs), QStringList({"Aurora", "Borgo"}));
}

TEST_F(Recordset, ASnapshotKeepsWhatItRead) {
    auto snapshot = db_->OpenRecordset("SELECT * FROM [Condominio] ORDER BY [Nome]", dao::dbOpenSnapshot);
    // The new name would also sort last; the snapshot keeps both the old value and the old place.
    db_->Execute("UPDATE [Condominio] SET [Nome] = 'Zeta' WHERE [Nome] = 'Aurora'", dao::dbFailOnError);
    EXPECT_EQ(snapshot->Value("Nome").toString(), "Aurora");
    EXPECT_FALSE(snapshot->Updatable());
    EXPECT_EQ(DaoErrorNumber([&] { snapshot->Edit(); }), dao::err::ReadOnly);
}

TEST_F(Recordset, FindKeepsThePositionWhenNothingMatches) {
    auto rs = db_->OpenRecordset("SELECT * FROM [Condominio] ORDER BY [Numero]");  // Borgo, Cedri, Aurora
    // The criterion follows Jet's pattern rules, so a small c finds Cedri.
    rs->FindFirst("[Nome] Like 'c*'");
    EXPECT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Value("Nome").toString(), "Cedri");
    // A search that fails sets NoMatch and leaves the record alone, so callers must test NoMatch:
    // the current record looks like an answer either way.
    rs->FindFirst("[Nome] = 'Nessuno'");
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(rs->Value("Nome").toString(), "Cedri");

    // Borgo has 1 and Cedri 2, so the last match is Cedri and the search back from there gives
    // Borgo.
    rs->FindLast("[Numero] < 3");
    EXPECT_EQ(rs->Value("Nome").toString(), "Cedri");
    rs->FindPrevious("[Numero] < 3");
    EXPECT_EQ(rs->Value("Nome").toString(), "Borgo");
    rs->FindPrevious("[Numero] < 3");
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(rs->Value("Nome").toString(), "Borgo");
    rs->FindNext("[Numero] > 1");
    EXPECT_EQ(rs->Value("Nome").toString(), "Cedri");
    // The search starts after the current row. Cedri itself meets the condition, yet Aurora is
    // found.
    rs->FindNext("[Numero] > 1");
    EXPECT_EQ(rs->Value("Nome").toString(), "Aurora");
}

TEST_F(Recordset, FindUsesTheRecordSetsOwnFieldNames) {
    // The alias Condominio is also the name of a joined table; the criterion must take it as the
    // field of the set, which holds the condominium's name.
    auto rs = db_->OpenRecordset(
        "SELECT [Palazzina].[Codice], [Condominio].[Nome] AS [Condominio] FROM [Condominio] INNER JOIN [Palazzina] "
        "ON [Condominio].[Id Condominio] = [Palazzina].[Id Condominio] ORDER BY [Palazzina].[Id Palazzina]",
        dao::dbOpenDynaset, 0, "Palazzina");
    rs->FindFirst("[Condominio] = 'Borgo' AND [Codice] = 'A'");
    ASSERT_FALSE(rs->NoMatch());
    // Position 2 is building 3, the one with code A that belongs to Borgo; building 1 has the code
    // but not the name.
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    auto grouped = db_->OpenRecordset("SELECT [Id Condominio], Count(*) AS [Quante] FROM [Palazzina] "
                                      "GROUP BY [Id Condominio]");
    // The count exists in the result, not in the table, so the criterion has to be applied to the
    // grouped rows. Borgo alone has one building.
    grouped->FindFirst("[Quante] = 1");
    ASSERT_FALSE(grouped->NoMatch());
    EXPECT_EQ(grouped->Value("Id Condominio").toLong(), 2);
}

TEST_F(Recordset, FilterOpensASubsetInTheSourceOrder) {
    auto rs = db_->OpenRecordset("SELECT * FROM [Condominio] ORDER BY [Nome] DESC");
    // The filter takes effect in the set opened from rs. Of Cedri, Borgo and Aurora, in that
    // descending order, Borgo with 1 falls out.
    rs->setFilter("[Numero] >= 2");
    auto filtered = rs->OpenRecordset();
    EXPECT_EQ(Names(*filtered), QStringList({"Cedri", "Aurora"}));
    EXPECT_TRUE(filtered->Updatable());
    // The filter belongs to the new set's own query and survives running it again.
    filtered->Requery();
    EXPECT_EQ(filtered->RecordCount(), 2);
}

TEST_F(Recordset, ClonesShareBookmarks) {
    auto rs = db_->OpenRecordset("SELECT * FROM [Condominio] ORDER BY [Nome]");
    rs->MoveLast();
    auto clone = rs->Clone();
    // A clone starts with no current record, wherever its original stands; it needs a bookmark or
    // a move first.
    EXPECT_EQ(DaoErrorNumber([&] { clone->Value("Nome"); }), dao::err::NoCurrentRecord);
    clone->setBookmark(rs->Bookmark());
    EXPECT_EQ(clone->Value("Nome").toString(), "Cedri");
    clone->MoveFirst();
    clone->Edit();
    clone->setValue("Nome", "Acacia");
    clone->Update();
    // LastModified is a bookmark too, and one taken from the clone is good in the original, which
    // then shows the clone's write.
    rs->setBookmark(clone->LastModified());
    EXPECT_EQ(rs->Value("Nome").toString(), "Acacia");

    auto other = db_->OpenRecordset("Condominio");
    // Bookmarks are shared among clones, not among sets: one from another set is refused even
    // though both read the same table.
    EXPECT_EQ(DaoErrorNumber([&] { other->setBookmark(rs->Bookmark()); }), dao::err::InvalidBookmark);
}

TEST_F(Recordset, TheCounterIsKnownAtAddNewAndACancelledAddUsesItUp) {
    auto rs = db_->OpenRecordset("SELECT * FROM [Condominio] WHERE [Numero] = 1");
    rs->AddNew();
    EXPECT_EQ(rs->EditMode(), dao::dbEditAdd);
    // The record being added has no place among the rows yet.
    EXPECT_EQ(rs->AbsolutePosition(), -1);
    const long id = rs->Value("Id Condominio").toLong();
    // Counters 1 to 3 are taken, and the new one is known before anything is written, so related
    // rows can use it.
    EXPECT_EQ(id, 4);
    rs->setValue("Nome", "Dalia");
    rs->setValue("Numero", 9);  // no longer meets the query: stays in the set all the same
    rs->Update();
    EXPECT_EQ(rs->Value("Nome").toString(), "Borgo");  // back where it was before AddNew
    EXPECT_EQ(rs->RecordCount(), 2);
    // Moves zero rows counted from the given bookmark, which puts the set on the record just
    // added.
    rs->Move(0, rs->LastModified());
    EXPECT_EQ(rs->Value("Id Condominio").toLong(), id);
    EXPECT_EQ(Stored("SELECT [Nome] FROM [Condominio] WHERE [Id Condominio] = 4"), "Dalia");

    rs->AddNew();
    // 5 is given out and then cancelled. The other set gets 6, so the count of used numbers is not
    // kept per set.
    EXPECT_EQ(rs->Value("Id Condominio").toLong(), 5);
    rs->CancelUpdate();
    EXPECT_EQ(rs->EditMode(), dao::dbEditNone);
    auto again = db_->OpenRecordset("Condominio");
    again->AddNew();
    EXPECT_EQ(again->Value("Id Condominio").toLong(), 6);
    again->setValue("Nome", "Edera");
    again->Update();
    EXPECT_EQ(Stored("SELECT max([Id Condominio]) FROM [Condominio]"), "6");

    // The query is applied afresh: Dalia, stored with 9, no longer meets [Numero] = 1 and leaves
    // the set.
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 1);
}

// A counter remembered from the last add would save a lookup, but every write in between may have
// moved the highest one. Each step here puts a different kind of write between two adds.
TEST_F(Recordset, AddsInOneTransactionTakeTheNextCounterAfterEveryOtherWrite) {
    workspace_.BeginTrans();
    auto rs = db_->OpenRecordset("Condominio");
    auto other = db_->OpenRecordset("Condominio");
    const auto add = &Recordset::AddNamed;
    EXPECT_EQ(add(*rs), 4);
    EXPECT_EQ(add(*other), 5);
    // An explicit counter raises the next one to 11, though 6 to 9 were free.
    db_->Execute("INSERT INTO [Condominio] ([Id Condominio], [Nome]) VALUES (10, 'X')");
    EXPECT_EQ(add(*rs), 11);
    // A write the layer does not run itself is seen too.
    sqlite3_exec(db_->connection().handle(), "INSERT INTO [Condominio] ([Id Condominio]) VALUES (20)", nullptr,
                 nullptr, nullptr);
    EXPECT_EQ(add(*rs), 21);
    // Takes 22 and gives it up, so the next add gets 23 and the stored list has a gap there.
    rs->AddNew();
    rs->CancelUpdate();
    EXPECT_EQ(add(*other), 23);
    workspace_.CommitTrans();
    EXPECT_EQ(Stored("SELECT group_concat([Id Condominio]) FROM [Condominio] WHERE [Id Condominio] > 3"),
              "4,5,10,11,20,21,23");
}

// An import adds rows to several tables in turn: a row another table's
// trigger adds is seen as surely as a direct write.
TEST_F(Recordset, AddsBetweenAddsToAnotherTableTakeTheNextCounterAfterATriggersWrite) {
    // Fires just for code 'T', so the same kind of add to Palazzina sometimes writes Condominio
    // and sometimes does not.
    db_->connection().exec("CREATE TRIGGER [copia] AFTER INSERT ON [Palazzina] WHEN NEW.[Codice] = 'T' BEGIN "
                           "INSERT INTO [Condominio] ([Nome]) VALUES ('Trigger'); END;");
    workspace_.BeginTrans();
    auto condomini = db_->OpenRecordset("Condominio");
    auto palazzine = db_->OpenRecordset("Palazzina");
    // A failed add would raise out of the lambda and end the test, so the counters below rest on
    // all three buildings being stored.
    const auto palazzina = [&](const char* codice) {
        palazzine->AddNew();
        palazzine->setValue("Id Condominio", 1);
        palazzine->setValue("Codice", codice);
        palazzine->Update();
    };
    EXPECT_EQ(AddNamed(*condomini), 4);
    palazzina("C");
    EXPECT_EQ(AddNamed(*condomini), 5);
    // The trigger's row takes counter 6, so the next add must be 7; after 'C', which triggers
    // nothing, it was simply the next number.
    palazzina("T");
    EXPECT_EQ(AddNamed(*condomini), 7);
    palazzina("D");
    EXPECT_EQ(AddNamed(*condomini), 8);
    workspace_.CommitTrans();
    EXPECT_EQ(Stored("SELECT group_concat([Nome]) FROM [Condominio] WHERE [Id Condominio] > 3"), "N4,N5,Trigger,N7,N8");
}

// Adds one after the other give other fields each time; a field that the
// select list shows twice is written once, with the value of its first showing.
TEST_F(Recordset, EachAddWritesTheFieldsItWasGivenAndAFieldShownTwiceOnce) {
    // The star repeats Nome and Numero, so each is shown twice with a different index.
    auto rs = db_->OpenRecordset("SELECT [Nome], [Numero], [Condominio].* FROM [Condominio]");
    // Finds the index of a given showing, counted from 0. seen grows just when the source field
    // matches, because && skips it otherwise; -1 means there is no such showing.
    const auto showing = [&rs](const QString& field, int which) {
        for (int i = 0, seen = 0; i < rs->Fields().Count(); ++i)
            if (rs->Fields(i).SourceField() == field && seen++ == which) return i;
        return -1;
    };
    const int name = showing("Nome", 0), nameAgain = showing("Nome", 1), numberAgain = showing("Numero", 1);
    ASSERT_GT(nameAgain, name);
    ASSERT_GT(numberAgain, 0);
    const struct {
        const char* what;
        std::vector<std::pair<int, Variant>> given;
        // The stored name and number joined by a slash, with "-" for a number not given. A Null
        // name makes the whole joined text Null.
        QString stored;
    } cases[] = {
        {"the second showing only", {{nameAgain, "Dalia"}}, "Dalia/-"},
        {"both showings", {{nameAgain, "Edera"}, {name, "Felce"}}, "Felce/-"},
        {"a number too", {{name, "Gelso"}, {numberAgain, 7}}, "Gelso/7"},
        {"the name only again", {{name, "Ibisco"}}, "Ibisco/-"},
        {"nothing", {}, "<null>"},
    };
    for (const auto& c : cases) {
        rs->AddNew();
        const long id = rs->Value("Id Condominio").toLong();
        // In the case with both showings the later assignment, Edera, goes to the second showing
        // first and Felce to the first; Felce is stored by position in the select list, not by
        // order of assignment. The case after the 7 gives no number, and none may carry over.
        for (const auto& [field, value] : c.given) rs->Fields(field).setValue(value);
        rs->Update();
        EXPECT_EQ(Stored(QStringLiteral("SELECT [Nome] || '/' || coalesce([Numero], '-') FROM [Condominio] "
                                        "WHERE [Id Condominio] = %1").arg(id)),
                  c.stored)
            << c.what;
    }
}

// Another program can add records whenever this connection holds no write
// lock: before the transaction a record was begun in, or between transactions
// ended and begun on the handle, out of the layer's sight.
TEST_F(Recordset, ACounterIsNeverOneAnotherProgramAddedMeanwhile) {
    sqlite3* handle = db_->connection().handle();
    auto rs = db_->OpenRecordset("Condominio");
    rs->MoveLast();  // read to its end: the file is free for others
    rs->AddNew();
    EXPECT_EQ(rs->Value("Id Condominio").toLong(), 4);
    // The other program's 5 goes in while 4 is promised but unwritten. Update still stores 4, and
    // the add after it has to skip to 6.
    AddElsewhere(5);
    workspace_.BeginTrans();
    rs->Update();
    EXPECT_EQ(AddNamed(*rs), 6);
    long next = 7;
    // First round: 6 is committed, the other program adds 7, this one 8. Second round: the
    // rollback discards 8, the other adds 9, this one 10. Hence the final list lacks 8.
    for (const char* end : {"COMMIT", "ROLLBACK"}) {
        ASSERT_EQ(sqlite3_exec(handle, end, nullptr, nullptr, nullptr), SQLITE_OK);
        AddElsewhere(next);
        ASSERT_EQ(sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(AddNamed(*rs), next + 1) << "after " << end;
        // Each round uses two counters, one for either program.
        next += 2;
    }
    // Ends the transaction begun by the last raw BEGIN, not the one BeginTrans opened.
    workspace_.CommitTrans();
    EXPECT_EQ(Stored("SELECT group_concat([Id Condominio]) FROM [Condominio] WHERE [Id Condominio] > 3"),
              "4,5,6,7,9,10");
}

TEST_F(Recordset, FieldNamesAreReadFromTheCallersStringEachTime) {
    auto rs = db_->OpenRecordset("SELECT * FROM [Condominio] ORDER BY [Id Condominio]");
    rs->Edit();
    // Gives the first record a value that tells Nota apart from Nome in the checks below.
    rs->setValue("Nota", "memo");
    rs->Update();
    QString name = QStringLiteral("Nome");
    EXPECT_EQ(rs->Value(name).toString(), "Aurora");
    // Changes the text inside the same string object. A field lookup remembered by the string's
    // address would still answer with Aurora.
    name[2] = QLatin1Char('t');
    name[3] = QLatin1Char('a');  // the same string, now "Nota"
    EXPECT_EQ(rs->Value(name).toString(), "memo");
    // Names are matched without regard to case.
    EXPECT_EQ(rs->Value(QByteArrayView("nome")).toString(), "Aurora");
    char bytes[] = "Nome";
    EXPECT_EQ(rs->Value(bytes).toString(), "Aurora");
    // The same change made in a plain character array, whose address surely stays the same.
    bytes[2] = 't';
    bytes[3] = 'a';
    EXPECT_EQ(rs->Value(bytes).toString(), "memo");
}

// A record already read may be served again without a query, but not after something could have
// changed it or moved the statement it came from.
TEST_F(Recordset, TheCurrentRecordIsReadAgainAfterAWriteOrWhenItsSetReadsOn) {
    struct Case {
        const char* name;
        // Runs between two readings of the same record, while the set under test stays on it.
        std::function<void(dao::Recordset&)> meanwhile;
        QString nome;  // empty: the record was deleted
    };
    const std::vector<Case> cases = {
        {"changed by a statement",
         [&](dao::Recordset&) { db_->Execute("UPDATE [Condominio] SET [Nome] = 'Alba' WHERE [Nome] = 'Aurora'"); }, "Alba"},
        {"changed through another record set",
         [&](dao::Recordset&) {
             auto other = db_->OpenRecordset("Condominio");
             other->Edit();
             other->setValue("Nome", "Alba");
             other->Update();
         },
         "Alba"},
        {"deleted by a statement", [&](dao::Recordset&) { db_->Execute("DELETE FROM [Condominio] WHERE [Nome] = 'Aurora'"); }, ""},
        {"a clone read on",
         [](dao::Recordset& rs) {
             auto clone = rs.Clone();
             // A clone has no current record of its own at first, so it is placed on this one
             // before it moves.
             clone->setBookmark(rs.Bookmark());
             // With two rows in the table the second step takes the clone to the end, while rs
             // must still show Aurora.
             clone->MoveNext();
             clone->MoveNext();
         },
         "Aurora"},
    };
    // While the set still reads its rows and once it has read them all.
    for (const bool readAll : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, read all: %2").arg(c.name).arg(readAll).toStdString());
            // Each case changes or deletes rows, so the table is filled anew for every round.
            db_->connection().exec(
                "DELETE FROM [Condominio]; INSERT INTO [Condominio] ([Nome], [Numero]) VALUES ('Aurora', 7), ('Borgo', 8)");
            auto rs = db_->OpenRecordset("SELECT * FROM [Condominio] ORDER BY [Nome]");
            if (readAll) {
                // Asking for the count makes the set read to its end.
                EXPECT_EQ(rs->RecordCount(), 2);
            }
            // Reads the record once before the change; without this there would be no earlier
            // reading to go stale.
            ASSERT_EQ(rs->Value("Nome").toString(), "Aurora");
            c.meanwhile(*rs);
            if (c.nome.isEmpty()) {
                EXPECT_EQ(DaoErrorNumber([&] { rs->Value("Nome"); }), dao::err::RecordDeleted);
                continue;
            }
            EXPECT_EQ(rs->Value("Nome").toString(), c.nome);
            // The changes touch the name alone, so the number must come back as it was, not from
            // another row.
            EXPECT_EQ(rs->Value("Numero").toLong(), 7);
        }
    }
}

// What matters is where the aggregate stands: inside a subquery it leaves the outer rows single
// and writable, while in the select list itself, even within IIf, it folds rows together. DISTINCT
// does the same.
TEST_F(Recordset, OnlyQueriesThatSumUpRowsAreReadOnly) {
    const struct {
        const char* sql;
        bool updatable;
    } cases[] = {
        {"SELECT [Nome], (SELECT Count(*) FROM [Palazzina] WHERE [Palazzina].[Id Condominio] = "
         "[Condominio].[Id Condominio]) AS [Quante] FROM [Condominio]", true},
        {"SELECT [Nome] & '' AS [Testo], [Numero] FROM [Condominio] WHERE [Numero] IN (SELECT Max([Numero]) FROM [Condominio])", true},
        {"SELECT IIf(Count(*) > 0, 1, 0) AS [Pieno] FROM [Condominio]", false},
        {"SELECT [Numero], Count(*) AS [Quanti] FROM [Condominio] GROUP BY [Numero]", false},
        {"SELECT DISTINCT [Numero] FROM [Condominio]", false},
    };
    for (const auto& c : cases) EXPECT_EQ(db_->OpenRecordset(c.sql)->Updatable(), c.updatable) << c.sql;
    auto rs = db_->OpenRecordset(cases[0].sql);
    rs->Edit();
    // An updatable set can still hold fields that cannot be written: Quante is computed, so there
    // is no column to store it in. The refusal leaves the edit open for the name.
    EXPECT_EQ(DaoErrorNumber([&] { rs->setValue("Quante", 5); }), dao::err::FieldNotUpdatable);
    rs->setValue("Nome", "Alba");
    rs->Update();
    // Aurora has two buildings, and the computed field is still right when the row is read after
    // the write.
    EXPECT_EQ(rs->Value("Quante").toLong(), 2);
    EXPECT_EQ(Stored("SELECT count(*) FROM [Condominio] WHERE [Nome] = 'Alba'"), "1");
}

TEST_F(Recordset, ANewRecordShowsTheSchemasDefaults) {
    db_->connection().exec("CREATE TABLE [Unita] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "[Proprietario] BIT DEFAULT 0, [Stato] TEXT(10) COLLATE HYDTEXT DEFAULT 'Italia', [N] LONG)");
    auto rs = db_->OpenRecordset("Unita");
    rs->AddNew();
    // The declared type BIT decides the kind of value: the default 0 arrives as a Boolean False.
    EXPECT_TRUE(rs->Value("Proprietario") == Variant(false));
    EXPECT_EQ(rs->Value("Stato").toString(), "Italia");
    // A column with no default starts as Null.
    EXPECT_TRUE(rs->Value("N").isNull());
    rs->Update();
    // The defaults are stored although no field was set before Update.
    EXPECT_EQ(Stored("SELECT [Proprietario] || [Stato] FROM [Unita]"), "0Italia");
}

TEST_F(Recordset, AJoinWritesOnlyTheTableItNames) {
    const QString join =
        "SELECT [Palazzina].*, [Condominio].[Nome] FROM [Condominio] INNER JOIN [Palazzina] "
        "ON [Condominio].[Id Condominio] = [Palazzina].[Id Condominio] ORDER BY [Id Palazzina]";
    // Without the name of a table to write, the join opens read-only; the fourth argument below
    // supplies that name.
    auto readOnly = db_->OpenRecordset(join);
    EXPECT_FALSE(readOnly->Updatable());
    EXPECT_EQ(DaoErrorNumber([&] { readOnly->AddNew(); }), dao::err::ReadOnly);

    auto rs = db_->OpenRecordset(join, dao::dbOpenDynaset, 0, "Palazzina");
    EXPECT_TRUE(rs->Updatable());
    rs->Edit();
    EXPECT_EQ(rs->EditMode(), dao::dbEditInProgress);
    // Nome comes from Condominio, which this set does not write, and the refusal does not disturb
    // the edit in progress.
    EXPECT_EQ(DaoErrorNumber([&] { rs->setValue("Nome", "Altro"); }), dao::err::FieldNotUpdatable);
    rs->setValue("Codice", "C");
    rs->Update();
    EXPECT_EQ(Stored("SELECT [Codice] FROM [Palazzina] WHERE [Id Palazzina] = 1"), "C");

    rs->AddNew();
    const long id = rs->Value("Id Palazzina").toLong();
    rs->setValue("Id Condominio", 3);
    rs->setValue("Codice", "Z");
    rs->Update();
    // Update returns to the earlier record, so the new one is reached by its bookmark.
    rs->setBookmark(rs->LastModified());
    EXPECT_EQ(rs->Value("Id Palazzina").toLong(), id);
    EXPECT_EQ(rs->Value("Nome").toString(), "Cedri");  // the joined columns are read for the new row

    rs->MoveFirst();
    // Removes the row of Palazzina alone: 3 buildings plus 1 added minus 1 deleted leaves 3, and
    // the condominium stays.
    rs->Delete();
    EXPECT_EQ(Stored("SELECT count(*) FROM [Palazzina]"), "3");
    EXPECT_EQ(Stored("SELECT count(*) FROM [Condominio]"), "3");
    // The deleted record remains current but unreadable until the set moves on.
    EXPECT_EQ(DaoErrorNumber([&] { rs->Value("Codice"); }), dao::err::RecordDeleted);
    rs->MoveNext();
    EXPECT_EQ(rs->Value("Codice").toString(), "B");
    // The count leaves the deleted row out, even though its place was still current a moment ago.
    EXPECT_EQ(rs->RecordCount(), 3);
}

// Over a join that writes the table on its "one" side, a condominium shows
// once per building: each of its rows is read again with its own building,
// however it is read again.
TEST_F(Recordset, EachRowOfAJoinOnItsOneSideReadsItsOwnJoinedRowAgain) {
    // Gives AuroraA, AuroraB and BorgoA; Cedri has no building and does not appear. The two Aurora
    // rows share one Condominio record, so that record's key alone cannot tell them apart.
    const QString join = "SELECT [Condominio].*, [Palazzina].[Codice] FROM [Condominio] INNER JOIN [Palazzina] "
                         "ON [Condominio].[Id Condominio] = [Palazzina].[Id Condominio] ORDER BY [Nome], [Codice]";
    const auto shown = [](dao::Recordset& rs) { return rs.Value("Nome").toString() + rs.Value("Codice").toString(); };
    const auto walk = [&](dao::Recordset& rs) {
        QStringList walked;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) walked << shown(rs);
        return walked;
    };
    struct Case {
        const char* name;
        // Reads rows again in one particular way and returns them as shown.
        std::function<QStringList(dao::Recordset&)> readAgain;
        // The join's own order, used by the cases that name no other.
        std::string expected = "AuroraA, AuroraB, BorgoA";
    };
    const std::vector<Case> cases = {
        {"a second walk", [&](dao::Recordset& rs) {
             // The first walk reads the set to its end, so the second goes over rows already
             // known.
             walk(rs);
             return walk(rs);
         }},
        {"after a write", [&](dao::Recordset& rs) {
             // Reads all rows first, so the update makes every one of them out of date at once.
             rs.RecordCount();
             db_->Execute("UPDATE [Condominio] SET [Numero] = [Numero] + 1", dao::dbFailOnError);
             return walk(rs);
         }},
        {"each on its own", [&](dao::Recordset& rs) {
             QStringList walked;
             for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                 // Stays on the same row but has it read again by itself, apart from its
                 // neighbours.
                 rs.Move(0);
                 walked << shown(rs);
             }
             return walked;
         }},
        {"found by a field of its building", [&](dao::Recordset& rs) {
             QStringList found;
             // Searches for A to the end and then for B, so the result is grouped by code and
             // differs from the join's order.
             for (const char* codice : {"A", "B"}) {
                 rs.FindFirst(QStringLiteral("[Codice] = '%1'").arg(codice));
                 for (; !rs.NoMatch(); rs.FindNext(QStringLiteral("[Codice] = '%1'").arg(codice))) found << shown(rs);
             }
             return found;
         }, "AuroraA, BorgoA, AuroraB"},
        {"found by a field of its own", [&](dao::Recordset& rs) {
             QStringList found;
             for (rs.FindFirst("[Numero] > 0"); !rs.NoMatch(); rs.FindNext("[Numero] > 0")) found << shown(rs);
             return found;
         }},
        {"edited", [&](dao::Recordset& rs) {
             // Stands on AuroraB, the second row of its condominium; the write goes to Aurora's
             // one record, and the row must still show building B afterwards.
             rs.FindFirst("[Codice] = 'B'");
             rs.Edit();
             rs.setValue("Numero", 9);
             rs.Update();
             EXPECT_EQ(Stored("SELECT [Numero] FROM [Condominio] WHERE [Nome] = 'Aurora'"), "9");
             EXPECT_EQ(rs.Value("Numero").toLong(), 9);
             return walk(rs);
         }},
    };
    // The cases run on the same data, and their changes to Numero add up; the names and codes they
    // compare are untouched, and the numbers stay above 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rs = db_->OpenRecordset(join, dao::dbOpenDynaset, 0, "Condominio");
        ASSERT_TRUE(rs->Updatable());
        EXPECT_EQ(c.readAgain(*rs).join(", ").toStdString(), c.expected);
    }

    // The condominium gone, each of its rows shows it deleted.
    auto rs = db_->OpenRecordset(join, dao::dbOpenDynaset, 0, "Condominio");
    // Reads the set to its end before the delete, so both Aurora rows already have their places.
    rs->RecordCount();
    db_->Execute("DELETE FROM [Condominio] WHERE [Nome] = 'Aurora'", dao::dbFailOnError);
    // Aurora's two rows each raise in turn, and the step after them reaches Borgo.
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(DaoErrorNumber([&] { rs->Value("Nome"); }), dao::err::RecordDeleted);
        rs->MoveNext();
    }
    EXPECT_EQ(shown(*rs), "BorgoA");
}

// Over a join that writes the table on its "many" side, a building moved to
// another condominium shows that condominium's fields.
TEST_F(Recordset, ARowOfAJoinOnItsManySideFollowsItsNewJoinedRow) {
    auto rs = db_->OpenRecordset("SELECT [Palazzina].*, [Condominio].[Nome] FROM [Condominio] INNER JOIN [Palazzina] "
                                 "ON [Condominio].[Id Condominio] = [Palazzina].[Id Condominio] ORDER BY [Id Palazzina]",
                                 dao::dbOpenDynaset, 0, "Palazzina");
    rs->MoveNext();
    rs->Edit();
    // Building 2 moves from Aurora to Cedri. Changing the linking field means the joined name has
    // to be looked up anew, not kept from the first reading.
    rs->setValue("Id Condominio", 3);
    rs->Update();
    EXPECT_EQ(rs->Value("Nome").toString(), "Cedri");
    // The same for building 1, moved to Borgo by a statement the set did not run.
    db_->Execute("UPDATE [Palazzina] SET [Id Condominio] = 2 WHERE [Id Palazzina] = 1", dao::dbFailOnError);
    QStringList walked;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) walked << rs->Value("Nome").toString();
    // In order of building: 1 now in Borgo, 2 in Cedri, 3 in Borgo as before.
    EXPECT_EQ(walked, QStringList({"Borgo", "Cedri", "Borgo"}));
    // The search too goes by the new name, and finds building 2 with code B.
    rs->FindFirst("[Nome] = 'Cedri'");
    EXPECT_EQ(rs->Value("Codice").toString(), "B");
}

TEST_F(Recordset, AWriteRefusedByTheDatabaseKeepsTheEditOpen) {
    // Sets up one constraint for each refusal below: a unique name, and a reading that refers to
    // building 3 and forbids its deletion.
    db_->connection().exec("CREATE UNIQUE INDEX [Nome unico] ON [Condominio] ([Nome]);"
                           "CREATE TABLE [Lettura] ([Id Palazzina] LONG REFERENCES [Palazzina] ([Id Palazzina]) "
                           "ON DELETE RESTRICT); INSERT INTO [Lettura] VALUES (3);");
    auto rs = db_->OpenRecordset("SELECT * FROM [Condominio] ORDER BY [Nome]");
    rs->Edit();
    rs->setValue("Nome", "borgo");  // the same name without regard to case
    try {
        rs->Update();
        // Reached if Update does not raise; without it the test would pass when the duplicate is
        // accepted.
        ADD_FAILURE() << "the duplicate was written";
    } catch (const dao::DaoError& e) {
        // The user reads the engine's Italian text; SQLite's words are kept for the log.
        EXPECT_EQ(e.Number(), dao::err::DuplicateKey);
        EXPECT_EQ(e.Description(), dao::ErrorText(dao::err::DuplicateKey));
        EXPECT_TRUE(e.Detail().contains("UNIQUE constraint failed")) << e.Detail().toStdString();
    }
    // The values typed so far are kept, so a program can let the user correct the name and call
    // Update again.
    EXPECT_EQ(rs->EditMode(), dao::dbEditInProgress);
    EXPECT_EQ(rs->Value("Nome").toString(), "borgo");
    // Giving up the edit brings back the stored name.
    rs->CancelUpdate();
    EXPECT_EQ(rs->Value("Nome").toString(), "Aurora");

    auto buildings = db_->OpenRecordset("Palazzina");
    // The last building is 3, the one Lettura refers to.
    buildings->MoveLast();
    EXPECT_EQ(DaoErrorNumber([&] { buildings->Delete(); }), dao::err::ReferencedRecordsExist);
    // The refused delete leaves the row in the set.
    EXPECT_EQ(buildings->RecordCount(), 3);
    buildings->AddNew();
    // No condominium has counter 99, so the new building would refer to nothing.
    buildings->setValue("Id Condominio", 99);
    EXPECT_EQ(DaoErrorNumber([&] { buildings->Update(); }), dao::err::RelatedRecordRequired);
    EXPECT_EQ(buildings->EditMode(), dao::dbEditAdd);
}

TEST_F(Recordset, WritesWithoutEditAndUnknownFieldsAreRefused) {
    auto rs = db_->OpenRecordset("Condominio");
    // A value can be set just between Edit or AddNew and Update; the record is not opened for
    // editing by the assignment.
    EXPECT_EQ(DaoErrorNumber([&] { rs->setValue("Nome", "x"); }), dao::err::UpdateWithoutEdit);
    EXPECT_EQ(DaoErrorNumber([&] { rs->Update(); }), dao::err::UpdateWithoutEdit);
    EXPECT_EQ(DaoErrorNumber([&] { rs->Value("Inesistente"); }), dao::err::ItemNotFound);
    rs->AddNew();
    // The counter is given by the database, and even a new record cannot choose its own.
    EXPECT_EQ(DaoErrorNumber([&] { rs->setValue("Id Condominio", 99); }), dao::err::FieldNotUpdatable);
}

// A dynaset reads its rows as they are reached: whatever is written after it
// opened, it walks the rows it had then, each with its current values.
TEST_F(Recordset, ADynasetWalksTheRowsOfItsOpeningWhateverIsWrittenMidway) {
    struct Case {
        const char* name;
        std::function<void()> before;  // before opening
        std::function<void()> midway;  // after the first row was read
        // The names expected in the whole walk, the first one read before midway runs.
        QStringList walked;
    };
    const std::vector<Case> cases = {
        {"a row added elsewhere", [] {},
         [&] {
             // Zeta is stored while rs is on its first row, yet it must not turn up at the end of
             // the walk.
             auto other = db_->OpenRecordset("Condominio");
             other->AddNew();
             other->setValue("Nome", "Zeta");
             other->Update();
         },
         {"Aurora", "Borgo", "Cedri"}},
        {"a row changed by a statement", [] {},
         [&] { db_->Execute("UPDATE [Condominio] SET [Nome] = 'Delta' WHERE [Nome] = 'Cedri'", dao::dbFailOnError); },
         {"Aurora", "Borgo", "Delta"}},
        {"the transaction it was opened in rolled back", [&] { workspace_.BeginTrans(); },
         [&] { workspace_.Rollback(); }, {"Aurora", "Borgo", "Cedri"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same three names, since the earlier ones leave added or
        // changed rows behind.
        db_->connection().exec("DELETE FROM [Condominio]; INSERT INTO [Condominio] ([Nome]) VALUES ('Aurora'), ('Borgo'), ('Cedri')");
        c.before();
        auto rs = db_->OpenRecordset("SELECT * FROM [Condominio]");
        // Reads one row and no more, so the others are still to be fetched when midway runs.
        QStringList walked = {rs->Value("Nome").toString()};
        c.midway();
        // Delta stands in Cedri's place in the second case: which rows are walked is fixed at
        // opening, what they contain is not. In the third the walk goes on after the transaction
        // it began in is gone.
        for (rs->MoveNext(); !rs->Eof(); rs->MoveNext()) walked << rs->Value("Nome").toString();
        EXPECT_EQ(walked, c.walked);
        // Stays 3 even where a fourth row was added to the table.
        EXPECT_EQ(rs->RecordCount(), 3);
        rs->MoveFirst();
        EXPECT_EQ(rs->Value("Nome").toString(), "Aurora");  // a row passed is read again
    }
}

TEST_F(Recordset, AnOpenDynasetLeavesTheFileFreeOnceTheProgramWaits) {
    auto rs = db_->OpenRecordset("SELECT * FROM [Condominio]");
    // Running the pending events stands for the program going idle; by then the set must have let
    // go of its read of the file, though it is still open and has rows to come.
    QCoreApplication::processEvents();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.toUtf8().constData(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "UPDATE [Condominio] SET [Numero] = 7", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Reads the current record again without moving, which brings in the other program's 7.
    rs->Move(0);
    EXPECT_EQ(rs->Value("Numero").toLong(), 7);
    // The remaining rows can still be reached after the file was let go.
    rs->MoveLast();
    EXPECT_EQ(rs->Value("Nome").toString(), "Cedri");
}

TEST_F(Recordset, AForwardOnlySetMovesOnlyForwardAndCountsWhatItRead) {
    auto rs = db_->OpenRecordset("SELECT * FROM [Condominio] ORDER BY [Nome] DESC", dao::dbOpenForwardOnly);
    EXPECT_FALSE(rs->Updatable());
    // Only the first row has been read so far; this kind of set counts rows as it passes them, and
    // gives 3 at the end of the walk.
    EXPECT_EQ(rs->RecordCount(), 1);
    QStringList walked;
    for (; !rs->Eof(); rs->MoveNext()) walked << rs->Value("Nome").toString();
    EXPECT_EQ(walked, QStringList({"Cedri", "Borgo", "Aurora"}));
    EXPECT_EQ(rs->RecordCount(), 3);
    const std::vector<std::function<void()>> backwards = {
        [&] { rs->MoveFirst(); }, [&] { rs->MovePrevious(); }, [&] { rs->MoveLast(); },
        [&] { rs->Move(-1); },    [&] { rs->FindFirst("[Nome] = 'Borgo'"); }, [&] { rs->Clone(); },
    };
    // The set stands at Eof here, yet the error is NotSupported and not NoCurrentRecord: the kind
    // of set is what forbids these calls.
    for (const auto& move : backwards) EXPECT_EQ(DaoErrorNumber(move), dao::err::NotSupported);

    auto empty = db_->OpenRecordset("SELECT * FROM [Condominio] WHERE [Numero] > 100", dao::dbOpenForwardOnly);
    EXPECT_TRUE(empty->Eof());
    EXPECT_EQ(empty->RecordCount(), 0);
}


// Rows are told apart by their rowid, which the table may show as its key or
// keep apart from a key of its own: both are read back and written in the right row.
TEST_F(Recordset, RowsAreFoundAgainByRowidWhateverTheTableCallsItsKey) {
    // In SQLite the first two spellings make Codice the rowid itself. LONG PRIMARY KEY and INTEGER
    // PRIMARY KEY DESC keep a separate rowid, and plain LONG declares no key.
    const QStringList keys = {"INTEGER PRIMARY KEY", "integer primary key autoincrement", "LONG PRIMARY KEY",
                              "INTEGER PRIMARY KEY DESC", "LONG"};
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        db_->connection().exec("DROP TABLE IF EXISTS [Chiave]");
        db_->connection().exec(QStringLiteral("CREATE TABLE [Chiave] ([Codice] %1, [Nome] TEXT(20))").arg(key));
        // The codes are out of step with the order of insertion: where the rowid is separate,
        // Borgo has rowid 2 and code 10, so mistaking one for the other would read or write a
        // wrong row.
        db_->Execute("INSERT INTO [Chiave] ([Codice], [Nome]) VALUES (30, 'Aurora')");
        db_->Execute("INSERT INTO [Chiave] ([Codice], [Nome]) VALUES (10, 'Borgo')");
        db_->Execute("INSERT INTO [Chiave] ([Codice], [Nome]) VALUES (20, 'Cedri')");
        auto rs = db_->OpenRecordset("SELECT * FROM [Chiave] ORDER BY [Nome]");
        ASSERT_TRUE(rs->Updatable());
        QStringList walked;
        for (; !rs->Eof(); rs->MoveNext()) walked << rs->Value("Nome").toString() + rs->Value("Codice").toString();
        EXPECT_EQ(walked, QStringList({"Aurora30", "Borgo10", "Cedri20"}));
        // Goes back to a row already passed, so Borgo has to be found again by its rowid.
        rs->MoveFirst();
        rs->MoveNext();
        EXPECT_EQ(rs->Value("Codice").toLong(), 10);
        rs->Edit();
        rs->setValue("Nome", "Bosco");
        rs->Update();
        rs->FindFirst("[Nome] = 'Cedri'");
        EXPECT_EQ(rs->Value("Codice").toLong(), 20);
        // Ordered by code, so all three rows show: Borgo alone became Bosco and the other two are
        // as inserted.
        EXPECT_EQ(Stored("SELECT group_concat(n, ' ') FROM (SELECT [Nome] || [Codice] AS n FROM [Chiave] ORDER BY [Codice])"),
                  "Bosco10 Cedri20 Aurora30");
    }
}

}  // namespace
