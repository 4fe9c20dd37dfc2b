/*
 * Exercises the window that lists a staircase's unit meters, from typed or picked cells to stored
 * records. The fixture builds two staircases; a test adds what it needs, opens the window, edits
 * through the grid helpers and commits by the grid's Update, a record command or leaving the row.
 * The outcome is read from the dialogs shown, the grid and the tables. Table rows are stored
 * before the window opens, and answers are queued before the step that raises the box. The grid
 * shows texts where the tables hold keys, and much of the checking turns on that difference.
 */
#include "WaterFixture.h"

#include "data/ui/DataEvents.h"
#include "data/ui/RecordCommands.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridDropDown.h"
#include "platform/forms/TextBox.h"
#include "support/GridTyping.h"
#include "support/DaoErrorNumber.h"
#include "water/setup/frmHydMisuratore.h"
#include "water/setup/frmHydMisuratoreGenerale.h"

#include <QDate>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

using dialogs::Answer;
using water::setup::frmHydMisuratore;
using M = frmHydMisuratore;

// Names both the unit's key column in the meter table and the field of a drop-down item that
// carries the same key.
const QString kUnita = QStringLiteral("Id Unità immobiliare");

// Building A with staircases A (units 1, 2, 3, added out of their order) and B (none).
class UnitMetersTest : public WaterTest {
protected:
    UnitMetersTest() {
        const QString palazzina = database.addPalazzina(condominio, QStringLiteral("A"));
        scalaA = database.addScala(palazzina, QStringLiteral("A"));
        scalaB = database.addScala(palazzina, QStringLiteral("B"));
        // Stored as 3, 1, 2 so that a list in Interno order cannot come out right merely by
        // following the order of insertion.
        unit3 = database.addUnit(scalaA, 3);
        unit1 = database.addUnit(scalaA, 1);
        unit2 = database.addUnit(scalaA, 2);
    }
    // Runs before the inherited parts are destroyed, so the window goes while the fixture it was
    // opened from still exists. Deleting a null pointer does nothing.
    ~UnitMetersTest() override { delete windows.Loaded(QStringLiteral("frmHydMisuratore")); }

    frmHydMisuratore& meters() { return open<frmHydMisuratore>(QStringLiteral("frmHydMisuratore")); }
    // Writes straight to the table, past the window's checks, and returns the new meter's key as
    // text. Its five digits differ from the 4 a new grid row starts with, so the two origins can
    // be told apart.
    QString addMeter(const QString& unit, const QString& matricola) {
        return database.insert(QStringLiteral("Hyd_Misuratore"),
                               {kUnita, QStringLiteral("Matricola"), QStringLiteral("Numero di cifre intere")},
                               {dao::Variant(unit.toInt()), dao::Variant(matricola), dao::Variant(5)});
    }
    static QStringList column(frmHydMisuratore& window, int col) {
        QStringList texts;
        for (int row = 0; row < window.grid->RowCount(); ++row) texts << window.grid->CellText(row, col);
        return texts;
    }
    // Picks the unit in the Interno drop-down of the row, as the user does.
    static void pick(frmHydMisuratore& window, int row, const QString& unit) {
        // Compares keys, not texts, since two units can show the same Interno. The return ends the
        // search at the first match; reaching the end records a failure but does not stop the
        // test.
        for (const forms::GridDropDown::Item& item : window.dbddInterno->Items())
            if (item.Field(kUnita).toString() == unit) return window.grid->chooseFromDropDown(row, M::ColInterno, item);
        ADD_FAILURE() << "no such unit in the list";
    }
    // A new meter row of the unit, with the digits given.
    static void newMeter(frmHydMisuratore& window, const QString& unit, const QString& cifre) {
        // The index is taken once, so that the unit and the digits go to the same line. The row is
        // left pending: committing it is up to the test.
        const int row = window.grid->RowCount();
        pick(window, row, unit);
        gridtyping::Paste(*window.grid, row, M::ColCifre, dao::Variant(cifre));
    }
    int stored() const { return database.count(QStringLiteral("Hyd_Misuratore")); }

    QString scalaA, scalaB, unit1, unit2, unit3;
};

