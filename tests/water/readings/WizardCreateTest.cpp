/*
 * Runs water::Wizard_AddNew against a real test database and checks the rows it writes, the ids it
 * hands back, the step callbacks and the error boxes. The fixture holds scripted dialog answers,
 * the database and the returned ids; its helpers turn table counts and owner ties into lists that
 * compare in one go. The first tests cover a full creation and the reuse of rows already there.
 * The later ones make an insert or the disk fail and compare the counts before and after. Answers,
 * triggers and disk faults must be set before the call, because the boxes are shown inside it.
 */
#include "water/readings/WizardCreate.h"

#include "platform/dao/Connection.h"
#include "support/FailingDisk.h"
#include "support/ProgramDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/WizardInput.h"

#include <gtest/gtest.h>

namespace {

using dialogs::Answer;
using water::CreatedIds;
using water::NewCondominio;
using water::UnitaRow;

// Every table the creation writes.
const char* const kTables[] = {"Ana_Amministratore", "Ana_Condominio", "Ana_Palazzina", "Ana_Scala",
                               "Ana_Unità immobiliare", "Ana_Anagrafica", "Ana_Proprietario", "Hyd_Misuratore",
                               "Ana_Fornitore", "Ana_Fornitore/Condominio", "Hyd_Fornitore",
                               "Hyd_Misuratore generale", "Hyd_Misuratore generale/Scala"};

class WizardCreateTest : public ::testing::Test {
protected:
    // One count per table, in the order of kTables. Two results therefore compare entry by entry,
    // and the list of expected additions in the last test depends on the same order.
    QList<int> counts() const {
        QList<int> rows;
        for (const char* table : kTables) rows << database.count(QString::fromUtf8(table));
        return rows;
    }
    QString text(const QString& sql) const { return database.value(sql).toString(); }
    // The owner's name of each tie with its person code, unit and tie fields.
    QStringList ties() const {
        // Sorted by tie id, so rows of a later creation come at the end. Tests rely on this when
        // they look at the last entries only.
        QStringList rows;
        auto rs = database.db().OpenRecordset(
            QStringLiteral("SELECT A.[Cognome], A.[Nome], A.[Codice anagrafica], U.[Interno], P.[Codice proprietario],"
                           " P.[Proprietario], P.[Residente], P.[Percentuale di possesso] FROM ([Ana_Proprietario] AS P"
                           " INNER JOIN [Ana_Anagrafica] AS A ON P.[Id Anagrafica] = A.[Id Anagrafica]) INNER JOIN"
                           " [Ana_Unità immobiliare] AS U ON P.[Id Unità immobiliare] = U.[Id Unità immobiliare]"
                           " ORDER BY P.[Id Proprietario];"),
            dao::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList row;
            // The 8 matches the columns of the SELECT. A Null is spelled out so that it can't pass
            // for an empty string.
            for (int i = 0; i < 8; ++i) row << (rs->Fields(i).Value().isNull() ? "Null" : rs->Fields(i).Value().toString());
            rows << row.join('|');
        }
        return rows;
    }

