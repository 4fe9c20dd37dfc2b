/*
 * Drives the invoice window as a user would and checks both what its controls show and what ends
 * up in Hyd_Fattura. A test usually stores its meters, readings and invoices first, then opens the
 * window, so that it loads them, and goes on through the record commands or the Record menu. The
 * loops over cases share one database, so each round empties the invoice table and deletes the
 * loaded window before the next one starts. The parameterised suite at the end types amounts in
 * this window and in the reading window and checks their format after a save.
 */
#include "InvoiceFixture.h"

#include "data/ui/FieldError.h"
#include "data/ui/RecordCommands.h"
#include "platform/dao/Database.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/TextBox.h"
#include "registry/state/CurrentIds.h"
#include "water/readings/frmHydFattura.h"
#include "water/readings/frmHydLettura.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using water::readings::frmHydFattura;

// Both messages are compared whole, accents included. They belong to an end date strictly before
// its start: the EqualDates case below saves without either of them.
const QString kPeriodo = QStringLiteral("La data di fine lettura non può essere antecedente alla data di inizio lettura");
const QString kScadenza = QStringLiteral("La data di scadenza non può essere antecedente alla data di emissione");

class InvoiceWindowTest : public InvoiceTest {};

TEST_F(InvoiceWindowTest, ANewInvoiceTakesTheMeterShownWithoutAReading) {
    // The two invoices lie on different meters, so the meter shown on opening tells which one was
    // reached: G1's, dated a month after G2's. That invoice is linked to the April reading, which
    // lets the checks below prove that a new invoice takes over the meter but not the reading.
    invoice(g2, QString(), QDate(2026, 2, 1));
    invoice(g1, apr, QDate(2026, 3, 1));
    frmHydFattura& w = invoiceWindow();
    ASSERT_EQ(w.dbcmbMisuratoreGenerale->Text(), kG1);  // the latest invoice
    data::RecAddNew(w);
    EXPECT_EQ(w.dbcmbMisuratoreGenerale->Text(), kG1);
    EXPECT_EQ(w.txtFattura->Text(), "Fattura");
    EXPECT_EQ(w.dbcmbLettura->Text(), "");
    EXPECT_EQ(w.dbcmbLettura->BoundText(), "");
    // With no reading chosen the meter can still be changed, while the two buttons that open the
    // meter and the reading stay disabled on the unsaved invoice.
    EXPECT_TRUE(w.dbcmbMisuratoreGenerale->isEnabled());
    EXPECT_FALSE(w.cmdApriMisuratoreGenerale->isEnabled());
    EXPECT_FALSE(w.cmdApriLettura->isEnabled());
    EXPECT_EQ(w.focusWidget(), w.txtImporto);
    w.txtImporto->setText(QStringLiteral("12,5"));
    data::RecUpdate(w);
    // The filter leaves out both invoices stored above, one being on G2 and the other having a
    // reading, so the count of 1 can only be the invoice just saved.
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Fattura"),
                             QStringLiteral("[Id Misuratore generale]=%1 AND [Id Lettura] Is Null").arg(g1)),
              1);
}

TEST_F(InvoiceWindowTest, InAnEmptyWindowANewInvoiceTakesTheFirstMeter) {
    // The current condominium is switched before the window opens. The new one has no invoices, so
    // the window starts on a new invoice without RecAddNew being called.
    registry::frmAnaCondominio().IdCondominio = database.addCondominio(rossi, QStringLiteral("C02"));
    addGeneralMeter(registry::frmAnaCondominio().IdCondominio, QStringLiteral("U7"));
    // U3 is added after U7 yet is the one expected, so the first meter is the first by its text
    // and not by its insertion.
    addGeneralMeter(registry::frmAnaCondominio().IdCondominio, QStringLiteral("U3"));
    frmHydFattura& w = invoiceWindow();
    EXPECT_EQ(w.dbcmbMisuratoreGenerale->Text(), "ACEA UTENZA: U3 - ");
}

