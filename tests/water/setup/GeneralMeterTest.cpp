/*
 * Drives the window of general meters: saving a meter, the checks that can refuse the save, and
 * the grid of staircases the meter serves. A meter is saved first and its staircases are linked by
 * that save, so the grid comes into use only afterwards. The tests act through the window's boxes,
 * grid and commands, then compare the messages and the stored rows. An answer must be queued
 * before the step that asks for it.
 */
#include "water/setup/frmHydMisuratoreGenerale.h"

#include "WaterFixture.h"

#include "data/ui/RecordCommands.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridDropDown.h"
#include "platform/forms/TextBox.h"

namespace {

using water::setup::frmHydMisuratoreGenerale;

const QString kWindow = QStringLiteral("frmHydMisuratoreGenerale");

class GeneralMeterTest : public WaterTest {
protected:
    GeneralMeterTest() { acea = addSupplier(QStringLiteral("ACEA"), condominio); }

    // Hides the inherited template, which is why that one is called by its class name; without the
    // qualifier the call would not find it.
    frmHydMisuratoreGenerale& open() { return RegistryTest::open<frmHydMisuratoreGenerale>(kWindow); }

    // Types a new meter of the supplier and saves it; false when the save was refused.
    bool saveNew(frmHydMisuratoreGenerale& window, const QString& supplier, const QString& number,
                 const QString& digits = QStringLiteral("4")) {
        // A condominium without meters opens the window on a new record already, so one is started
        // only when a stored meter is shown.
        if (window.Data()->EditMode() != dao::dbEditAdd) data::RecAddNew(window);
        window.dbcmbFornitore->setText(supplier);
        window.txtNumeroUtente->setText(number);
        window.txtNumeroDiCifreIntere->setText(digits);
        data::RecUpdate(window);
        // A save that passes leaves the add state and a refused one stays in it, so the edit mode
        // tells the result. This holds for new meters only, since a stored one is never in that
        // state.
        return window.Data()->EditMode() != dao::dbEditAdd;
    }

    // The staircases the grid lists, as it shows them.
    QStringList gridStaircases(frmHydMisuratoreGenerale& window) const {
        QStringList shown;
        for (int row = 0; row < window.dbgMisuratoreScala->RowCount(); ++row)
            shown << window.dbgMisuratoreScala->CellText(row, 0);
        return shown;
    }

    // Without a meter the condition is empty and the links of all meters are counted.
    int links(const QString& meter = {}) const {
        return database.count(QStringLiteral("Hyd_Misuratore generale/Scala"),
                              meter.isEmpty() ? QString() : QStringLiteral("[Id Misuratore generale]=") + meter);
    }

