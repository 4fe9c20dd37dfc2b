/*
 * Checks the shipped databases against two references: the tables the program expects and the SQL
 * files they are built from. The parameterised tests run once for each shipped file, and a
 * separate test covers a build that fails. Field and key checks work on a private copy of the
 * file, described table by table, while the comparison with the SQL builds a second database and
 * compares the text dumps of both. Names are collected in sets where order carries no meaning, and
 * in lists for keys and indexes, where it does.
 */
#include "ExpectedTables.h"
#include "SchemaDb.h"
#include "TableInfo.h"

#include "platform/dao/Constants.h"
#include "schema/SchemaBuild.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <set>

namespace schematest {
namespace {

// The name must match exactly, case included. The pointer leads into info, so it is usable only as
// long as info lives unchanged.
const FieldInfo* FindField(const TableInfo& info, const QString& name) {
    const auto it = std::find_if(info.fields.begin(), info.fields.end(),
                                 [&](const FieldInfo& field) { return field.name == name; });
    return it == info.fields.end() ? nullptr : &*it;
}

QStringList Names(const std::vector<const char*>& names) {
    QStringList result;
    for (const char* name : names) result << QString::fromUtf8(name);
    return result;
}

// A failed ASSERT leaves this function but not the test that called it, so the remaining tables
// are still checked and the trace tells which one failed.
void ExpectTable(SchemaDb& db, const ExpectedTable& expected) {
    const QString table = QString::fromUtf8(expected.name);
    SCOPED_TRACE(expected.name);
    const TableInfo info = DescribeTable(db.connection(), table);
    ASSERT_TRUE(info.exists);

    std::set<QString> stored;
    for (const FieldInfo& field : info.fields) stored.insert(field.name);
    std::set<QString> named;
    for (const ExpectedField& field : expected.fields) {
        const QString name = QString::fromUtf8(field.name);
        named.insert(name);
        const FieldInfo* found = FindField(info, name);
        ASSERT_NE(found, nullptr) << "missing field " << field.name;
        EXPECT_TRUE(KindAccepts(field.kind, found->daoType, found->autoIncrement))
            << field.name << ": type " << found->daoType << (found->autoIncrement ? " (counter)" : "");
        // A size or atLeast of 0 means that nothing is demanded: size asks for an exact length,
        // atLeast for a minimum.
        if (field.size > 0) {
            EXPECT_EQ(found->size, field.size) << field.name;
        }
        if (field.atLeast > 0) {
            EXPECT_GE(found->size, field.atLeast) << field.name;
        }
    }
    // Missing fields have already stopped the function above, so a difference here means the table
    // stores a field that the expectation does not name.
    EXPECT_EQ(stored, named) << "the stored fields differ from those the program uses";
    // Lists compare in order, so a key on (a, b) does not pass for one on (b, a). The same holds
    // for the unique index below.
    EXPECT_EQ(info.primaryKey, Names(expected.key));
    if (!expected.unique.empty()) {
        const QStringList pair = Names(expected.unique);
        EXPECT_NE(std::find(info.uniques.begin(), info.uniques.end(), pair), info.uniques.end())
            << "no unique index on " << pair.join(QLatin1String(", ")).toStdString();
    }
}

std::set<QString> StoredTables(sqlite3* db) {
    // Leaves out SQLite's own tables, such as sqlite_sequence. In a LIKE pattern the underscore
    // would stand for any character, while substr compares it as it is.
    const QStringList tables = Rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                       "AND substr(name, 1, 7) <> 'sqlite_'"));
    return {tables.begin(), tables.end()};
}

std::set<QString> ExpectedNames(const std::vector<ExpectedTable>& tables) {
    std::set<QString> names;
    for (const ExpectedTable& table : tables) names.insert(QString::fromUtf8(table.name));
    return names;
}

struct ShippedCase {
    const char* file;
    const char* folder;
    const std::vector<ExpectedTable>& (*tables)();
};

// GoogleTest finds this overload through the namespace of its argument and shows the file name for
// a parameter instead of its raw bytes.
void PrintTo(const ShippedCase& c, std::ostream* out) { *out << c.file; }

class ShippedDatabase : public ::testing::TestWithParam<ShippedCase> {};

TEST_P(ShippedDatabase, HoldsExactlyTheTablesWithTheirFieldsTypesAndKeys) {
    SchemaDb db(QString::fromUtf8(GetParam().file));
    EXPECT_EQ(StoredTables(db.handle()), ExpectedNames(GetParam().tables()));
    for (const ExpectedTable& table : GetParam().tables()) ExpectTable(db, table);
}

// Every text compares without regard to case and accents, and is stored as
// typed: a note "007" must not come back as the number 7.
TEST_P(ShippedDatabase, EveryTextFieldUsesTheProgramsCollationAndKeepsTextAsTyped) {
    SchemaDb db(QString::fromUtf8(GetParam().file));
    for (const QString& table : StoredTables(db.handle())) {
        for (const FieldInfo& field : DescribeTable(db.connection(), table).fields) {
            if (field.daoType != dao::dbText && field.daoType != dao::dbMemo) continue;
            SCOPED_TRACE(table.toStdString() + "." + field.name.toStdString());
            EXPECT_EQ(field.collation, QLatin1String("HYDTEXT"));
            // SQLite picks the conversion from the words in the declared type, for a cast as for a
            // column. A type containing TEXT or CHAR keeps '007' as text, while NUMERIC would make
            // it the integer 7.
            EXPECT_EQ(db.rows(QStringLiteral("SELECT typeof(CAST('007' AS %1))").arg(field.declaredType)),
                      QStringList{QStringLiteral("text")});
        }
    }
}

// The shipped file is what its SQL makes today, rows included.
TEST_P(ShippedDatabase, IsWhatItsSqlBuilds) {
    QTemporaryDir dir;
    const QString rebuilt = dir.filePath(QStringLiteral("rebuilt.db"));
    const QStringList files = schema::SqlFiles(SqlFolder(QString::fromUtf8(GetParam().folder)));
    // Without this check a wrong folder would show up only later, as a difference between the two
    // dumps.
    ASSERT_FALSE(files.isEmpty());
    schema::BuildDatabase(rebuilt, files);
    EXPECT_EQ(Fingerprint(ShippedFile(QString::fromUtf8(GetParam().file))), Fingerprint(rebuilt));
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedDatabase,
                         ::testing::Values(ShippedCase{"Hydrova.MDB", "Hydrova", &MainTables},
                                           ShippedCase{"HydrovaU.Mdb", "HydrovaU", &InstallationTables}),
                         [](const auto& info) { return std::string(info.param.folder); });

TEST(SchemaBuild, AFailingFileLeavesNoDatabaseAndNamesTheFile) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.sql"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first statement is valid and the second repeats it, so the build fails after it has
    // already created something.
    file.write("CREATE TABLE [A] ([x] LONG);\nCREATE TABLE [A] ([x] LONG);\n");
    // Closing writes out the buffered text, so the build reads the whole script.
    file.close();
    const QString target = dir.filePath(QStringLiteral("out.db"));
    try {
        schema::BuildDatabase(target, {bad});
        FAIL() << "the build should fail";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("bad.sql"), std::string::npos) << error.what();
    }
    // The filter matches any name containing "out.db", so a side file such as "out.db-journal"
    // counts as a leftover too.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("out.db")).isEmpty());
}

}  // namespace
}  // namespace schematest
