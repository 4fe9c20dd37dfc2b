/*
 * Drives the cadastral group and category windows through their grids, buttons and menu entries,
 * then checks the database rows, the shown messages and the shared window state. Each test starts
 * from groups A and B, adds categories straight into the database, and opens a window afterwards
 * so that its grid loads them. Answers to dialogs are queued before the action that raises them,
 * and the messages pile up for the whole test. Edits reach a grid either as keystrokes, which pass
 * the key filter, or as values set directly, which do not.
 */
#include "support/GridTyping.h"
#include "../RegistryFixture.h"

#include "data/ui/RecordCommands.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/GridDropDown.h"
#include "registry/cadastre/CadastreState.h"
#include "registry/cadastre/Install.h"
#include "registry/cadastre/frmAnaCategoriaCatastale.h"
#include "registry/cadastre/frmAnaGruppoCatastale.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace {

using dialogs::Answer;
using registry::windows::frmAnaCategoriaCatastale;
using registry::windows::frmAnaGruppoCatastale;
using Cat = frmAnaCategoriaCatastale;
using Grp = frmAnaGruppoCatastale;
using gridtyping::NewRow;

// The registry with the cadastral windows, on the shipped database with the
// groups "A" and "B".
class CadastreTest : public RegistryTest {
protected:
    // Install comes before any window is opened; the two groups are inserted in this order, and
    // tests rely on A being grid row 0 and B row 1.
    CadastreTest() {
        registry::cadastre::Install();
        groupA = addGroup(QStringLiteral("A"));
        groupB = addGroup(QStringLiteral("B"));
    }
    // The body runs before the base fixture is torn down, so the windows go while the database and
    // main window still exist. Where Loaded gives null, delete does nothing.
    ~CadastreTest() override {
        for (const char* name : {"frmAnaGruppoCatastale", "frmAnaCategoriaCatastale"})
            delete windows.Loaded(QString::fromUtf8(name));
        // These are functions that give access to state shared between the windows, not the window
        // classes of the same name. The state outlives a window, so it is cleared to keep one
        // test's ids out of the next.
        registry::cadastre::frmAnaGruppoCatastale() = {};
        registry::cadastre::frmAnaCategoriaCatastale() = {};
    }

