/*
 * Runs the stock sqlite3 command-line tool on a filled database and checks that it sees the same
 * data as the program. Each test first collects the expected answers through the program's
 * connection, then reopens that connection, and only then starts the tool as a separate process on
 * the same file. The tool prints its columns joined by "|", the form in which the program's rows
 * are collected too, so the two lists can be compared directly.
 */
#include "CondominiumSeed.h"
#include "SchemaDb.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace schematest {
namespace {

struct ToolRun {
    bool started = false;
    int exitCode = -1;
    QStringList lines;
    QString errors;
};

// The stock sqlite3 tool on a file, with the program's extension loaded exactly
// as the README shows (its name without the suffix).
ToolRun Sqlite3(const QString& path, const QString& sql, bool withExtension = true) {
    QStringList arguments = {QStringLiteral("-batch")};
    // The tool runs -cmd before the SQL argument, so the extension is in place when the statement
    // is prepared. SQLite adds the platform's suffix to the name itself.
    if (withExtension) arguments << QStringLiteral("-cmd") << QStringLiteral(".load ") + ShippedFile("hydtext");
    arguments << path << sql;
    QProcess tool;
    tool.start(QStringLiteral("sqlite3"), arguments);
    ToolRun run;
    // The other results mean something only when this is true, that is, when the tool started and
    // ended within 60 seconds.
    run.started = tool.waitForStarted() && tool.waitForFinished(60000);
    run.exitCode = tool.exitCode();
    // Skipping empty parts drops the piece after the last newline, which would otherwise make the
    // list one longer than the expected rows.
    run.lines = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

class SqliteTool : public ::testing::Test {
protected:
    SqliteTool() {
        const SharedRows shared = SeedShared(db);
        // The codes differ in case and in one accent from the 'c01' and 'ç*' searched for below,
        // so a plain byte comparison would not find them.
        for (const QString code : {"C01", "c02", "Ç03"}) SeedCondominium(db, shared, code);
    }

    SchemaDb db{QStringLiteral("Hydrova.MDB")};
};

TEST_F(SqliteTool, OpensAFilledDatabaseChecksItAndCountsWhatTheProgramCounts) {
    ASSERT_TRUE(QFile::exists(ShippedFile("hydtext.so"))) << "the extension is not built beside the program";
    const QStringList tables = db.rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    ASSERT_FALSE(tables.isEmpty());
    QString countAll;
    QStringList counts;
    // One statement counts all the tables: for A with 2 rows and B with none, the two SELECTs are
    // joined by UNION ALL and closed by ";", and the expected lines are "A|2" and "B|0".
    for (const QString& table : tables) {
        const QString count = QStringLiteral("SELECT '%1', count(*) FROM \"%1\"").arg(table);
        countAll += count + (table == tables.last() ? QStringLiteral(";") : QStringLiteral(" UNION ALL "));
        counts << QStringLiteral("%1|%2").arg(table).arg(db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)));
    }
    db.reopen();  // nothing pending in the program's connection

    // The check compares index entries with their tables in sorted order, so it needs the
    // collation from the extension.
    const ToolRun check = Sqlite3(db.path(), "PRAGMA integrity_check;");
    ASSERT_TRUE(check.started) << "the sqlite3 tool is missing";
    EXPECT_EQ(check.exitCode, 0) << check.errors.toStdString();
    EXPECT_EQ(check.lines, QStringList({"ok"})) << check.errors.toStdString();

    const ToolRun counted = Sqlite3(db.path(), countAll);
    EXPECT_EQ(counted.lines, counts) << counted.errors.toStdString();

    // Without the extension the tool cannot read the text columns at all.
    const ToolRun bare = Sqlite3(db.path(), "PRAGMA integrity_check;", false);
    EXPECT_TRUE(bare.errors.contains("no such collation sequence")) << bare.errors.toStdString();
}

TEST_F(SqliteTool, ComparesAndMatchesTextAsTheProgramDoes) {
    // The same statements, through the program's connection and through the tool.
    const QStringList queries = {
        "SELECT [Codice condominio] FROM [Ana_Condominio] WHERE [Codice condominio] = 'c01';",
        "SELECT [Codice condominio] FROM [Ana_Condominio] ORDER BY [Codice condominio];",
        "SELECT [Codice condominio] FROM [Ana_Condominio] WHERE [Codice condominio] LIKE 'ç*';",
        "SELECT [Codice condominio] FROM [Ana_Condominio] WHERE [Codice condominio] LIKE 'C0[!1]' ORDER BY 1;",
    };
    QList<QStringList> expected;
    for (const QString& sql : queries) expected << db.rows(sql);
    db.reopen();
    for (int i = 0; i < queries.size(); ++i) {
        const ToolRun run = Sqlite3(db.path(), queries[i]);
        EXPECT_EQ(run.lines, expected[i]) << queries[i].toStdString() << " " << run.errors.toStdString();
        // Two empty lists would be equal, so each query must also find something.
        EXPECT_FALSE(expected[i].isEmpty()) << queries[i].toStdString();
    }
}

}  // namespace
}  // namespace schematest
