/*
 * Checks the writers that find or create a supplier, copy its tariff, find or create a general
 * meter and link staircases to it. They report success as a bool, and the supplier and meter
 * writers hand the id back through a reference. The tests compare ids and row counts across calls,
 * since a repeated call must add nothing. The failure cases make one table refuse inserts and
 * require the database and the caller's variables to be as they were before.
 */
#include "water/setup/writers/SetupWriters.h"

#include "WritersFixture.h"

#include "platform/dao/Connection.h"

#include <QRegularExpression>

#include <functional>
#include <map>

namespace {

using water::setup::Importa_Fornitore;
using water::setup::Importa_Fornitore_CanoniFasce;
using water::setup::Importa_MisuratoreGenerale;
using water::setup::Importa_MisuratoreGenerale_Scale;

class ImportWritersTest : public WritersFixture {
protected:
    QString addSupplier(const QString& ragioneSociale, int code) {
        // This is a bare registry row without link, water record or tariff, so a writer that finds
        // it still has those to add.
        return database.insert(QStringLiteral("Ana_Fornitore"),
                               {QStringLiteral("Ragione sociale"), QStringLiteral("Codice fornitore")},
                               {dao::Variant(ragioneSociale), dao::Variant(code)});
    }
    // One default of each kind is enough: a new supplier then gets exactly one fee and one band.
    void defaults() {
        database.insert(QStringLiteral("Hyd_Canone (default)"), {QStringLiteral("Progressivo"), QStringLiteral("Canone")},
                        {dao::Variant(1), dao::Variant(QStringLiteral("Quota fissa"))});
        database.insert(QStringLiteral("Hyd_Fascia (default)"), {QStringLiteral("Progressivo"), QStringLiteral("Fascia")},
                        {dao::Variant(1), dao::Variant(QStringLiteral("Base"))});
    }
    // Rows of every table the writers touch, to show that a call added nothing.
    QList<int> counts() const {
        QList<int> rows;
        // The order matters to the callers: the first five tables are those a supplier import
        // fills, and index 1 is the link to the condominium.
        for (const char* table : {"Ana_Fornitore", "Ana_Fornitore/Condominio", "Hyd_Fornitore", "Hyd_Canone", "Hyd_Fascia",
                                  "Hyd_Misuratore generale", "Hyd_Misuratore generale/Scala"})
            rows << database.count(QString::fromUtf8(table));
        return rows;
    }
    QString field(const QString& table, const QString& field, const QString& key, const QString& id) const {
        return database.value(QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3]=%4;").arg(field, table, key, id)).toString();
    }
};

TEST_F(ImportWritersTest, ABlankNameWorksOnTheDefaultNameAndWritesItBack) {
    // The existing code 7 is there so that the new supplier has to get 8.
    addSupplier(QStringLiteral("Enel"), 7);
    // The first round creates ACEA and the second finds it again, so the table ends with two
    // suppliers, Enel and ACEA.
    for (const QString& blank : {QString(), QStringLiteral("   ")}) {
        QString nome = blank;
        QString id;
        ASSERT_TRUE(Importa_Fornitore(nome, condominio, id));
        // The caller's variable now holds the name that was really used.
        EXPECT_EQ(nome, "ACEA");
        EXPECT_EQ(field(QStringLiteral("Ana_Fornitore"), QStringLiteral("Fornitore"), QStringLiteral("Id Fornitore"), id),
                  "ACEA");
        EXPECT_EQ(field(QStringLiteral("Ana_Fornitore"), QStringLiteral("Codice fornitore"), QStringLiteral("Id Fornitore"),
                        id),
                  "8");
        EXPECT_EQ(field(QStringLiteral("Ana_Fornitore"), QStringLiteral("SysUtente"), QStringLiteral("Id Fornitore"), id),
                  "admin");
    }
    EXPECT_EQ(database.count(QStringLiteral("Ana_Fornitore")), 2);
}

// The name decides identity: case is ignored, pattern signs are characters.
TEST_F(ImportWritersTest, ASupplierIsFoundByItsExactNameInAnyCase) {
    const QString acea = addSupplier(QStringLiteral("ACEA"), 1);
    const QString ab = addSupplier(QStringLiteral("AB"), 2);
    const struct {
        const char* nome;
        QString expected;  // empty: a new supplier
    } cases[] = {{"acea", acea}, {"Ab", ab}, {"A*", {}}, {"AC?A", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        QString nome = QString::fromUtf8(c.nome);
        QString id;
        ASSERT_TRUE(Importa_Fornitore(nome, condominio, id));
        if (c.expected.isEmpty())
            EXPECT_TRUE(id != acea && id != ab);
        else
            EXPECT_EQ(id, c.expected);
        // A name that is not blank stays as the caller wrote it, even when the supplier found is
        // spelled in other capitals.
        EXPECT_EQ(nome, QString::fromUtf8(c.nome));
    }
}

TEST_F(ImportWritersTest, ASecondCallAddsNothingAndASecondCondominiumOnlyItsLink) {
    defaults();
    QString nome = QStringLiteral("ACEA");
    QString first;
    ASSERT_TRUE(Importa_Fornitore(nome, condominio, first));
    const QList<int> once = counts();
    // One call makes one row each in supplier, link, water record, fees and bands. The two meter
    // tables are left out of the comparison.
    EXPECT_EQ(once.mid(0, 5), (QList<int>{1, 1, 1, 1, 1}));

    QString again;
    ASSERT_TRUE(Importa_Fornitore(nome, condominio, again));
    EXPECT_EQ(again, first);
    EXPECT_EQ(counts(), once);

    const QString other = database.addCondominio(database.addAdministrator(2, QStringLiteral("Bianchi")),
                                                 QStringLiteral("C02"));
    // The supplier is already complete, so the second condominium needs nothing but its link.
    ASSERT_TRUE(Importa_Fornitore(nome, other, again));
    EXPECT_EQ(again, first);
    QList<int> linked = once;
    // Index 1 is the link table in the order of counts().
    ++linked[1];
    EXPECT_EQ(counts(), linked);
}

TEST_F(ImportWritersTest, WithoutDefaultsANewSupplierHasNoTariff) {
    QString nome = QStringLiteral("ACEA");
    QString id;
    // Having no defaults to copy is a success, not a failure, both here and when the tariff writer
    // is called directly below.
    ASSERT_TRUE(Importa_Fornitore(nome, condominio, id));
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Fornitore"), QStringLiteral("[Id Fornitore]=") + id), 1);
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Canone")) + database.count(QStringLiteral("Hyd_Fascia")), 0);
    EXPECT_TRUE(Importa_Fornitore_CanoniFasce(id));
}

TEST_F(ImportWritersTest, TheMeterOfTheCondominiumAndSupplierOrANewOne) {
    // The helper creates the meter together with its supplier, which is read back from the meter's
    // row.
    const QString existing = database.addGeneralMeter(condominio);
    const QString supplier = field(QStringLiteral("Hyd_Misuratore generale"), QStringLiteral("Id Fornitore"),
                                   QStringLiteral("Id Misuratore generale"), existing);
    QString id;
    ASSERT_TRUE(Importa_MisuratoreGenerale(condominio, supplier, id));
    EXPECT_EQ(id, existing);

    // Another supplier's meter is not this supplier's.
    const QString other = field(QStringLiteral("Hyd_Misuratore generale"), QStringLiteral("Id Fornitore"),
                                QStringLiteral("Id Misuratore generale"), database.addGeneralMeter(condominio));
    // The condominium now has two meters, so the condominium alone no longer decides and the
    // supplier has to be part of the search.
    ASSERT_TRUE(Importa_MisuratoreGenerale(condominio, supplier, id));
    EXPECT_EQ(id, existing);

    const QString otherCondominio = database.addCondominio(database.addAdministrator(2, QStringLiteral("Bianchi")),
                                                           QStringLiteral("C02"));
    // This supplier has a meter, but in the first condominium. Asked for the second one, the
    // writer must create a new meter.
    ASSERT_TRUE(Importa_MisuratoreGenerale(otherCondominio, other, id));
    const QString where = QStringLiteral("[Id Misuratore generale]=") + id;
    // A new meter starts with four integer digits and no user number, and carries the user and
    // time of its creation.
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore generale"),
                             where + QStringLiteral(" AND [Id Condominio]=") + otherCondominio +
                                 QStringLiteral(" AND [Id Fornitore]=") + other +
                                 QStringLiteral(" AND [Numero di cifre intere]=4 AND [Numero utente] Is Null"
                                                " AND [SysUtente]='admin' AND [SysDataOra] Is Not Null")),
              1);
}

