/*
 * Checks what the main database does by itself when a row is deleted: which rows go with it, which
 * stay, which merely lose their link, and when the delete is refused. Each test seeds one or two
 * whole condominiums, runs plain DELETE statements and then compares counts or the complete
 * contents. A second condominium serves as the bystander that must come through unchanged. The
 * Relations fixture supplies the database and the shared rows, and the parameterised tests at the
 * end reuse it to delete a building, a staircase and a unit on their own.
 */
#include "CondominiumSeed.h"
#include "SchemaDb.h"

#include "platform/dao/DaoError.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace schematest {
namespace {

// Turning ids into text allows the form of arg that takes several strings and fills all the places
// in one go, next to a table name for instance.
QString Id(std::int64_t id) { return QString::number(id); }

// Each line of the contents begins with its table's name and ": ", so the part before the first
// such mark is the key. A table without rows has no line and is therefore missing from the map,
// not present with 0.
std::map<QString, int> CountsByTable(const QStringList& contents) {
    std::map<QString, int> counts;
    for (const QString& row : contents) ++counts[row.section(QLatin1String(": "), 0, 0)];
    return counts;
}

// Tables whose rows belong to no condominium.
const std::set<QString> kSharedTables = {
    QStringLiteral("Ana_Amministratore"),   QStringLiteral("Ana_Fornitore"),
    QStringLiteral("Ana_Gruppo catastale"), QStringLiteral("Ana_Categoria catastale"),
    QStringLiteral("Hyd_Ambiente"),         QStringLiteral("Hyd_Canone (default)"),
    QStringLiteral("Hyd_Fascia (default)"), QStringLiteral("Hyd_Fornitore"),
    QStringLiteral("Hyd_Canone"),           QStringLiteral("Hyd_Fascia"),
    QStringLiteral("Hyd_Tipo ripartizione")};

// The shared rows are seeded by a member initializer that uses db, so db has to stay declared
// first. Every test starts with the shared rows in place and no condominium.
class Relations : public ::testing::Test {
protected:
    SchemaDb db{QStringLiteral("Hydrova.MDB")};
    SharedRows shared = SeedShared(db);
};

TEST_F(Relations, DeletingACondominiumLeavesNoneOfItsRowsAndTouchesNothingElse) {
    SeedCondominium(db, shared, QStringLiteral("ALTRO"));
    // Taken between the two seeds: it holds the bystander but nothing of the condominium to be
    // deleted, and so is exactly the state the delete must restore.
    const QStringList before = db.contents();
    const CondominiumRows doomed = SeedCondominium(db, shared, QStringLiteral("VIA ROMA"));

    // The condominium reaches every table that is not shared between condominiums.
    const auto counts = CountsByTable(before);
    // Confirms that the second seed really added rows before the delete is judged; a table it left
    // alone would prove nothing. A table missing from the earlier counts is compared with 0.
    for (const auto& [table, count] : CountsByTable(db.contents())) {
        if (!kSharedTables.count(table)) {
            EXPECT_GT(count, counts.count(table) ? counts.at(table) : 0) << table.toStdString();
        }
    }

    db.exec(QStringLiteral("DELETE FROM [Ana_Condominio] WHERE [Id Condominio] = %1").arg(doomed.condominium));
    // Comparing all the contents catches both mistakes at once: a row left behind and a row of the
    // other condominium or of the shared tables taken along.
    EXPECT_EQ(db.contents(), before);
}

// Deletes the database refuses while rows still refer to the row deleted; the
// refusal changes nothing.
TEST_F(Relations, DeletingARowStillInUseIsRefused) {
    const CondominiumRows c = SeedCondominium(db, shared, QStringLiteral("VIA ROMA"));
    const struct {
        const char* what;
        QString sql;
    } cases[] = {
        {"an administrator with condominiums",
         QStringLiteral("DELETE FROM [Ana_Amministratore] WHERE [Id Amministratore] = %1").arg(shared.administrator)},
        {"a person tied to a unit",
         QStringLiteral("DELETE FROM [Ana_Anagrafica] WHERE [Id Anagrafica] = %1").arg(c.firstPerson)},
        {"a cadastral group with categories",
         QStringLiteral("DELETE FROM [Ana_Gruppo catastale] WHERE [Id Gruppo catastale] = %1")
             .arg(shared.cadastralGroup)},
        {"a cadastral category of a unit",
         QStringLiteral("DELETE FROM [Ana_Categoria catastale] WHERE [Id Categoria catastale] = %1")
             .arg(shared.category)},
        {"a meter location in use",
         QStringLiteral("DELETE FROM [Hyd_Ambiente] WHERE [Id Ambiente] = %1").arg(shared.location)},
    };
    const QStringList before = db.contents();
    // All the cases run on the same seeded database, which works because a refused delete must
    // leave it as it was. The comparison at the end of each round checks that.
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.what);
        try {
            db.exec(refused.sql);
            // Unlike FAIL, this records the failure without leaving the test, so the remaining
            // cases are still tried.
            ADD_FAILURE() << "the delete went through";
        } catch (const dao::DaoError& error) {
            EXPECT_EQ(error.Number(), dao::err::ReferencedRecordsExist);
        }
        EXPECT_EQ(db.contents(), before);
    }
}

