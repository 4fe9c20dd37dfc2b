/*
 * Drives the supplier window through its controls, grids and record commands, then reads the
 * tables back to see what was stored. The fixture seeds the default fees and bands first; a test
 * then adds suppliers, opens the window, edits it and saves with RecUpdate or deletes with
 * RecDelete. Answers to dialogs are queued before the call that asks for them, and messages are
 * checked after it. Fees and bands are compared as one string of number and name pairs.
 */
#include "water/setup/frmHydFornitore.h"

#include "WaterFixture.h"

#include "data/ui/RecordCommands.h"
#include "platform/dao/Connection.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

namespace {

using water::setup::frmHydFornitore;

// Two default fees and two default bands, each list numbered with a gap.
class WaterSupplierTest : public WaterTest {
protected:
    WaterSupplierTest() {
        // The fees take 1 and 4 and the bands 2 and 3, so a copy that renumbered its rows from 1
        // would not match the expected strings.
        defaultRow(QStringLiteral("Hyd_Canone (default)"), QStringLiteral("Canone"), 1, QStringLiteral("Quota fissa"));
        defaultRow(QStringLiteral("Hyd_Canone (default)"), QStringLiteral("Canone"), 4, QStringLiteral("Depurazione"));
        defaultRow(QStringLiteral("Hyd_Fascia (default)"), QStringLiteral("Fascia"), 2, QStringLiteral("Base"));
        defaultRow(QStringLiteral("Hyd_Fascia (default)"), QStringLiteral("Fascia"), 3, QStringLiteral("Eccedenza"));
    }

    void defaultRow(const QString& table, const QString& field, int progressivo, const QString& name) {
        database.insert(table, {QStringLiteral("Progressivo"), field}, {dao::Variant(progressivo), dao::Variant(name)});
    }
    // This member hides the base's template of the same name, so the call has to be qualified.
    frmHydFornitore& open() { return RegistryTest::open<frmHydFornitore>(QStringLiteral("frmHydFornitore")); }

    // A supplier's fees or bands as "Progressivo:name", in that order.
    QString rows(const QString& table, const QString& field, const QString& supplier) const {
        QStringList shown;
        // The name is the second sort key, so rows sharing a number still come out in a fixed
        // order. A supplier with fees 4 and 1 reads "1:Quota fissa 4:Depurazione", and one without
        // rows reads as an empty string.
        auto rs = database.db().OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [Id Fornitore]=%2 ORDER BY "
                                                             "[Progressivo], [%3];")
                                                  .arg(table, supplier, field),
                                              dao::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            shown << rs->Value(QStringLiteral("Progressivo")).toString() + QLatin1Char(':') + rs->Value(field).toString();
        return shown.join(QLatin1Char(' '));
    }
    QString fees(const QString& supplier) const { return rows(QStringLiteral("Hyd_Canone"), QStringLiteral("Canone"), supplier); }
    QString bands(const QString& supplier) const { return rows(QStringLiteral("Hyd_Fascia"), QStringLiteral("Fascia"), supplier); }

    void saveNew(frmHydFornitore& window, const QString& supplier) {
        // With no supplier to show, the window can already stand on a new record after opening, so
        // a new one is asked for only when it does not.
        if (window.Data()->EditMode() != dao::dbEditAdd) data::RecAddNew(window);
        window.dbcmbFornitore->setText(supplier);
        data::RecUpdate(window);
    }
    QString meterOf(const QString& condominium, const QString& supplier) {
        // The user number is "N" and the supplier's id, so supplier 3 gets "N3" in whichever
        // condominium the meter is.
        return database.insert(QStringLiteral("Hyd_Misuratore generale"),
                               {QStringLiteral("Id Condominio"), QStringLiteral("Id Fornitore"), QStringLiteral("Numero utente")},
                               {dao::Variant(condominium.toInt()), dao::Variant(supplier.toInt()),
                                dao::Variant(QStringLiteral("N") + supplier)});
    }
    // Record.Elimina with the engine's question and the window's own answered.
    void deleteAnswering(frmHydFornitore& window, dialogs::Answer answer) {
        // The answers are used in the order they are queued, so the one that varies has to come
        // second.
        dialogs.answer(dialogs::Answer::Yes).answer(answer);
        data::RecDelete(window);
    }
};

