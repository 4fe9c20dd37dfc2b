/*
 * Checks the window of tree "0" against a small condominium database: the rows it draws, the
 * building filter, the window each linked node opens and the refresh on activation. The fixture's
 * constructor stores the base rows and registers a recording double for each linked window, so a
 * test opens the tree, acts on it and compares its rows as indented text. The current condominium
 * is `sized.idCondominio`, which has to be set before the tree is opened. The expected lists spell
 * out the fixture's rows, so a row added there changes several of them.
 */
#include "TreeFixture.h"

#include "data/ui/DataForm.h"
#include "data/ui/ShellHelpers.h"
#include "support/WindowDoubles.h"

#include <QHash>
#include <QTest>

#include <map>

using forms::TreeView;

namespace {

// A data window that only records what it was opened with.
class LinkTarget : public data::DataForm {
protected:
    // Does no work on load, so nothing in this class touches DataFindFirstCriteria before a test
    // reads it.
    void Form_Load() override {}
};

// The tables the linked windows show.
const QHash<QString, QString> kTables = {
    {"frmAnaCondominio", "Ana_Condominio"},
    {"frmAnaPalazzina", "Ana_Palazzina"},
    {"frmAnaScala", "Ana_Scala"},
    {"frmAnaUnitaImmobiliareFull", "Ana_Unità immobiliare"},
    {"frmAnaAnagrafica", "Ana_Anagrafica"},
    {"frmAnaTabellaMillesimale", "Ana_Tabella millesimale"},
    {"frmAnaMillesimi", "Ana_Millesimo"},
};

// The shipped tree 0 on a condominium of two buildings and three staircases,
// with units, their owners and tenants, and a millesimal table; a second
// condominium beside it. The seven windows a node may open are registered.
class TreeZeroTest : public TreeTest {
protected:
    // Parents are stored before their children, because each insert needs the key that the
    // parent's insert returned.
    TreeZeroTest() {
        const QString admin = program.addAdministrator(1, "Amm");
        c1 = program.addCondominio(admin, "C1", "Via Verdi");
        c2 = program.addCondominio(admin, "C2", "Via Rossini");
        const QString a = program.addPalazzina(c1, "A");
        const QString b = program.addPalazzina(c1, "B");
        const QString aa = program.addScala(a, "A");
        const QString ab = program.addScala(a, "B");
        const QString ba = program.addScala(b, "A");
        // The order counts below: units 0 and 1 are in building A staircase A, unit 2 in A
        // staircase B, unit 3 in B staircase A. Unit 2 gets no owner or tenant, but it does get a
        // millesimal value.
        const QString units[] = {program.addUnit(aa, 1), program.addUnit(aa, 2), program.addUnit(ab, 1),
                                 program.addUnit(ba, 1)};
        // C2 has a building, a staircase and a person of its own, so a tree that mixed the
        // condominiums would show extra rows in the C1 lists.
        program.addScala(program.addPalazzina(c2, "Z"), "A");
        const QString rossi = person(c1, "Rossi", "Mario");
        const QString bianchi = person(c1, "Bianchi", "Anna");
        const QString verdi = person(c1, "Verdi", "Luca");
        person(c2, "Neri", "Ugo");
        // Rossi owns two units and is still expected once among the people. Neri is tied to no
        // unit and is still expected in C2's tree, so the people's branch does not depend on these
        // ties.
        tie(units[0], rossi, true);
        tie(units[0], bianchi, false);
        tie(units[1], rossi, true);
        tie(units[3], verdi, true);
        const QString table = program.insert("Ana_Tabella millesimale",
                                             {"Id Condominio", "Codice tabella millesimale", "Tabella millesimale"},
                                             {dao::Variant(c1.toInt()), dao::Variant("G"), dao::Variant("Generale")});
        for (int unit = 0; unit < 4; ++unit)
            program.insert("Ana_Millesimo", {"Id Unità immobiliare", "Id Tabella millesimale", "Valore"},
                           {dao::Variant(units[unit].toInt()), dao::Variant(table.toInt()), dao::Variant(250)});
        // These are the names that key kTables. A node's tag is looked up in both places, so a
        // window added to one list is needed in the other.
        for (const char* name : {"frmAnaCondominio", "frmAnaPalazzina", "frmAnaScala", "frmAnaUnitaImmobiliareFull",
                                 "frmAnaAnagrafica", "frmAnaTabellaMillesimale", "frmAnaMillesimi"}) {
            // Indexing creates the double on first use. A std::map does not move its elements when
            // later names are added, so a function registered for an earlier window keeps a valid
            // address.
            targets[name].make = [] { return new LinkTarget; };
            registry.Register(name, targets[name].Class());
        }
        sized.idCondominio = c1;
    }
    // A destructor's body runs before the members are destroyed, so the windows go while the
    // doubles in `targets` still exist. Deleting a null pointer does nothing.
    ~TreeZeroTest() override {
        for (const auto& [name, target] : targets) delete registry.Loaded(name);
    }

