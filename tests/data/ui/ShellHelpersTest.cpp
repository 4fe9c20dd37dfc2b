/*
 * Covers helpers used around the data windows: the owner text of a unit, the condominium
 * placeholder in tree queries, the window linked to a tree row, saving while a window closes, and
 * the rule for status messages. The owner tests build a chain of parent rows and then tie people
 * to a unit with shares and periods. The tree tests work on the separate DbU database, shared
 * through DatabaseForm. The link tests install a registry of their own with a window class that
 * builds TestWindow objects, so they can see which names lead to a window.
 */
#include "EngineFixture.h"

#include "data/PrimoProprietario.h"
#include "data/frmDatabase.h"
#include "data/ui/DataEvents.h"
#include "data/ui/ShellHelpers.h"
#include "data/ui/WindowRegistry.h"
#include "platform/Installable.h"
#include "support/WindowDoubles.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"

#include <QDate>
#include <QFile>

using dialogs::Answer;

namespace {

// Jet reads a date literal as month, day, year between # signs, whatever the regional settings.
// The single quotes make Qt print the # as it stands.
QString JetDate(const QDate& date) { return date.toString("'#'M/d/yyyy'#'"); }

class OwnersTest : public EngineTest {
protected:
    // Parents go in before children: administrator, condominium, building, staircase. The literal
    // id 1 in each later row relies on these tables being empty, so that their first automatic
    // number is 1.
    OwnersTest() {
        db->Execute("INSERT INTO [Ana_Amministratore] ([Amministratore]) VALUES ('Amm')");
        db->Execute("INSERT INTO [Ana_Condominio] ([Id Amministratore], [Condominio]) VALUES (1, 'C')");
        db->Execute("INSERT INTO [Ana_Palazzina] ([Id Condominio], [Codice palazzina]) VALUES (1, 'A')");
        db->Execute("INSERT INTO [Ana_Scala] ([Id Palazzina], [Codice scala]) VALUES (1, 'A')");
    }

    // A new unit; returns its id as text.
    QString addUnit() {
        db->Execute("INSERT INTO [Ana_Unità immobiliare] ([Id Scala]) VALUES (1)");
        // Ids are numbered upward and nothing else inserts here, so the highest one belongs to the
        // row just added.
        return valueOf("SELECT MAX([Id Unità immobiliare]) FROM [Ana_Unità immobiliare]").toString();
    }

