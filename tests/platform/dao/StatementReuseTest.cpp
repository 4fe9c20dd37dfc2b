// The layer keeps what statements became (their SQLite text, their fields,
// the literals it moved into parameters): what it keeps must never answer for
// a schema, a value or a record set other than the one it was made for.
#include "DaoFixture.h"

#include "platform/dao/JetTemplates.h"
#include "platform/dao/Statement.h"

#include <QStringList>

#include <cstdint>
#include <random>

namespace {

using dao::Variant;

class StatementReuse : public DaoFixture {
protected:
    int FieldCount(const QString& source) { return db_->OpenRecordset(source)->Fields().Count(); }

    // The values of one field of every row, joined by ";".
    std::string Column(const QString& sql, const char* field, const std::vector<Variant>& parameters = {}) {
        auto rs = db_->OpenRecordset(sql, parameters);
        QStringList values;
        for (; !rs->Eof(); rs->MoveNext()) values << rs->Value(field).toString();
        return values.join(';').toStdString();
    }
};

TEST_F(StatementReuse, AChangedSchemaIsSeenByTheNextOpening) {
    struct Case {
        const char* name;
        std::function<void(dao::Database&, const QString& path)> change;
        int fields;  // of Palazzina afterwards
    };
    const auto byOtherProgram = [](const QString& sql) {
        return [sql](dao::Database&, const QString& path) {
            sqlite3* other = nullptr;
            sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
            ASSERT_EQ(sqlite3_exec(other, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(other);
        };
    };
    const Case cases[] = {
        {"a column added here",
         [](dao::Database& db, const QString&) { db.connection().exec("ALTER TABLE [Palazzina] ADD COLUMN [Scale] LONG"); }, 4},
        {"a column added by another program", byOtherProgram("ALTER TABLE [Palazzina] ADD COLUMN [Scale] LONG"), 4},
        {"a column added in a transaction taken back",
         [](dao::Database& db, const QString&) {
             db.connection().BeginTrans();
             db.connection().exec("ALTER TABLE [Palazzina] ADD COLUMN [Scale] LONG");
             ASSERT_EQ(db.OpenRecordset("SELECT * FROM [Palazzina] WHERE [Codice] = 'A'")->Fields().Count(), 4);
             db.connection().Rollback();
         },
         3},
        {"the table made again by another program",
         byOtherProgram("DROP TABLE [Palazzina]; CREATE TABLE [Palazzina] ([Id Palazzina] INTEGER PRIMARY KEY, [Codice] TEXT(1))"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* source : {"SELECT * FROM [Palazzina] WHERE [Codice] = 'A'", "Palazzina"})
            ASSERT_EQ(FieldCount(source), 3);
        c.change(*db_, path_);
        for (const char* source : {"SELECT * FROM [Palazzina] WHERE [Codice] = 'A'", "Palazzina"})
            EXPECT_EQ(FieldCount(source), c.fields) << source;
        db_->connection().exec("DROP TABLE [Palazzina]; DROP TABLE [Condominio]");
        SetUp();
    }
}

TEST_F(StatementReuse, ANewRecordShowsTheDefaultOfTheSchemaInForce) {
    db_->OpenRecordset("SELECT [Codice] FROM [Palazzina]")->AddNew();
    sqlite3* other = nullptr;
    sqlite3_open_v2(path_.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE [Palazzina] ADD COLUMN [Scale] LONG DEFAULT 7", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    auto rs = db_->OpenRecordset("SELECT [Codice], [Scale] FROM [Palazzina]");
    rs->AddNew();
    EXPECT_EQ(rs->Value("Scale").toLong(), 7);
}

TEST_F(StatementReuse, TheValuesWrittenInAStatementAreThoseOfEachText) {
    struct Case {
        QString sql;
        std::vector<Variant> parameters;
        const char* field;
        std::string rows;
    };
    const Case cases[] = {
        {"SELECT * FROM [Condominio] WHERE [Nome] = 'Aurora'", {}, "Numero", "3"},
        {"SELECT * FROM [Condominio] WHERE [Nome] = 'Borgo'", {}, "Numero", "1"},
        {"SELECT * FROM [Condominio] WHERE [Numero] > 1 ORDER BY [Numero]", {}, "Nome", "Cedri;Aurora"},
        {"SELECT * FROM [Condominio] WHERE [Numero] > 2.5 ORDER BY [Numero]", {}, "Nome", "Aurora"},
        {"SELECT * FROM [Condominio] WHERE [Numero] > ? AND [Nome] <> 'Cedri'", {Variant(1)}, "Nome", "Aurora"},
        {"SELECT * FROM [Condominio] WHERE [Numero] > ? AND [Nome] <> 'Aurora'", {Variant(1)}, "Nome", "Cedri"},
        // The caller's parameters past those the text marks come first all the same.
        {"SELECT * FROM [Condominio] WHERE [Numero] = 1", {Variant(9)}, "Nome", "Borgo"},
        // A position in ORDER BY is no value: TOP 1 takes the highest key.
        {"SELECT * FROM [Condominio] WHERE [Id Condominio] IN "
         "(SELECT TOP 1 [Id Condominio] FROM [Condominio] WHERE [Numero] > 0 ORDER BY 1 DESC)",
         {}, "Nome", "Cedri"},
        // Values outside the condition keep their place, and the fields their names.
        {"SELECT [Nome], 5 AS [Cinque], 'x' & [Nome] AS [Testo] FROM [Condominio] WHERE [Numero] = 2", {}, "Testo", "xCedri"},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) EXPECT_EQ(Column(c.sql, c.field, c.parameters), c.rows) << c.sql.toStdString();
    }

    for (const auto& [name, number] : {std::pair{"Aurora", 7}, {"Borgo", 8}, {"Cedri", 9}})
        db_->Execute(QStringLiteral("UPDATE [Condominio] SET [Numero] = %1 WHERE [Nome] = '%2'").arg(number).arg(name),
                     dao::dbFailOnError);
    EXPECT_EQ(Column("SELECT * FROM [Condominio] ORDER BY [Nome]", "Numero"), "7;8;9");
    auto rs = db_->OpenRecordset("SELECT [Nome], 5 FROM [Condominio] WHERE [Numero] = 8");
    EXPECT_EQ(rs->Fields(1).Name(), "5");
}

TEST_F(StatementReuse, TextsOfOneShapeKeepTheirOwnValuesAndFailures) {
    db_->Execute("UPDATE [Condominio] SET [Data] = #3/5/2002# WHERE [Nome] = 'Borgo'", dao::dbFailOnError);
    // The same shapes with other values: each answers for its own.
    for (const auto& [sql, rows] : {std::pair{"SELECT * FROM [Condominio] WHERE [Data] = #3/5/2002#", "Borgo"},
                                    {"SELECT * FROM [Condominio] WHERE [Data] = #3/6/2002#", ""},
                                    {"SELECT * FROM [Condominio] WHERE [Numero] < 2", "Borgo"},
                                    {"SELECT * FROM [Condominio] WHERE [Numero] < 1e999 ORDER BY [Numero]", "Borgo;Cedri;Aurora"}})
        EXPECT_EQ(Column(sql, "Nome"), rows) << sql;
    EXPECT_EQ(DaoErrorNumber([&] { db_->OpenRecordset("SELECT * FROM [Condominio] WHERE [Data] = #13/45/2002#"); }),
              dao::err::SyntaxError);

    auto rs = db_->OpenRecordset("SELECT * FROM [Condominio] ORDER BY [Nome]");
    for (const char* name : {"Cedri", "Borgo", "Aurora"}) {
        rs->FindFirst(QStringLiteral("[Nome] = '%1'").arg(name));
        EXPECT_EQ(rs->Value("Nome").toString(), name);
        rs->setFilter(QStringLiteral("[Nome] <> '%1'").arg(name));
        auto others = rs->OpenRecordset();
        EXPECT_EQ(others->RecordCount(), 2) << name;
        for (; !others->Eof(); others->MoveNext()) EXPECT_NE(others->Value("Nome").toString(), name);
    }
}

// A loop that runs more statements in turn than are kept at hand, and finds
// over more conditions than are kept per record set, still gets each
// statement's and each condition's own answer, round after round.
TEST_F(StatementReuse, ManyStatementsAndConditionsInTurnEachAnswerForThemselves) {
    const char* const names[] = {"Borgo", "Cedri", "Aurora"};
    for (int round = 0; round < 3; ++round)
        for (int n = 1; n <= 12; ++n) {
            const QString sql = QStringLiteral("SELECT [Nome], %1 AS [N%1] FROM [Condominio] WHERE [Numero] = %2")
                                    .arg(n)
                                    .arg(1 + n % 3);
            EXPECT_EQ(Column(sql, "Nome"), names[n % 3]) << sql.toStdString();
        }

    auto rs = db_->OpenRecordset("SELECT * FROM [Condominio] ORDER BY [Nome]");
    for (int round = 0; round < 2; ++round)
        for (int terms = 1; terms <= 70; ++terms) {
            // A condition of its own shape for each count of terms, the last one picking the row.
            QStringList condition(terms - 1, QStringLiteral("[Numero] >= 1"));
            condition << QStringLiteral("[Numero] = %1").arg(1 + terms % 3);
            rs->FindFirst(condition.join(QStringLiteral(" AND ")));
            ASSERT_FALSE(rs->NoMatch()) << terms;
            EXPECT_EQ(rs->Value("Nome").toString(), names[terms % 3]) << terms;
        }

    // Number literals on either side of the digits read without the locale.
    for (const char* bound : {"999999999999999999", "9999999999999999999", "99999999999999999999.5"}) {
        rs->FindFirst(QStringLiteral("[Numero] < %1 AND [Numero] > 2").arg(bound));
        EXPECT_EQ(rs->Value("Nome").toString(), "Aurora") << bound;
    }
}

// Criteria one after another that differ from the one before only in a
// value, in a kind of value, in what follows the value, or in a value
// written where none can be bound: each finds by its own text, and a faulty
// one raises its error, whatever was found just before.
TEST_F(StatementReuse, EachFindAnswersForItsOwnCriteria) {
    db_->Execute("UPDATE [Condominio] SET [Data] = #3/5/2002# WHERE [Nome] = 'Borgo'", dao::dbFailOnError);
    const std::pair<const char*, const char*> finds[] = {
        {"[Numero] = 1", "Borgo"},
        {"[Numero] = 2", "Cedri"},
        {"[Numero] =3", "Aurora"},
        {"[Numero] = 3 ", "Aurora"},
        {"[Numero] = 1.0", "Borgo"},
        {"[Numero] = 2 OR [Numero] = 3", "Aurora"},
        {"[Numero] = 4", nullptr},
        {"[Nome] = 'Borgo'", "Borgo"},
        {"[Nome] = \"Cedri\"", "Cedri"},
        {"[Nome] = 'Ce''dri'", nullptr},
        {"[Nome] = 'Borgo' AND [Numero] = 1", "Borgo"},
        {"[Nome] = 'Borgo' AND [Numero] = 2", nullptr},
        {"Left([Nome], 1) = 'C'", "Cedri"},
        {"Left([Nome], 2) = 'Bo'", "Borgo"},
        {"[Data] = #3/5/2002#", "Borgo"},
        {"[Data] = #3/6/2002#", nullptr},
    };
    auto rs = db_->OpenRecordset("SELECT * FROM [Condominio] ORDER BY [Nome]");
    for (int round = 0; round < 2; ++round)
        for (const auto& [criteria, name] : finds) {
            rs->FindFirst(criteria);
            EXPECT_EQ(rs->NoMatch(), name == nullptr) << criteria;
            if (name) {
                EXPECT_EQ(rs->Value("Nome").toString(), name) << criteria;
            }
        }
    for (const char* faulty : {"[Numero] = 1x", "[Numero] = 1 AND", "[Numero] = #13/45/2002#", "[Numero] = 'open"}) {
        rs->FindFirst("[Numero] = 1");
        EXPECT_EQ(DaoErrorNumber([&] { rs->FindFirst(faulty); }), dao::err::SyntaxError) << faulty;
    }
}

// A value glued to the word before it is read with that word ("NOT5" is one
// name): a find that differs from the one before only there answers for its
// own text, or raises what its own text raises.
TEST_F(StatementReuse, AValueGluedToTheWordBeforeIsReadWithIt) {
    db_->connection().exec("CREATE TABLE [T] ([Id] INTEGER PRIMARY KEY, [A] LONG, [NOT5] LONG);"
                           "INSERT INTO [T] VALUES (1, 5, 1), (2, 1, 2), (3, 3, 3)");
    const struct {
        const char* before;
        const char* criteria;
        int id;  // of the row found; 0 when the criteria raise 3075
    } pairs[] = {
        {"NOT.5 = [A]", "NOT5 = [A]", 3},
        {"[A] BETWEEN.5 AND 2", "[A] BETWEEN5 AND 2", 0},
        {"[A] = 3 OR NOT.5 = [A]", "[A] = 3 OR NOT5 = [A]", 3},
    };
    auto rs = db_->OpenRecordset("SELECT * FROM [T] ORDER BY [Id]");
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::string(pair.before) + " then " + pair.criteria);
        rs->FindFirst(pair.before);
        if (pair.id == 0) {
            EXPECT_EQ(DaoErrorNumber([&] { rs->FindFirst(pair.criteria); }), dao::err::SyntaxError);
            continue;
        }
        rs->FindFirst(pair.criteria);
        ASSERT_FALSE(rs->NoMatch());
        EXPECT_EQ(rs->Value("Id").toLong(), pair.id);
    }
}

// The translations kept answer for a text only where translating it afresh
// gives the same. Texts a few characters apart (one put in, taken out or
// changed, often beside a value) are translated one straight after another by
// one translator, and each alone by a fresh one: the SQLite text, the values
// and the error are the same.
TEST(StatementReuseAgainstAFreshTranslator, NearTextsTranslateAsTheyDoAlone) {
    struct Outcome {
        QString sql;
        std::vector<Variant> literals;
        int firstLiteral = 0;
        int error = 0;
        bool operator==(const Outcome&) const = default;
        std::string Show() const {
            if (error) return "error " + std::to_string(error);
            QStringList values;
            for (const Variant& v : literals) values << QString::number(int(v.type())) + ":" + v.toString();
            return QStringLiteral("%1 [from %2: %3]").arg(sql).arg(firstLiteral).arg(values.join(", ")).toStdString();
        }
    };
    // Criteria with their first parameter, or statements (0).
    const auto translate = [](dao::JetTemplates& templates, const QString& text, int firstIndex) {
        Outcome out;
        try {
            const dao::LiftedSql lifted =
                firstIndex ? templates.Criteria(text, firstIndex) : templates.Statement(text, nullptr);
            out = {lifted.sql, lifted.literals, lifted.firstLiteral, 0};
        } catch (const dao::DaoError& e) {
            out.error = e.Number();
        }
        return out;
    };
    const struct {
        const char* text;
        int firstIndex;
    } seeds[] = {
        {"[Id Persona] = 123", 1},
        {"[Nome] = 'Rossi' AND [Numero] > 2.5", 1},
        {"NOT.5 = [A]", 1},
        {"[A] BETWEEN.5 AND 2", 3},
        {"[Data] >= #3/5/2002# OR [Data] Is Null", 1},
        {"Left([Nome], 2) = \"Bo\" AND x.5 = 1", 1},
        {"[A] IN (1,2,.3) AND [B] Like '1*'", 2},
        {"[A] = 1e+5 AND [B] <> .25 OR [C]=-7", 1},
        {"SELECT TOP 3 [A], 5 AS [C] FROM [T] WHERE [B] BETWEEN.5 AND 2 ORDER BY 1", 0},
        {"UPDATE [T] SET [A] = 5, [N] = 'x' WHERE [Id] = 3 AND NOT.1 < [A]", 0},
        {"DELETE * FROM [T] WHERE [D] = #1/2/2003# OR [A] = 4", 0},
    };
    // Characters that join, split or change the kind of a value and the word before it.
    const QString alphabet = QStringLiteral("0123456789.eE+-'\"# NOTAx_[]=(,");
    std::mt19937 random(20261216);
    const auto pick = [&](qsizetype n) { return qsizetype(random() % std::uint32_t(n)); };
    const auto mutated = [&](QString text) {
        for (qsizetype times = 1 + pick(2); times > 0 && !text.isEmpty(); --times) {
            const qsizetype at = pick(text.size());
            const QChar c = alphabet.at(pick(alphabet.size()));
            switch (pick(3)) {
            case 0: text.remove(at, 1); break;
            case 1: text.insert(at, c); break;
            default: text[at] = c; break;
            }
        }
        return text;
    };
    dao::JetTemplates warm;
    int differences = 0;  // the first few tell the fault; more would repeat them
    for (int trial = 0; trial < 20000 && differences < 5; ++trial) {
        const auto& seed = seeds[pick(std::size(seeds))];
        const QString first = pick(2) ? mutated(seed.text) : QString(seed.text);
        const QString next = mutated(first);
        translate(warm, first, seed.firstIndex);
        dao::JetTemplates fresh;
        const Outcome expected = translate(fresh, next, seed.firstIndex);
        const Outcome got = translate(warm, next, seed.firstIndex);
        if (got == expected) continue;
        ++differences;
        ADD_FAILURE() << "after " << first.toStdString() << "\n  " << next.toStdString() << "\n  warm:  " << got.Show()
                      << "\n  fresh: " << expected.Show();
    }
}

// Texts are bound short or long, several to one statement, in any script,
// and a text bound to one use of a statement never reaches the next use.
TEST_F(StatementReuse, BoundTextsReachSQLiteAsGivenAndOnlyForTheirOwnUse) {
    const QString brokenPair = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    const struct {
        const char* what;
        QStringList texts;
    } cases[] = {
        {"short", {"Aurora", QString::fromUtf8("città €"), ""}},
        {"one long", {QString(86, QChar(0x00E8)), "dopo", "x"}},
        {"together past the room", {QString(80, 'a'), QString(80, 'b'), "c"}},
        {"beyond the first plane", {QString::fromUtf8("\xF0\x9F\x98\x80 ok"), "y", QString(300, 'z')}},
        {"a broken pair", {brokenPair, "z", "w"}},
    };
    const QString sql = "SELECT ?1, ?2, ?3";
    for (const auto& c : cases) {
        dao::Statement select(db_->connection(), sql);
        for (int i = 0; i < 3; ++i) select.bindText(i + 1, c.texts[i]);
        ASSERT_TRUE(select.step()) << c.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(select.text(i), QString::fromUtf8(c.texts[i].toUtf8())) << c.what << " " << i;
    }
    dao::Statement again(db_->connection(), sql);
    again.bindText(1, "solo");
    ASSERT_TRUE(again.step());
    EXPECT_EQ(again.text(0), "solo");
    EXPECT_TRUE(again.isNull(1));
    EXPECT_TRUE(again.isNull(2));
}

TEST_F(StatementReuse, TheTypeOfAComputedFieldIsLearntByEachRecordSet) {
    const QString sql = "SELECT IIf([Numero] = 0, 'zero', [Numero]) AS [V] FROM [Condominio] ORDER BY [Numero]";
    EXPECT_EQ(db_->OpenRecordset(sql)->Fields("V").Type(), dao::dbLong);
    db_->Execute("UPDATE [Condominio] SET [Numero] = 0 WHERE [Numero] = 3", dao::dbFailOnError);
    EXPECT_EQ(db_->OpenRecordset(sql)->Fields("V").Type(), dao::dbText);
}

}  // namespace