    // Inserts directly, past the window's checks, and returns the new id as text, ready to be
    // joined into SQL. Code "A" gets the name "Gruppo A".
    QString addGroup(const QString& code) {
        return database.insert(QStringLiteral("Ana_Gruppo catastale"),
                               {QStringLiteral("Codice Gruppo catastale"), QStringLiteral("Gruppo catastale")},
                               {dao::Variant(code), dao::Variant(QStringLiteral("Gruppo ") + code)});
    }
    // Takes the group's id, not its code. No duplicate check or user stamp of the window applies
    // to a row added this way.
    QString addCategory(const QString& group, int code) {
        return database.insert(QStringLiteral("Ana_Categoria catastale"),
                               {QStringLiteral("Id Gruppo catastale"), QStringLiteral("Codice Categoria catastale"),
                                QStringLiteral("Categoria catastale")},
                               {dao::Variant(group.toInt()), dao::Variant(code), dao::Variant(QStringLiteral("Categoria"))});
    }
    // The "*" in place of an id leaves the list unfiltered, so rows can be addressed by their
    // position among all groups.
    Grp& groups() {
        return open<Grp>(QStringLiteral("frmAnaGruppoCatastale"), data::OpenKind::OpenOrFocus,
                         {{QStringLiteral("IdGruppoCatastale"), QStringLiteral("*")}});
    }
    // Both ids are "*", so the categories of every group are listed.
    Cat& categories() {
        return open<Cat>(QStringLiteral("frmAnaCategoriaCatastale"), data::OpenKind::OpenOrFocus,
                         {{QStringLiteral("IdGruppoCatastale"), QStringLiteral("*")},
                          {QStringLiteral("IdCategoriaCatastale"), QStringLiteral("*")}});
    }
    // The drop-down's row of a group code, as the user picks it.
    forms::GridDropDown::Item groupItem(Cat& window, const QString& code) {
        // Matches on the shown text, so the code must be given exactly as the list displays it.
        for (const forms::GridDropDown::Item& item : window.dbddGruppoCatastale->Items())
            if (item.text == code) return item;
        // ADD_FAILURE marks the test as failed but does not leave the function, so an empty item
        // is still returned.
        ADD_FAILURE() << "no group " << code.toStdString() << " in the list";
        return {};
    }
    // Types a new category row: the group picked (none for ""), the code and the name.
    bool typeCategory(Cat& window, const QString& group, const QString& code) {
        // The name is typed in every case, so the row counts as edited even when both group and
        // code are left out.
        NewRow(*window.grid, {{Cat::ColCategoria, dao::Variant(QStringLiteral("Nuova"))}});
        // The value is handed to the grid without key presses, which is how the letter "x" gets as
        // far as the check made on saving.
        if (!code.isEmpty()) window.grid->cellEdited(window.grid->Row(), Cat::ColCodice, dao::Variant(code));
        if (!group.isEmpty()) window.grid->chooseFromDropDown(window.grid->Row(), Cat::ColGruppo, groupItem(window, group));
        // True when the row was written, false when a check refused it.
        return window.grid->Update();
    }
    // Here group is an id such as groupA, joined unquoted into the condition; typeCategory takes
    // the code "A" instead.
    int categoriesIn(const QString& group, int code) {
        return database.count(QStringLiteral("Ana_Categoria catastale"),
                              QStringLiteral("[Id Gruppo catastale] = ") + group +
                                  QStringLiteral(" AND [Codice Categoria catastale] = ") + QString::number(code));
    }

    // Database ids held as text, not the codes "A" and "B".
    QString groupA;
    QString groupB;
};

// One typed row and its expected outcome. The group is a code to pick from the list; an empty
// group or code means that the field is left untouched.
struct CategoryCase {
    const char* name;
    QString group;
    QString code;
    QString message;  // "" when the row is written
};

// GoogleTest finds this overload by argument type and prints the case's name in failure output
// instead of its raw bytes.
void PrintTo(const CategoryCase& c, std::ostream* out) { *out << c.name; }

class CategoryRowTest : public CadastreTest, public ::testing::WithParamInterface<CategoryCase> {};

// Category 1 of group A is stored before each case.
TEST_P(CategoryRowTest, ARowIsWrittenOrRefusedWithTheFirstFailingCheck) {
    addCategory(groupA, 1);
    Cat& window = categories();
    const CategoryCase& c = GetParam();
    // An answer is queued only when a refusal is expected, since a written row shows no dialog.
    if (!c.message.isEmpty()) dialogs.answer(Answer::Ok);
    EXPECT_EQ(typeCategory(window, c.group, c.code), c.message.isEmpty());
    EXPECT_EQ(firstMessage(), c.message);
    // The stored category plus the new one makes 2; a refusal leaves 1.
    const int stored = database.count(QStringLiteral("Ana_Categoria catastale"));
    EXPECT_EQ(stored, c.message.isEmpty() ? 2 : 1);
}

// Codes are unique within a group: with A/1 stored, B/1 is written and A/1 is refused. The case
// with neither group nor code would fail two checks, and its message shows that the group is
// checked first.
INSTANTIATE_TEST_SUITE_P(
    Checks, CategoryRowTest,
    ::testing::Values(CategoryCase{"SameCodeInAnotherGroup", "B", "1", ""},
                      CategoryCase{"SameCodeInTheSameGroup", "A", "1",
                                   "Il CODICE CATEGORIA CATASTALE   -> 1 <-   è già presente"},
                      CategoryCase{"NoGroupComesBeforeEveryOtherCheck", "", "", " Il campo GRUPPO è obbligatorio"},
                      CategoryCase{"NoCode", "A", "", " Il campo CODICE è obbligatorio"},
                      CategoryCase{"PastedLetters", "A", "x", " Il campo CODICE deve essere numerico"}),
    [](const auto& info) { return std::string(info.param.name); });

