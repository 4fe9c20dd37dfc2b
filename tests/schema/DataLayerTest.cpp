// The shipped schema as the program sees it through the data layer.
#include "CondominiumSeed.h"
#include "SchemaDb.h"

#include "platform/dao/Database.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Recordset.h"

#include <gtest/gtest.h>

namespace schematest {
namespace {

// GoogleTest builds a new fixture object for each test, so every test here works through its own
// SchemaDb. The order of the members matters: db must exist before database, which takes its
// connection in the initializer, and is destroyed after it.
class ThroughTheDataLayer : public ::testing::Test {
protected:
    SchemaDb db{QStringLiteral("Hydrova.MDB")};
    dao::Database database{db.sharedConnection()};

    // Reads the row through a second recordset instead of the one that wrote it, so the value
    // compared is the one the database gives back and not what is left in an edit buffer. The row
    // must already be saved with Update.
    dao::Variant administratorField(std::int64_t id, const QString& field) {
        auto rs = database.OpenRecordset(
            QStringLiteral("SELECT * FROM [Ana_Amministratore] WHERE [Id Amministratore] = %1").arg(id));
        return rs->Value(field);
    }
};

// Blank text is no value; a note is kept exactly as typed, also when it looks
// like a number.
TEST_F(ThroughTheDataLayer, TextsComeBackAsTypedAndBlankAsNull) {
    auto rs = database.OpenRecordset(QStringLiteral("Ana_Amministratore"));
    const struct {
        const char* typed;
        bool null;
    } cases[] = {{"", true}, {"007", false}, {"1,50", false}, {"1e3", false}, {"Nota di più righe\r\nseconda", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        rs->AddNew();
        // The counter has to be noted before Update, since it is the way back to this row; the
        // loop adds one administrator per case to the same table.
        const std::int64_t id = rs->Value(QStringLiteral("Id Amministratore")).toInt64();
        rs->setValue(QStringLiteral("Cognome"), QString::fromUtf8(c.typed));
        rs->setValue(QStringLiteral("Nota"), QString::fromUtf8(c.typed));
        rs->Update();
        for (const char* field : {"Cognome", "Nota"}) {
            const dao::Variant value = administratorField(id, QString::fromUtf8(field));
            if (c.null) {
                EXPECT_TRUE(value.isNull()) << field;
            } else {
                // The expected value is built from text. A detour through a number would show
                // here: "007" would return as 7 and "1e3" as 1000.
                EXPECT_EQ(value, dao::Variant(QString::fromUtf8(c.typed))) << field;
            }
        }
    }
}

TEST_F(ThroughTheDataLayer, ACounterIsKnownAtAddNewAndNeverGivenTwice) {
    auto rs = database.OpenRecordset(QStringLiteral("Hyd_Ambiente"));
    rs->AddNew();
    const std::int64_t first = rs->Value(QStringLiteral("Id Ambiente")).toInt64();
    rs->setValue(QStringLiteral("Ambiente"), QStringLiteral("Cantina"));
    rs->Update();
    rs->MoveLast();
    EXPECT_EQ(rs->Value(QStringLiteral("Id Ambiente")).toInt64(), first);
    // With the row gone, a counter worked out as highest existing value plus one would hand out
    // the same number again.
    rs->Delete();

    rs->AddNew();
    const std::int64_t cancelled = rs->Value(QStringLiteral("Id Ambiente")).toInt64();
    rs->CancelUpdate();
    rs->AddNew();
    const std::int64_t second = rs->Value(QStringLiteral("Id Ambiente")).toInt64();
    rs->setValue(QStringLiteral("Ambiente"), QStringLiteral("Sottoscala"));
    rs->Update();
    // The comparisons are strict but allow gaps. With first = 1, a cancelled row may take 2 and
    // the next saved row 3; the cancelled number must not come back.
    EXPECT_GT(cancelled, first);
    EXPECT_GT(second, cancelled);
}

// "ORDER BY [Proprietario]" lists the owners first, since True is -1.
TEST_F(ThroughTheDataLayer, YesNoFieldsSortTickedRowsFirst) {
    const SharedRows shared = SeedShared(db);
    const CondominiumRows c = SeedCondominium(db, shared, QStringLiteral("VIA ROMA"));
    // A tie written without the flag is an unticked one.
    auto ties = database.OpenRecordset(QStringLiteral("Ana_Proprietario"));
    ties->AddNew();
    // Counting on from the first unit relies on the seed numbering its units consecutively. The
    // tenant is already tied to the first unit, and a unit and person may be paired once.
    ties->setValue(QStringLiteral("Id Unità immobiliare"), dao::Variant(static_cast<long long>(c.firstUnit + 1)));
    ties->setValue(QStringLiteral("Id Anagrafica"), dao::Variant(static_cast<long long>(c.tenant)));
    ties->Update();

    auto rs = database.OpenRecordset(
        QStringLiteral("SELECT [Proprietario] FROM [Ana_Proprietario] ORDER BY [Proprietario];"));
    QStringList order;
    for (; !rs->Eof(); rs->MoveNext()) {
        const dao::Variant flag = rs->Value(QStringLiteral("Proprietario"));
        order << (flag.isNull() ? QStringLiteral("Null") : flag.toBool() ? QStringLiteral("Sì") : QStringLiteral("No"));
    }
    QStringList expected;
    // Twelve owners come from 2 buildings x 2 staircases x 3 units. The two unticked rows are the
    // seeded tenant and the tie added above; a flag stored as Null would be listed as "Null" and
    // fail.
    for (int i = 0; i < 12; ++i) expected << QStringLiteral("Sì");
    expected << QStringLiteral("No") << QStringLiteral("No");
    EXPECT_EQ(order, expected);
}

TEST_F(ThroughTheDataLayer, DeletingAnAdministratorInUseIsRefusedWithTheEnginesNumber) {
    const SharedRows shared = SeedShared(db);
    SeedCondominium(db, shared, QStringLiteral("VIA ROMA"));
    auto rs = database.OpenRecordset(QStringLiteral("Ana_Amministratore"));
    try {
        // The seed makes a single administrator, so the recordset already stands on the one in use
        // and needs no move.
        rs->Delete();
        FAIL() << "the administrator was deleted";
    } catch (const dao::DaoError& error) {
        EXPECT_EQ(error.Number(), dao::err::ReferencedRecordsExist);
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM [Ana_Amministratore]")), 1);
}

}  // namespace
}  // namespace schematest