    // A person tied to the unit; start and end are Jet date literals or "Null".
    void addTie(const QString& unit, const QString& nominativo, const QString& cognome, bool owner, double share,
                const QString& start = "Null", const QString& end = "Null") {
        // The two texts go in with one arg call, so a % inside a name is not taken for a
        // placeholder. An empty name becomes the bare word Null, not a quoted empty string. Names
        // are quoted as given and must not contain an apostrophe.
        db->Execute(QString("INSERT INTO [Ana_Anagrafica] ([Id Condominio], [Nominativo], [Cognome]) VALUES (1, %1, %2)")
                        .arg(nominativo.isEmpty() ? "Null" : "'" + nominativo + "'",
                             cognome.isEmpty() ? "Null" : "'" + cognome + "'"));
        const QString person = valueOf("SELECT MAX([Id Anagrafica]) FROM [Ana_Anagrafica]").toString();
        // The share is turned into text with a decimal point in any locale, which SQL requires. A
        // false owner flag marks a tenant.
        db->Execute(QString("INSERT INTO [Ana_Proprietario] ([Id Unità immobiliare], [Id Anagrafica], [Proprietario], "
                            "[Percentuale di possesso], [Data di inizio], [Data di fine]) VALUES (%1, %2, %3, %4, %5, %6)")
                        .arg(unit, person, owner ? "True" : "False", QString::number(share), start, end));
    }
};

TEST_F(OwnersTest, LargestShareFirstAndTenantsNever) {
    const QString unit = addUnit();
    // The tenant has the highest figure on purpose: sorting by share alone would put him first. Of
    // the owners, 60 comes before 40; false returns the first one and true joins them with line
    // breaks.
    addTie(unit, "Inquilino", "", false, 100);
    addTie(unit, "Verdi", "", true, 40);
    addTie(unit, "Bianchi", "", true, 60);
    EXPECT_EQ(data::GetPrimoProprietario(unit, false), "Bianchi");
    EXPECT_EQ(data::GetPrimoProprietario(unit, true), "Bianchi\r\nVerdi");
    EXPECT_EQ(data::GetPrimoProprietario("", true), "");
}

TEST_F(OwnersTest, ASurnameAloneKeepsItsBlank) {
    const QString unit = addUnit();
    addTie(unit, "", "Rossi", true, 100);
    // With Nominativo Null the text is built from Cognome and a blank, which is not trimmed, so
    // the result has six characters.
    EXPECT_EQ(data::GetPrimoProprietario(unit, true), "Rossi ");
}

TEST_F(OwnersTest, TheOwnershipPeriodIncludesBothEndDays) {
    const QDate today = QDate::currentDate();
    const QString unit = addUnit();
    // The shares fall from 50 to 20 so that the expected order is fixed. Ending today and starting
    // today both count as current; having ended yesterday or starting tomorrow does not. A Null
    // date leaves that side of the period open.
    addTie(unit, "Ultimo giorno", "", true, 50, JetDate(today.addYears(-1)), JetDate(today));
    addTie(unit, "Primo giorno", "", true, 40, JetDate(today), "Null");
    addTie(unit, "Finito ieri", "", true, 30, "Null", JetDate(today.addDays(-1)));
    addTie(unit, "Da domani", "", true, 20, JetDate(today.addDays(1)), "Null");
    EXPECT_EQ(data::GetPrimoProprietario(unit, true), "Ultimo giorno\r\nPrimo giorno");
}

class TreeParameterTest : public EngineTest {
protected:
    TreeParameterTest() {
        dbu = data::DatabaseForm().DbU;
        // The placeholder appears in two spellings, to show that case is ignored. The result
        // overwrites RecordSource while the template stays in its own column, so the replacement
        // can be repeated for another condominium.
        dbu->Execute("INSERT INTO [TreeView (Node)] ([Id TreeView], [Node], [Progr], [RecordSource], "
                     "[RecordSourceConParametri]) VALUES (990, 1, 1, 'vecchio', "
                     "'SELECT * FROM [Ana_Palazzina] WHERE [Id Condominio] = %idcondominio% OR %IdCondominio% = 0;')");
        dbu->Execute("INSERT INTO [TreeView (Node)] ([Id TreeView], [Node], [Progr], [RecordSource]) "
                     "VALUES (990, 2, 1, 'fisso')");
        dbu->Execute("INSERT INTO [TreeView (Node)] ([Id TreeView], [Node], [Progr], [RecordSource], "
                     "[RecordSourceConParametri]) VALUES (991, 1, 1, 'altro albero', '%IdCondominio%')");
    }
    // The shared form lets go of the database here, so it is not carried into the next test; the
    // dbu member keeps it open until the fixture itself is gone.
    ~TreeParameterTest() override { data::DatabaseForm().DbU.reset(); }

    QString source(int tree, int node) {
        auto rs = dbu->OpenRecordset(QString("SELECT [RecordSource] FROM [TreeView (Node)] WHERE [Id TreeView] = %1 "
                                             "AND [Node] = %2")
                                         .arg(tree)
                                         .arg(node));
        return rs->Value("RecordSource").toString();
    }

