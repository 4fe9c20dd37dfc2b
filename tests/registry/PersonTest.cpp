/*
 * Drives the persons window against a real database and checks both what its controls show and
 * what its records hold. A test seeds condominiums, persons, units and ties first, then opens the
 * window, because the window reads its rows as it opens. Edits go through the record commands or
 * the menu item, and the result is read back with SQL. Answers to message boxes are scripted
 * before the action that raises them. The last tests reach the same window from other places: a
 * tree link and the owners grid of a unit.
 */
#include "UnitFixture.h"

#include "data/ui/DataEvents.h"
#include "data/ui/RecordCommands.h"
#include "data/ui/ShellHelpers.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/TextBox.h"
#include "registry/frmAnaAnagrafica.h"
#include "support/GridTyping.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

using dialogs::Answer;
using registry::windows::frmAnaAnagrafica;
using registry::windows::frmAnaUnitaImmobiliareFull;

class PersonTest : public UnitTest {
protected:
    // The "*" preset asks for the persons without picking one, and further presets are appended
    // after it. A test that needs one particular person on screen goes through a link or a button
    // instead of this helper.
    frmAnaAnagrafica& openPersons(const data::Presets& more = {}) {
        data::Presets presets{{QStringLiteral("IdAnagrafica"), QStringLiteral("*")}};
        presets.append(more);
        return RegistryTest::open<frmAnaAnagrafica>(QStringLiteral("frmAnaAnagrafica"), data::OpenKind::ShowDirect,
                                                    presets);
    }
    // A new person with the code typed, saved.
    void saveNew(frmAnaAnagrafica& window, const QString& code, const QString& message) {
        data::RecAddNew(window);
        // Overwrites the code that the new record proposes, so a test can force a code that is
        // already taken.
        window.txtCodiceAnagrafica->setText(code);
        window.txtCognome->setText(QStringLiteral("Verdi"));
        window.txtNome->setText(QStringLiteral("Luigi"));
        // The answer has to be waiting before the save, since the box opens inside RecUpdate. With
        // an empty message nothing is scripted, because no box is expected.
        if (!message.isEmpty()) dialogs.answer(Answer::Ok);
        data::RecUpdate(window);
    }
};

// The next code counts the persons of the current condominium alone: 41 is stored here and 90 in
// the other one, so 42 is proposed, not 91. The short name is built on saving as surname, blank,
// name.
TEST_F(PersonTest, ANewPersonTakesTheNextCodeOfItsCondominiumAndItsShortName) {
    const QString other = database.addCondominio(rossi, QStringLiteral("C02"));
    database.addPerson(other, 90, QStringLiteral("Altrove"));
    database.addPerson(condominio, 41, QStringLiteral("Bianchi"));
    frmAnaAnagrafica& window = openPersons();
    data::RecAddNew(window);
    EXPECT_EQ(window.txtCodiceAnagrafica->Text(), "42");
    // A person not yet saved has no ties, so the list is empty and there is no unit for the button
    // to open.
    EXPECT_EQ(window.dbgUnitaImmobiliare->RowCount(), 0);
    EXPECT_FALSE(window.cmdApriUnitaImmobiliare->isEnabled());
    window.txtCognome->setText(QStringLiteral("Verdi"));
    window.txtNome->setText(QStringLiteral("Luigi"));
    data::RecUpdate(window);
    EXPECT_EQ(database.value(QStringLiteral("SELECT [Nominativo] FROM Ana_Anagrafica WHERE [Codice anagrafica] = 42;"))
                  .toString(),
              "Verdi Luigi");
}

