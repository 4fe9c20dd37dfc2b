/*
 * Exercises the editor in which a staircase's units, persons, ties and meters are typed as rows of
 * one grid. A row stays pending in the grid until Update or leaving it writes it, and one written
 * row can touch four tables, so the tests count the rows of each table afterwards. Some tests edit
 * cells directly, others send real keys and clicks where the lists or the deletion of a row
 * matter. Failing writes are provoked by a trigger, and competing changes by SQL run while the
 * window is open. Box answers are scripted before the step that shows the box.
 */
#include "RegistryFixture.h"

#include "data/ui/DataEvents.h"
#include "data/ui/FieldError.h"
#include "data/ui/RowVanished.h"
#include "platform/dao/Connection.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridBandHeader.h"
#include "platform/forms/TextBox.h"
#include "registry/frmAnaPalazzina.h"
#include "registry/frmAnaUnitaImmobiliare.h"
#include "support/GridTyping.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using dialogs::Answer;
using registry::windows::frmAnaUnitaImmobiliare;
using Window = frmAnaUnitaImmobiliare;

// A row as the user fills it on the grid's new-row line.
struct Typed {
    QString interno;
    // The defaults let a case name just the leading fields, as {"1"} or {"1", "Verdi"}; a field
    // left out stays blank.
    QString cognome = {};
    QString nome = {};
    QString share = {};
};

// The editor opened from the menus on a condominium with building "A" and
// its staircase "B" (or on one without buildings).
class StaircaseUnitsTest : public RegistryTest {
protected:
    // Called by the tests and not by a constructor, because one of them has to start from a
    // condominium without buildings.
    void seedStaircase() {
        palazzina = database.addPalazzina(condominio, QStringLiteral("A"));
        scala = database.addScala(palazzina, QStringLiteral("B"));
    }
    // This hides the template of the base class, so other windows are opened with
    // RegistryTest::open spelled out.
    Window& open() {
        return RegistryTest::open<Window>(QStringLiteral("frmAnaUnitaImmobiliare"), data::OpenKind::OpenOrFocus,
                                          {{QStringLiteral("IdPalazzina"), QStringLiteral("*")},
                                           {QStringLiteral("IdScala"), QStringLiteral("*")}});
    }
    // The seeding helper takes just a code, so the label is set by a second statement. It needs
    // the staircase, so seedStaircase has to run first.
    QString addUnit(int code, const QString& interno) {
        const QString unit = database.addUnit(scala, code);
        database.db().Execute(
            QStringLiteral("UPDATE [Ana_Unità immobiliare] SET [Interno] = ? WHERE [Id Unità immobiliare] = ?;"),
            {dao::Variant(interno), dao::Variant(unit.toInt())});
        return unit;
    }
    static forms::DbGrid& grid(Window& window) { return *window.dbgUnitaImmobiliare; }
    // Fills a new row as typed or pasted text does; the row stays pending.
    static void type(Window& window, const Typed& row) {
        forms::DbGrid& g = grid(window);
        // Rows count from 0, so the row count is the index of the new-row line: with two stored
        // rows, row 2. It is read once, before the edits, so that they all go to the same row.
        const int at = g.RowCount();
        g.setRow(at);
        g.cellEdited(at, Window::ColInterno, dao::Variant(row.interno));
        // Label and surname are entered even when blank, since the checks on required fields need
        // that. Name and share are left untouched when blank, so the row keeps its defaults for
        // them.
        g.cellEdited(at, Window::ColCognome, dao::Variant(row.cognome));
        if (!row.nome.isEmpty()) g.cellEdited(at, Window::ColNome, dao::Variant(row.nome));
        if (!row.share.isEmpty()) g.cellEdited(at, Window::ColPossesso, dao::Variant(row.share));
    }
    static QString cell(Window& window, int row, int col) { return grid(window).CellText(row, col); }
    int count(const QString& table, const QString& where = {}) const { return database.count(table, where); }
    // Types into a code box and presses Enter, as the keyboard does.
    static void enterCode(forms::TextBox& box, const QString& code) {
        // Emptied first, because typed keys would otherwise be added to the code already in the
        // box.
        box.setText(QString());
        QTest::keyClicks(&box, code);
        QTest::keyClick(&box, Qt::Key_Return);
    }

    // Ids of the seeded building and staircase; both are empty until seedStaircase has run.
    QString palazzina;
    QString scala;
};