    std::shared_ptr<dao::Database> dbu;
};

TEST_F(TreeParameterTest, QueriesOfOneTreeTakeTheCurrentCondominium) {
    main.idCondominio = "7";
    data::Tvw_ReplaceParameter("990");
    EXPECT_EQ(source(990, 1), "SELECT * FROM [Ana_Palazzina] WHERE [Id Condominio] = 7 OR 7 = 0;");
    // This row has no template, so its fixed source must survive. The next check shows that a
    // template in tree 991 is not touched by a call for 990.
    EXPECT_EQ(source(990, 2), "fisso");
    EXPECT_EQ(source(991, 1), "altro albero");

    main.idCondominio.clear();
    data::Tvw_ReplaceParameter("990");
    EXPECT_EQ(source(990, 1), "SELECT * FROM [Ana_Palazzina] WHERE [Id Condominio] =  OR  = 0;");
}

using LinkFormTest = EngineTest;

TEST_F(LinkFormTest, OnlyTheEnabledWindowsOpen) {
    data::WindowRegistry registry;
    // Declared after the registry and therefore destroyed before it, so the installed pointer does
    // not outlive its target.
    const platform::Installation<data::WindowRegistry> installed{data::SetWindows, &registry};
    WindowClassDouble buildings;
    buildings.make = [] { return new TestWindow; };
    registry.Register("frmAnaPalazzina", buildings.Class());
    registry.Register("frmHydLettura", buildings.Class());
    // Written in capitals although registered in mixed case: the form name is matched without
    // regard to case.
    const data::TreeNodeLink building{"FRMANAPALAZZINA", "[Id Palazzina] = 3"};
    data::Tvw_ShowLinkForm(&building);
    auto* opened = dynamic_cast<data::DataForm*>(registry.Loaded("frmAnaPalazzina"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->DataFindFirstCriteria, "[Id Palazzina] = 3");
    // The building window also receives a preset before it opens, in addition to the criterion
    // that finds its record.
    EXPECT_EQ(buildings.state[0].presets, QList<data::Preset>({{"IdPalazzina", "*"}}));
    // A null node is ignored silently; a box here would show up as an extra entry in the list of
    // messages below.
    data::Tvw_ShowLinkForm(nullptr);

    registry.Register("frmAnaTabellaMillesimale", buildings.Class());
    const data::TreeNodeLink table{"frmAnaTabellaMillesimale", "[Id Tabella millesimale]=2"};
    data::Tvw_ShowLinkForm(&table);
    auto* tables = dynamic_cast<data::DataForm*>(registry.Loaded("frmAnaTabellaMillesimale"));
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->DataFindFirstCriteria, "[Id Tabella millesimale]=2");

    dialogs.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Ok);
    // This window is registered yet still refused, so registration alone does not allow a call. An
    // allowed name without a registered window gives the same message, and an empty name gives its
    // own.
    const data::TreeNodeLink other{"frmHydLettura", "[Id Lettura] = 1"};
    const data::TreeNodeLink unregistered{"frmAnaScala", "[Id Scala] = 1"};
    const data::TreeNodeLink none{"", "[Id Scala] = 1"};
    for (const auto* node : {&other, &unregistered, &none}) data::Tvw_ShowLinkForm(node);
    EXPECT_EQ(dialogs.messages(),
              QStringList({"La maschera dati relativa alla riga selezionata non è stata abilitata alla chiamata",
                           "La maschera dati relativa alla riga selezionata non è stata abilitata alla chiamata",
                           "La riga selezionata non contiene nessun collegamento con la maschera dati"}));
    EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Information);
    EXPECT_EQ(dialogs.shown()[0].title, "Hydrova");
    EXPECT_EQ(registry.Loaded("frmHydLettura"), nullptr);
    delete opened;
}

using UnloadTest = EngineTest;

TEST_F(UnloadTest, ASaveConfirmedWhileClosingRunsTheAfterSaveWorkOnce) {
    addAdministrators(1);
    auto window = openWindow();
    window->txtCognome->setText("Cambiato");
    main.SetStatusMessage("Primo");
    dialogs.answer(Answer::Yes);
    EXPECT_TRUE(window->close());
    // The save takes place inside the close, and its after-save hook must not run a second time as
    // the window goes away.
    EXPECT_EQ(window->updateAfter, 1);
    EXPECT_EQ(main.status, "");
    EXPECT_EQ(main.menuDeactivations, 1);
}

TEST(StatusBarGetMsg, AnUnderscoreAnywhereMeansNoMessage) {
    // There is no fixture here; this local object supplies the status panel that StatusBar_GetMsg
    // reads.
    FakeMain main;
    const struct {
        // The whole text gives way to "_" as soon as it contains one, while an empty panel stays
        // empty, so the two results remain distinct.
        QString panel, expected;
    } cases[] = {{"_", "_"}, {"riga_uno", "_"}, {"Nuovo record", "Nuovo record"}, {"", ""}};
    for (const auto& c : cases) {
        main.SetStatusMessage(c.panel);
        EXPECT_EQ(data::StatusBar_GetMsg(), c.expected);
    }
}

}  // namespace