TEST_F(UnitMetersTest, AStaircaseWithoutMetersListsItsUnitsInTheDropDownOnly) {
    frmHydMisuratore& window = meters();
    // No staircase was asked for, and the window opens on A. The caption checked below counts
    // staircases, 1 of 2, not meters.
    EXPECT_EQ(window.IdScala(), scalaA);
    EXPECT_EQ(window.grid->RowCount(), 0);
    QStringList units;
    for (const forms::GridDropDown::Item& item : window.dbddInterno->Items()) units << item.text;
    EXPECT_EQ(units, QStringList({"1", "2", "3"}));
    EXPECT_EQ(window.Data()->Caption(), "Scala (1 di 2)");
    EXPECT_TRUE(window.lblTestata()->text().contains(QStringLiteral("Scala A")));
}

TEST_F(UnitMetersTest, MetersFollowTheUnitsOrderWithTheirCurrentOwners) {
    addMeter(unit2, QStringLiteral("M1"));
    addMeter(unit1, QStringLiteral("M2"));
    addMeter(unit2, QStringLiteral("M3"));
    const QString rossi = database.addPerson(condominio, 1, QStringLiteral("Rossi"), QStringLiteral("Mario"));
    const QString bianchi = database.addPerson(condominio, 2, QStringLiteral("Bianchi"), QStringLiteral("Anna"));
    const QString verdi = database.addPerson(condominio, 3, QStringLiteral("Verdi"), QStringLiteral("Luigi"));
    database.addTie(unit1, rossi, true, false, dao::Variant(30));
    database.addTie(unit1, bianchi, true, false, dao::Variant(70));
    // A tie that ended yesterday no longer names an owner, so unit 2 must show a blank although
    // Verdi holds 100.
    database.addTie(unit2, verdi, true, false, dao::Variant(100), {}, QDate::currentDate().addDays(-1));  // ended

    frmHydMisuratore& window = meters();
    EXPECT_EQ(column(window, M::ColInterno), QStringList({"1", "2", "2"}));
    // Each current owner takes one line of the cell, parted by CR LF, and Bianchi comes first
    // although Rossi was tied first.
    EXPECT_EQ(window.grid->CellValue(0, M::ColProprietario).toString(), "Bianchi Anna\r\nRossi Mario");
    EXPECT_EQ(window.grid->CellText(1, M::ColProprietario), "");
    EXPECT_EQ(column(window, M::ColCifre), QStringList({"5", "5", "5"}));
}

TEST_F(UnitMetersTest, ANewRowStartsWithFourDigitsAndNeedsAUnitPickedFromTheList) {
    frmHydMisuratore& window = meters();
    // Only Matricola is typed; the digits come from the window's default.
    gridtyping::NewRow(*window.grid, {{M::ColMatricola, dao::Variant(QStringLiteral("X1"))}});
    EXPECT_EQ(window.grid->CellText(0, M::ColCifre), "4");
    dialogs.answer(Answer::Ok).answer(Answer::Ok);
    EXPECT_FALSE(window.grid->Update());
    // Typed, not picked: no unit behind the text.
    gridtyping::Paste(*window.grid, 0, M::ColInterno, dao::Variant(QStringLiteral("2")));
    // Unit 2 exists, but the text set by Paste has no key behind it, so this is refused too, with
    // a message other than the blank cell's. Text entered key by key is matched to the list, as
    // TypedInternoTest shows.
    EXPECT_FALSE(window.grid->Update());
    EXPECT_EQ(dialogs.messages(), QStringList({" Il campo INTERNO è obbligatorio",
                                               "La voce digitata nell'elenco INTERNO non esiste"}));
    EXPECT_EQ(window.grid->Col(), M::ColInterno);
    EXPECT_EQ(stored(), 0);
    // Picking supplies the key, and the same pending row, with its Matricola and default digits,
    // is then accepted.
    pick(window, 0, unit2);
    ASSERT_TRUE(window.grid->Update());
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore"),
                             QStringLiteral("[Id Unità immobiliare]=") + unit2 +
                                 QStringLiteral(" AND [Matricola]='X1' AND [Numero di cifre intere]=4"
                                                " AND [SysUtente]='admin' AND [Id Ambiente] Is Null AND [Nota] Is Null")),
              1);
    EXPECT_FALSE(window.grid->CellText(0, M::ColIdMisuratore).isEmpty());
}

// An empty unit marks a refusal: the test then expects the message, a row still pending and
// nothing stored. A filled one is an Interno text, not a key.
struct TypedInternoCase {
    const char* name;
    QString typed;
    QString unit;     // Interno of the unit the meter is stored for, "" when refused
    QString message;  // the refusal's message
};

void PrintTo(const TypedInternoCase& c, std::ostream* out) { *out << c.name; }

