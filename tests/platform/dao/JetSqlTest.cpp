/*
 * Translates Jet SQL and checks either the rows SQLite returns for it or the DAO error number the
 * translator raises. Most tests loop over a table of cases, with the Jet text as a trace so that a
 * failure names its case. Tests whose cases change data build a new JetTestDatabase for each one,
 * while read-only tests may share one. Some statements are translated from their text alone;
 * others go through Answer, which also hands the translator the schema of the database that then
 * runs the query. In the refusal tests the number 0 means the text was accepted.
 */
#include "JetTestDatabase.h"

#include "platform/dao/SqliteSchema.h"

// Statements as the program writes them, run against SQLite after translation.
namespace {

// One statement and the rows it should lead to. Within a row the columns are joined by "|", and a
// null reads "<null>".
struct StatementCase {
    const char* jet;
    const char* check;     // SQLite query read after an action; empty for a SELECT
    const char* expected;  // rows joined by ";"
};

// The expected rows rest on the data in JetTestDatabase. Ana_Scala holds records 1 and 2 under
// building 1, 3 under building 2 and 4 under building 3, so ordering by building descending and
// then by code gives 4, 3, 1, 2. Text compares without regard to case: deleting code 'a' removes
// the three records coded 'A' and leaves 2. True is -1, so -([Id] = 1) gives 1 for the first
// person, and a number joined to text takes a decimal comma, as in "12,5".
const StatementCase kCases[] = {
    {"SELECT DISTINCTROW *  From [Ana_Scala] Where [Id Palazzina] Like 1 Order By [Codice scala];", "",
     "1|1|A|Scala uno;2|1|B|Scala due"},
    {"SELECT [Id Scala], [Scala] FROM [Ana_Scala] WHERE [Id Palazzina] Like '*' ORDER BY  [Id Palazzina] DESC , "
     "[Codice scala] ;",
     "", "4|Altra;3|Unica;1|Scala uno;2|Scala due"},
    {"SELECT COUNT([Id Palazzina]) AS CountField FROM [Ana_Scala] GROUP BY [Id Palazzina] HAVING [Id Palazzina]=1;",
     "", "2"},
    {"SELECT MAX([Codice palazzina]) AS MaxField FROM [Ana_Palazzina] WHERE [Id Condominio]=1 AND [Codice Palazzina] "
     "BETWEEN 'A' AND 'Z';",
     "", "B"},
    {"SELECT Ana_Scala.[Id Scala], [Palazzina] & ' - ' & [Scala] AS Descrizione FROM Ana_Palazzina INNER JOIN "
     "Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina] WHERE Ana_Palazzina.[Id Condominio] Like "
     "1 ORDER BY Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala];",
     "", "1|Palazzina Àlfa - Scala uno;2|Palazzina Àlfa - Scala due;3|Beta - Unica"},
    {"SELECT Ana_Palazzina.[Palazzina], Ana_Scala.[Scala], [Ana_Unità immobiliare].* FROM Ana_Palazzina INNER JOIN "
     "(Ana_Scala INNER JOIN [Ana_Unità immobiliare] ON Ana_Scala.[Id Scala] = [Ana_Unità immobiliare].[Id Scala]) ON "
     "Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina] WHERE [Id Condominio] Like 1 ORDER BY "
     "[Ana_Unità immobiliare].[Id Unità immobiliare];",
     "",
     "Palazzina Àlfa|Scala uno|1|1|int. 1|1;Palazzina Àlfa|Scala uno|2|1|int. 2|2;"
     "Palazzina Àlfa|Scala due|3|2|int. 3|1;Beta|Unica|4|3|int. 4|1"},
    {"SELECT Hyd_Misuratore.[Id Misuratore], [Ana_Unità immobiliare].Interno, Hyd_Ambiente.Ambiente FROM "
     "[Ana_Unità immobiliare] INNER JOIN (Hyd_Ambiente RIGHT JOIN Hyd_Misuratore ON Hyd_Ambiente.[Id Ambiente] = "
     "Hyd_Misuratore.[Id Ambiente]) ON [Ana_Unità immobiliare].[Id Unità immobiliare] = Hyd_Misuratore.[Id Unità "
     "immobiliare] WHERE [Ana_Unità immobiliare].[Id Scala] = 1 ORDER BY [Ana_Unità immobiliare].Progressivo;",
     "", "1|int. 1|Cantina;2|int. 2|<null>"},
    {"SELECT Ana_Scala.[Id Scala] FROM Ana_Palazzina INNER JOIN (Ana_Scala LEFT JOIN [Hyd_Misuratore generale/Scala] "
     "ON Ana_Scala.[Id Scala] = [Hyd_Misuratore generale/Scala].[Id Scala]) ON Ana_Palazzina.[Id Palazzina] = "
     "Ana_Scala.[Id Palazzina] WHERE Ana_Palazzina.[Id Condominio] Like 1 AND [Hyd_Misuratore generale/Scala].[Id "
     "Scala] Is Null ORDER BY 1;",
     "", "2;3"},
    {"SELECT Year([Data]) AS Anno, Count(*) AS Quanti FROM Persona GROUP BY Year([Data]) HAVING Year([Data]) > 2000 "
     "ORDER BY Year([Data]);",
     "", "2001|4;2002|1;2010|1"},
    {"SELECT TOP 2 [Nome] FROM Persona WHERE [Nome] Is Not Null ORDER BY [Nome];", "", "a*b?c#[d];Ercole"},
    {"SELECT [Nome] FROM Persona WHERE [Id] < 6 ORDER BY [Nome] DESC, [Id];", "", "Rossi;rossetti;ÈRCOLE;èrcole;Ercole"},
    {"SELECT [Id] FROM Persona WHERE [Id] < 3 UNION SELECT [Id Scala] FROM Ana_Scala ORDER BY 1;", "", "1;2;3;4"},
    {"select p.[id], p.nome from persona as p where p.ID = 1", "", "1|Rossi"},
    {"SELECT [Nome] & ', ' & [Importo] AS Testo, -([Id] = 1) AS Primo FROM Persona WHERE [Id] In (1, 6) ORDER BY "
     "[Id]",
     "", "Rossi, 12,5|1;, 1250000,5|0"},
    {"SELECT [Socio], ([Id] = 1) AS Vero, IsNull([Nome]) AS Nullo FROM Persona WHERE [Id] = 1", "", "-1|-1|0"},
    // Action statements.
    {"INSERT INTO [Hyd_Misuratore generale/Scala] ( [Id Scala], [Id Misuratore generale] ) SELECT Ana_Scala.[Id "
     "Scala], 12 AS IdMisuratoreGenerale FROM Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = "
     "Ana_Scala.[Id Palazzina] WHERE Ana_Palazzina.[Id Condominio]=1;",
     "SELECT * FROM \"Hyd_Misuratore generale/Scala\" ORDER BY 1, 2", "7|1;12|1;12|2;12|3"},
    {"INSERT INTO Persona ( Id, Nome, Data, Socio ) VALUES (9, \"D'Angelo \"\"Nino\"\"\", #12/25/2003#, True);",
     "SELECT * FROM \"Persona\" WHERE \"Id\" = 9", "9|D'Angelo \"Nino\"|<null>|2003-12-25 00:00:00|-1"},
    {"DELETE *, [Id Scala] FROM [Ana_Scala] WHERE [Id Palazzina]=1;", "SELECT \"Id Scala\" FROM \"Ana_Scala\"",
     "3;4"},
    {"DELETE [Ana_Scala].* FROM [Ana_Scala] WHERE [Ana_Scala].[Codice scala] = 'a';",
     "SELECT \"Id Scala\" FROM \"Ana_Scala\"", "2"},
    {"DELETE FROM Persona WHERE [Nome] Like 'ross*'", "SELECT count(*) FROM \"Persona\"", "6"},
    {"DELETE Ana_Scala.* FROM Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id "
     "Palazzina] WHERE Ana_Palazzina.[Codice palazzina] = 'a';",
     "SELECT \"Id Scala\" FROM \"Ana_Scala\" ORDER BY 1; SELECT count(*) FROM \"Ana_Palazzina\"", "3"},
    {"UPDATE Ana_Scala SET Ana_Scala.[Scala] = 'Nuova', [Codice scala] = 'Z' WHERE Ana_Scala.[Id Scala]=1;",
     "SELECT \"Scala\", \"Codice scala\" FROM \"Ana_Scala\" WHERE \"Id Scala\" = 1", "Nuova|Z"},
    {"UPDATE Hyd_Misuratore SET Hyd_Misuratore.[Id Ambiente] = Null WHERE Hyd_Misuratore.[Id Ambiente]=1;",
     "SELECT count(*) FROM \"Hyd_Misuratore\" WHERE \"Id Ambiente\" IS NULL", "3"},
    {"UPDATE Persona SET [Importo] = [Importo] * 2, [Data] = #1/2/2003 13:45#, [Socio] = False WHERE [Id] = 1",
     "SELECT \"Importo\", \"Data\", \"Socio\" FROM \"Persona\" WHERE \"Id\" = 1", "25.0|2003-01-02 13:45:00|0"},
};

// Translates without a schema, so these statements have to be translatable from their text alone.
TEST(JetSql, RealStatementsTranslateAndRun) {
    for (const StatementCase& c : kCases) {
        SCOPED_TRACE(c.jet);
        // Built anew for each case, because the action statements insert, update and delete
        // records that other cases count on.
        JetTestDatabase db;
        QString sql;
        try {
            sql = dao::TranslateJetSql(QString::fromUtf8(c.jet));
        } catch (const dao::DaoError& e) {
            ADD_FAILURE() << e.Number() << " " << e.Description().toStdString();
            continue;
        }
        QStringList rows;
        // An empty check marks a SELECT, whose own rows are the result. An action returns no rows
        // to compare, so it is run first and then judged by what the check query reads from the
        // tables.
        if (*c.check) {
            db.Run(sql);
            rows = db.Rows(QString::fromUtf8(c.check).section(u';', 0, 0));
        } else {
            rows = db.Rows(sql);
        }
        EXPECT_EQ(rows.join(u';').toStdString(), c.expected) << sql.toStdString();
    }
}

// SQLite gives the result of a function no collation from the column inside it, so without help
// from the translation UCase and LCase of one name would differ. Of the eight people one has no
// name, and a comparison with null counts no record, hence 7. Case is ignored but accents aren't:
// ids 3 and 4 pair up on their first two letters, while Ercole, id 5, stays apart from them. That
// also gives five distinct three-letter beginnings, and È its own group, sorted between E and M.
TEST(JetSql, TextFromFunctionsComparesGroupsAndSortsIgnoringCase) {
    const struct {
        const char* jet;
        const char* expected;
    } cases[] = {
        {"SELECT Count(*) FROM Persona WHERE UCase([Nome]) = LCase([Nome])", "7"},
        {"SELECT Count(*) FROM Persona WHERE Trim([Nome]) & '' = Mid(UCase([Nome]), 1)", "7"},
        {"SELECT Count(*) FROM Persona WHERE Right([Nome], 2) = IIf([Id] = 1, 'SI', Right(LCase([Nome]), 2))", "7"},
        {"SELECT Count(*) FROM Persona WHERE Left([Nome], 1) IN (Format('r', '>'), Nz(Null, 'A'))", "3"},
        {"SELECT UCase(Left([Nome], 1)) AS L, Count(*) FROM Persona WHERE [Nome] Is Not Null GROUP BY Left([Nome], 1) "
         "ORDER BY 1",
         "A|1;E|1;È|2;M|1;R|2"},
        {"SELECT Count(*) FROM (SELECT DISTINCT Left([Nome], 3) FROM Persona WHERE [Nome] Is Not Null)", "5"},
        {"SELECT [Id] FROM Persona WHERE [Nome] Is Not Null ORDER BY Left([Nome], 3), [Id]",
         "7;5;3;4;8;1;2"},
        {"SELECT [Id] FROM Persona WHERE [Nome] Is Not Null ORDER BY IIf([Id] > 0, Mid([Nome], 1, 3), Null), [Id]",
         "7;5;3;4;8;1;2"},
        {"SELECT a.[Id], b.[Id] FROM Persona AS a INNER JOIN Persona AS b ON Left(a.[Nome], 2) = Left(b.[Nome], 2) "
         "WHERE a.[Id] < b.[Id] ORDER BY 1",
         "1|2;3|4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        JetTestDatabase db;
        // A DaoError isn't caught here, so a refused statement ends the whole test instead of one
        // case.
        EXPECT_EQ(db.Rows(dao::TranslateJetSql(QString::fromUtf8(c.jet))).join(u';').toStdString(), c.expected);
    }
}

// Queries whose answer depends on the schema, translated as the database does.
QString Answer(JetTestDatabase& db, const char* jet) {
    // The schema is built for each call from the connection that will run the query, so both
    // describe the same tables.
    const dao::SqliteSchema schema(db.Handle());
    return db.Rows(dao::TranslateJetSql(QString::fromUtf8(jet), &schema)).join(u';');
}

// Joins a third table whose columns aren't in the select list. Its matches must not multiply the
// rows, which is what the DISTINCTROW test uses it for.
const char* const kStaircaseList =
    "SELECT DISTINCTROW Ana_Scala.[Id Scala], [Palazzina] & ' - ' & [Scala] AS Descrizione FROM (Ana_Palazzina "
    "INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina]) INNER JOIN [Hyd_Misuratore "
    "generale/Scala] ON Ana_Scala.[Id Scala] = [Hyd_Misuratore generale/Scala].[Id Scala] WHERE Ana_Palazzina.[Id "
    "Condominio] Like 1 ORDER BY Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala];";

// DISTINCTROW differs from both a plain join and DISTINCT. Building 1 has two staircases, so the
// plain join would list Palazzina Àlfa twice; here it comes once. The two buildings named Beta are
// separate records, so both stay, where DISTINCT would merge them. When both tables are shown,
// each pair of records counts, so "A|A" from buildings 1 and 3 appears twice.
TEST(JetSql, DistinctRowKeepsOneRowPerRecordOfTheTablesItShows) {
    JetTestDatabase db;
    // Written as SQLite SQL and run untranslated. It adds a second building named Beta with a
    // staircase of its own, and links 8 and 9 to staircase 1, which already has 7. The staircase
    // list would therefore repeat that staircase three times if DISTINCTROW didn't reduce it to
    // one.
    db.Run(uR"(INSERT INTO "Ana_Palazzina" VALUES (4, 2, 'B', 'Beta');
INSERT INTO "Ana_Scala" VALUES (5, 4, 'A', 'Sola');
INSERT INTO "Hyd_Misuratore generale/Scala" VALUES (8, 1), (9, 1);)"_qs);
    const struct {
        const char* jet;
        const char* expected;
    } cases[] = {
        {"SELECT DISTINCTROW [Palazzina] FROM Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = "
         "Ana_Scala.[Id Palazzina] ORDER BY [Palazzina]",
         "Beta;Beta;Gamma;Palazzina Àlfa"},
        {"SELECT DISTINCTROW p.[Codice palazzina], s.[Codice scala] FROM Ana_Palazzina AS p INNER JOIN Ana_Scala AS s "
         "ON p.[Id Palazzina] = s.[Id Palazzina] WHERE p.[Id Palazzina] < 4 ORDER BY 1, 2",
         "A|A;A|A;A|B;B|A"},
        {"SELECT DISTINCTROW Ana_Palazzina.* FROM Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = "
         "Ana_Scala.[Id Palazzina] WHERE Ana_Palazzina.[Id Palazzina] = 1",
         "1|1|A|Palazzina Àlfa"},
        {kStaircaseList, "1|Palazzina Àlfa - Scala uno"},
        {"SELECT DISTINCTROW * FROM [Ana_Scala] WHERE [Id Palazzina] = 1 ORDER BY [Codice scala];",
         "1|1|A|Scala uno;2|1|B|Scala due"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(Answer(db, c.jet).toStdString(), c.expected);
    }
}

// A plain LIMIT would cut at the count, but rows equal to the last one kept must come too. The two
// earliest dates are 1999-12-31 and 2001-03-05, and the second occurs twice, so TOP 2 returns
// three rows. By year, all four records of 2001 tie, giving five. The order may be a column
// number, an alias, an expression or an aggregate, and each form must find its ties. The last case
// has no order; only ids 7 and 8 match, so its result is still certain.
TEST(JetSql, TopKeepsTheRowsThatTieWithTheLast) {
    JetTestDatabase db;
    const struct {
        const char* jet;
        const char* expected;
    } cases[] = {
        {"SELECT TOP 2 [Data] FROM Persona WHERE [Data] Is Not Null ORDER BY [Data]",
         "1999-12-31 00:00:00;2001-03-05 00:00:00;2001-03-05 00:00:00"},
        {"SELECT TOP 2 Year([Data]) AS Anno FROM Persona WHERE [Data] Is Not Null ORDER BY 1", "1999;2001;2001;2001;2001"},
        {"SELECT TOP 2 Year([Data]) AS Anno FROM Persona WHERE [Data] Is Not Null ORDER BY Anno",
         "1999;2001;2001;2001;2001"},
        {"SELECT Count(*) FROM (SELECT TOP 1 [Nome] FROM Persona ORDER BY Left([Nome], 1) DESC)", "2"},
        {"SELECT TOP 1 Year([Data]), Count(*) FROM Persona GROUP BY Year([Data]) ORDER BY Count(*) DESC", "2001|4"},
        {"SELECT TOP 3 [Id] FROM Persona ORDER BY [Id] DESC", "8;7;6"},
        {"SELECT TOP 2 [Id] FROM Persona WHERE [Id] > 6", "7;8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(Answer(db, c.jet).toStdString(), c.expected);
    }
}

// These statements must raise an error rather than return rows that might differ from Jet's.
// DISTINCTROW over a join is refused without a schema, though the DISTINCTROW test gets an answer
// for the same kind of query with one. It is also refused with aggregates or grouping, and for a
// column that neither table has. DISTINCT together with TOP is refused as well.
TEST(JetSql, WhatItCannotAnswerAsJetDoesIsRefused) {
    JetTestDatabase db;
    const dao::SqliteSchema schema(db.Handle());
    // Starts with a space so that it can follow a select list directly.
    const char* const join = " FROM Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina]";
    const struct {
        QString jet;
        // Null means translating from the text alone; otherwise it points to the local schema
        // above, which outlives the loop.
        const dao::JetSchema* schema;
    } cases[] = {
        {u"SELECT DISTINCTROW [Palazzina]"_qs + join, nullptr},
        {u"SELECT DISTINCTROW Count(*)"_qs + join, &schema},
        {u"SELECT DISTINCTROW Ana_Scala.[Id Palazzina], Count(*)"_qs + join + u" GROUP BY Ana_Scala.[Id Palazzina]"_qs,
         &schema},
        {u"SELECT DISTINCTROW [Nessuno]"_qs + join, &schema},
        {u"SELECT DISTINCT TOP 1 [Nome] FROM Persona ORDER BY [Nome]"_qs, &schema},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet.toStdString());
        EXPECT_EQ(DaoErrorNumber([&] { dao::TranslateJetSql(c.jet, c.schema); }), 3251);
    }
}

// The number depends on where the text goes wrong: 3129 for a first word that isn't a supported
// statement, 3131 for a bad FROM clause or join, 3142 for text after the closing semicolon, 3085
// for an unknown function and 3075 for other syntax. Extra semicolons alone are accepted. A DELETE
// over a join needs to name its target, so "DELETE Persona.*" passes where a bare DELETE gives
// 3131.
TEST(JetSql, RefusesWhatJetRefuses) {
    const struct {
        const char* jet;
        long number;
    } cases[] = {
        {"", 3129},
        {"CREATE TABLE x (a TEXT)", 3129},
        {"DROP TABLE Persona", 3129},
        {"PRAGMA writable_schema = 1", 3129},
        {"SELECT * FROM Persona; DELETE FROM Persona", 3142},
        {"SELECT * FROM Persona;;", 0},
        {"SELECT * FROM", 3131},
        {"SELECT * FROM Persona INNER JOIN Ana_Scala", 3131},
        {"SELECT * FROM Persona WHERE", 3075},
        {"SELECT * FROM Persona ORDER [Id]", 3075},
        {"SELECT [Id] Nome FROM Persona", 3075},
        {"SELECT * FROM [Persona", 3075},
        {"SELECT Pippo(1) FROM Persona", 3085},
        {"SELECT a.b.c FROM Persona", 3075},
        {"SELECT TOP 5 PERCENT * FROM Persona", 3075},
        {"DELETE Persona.* FROM Persona INNER JOIN Ana_Scala ON Persona.Id = Ana_Scala.[Id Scala] WHERE 1 = 1 "
         "AND Nome", 0},
        {"DELETE FROM Persona INNER JOIN Ana_Scala ON Persona.Id = Ana_Scala.[Id Scala]", 3131},
        {"UPDATE Persona SET WHERE [Id] = 1", 3075},
        {"INSERT INTO Persona (Id, Nome)", 3075},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        // The translation is discarded and never run, so 0 shows that the text was accepted, not
        // that SQLite would execute it.
        EXPECT_EQ(DaoErrorNumber([&] { dao::TranslateJetSql(QString::fromUtf8(c.jet)); }), c.number);
    }
}

// SQLite stops reading SQL text at a NUL, so one let through inside a bracketed name would cut the
// statement short there. Brackets allow characters such as spaces and slashes, but not this one.
TEST(JetSql, NulCharacterIsRefusedAnywhere) {
    const QString withNul = u"SELECT * FROM [Persona"_qs + QChar(0) + u"x]"_qs;
    EXPECT_EQ(DaoErrorNumber([&] { dao::TranslateJetSql(withNul); }), 3075);
}

TEST(JetSql, NoCommentCanBeSmuggledIn) {
    for (const char* jet : {"SELECT * FROM Persona WHERE [Id] = 1 --1", "SELECT 2 -- 1 FROM Persona",
                            "SELECT 4 / * FROM Persona", "SELECT 4 /-1 FROM Persona"}) {
        SCOPED_TRACE(jet);
        QString sql;
        try {
            sql = dao::TranslateJetSql(QString::fromUtf8(jet));
        } catch (const dao::DaoError&) {
            // A refusal passes as well; what matters is that no comment mark reaches SQLite.
            continue;
        }
        EXPECT_FALSE(sql.contains(u"--"_qs) || sql.contains(u"/*"_qs)) << sql.toStdString();
    }
}

// Nested text that is parsed recursively uses stack for each level, so depth has to end in an
// error before the stack runs out. The test fixes no exact limit: 150 parentheses must pass and
// 5000 must not.
TEST(JetSql, DeepNestingIsRefusedNotACrash) {
    const QString deep = u"SELECT * FROM Persona WHERE "_qs + QString(5000, u'(') + u"1"_qs + QString(5000, u')');
    EXPECT_EQ(DaoErrorNumber([&] { dao::TranslateJetSql(deep); }), 3360);
    // Minus signs nest without any parentheses, so the depth has to be counted for them too.
    const QString negations = u"SELECT * FROM Persona WHERE "_qs + QString(5000, u'-') + u"1 = 1"_qs;
    EXPECT_EQ(DaoErrorNumber([&] { dao::TranslateJetSql(negations); }), 3360);
    const QString fine = u"SELECT * FROM Persona WHERE "_qs + QString(150, u'(') + u"1"_qs + QString(150, u')');
    EXPECT_EQ(DaoErrorNumber([&] { dao::TranslateJetSql(fine); }), 0);
}

// The kind is decided by the first word alone, in any letter case and after leading spaces. The
// word may end at a bracket, as in "SELECT[Id]", but a longer word such as "SELECTED" doesn't
// count. A bare condition isn't a SELECT, and a statement outside the known kinds is reported as
// Other instead of raising an error.
TEST(JetSql, StatementKindByFirstWord) {
    EXPECT_TRUE(dao::IsSelectStatement(u"  select * from t"_qs));
    EXPECT_TRUE(dao::IsSelectStatement(u"SELECT[Id]FROM t"_qs));
    EXPECT_FALSE(dao::IsSelectStatement(u"SELECTED"_qs));
    EXPECT_FALSE(dao::IsSelectStatement(u"DELETE * FROM t"_qs));
    EXPECT_FALSE(dao::IsSelectStatement(u"[Nome] = 'x'"_qs));
    EXPECT_EQ(dao::StatementKindOf(u"Insert Into t (a) Values (1)"_qs), dao::StatementKind::Insert);
    EXPECT_EQ(dao::StatementKindOf(u"update t set a = 1"_qs), dao::StatementKind::Update);
    EXPECT_EQ(dao::StatementKindOf(u"DELETE t.* FROM t"_qs), dao::StatementKind::Delete);
    EXPECT_EQ(dao::StatementKindOf(u"CREATE TABLE t (a TEXT)"_qs), dao::StatementKind::Other);
}

}  // namespace
