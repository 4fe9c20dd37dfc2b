#include "../../../fuzz/JetSqlOracle.h"

#include "DaoFixture.h"

#include "platform/dao/JetTemplates.h"

// What the translator says of the clauses of the SELECT it wrote is what a
// scan of the written text finds, with literals as written and as parameters;
// a record set built from it keeps its key through filters of filters.
namespace {

const char* const kSelects[] = {
    // Joins with aliases, with and without AS, and in parentheses.
    "SELECT p.Nome, s.Scala FROM Persona AS p INNER JOIN Ana_Scala s ON p.Id = s.[Id Palazzina] WHERE p.Id > 1 "
    "ORDER BY s.Scala DESC, p.Nome",
    "SELECT Persona.Nome FROM (Persona INNER JOIN Ana_Scala ON Persona.Id = Ana_Scala.[Id Palazzina]) LEFT JOIN t "
    "ON t.a = Persona.Nome WHERE t.b Is Null",
    // Subqueries in the list, in WHERE and as a table; texts holding keywords and parentheses.
    "SELECT Nome, (SELECT Count(*) FROM Ana_Scala WHERE Scala <> 'FROM x (') AS n FROM Persona WHERE Id IN "
    "(SELECT [Id Palazzina] FROM Ana_Scala WHERE Scala = 'a WHERE b ORDER BY c)') ORDER BY Nome",
    "SELECT q.Nome FROM (SELECT * FROM Persona WHERE Importo > 1) AS q WHERE q.Nome Is Not Null",
    "SELECT 'ORDER BY (' AS x, Persona.* FROM Persona WHERE Nome <> ') GROUP BY, HAVING' AND Data > #1/2/2001#;",
    // DISTINCT, DISTINCTROW, grouping and aggregates.
    "SELECT DISTINCT Nome FROM Persona ORDER BY Nome",
    "SELECT DISTINCTROW Persona.Nome FROM Persona INNER JOIN Ana_Scala ON Persona.Id = Ana_Scala.[Id Palazzina]",
    "SELECT Nome, Count(*) AS n FROM Persona GROUP BY Nome HAVING Count(*) > 1 ORDER BY 2",
    "SELECT Max(Importo) FROM Persona WHERE Socio",
    "SELECT IIf(Min(Id) > 1, 'a', 'b') AS m FROM Persona",
    // Money sums with and without alias, sums that are not money, a sum inside an expression;
    // sums in HAVING and ORDER BY after the list.
    "SELECT Sum(Quota) AS Totale, Sum(Persona.Quota), Sum(Importo) AS i, Sum(Quota) + 1 AS p FROM Persona",
    "SELECT Nome, Sum(Quota) FROM Persona GROUP BY Nome HAVING Sum(Quota) > 0 ORDER BY Sum(Quota) DESC",
    // TOP, with and without an order (its ties repeat the FROM clause).
    "SELECT TOP 2 Nome, Quota FROM Persona ORDER BY Quota",
    "SELECT TOP 1 Nome, Sum(Quota) AS s FROM Persona GROUP BY Nome ORDER BY Sum(Quota)",
    "SELECT TOP 3 * FROM Persona",
    // UNION, "*" over a join, no FROM at all.
    "SELECT Id FROM Persona WHERE Id < 3 UNION SELECT [Id Scala] FROM Ana_Scala ORDER BY 1",
    "SELECT Sum(Quota) FROM Persona UNION ALL SELECT Sum(Quota) FROM Persona",
    "SELECT * FROM Persona INNER JOIN Ana_Scala ON Persona.Id = Ana_Scala.[Id Palazzina] ORDER BY Persona.Id",
    "SELECT 1 + 2 AS x",
};

TEST(JetSelectShape, IsWhatTheWrittenTextHolds) {
    const jetfuzz::Databases dbs;
    const dao::SqliteSchema schema(dbs.plain);
    dao::JetTemplates templates;
    for (const char* jet : kSelects) {
        const dao::TranslatedSql plain = dao::TranslateJetStatement(QString::fromUtf8(jet), &schema);
        ASSERT_TRUE(plain.shape) << jet;
        EXPECT_EQ(jetfuzz::ShapeFault(plain.sql, plain.shape.get()), "") << jet;
        // Twice: the second time the shape comes from the template kept for the text.
        for (int pass = 0; pass < 2; ++pass) {
            const dao::LiftedSql lifted = templates.Statement(QString::fromUtf8(jet), &schema);
            EXPECT_EQ(jetfuzz::ShapeFault(lifted.sql, lifted.shape.get()), "") << jet;
        }
    }
}

TEST(JetSelectShape, NamesTheTablesMoneySumsAndClauses) {
    const jetfuzz::Databases dbs;
    const dao::SqliteSchema schema(dbs.plain);
    const dao::TranslatedSql join = dao::TranslateJetStatement(QString::fromUtf8(kSelects[0]), &schema);
    EXPECT_EQ(join.shape->QualifierOf("persona"), "\"p\"");
    EXPECT_EQ(join.shape->QualifierOf("Ana_Scala"), "\"s\"");
    EXPECT_EQ(join.shape->QualifierOf("t"), "");
    EXPECT_TRUE(join.sql.mid(join.shape->orderStart).startsWith("ORDER BY "));
    EXPECT_EQ(join.sql.mid(join.shape->whereStart, join.shape->whereEnd - join.shape->whereStart).trimmed(),
              "WHERE (\"p\".\"Id\" > 1)");

    const dao::TranslatedSql sums = dao::TranslateJetStatement(QString::fromUtf8(kSelects[10]), &schema);
    EXPECT_EQ(sums.shape->moneySums, std::vector<bool>({true, true, false, false}));
    EXPECT_TRUE(sums.shape->grouped);

    const dao::TranslatedSql insert = dao::TranslateJetStatement("INSERT INTO t (a) SELECT Nome FROM Persona", &schema);
    EXPECT_FALSE(insert.shape);
}

class JetSelectShapeRecordset : public DaoFixture {};

TEST_F(JetSelectShapeRecordset, AFilterOfAFilterKeepsTheKeyAndTheOrder) {
    auto rs = db_->OpenRecordset("SELECT c.*, p.Codice FROM Condominio AS c INNER JOIN Palazzina p "
                                 "ON c.[Id Condominio] = p.[Id Condominio] WHERE p.Codice = 'A' ORDER BY c.Nome DESC",
                                 dao::dbOpenDynaset, 0, "Condominio");
    rs->setFilter("[Numero] >= 1");
    auto filtered = rs->OpenRecordset();
    filtered->setFilter("[Nome] <> 'Cedri'");
    auto again = filtered->OpenRecordset();
    QStringList names;
    for (; !again->Eof(); again->MoveNext()) names << again->Value("Nome").toString();
    EXPECT_EQ(names, QStringList({"Borgo", "Aurora"}));
    again->MoveFirst();
    again->Edit();
    again->setValue("Numero", 7);
    again->Update();
    EXPECT_EQ(Stored("SELECT [Numero] FROM [Condominio] WHERE [Nome] = 'Borgo'"), "7");
}

}  // namespace