    QString acea;
};

TEST_F(GeneralMeterTest, ANewMeterHasFourDigitsAndNoStaircasesUntilSaved) {
    // The staircase is there to show that the grid is empty because the meter is unsaved, not
    // because there is nothing to list.
    addStaircase(QStringLiteral("A"), QStringLiteral("A"));
    auto& window = open();
    EXPECT_EQ(window.Data()->EditMode(), dao::dbEditAdd);
    EXPECT_EQ(window.txtNumeroDiCifreIntere->Text(), "4");
    EXPECT_FALSE(window.dbgMisuratoreScala->isEnabled());
    EXPECT_EQ(window.dbgMisuratoreScala->RowCount(), 0);
}

TEST_F(GeneralMeterTest, TheFirstSaveLinksEveryStaircaseInCodeOrderAndASaveWithoutLinksRestoresThem) {
    // Entered out of code order; another condominium's staircase stays out.
    addStaircase(QStringLiteral("B"), QStringLiteral("A"));
    addStaircase(QStringLiteral("A"), QStringLiteral("B"));
    addStaircase(QStringLiteral("A"), QStringLiteral("A"));
    const QString other = database.addCondominio(rossi, QStringLiteral("C02"));
    database.addScala(database.addPalazzina(other, QStringLiteral("A")), QStringLiteral("A"));
    auto& window = open();
    ASSERT_TRUE(saveNew(window, QStringLiteral("ACEA"), QStringLiteral("12")));
    EXPECT_TRUE(window.dbgMisuratoreScala->isEnabled());
    // The text starts with the codes of building and staircase, so the order is AA, AB, BA
    // although they were entered as BA, AB, AA.
    const QStringList all{QStringLiteral("AA - Palazzina A/Scala A"), QStringLiteral("AB - Palazzina A/Scala B"),
                          QStringLiteral("BA - Palazzina B/Scala A")};
    EXPECT_EQ(gridStaircases(window), all);

    // Row 0 is deleted each time because the rows below move up. Each deletion asks for
    // confirmation, so each round queues its own Yes.
    while (window.dbgMisuratoreScala->RowCount() > 0) {
        window.dbgMisuratoreScala->setRow(0);
        dialogs.answer(dialogs::Answer::Yes);
        ASSERT_TRUE(window.dbgMisuratoreScala->DeleteRow());
    }
    EXPECT_EQ(links(), 0);
    // Changing the note gives the save something to write. As the meter has no links left, the
    // save links the three staircases again.
    window.txtNota->setText(QStringLiteral("rivisto"));
    data::RecUpdate(window);
    EXPECT_EQ(gridStaircases(window), all);
    EXPECT_EQ(links(), 3);
    // Each delete was asked, and nothing else.
    for (const QString& message : dialogs.messages()) EXPECT_TRUE(message.startsWith("Eliminare i dati correnti"));
    // One question for each of the three deletions: linking the staircases again asks nothing.
    EXPECT_EQ(dialogs.messages().size(), 3);
}

// "Nuovo" shows an empty supplier box: "Salva" then asks for the supplier
// and writes nothing, neither a new meter nor over the meter shown before.
TEST_F(GeneralMeterTest, NuovoEmptiesTheSupplierBoxAndSalvaAsksForIt) {
    auto& window = open();
    ASSERT_TRUE(saveNew(window, QStringLiteral("ACEA"), QStringLiteral("12")));
    // Goes through the menu commands as the user does, starting from a stored meter whose supplier
    // the box must not keep.
    main.mnRecItem(main.iRecAddNew)->trigger();
    EXPECT_EQ(window.dbcmbFornitore->Text(), "");
    dialogs.answer(dialogs::Answer::Ok);
    main.mnRecItem(main.iRecUpdate)->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList({" Il campo FORNITORE è obbligatorio"}));
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore generale")), 1);
    // Together with the count of one above, this shows that the stored meter kept its number and
    // was not overwritten by the empty new record.
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore generale"), QStringLiteral("[Numero utente] = '12'")), 1);
}