// A NUL or another control byte pasted into the note, a box of several lines,
// is stored as a blank, as the imports store it; its line breaks stay.
TEST_F(PersonTest, ControlBytesPastedIntoTheNoteAreStoredAsBlanks) {
    frmAnaAnagrafica& window = openPersons();
    data::RecAddNew(window);
    window.txtCognome->setText(QStringLiteral("Verdi"));
    window.txtNome->setText(QStringLiteral("Luigi"));
    // Puts the focus into the note as a user would before the paste.
    QTest::mouseClick(window.txtNota->viewport(), Qt::LeftButton);
    // The "2" stands in a literal of its own because a hex escape takes in each hex digit that
    // follows: "\x012" would be one character instead of the control byte and a digit. The NUL and
    // the \x01 each become one blank, while the \r\n between them survives.
    gridtyping::PasteOver(window.txtNota,
                          QStringLiteral("Scala") + QChar(0) + QStringLiteral("B\r\npiano\x01") + QStringLiteral("2"));
    data::RecUpdate(window);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << firstMessage().toStdString();
    EXPECT_EQ(database.value(QStringLiteral("SELECT [Nota] FROM Ana_Anagrafica WHERE [Cognome] = 'Verdi';")).toString(),
              "Scala B\r\npiano 2");
}

// One stored person with code 5 and a second one typed with the same code. An empty message means
// that the save must succeed.
struct CodeCase {
    const char* name;
    bool sameCondominium;
    QString message;
};

// Makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.name; }