// Row 1 is category 2. Changing only its name must pass, so the duplicate check may not count the
// row itself; changing its code to 1 then collides with row 0.
TEST_F(CadastreTest, RenumberingACategoryOntoAnotherOfItsGroupIsRefusedButKeepingItsOwnCodeIsNot) {
    addCategory(groupA, 1);
    addCategory(groupA, 2);
    Cat& window = categories();
    gridtyping::Paste(*window.grid, 1, Cat::ColCategoria, dao::Variant(QStringLiteral("Rinominata")));
    EXPECT_TRUE(window.grid->Update());
    gridtyping::Paste(*window.grid, 1, Cat::ColCodice, dao::Variant(QStringLiteral("1")));
    dialogs.answer(Answer::Ok);
    EXPECT_FALSE(window.grid->Update());
    EXPECT_EQ(firstMessage(), "Il CODICE CATEGORIA CATASTALE   -> 1 <-   è già presente");
    // Still one row with code 1: the refused edit did not reach the table.
    EXPECT_EQ(categoriesIn(groupA, 1), 1);
}

TEST_F(CadastreTest, CodesAreTypedInUpperCaseForGroupsAndInDigitsForCategories) {
    addCategory(groupA, 1);
    Grp& group = groups();
    // Row 0 is group A, so the new code replaces "A"; the query below looks it up by groupA's id.
    gridtyping::TypeKeys(*group.grid, 0, Grp::ColCodice, QStringLiteral("c"));
    EXPECT_EQ(group.grid->Columns(Grp::ColCodice)->Text(), "C");
    EXPECT_TRUE(group.grid->Update());
    // Read back from the table to prove that the capital is stored and not just displayed.
    EXPECT_EQ(database.value(QStringLiteral("SELECT [Codice Gruppo catastale] FROM [Ana_Gruppo catastale] WHERE "
                                            "[Id Gruppo catastale] = ") + groupA)
                  .toString(),
              "C");

    Cat& category = categories();
    // The key filter drops the letter and keeps both digits, so "1a2" becomes "12".
    gridtyping::TypeKeys(*category.grid, 0, Cat::ColCodice, QStringLiteral("1a2"));
    EXPECT_EQ(category.grid->Columns(Cat::ColCodice)->Text(), "12");
}

// The value is set without key presses, so it stays a small "a", as the message shows. It still
// clashes with the stored "A", which means the comparison ignores case.
TEST_F(CadastreTest, AGroupCodeTwiceIsRefused) {
    Grp& window = groups();
    dialogs.answer(Answer::Ok);
    NewRow(*window.grid, {{Grp::ColCodice, dao::Variant(QStringLiteral("a"))},
                          {Grp::ColGruppo, dao::Variant(QStringLiteral("Doppio"))}});
    EXPECT_FALSE(window.grid->Update());
    EXPECT_EQ(firstMessage(), "Il CODICE GRUPPO CATASTALE   -> a <-   è già presente");
    EXPECT_EQ(database.count(QStringLiteral("Ana_Gruppo catastale")), 2);
}

TEST_F(CadastreTest, NuovoIsHiddenInBothWindowsYetTheirGridsTakeANewRow) {
    Grp& group = groups();
    // Only the menu entry is hidden; the grid's own new-row line still accepts a group, taking the
    // count from 2 to 3.
    EXPECT_FALSE(main.mnRecItem(main.iRecAddNew)->isVisible());
    NewRow(*group.grid, {{Grp::ColCodice, dao::Variant(QStringLiteral("C"))},
                         {Grp::ColGruppo, dao::Variant(QStringLiteral("Gruppo C"))}});
    EXPECT_TRUE(group.grid->Update());
    EXPECT_EQ(database.count(QStringLiteral("Ana_Gruppo catastale")), 3);

    // Opened after group C was saved, so that C is in its drop-down list.
    Cat& category = categories();
    EXPECT_FALSE(main.mnRecItem(main.iRecAddNew)->isVisible());
    EXPECT_TRUE(typeCategory(category, QStringLiteral("C"), QStringLiteral("4")));
    EXPECT_EQ(database.count(QStringLiteral("Ana_Categoria catastale")), 1);
}

