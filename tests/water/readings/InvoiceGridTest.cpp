/*
 * Drives the grid of invoices in the reading window by typing, picking, removing and leaving rows,
 * and checks both the grid and the table Hyd_Fattura. A test mostly stores its invoices first,
 * opens the window on the April reading, changes a row and then ends the change with Update,
 * DeleteRow or a move of the window. Until then the change is only pending, with DataChanged true
 * and nothing written. Expected messages and answers are set up before the step that raises them.
 */
#include "InvoiceFixture.h"

#include "data/ValueQueries.h"
#include "data/ui/RecordCommands.h"
#include "platform/dao/Database.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"
#include "support/GridTyping.h"
#include "water/readings/FattureDiRiferimento.h"
#include "water/readings/frmHydFattura.h"
#include "water/readings/frmHydLettura.h"

namespace {

using dialogs::Answer;
using Grid = water::readings::FattureDiRiferimento;
using water::readings::frmHydLettura;

const QString kUnlink =
    QStringLiteral("Elimina solo il collegamento\n\n(non comporta l'eliminazione della fattura)");
const QString kGone = QStringLiteral("La riga selezionata non esiste più: l'elenco viene ricaricato.");

class InvoiceGridTest : public InvoiceTest {
protected:
    // The reading window on the April reading of G1.
    frmHydLettura& onApril() {
        // April is reached by one step back from where the window opens, so this depends on the
        // order of the fixture's readings.
        frmHydLettura& w = window();
        data::RecMovePrevious(w);
        return w;
    }
    Grid& grid(frmHydLettura& w) { return *w.Fatture; }
    forms::DbGrid& dbg(frmHydLettura& w) { return *w.Fatture->dbgFatturaRiferimento; }
    // Gives the invoice keys in the order of the grid's rows; the line for a new row is not
    // counted by RowCount.
    QStringList keys(frmHydLettura& w) {
        QStringList shown;
        for (int row = 0; row < dbg(w).RowCount(); ++row) shown << dbg(w).CellText(row, Grid::ColIdFattura);
        return shown;
    }
    // Picks the invoice into the new-row line.
    void pick(frmHydLettura& w, const QString& chosen) {
        // The choice is set first because the scripted list opens and closes inside
        // SelezionaFattura. Rows count from 0, so RowCount() is the index of the new-row line.
        pickList.choice = chosen;
        dbg(w).setRow(dbg(w).RowCount());
        grid(w).SelezionaFattura();
    }
    QString linkedTo(const QString& invoice) { return field(invoice, QStringLiteral("Id Lettura")); }
};

TEST_F(InvoiceGridTest, AStoredReadingShowsItsInvoicesByIssueDateAndANewReadingNone) {
    // The later invoice is stored first, so the order of the keys alone could not give the
    // expected result. The January one has the same meter and is left out by its reading.
    const QString later = invoice(g1, apr, QDate(2026, 4, 30));
    const QString earlier = invoice(g1, apr, QDate(2026, 4, 12));
    invoice(g1, jan, QDate(2026, 1, 12));
    frmHydLettura& w = onApril();
    EXPECT_EQ(keys(w), QStringList({earlier, later}));
    EXPECT_EQ(dbg(w).CellText(0, Grid::ColDataEmissione), "12/04/2026");
    EXPECT_EQ(dbg(w).CellText(0, Grid::ColImporto), "100,00");
    // A stored reading without invoices has an empty grid that can still be typed in. A reading
    // just added has nothing stored to link an invoice to, so its grid is disabled.
    data::RecMoveLast(w);
    EXPECT_EQ(dbg(w).RowCount(), 0);
    EXPECT_TRUE(dbg(w).isEnabled());
    data::RecAddNew(w);
    EXPECT_EQ(dbg(w).RowCount(), 0);
    EXPECT_FALSE(dbg(w).isEnabled());
}

TEST_F(InvoiceGridTest, ARowTypedInTheNewLineIsANewInvoiceOfTheReading) {
    frmHydLettura& w = onApril();
    gridtyping::NewRow(dbg(w), {{Grid::ColNumeroFattura, dao::Variant(QStringLiteral("A1"))},
                                {Grid::ColImporto, dao::Variant(QStringLiteral("12,5"))}});
    ASSERT_TRUE(dbg(w).Update());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_EQ(database.count(QStringLiteral("Hyd_Fattura")), 1);
    const QString key = database.value(QStringLiteral("SELECT [Id Fattura] FROM Hyd_Fattura;")).toString();
    // The typed row held no key; after the write the grid shows the one the database gave it.
    EXPECT_EQ(keys(w), QStringList{key});
    EXPECT_EQ(linkedTo(key), apr);
    // The meter and the text "Fattura" were not typed: the grid supplies them when it writes a new
    // invoice.
    EXPECT_EQ(field(key, QStringLiteral("Id Misuratore generale")), g1);
    EXPECT_EQ(field(key, QStringLiteral("Fattura")), "Fattura");
    EXPECT_EQ(field(key, QStringLiteral("Importo")), "12,5");
    EXPECT_EQ(field(key, QStringLiteral("Data emissione")), "null");  // blank dates are Null
    EXPECT_EQ(field(key, QStringLiteral("SysUtente")).isEmpty(), false);
    // The next write of the row edits the same invoice.
    gridtyping::Paste(dbg(w), 0, Grid::ColImporto, dao::Variant(QStringLiteral("13")));
    ASSERT_TRUE(dbg(w).Update());
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Fattura")), 1);
    // The same invoice seen through its own window, where the amount 13 is shown with two
    // decimals.
    water::readings::frmHydFattura& invoices = invoiceWindow();
    EXPECT_EQ(invoices.txtNumeroFattura->Text(), "A1");
    EXPECT_EQ(invoices.txtImporto->Text(), "13,00");
}

TEST_F(InvoiceGridTest, ThePickListOffersTheMetersUnlinkedInvoicesOldestFirst) {
    // Inserted directly because `invoice` does not fill the period fields, which the link must
    // leave as they are. March is stored before February, so the list has to sort by date to offer
    // February first.
    const QString march = database.insert(
        QStringLiteral("Hyd_Fattura"),
        {QStringLiteral("Id Misuratore generale"), QStringLiteral("Data emissione"), QStringLiteral("Importo"),
         QStringLiteral("Lettura dal (Data)"), QStringLiteral("Lettura dal (Mc)"), QStringLiteral("Lettura al (Data)"),
         QStringLiteral("Lettura al (Mc)")},
        {dao::Variant(g1.toInt()), dao::Variant(QDate(2026, 3, 1)), dao::Variant(100), dao::Variant(QDate(2026, 1, 1)),
         dao::Variant(7), dao::Variant(QDate(2026, 3, 1)), dao::Variant(9)});
    const QString february = invoice(g1, QString(), QDate(2026, 2, 1));
    // Neither of these two may be offered: one is linked to the January reading already, the other
    // belongs to meter G2.
    invoice(g1, jan, QDate(2026, 1, 12));
    invoice(g2, QString(), QDate(2026, 1, 1));
    const auto period = [&] {
        QStringList values;
        for (const char* name : {"Lettura dal (Data)", "Lettura dal (Mc)", "Lettura al (Data)", "Lettura al (Mc)"})
            values << field(march, QString::fromUtf8(name));
        return values;
    };
    const QStringList before = period();
    frmHydLettura& w = onApril();
    pick(w, march);
    EXPECT_EQ(pickList.caption, "Seleziona fattura...Hyd_Fattura");
    EXPECT_EQ(pickList.offered, QStringList({february, march}));
    EXPECT_EQ(linkedTo(march), "null");  // nothing written before the row is left
    ASSERT_TRUE(dbg(w).Update());
    EXPECT_EQ(linkedTo(march), apr);
    EXPECT_EQ(keys(w), QStringList{march});
    // The reading saves after a pick: the list's table no longer owns the shared key.
    data::RecUpdate(w);
    EXPECT_EQ(firstMessage(), "");
    EXPECT_EQ(period(), before);
    // Guards the comparison above: two lists of "null" would be equal as well.
    EXPECT_EQ(before.value(1), "7");
    // March is linked by now, so February is the only invoice left to offer.
    pick(w, QString());
    EXPECT_EQ(pickList.offered, QStringList{february});
    EXPECT_FALSE(dbg(w).DataChanged());  // closed without a choice: the row as it was
    // The button of a row that holds an invoice does nothing.
    dbg(w).setRow(0);
    grid(w).SelezionaFattura();
    // Both come from the calls of `pick`; a third would mean that the list had opened on the
    // filled row.
    EXPECT_EQ(pickList.shown, 2);
}

TEST_F(InvoiceGridTest, ARowFailingItsChecksIsNotWritten) {
    // Each case breaks a single rule. The first has a valid amount, so only its dates, the 9th
    // before the 10th, can stop it; the other two leave the dates blank, which is allowed.
    // Messages are compared in full, including the leading space of the amount ones.
    const struct {
        const char* name;
        QString emissione, scadenza, importo;
        QString message;
        int col;
    } cases[] = {
        {"DueBeforeIssued", QStringLiteral("10/02/2026"), QStringLiteral("09/02/2026"), QStringLiteral("1"),
         QStringLiteral("La data di scadenza non può essere antecedente alla data di emissione"), Grid::ColDataEmissione},
        {"NoAmount", {}, {}, {}, QStringLiteral(" Il campo IMPORTO è obbligatorio"), Grid::ColImporto},
        {"AmountNotANumber", {}, {}, QStringLiteral("dieci"), QStringLiteral(" Il campo IMPORTO deve essere numerico"),
         Grid::ColImporto},
    };
    frmHydLettura& w = onApril();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        gridtyping::NewRow(dbg(w), {{Grid::ColDataEmissione, dao::Variant(c.emissione)},
                                    {Grid::ColDataScadenza, dao::Variant(c.scadenza)},
                                    {Grid::ColImporto, dao::Variant(c.importo)}});
        expectMessage(c.message);
        EXPECT_FALSE(dbg(w).Update());
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        // The grid moves to the column at fault; for the two dates that is the issue date, not the
        // due date.
        EXPECT_EQ(dbg(w).Col(), c.col);
        EXPECT_EQ(database.count(QStringLiteral("Hyd_Fattura")), 0);
        // Drops the refused row, which would otherwise still be pending when the next case types
        // its own.
        dbg(w).setDataChanged(false);
    }
}