    QString person(const QString& condominio, const QString& surname, const QString& name) {
        return program.insert("Ana_Anagrafica", {"Id Condominio", "Cognome", "Nome"},
                              {dao::Variant(condominio.toInt()), dao::Variant(surname), dao::Variant(name)});
    }
    // One flag fills two columns: true stores an owner who is not resident, false a resident who
    // is not an owner. A tie made here is never both.
    void tie(const QString& unit, const QString& person, bool owner) {
        program.insert("Ana_Proprietario", {"Id Unità immobiliare", "Id Anagrafica", "Proprietario", "Residente"},
                       {dao::Variant(unit.toInt()), dao::Variant(person.toInt()), dao::Variant(owner),
                        dao::Variant(!owner)});
    }

    // Keys are kept as text, ready to be joined to a criterion, and turned into integers where
    // they are stored in a column.
    QString c1;
    QString c2;
    // Each class keeps its own address, which the registry's functions hold.
    std::map<QString, WindowClassDouble> targets;
};

TEST_F(TreeZeroTest, ShowsTheCurrentCondominiumWithEveryBranch) {
    tools::frmTreeView* window = open("0");
    ASSERT_TRUE(window);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(window->Caption(), "Vista ad albero del condominio");
    EXPECT_EQ(entries(*window->cmbCriteri), QStringList({"(tutti)", "Palazzina A", "Palazzina B"}));
    // Two spaces of indent stand for one level. The people come by surname, although Rossi was
    // stored before Bianchi. Unit numbers restart at 1 in each staircase, so a value leaf needs
    // its building and staircase to be told apart.
    EXPECT_EQ(shown(*window->TreeView()),
              QStringList({"Condominio C1 - Via Verdi",
                           "  Palazzina A",
                           "    Scala A - Scala A",
                           "      Interno 1",
                           "      Interno 2",
                           "    Scala B - Scala B",
                           "      Interno 1",
                           "  Palazzina B",
                           "    Scala A - Scala A",
                           "      Interno 1",
                           "  Proprietari e inquilini",
                           "    Bianchi Anna",
                           "    Rossi Mario",
                           "    Verdi Luca",
                           "  Tabelle millesimali",
                           "    G - Generale",
                           "      Palazzina A scala A interno 1: 250",
                           "      Palazzina A scala A interno 2: 250",
                           "      Palazzina A scala B interno 1: 250",
                           "      Palazzina B scala A interno 1: 250"}));
    // NodeAt counts from 1, so this is the condominium's own node, which has to be open from the
    // start.
    EXPECT_TRUE(TreeView::Expanded(*window->TreeView()->NodeAt(1)));
}

// Each linked node opens its window on the key, which finds exactly one row
// of the window's table: the node "Tabelle millesimali" the condominium's only
// table, a value leaf its value.
TEST_F(TreeZeroTest, EveryLinkedNodeOpensItsWindowOnItsOwnRecord) {
    tools::frmTreeView* tree0 = open("0");
    forms::TreeView& tree = *tree0->TreeView();
    int linked = 0;
    for (int index = 1; index <= tree.Count(); ++index) {
        QTreeWidgetItem& node = *tree.NodeAt(index);
        const QString tag = TreeView::Tag(node);
        // A node without a tag opens no window; here that is the heading "Proprietari e
        // inquilini".
        if (tag.isEmpty()) continue;
        ++linked;
        const QString key = TreeView::Key(node);
        // The key doubles as a filter on the window's table. A tag missing from kTables would give
        // an empty table name here.
        EXPECT_EQ(program.count(kTables.value(tag), key), 1) << key.toStdString();
        tree.SetSelectedItem(&node);
        // The key event is delivered before keyClick returns, so the window can be looked up
        // straight away.
        QTest::keyClick(&tree, Qt::Key_Space);
        EXPECT_TRUE(dialogs.shown().empty()) << tag.toStdString();
        auto* window = dynamic_cast<data::DataForm*>(registry.Loaded(tag));
        ASSERT_TRUE(window) << tag.toStdString();
        EXPECT_EQ(window->DataFindFirstCriteria, key);
        // Emptied so that the second way of opening has to set the key again; otherwise the last
        // check would pass on the value left by the key press.
        window->DataFindFirstCriteria.clear();
        // `link` stays a local because Tvw_ShowLinkForm gets a pointer into it, or null when the
        // selected node has no link.
        const std::optional<data::TreeNodeLink> link = tree0->SelectedLink();
        data::Tvw_ShowLinkForm(link ? &*link : nullptr);
        EXPECT_EQ(window->DataFindFirstCriteria, key);
    }
    // In tree order: condominium, buildings, staircases, units, people, the node "Tabelle
    // millesimali", the table and its values. That makes 19 of the 20 nodes.
    EXPECT_EQ(linked, 1 + 2 + 3 + 4 + 3 + 1 + 1 + 4);
    EXPECT_EQ(targets["frmAnaUnitaImmobiliareFull"].state[0].presets.first(), data::Preset({"IdScala", "*"}));
}

// The choice narrows the buildings and the millesimal values but not the people: Rossi and Bianchi
// have ties only in building A and stay listed under B. The table stays too, with the one value of
// B's unit.
TEST_F(TreeZeroTest, ABuildingEntryShowsOnlyItsBranch) {
    tools::frmTreeView* window = open("0");
    choose(*window, "Palazzina B");
    EXPECT_EQ(shown(*window->TreeView()),
              QStringList({"Condominio C1 - Via Verdi", "  Palazzina B", "    Scala A - Scala A", "      Interno 1",
                           "  Proprietari e inquilini", "    Bianchi Anna", "    Rossi Mario", "    Verdi Luca",
                           "  Tabelle millesimali", "    G - Generale", "      Palazzina B scala A interno 1: 250"}));
    EXPECT_TRUE(dialogs.shown().empty());
}

// A building whose code is a pattern character elsewhere is chosen by its
// own entry: its branch shows, and no other building's.
class PatternCodeTest : public TreeZeroTest, public ::testing::WithParamInterface<const char*> {};

// Read as a pattern, "?" would match the one-letter codes A and B, and "*" would match every code,
// so the branches of those buildings would appear too. The new building has a staircase but no
// unit, which leaves table G without values.
TEST_P(PatternCodeTest, ItsEntryShowsOnlyItsOwnBranch) {
    const QString code = QString::fromUtf8(GetParam());
    program.addScala(program.addPalazzina(c1, code), "A");
    tools::frmTreeView* window = open("0");
    choose(*window, "Palazzina " + code);
    EXPECT_EQ(shown(*window->TreeView()),
              QStringList({"Condominio C1 - Via Verdi", "  Palazzina " + code, "    Scala A - Scala A",
                           "  Proprietari e inquilini", "    Bianchi Anna", "    Rossi Mario", "    Verdi Luca",
                           "  Tabelle millesimali", "    G - Generale"}));
    EXPECT_TRUE(dialogs.shown().empty());
}

// Test names may hold only letters, digits and underscores, so the codes cannot name their own
// cases. A third code would need a name of its own here, since names must also be unique.
INSTANTIATE_TEST_SUITE_P(Codes, PatternCodeTest, ::testing::Values("?", "*"),
                         [](const auto& info) { return info.index == 0 ? std::string("Question") : std::string("Star"); });

// The first window is opened on C1 so that anything kept from it would show in the second. C2 has
// no millesimal table, so its last heading has no children.
TEST_F(TreeZeroTest, ANewWindowShowsTheCondominiumCurrentThen) {
    open("0");
    sized.idCondominio = c2;
    tools::frmTreeView* window = open("0");
    EXPECT_EQ(shown(*window->TreeView()),
              QStringList({"Condominio C2 - Via Rossini", "  Palazzina Z", "    Scala A - Scala A",
                           "  Proprietari e inquilini", "    Neri Ugo", "  Tabelle millesimali"}));
    EXPECT_EQ(entries(*window->cmbCriteri), QStringList({"(tutti)", "Palazzina Z"}));
}

// A table added in another window shows when the user comes back to the
// tree, which keeps its open branches and its selected node.
TEST_F(TreeZeroTest, BackFromAWindowThatChangedTheDataTheTreeShowsThemAsTheyStand) {
    tools::frmTreeView* window = open("0");
    forms::TreeView& tree = *window->TreeView();
    // This is the key of the node "Tabelle millesimali", built as a criterion on C1. The people's
    // heading is found by its text instead.
    const QString tables = QStringLiteral("[Ana_Tabella millesimale].[Id Condominio]=") + c1;
    TreeView::SetExpanded(*tree.Node(tables), true);
    tree.SetSelectedItem(tree.Node(QStringLiteral("Proprietari e inquilini")));
    // Nothing changed: the tree is not built again (a node built again loses the mark).
    constexpr int kMark = Qt::UserRole + 99;
    tree.Node(tables)->setData(0, kMark, true);
    // Deactivate and Activate stand for leaving the window and coming back. The insert further
    // down falls between the two, as a change made in another window would.
    window->Deactivate();
    window->Activate();
    EXPECT_TRUE(tree.Node(tables)->data(0, kMark).toBool());
    window->Deactivate();
    program.insert("Ana_Tabella millesimale", {"Id Condominio", "Codice tabella millesimale", "Tabella millesimale"},
                   {dao::Variant(c1.toInt()), dao::Variant("H"), dao::Variant("Ascensore")});
    window->Activate();
    // The first 14 rows are skipped: the condominium, nine rows of buildings, staircases and
    // units, and the people's heading with its three names. Table H has no values yet, so it ends
    // the list as a bare node.
    EXPECT_EQ(shown(tree).mid(14), QStringList({"  Tabelle millesimali", "    G - Generale",
                                                "      Palazzina A scala A interno 1: 250",
                                                "      Palazzina A scala A interno 2: 250",
                                                "      Palazzina A scala B interno 1: 250",
                                                "      Palazzina B scala A interno 1: 250", "    H - Ascensore"}));
    // The node is looked up by key again, because a pointer taken before the rebuild could not be
    // relied on.
    EXPECT_TRUE(TreeView::Expanded(*tree.Node(tables)));
    ASSERT_TRUE(tree.SelectedItem());
    EXPECT_EQ(tree.SelectedItem()->text(0), "Proprietari e inquilini");
    EXPECT_TRUE(dialogs.shown().empty());
}

// Without a current condominium even the fixed headings are left out, and no message is raised.
TEST_F(TreeZeroTest, WithNoCurrentCondominiumTheTreeIsEmptyAndQuiet) {
    sized.idCondominio.clear();
    EXPECT_TRUE(shown(*open("0")->TreeView()).isEmpty());
    EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