TEST_F(StaircaseUnitsTest, TypedCodesFindOrCreateTheBuildingAndTheStaircaseAndLinkTheMeters) {
    // Needed for the link counts below: each staircase created later must be linked to this meter.
    database.addGeneralMeter(condominio);
    Window& window = open();
    EXPECT_FALSE(window.dbgUnitaImmobiliare->isEnabled()) << "no staircase to type rows into";

    enterCode(*window.txtCodicePalazzina, QStringLiteral("a"));
    EXPECT_EQ(window.txtCodicePalazzina->Text(), "A");
    EXPECT_EQ(window.focusWidget(), window.txtCodiceScala) << "the other box is blank: only the focus moves";
    // One code alone creates nothing. The building is stored once the staircase code is known as
    // well.
    EXPECT_EQ(count(QStringLiteral("Ana_Palazzina")), 0);
    enterCode(*window.txtCodiceScala, QStringLiteral("b"));
    // The names are derived from the upper-cased codes: "a" and "b" give "Palazzina A" and "Scala
    // B".
    EXPECT_EQ(count(QStringLiteral("Ana_Palazzina"), QStringLiteral("[Codice palazzina] = 'A' AND [Palazzina] = 'Palazzina A'")), 1);
    EXPECT_EQ(count(QStringLiteral("Ana_Scala"), QStringLiteral("[Codice scala] = 'B' AND [Scala] = 'Scala B'")), 1);
    EXPECT_EQ(count(QStringLiteral("Hyd_Misuratore generale/Scala")), 1);
    EXPECT_EQ(window.lblTestata()->text(), "Palazzina A / Scala B");
    EXPECT_EQ(window.dbcmbScala->Text(), "Palazzina A - Scala B");
    EXPECT_TRUE(window.dbgUnitaImmobiliare->isEnabled());

    // The same pair again finds the stored records, so neither count moves.
    enterCode(*window.txtCodiceScala, QStringLiteral("b"));
    EXPECT_EQ(count(QStringLiteral("Ana_Palazzina")), 1);
    EXPECT_EQ(count(QStringLiteral("Ana_Scala")), 1);

    // A new staircase code under a known building adds a staircase and its meter link but no
    // second building.
    enterCode(*window.txtCodiceScala, QStringLiteral("c"));
    EXPECT_EQ(count(QStringLiteral("Ana_Palazzina")), 1);
    EXPECT_EQ(count(QStringLiteral("Ana_Scala"), QStringLiteral("[Scala] = 'Scala C'")), 1);
    EXPECT_EQ(count(QStringLiteral("Hyd_Misuratore generale/Scala")), 2);
    EXPECT_EQ(window.lblTestata()->text(), "Palazzina A / Scala C");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << firstMessage().toStdString();
}

TEST_F(StaircaseUnitsTest, ANewRowCreatesUnitPersonTieAndMeterOnceAndKeepsTheirIds) {
    seedStaircase();
    // Gives the stored unit code 3 and sequence 7, two different numbers, so the next values 4 and
    // 8 show that each is counted from its own column.
    database.db().Execute(QStringLiteral("UPDATE [Ana_Unità immobiliare] SET [Progressivo] = 7 WHERE [Id Unità immobiliare] = ?;"),
                          {dao::Variant(addUnit(3, QStringLiteral("9")).toInt())});
    Window& window = open();
    type(window, {QStringLiteral("1"), QStringLiteral("Rossi"), QStringLiteral("Mario")});
    ASSERT_TRUE(grid(window).Update());
    const QString unit = database.value(QStringLiteral("SELECT [Id Unità immobiliare] FROM [Ana_Unità immobiliare] "
                                                       "WHERE [Interno] = '1' AND [Codice unità immobiliare] = 4 AND "
                                                       "[Progressivo] = 8;"))
                             .toString();
    ASSERT_FALSE(unit.isEmpty());
    EXPECT_EQ(count(QStringLiteral("Ana_Anagrafica"), QStringLiteral("[Cognome] = 'Rossi' AND [Nome] = 'Mario'")), 1);
    // Neither share nor owner mark was typed: the first person of a unit becomes its owner, not a
    // resident, with 100 percent.
    EXPECT_EQ(count(QStringLiteral("Ana_Proprietario"), QStringLiteral("[Proprietario] = True AND [Residente] = False AND "
                                                                       "[Percentuale di possesso] = 100 AND [Id Unità immobiliare] = ") +
                                                            unit),
              1);
    EXPECT_EQ(count(QStringLiteral("Hyd_Misuratore"), QStringLiteral("[Numero di cifre intere] = 4 AND [Id Unità immobiliare] = ") + unit), 1);
    const int row = 1;  // after the unit "9" of sequence 7
    // The ids must come back into the row, because the next save uses them to recognise what is
    // already stored.
    EXPECT_EQ(cell(window, row, Window::ColIdUnita), unit);
    EXPECT_FALSE(cell(window, row, Window::ColIdProprietario).isEmpty());
    EXPECT_EQ(cell(window, row, Window::ColProprietario), "-1") << "the owner box shows ticked";

    // Saved again: everything is found by the ids the first save put into the row.
    grid(window).setRow(row);
    // Changes the share alone, so any further unit, person, tie or meter would be a duplicate made
    // by the second save.
    grid(window).cellEdited(row, Window::ColPossesso, dao::Variant(QStringLiteral("90")));
    ASSERT_TRUE(grid(window).Update());
    // Two units are the seeded "9" and the typed "1".
    EXPECT_EQ(count(QStringLiteral("Ana_Unità immobiliare")), 2);
    for (const char* table : {"Ana_Anagrafica", "Ana_Proprietario", "Hyd_Misuratore"})
        EXPECT_EQ(count(QString::fromUtf8(table)), 1) << table;
    EXPECT_EQ(count(QStringLiteral("Ana_Proprietario"), QStringLiteral("[Percentuale di possesso] = 90")), 1);
}