TEST_F(Relations, APersonWithoutTiesCanBeDeleted) {
    const CondominiumRows c = SeedCondominium(db, shared, QStringLiteral("VIA ROMA"));
    // The ties have to go first: a person still tied to a unit cannot be deleted, as the test
    // above shows. Selecting by person removes them whatever the unit.
    db.exec(QStringLiteral("DELETE FROM [Ana_Proprietario] WHERE [Id Anagrafica] = %1").arg(c.tenant));
    db.exec(QStringLiteral("DELETE FROM [Ana_Anagrafica] WHERE [Id Anagrafica] = %1").arg(c.tenant));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM [Ana_Anagrafica] WHERE [Id Anagrafica] = %1")
                            .arg(c.tenant)),
              0);
}

TEST_F(Relations, DeletingAReadingTakesItsResultsAndUnlinksItsInvoices) {
    const CondominiumRows c = SeedCondominium(db, shared, QStringLiteral("VIA ROMA"));
    db.exec(QStringLiteral("DELETE FROM [Hyd_Lettura] WHERE [Id Lettura] = %1").arg(c.reading));

    for (const char* table : {"Hyd_Consumo", "Hyd_Lettura/Operazione", "Hyd_Lettura/Fascia", "Hyd_Lettura/Canone",
                              "Hyd_Ripartizione"}) {
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM [%1] WHERE [Id Lettura] = %2")
                                .arg(QString::fromUtf8(table), Id(c.reading))),
                  0)
            << table;
    }
    // The amount is read along with the link to show that the invoice itself is untouched. The
    // helper joins the fields with "|" and writes a Null as "<null>", hence "<null>|120".
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [Id Lettura], [Importo] FROM [Hyd_Fattura] WHERE [Id Fattura] = %1")
                          .arg(c.linkedInvoice)),
              QStringList{QStringLiteral("<null>|120")});
    // Both seeded invoices, the linked one and the free one, must still hang on the general meter.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM [Hyd_Fattura] WHERE [Id Misuratore generale] = %1")
                            .arg(c.generalMeter)),
              2);
}