TEST_F(ImportWritersTest, StaircasesAreLinkedOnceAndALaterOneJoins) {
    const QString meter = database.addGeneralMeter(condominio);
    // A condominium without staircases gives a successful call that links nothing.
    ASSERT_TRUE(Importa_MisuratoreGenerale_Scale(condominio, meter));
    EXPECT_TRUE(links().isEmpty());

    const QString a = database.addScala(palazzina, QStringLiteral("A"));
    const QString b = database.addScala(palazzina, QStringLiteral("B"));
    ASSERT_TRUE(Importa_MisuratoreGenerale_Scale(condominio, meter));
    // The call is repeated on purpose: staircases that are already linked must not make it fail.
    ASSERT_TRUE(Importa_MisuratoreGenerale_Scale(condominio, meter));
    EXPECT_EQ(links(), (QSet<Pair>{{meter, a}, {meter, b}}));

    // A staircase added later, in a new building, is picked up by the next call beside the
    // existing links.
    const QString c = database.addScala(database.addPalazzina(condominio, QStringLiteral("B")), QStringLiteral("A"));
    ASSERT_TRUE(Importa_MisuratoreGenerale_Scale(condominio, meter));
    EXPECT_EQ(links(), (QSet<Pair>{{meter, a}, {meter, b}, {meter, c}}));
}