// A label already stored, the label typed on a new row, and whether both mean the same unit.
struct JoinCase {
    const char* name;
    QString stored;
    QString typed;
    bool joins;
};

void PrintTo(const JoinCase& c, std::ostream* out) { *out << c.name; }

class UnitIdentityTest : public StaircaseUnitsTest, public ::testing::WithParamInterface<JoinCase> {};

// The label names the unit exactly, letter case aside: a pattern sign is a character.
TEST_P(UnitIdentityTest, ARowJoinsTheUnitOfItsLabelOrCreatesOne) {
    seedStaircase();
    const QString stored = addUnit(1, GetParam().stored);
    Window& window = open();
    type(window, {GetParam().typed, QStringLiteral("Verdi")});
    ASSERT_TRUE(grid(window).Update());
    EXPECT_EQ(count(QStringLiteral("Ana_Unità immobiliare")), GetParam().joins ? 1 : 2);
    // Counting the ties of the stored unit tells joining from creating: a tie on a new unit leaves
    // this at 0.
    EXPECT_EQ(count(QStringLiteral("Ana_Proprietario"), QStringLiteral("[Id Unità immobiliare] = ") + stored),
              GetParam().joins ? 1 : 0);
}

// Read as a pattern, "1*" would match the stored "10" and "1?" the stored "12", and the new tie
// would land on the wrong unit. The third possibility, "ab7" against "AB7", must match.
INSTANTIATE_TEST_SUITE_P(Cases, UnitIdentityTest,
                         ::testing::Values(JoinCase{"SameLabelInOtherCase", "AB7", "ab7", true},
                                           JoinCase{"PatternSignIsACharacter", "10", "1*", false},
                                           JoinCase{"QuestionMarkIsACharacter", "12", "1?", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TypedPersonCase {
    const char* name;
    // A tab in the keys moves on to the next cell, so "2\tVerdi\tMarco" fills label, surname and
    // name.
    QString keys;   // typed from the "Interno" cell of the new row
    QString entry;  // clicked in the persons' list after the surname, "" for none
    bool newPerson;
};

void PrintTo(const TypedPersonCase& c, std::ostream* out) { *out << c.name; }

class TypedPersonTest : public StaircaseUnitsTest, public ::testing::WithParamInterface<TypedPersonCase> {};

// Beside "Verdi Luca", owner of unit 1: a surname typed on a new row is the
// user's text, never the one person of the list who bears it; only a click
// on the list's entry takes that person.
TEST_P(TypedPersonTest, OnlyAClickInTheListTakesItsPerson) {
    seedStaircase();
    const QString luca = database.addPerson(condominio, 1, QStringLiteral("Verdi"), QStringLiteral("Luca"));
    // Makes Luca a person the list can offer, which is what tempts a typed "Verdi" to be taken for
    // him.
    database.addTie(addUnit(1, QStringLiteral("1")), luca, true, false, dao::Variant(100.0));
    Window& window = open();
    forms::DbGrid& g = grid(window);
    // Starts on the new-row line, which lies one past the last stored row.
    gridtyping::TypeKeys(g, g.RowCount(), Window::ColInterno, GetParam().keys);
    if (!GetParam().entry.isEmpty()) gridtyping::ClickListEntry(GetParam().entry);
    if (gridtyping::OpenList()) gridtyping::Key(Qt::Key_Return);  // closes the list: the text stays as typed
    gridtyping::Key(Qt::Key_Return);
    gridtyping::Key(Qt::Key_Down);  // leaves the new row: it is written
    // No pending change means that the row was written. If it was refused, the message explains
    // why.
    EXPECT_FALSE(g.DataChanged()) << firstMessage().toStdString();
    EXPECT_EQ(count(QStringLiteral("Ana_Anagrafica"), QStringLiteral("[Cognome] = 'Verdi' AND [Nome] = 'Luca'")), 1)
        << "Verdi Luca is never renamed";
    EXPECT_EQ(count(QStringLiteral("Ana_Anagrafica")), GetParam().newPerson ? 2 : 1);
    // Luca starts with one tie. A new person leaves it at 1; choosing Luca from the list adds the
    // tie to unit 2 and makes it 2.
    EXPECT_EQ(count(QStringLiteral("Ana_Proprietario"), QStringLiteral("[Id Anagrafica] = ") + luca),
              GetParam().newPerson ? 1 : 2);
    EXPECT_EQ(count(QStringLiteral("Ana_Unità immobiliare"), QStringLiteral("[Interno] = '2'")), 1);
}

// In the last case just "Ver" is typed and the click supplies the rest, so the choice cannot come
// from the typed text. The surname alone still makes a new person, although it equals Luca's.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedPersonTest,
    ::testing::Values(TypedPersonCase{"TypedSurnameAndName", QStringLiteral("2\tVerdi\tMarco"), {}, true},
                      TypedPersonCase{"TypedSurnameOnly", QStringLiteral("2\tVerdi"), {}, true},
                      TypedPersonCase{"ClickedEntry", QStringLiteral("2\tVer"), QStringLiteral("Verdi"), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Typing the "Interno" of another unit over a stored row's is refused, as
// its rename would give the staircase two units of one label.
TEST_F(StaircaseUnitsTest, TypingAnotherUnitsInternoOverAStoredRowIsRefused) {
    seedStaircase();
    const QString one = addUnit(1, QStringLiteral("1"));
    const QString two = addUnit(2, QStringLiteral("2"));
    const QString neri = database.addPerson(condominio, 2, QStringLiteral("Neri"));
    database.addTie(one, database.addPerson(condominio, 1, QStringLiteral("Rossi")), true, false, dao::Variant(100.0));
    database.addTie(two, neri, true, false, dao::Variant(100.0));
    Window& window = open();
    // Row 1 shows unit "2", and typing "1" over its label would give the staircase a second unit
    // "1".
    gridtyping::TypeKeys(grid(window), 1, Window::ColInterno, QStringLiteral("1"));
    if (gridtyping::OpenList()) gridtyping::Key(Qt::Key_Return);
    // Scripted only now, since the message appears when the keys below try to leave the row.
    dialogs.answer(Answer::Ok);
    gridtyping::Key(Qt::Key_Return);
    gridtyping::Key(Qt::Key_Up);
    EXPECT_EQ(firstMessage(), "L'INTERNO   -> 1 <-   è già presente nella relativa scala");
    // The Up key would have gone to row 0; the refused write keeps the grid on the row still to be
    // corrected.
    EXPECT_EQ(grid(window).Row(), 1);
    EXPECT_EQ(count(QStringLiteral("Ana_Proprietario"), QStringLiteral("[Id Unità immobiliare] = ") + two), 1)
        << "the tie stays on its unit";
}

TEST_F(StaircaseUnitsTest, ASecondOwnerWithoutAShareGetsWhatIsLeft) {
    seedStaircase();
    Window& window = open();
    type(window, {QStringLiteral("1"), QStringLiteral("Rossi"), QStringLiteral("Mario")});
    ASSERT_TRUE(grid(window).Update());
    // The same label joins the unit of the first row, so there is still one unit and one meter.
    type(window, {QStringLiteral("1"), QStringLiteral("Bianchi")});
    ASSERT_TRUE(grid(window).Update());
    EXPECT_EQ(count(QStringLiteral("Ana_Unità immobiliare")), 1);
    EXPECT_EQ(count(QStringLiteral("Hyd_Misuratore")), 1);
    // Rossi took 100 by default, so 100 - 100 leaves 0 for Bianchi. A second default of 100 would
    // bring the unit to 200 percent.
    EXPECT_EQ(database.value(QStringLiteral("SELECT P.[Percentuale di possesso] FROM Ana_Proprietario AS P INNER JOIN "
                                            "Ana_Anagrafica AS A ON A.[Id Anagrafica] = P.[Id Anagrafica] WHERE "
                                            "A.[Cognome] = 'Bianchi';"))
                  .toDouble(),
              0.0);
}

// A row that must be refused, the message it gives and the column on which the grid must then
// stand.
struct CheckCase {
    const char* name;
    Typed row;
    QString message;
    int column;
    int storedRow = -1;  // the row whose "Interno" is typed over, -1 for a new row
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class RowCheckTest : public StaircaseUnitsTest, public ::testing::WithParamInterface<CheckCase> {};

// Beside the stored unit "1" of Rossi Mario and the unit "2" of Neri.
TEST_P(RowCheckTest, AFailingRowIsNotWrittenAndTheGridStandsOnItsColumn) {
    seedStaircase();
    const QString one = addUnit(1, QStringLiteral("1"));
    const QString two = addUnit(2, QStringLiteral("2"));
    database.addTie(one, database.addPerson(condominio, 1, QStringLiteral("Rossi"), QStringLiteral("Mario")), true, false,
                    dao::Variant(100.0));
    database.addTie(two, database.addPerson(condominio, 2, QStringLiteral("Neri")), true, false, dao::Variant(100.0));
    Window& window = open();
    // A new row is filled in full, while for a stored row just the label is replaced and its other
    // cells keep what the database gave them.
    if (const int stored = GetParam().storedRow; stored >= 0) {
        grid(window).setRow(stored);
        grid(window).cellEdited(stored, Window::ColInterno, dao::Variant(GetParam().row.interno));
    } else {
        type(window, GetParam().row);
    }
    // One Ok, for the one message a failing row may show.
    dialogs.answer(Answer::Ok);
    EXPECT_FALSE(grid(window).Update());
    EXPECT_EQ(firstMessage(), GetParam().message);
    // The grid moves to the offending cell, so the user can correct it without searching.
    EXPECT_EQ(grid(window).Col(), GetParam().column);
    EXPECT_TRUE(grid(window).DataChanged()) << "the row stays as typed";
    // Each count equals what was seeded, so the failed row has left nothing behind in the three
    // tables. The check on label "2" also shows that no rename went through.
    EXPECT_EQ(count(QStringLiteral("Ana_Unità immobiliare")), 2);
    EXPECT_EQ(count(QStringLiteral("Ana_Unità immobiliare"), QStringLiteral("[Interno] = '2'")), 1);
    EXPECT_EQ(count(QStringLiteral("Ana_Proprietario")), 2);
    EXPECT_EQ(count(QStringLiteral("Ana_Anagrafica")), 2);
}

// The shares "abc" and "150" fail separately, one for not being a number and one for lying outside
// 0 to 100. The last case passes 1 as its stored row, which is unit "2", and renames it to "1";
// the others use the new-row line.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowCheckTest,
    ::testing::Values(
        CheckCase{"NoInterno", {"", "Verdi"}, " Il campo INTERNO è obbligatorio", Window::ColInterno},
        CheckCase{"NoSurname", {"3", ""}, " Il campo COGNOME è obbligatorio", Window::ColCognome},
        CheckCase{"PastedLettersAsShare", {"3", "Verdi", "", "abc"}, " Il campo POSSESSO (%) deve essere numerico",
                  Window::ColPossesso},
        CheckCase{"ShareAbove100", {"3", "Verdi", "", "150"},
                  " Il valore del campo POSSESSO (%) deve essere compreso tra 0 e 100", Window::ColPossesso},
        CheckCase{"SamePersonTwiceOnAUnit", {"1", "Rossi", "Mario"}, "Il NOMINATIVO  -> Rossi Mario <-   è già presente",
                  Window::ColCognome},
        CheckCase{"RenamedOntoAnotherUnitsLabel", {"1"}, "L'INTERNO   -> 1 <-   è già presente nella relativa scala",
                  Window::ColInterno, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Two ties make two grid rows of one unit. The label belongs to the unit, so editing it in one row
// must rename that unit and not split off a second one for the other row.
TEST_F(StaircaseUnitsTest, RenamingAStoredUnitRenamesItForEveryRow) {
    seedStaircase();
    const QString unit = addUnit(1, QStringLiteral("1"));
    database.addTie(unit, database.addPerson(condominio, 1, QStringLiteral("Rossi")), true, false, dao::Variant(50.0));
    database.addTie(unit, database.addPerson(condominio, 2, QStringLiteral("Neri")), true, false, dao::Variant(50.0));
    Window& window = open();
    grid(window).setRow(0);
    // The edited row carries the id of its unit, so "1A" counts as a rename here, whereas on a new
    // row it would create a unit.
    grid(window).cellEdited(0, Window::ColInterno, dao::Variant(QStringLiteral("1A")));
    ASSERT_TRUE(grid(window).Update());
    EXPECT_EQ(count(QStringLiteral("Ana_Unità immobiliare"), QStringLiteral("[Interno] = '1A'")), 1);
    EXPECT_EQ(count(QStringLiteral("Ana_Unità immobiliare")), 1);
}

// How many persons are tied to the unit before its first row is deleted, and whether the unit must
// go with that row.
struct DeleteCase {
    const char* name;
    int ties;
    bool unitGoes;
};

void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }

class RowDeleteTest : public StaircaseUnitsTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(RowDeleteTest, OneTieGoesAloneTheLastTakesItsUnitMeterAndValues) {
    seedStaircase();
    const QString unit = addUnit(1, QStringLiteral("1"));
    // Codes run from 1 and surnames from P0. With 0 ties the loop adds nothing, and the unit still
    // shows as a row of its own.
    for (int i = 0; i < GetParam().ties; ++i)
        database.addTie(unit, database.addPerson(condominio, i + 1, QStringLiteral("P%1").arg(i)), true, false,
                        dao::Variant(50.0));
    // Seeds what hangs on the unit: a meter, and a value in a table of the condominium. These
    // records must share the fate of the unit, whichever it is.
    database.insert(QStringLiteral("Hyd_Misuratore"), {QStringLiteral("Id Unità immobiliare")}, {dao::Variant(unit.toInt())});
    const QString table = database.insert(QStringLiteral("Ana_Tabella millesimale"), {QStringLiteral("Id Condominio")},
                                          {dao::Variant(condominio.toInt())});
    database.insert(QStringLiteral("Ana_Millesimo"), {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Tabella millesimale")},
                    {dao::Variant(unit.toInt()), dao::Variant(table.toInt())});
    Window& window = open();
    // Clicking the header picks the whole row, so that the Delete key removes the row and not the
    // text of a cell.
    gridtyping::ClickRowHeader(grid(window), 0);
    dialogs.answer(Answer::Yes);
    gridtyping::Key(Qt::Key_Delete);
    EXPECT_TRUE(firstMessage().startsWith("Eliminare i dati correnti")) << firstMessage().toStdString();
    // One unit, one meter and one value were seeded, so each count is either 0 or still 1.
    const int gone = GetParam().unitGoes ? 0 : 1;
    EXPECT_EQ(count(QStringLiteral("Ana_Unità immobiliare")), gone);
    EXPECT_EQ(count(QStringLiteral("Hyd_Misuratore")), gone);
    EXPECT_EQ(count(QStringLiteral("Ana_Millesimo")), gone);
    // Of two ties one remains: 2 - 1 = 1. When the unit goes, no tie may be left pointing at it.
    EXPECT_EQ(count(QStringLiteral("Ana_Proprietario")), GetParam().unitGoes ? 0 : GetParam().ties - 1);
    EXPECT_EQ(count(QStringLiteral("Ana_Anagrafica")), GetParam().ties) << "the persons stay";
}

// The first two cases differ in the number of ties alone: the unit stays as long as another person
// is tied to it. Without ties, the row stands for the unit itself and takes it along.
INSTANTIATE_TEST_SUITE_P(Cases, RowDeleteTest,
                         ::testing::Values(DeleteCase{"OneOfTwoTies", 2, false}, DeleteCase{"TheLastTie", 1, true},
                                           DeleteCase{"AUnitWithoutTies", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The row that takes the deleted row's place is the current one, and the
// header names it instead of the deleted one.
TEST_F(StaircaseUnitsTest, AfterADeleteTheHeaderNamesTheRowNowCurrent) {
    seedStaircase();
    database.addTie(addUnit(1, QStringLiteral("1")), database.addPerson(condominio, 1, QStringLiteral("Rossi")), true,
                    false, dao::Variant(100.0));
    database.addTie(addUnit(2, QStringLiteral("2")), database.addPerson(condominio, 2, QStringLiteral("Neri")), true,
                    false, dao::Variant(100.0));
    Window& window = open();
    // Makes sure that the header names Rossi beforehand; otherwise the check that he is gone would
    // pass without proving anything.
    ASSERT_TRUE(window.lblTestata()->text().contains("Rossi")) << window.lblTestata()->text().toStdString();
    gridtyping::ClickRowHeader(grid(window), 0);
    dialogs.answer(Answer::Yes);
    gridtyping::Key(Qt::Key_Delete);
    // Neri has moved up from row 1 to row 0. The index of the current row is the same as before
    // the delete, so the header must follow the content and not just a change of index.
    ASSERT_EQ(cell(window, 0, Window::ColCognome), "Neri");
    EXPECT_TRUE(window.lblTestata()->text().contains("Neri")) << window.lblTestata()->text().toStdString();
    EXPECT_FALSE(window.lblTestata()->text().contains("Rossi"));
}

// A tie that is no ownership shows in italic; one outside its period, ended
// or not yet begun, in red. One unit per tie, so the rows keep this order.
TEST_F(StaircaseUnitsTest, TiesShowWhetherTheyAreOwnershipsAndWhetherTheyHoldToday) {
    // A default QDate is null and leaves that side of the period open.
    struct TieCase {
        const char* name;
        bool owner;
        QDate start;
        QDate end;
        bool italic;
        bool red;
    };
    // The periods are built around the current day, so the expected colours do not go stale.
    // Yesterday as an end and tomorrow as a start are the nearest dates outside the period.
    const QDate today = QDate::currentDate();
    // Italic and red are independent, which the last case shows by expecting both: a tenant whose
    // period is over.
    const TieCase cases[] = {
        {"an owner without a period", true, {}, {}, false, false},
        {"an owner within the period", true, today.addYears(-1), today.addYears(1), false, false},
        {"a tenant", false, {}, {}, true, false},
        {"an owner whose period ended", true, today.addYears(-2), today.addDays(-1), false, true},
        {"an owner whose period begins tomorrow", true, today.addDays(1), {}, false, true},
        {"a tenant whose period ended", false, {}, today.addMonths(-1), true, true},
    };
    seedStaircase();
    int code = 0;
    for (const TieCase& tie : cases) {
        ++code;
        // A tie that is no ownership is stored as a residence. The codes rise with the cases, so
        // row 0 belongs to the first case, row 1 to the second, and so on.
        database.addTie(addUnit(code, QString::number(code)), database.addPerson(condominio, code, QStringLiteral("Rossi")),
                        tie.owner, !tie.owner, dao::Variant(100.0), tie.start, tie.end);
    }
    Window& window = open();
    // Stops here if the count differs, because the loop below uses the row number as index into
    // the cases.
    ASSERT_EQ(grid(window).RowCount(), code);
    for (int row = 0; row < code; ++row) {
        // Adds the description of the case to a failure message, which would otherwise show just
        // the row.
        SCOPED_TRACE(cases[row].name);
        const QModelIndex cell = grid(window).model()->index(row, Window::ColCognome);
        // Reads the roles a view paints from. A cell without a colour of its own yields an invalid
        // QColor, which does not equal red.
        EXPECT_EQ(cell.data(Qt::FontRole).value<QFont>().italic(), cases[row].italic);
        EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>() == QColor(255, 0, 0), cases[row].red);
    }
}

TEST_F(StaircaseUnitsTest, AFailureAtTheMeterLeavesNothingOfTheRowAndTheRetryCreatesEachOnce) {
    seedStaircase();
    Window& window = open();
    // Set after the window has opened. It refuses each new meter, so the row fails although its
    // unit, person and tie are acceptable.
    database.db().connection().exec(
        QStringLiteral("CREATE TRIGGER [refuse meters] BEFORE INSERT ON [Hyd_Misuratore] BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    type(window, {QStringLiteral("1"), QStringLiteral("Rossi"), QStringLiteral("Mario")});
    dialogs.answer(Answer::Abort);
    EXPECT_FALSE(grid(window).Update());
    // The writes of one row stand or fall together: a unit, person or tie left behind here would
    // be a record without its meter.
    for (const char* table : {"Ana_Unità immobiliare", "Ana_Anagrafica", "Ana_Proprietario", "Hyd_Misuratore"})
        EXPECT_EQ(count(QString::fromUtf8(table)), 0) << table;
    const int row = grid(window).EditRow();
    // The ids must be blank again. If the row kept the id of a rolled-back unit or person, the
    // retry would refer to a record that no longer exists.
    for (int id : {Window::ColIdUnita, Window::ColIdAnagrafica, Window::ColIdProprietario})
        EXPECT_EQ(cell(window, row, id), "") << id;
    EXPECT_EQ(cell(window, row, Window::ColCognome), "Rossi");

    database.db().connection().exec(QStringLiteral("DROP TRIGGER [refuse meters];"));
    // The same pending row is written again without retyping. One record in each table shows that
    // the first attempt left nothing that could be doubled.
    ASSERT_TRUE(grid(window).Update());
    for (const char* table : {"Ana_Unità immobiliare", "Ana_Anagrafica", "Ana_Proprietario", "Hyd_Misuratore"})
        EXPECT_EQ(count(QString::fromUtf8(table)), 1) << table;
}

TEST_F(StaircaseUnitsTest, ARowWhoseTieWasDeletedMeanwhileIsToldAndTheRowsAreReadAgain) {
    seedStaircase();
    const QString unit = addUnit(1, QStringLiteral("1"));
    const QString tie =
        database.addTie(unit, database.addPerson(condominio, 1, QStringLiteral("Rossi")), true, false, dao::Variant(100.0));
    Window& window = open();
    // Removes the tie behind the window's back, so the grid still holds a row with an id that is
    // no longer stored.
    database.db().Execute(QStringLiteral("DELETE FROM [Ana_Proprietario] WHERE [Id Proprietario] = ?;"), {dao::Variant(tie.toInt())});
    grid(window).setRow(0);
    // An edit is needed, since a row without changes would give the grid nothing to write.
    grid(window).cellEdited(0, Window::ColPossesso, dao::Variant(QStringLiteral("50")));
    dialogs.answer(Answer::Ok);
    // Nothing is left to write the row to: the grid lets it go.
    EXPECT_TRUE(grid(window).Update());
    EXPECT_EQ(firstMessage(), data::kRigaNonPiuPresente);
    EXPECT_FALSE(grid(window).DataChanged());
    EXPECT_EQ(cell(window, 0, Window::ColCognome), "") << "the unit shows without its tie";
    // The edited share must not bring the deleted tie back as a new one.
    EXPECT_EQ(count(QStringLiteral("Ana_Proprietario")), 0);
}

TEST_F(StaircaseUnitsTest, AnotherStaircaseWithARowBeingTypedAsksToSave) {
    seedStaircase();
    const QString other = database.addScala(palazzina, QStringLiteral("C"));
    Window& window = open();
    // Leaves the row pending, so that changing the staircase would lose it unless the user is
    // asked.
    type(window, {QStringLiteral("1"), QStringLiteral("Rossi")});
    dialogs.answer(Answer::Yes);
    window.SelectScala(other);
    EXPECT_EQ(firstMessage(), "Salvare le modifiche apportate ai dati?");
    // The Yes writes the pending row before the staircase changes, and the header then shows that
    // the change went ahead.
    EXPECT_EQ(count(QStringLiteral("Ana_Proprietario")), 1);
    EXPECT_EQ(window.lblTestata()->text(), "Palazzina A / Scala C");
}

TEST_F(StaircaseUnitsTest, APendingRowWithoutSurnameStaysUnwrittenThroughAnActivation) {
    seedStaircase();
    Window& window = open();
    // The blank surname makes the row one that cannot be written.
    type(window, {QStringLiteral("1"), QString()});
    // Another window becomes active, which deactivates the editor while its row is pending.
    RegistryTest::open<registry::windows::frmAnaPalazzina>(QStringLiteral("frmAnaPalazzina"));
    // Scripted after the other window has opened, so it answers the box that appears on the return
    // to the editor.
    dialogs.answer(Answer::Ok);
    main.ShowChild(window);
    EXPECT_EQ(firstMessage(), " Il campo COGNOME è obbligatorio");
    // Reading the grid again on activation would throw away the typed row. It must stay pending
    // with its label, and no unit may be stored.
    EXPECT_TRUE(grid(window).DataChanged());
    EXPECT_EQ(cell(window, grid(window).EditRow(), Window::ColInterno), "1");
    EXPECT_EQ(count(QStringLiteral("Ana_Unità immobiliare")), 0);
}

TEST_F(StaircaseUnitsTest, TheGridShowsItsTwoPartsAndItsButtonsOpenOnlyStoredRows) {
    seedStaircase();
    const QString unit = addUnit(1, QStringLiteral("1"));
    database.addTie(unit, database.addPerson(condominio, 1, QStringLiteral("Rossi")), true, false, dao::Variant(100.0));
    Window& window = open();
    auto* header = qobject_cast<forms::GridBandHeader*>(grid(window).horizontalHeader());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->BandCaption(), "Proprietari/Inquilini");
    // Columns count from 0, so keeping those up to and including the label in view takes one more
    // than its index.
    EXPECT_EQ(grid(window).FrozenColumns(), Window::ColInterno + 1);
    // With a row current, the header adds the unit's label and the surname to building and
    // staircase.
    EXPECT_EQ(window.lblTestata()->text(), "Palazzina A / Scala B / 1 / Rossi");

    // Moves to the new-row line, which has neither a unit nor a person yet, so both buttons must
    // open nothing.
    grid(window).setRow(grid(window).RowCount());
    window.cmdApriUnitaImmobiliare->click();
    window.cmdApriAnagrafica->click();
    EXPECT_EQ(windows.Loaded(QStringLiteral("frmAnaUnitaImmobiliareFull")), nullptr);
    EXPECT_EQ(windows.Loaded(QStringLiteral("frmAnaAnagrafica")), nullptr);
    // Back on the stored row the same button works, which shows that the missing windows above
    // were due to the row and not to a dead button.
    grid(window).setRow(0);
    window.cmdApriUnitaImmobiliare->click();
    EXPECT_NE(windows.Loaded(QStringLiteral("frmAnaUnitaImmobiliareFull")), nullptr);
}

}  // namespace