// The water supplier window removes this condominium's link, then the registry
// supplier when no other condominium uses it, then this condominium's general
// meters of the supplier, and last the water record.
TEST_F(Relations, AWaterSupplierUsedOnlyHereGoesWithEverythingOfItInTheWindowsOrder) {
    const CondominiumRows c = SeedCondominium(db, shared, QStringLiteral("VIA ROMA"));
    const QString supplier = Id(shared.supplier);
    // The four deletes follow the window's order, and exec throws when the database refuses one.
    // The test therefore also shows that no step is blocked by rows that a later step would
    // remove.
    db.exec(QStringLiteral("DELETE FROM [Ana_Fornitore/Condominio] WHERE [Id Condominio] = %1 AND [Id Fornitore] = %2")
                .arg(Id(c.condominium), supplier));
    db.exec(QStringLiteral("DELETE FROM [Ana_Fornitore] WHERE [Id Fornitore] = %1").arg(supplier));
    db.exec(QStringLiteral("DELETE FROM [Hyd_Misuratore generale] WHERE [Id Condominio] = %1 AND [Id Fornitore] = %2")
                .arg(Id(c.condominium), supplier));
    db.exec(QStringLiteral("DELETE FROM [Hyd_Fornitore] WHERE [Id Fornitore] = %1").arg(supplier));

    // Fees and bands are named in none of the statements above, so their absence shows that they
    // went along with the water record.
    for (const char* table : {"Hyd_Fornitore", "Hyd_Canone", "Hyd_Fascia", "Hyd_Misuratore generale"}) {
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM [%1] WHERE [Id Fornitore] = %2")
                                .arg(QString::fromUtf8(table), supplier)),
                  0)
            << table;
    }
    // These tables have no supplier field to select by. Counting all their rows is enough because
    // just one condominium was seeded.
    for (const char* table : {"Hyd_Impegno minimo", "Hyd_Lettura", "Hyd_Fattura", "Hyd_Misuratore generale/Scala"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(QString::fromUtf8(table))), 0) << table;
    // The condominium's registry and unit meters stay.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM [Ana_Unità immobiliare]")), 12);
    // One meter for each of the 2 x 2 x 3 units. Unit meters depend on the unit, not on the
    // supplier or the general meter.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM [Hyd_Misuratore]")), 12);
}

TEST_F(Relations, AWaterSupplierSharedWithAnotherCondominiumKeepsItsTariff) {
    const CondominiumRows here = SeedCondominium(db, shared, QStringLiteral("VIA ROMA"));
    const CondominiumRows other = SeedCondominium(db, shared, QStringLiteral("ALTRO"));
    const QString supplier = Id(shared.supplier);
    db.exec(QStringLiteral("DELETE FROM [Ana_Fornitore/Condominio] WHERE [Id Condominio] = %1 AND [Id Fornitore] = %2")
                .arg(Id(here.condominium), supplier));
    // Both conditions are needed: selecting by supplier alone would also take the other
    // condominium's general meter, with its readings and commitments.
    db.exec(QStringLiteral("DELETE FROM [Hyd_Misuratore generale] WHERE [Id Condominio] = %1 AND [Id Fornitore] = %2")
                .arg(Id(here.condominium), supplier));

    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM [Hyd_Fascia] WHERE [Id Fornitore] = %1").arg(supplier)), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM [Hyd_Canone] WHERE [Id Fornitore] = %1").arg(supplier)), 1);
    // There may be a commitment for each of many units, so DISTINCT reduces them to the meters
    // they refer to; the other condominium's must be the single one left.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT DISTINCT [Id Misuratore generale] FROM [Hyd_Impegno minimo]")),
              QStringList{Id(other.generalMeter)});
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [Id Lettura] FROM [Hyd_Lettura]")), QStringList{Id(other.reading)});
}

TEST_F(Relations, CountersAreNeverReused) {
    const auto location = [&] {
        return db.insert(QStringLiteral("INSERT INTO [Hyd_Ambiente] ([Ambiente]) VALUES ('Locale')"));
    };
    const auto second = location();
    const auto third = location();
    db.exec(QStringLiteral("DELETE FROM [Hyd_Ambiente] WHERE [Id Ambiente] = %1").arg(third));
    // Third was the highest number and is free again, yet the next must be one higher. If the
    // seeded location is 1, second is 2, third is 3, and this insert gives 4.
    EXPECT_EQ(location(), third + 1);
    // Emptying the table is possible because this test seeds no condominium, so no meter refers to
    // a location.
    db.exec(QStringLiteral("DELETE FROM [Hyd_Ambiente]"));
    // Reopening shows that the last number is kept in the database and not just by the open
    // connection: in the example above the next is 5, although the table is empty.
    db.reopen();
    EXPECT_EQ(location(), third + 2);
    EXPECT_GT(second, shared.location);
}

}  // namespace
}  // namespace schematest