// Record.Salva with a row typed on the grid writes that row, as leaving it would; a refused row stays.
TEST_F(CadastreTest, SaveWritesTheRowTypedOnTheGrid) {
    // Leaves only group A, so the counts run from 1 to 2 after the first save and stay at 2 after
    // the refused one.
    database.db().Execute(QStringLiteral("DELETE FROM [Ana_Gruppo catastale] WHERE [Id Gruppo catastale] = ") + groupB);
    Grp& window = groups();
    NewRow(*window.grid, {{Grp::ColCodice, dao::Variant(QStringLiteral("C"))},
                          {Grp::ColGruppo, dao::Variant(QStringLiteral("Box e cantine"))}});
    data::RecUpdate(window);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Gruppo catastale"), QStringLiteral("[Gruppo catastale] = 'Box e cantine'")), 1);
    // The written row is no longer pending. After the refusal below the flag stays set, so the
    // user's typing is kept for correction.
    EXPECT_FALSE(window.grid->DataChanged());

    dialogs.answer(Answer::Ok);
    NewRow(*window.grid, {{Grp::ColCodice, dao::Variant(QStringLiteral("A"))},
                          {Grp::ColGruppo, dao::Variant(QStringLiteral("Doppio"))}});
    data::RecUpdate(window);
    // The first save showed nothing, so the first message in the list belongs to this refusal.
    EXPECT_EQ(firstMessage(), "Il CODICE GRUPPO CATASTALE   -> A <-   è già presente");
    EXPECT_TRUE(window.grid->DataChanged());
    EXPECT_EQ(database.count(QStringLiteral("Ana_Gruppo catastale")), 2);
}

// The category window opens before group D exists, so its list starts without it. Bringing the
// window to the front must reload the list, or groupItem reports a failure.
TEST_F(CadastreTest, AGroupAddedMeanwhileIsOfferedWhenTheCategoryWindowIsActivatedAgain) {
    Cat& category = categories();
    Grp& group = groups();
    NewRow(*group.grid, {{Grp::ColCodice, dao::Variant(QStringLiteral("D"))},
                         {Grp::ColGruppo, dao::Variant(QStringLiteral("Gruppo D"))}});
    ASSERT_TRUE(group.grid->Update());
    main.ShowChild(category);
    EXPECT_TRUE(typeCategory(category, QStringLiteral("D"), QStringLiteral("1")));
}

TEST_F(CadastreTest, TheGroupButtonOpensEveryCategoryWithThatGroupsFirstOneCurrent) {
    addCategory(groupA, 1);
    const QString firstOfB = addCategory(groupB, 3);
    addCategory(groupB, 5);
    Grp& group = groups();
    // Row 1 is group B. The categories are then listed as A/1, B/3, B/5, so B's first one stands
    // on row 1 of three.
    group.grid->setRow(1);
    group.cmdApri->click();
    // Loaded returns a general window pointer; the cast gives null if nothing is open under that
    // name or if it is of another type.
    auto* category = dynamic_cast<Cat*>(windows.Loaded(QStringLiteral("frmAnaCategoriaCatastale")));
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->grid->RowCount(), 3);
    EXPECT_EQ(registry::cadastre::frmAnaCategoriaCatastale().IdCategoriaCatastale, firstOfB);
    EXPECT_EQ(category->grid->Row(), 1);

    // And back: the category's button opens its group.
    category->cmdApri->click();
    // The current category is still B's first one, so the button must pass on group B's id.
    EXPECT_EQ(registry::cadastre::frmAnaGruppoCatastale().IdGruppoCatastale, groupB);
}