TEST_F(GeneralMeterTest, WithoutStaircasesNothingIsLinked) {
    auto& window = open();
    ASSERT_TRUE(saveNew(window, QStringLiteral("ACEA"), QStringLiteral("12")));
    EXPECT_EQ(links(), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

struct SaveCase {
    const char* name;
    const char* supplier;
    const char* number;
    const char* digits;
    const char* message;  // "" when the save passes
};

// Makes a failing case print its name instead of its raw bytes.
void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class GeneralMeterSaveTest : public GeneralMeterTest, public ::testing::WithParamInterface<SaveCase> {};

// A stored meter of ACEA has the number "12"; a second one of ACEA has none.
TEST_P(GeneralMeterSaveTest, ChecksTheSecondMeter) {
    // Linked to the same condominium, so the cases that name it differ from ACEA only in the
    // supplier.
    addSupplier(QStringLiteral("Publiacqua"), condominio);
    auto& window = open();
    ASSERT_TRUE(saveNew(window, QStringLiteral("ACEA"), QStringLiteral("12")));
    // The first blank number is accepted, as no other meter of ACEA is blank yet. The next blank
    // one is what the cases try.
    ASSERT_TRUE(saveNew(window, QStringLiteral("ACEA"), QString()));
    const SaveCase& c = GetParam();
    const QString message = QString::fromUtf8(c.message);
    // Comes before the save, which raises the message while it runs.
    expectMessage(message);
    const bool saved = saveNew(window, QString::fromUtf8(c.supplier), QString::fromUtf8(c.number),
                               QString::fromUtf8(c.digits));
    EXPECT_EQ(saved, message.isEmpty());
    EXPECT_EQ(firstMessage(), message);
}

// Numbers are compared within one supplier: "12" and a blank pass for Publiacqua and are refused
// for ACEA. The cases on digits and supplier use the free number 13, so the number check cannot be
// what refuses them.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralMeterSaveTest,
    ::testing::Values(
        SaveCase{"TwoBlankNumbers", "ACEA", "", "4", "Distinguere il misuratore inserendo un numero utente"},
        SaveCase{"EqualNumbers", "ACEA", "12", "4",
                 "Il numero utente  -> 12 <-  è già presente nei misuratori del condominio"},
        SaveCase{"SameNumberAnotherSupplier", "Publiacqua", "12", "4", ""},
        SaveCase{"BlankNumberAnotherSupplier", "Publiacqua", "", "4", ""},
        SaveCase{"NewNumber", "ACEA", "13", "4", ""},
        SaveCase{"DigitsZero", "ACEA", "13", "0",
                 " Il valore del campo NUMERO DI CIFRE INTERE deve essere compreso tra 1 e 9"},
        SaveCase{"DigitsBlank", "ACEA", "13", "", " Il campo NUMERO DI CIFRE INTERE è obbligatorio"},
        SaveCase{"NoSupplier", "", "13", "4", " Il campo FORNITORE è obbligatorio"},
        SaveCase{"SupplierNotInList", "Enel", "13", "4", "La voce digitata nell'elenco FORNITORE non esiste"}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(GeneralMeterTest, AStoredMeterSavedUnchangedIsNotItsOwnDuplicate) {
    auto& window = open();
    // A blank number is the stricter choice here: the check for a second blank one would refuse
    // this save if it counted the meter itself.
    ASSERT_TRUE(saveNew(window, QStringLiteral("ACEA"), QString()));
    window.txtNota->setText(QStringLiteral("rivisto"));
    data::RecUpdate(window);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore generale"), QStringLiteral("[Nota]='rivisto'")), 1);
}

TEST_F(GeneralMeterTest, TheSameStaircaseTwiceIsRefusedButASecondMeterMayServeIt) {
    addStaircase(QStringLiteral("A"), QStringLiteral("A"));
    addStaircase(QStringLiteral("A"), QStringLiteral("B"));
    auto& window = open();
    ASSERT_TRUE(saveNew(window, QStringLiteral("ACEA"), QStringLiteral("12")));
    forms::DbGrid& grid = *window.dbgMisuratoreScala;
    ASSERT_EQ(grid.RowCount(), 2);
    const auto items = window.dbddScala->Items();
    ASSERT_EQ(items.size(), 2);

    // The index after the last stored row is the new row: with rows 0 and 1 stored, it is row 2.
    const int row = grid.RowCount();
    grid.setRow(row);
    grid.chooseFromDropDown(row, 0, items[0]);
    // The argument is not the expected text; that is compared in full after the update.
    expectMessage(QStringLiteral("x"));
    EXPECT_FALSE(grid.Update());
    EXPECT_EQ(firstMessage(), "La SCALA  -> AA - Palazzina A/Scala A  <-   è già presente");
    // The refused row stays pending in the grid, and the two links from the first save are
    // untouched.
    EXPECT_TRUE(grid.DataChanged());
    EXPECT_EQ(links(), 2);

    // The stored row itself, chosen again, is no duplicate of itself.
    grid.setDataChanged(false);
    // Drops the message of the refusal, so that the check for no messages covers the next update
    // alone.
    dialogs.clear();
    grid.setRow(0);
    grid.chooseFromDropDown(0, 0, items[0]);
    EXPECT_TRUE(grid.Update());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A second meter starts with both staircases: one is already served by the first meter.
    ASSERT_TRUE(saveNew(window, QStringLiteral("ACEA"), QStringLiteral("13")));
    // Counts the links of the second meter alone; the first keeps its own two.
    EXPECT_EQ(links(window.txtIdMisuratoreGenerale->Text()), 2);
}

TEST_F(GeneralMeterTest, TheSupplierListOffersOnlyLinkedWaterSuppliers) {
    // One supplier is in this condominium but added with false as its last argument, the other is
    // a water supplier of another condominium. Each fails one of the two conditions, so ACEA alone
    // remains.
    addSupplier(QStringLiteral("Enel"), condominio, false);
    const QString other = database.addCondominio(rossi, QStringLiteral("C02"));
    addSupplier(QStringLiteral("Publiacqua"), other);
    auto& window = open();
    QStringList listed;
    forms::DataControl& list = *window.dataFornitore;
    // The null check comes first, so a list without a recordset gives an empty result and the
    // comparison below fails instead of the loop crashing.
    for (const auto& rs = list.Recordset(); rs && !rs->Eof(); rs->MoveNext())
        listed << rs->Value(QStringLiteral("Fornitore")).toString();
    EXPECT_EQ(listed, QStringList{QStringLiteral("ACEA")});
}

}  // namespace