TEST_F(InvoiceWindowTest, TheChecksInTheirOrder) {
    // Most cases break one rule and name the control that must be reported. For a pair of dates
    // that is the start date of the period, but the issue date for the due date.
    // InvalidStartBeforeOrder breaks two rules: 31 February is no date, and the period would also
    // end before it starts, so the format message shows that formats are checked before the order
    // of dates. PeriodWithOneDate saves because a single date has nothing to be compared with.
    const struct {
        const char* name;
        QString meter, dal, al, emissione, scadenza, importo;
        QString message;  // "" when the invoice is saved
        const char* control;
    } cases[] = {
        {"NoAmount", kG1, {}, {}, {}, {}, {}, QStringLiteral(" Il campo IMPORTO è obbligatorio"), "txtImporto"},
        {"NoMeter", {}, {}, {}, {}, {}, QStringLiteral("1"), QStringLiteral(" Il campo DESCRIZIONE è obbligatorio"),
         "dbcmbMisuratoreGenerale"},
        {"PeriodEndsBeforeItStarts", kG1, QStringLiteral("10/02/2026"), QStringLiteral("09/02/2026"), {}, {},
         QStringLiteral("1"), kPeriodo, "txtLetturaDalData"},
        {"DueBeforeIssued", kG1, {}, {}, QStringLiteral("10/02/2026"), QStringLiteral("09/02/2026"), QStringLiteral("1"),
         kScadenza, "txtDataEmissione"},
        {"EqualDates", kG1, QStringLiteral("10/02/2026"), QStringLiteral("10/02/2026"), QStringLiteral("10/02/2026"),
         QStringLiteral("10/02/2026"), QStringLiteral("1"), {}, ""},
        {"PeriodWithOneDate", kG1, {}, QStringLiteral("09/02/2026"), QStringLiteral("10/02/2026"), {}, QStringLiteral("1"),
         {}, ""},
        {"InvalidStartBeforeOrder", kG1, QStringLiteral("31/02/2026"), QStringLiteral("01/01/2026"), {}, {},
         QStringLiteral("1"), QStringLiteral(" Il campo LETTURA DAL (DATA) deve essere in formato data GG/MM/AAAA"),
         "txtLetturaDalData"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        frmHydFattura& w = invoiceWindow();
        data::RecAddNew(w);
        w.dbcmbMisuratoreGenerale->setText(c.meter);
        w.txtLetturaDalData->setText(c.dal);
        w.txtLetturaAlData->setText(c.al);
        w.txtDataEmissione->setText(c.emissione);
        w.txtDataScadenza->setText(c.scadenza);
        w.txtImporto->setText(c.importo);
        if (!c.message.isEmpty()) expectMessage(c.message);
        data::RecUpdate(w);
        EXPECT_EQ(firstMessage(), c.message);
        if (!c.message.isEmpty()) {
            // FieldErrorControl may be null when no field was reported. An empty name then makes
            // the comparison fail with a readable result instead of a crash.
            EXPECT_EQ(data::FieldErrorControl ? data::FieldErrorControl->objectName() : QString(), c.control);
        }
        // One row or none is exact only because the table is emptied at the end of each round.
        EXPECT_EQ(database.count(QStringLiteral("Hyd_Fattura")), c.message.isEmpty() ? 1 : 0);
        database.db().Execute(QStringLiteral("DELETE FROM Hyd_Fattura;"));
        // The field error is kept outside the window and refers to one of its controls, so it is
        // restored while that control still exists, before the window is deleted.
        data::FieldErrorRestore();
        delete windows.Loaded(QStringLiteral("frmHydFattura"));
    }
}

// Shown on each invoice as it is reached, never while the values are typed.
TEST_F(InvoiceWindowTest, TheConsumptionOfThePeriod) {
    // RollOverOnFourDigits goes from 9990 to 10 on a register that restarts after 9999: 10000 -
    // 9990 + 10 = 20. A missing start counts as zero, so 50 gives 50, and two missing values give
    // 0 rather than an empty label.
    const struct {
        const char* name;
        dao::Variant dal, al;
        QString consumo;
    } cases[] = {
        {"Plain", dao::Variant(120), dao::Variant(125), QStringLiteral("5")},
        {"RollOverOnFourDigits", dao::Variant(9990), dao::Variant(10), QStringLiteral("20")},
        {"NoStart", dao::Variant::Null(), dao::Variant(50), QStringLiteral("50")},
        {"NoValues", dao::Variant::Null(), dao::Variant::Null(), QStringLiteral("0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        database.insert(QStringLiteral("Hyd_Fattura"),
                        {QStringLiteral("Id Misuratore generale"), QStringLiteral("Importo"),
                         QStringLiteral("Lettura dal (Mc)"), QStringLiteral("Lettura al (Mc)")},
                        {dao::Variant(g1.toInt()), dao::Variant(1), c.dal, c.al});
        frmHydFattura& w = invoiceWindow();
        EXPECT_EQ(w.txtLetturaDalMc->MaxLength(), 4);
        EXPECT_EQ(w.lblConsumo->text(), c.consumo);
        // Typing 7 over the end value must leave the label as it was, since the figure belongs to
        // the stored invoice.
        w.txtLetturaAlMc->setText(QStringLiteral("7"));
        EXPECT_EQ(w.lblConsumo->text(), c.consumo);
        // The typed 7 is not meant to be saved, so the box is marked unchanged before its window
        // is deleted.
        w.txtLetturaAlMc->setDataChanged(false);
        delete windows.Loaded(QStringLiteral("frmHydFattura"));
        database.db().Execute(QStringLiteral("DELETE FROM Hyd_Fattura;"));
    }
}

// "Nuovo" chosen in the Record menu shows nothing of the invoice shown
// before: neither its header nor the consumption of its period.
TEST_F(InvoiceWindowTest, NuovoShowsNothingOfTheInvoiceBefore) {
    database.insert(QStringLiteral("Hyd_Fattura"),
                    {QStringLiteral("Id Misuratore generale"), QStringLiteral("Importo"), QStringLiteral("Fattura"),
                     QStringLiteral("Lettura dal (Mc)"), QStringLiteral("Lettura al (Mc)")},
                    {dao::Variant(g1.toInt()), dao::Variant(1), dao::Variant(QStringLiteral("Acqua")), dao::Variant(100),
                     dao::Variant(600)});
    frmHydFattura& w = invoiceWindow();
    // 600 - 100 = 500. Both asserts make sure that there is something on show first, otherwise the
    // zero and the empty header expected later would prove nothing.
    ASSERT_EQ(w.lblConsumo->text(), "500");
    ASSERT_EQ(w.lblTestata()->text(), "Acqua");
    main.mnRecItem(main.iRecAddNew)->trigger();
    EXPECT_EQ(w.lblConsumo->text(), "0");
    EXPECT_EQ(w.lblTestata()->text(), "");
}

TEST_F(InvoiceWindowTest, AFiveDigitMeterTakesFiveCharactersAndItsOwnReadings) {
    const QString g5 = addGeneralMeter(condominio, QStringLiteral("U5"));
    // addGeneralMeter stores 4 digits, so the fifth is set directly in the table before the window
    // loads the meter.
    database.db().Execute(
        QStringLiteral("UPDATE [Hyd_Misuratore generale] SET [Numero di cifre intere]=5 WHERE [Id Misuratore generale]=") + g5);
    frmHydFattura& w = invoiceWindow();
    w.SelectMisuratoreGenerale(kG1);
    QStringList readings;
    for (int i = 0; i < w.dbcmbLettura->count(); ++i) readings << w.dbcmbLettura->itemText(i);
    // The latest reading comes first, and the one of 1 May is missing because it belongs to G2.
    EXPECT_EQ(readings, QStringList({"Lettura in data 10/04/2026", "Lettura in data 10/01/2026"}));
    w.SelectMisuratoreGenerale(QStringLiteral("ACEA UTENZA: U5 - "));
    EXPECT_EQ(w.txtLetturaDalMc->MaxLength(), 5);
    EXPECT_EQ(w.txtLetturaAlMc->MaxLength(), 5);
    // U5 has no readings, so choosing it must also empty the list left by G1.
    EXPECT_EQ(w.dbcmbLettura->count(), 0);
}

TEST_F(InvoiceWindowTest, ALinkedInvoiceKeepsItsMeterUntilTheReadingIsCleared) {
    const QString linked = invoice(g1, apr, QDate(2026, 4, 20));
    frmHydFattura& w = invoiceWindow();
    EXPECT_EQ(w.dbcmbLettura->Text(), "Lettura in data 10/04/2026");
    EXPECT_FALSE(w.dbcmbMisuratoreGenerale->isEnabled());
    // Clearing the combo is not enough by itself: the checks that follow look at the state after
    // the save, when the link is stored as Null and the meter is free again.
    w.dbcmbLettura->setText(QString());
    data::RecUpdate(w);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(field(linked, QStringLiteral("Id Lettura")), "null");
    EXPECT_TRUE(w.dbcmbMisuratoreGenerale->isEnabled());
}

}  // namespace

namespace {

struct SavedFormatCase {
    const char* name;
    bool invoice;  // the invoice's amount, else the reading's service cost
    const char* typed;
    const char* shown;
};

// GoogleTest finds this overload by the type of its argument and prints the case by its name
// instead of dumping its bytes.
void PrintTo(const SavedFormatCase& c, std::ostream* out) { *out << c.name; }

class SavedFormatTest : public InvoiceTest, public ::testing::WithParamInterface<SavedFormatCase> {};

// An amount typed over a stored record and saved shows in its format, as
// the record shows after a move.
TEST_P(SavedFormatTest, AnAmountShowsInItsFormatAfterASave) {
    invoice(g1, QString(), QDate(2026, 3, 1));
    forms::TextBox* box = GetParam().invoice ? invoiceWindow().txtImporto : window().txtCostoDelServizio;
    box->setFocus();
    // With the old amount selected, the first key replaces it instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, QString::fromUtf8(GetParam().typed));
    main.mnRecItem(main.iRecUpdate)->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
    EXPECT_EQ(box->Text(), GetParam().shown);
}

// The point typed as decimal separator shows as a comma after the save. The amount 1234.5 also
// covers the thousands separator, and a plain 0 must still gain its two decimals.
INSTANTIATE_TEST_SUITE_P(Cases, SavedFormatTest,
                         ::testing::Values(SavedFormatCase{"ServiceCost", false, "150.5", "150,50"},
                                           SavedFormatCase{"ServiceCostZero", false, "0", "0,00"},
                                           SavedFormatCase{"InvoiceAmount", true, "1234.5", "1.234,50"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