TEST_F(WaterSupplierTest, ANewSupplierGetsEveryDefaultWithItsProgressivo) {
    // Without a water record the window opens on a new record: the supplier can be chosen, but the
    // bands wait until it is saved.
    const QString acea = addSupplier(QStringLiteral("ACEA"), condominio, false);
    auto& window = open();
    EXPECT_FALSE(window.dbcmbFornitore->Locked());
    EXPECT_FALSE(window.dbgFascia->isEnabled());
    saveNew(window, QStringLiteral("ACEA"));
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Fornitore")), 1);
    // Both lists keep the numbers of the defaults, gaps included.
    EXPECT_EQ(fees(acea), "1:Quota fissa 4:Depurazione");
    EXPECT_EQ(bands(acea), "2:Base 3:Eccedenza");
    EXPECT_TRUE(window.dbgFascia->isEnabled());
    EXPECT_EQ(window.dbgCanone->RowCount(), 2);
    // The supplier of a stored record cannot change.
    EXPECT_TRUE(window.dbcmbFornitore->Locked());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The fields need more width than the window's design size: it opens wide enough for the "..." beside the supplier.
TEST_F(WaterSupplierTest, TheWindowHoldsTheButtonBesideTheSupplierAndEveryColumnOfBothLists) {
    QMdiArea area;
    area.resize(1280, 780);
    area.show();
    auto* window = new frmHydFornitore;
    QMdiSubWindow* frame = area.addSubWindow(window);
    // The window is created by hand rather than through open(), so it sits in a real frame whose
    // width can be measured.
    window->Load();
    frame->show();
    // Positions and sizes are read only after the pending layout events have run.
    QApplication::processEvents();
    // The button's right edge is converted to the frame's coordinates, so it can be compared with
    // the frame's width.
    const QPoint buttonRight = window->cmdApriFornitore->mapTo(frame, QPoint(window->cmdApriFornitore->width(), 0));
    EXPECT_LE(buttonRight.x(), frame->width());
    for (forms::DbGrid* grid : {window->dbgFascia, window->dbgCanone}) {
        // Each grid's page is brought to the front before measuring, since a hidden tab page need
        // not have its final size. A scroll bar maximum of 0 means that no column is cut off.
        window->SSTab->setCurrentWidget(grid->parentWidget());
        QApplication::processEvents();
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << grid->objectName().toStdString();
    }
}

TEST_F(WaterSupplierTest, FeesAndBandsAreDecidedApart) {
    const QString acea = addSupplier(QStringLiteral("ACEA"), condominio);
    // The supplier starts with one fee of its own and no bands. The save has to leave the fees
    // alone and still fill the bands.
    database.insert(QStringLiteral("Hyd_Canone"), {QStringLiteral("Id Fornitore"), QStringLiteral("Progressivo"),
                                                   QStringLiteral("Canone")},
                    {dao::Variant(acea.toInt()), dao::Variant(1), dao::Variant(QStringLiteral("Propria"))});
    auto& window = open();
    window.txtNota->setText(QStringLiteral("nota"));
    data::RecUpdate(window);
    EXPECT_EQ(fees(acea), "1:Propria");
    EXPECT_EQ(bands(acea), "2:Base 3:Eccedenza");

    // All its fees deleted, the next save brings the default fees back.
    while (window.dbgCanone->RowCount() > 0) {
        // The rows below move up after a delete, so row 0 is the next one each time. Each delete
        // takes one confirmation, and the ASSERT ends the test on a refusal, which would otherwise
        // keep the loop running forever.
        window.dbgCanone->setRow(0);
        dialogs.answer(dialogs::Answer::Yes);
        ASSERT_TRUE(window.dbgCanone->DeleteRow());
    }
    // The text differs from the first note, so the record has a change to save.
    window.txtNota->setText(QStringLiteral("altra nota"));
    data::RecUpdate(window);
    EXPECT_EQ(fees(acea), "1:Quota fissa 4:Depurazione");
    EXPECT_EQ(bands(acea), "2:Base 3:Eccedenza");
}

// The first band typed for a supplier without bands, then the record saved:
// the row is kept, and the defaults only fill what is still empty.
TEST_F(WaterSupplierTest, TheFirstBandTypedIsWrittenByTheSave) {
    const QString acea = addSupplier(QStringLiteral("ACEA"), condominio);
    auto& window = open();
    forms::DbGrid& grid = *window.dbgFascia;
    grid.setRow(0);
    // Column 3 holds the band's name and column 4 its cost, typed here with a decimal comma. The
    // row is left pending in the grid, and saving the record has to write it.
    grid.setCellValue(0, 3, dao::Variant(QStringLiteral("Agevolata")));
    grid.setCellValue(0, 4, dao::Variant(QStringLiteral("0,5")));
    data::RecUpdate(window);
    // The typed band gets number 1. With the band list no longer empty, Base and Eccedenza stay
    // out, while the empty fee list still receives both defaults.
    EXPECT_EQ(bands(acea), "1:Agevolata");
    EXPECT_EQ(fees(acea), "1:Quota fissa 4:Depurazione");
    EXPECT_EQ(grid.RowCount(), 1);
}

TEST_F(WaterSupplierTest, ASupplierAlreadyPresentIsRefused) {
    // This ACEA already has its water record, so adding it again must leave the count at 1.
    addSupplier(QStringLiteral("ACEA"), condominio);
    auto& window = open();
    expectMessage(QStringLiteral("x"));
    saveNew(window, QStringLiteral("ACEA"));
    EXPECT_EQ(firstMessage(), "Il FORNITORE   -> ACEA <-   è già presente");
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Fornitore")), 1);
}

TEST_F(WaterSupplierTest, ABandTypedBeforeTheSupplierIsSavedIsRefused) {
    addSupplier(QStringLiteral("ACEA"), condominio, false);
    auto& window = open();
    // The supplier is chosen but not saved, so there is no water record the band could belong to.
    // The grid refuses the row and nothing reaches the table.
    window.dbcmbFornitore->setText(QStringLiteral("ACEA"));
    forms::DbGrid& grid = *window.dbgFascia;
    grid.setCellValue(0, 3, dao::Variant(QStringLiteral("Base")));
    expectMessage(QStringLiteral("x"));
    EXPECT_FALSE(grid.Update());
    EXPECT_EQ(firstMessage(), "ATTENZIONE!\r\nPrima di inserire gli altri canoni e fasce è indispensabile salvare i dati "
                              "del fornitore");
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Fascia")), 0);
}

TEST_F(WaterSupplierTest, AFailingBandCheckShowsTheBandsTab) {
    addSupplier(QStringLiteral("ACEA"), condominio);
    auto& window = open();
    // The other tab is put in front first, so index 0 at the end shows that the failing check
    // switched tabs.
    window.SSTab->setCurrentIndex(1);
    forms::DbGrid& grid = *window.dbgFascia;
    // The row after the last existing one is the grid's entry row.
    const int row = grid.RowCount();
    grid.setRow(row);
    // Only the name is filled in. The cost in column 4 stays empty, and that is the cell the grid
    // must move to.
    grid.setCellValue(row, 3, dao::Variant(QStringLiteral("Nuova")));
    expectMessage(QStringLiteral("x"));
    EXPECT_FALSE(grid.Update());
    EXPECT_EQ(firstMessage(), " Il campo COSTO FASCIA è obbligatorio");
    EXPECT_EQ(window.SSTab->currentIndex(), 0);
    EXPECT_EQ(grid.Col(), 4);
}

TEST_F(WaterSupplierTest, DeletingASharedSupplierRemovesOnlyTheLinkAndThisCondominiumsMeters) {
    const QString acea = addSupplier(QStringLiteral("ACEA"), condominio);
    // The link to a second condominium is what makes the supplier shared.
    const QString other = database.addCondominio(rossi, QStringLiteral("C02"));
    database.insert(QStringLiteral("Ana_Fornitore/Condominio"), {QStringLiteral("Id Condominio"), QStringLiteral("Id Fornitore")},
                    {dao::Variant(other.toInt()), dao::Variant(acea.toInt())});
    meterOf(condominio, acea);
    const QString kept = meterOf(other, acea);
    auto& window = open();
    // This save copies the default tariff, which has to survive the delete because the other
    // condominium still uses the supplier.
    window.txtNota->setText(QStringLiteral("nota"));
    data::RecUpdate(window);
    deleteAnswering(window, dialogs::Answer::Yes);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Fornitore/Condominio")), 1);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Fornitore")), 1);
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Fornitore")), 1);
    EXPECT_EQ(fees(acea), "1:Quota fissa 4:Depurazione");
    // One meter should be left, so the query needs no condition: its id has to be that of the
    // other condominium's meter.
    EXPECT_EQ(database.value(QStringLiteral("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale];")).toString(),
              kept);
    // The water record still exists, but the window lists only suppliers linked to its
    // condominium, and that link is gone.
    EXPECT_EQ(window.Data()->Recordset()->RecordCount(), 0);
}