namespace schematest {
namespace {

// A building, a staircase or a unit deleted on its own takes what hangs on it
// and nothing of its siblings: every relation below it cascades by itself, not
// only through the condominium's.
struct PartCase {
    const char* what;
    QString table;
    QString key;
    // Holds a query whose %1 takes the first unit's id. For a unit the query is simply "SELECT
    // %1", which gives that id back.
    QString idOfFirstUnit;  // the part's id, from the first unit's
    int unitsGone;
    // Each table named here must have a column with the same name as the key, because the counts
    // select by it. Rows further down are left to the unit count.
    QStringList dependents;  // tables whose rows of the part must go, by the part's key
};

// GoogleTest finds this by the argument's namespace, so it must stay beside PartCase. Failure
// messages then show the short name in place of the raw bytes of the struct.
void PrintTo(const PartCase& c, std::ostream* out) { *out << c.what; }

class StructureParts : public Relations, public ::testing::WithParamInterface<PartCase> {};

TEST_P(StructureParts, DeletingOneTakesWhatHangsOnItAndNothingElse) {
    const PartCase& part = GetParam();
    const CondominiumRows c = SeedCondominium(db, shared, QStringLiteral("VIA ROMA"));
    const std::int64_t id = db.scalar(part.idOfFirstUnit.arg(c.firstUnit));
    const QString units = QStringLiteral("SELECT count(*) FROM [Ana_Unità immobiliare]");
    const std::int64_t unitsBefore = db.scalar(units);
    // Makes sure there is something to lose: without these rows the counts of 0 after the delete
    // would hold even if nothing cascaded. ASSERT ends the test before the delete in that case.
    for (const QString& dependent : part.dependents)
        ASSERT_GT(db.scalar(QStringLiteral("SELECT count(*) FROM [%1] WHERE [%2] = %3").arg(dependent, part.key).arg(id)), 0)
            << dependent.toStdString();

    // The first arg fills %1 and %2 together, which leaves %3 as the lowest free place for the id.
    db.exec(QStringLiteral("DELETE FROM [%1] WHERE [%2] = %3").arg(part.table, part.key).arg(id));

    for (const QString& dependent : part.dependents)
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM [%1] WHERE [%2] = %3").arg(dependent, part.key).arg(id)), 0)
            << dependent.toStdString();
    // The exact difference guards the siblings too. Of 12 units, deleting a building must leave 6,
    // a staircase 9 and a unit 11.
    EXPECT_EQ(unitsBefore - db.scalar(units), part.unitsGone);
}

// A building accounts for 2 staircases x 3 units = 6 units; they carry no building id, so they
// show up in the number and not among its dependents. The last argument names each test after its
// case, and GoogleTest accepts just letters, digits and underscores there, so the names must stay
// single words.
INSTANTIATE_TEST_SUITE_P(
    Relations, StructureParts,
    ::testing::Values(
        PartCase{"Building", "Ana_Palazzina", "Id Palazzina",
                 "SELECT s.[Id Palazzina] FROM [Ana_Scala] s JOIN [Ana_Unità immobiliare] u ON u.[Id Scala] = s.[Id Scala] "
                 "WHERE u.[Id Unità immobiliare] = %1",
                 6, {"Ana_Scala"}},
        PartCase{"Staircase", "Ana_Scala", "Id Scala",
                 "SELECT [Id Scala] FROM [Ana_Unità immobiliare] WHERE [Id Unità immobiliare] = %1", 3,
                 {"Ana_Unità immobiliare", "Hyd_Misuratore generale/Scala"}},
        PartCase{"Unit", "Ana_Unità immobiliare", "Id Unità immobiliare", "SELECT %1", 1,
                 {"Ana_Proprietario", "Ana_Millesimo", "Hyd_Misuratore", "Hyd_Impegno minimo", "Hyd_Ripartizione"}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace schematest