// Beside units 1, 2 and 3: the attic "Attico Sù" and two units both "5".
class TypedInternoTest : public UnitMetersTest, public ::testing::WithParamInterface<TypedInternoCase> {
protected:
    TypedInternoTest() {
        // The three units get codes 4, 5 and 6, following on from units 1 to 3. Code and Interno
        // are written separately here, so Interno can be a word and can repeat: the two units
        // shown as 5 have the codes 5 and 6.
        int code = 3;
        for (const QString& interno : {QStringLiteral("Attico Sù"), QStringLiteral("5"), QStringLiteral("5")}) {
            ++code;
            database.insert(QStringLiteral("Ana_Unità immobiliare"),
                            {QStringLiteral("Id Scala"), QStringLiteral("Codice unità immobiliare"), QStringLiteral("Interno"),
                             QStringLiteral("Progressivo")},
                            {dao::Variant(scalaA.toInt()), dao::Variant(code), dao::Variant(interno), dao::Variant(code)});
        }
    }
};

// An Interno typed rather than picked is the unit it names when exactly one
// entry of the list shows that text (letter case aside); a text that names
// no unit is refused, and so is one that two units show, asking to choose
// one of them in the list.
TEST_P(TypedInternoTest, ATypedInternoIsTheOneUnitThatShowsIt) {
    frmHydMisuratore& window = meters();
    forms::DbGrid& grid = *window.grid;
    gridtyping::TypeKeys(grid, grid.RowCount(), M::ColInterno, GetParam().typed);
    if (gridtyping::OpenList()) gridtyping::Key(Qt::Key_Return);  // closes the list: the text stays as typed
    // If the list was open, the Return before this one closed it; this one ends the editing of the
    // cell.
    gridtyping::Key(Qt::Key_Return);
    const bool refused = GetParam().unit.isEmpty();
    if (refused) dialogs.answer(Answer::Ok);
    gridtyping::Key(Qt::Key_Down);  // leaves the new row: it is written

    EXPECT_EQ(dialogs.messages(), refused ? QStringList{GetParam().message} : QStringList{});
    EXPECT_EQ(grid.DataChanged(), refused);
    EXPECT_EQ(stored(), refused ? 0 : 1);
    if (!refused) {
        // Goes from the Interno text to its unit key and from there to the meter, so it proves
        // that the key was stored. For the input attico SÙ it looks up Attico Sù.
        EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore"),
                                 QStringLiteral("[Id Unità immobiliare] IN (SELECT [Id Unità immobiliare] FROM "
                                                "[Ana_Unità immobiliare] WHERE [Interno]='%1')")
                                     .arg(GetParam().unit)),
                  1);
    }
}