// With no category yet the grid shows only its new-row line: the button there
// still leads to the groups, where the first group is made.
TEST_F(CadastreTest, TheCategoryButtonOnARowWithoutAGroupOpensEveryGroup) {
    Cat& category = categories();
    // The new-row line is not counted, so an empty table gives 0 although a line is visible.
    ASSERT_EQ(category.grid->RowCount(), 0);
    // Sends real mouse press and release events, where the other tests call click() on the button.
    QTest::mouseClick(category.cmdApri, Qt::LeftButton);
    auto* group = dynamic_cast<Grp*>(windows.Loaded(QStringLiteral("frmAnaGruppoCatastale")));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->grid->RowCount(), 2);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The same steps run on either window; the flag picks which one is opened, and with it the reason
// expected.
struct DeleteCase {
    const char* name;
    bool group;  // the group window, else the category window
    QString message;
};

void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }

class RefusedDeleteTest : public CadastreTest, public ::testing::WithParamInterface<DeleteCase> {};

// Group A has a category that unit 1 of the condominium uses.
TEST_P(RefusedDeleteTest, NothingGoesAndTheReasonIsShown) {
    const QString category = addCategory(groupA, 1);
    // Read from the inside out: a building, a staircase in it, then unit 1 on that staircase, each
    // needing the id of the one before.
    const QString unit = database.addUnit(database.addScala(database.addPalazzina(condominio, QStringLiteral("A")),
                                                            QStringLiteral("A")),
                                          1);
    // There is no WHERE clause, so every unit in the table gets the category.
    database.db().Execute(QStringLiteral("UPDATE [Ana_Unità immobiliare] SET [Id Categoria catastale] = ") + category);
    // The two window types have no common type for the conditional, so both are cast to their
    // shared base. Only the chosen window is opened.
    registry::GridRegistryForm& window = GetParam().group ? static_cast<registry::GridRegistryForm&>(groups())
                                                            : static_cast<registry::GridRegistryForm&>(categories());
    // Row 0 is group A in one window and its only category in the other.
    window.grid->setRow(0);
    // A single answer is enough: the grid's own delete refuses before it asks for confirmation.
    dialogs.answer(Answer::Ok);
    EXPECT_FALSE(window.grid->DeleteRow());
    EXPECT_EQ(firstMessage(), GetParam().message);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Gruppo catastale")), 2);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Categoria catastale")), 1);

    // The Record menu's delete asks first, then refuses the same way.
    dialogs.answer(Answer::Yes).answer(Answer::Ok);
    data::RecDelete(window);
    // The earlier refusal and the confirmation question are also in the list, so the last message
    // is the one to compare.
    EXPECT_EQ(dialogs.messages().back(), GetParam().message);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Categoria catastale")), 1);
    (void)unit;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedDeleteTest,
    ::testing::Values(
        DeleteCase{"GroupWithCategories", true,
                   "ATTENZIONE!\nIl gruppo catastale contiene delle categorie.\n\nNon può essere eliminato."},
        DeleteCase{"CategoryOfAUnit", false,
                   "ATTENZIONE!\nLa categoria catastale è assegnata ad almeno un'unità immobiliare.\n\nNon può essere "
                   "eliminata."}),
    [](const auto& info) { return std::string(info.param.name); });

// Row 1 is group B, which has no categories, so nothing blocks the delete and the confirmation is
// the only message.
TEST_F(CadastreTest, AnUnusedGroupIsDeletedAfterTheConfirmation) {
    Grp& window = groups();
    window.grid->setRow(1);
    dialogs.answer(Answer::Yes);
    EXPECT_TRUE(window.grid->DeleteRow());
    // An assertion that stops the test, because front() on an empty list would be invalid.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().startsWith(QStringLiteral("Eliminare i dati correnti")));
    EXPECT_EQ(database.count(QStringLiteral("Ana_Gruppo catastale")), 1);
}

}  // namespace

