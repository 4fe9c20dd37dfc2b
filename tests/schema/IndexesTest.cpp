// What the queries of the program need from the indexes of the main database.
#include "SchemaDb.h"
#include "TableInfo.h"

#include <gtest/gtest.h>

#include <map>

namespace schematest {
namespace {

// Leaves out SQLite's internal tables, such as sqlite_sequence. The prefix is compared with substr
// because in a LIKE pattern the underscore would match any character.
QStringList Tables(SchemaDb& db) {
    return db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                  "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name"));
}

// An index helps a look-up when the wanted columns are its leading ones. An index on (A, B, C)
// passes for (A) and for (A, B), but not for (B) or (B, A).
bool StartsWith(const QStringList& index, const QStringList& columns) {
    return index.size() >= columns.size() && index.mid(0, columns.size()) == columns;
}

// A delete follows every relation into its child table; without an index on
// the child's columns each deleted parent row reads the whole child table.
TEST(Indexes, EveryRelationIsIndexedOnTheChildSide) {
    SchemaDb db(QStringLiteral("Hydrova.MDB"));
    for (const QString& table : Tables(db)) {
        std::map<QString, QStringList> relations;  // by relation id, columns in order
        for (const QString& row : db.rows(QStringLiteral("PRAGMA foreign_key_list(\"%1\")").arg(table)))
            relations[row.section(QLatin1Char('|'), 0, 0)] << row.section(QLatin1Char('|'), 3, 3);
        const TableInfo info = DescribeTable(db.connection(), table);
        for (const auto& [id, columns] : relations) {
            // One fitting index is enough. The capture with an initializer is needed because C++17
            // does not let a lambda capture a structured binding by its name.
            const bool indexed = std::any_of(info.indexes.begin(), info.indexes.end(),
                                             [&columns = columns](const QStringList& index) { return StartsWith(index, columns); });
            EXPECT_TRUE(indexed) << table.toStdString() << ": " << columns.join(QLatin1String(", ")).toStdString();
        }
    }
}

// The look-ups the windows, the apportionment and the reports run again and
// again find their rows through an index, and get them in order from it.
TEST(Indexes, FrequentLookUpsNeitherScanNorSort) {
    SchemaDb db(QStringLiteral("Hydrova.MDB"));
    const struct {
        const char* what;
        const char* sql;
    } cases[] = {
        {"the readings of a general meter up to a day, newest first",
         "SELECT [Id Lettura] FROM [Hyd_Lettura] WHERE [Id Misuratore generale] = 1 "
         "AND [Data] <= '2024-01-01 00:00:00' ORDER BY [Data] DESC"},
        {"the register value of a unit meter at a reading",
         "SELECT [Lettura attuale] FROM [Hyd_Consumo] WHERE [Id Lettura] = 1 AND [Id Misuratore] = 2"},
        {"the register values of a unit meter",
         "SELECT [Lettura attuale] FROM [Hyd_Consumo] WHERE [Id Misuratore] = 2"},
        {"the units of a staircase in their order",
         "SELECT [Interno] FROM [Ana_Unità immobiliare] WHERE [Id Scala] = 1 ORDER BY [Progressivo]"},
        {"the invoices of a reading", "SELECT sum([Importo]) FROM [Hyd_Fattura] WHERE [Id Lettura] = 1"},
        {"the invoices of a general meter by issue date",
         "SELECT [Id Fattura] FROM [Hyd_Fattura] WHERE [Id Misuratore generale] = 1 ORDER BY [Data emissione]"},
        {"a unit's amount for a reading",
         "SELECT [Importo] FROM [Hyd_Ripartizione] WHERE [Id Lettura] = 1 AND [Id Unità immobiliare] = 2"},
        {"a unit's commitment in a band",
         "SELECT [Impegno minimo] FROM [Hyd_Impegno minimo] WHERE [Id Unità immobiliare] = 1 AND [Id Fascia] = 2 "
         "AND [Id Misuratore generale] = 3"},
        {"the staircases a general meter serves",
         "SELECT [Id Scala] FROM [Hyd_Misuratore generale/Scala] WHERE [Id Misuratore generale] = 1"},
        {"the meters of a unit", "SELECT [Id Misuratore] FROM [Hyd_Misuratore] WHERE [Id Unità immobiliare] = 1"},
        {"the bands of a supplier in order",
         "SELECT [Fascia] FROM [Hyd_Fascia] WHERE [Id Fornitore] = 1 ORDER BY [Progressivo]"},
        {"the frozen bands of a reading in order",
         "SELECT [Fascia] FROM [Hyd_Lettura/Fascia] WHERE [Id Lettura] = 1 ORDER BY [Progressivo]"},
        {"the log of a reading in order",
         "SELECT [Operazione] FROM [Hyd_Lettura/Operazione] WHERE [Id Lettura] = 1 ORDER BY [Progressivo]"},
    };
    for (const auto& c : cases) {
        // SQLite explains the plan without running the query, so the tables can be empty and the
        // ids in the statements need not exist.
        const QStringList plan = db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(c.sql));
        for (const QString& step : plan) {
            // A plan row is id, parent, an unused number and the description. Taking everything
            // from part 3 onwards keeps a description whole even if it contains the separator.
            const QString detail = step.section(QLatin1Char('|'), 3);
            // SCAN means walking a whole table or index, where SEARCH goes straight to the
            // matching rows; TEMP B-TREE appears when rows are sorted separately. For the readings
            // of a meter, an index on the meter followed by the date avoids both.
            EXPECT_FALSE(detail.startsWith(QLatin1String("SCAN")) || detail.contains(QLatin1String("TEMP B-TREE")))
                << c.what << ": " << detail.toStdString();
        }
    }
}

}  // namespace
}  // namespace schematest