class PersonCodeTest : public PersonTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(PersonCodeTest, ACodeIsUniqueWithinItsCondominium) {
    const QString other = database.addCondominio(rossi, QStringLiteral("C02"));
    // The stored 5 lands either in the current condominium, where it collides, or in "C02", where
    // the same number is free to be used again.
    database.addPerson(GetParam().sameCondominium ? condominio : other, 5, QStringLiteral("Bianchi"));
    frmAnaAnagrafica& window = openPersons();
    saveNew(window, QStringLiteral("5"), GetParam().message);
    EXPECT_EQ(firstMessage(), GetParam().message);
    // Looks at the table as well as the message: a refused save must leave no Verdi behind, an
    // accepted one exactly one.
    EXPECT_EQ(database.count(QStringLiteral("Ana_Anagrafica"), QStringLiteral("[Cognome] = 'Verdi'")),
              GetParam().message.isEmpty() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PersonCodeTest,
                         ::testing::Values(CodeCase{"SameCondominium", true,
                                                    "Il CODICE ANAGRAFICA   -> 5 <-   è già presente"},
                                           CodeCase{"OtherCondominium", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// An owner of one unit and tenant of another: one row per tie, in the order
// of the units, and the button opens the unit of the row.
TEST_F(PersonTest, EveryTieOfThePersonIsListedAndOpensItsUnit) {
    const QString first = addUnit(1, QStringLiteral("AB1"));
    const QString second = addUnit(2, QStringLiteral("AB2"));
    const QString person = database.addPerson(condominio, 1, QStringLiteral("Rossi"), QStringLiteral("Mario"));
    // The tie to the second unit is stored first, so a list in order of insertion would show AB2
    // on top and fail the checks below.
    database.addTie(second, person, false, true, dao::Variant(100.0));
    database.addTie(first, person, true, false, dao::Variant(50.0));
    frmAnaAnagrafica& window = openPersons();
    forms::DbGrid& list = *window.dbgUnitaImmobiliare;
    ASSERT_EQ(list.RowCount(), 2);
    // Finds the column by its caption, so the checks do not depend on the position of the columns.
    const auto cell = [&](int row, const char* caption) {
        return list.CellValue(row, list.Columns(QString::fromUtf8(caption))->ColIndex());
    };
    EXPECT_EQ(forms::TextOf(cell(0, "Interno")), "AB1");
    EXPECT_TRUE(cell(0, "Proprietario").toBool());
    EXPECT_FALSE(cell(0, "Residente").toBool());
    EXPECT_EQ(forms::TextOf(cell(1, "Interno")), "AB2");
    EXPECT_FALSE(cell(1, "Proprietario").toBool());
    EXPECT_TRUE(cell(1, "Residente").toBool());
    EXPECT_EQ(forms::TextOf(cell(0, "Palazzina")), "Palazzina A");
    EXPECT_EQ(forms::TextOf(cell(0, "Scala")), "Scala B");
    EXPECT_DOUBLE_EQ(cell(0, "Possesso (%)").toDouble(), 50);
    // Lets pending layout events run, since the range of the scroll bar is settled only after the
    // grid has been laid out.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0) << "every column shows without scrolling sideways";

    // Row 1 is AB2. Moving off the first row shows that the button follows the current row.
    list.setRow(1);
    window.cmdApriUnitaImmobiliare->click();
    auto* unit = dynamic_cast<frmAnaUnitaImmobiliareFull*>(windows.Loaded(QStringLiteral("frmAnaUnitaImmobiliareFull")));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->txtInterno->Text(), "AB2");
}

// Refused before the delete prompt: the user is never asked to confirm a
// deletion that cannot happen.
TEST_F(PersonTest, APersonWithTiesIsNotDeleted) {
    const QString person = database.addPerson(condominio, 1, QStringLiteral("Rossi"));
    database.addTie(addUnit(1, QStringLiteral("AB1")), person, true, false, dao::Variant(100.0));
    openPersons();
    dialogs.answer(Answer::Ok);
    // Goes through the menu item, which runs the command on the active window, so the window
    // opened above needs no reference here.
    main.mnRecItem(main.iRecDelete)->trigger();
    // Comparing the whole list also proves that no confirmation box came before or after the
    // refusal.
    EXPECT_EQ(dialogs.messages(), QStringList{registry::windows::kPersonaConUnita});
    EXPECT_EQ(database.count(QStringLiteral("Ana_Anagrafica")), 1);
    EXPECT_FALSE(main.status.contains(QStringLiteral("eliminazione effettuata")));
}

// The tree and the owners grid open the persons window on their person, and
// the unit record's new ties show when the window comes back.
TEST_F(PersonTest, OpenedOnAPersonItShowsThatOneAmongAll) {
    database.addPerson(condominio, 1, QStringLiteral("Bianchi"));
    const QString verdi = database.addPerson(condominio, 2, QStringLiteral("Verdi"));
    // The link carries the name of the window and a condition on the key, from which the window
    // finds its record.
    const data::TreeNodeLink node{QStringLiteral("frmAnaAnagrafica"), QStringLiteral("[Id Anagrafica]=") + verdi};
    data::Tvw_ShowLinkForm(&node);
    auto* window = dynamic_cast<frmAnaAnagrafica*>(windows.Loaded(QStringLiteral("frmAnaAnagrafica")));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->txtCognome->Text(), "Verdi");
    // The condition positions the window and does not filter it: both persons stay reachable.
    EXPECT_EQ(window->Data()->Recordset()->RecordCount(), 2);
    EXPECT_EQ(window->dbgUnitaImmobiliare->RowCount(), 0);

    database.addTie(addUnit(1, QStringLiteral("AB1")), verdi, true, false, dao::Variant(100.0));
    // The tie was written straight to the database, so the grid still shows none until the
    // activation reads the ties again.
    window->Form_Activate();
    EXPECT_EQ(window->dbgUnitaImmobiliare->RowCount(), 1);
}

TEST_F(PersonTest, TheOwnersGridOpensThePersonOfItsRow) {
    const QString unit = addUnit(1, QStringLiteral("AB1"));
    // Bianchi has the lower code and no tie to the unit. A window that merely opened on its first
    // person would show him and fail.
    database.addPerson(condominio, 1, QStringLiteral("Bianchi"));
    database.addTie(unit, database.addPerson(condominio, 2, QStringLiteral("Verdi")), true, false, dao::Variant(100.0));
    frmAnaUnitaImmobiliareFull& record = open(unit);
    record.cmdApriAnagrafica->click();
    auto* window = dynamic_cast<frmAnaAnagrafica*>(windows.Loaded(QStringLiteral("frmAnaAnagrafica")));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->txtCognome->Text(), "Verdi");
}

}  // namespace