TEST_F(InvoiceGridTest, RemovingARowOnlyUnlinksItsInvoice) {
    const QString linked = invoice(g1, apr, QDate(2026, 4, 20));
    frmHydLettura& w = onApril();
    dbg(w).setRow(0);
    // Answering No keeps both the row and the link; the same question is then answered with Yes.
    dialogs.answer(Answer::No);
    EXPECT_FALSE(dbg(w).DeleteRow());
    EXPECT_EQ(dialogs.messages(), QStringList{kUnlink});
    EXPECT_EQ(keys(w), QStringList{linked});
    EXPECT_EQ(linkedTo(linked), apr);
    dialogs.answer(Answer::Yes);
    EXPECT_TRUE(dbg(w).DeleteRow());
    EXPECT_EQ(dbg(w).RowCount(), 0);
    // The row has left the grid, yet the invoice is still stored, now without a reading.
    EXPECT_EQ(linkedTo(linked), "null");
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Fattura")), 1);
    // Being unlinked, the invoice is on offer again. The empty choice closes the list without
    // linking it.
    pick(w, QString());
    EXPECT_EQ(pickList.offered, QStringList{linked});
}

TEST_F(InvoiceGridTest, ARowWhoseInvoiceWasDeletedMeanwhileIsReloadedAway) {
    const QString gone = invoice(g1, apr, QDate(2026, 4, 20));
    const QString kept = invoice(g1, apr, QDate(2026, 4, 21));
    const struct {
        const char* name;
        bool removing;  // else the row is edited and left
    } cases[] = {{"Edited", false}, {"Removed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // The window is opened before the delete, so its grid still holds the row of an invoice
        // that is no longer stored.
        frmHydLettura& w = onApril();
        database.db().Execute(QStringLiteral("DELETE FROM Hyd_Fattura WHERE [Id Fattura]=") + gone);
        dbg(w).setRow(0);
        if (c.removing) {
            // Removing asks its question before it finds the invoice gone, so this case needs an
            // answer as well as the message. That is also why only the last message is compared
            // below.
            dialogs.answer(Answer::Yes);
            expectMessage(kGone);
            dbg(w).DeleteRow();
        } else {
            gridtyping::Paste(dbg(w), 0, Grid::ColImporto, dao::Variant(QStringLiteral("5")));
            expectMessage(kGone);
            dbg(w).Update();
        }
        EXPECT_EQ(dialogs.messages().last(), kGone);
        EXPECT_EQ(dialogs.shown().back().icon, dialogs::Icon::Information);
        EXPECT_EQ(dialogs.shown().back().title, "Hydrova");
        EXPECT_EQ(database.count(QStringLiteral("Hyd_Fattura")), 1);
        EXPECT_EQ(keys(w), QStringList{kept});
        EXPECT_FALSE(dbg(w).DataChanged());
        // Closes the window and stores the invoice again under the same key, so the next case
        // starts from the same two rows and `gone` still names one of them.
        delete windows.Loaded(QStringLiteral("frmHydLettura"));
        database.insert(QStringLiteral("Hyd_Fattura"),
                        {QStringLiteral("Id Fattura"), QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Lettura"),
                         QStringLiteral("Data emissione"), QStringLiteral("Importo")},
                        {dao::Variant(gone.toInt()), dao::Variant(g1.toInt()), dao::Variant(apr.toInt()),
                         dao::Variant(QDate(2026, 4, 20)), dao::Variant(100)});
    }
}

TEST_F(InvoiceGridTest, AnInvalidPendingRowStopsAnActivationAndAMove) {
    const QString message = QStringLiteral(" Il campo IMPORTO è obbligatorio");
    frmHydLettura& w = onApril();
    // A row with only a note has no amount, so it cannot pass its checks.
    gridtyping::NewRow(dbg(w), {{Grid::ColNota, dao::Variant(QStringLiteral("senza importo"))}});
    // Brings another child window to the front, so that ShowChild below has to activate the
    // reading window again.
    open<QWidget>(QStringLiteral("frmAnaPalazzina"));
    dialogs.clear();
    expectMessage(message);
    main.ShowChild(w);
    EXPECT_EQ(dialogs.messages(), QStringList{message});
    EXPECT_TRUE(dbg(w).DataChanged());
    dialogs.clear();
    expectMessage(message);  // the grid's row is saved without asking, after its checks
    data::RecMovePrevious(w);
    EXPECT_EQ(dialogs.messages().last(), message);
    // The refused move leaves the window on April, with the row still pending and nothing stored.
    EXPECT_EQ(w.IdLettura(), apr);
    EXPECT_TRUE(dbg(w).DataChanged());
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Fattura")), 0);
    // Drops the row, so that no change is pending when the windows are deleted.
    dbg(w).setDataChanged(false);
    delete windows.Loaded(QStringLiteral("frmAnaPalazzina"));
}

// Compares two ways to the same figures: the sum of the grid's cells, and queries on the table by
// reading. The January invoice must be in neither; with its 7 the sum would be 127.5.
TEST_F(InvoiceGridTest, TheApportionmentsFiguresMatchTheGrid) {
    invoice(g1, apr, QDate(2026, 4, 20), 100.5);
    invoice(g1, apr, QDate(2026, 4, 21), 20);
    invoice(g1, jan, QDate(2026, 1, 21), 7);
    frmHydLettura& w = onApril();
    double sum = 0;
    for (int row = 0; row < dbg(w).RowCount(); ++row) sum += dbg(w).CellValue(row, Grid::ColImporto).toDouble();
    const QString criteria = QStringLiteral("[Id Lettura]=") + apr;
    EXPECT_EQ(data::GetValueCount(QStringLiteral("Hyd_Fattura"), QStringLiteral("Id Lettura"), criteria),
              dbg(w).RowCount());
    EXPECT_DOUBLE_EQ(data::GetValueSum(QStringLiteral("Hyd_Fattura"), QStringLiteral("Importo"), criteria).toDouble(), sum);
    // 100.5 + 20. The fixed figure keeps two equal but wrong sums, such as two zeros, from
    // passing.
    EXPECT_DOUBLE_EQ(sum, 120.5);
}

}  // namespace