// Typed 1 names one unit, 9 names none and 5 names two. The accented capital in SÙ means that
// ignoring letter case has to reach beyond the ASCII letters.
INSTANTIATE_TEST_SUITE_P(Cases, TypedInternoTest,
                         ::testing::Values(TypedInternoCase{"OneEntry", QStringLiteral("1"), QStringLiteral("1"), {}},
                                           TypedInternoCase{"LetterCaseAside", QStringLiteral("attico SÙ"),
                                                            QStringLiteral("Attico Sù"), {}},
                                           TypedInternoCase{"NoEntry", QStringLiteral("9"), {},
                                                            QStringLiteral("La voce digitata nell'elenco INTERNO non esiste")},
                                           TypedInternoCase{"TwoEntries", QStringLiteral("5"), {},
                                                            QStringLiteral("La voce digitata nell'elenco INTERNO "
                                                                           "corrisponde a più voci: sceglierla dall'elenco")}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opened on the new row, the Interno list shows every unit of the staircase.
TEST_F(UnitMetersTest, TheInternoListShowsEveryUnit) {
    frmHydMisuratore& window = meters();
    forms::DbGrid& grid = *window.grid;
    gridtyping::ClickCell(grid, grid.RowCount(), M::ColInterno);
    gridtyping::Key(Qt::Key_F2);  // opens the cell's editor
    gridtyping::Key(Qt::Key_F4);
    EXPECT_EQ(gridtyping::ListEntriesShown(), 3);
    // Closes the list again, so it is not left open when the window is deleted.
    gridtyping::Key(Qt::Key_Escape);
}

// A location typed and not picked from the list would reach the table as a
// name where its key belongs.
TEST_F(UnitMetersTest, ALocationMustBePickedFromTheList) {
    // The single location, so the first entry of the list is Cantina when it is picked below.
    database.insert(QStringLiteral("Hyd_Ambiente"), {QStringLiteral("Ambiente")}, {dao::Variant(QStringLiteral("Cantina"))});
    frmHydMisuratore& window = meters();
    // Unit and digits are valid, which leaves the location as the one ground for refusal.
    newMeter(window, unit1, QStringLiteral("4"));
    gridtyping::Paste(*window.grid, 0, M::ColUbicazione, dao::Variant(QStringLiteral("Soffitta")));
    dialogs.answer(Answer::Ok);
    EXPECT_FALSE(window.grid->Update());
    EXPECT_EQ(firstMessage(), "La voce digitata nell'elenco UBICAZIONE non esiste");
    EXPECT_EQ(window.grid->Col(), M::ColUbicazione);
    window.grid->chooseFromDropDown(0, M::ColUbicazione, window.dbddAmbiente->Items().front());
    ASSERT_TRUE(window.grid->Update());
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore"), QStringLiteral("[Id Ambiente] Is Not Null")), 1);
}

struct DigitsCase {
    const char* name;
    const char* typed;
    QString message;  // "" when stored
};

void PrintTo(const DigitsCase& c, std::ostream* out) { *out << c.name; }

class DigitsTest : public UnitMetersTest, public ::testing::WithParamInterface<DigitsCase> {};

TEST_P(DigitsTest, TheDigitsAreOneToNine) {
    frmHydMisuratore& window = meters();
    newMeter(window, unit1, QString::fromUtf8(GetParam().typed));
    if (!GetParam().message.isEmpty()) dialogs.answer(Answer::Ok);
    EXPECT_EQ(window.grid->Update(), GetParam().message.isEmpty());
    EXPECT_EQ(firstMessage(), GetParam().message);
    EXPECT_EQ(stored(), GetParam().message.isEmpty() ? 1 : 0);
    if (!GetParam().message.isEmpty()) {
        EXPECT_EQ(window.grid->Col(), M::ColCifre);
    }
}

// A lone comma or minus can be part of a number but is none, so both get this message and not the
// range one.
const QString kNumerico = QStringLiteral(" Il campo NUMERO DI CIFRE INTERE deve essere numerico");
// 0 is just below the range; 1 and 9 are its two ends and must be stored. A blank has a message of
// its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, DigitsTest,
    ::testing::Values(DigitsCase{"Blank", "", QStringLiteral(" Il campo NUMERO DI CIFRE INTERE è obbligatorio")},
                      DigitsCase{"Zero", "0",
                                 QStringLiteral(" Il valore del campo NUMERO DI CIFRE INTERE deve essere compreso tra 1 e 9")},
                      DigitsCase{"Comma", ",", kNumerico}, DigitsCase{"Minus", "-", kNumerico},
                      DigitsCase{"One", "1", ""}, DigitsCase{"Nine", "9", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitMetersTest, PickingAnotherUnitMovesTheMeterWithItsKey) {
    const QString meter = addMeter(unit1, QStringLiteral("M1"));
    frmHydMisuratore& window = meters();
    pick(window, 0, unit3);
    ASSERT_TRUE(window.grid->Update());
    // The count stays at 1 and the lookup below uses the old meter key: the record was changed in
    // place, not deleted and added again.
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(database.value(QStringLiteral("SELECT [Id Unità immobiliare] FROM [Hyd_Misuratore] WHERE [Id Misuratore]=") +
                             meter)
                  .toString(),
              unit3);
}

TEST_F(UnitMetersTest, EliminaDeletesTheMeterAfterOneQuestionAndNeverTheStaircase) {
    addMeter(unit1, QStringLiteral("M1"));
    addMeter(unit2, QStringLiteral("M2"));
    frmHydMisuratore& window = meters();
    window.grid->setRow(1);
    dialogs.answer(Answer::Yes);
    // The window's data control walks staircases, so the delete command has to act on the grid's
    // current meter, here M2; acting on the control's own record would remove staircase A.
    data::RecDelete(window);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore"), QStringLiteral("[Matricola]='M2'")), 0);
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Scala")), 2);
    EXPECT_EQ(column(window, M::ColMatricola), QStringList{"M1"});
}

TEST_F(UnitMetersTest, AGridDeleteAsksAndNoKeepsTheRow) {
    addMeter(unit1, QStringLiteral("M1"));
    frmHydMisuratore& window = meters();
    window.grid->setRow(0);
    dialogs.answer(Answer::No);
    EXPECT_FALSE(window.grid->DeleteRow());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Eliminare i dati correnti")));
    EXPECT_EQ(stored(), 1);
    dialogs.answer(Answer::Yes);
    // Row 0 is still current after the No, so it is deleted without being selected again.
    EXPECT_TRUE(window.grid->DeleteRow());
    EXPECT_EQ(stored(), 0);
}

// A row that fails its checks is neither written nor dropped by whatever
// would write it: the window stays on its staircase with the row as typed.
struct PendingCase {
    const char* name;
    // The struct is declared ahead of BadPendingRowTest, so the action takes the base fixture and
    // the cases cast it down where they need more.
    std::function<void(UnitMetersTest&, frmHydMisuratore&)> leave;
    QStringList boxes;
    friend void PrintTo(const PendingCase& c, std::ostream* os) { *os << c.name; }
};

class BadPendingRowTest : public UnitMetersTest, public ::testing::WithParamInterface<PendingCase> {
public:
    // Public because the case lambdas stand outside the class: they cannot read the protected
    // scalaB and go through these methods instead.
    void staircaseB(frmHydMisuratore& window) { window.SelectScala(scalaB); }
    void reopenOnB() {
        // Another window is opened in between, so the second call returns to a meters window that
        // is already loaded and asks it for staircase B through the criterion.
        open<water::setup::frmHydMisuratoreGenerale>(QStringLiteral("frmHydMisuratoreGenerale"));
        open<frmHydMisuratore>(QStringLiteral("frmHydMisuratore"), data::OpenKind::ShowDirect,
                               {{data::kDataFindFirstCriteria, QStringLiteral("[Id Scala]=") + scalaB}});
    }
};

const QString kRange = QStringLiteral(" Il valore del campo NUMERO DI CIFRE INTERE deve essere compreso tra 1 e 9");

TEST_P(BadPendingRowTest, StaysPendingAndTheWindowStays) {
    frmHydMisuratore& window = meters();
    newMeter(window, unit1, QStringLiteral("0"));
    // Puts the active control outside the grid: the pending row must be noticed all the same.
    window.setActiveControl(window.dbcmbScala);
    // Two boxes mean the save prompt comes first and is answered Yes, which leads to the refusal;
    // a single box is the refusal itself.
    if (GetParam().boxes.size() > 1) dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Ok);
    GetParam().leave(*this, window);
    EXPECT_EQ(dialogs.messages(), GetParam().boxes);
    // The id field and the combo must both be on A afterwards, also in the cases that asked for B.
    EXPECT_EQ(window.txtIdScala->Text(), scalaA);
    EXPECT_EQ(window.dbcmbScala->BoundText(), scalaA);
    EXPECT_TRUE(window.grid->DataChanged());
    EXPECT_EQ(window.grid->CellText(window.grid->EditRow(), M::ColCifre), "0");
    EXPECT_EQ(stored(), 0);
}

// Moving on and choosing a staircase ask whether to save before the checks run. Reopening the
// window on another staircase tries to save without that question, so the range message is its
// only box.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPendingRowTest,
    ::testing::Values(
        PendingCase{"Move",
                    [](UnitMetersTest&, frmHydMisuratore& window) {
                        DaoErrorNumber([&] { data::RecMoveNext(window); });
                    },
                    {data::kSavePrompt, kRange}},
        PendingCase{"StaircaseChoice",
                    [](UnitMetersTest& test, frmHydMisuratore& window) {
                        static_cast<BadPendingRowTest&>(test).staircaseB(window);
                    },
                    {data::kSavePrompt, kRange}},
        PendingCase{"ActivationOnAnotherStaircase",
                    [](UnitMetersTest& test, frmHydMisuratore&) { static_cast<BadPendingRowTest&>(test).reopenOnB(); },
                    {kRange}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitMetersTest, SalvaWritesThePendingRowAndStampsTheStaircase) {
    frmHydMisuratore& window = meters();
    newMeter(window, unit2, QStringLiteral("6"));
    // One command writes two records: the meter from the pending row, and the staircase the window
    // stands on, which gets the time stamp.
    data::RecUpdate(window);
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore"), QStringLiteral("[Numero di cifre intere]=6")), 1);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Scala"),
                             QStringLiteral("[Id Scala]=") + scalaA + QStringLiteral(" AND [SysDataOra] Is Not Null")),
              1);
    EXPECT_FALSE(window.grid->DataChanged());
}