    ScriptedDialogs dialogs;
    ProgramDatabase database;
    CreatedIds ids;
};

TEST_F(WizardCreateTest, WritesTheWholeCondominiumWithItsWaterSetUp) {
    int steps = 0;
    // Two staircases of building A: three units with meters and two without. The counts below
    // follow from this: 5 units, 5 owners, 3 unit meters.
    ASSERT_TRUE(water::Wizard_AddNew(WizardInput({{"A", "A", 3, true}, {"A", "B", 2, false}}), ids, [&] { ++steps; }));
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(text("SELECT [Codice amministratore] FROM [Ana_Amministratore] WHERE [Id Amministratore] = " +
                   ids.IdAmministratore),
              "1");
    EXPECT_EQ(text("SELECT [Id Amministratore] FROM [Ana_Condominio] WHERE [Id Condominio] = " + ids.IdCondominio),
              ids.IdAmministratore);
    EXPECT_EQ(database.count("Ana_Condominio", "[Indirizzo presso] Is Null AND [Comune] = 'Roma'"), 1);
    // Both input rows name building A, so it must be stored once, while its two staircases are
    // stored separately.
    EXPECT_EQ(database.count("Ana_Palazzina", "[Palazzina] = 'Palazzina A' AND [Codice palazzina] = 'A'"), 1);
    EXPECT_EQ(database.count("Ana_Scala", "[Scala] In ('Scala A', 'Scala B')"), 2);
    EXPECT_EQ(database.count("Ana_Unità immobiliare", "[Codice unità immobiliare] = [Progressivo] AND "
                                                      "[Interno] = CStr([Progressivo])"),
              5);
    // Person codes run on through the condominium while unit numbers restart on each staircase:
    // the first unit of staircase B has person code 4 but number 1.
    EXPECT_EQ(ties(), QStringList({"Proprietario AA1|Null|1|1|1|True|True|100", "Proprietario AA2|Null|2|2|1|True|True|100",
                                   "Proprietario AA3|Null|3|3|1|True|True|100", "Proprietario AB1|Null|4|1|1|True|True|100",
                                   "Proprietario AB2|Null|5|2|1|True|True|100"}));
    EXPECT_EQ(database.count("Ana_Anagrafica", "[Nominativo] = [Cognome] AND [CAP] = '00100' AND [Indirizzo presso] Is Null"),
              5);
    // Unit meters only on the staircase that has them.
    EXPECT_EQ(database.count("Hyd_Misuratore", "[Numero di cifre intere] = 4"), 3);
    EXPECT_EQ(database.count("Ana_Fornitore", "[Ragione sociale] = 'ACEA'"), 1);
    EXPECT_EQ(database.count("Hyd_Misuratore generale", "[Numero di cifre intere] = 4 AND [Id Condominio] = " +
                                                         ids.IdCondominio),
              1);
    // One general meter is tied to both staircases, hence two links, even though staircase B has
    // no unit meters.
    EXPECT_EQ(database.count("Hyd_Misuratore generale/Scala"), 2);
    // The checks above show that these tables hold rows, so a zero here means each row was
    // stamped, not that the table is empty.
    for (const char* table : {"Ana_Amministratore", "Ana_Condominio", "Ana_Palazzina", "Ana_Scala", "Ana_Unità immobiliare",
                              "Ana_Anagrafica", "Ana_Proprietario", "Hyd_Misuratore"})
        EXPECT_EQ(database.count(table, "[SysUtente] Is Null OR [SysDataOra] Is Null"), 0) << table;
}

TEST_F(WizardCreateTest, FindsWhatTheSameCreationOrTheDatabaseAlreadyHolds) {
    const QString bianchi = database.addAdministrator(7, "Bianchi");
    // A given id wins over the short name: "Verdi" adds nobody. Without an id the short name is
    // looked up regardless of case, so "BIANCHI" finds "Bianchi".
    struct Case {
        const char* name;
        QString idAmministratore;
        QString shortName;
        QString expected;
    } cases[] = {{"given administrator", bianchi, "Verdi", bianchi},
                 {"short name already held", {}, "BIANCHI", bianchi}};
    for (const Case& c : cases) {
        NewCondominio what = WizardInput({{"A", "A", 1, true}, {"B", "A", 1, true}}, c.idAmministratore);
        what.Amministratore = c.shortName;
        ASSERT_TRUE(water::Wizard_AddNew(what, ids)) << c.name;
        EXPECT_EQ(ids.IdAmministratore, c.expected) << c.name;
    }
    EXPECT_EQ(database.count("Ana_Amministratore"), 1);

    // One person owning a unit of each staircase; "*" is a code, not a pattern.
    NewCondominio what = WizardInput({{"A", "A", 1, true}, {"*", "A", 1, true}}, bianchi);
    for (UnitaRow& unita : what.UnitaImmobiliari) unita.Cognome = "Neri";
    ASSERT_TRUE(water::Wizard_AddNew(what, ids));
    const QString inCondominio = "[Id Condominio] = " + ids.IdCondominio;
    // If "*" matched as a pattern, the second row would find building A and this count would be 1.
    EXPECT_EQ(database.count("Ana_Palazzina", inCondominio), 2);
    EXPECT_EQ(database.count("Ana_Anagrafica", inCondominio + " AND [Cognome] = 'Neri'"), 1);
    // Only the last two ties are pinned; the earlier ones are compared with themselves. Both carry
    // person code 1 although earlier creations stored owners too, so the numbering starts afresh
    // in a new condominium.
    EXPECT_EQ(ties(), (QStringList() << ties().mid(0, ties().size() - 2) << "Neri|Null|1|1|1|True|True|100"
                                     << "Neri|Null|1|1|1|True|True|100"));
}

TEST_F(WizardCreateTest, AFailureTakesBackEveryRowAndAfterItACreationSucceeds) {
    struct Case {
        const char* table;
        const char* box;
    } cases[] = {{"Ana_Unità immobiliare", "Wizard_AddNew"},
                 {"Hyd_Misuratore", "Importa_PalazzinaScala_ScriviUIMisuratore"},
                 {"Hyd_Misuratore generale", "Importa_MisuratoreGenerale"},
                 {"Hyd_Misuratore generale/Scala", "Importa_MisuratoreGenerale_Scale"}};
    const QList<int> before = counts();
    for (const Case& c : cases) {
        // RAISE(ABORT) undoes only the refused statement and leaves the transaction open. The rows
        // written before it disappear only if the creation itself rolls back.
        database.db().connection().exec(
            QStringLiteral("CREATE TRIGGER [refuse] BEFORE INSERT ON [%1] BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                .arg(c.table));
        // Marker values: a failed creation must not hand out the id of a condominium that was
        // rolled back.
        ids = {"unchanged", "unchanged"};
        dialogs.answer(Answer::Abort);
        EXPECT_FALSE(water::Wizard_AddNew(WizardInput({{"A", "A", 2, true}}), ids)) << c.table;
        EXPECT_EQ(counts(), before) << c.table;
        EXPECT_EQ(ids.IdCondominio, "unchanged") << c.table;
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_TRUE(dialogs.messages().last().endsWith(QStringLiteral("Nel modulo '%1'.").arg(c.box)))
            << dialogs.messages().last().toStdString();
        // The trigger has the same name in each case, so the next CREATE would fail if it stayed.
        database.db().connection().exec(QStringLiteral("DROP TRIGGER [refuse];"));
    }
    ASSERT_TRUE(water::Wizard_AddNew(WizardInput({{"A", "A", 2, true}}), ids));
    EXPECT_EQ(database.count("Ana_Amministratore"), 1);
    EXPECT_EQ(database.count("Ana_Condominio"), 1);
}

}  // namespace

namespace {

// The disk first, so that the database is opened through it.
struct DiskFirst {
    FailingDisk disk;
};

// Bases are built in the order listed and before the class's own members. The disk therefore has
// to sit in a first base to exist before the database opens, and it also outlives it.
class WizardFullDiskTest : protected DiskFirst, public WizardCreateTest {};

}  // namespace

// A disk with no room for the new condominium: its commit fails, which is
// shown once under the wizard's name, and nothing of it stays.
TEST_F(WizardFullDiskTest, ACommitTheDiskRefusesLeavesNothingAndIsShownOnce) {
    const QList<int> before = counts();
    disk.Fill();
    // Retry is answered on purpose: a failed commit is not run again, so the call still returns
    // false and one box is shown.
    dialogs.answer(Answer::Retry);
    EXPECT_FALSE(water::Wizard_AddNew(WizardInput({{"A", "A", 2, true}}), ids));
    disk.Heal();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().startsWith("ERRORE '3026 Spazio su disco insufficiente.'"));
    EXPECT_TRUE(dialogs.messages().front().contains("Nel modulo 'Wizard_AddNew'"));
    EXPECT_EQ(counts(), before);
}

// A write the disk fails halfway through the creation drops its whole
// transaction; the failure shows once, the disk heals meanwhile and the
// answer is Riprova. Where the failing procedure offers Riprova the whole
// creation runs again and the condominium is created once, its six stages
// stepped once; a failure in the creation's own steps abandons it whatever
// the answer. Either way nothing of a part stays.
TEST_F(WizardFullDiskTest, AWriteTheDiskFailsHalfwayCreatesTheWholeOrNothing) {
    const struct {
        const char* write;
        const char* procedure;
        bool created;
    } cases[] = {{"INSERT INTO \"Ana_Condominio\"", "AddNewCondominio", true},
                 {"INSERT INTO \"Ana_Palazzina\"", "Wizard_AddNew", false},
                 {"INSERT INTO \"Hyd_Misuratore generale\"", "Importa_MisuratoreGenerale", true}};
    // One condominium of one staircase of two units with their meters, and its water set-up.
    const QList<int> whole = {1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        // The expected additions include one new administrator and one new supplier, so those of
        // the previous case must go first. The snapshot is taken after the deletes, so anything
        // they leave is already counted.
        database.db().Execute("DELETE FROM [Ana_Condominio]");
        database.db().Execute("DELETE FROM [Ana_Amministratore]");
        database.db().Execute("DELETE FROM [Ana_Fornitore]");
        const QList<int> before = counts();
        disk.FailWritesFrom(database.db().connection().handle(), c.write);
        // The disk heals while the box is open, before the answer takes effect, so a repeated run
        // can succeed.
        dialogs.onMessage([&](const dialogs::ScriptedDialogService::Shown&) { disk.Heal(); });
        dialogs.answer(Answer::Retry);
        int steps = 0;
        EXPECT_EQ(water::Wizard_AddNew(WizardInput({{"A", "A", 2, true}}), ids, [&] { ++steps; }), c.created);

        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().front().startsWith("ERRORE '3043 Errore di disco o di rete.'"));
        EXPECT_TRUE(dialogs.messages().front().contains(QStringLiteral("Nel modulo '%1'").arg(c.procedure)))
            << dialogs.messages().front().toStdString();
        QList<int> expected = before;
        for (qsizetype t = 0; t < expected.size() && c.created; ++t) expected[t] += whole[t];
        EXPECT_EQ(counts(), expected);
        // The building insert fails after two steps were reported. In the repeated creations a
        // total of 6 shows that no step is counted twice.
        EXPECT_EQ(steps, c.created ? 6 : 2);
        EXPECT_EQ(database.db().connection().transactionDepth(), 0);
        // Without this reset the next case would count this case's box as well and miss its
        // expected single message.
        dialogs.onMessage({});
        dialogs.clear();
    }
}
