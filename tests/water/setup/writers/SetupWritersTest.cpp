/*
 * Runs the two set-up writers against a real test database and checks the rows they leave behind.
 * One writer links staircases to general meters; the other finds or creates the meter of a unit
 * and hands its id back through a reference argument. The fixture supplies the current condominium
 * and building, so each test adds just the meters, staircases or units it needs, calls a writer
 * and reads the tables again. The last two tests force failures and script the answers to the
 * error dialogs beforehand.
 */
#include "water/setup/writers/SetupWriters.h"

#include "WritersFixture.h"

#include "data/frmDatabase.h"
#include "platform/dao/Connection.h"

namespace {

using water::setup::Importa_PalazzinaScala_ScriviUIMisuratore;
using water::setup::Insert_ScalaIntoMisuratoreGenerale;

using SetupWritersTest = WritersFixture;

TEST_F(SetupWritersTest, OnlyUnservedStaircasesAreLinkedToEveryGeneralMeter) {
    const QString g1 = database.addGeneralMeter(condominio);
    const QString g2 = database.addGeneralMeter(condominio);
    const QString sc1 = database.addScala(palazzina, QStringLiteral("A"));
    // This staircase already has a link, so it must not gain one to g2, whereas sc2 has none and
    // must be linked to both meters.
    link(g1, sc1);
    const QString sc2 = database.addScala(palazzina, QStringLiteral("B"));
    // Another condominium's meter and staircase stay out of it.
    const QString other = database.addCondominio(database.addAdministrator(2, QStringLiteral("Bianchi")),
                                                 QStringLiteral("C02"));
    database.addGeneralMeter(other);
    database.addScala(database.addPalazzina(other, QStringLiteral("A")), QStringLiteral("A"));

    EXPECT_TRUE(Insert_ScalaIntoMisuratoreGenerale());
    const QSet<Pair> expected{{g1, sc1}, {g1, sc2}, {g2, sc2}};
    // The row made by link() carries no user, so of the three links just the two added by the
    // writer match the 'admin' stamp.
    EXPECT_EQ(links(), expected);
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore generale/Scala"),
                             QStringLiteral("[SysUtente] = 'admin' AND [SysDataOra] Is Not Null")),
              2);

    // By now both staircases are served, so a second run must succeed without adding anything.
    EXPECT_TRUE(Insert_ScalaIntoMisuratoreGenerale());
    EXPECT_EQ(links(), expected);
}

TEST_F(SetupWritersTest, WithoutGeneralMetersNothingIsLinked) {
    database.addScala(palazzina, QStringLiteral("A"));
    EXPECT_TRUE(Insert_ScalaIntoMisuratoreGenerale());
    EXPECT_TRUE(links().isEmpty());
}

TEST_F(SetupWritersTest, AUnitKeepsItsMeterOrGetsOneWithFourDigits) {
    const QString scala = database.addScala(palazzina, QStringLiteral("A"));
    const QString withMeter = database.addUnit(scala, 1);
    const QString existing = database.insert(QStringLiteral("Hyd_Misuratore"),
                                             {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Matricola")},
                                             {dao::Variant(withMeter.toInt()), dao::Variant(QStringLiteral("M1"))});
    QString id;
    EXPECT_TRUE(Importa_PalazzinaScala_ScriviUIMisuratore(withMeter, id));
    EXPECT_EQ(id, existing);
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore")), 1);
    // A null user shows that the existing row was not stamped when its id was looked up.
    EXPECT_TRUE(database.value(QStringLiteral("SELECT [SysUtente] FROM [Hyd_Misuratore];")).isNull());

    const QString without = database.addUnit(scala, 2);
    // The same id variable is reused, so it still holds the first meter's id and the next check
    // proves it was overwritten.
    EXPECT_TRUE(Importa_PalazzinaScala_ScriviUIMisuratore(without, id));
    EXPECT_NE(id, existing);
    EXPECT_EQ(database.value(QStringLiteral("SELECT [Id Unità immobiliare] FROM [Hyd_Misuratore] WHERE [Id Misuratore] = ") + id)
                  .toString(),
              without);
    EXPECT_EQ(database.value(QStringLiteral("SELECT [Numero di cifre intere] FROM [Hyd_Misuratore] WHERE [Id Misuratore] = ") + id)
                  .toLong(),
              4);
    EXPECT_EQ(database.value(QStringLiteral("SELECT [SysUtente] FROM [Hyd_Misuratore] WHERE [Id Misuratore] = ") + id)
                  .toString(),
              "admin");
}

// A failure reaches the error handler under the writer's name, and the caller
// is told; the meter's id keeps what the caller had.
TEST_F(SetupWritersTest, AFailureIsReportedToTheCaller) {
    database.addGeneralMeter(condominio);
    database.addScala(palazzina, QStringLiteral("A"));
    // Dropping the database must come after the rows are added, since the fixture needs it for
    // them; from here both writers have nothing to work on.
    data::DatabaseForm().Db.reset();
    // One answer for each of the two failing calls; the messages are later checked in the same
    // order.
    dialogs.answer(dialogs::Answer::Abort).answer(dialogs::Answer::Abort);
    EXPECT_FALSE(Insert_ScalaIntoMisuratoreGenerale());
    QString id = QStringLiteral("7");
    EXPECT_FALSE(Importa_PalazzinaScala_ScriviUIMisuratore(QStringLiteral("1"), id));
    EXPECT_EQ(id, "7");
    const QStringList boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Insert_ScalaIntoMisuratoreGenerale")));
    EXPECT_TRUE(boxes[1].contains(QStringLiteral("Importa_PalazzinaScala_ScriviUIMisuratore")));
}

// Called outside any save (a grid row written on its own), a link refused
// halfway takes back the links written before it.
TEST_F(SetupWritersTest, OutsideASaveTheLinksAreWrittenAllOrNone) {
    database.addGeneralMeter(condominio);
    const QString last = database.addGeneralMeter(condominio);
    database.addScala(palazzina, QStringLiteral("A"));
    // The trigger refuses just the second meter, so a link to the first can already be written
    // when the error comes. SQLite's ABORT undoes the failing statement alone and keeps earlier
    // ones of the transaction, so an empty table afterwards depends on the writer's own rollback.
    database.db().connection().exec(QStringLiteral("CREATE TRIGGER [refuse] BEFORE INSERT ON [Hyd_Misuratore generale/Scala]"
                                                   " WHEN NEW.[Id Misuratore generale] = ") +
                                    last + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    dialogs.answer(dialogs::Answer::Abort);
    EXPECT_FALSE(Insert_ScalaIntoMisuratoreGenerale());
    EXPECT_TRUE(links().isEmpty());
    // A depth of zero shows that the failed call left no transaction open.
    EXPECT_EQ(database.db().connection().transactionDepth(), 0);
}

}  // namespace