// The two parts of the grid show the same rows at the same heights, a unit
// of two owners on two lines in both, also back from a staircase of fewer
// rows; the header names the current row's Interno, also once another
// staircase is shown.
TEST_F(UnitMetersTest, BothPartsLineUpAndTheHeaderFollowsTheCurrentRow) {
    addMeter(unit1, QStringLiteral("M1"));
    addMeter(unit2, QStringLiteral("M2"));
    addMeter(unit3, QStringLiteral("M4"));
    const QString rossi = database.addPerson(condominio, 1, QStringLiteral("Rossi"), QStringLiteral("Mario"));
    const QString bianchi = database.addPerson(condominio, 2, QStringLiteral("Bianchi"), QStringLiteral("Anna"));
    // Units 1 and 3 get two owners and unit 2 none, so the tall rows are 0 and 2 with a lower one
    // between them.
    for (const QString& unit : {unit1, unit3}) {
        database.addTie(unit, rossi, true, false, dao::Variant(30));
        database.addTie(unit, bianchi, true, false, dao::Variant(70));
    }
    // B has a single meter against the three of A, so going there and back makes both parts shrink
    // and grow again.
    addMeter(database.addUnit(scalaB, 7), QStringLiteral("M3"));
    frmHydMisuratore& window = meters();
    forms::DbGrid& grid = *window.grid;
    // The grid itself is one part and holds the other as a child view. The search is limited to
    // direct children, so views nested deeper are ignored.
    const QList<QTableView*> parts = grid.findChildren<QTableView*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(parts.size(), 1);
    const QTableView& units = *parts.front();
    // A failed ASSERT inside the lambda leaves the lambda alone, not the test; the text in when
    // tells the two calls apart in the output.
    const auto expectLinedUp = [&](const char* when) {
        ASSERT_EQ(grid.RowCount(), 3) << when;
        // Runs up to and including RowCount(), so the new-row line, row 3, is compared as well.
        for (int row = 0; row <= grid.RowCount(); ++row) {
            EXPECT_EQ(units.rowViewportPosition(row), grid.rowViewportPosition(row)) << when << " row " << row;
            EXPECT_EQ(units.rowHeight(row), grid.rowHeight(row)) << when << " row " << row;
        }
        // Matching heights would also hold if no row had grown; this shows that two owners do take
        // more room than none.
        EXPECT_GT(grid.rowHeight(2), grid.rowHeight(1)) << when;
    };
    expectLinedUp("opened");
    gridtyping::ClickCell(grid, 1, M::ColMatricola);
    EXPECT_TRUE(window.lblTestata()->text().endsWith(QStringLiteral("Scala A / 2")));
    gridtyping::ClickCell(grid, 0, M::ColMatricola);
    EXPECT_TRUE(window.lblTestata()->text().endsWith(QStringLiteral("Scala A / 1")));
    // The buttons are taken by position: index 2 goes on to the next staircase and index 1 goes
    // back, as the checks after each click confirm.
    const QList<QToolButton*> moves = window.Data()->findChildren<QToolButton*>();
    QTest::mouseClick(moves.at(2), Qt::LeftButton);
    ASSERT_EQ(window.IdScala(), scalaB);
    ASSERT_EQ(grid.CellText(grid.Row(), M::ColInterno), "7");
    EXPECT_TRUE(window.lblTestata()->text().endsWith(QStringLiteral("Scala B / 7"))) << window.lblTestata()->text().toStdString();
    QTest::mouseClick(moves.at(1), Qt::LeftButton);
    ASSERT_EQ(window.IdScala(), scalaA);
    expectLinedUp("back on staircase A");
}

TEST_F(UnitMetersTest, AStaircaseChosenInTheListIsShown) {
    addMeter(unit1, QStringLiteral("M1"));
    // B gets a unit but no meter, so the grid must be empty while the drop-down has one entry.
    const QString unitB = database.addUnit(scalaB, 7);
    frmHydMisuratore& window = meters();
    window.SelectScala(scalaB);
    EXPECT_EQ(window.txtIdScala->Text(), scalaB);
    EXPECT_EQ(window.grid->RowCount(), 0);
    // The list is refilled for B, without the three units of A. The assertion guards the index on
    // the next line.
    ASSERT_EQ(window.dbddInterno->Items().size(), 1);
    EXPECT_EQ(window.dbddInterno->Items()[0].Field(kUnita).toString(), unitB);
    EXPECT_TRUE(window.lblTestata()->text().contains(QStringLiteral("Scala B")));
}

}  // namespace