namespace {

// A row typed on each window's new-row line and saved with Record > Salva
// shows what was typed at once, the group's code picked from the list too.
TEST_F(CadastreTest, TheTypedRowShowsItsCodesRightAfterTheSave) {
    Grp& group = groups();
    // Rows count from 0, so the row count, here 2, is also the index of the new-row line.
    const int newGroup = group.grid->RowCount();
    // The tab moves on from the code to the name, so one string fills both cells.
    gridtyping::TypeKeys(*group.grid, newGroup, Grp::ColCodice, QStringLiteral("c\tBox e cantine"));
    main.mnRecItem(main.iRecUpdate)->trigger();
    ASSERT_TRUE(dialogs.messages().isEmpty()) << firstMessage().toStdString();
    EXPECT_EQ(database.count(QStringLiteral("Ana_Gruppo catastale")), 3);
    EXPECT_EQ(group.grid->CellText(newGroup, Grp::ColCodice), "C");
    EXPECT_EQ(group.grid->CellText(newGroup, Grp::ColGruppo), "Box e cantine");

    Cat& category = categories();
    gridtyping::TypeKeys(*category.grid, 0, Cat::ColGruppo, QStringLiteral("C"));
    // Typing may open the drop-down list; if it did, the entry is clicked to complete the choice.
    if (gridtyping::OpenList()) gridtyping::ClickListEntry(QStringLiteral("C"));
    gridtyping::TypeKeys(*category.grid, 0, Cat::ColCodice, QStringLiteral("4\tCantina"));
    main.mnRecItem(main.iRecUpdate)->trigger();
    ASSERT_TRUE(dialogs.messages().isEmpty()) << firstMessage().toStdString();
    EXPECT_EQ(database.count(QStringLiteral("Ana_Categoria catastale"), QStringLiteral("[Codice Categoria catastale] = 4")), 1);
    // The cell must show the group's code, not the id that the category row stores.
    EXPECT_EQ(category.grid->CellText(0, Cat::ColGruppo), "C");
    EXPECT_EQ(category.grid->CellText(0, Cat::ColCodice), "4");
    EXPECT_EQ(category.grid->CellText(0, Cat::ColCategoria), "Cantina");
}

// A new category row saved with Record > Salva is stamped with the user and
// the time of the save; the category stored before keeps its own stamps.
TEST_F(CadastreTest, SalvaStampsTheNewRowItWrites) {
    // Inserted directly without user or time, so both of its stamps are empty.
    addCategory(groupA, 1);
    Cat& category = categories();
    const int newRow = category.grid->RowCount();
    gridtyping::TypeKeys(*category.grid, newRow, Cat::ColGruppo, QStringLiteral("B"));
    if (gridtyping::OpenList()) gridtyping::ClickListEntry(QStringLiteral("B"));
    gridtyping::TypeKeys(*category.grid, newRow, Cat::ColCodice, QStringLiteral("4\tCantina"));
    main.mnRecItem(main.iRecUpdate)->trigger();
    ASSERT_TRUE(dialogs.messages().isEmpty()) << firstMessage().toStdString();

    // The time is reduced to 'ora' when present and to nothing when null, so the result does not
    // depend on the clock. A row without stamps gives just "|".
    const QString stamps = QStringLiteral("SELECT [SysUtente] & '|' & IIf(IsNull([SysDataOra]), '', 'ora') "
                                          "FROM [Ana_Categoria catastale] WHERE [Codice Categoria catastale] = %1;");
    EXPECT_EQ(database.value(stamps.arg(4)).toString(), "admin|ora");
    // The old category must not be stamped when its neighbour is saved.
    EXPECT_EQ(database.value(stamps.arg(1)).toString(), "|");
}

}  // namespace
