/*
 * Exercises the window that edits a condominium's millesimal tables, driving its grid as a user
 * would and then reading the database to see what was kept. Answers to message boxes are queued on
 * the scripted dialogs before the action that raises them, and the messages are compared
 * afterwards. The current condominium is shared state: tests that need another one set it before
 * the window is opened. The last test also opens the values window, to show that the two windows
 * do not share their table selection.
 */
#include "MillesimalFixture.h"

#include "data/ui/RecordCommands.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "registry/millesimal/frmAnaMillesimi.h"
#include "registry/millesimal/frmAnaTabellaMillesimale.h"
#include "registry/state/CurrentIds.h"

#include <QAction>
#include <QPushButton>

namespace {

using dialogs::Answer;
using registry::windows::frmAnaMillesimi;
using registry::windows::frmAnaTabellaMillesimale;
using Tab = frmAnaTabellaMillesimale;

class TablesTest : public MillesimalTest {
protected:
    Tab& tables() { return open<Tab>(QStringLiteral("frmAnaTabellaMillesimale")); }
    // Counts the tables with this code in one condominium. Apostrophes are doubled so that a code
    // such as L'A stays inside its SQL literal, while the condominium id goes in unquoted, as a
    // number.
    int tablesWith(const QString& code, const QString& idCondominio) {
        return database.count(QStringLiteral("Ana_Tabella millesimale"),
                              QStringLiteral("[Codice tabella millesimale] = '") + QString(code).replace("'", "''") +
                                  QStringLiteral("' AND [Id Condominio] = ") + idCondominio);
    }
};

struct TableCase {
    const char* name;
    QString code;
    QString name_;
    QString message;  // "" when stored
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }

class TableRowTest : public TablesTest, public ::testing::WithParamInterface<TableCase> {};

// The condominium has "G", "S" and "L'A"; another one has "A".
TEST_P(TableRowTest, ANewTableIsStoredOrRefusedWithTheFirstFailingCheck) {
    // With this third table the condominium starts at three rows, so the count at the end is 4
    // when the new one is stored and 3 when it is refused. The table "A" of the other condominium
    // is not part of that count.
    addTable(condominio, QStringLiteral("L'A"));
    addTable(database.addCondominio(rossi, QStringLiteral("C02")), QStringLiteral("A"));
    Tab& window = tables();
    const TableCase& c = GetParam();
    // A box is expected only in the refused cases, and its answer has to be queued before Update
    // raises it.
    if (!c.message.isEmpty()) dialogs.answer(Answer::Ok);
    gridtyping::NewRow(*window.grid, {{Tab::ColCodice, dao::Variant(c.code)}, {Tab::ColTabella, dao::Variant(c.name_)}});
    EXPECT_EQ(window.grid->Update(), c.message.isEmpty());
    EXPECT_EQ(dialogs.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(database.count(QStringLiteral("Ana_Tabella millesimale"), QStringLiteral("[Id Condominio] = ") + condominio),
              c.message.isEmpty() ? 4 : 3);
}

// The code is compared without regard to case: "g" collides with "G" and "l'a" with "L'A", and the
// message quotes the code as entered. "A" passes because it is taken only in the other
// condominium. With both fields empty only the code is reported, so checking stops at the first
// failure.
INSTANTIATE_TEST_SUITE_P(
    Checks, TableRowTest,
    ::testing::Values(TableCase{"CodeOfAnotherCondominium", "A", "Acqua", ""},
                      TableCase{"CodeTwice", "g", "Generale bis", "Il CODICE TABELLA MILLESIMALE   -> g <-   è già presente"},
                      TableCase{"CodeWithAnApostropheTwice", "l'a", "Lavori",
                                "Il CODICE TABELLA MILLESIMALE   -> l'a <-   è già presente"},
                      TableCase{"BothEmpty", "", "", " Il campo CODICE è obbligatorio"},
                      TableCase{"NoName", "N", "", " Il campo TABELLA MILLESIMALE è obbligatorio"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TablesTest, RenamingATableOntoAnotherIsRefusedAndKeepingItsOwnCodeIsNot) {
    Tab& window = tables();
    // Row 1 is table "S". Changing just its name saves the row with its code untouched, so the
    // duplicate check must not count the row itself.
    gridtyping::Paste(*window.grid, 1, Tab::ColTabella, dao::Variant(QStringLiteral("Scale")));
    EXPECT_TRUE(window.grid->Update());
    gridtyping::Paste(*window.grid, 1, Tab::ColCodice, dao::Variant(QStringLiteral("G")));
    dialogs.answer(Answer::Ok);
    EXPECT_FALSE(window.grid->Update());
    EXPECT_EQ(firstMessage(), "Il CODICE TABELLA MILLESIMALE   -> G <-   è già presente");
    EXPECT_EQ(tablesWith(QStringLiteral("G"), condominio), 1);
}

TEST_F(TablesTest, ACodeTypedInLowerCaseIsStoredInUpperCaseAndNuovoIsHidden) {
    Tab& window = tables();
    EXPECT_FALSE(main.mnRecItem(main.iRecAddNew)->isVisible());
    gridtyping::NewRow(*window.grid, {{Tab::ColTabella, dao::Variant(QStringLiteral("Box"))}});
    // The code goes in key by key here, as the change to upper case is expected of typed text; the
    // name was set directly by NewRow.
    gridtyping::TypeKeys(*window.grid, window.grid->EditRow(), Tab::ColCodice, QStringLiteral("b"));
    ASSERT_TRUE(window.grid->Update());
    EXPECT_EQ(tablesWith(QStringLiteral("B"), condominio), 1);
    EXPECT_EQ(database.value(QStringLiteral("SELECT [Codice tabella millesimale] FROM [Ana_Tabella millesimale] "
                                            "WHERE [Tabella millesimale] = 'Box'"))
                  .toString(),
              "B");
}

// Without tables the engine starts a new record by itself; the table typed
// there belongs to the current condominium.
TEST_F(TablesTest, TheFirstTableOfACondominiumWithoutTablesBelongsToIt) {
    const QString other = database.addCondominio(rossi, QStringLiteral("C03"));
    // Set before the window opens, so that its first load already finds no tables.
    registry::frmAnaCondominio().IdCondominio = other;
    Tab& window = tables();
    gridtyping::NewRow(*window.grid, {{Tab::ColCodice, dao::Variant(QStringLiteral("A"))},
                                      {Tab::ColTabella, dao::Variant(QStringLiteral("Generale"))}});
    ASSERT_TRUE(window.grid->Update());
    EXPECT_EQ(tablesWith(QStringLiteral("A"), other), 1);
}

TEST_F(TablesTest, ARecordStartedByTheEngineCarriesTheCurrentCondominium) {
    const QString other = database.addCondominio(rossi, QStringLiteral("C03"));
    registry::frmAnaCondominio().IdCondominio = other;
    Tab& window = tables();
    ASSERT_EQ(window.Data()->EditMode(), dao::dbEditAdd);
    // The id is already in the record before anything has been typed, so saving does not depend on
    // the user's input to fill it.
    EXPECT_EQ(window.Data()->Recordset()->Value(QStringLiteral("Id Condominio")).toString(), other);
}

TEST_F(TablesTest, DeletingATableLeavesNoneOfItsValues) {
    store(unit1, tableG, 10);
    store(unit2, tableS, 20);
    Tab& window = tables();
    // Row 0 is table "G". One value is stored in each table, so the counts show that its values go
    // with it and those of "S" stay.
    window.grid->setRow(0);
    dialogs.answer(Answer::Yes);
    EXPECT_TRUE(window.grid->DeleteRow());
    EXPECT_EQ(rows(tableG), 0);
    EXPECT_EQ(rows(tableS), 1);
}

TEST_F(TablesTest, TheButtonShowsTheValuesWindowKeepingItsOwnTable) {
    Tab& window = tables();
    // The first click opens the values window with no table picked, although the grid here has a
    // current row.
    window.cmdApri->click();
    auto* values = dynamic_cast<frmAnaMillesimi*>(windows.Loaded(QStringLiteral("frmAnaMillesimi")));
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->IdTabellaMillesimale(), "");
    values->SelectTabella(tableS);
    main.ShowChild(window);
    // The current row is now "G" while the values window has "S". The second click must bring that
    // window back without replacing its choice.
    window.grid->setRow(0);
    window.cmdApri->click();
    EXPECT_EQ(values->IdTabellaMillesimale(), tableS);
}

}  // namespace