// A failure anywhere in a writer is reported under the writer's name (the
// fee copy under its own), the call's writes are taken back and the caller's
// values stay as they were.
struct FailureCase {
    // The part before the slash picks the writer to call, and the rest only tells apart the cases
    // of one writer.
    const char* name;
    const char* refused;  // the table whose inserts fail
    const char* box;      // the name the error box gives
};

// GoogleTest finds this function by its name and uses it to print the parameter, which would
// otherwise appear as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// Runs the import fixture once for each FailureCase, with its data built anew each time.
class WriterFailureTest : public ImportWritersTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WriterFailureTest, TakesBackItsWritesAndLeavesTheCallersValues) {
    defaults();
    database.addScala(palazzina, QStringLiteral("A"));
    QString supplierName = QStringLiteral("Enel");
    QString supplier;
    QString meter;
    // The supplier and its meter are created while inserts still work, because the tariff and
    // staircase cases need existing ids.
    ASSERT_TRUE(Importa_Fornitore(supplierName, condominio, supplier));
    ASSERT_TRUE(Importa_MisuratoreGenerale(condominio, supplier, meter));
    // A second condominium, whose writes all start from nothing.
    const QString other = database.addCondominio(database.addAdministrator(2, QStringLiteral("Bianchi")),
                                                 QStringLiteral("C02"));
    database.addScala(database.addPalazzina(other, QStringLiteral("A")), QStringLiteral("A"));
    // The import above has already copied the tariff. Without this delete the tariff writer would
    // find nothing missing, insert nothing and so never fail.
    database.db().connection().exec(QStringLiteral("DELETE FROM [Hyd_Canone]; DELETE FROM [Hyd_Fascia];"));
    const QList<int> before = counts();
    // Inserts are refused only now, after the preparation and the count. The single answer queued
    // next is for the one error box expected.
    refuseInserts(QString::fromUtf8(GetParam().refused));
    dialogs.answer(dialogs::Answer::Abort);

    const QString kept = QStringLiteral("kept");
    // The empty name would make the supplier writer work on its default name, and after a failure
    // that name must not show up here.
    QString nome;
    // A marker value shows whether a failing writer changed or cleared the id.
    QString id = kept;
    // The calls capture the variables by reference and are only stored here; the test runs just
    // the one its case selects.
    const std::map<std::string, std::function<bool()>> calls{
        {"Importa_Fornitore", [&] { return Importa_Fornitore(nome, other, id); }},
        {"Importa_Fornitore_CanoniFasce", [&] { return Importa_Fornitore_CanoniFasce(supplier); }},
        {"Importa_MisuratoreGenerale", [&] { return Importa_MisuratoreGenerale(other, supplier, id); }},
        {"Importa_MisuratoreGenerale_Scale", [&] { return Importa_MisuratoreGenerale_Scale(condominio, meter); }},
    };
    const std::string writer = GetParam().name;
    // "Importa_Fornitore/fees" gives "Importa_Fornitore". Without a slash find returns npos and
    // substr keeps the whole name. A name missing from the map makes at() throw.
    EXPECT_FALSE(calls.at(writer.substr(0, writer.find('/')))());

    EXPECT_EQ(nome, "");
    EXPECT_EQ(id, kept);
    EXPECT_EQ(counts(), before);
    // There must be exactly one box, even when the fee copy fails inside the supplier import: the
    // inner writer reports, and the outer one only passes the failure on.
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The quotes are part of the search, so 'Importa_Fornitore' does not match a box that names
    // 'Importa_Fornitore_CanoniFasce'.
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("'%1'").arg(QString::fromUtf8(GetParam().box))))
        << dialogs.messages()[0].toStdString();
    // A depth of 0 means the failing writer left no transaction open.
    EXPECT_EQ(database.db().connection().transactionDepth(), 0);
}

// The supplier import appears three times, failing at a different step each time. When the fees
// are refused, the box names the tariff writer instead of the import.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriterFailureTest,
    ::testing::Values(FailureCase{"Importa_Fornitore/supplier", "Ana_Fornitore", "Importa_Fornitore"},
                      FailureCase{"Importa_Fornitore/water row", "Hyd_Fornitore", "Importa_Fornitore"},
                      FailureCase{"Importa_Fornitore/fees", "Hyd_Canone", "Importa_Fornitore_CanoniFasce"},
                      FailureCase{"Importa_Fornitore_CanoniFasce/bands", "Hyd_Fascia", "Importa_Fornitore_CanoniFasce"},
                      FailureCase{"Importa_MisuratoreGenerale", "Hyd_Misuratore generale", "Importa_MisuratoreGenerale"},
                      FailureCase{"Importa_MisuratoreGenerale_Scale", "Hyd_Misuratore generale/Scala",
                                  "Importa_MisuratoreGenerale_Scale"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so
        // "Importa_Fornitore/water row" becomes "Importa_Fornitore_water_row". The results must
        // also differ from case to case.
        QString name = QString::fromUtf8(info.param.name);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return name.toStdString();
    });

}  // namespace