TEST_F(WaterSupplierTest, DeletingAnUnsharedSupplierRemovesTheRegistrySupplierAndItsTariff) {
    const QString acea = addSupplier(QStringLiteral("ACEA"), condominio);
    meterOf(condominio, acea);
    auto& window = open();
    // Saving fills the fees and bands, so the zero counts below show that the tariff was deleted
    // and not merely absent.
    window.txtNota->setText(QStringLiteral("nota"));
    data::RecUpdate(window);
    deleteAnswering(window, dialogs::Answer::Yes);
    for (const char* table : {"Ana_Fornitore", "Ana_Fornitore/Condominio", "Hyd_Fornitore", "Hyd_Canone", "Hyd_Fascia",
                              "Hyd_Misuratore generale"})
        EXPECT_EQ(database.count(QString::fromUtf8(table)), 0) << table;
}

TEST_F(WaterSupplierTest, AnsweringNoOrAFailureDeletesNothing) {
    const QString acea = addSupplier(QStringLiteral("ACEA"), condominio);
    meterOf(condominio, acea);
    auto& window = open();
    // The engine's question is answered with Yes and the window's own with No, which must stop the
    // delete.
    deleteAnswering(window, dialogs::Answer::No);
    // From here on the database refuses to delete a meter, so the delete fails partway. Whatever
    // it removed before that point has to come back.
    database.db().connection().exec(QStringLiteral(
        "CREATE TRIGGER [no meter delete] BEFORE DELETE ON [Hyd_Misuratore generale] BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The third answer is for the error box, which deleteAnswering does not provide for.
    dialogs.answer(dialogs::Answer::Yes).answer(dialogs::Answer::Yes).answer(dialogs::Answer::Abort);
    data::RecDelete(window);
    for (const char* table : {"Ana_Fornitore", "Ana_Fornitore/Condominio", "Hyd_Fornitore", "Hyd_Misuratore generale"})
        EXPECT_EQ(database.count(QString::fromUtf8(table)), 1) << table;
}

}  // namespace

namespace {

// A registry supplier linked while the window is open is offered at its next
// activation and can be saved as a water supplier.
TEST_F(WaterSupplierTest, ASupplierLinkedWhileTheWindowIsOpenIsSaved) {
    auto& window = open();
    // With no active window recorded, ShowChild below counts as a new activation, which is when
    // the supplier list is read again.
    main.active = nullptr;
    const QString acea = addSupplier(QStringLiteral("ACEA"), condominio, false);
    main.ShowChild(window);
    window.dbcmbFornitore->setText(QStringLiteral("ACEA"));
    // The combo shows the name but is bound to the id. Getting the id back proves that the new
    // supplier is in its list.
    EXPECT_EQ(window.dbcmbFornitore->BoundText(), acea);
    data::RecUpdate(window);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Fornitore")), 1);
}

}  // namespace
