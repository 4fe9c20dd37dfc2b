#include "support/ProgramFixture.h"

#include "data/Conversions.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "shell/frmMain.h"
#include "tools/frmFoglioDati.h"
#include "water/readings/FattureDiRiferimento.h"
#include "water/readings/frmHydFattura.h"
#include "water/readings/frmHydLettura.h"

#include <QDate>
#include <QPushButton>

namespace {

using water::readings::frmHydFattura;
using water::readings::frmHydLettura;

// A condominium with two general meters of one water supplier, "U1" and "U2";
// reading 1 of U1, with no register values and no invoice yet; invoice F-2 of
// U1, linked to no reading.
class LinkedInvoiceTest : public ::testing::Test, public ProgramFixture {
protected:
    LinkedInvoiceTest() {
        Load();
        const QString condominio = AddCondominio();
        const QString supplier =
            Insert(QStringLiteral("Ana_Fornitore"), {QStringLiteral("Ragione sociale"), QStringLiteral("Fornitore")},
                   {dao::Variant(QStringLiteral("ACEA")), dao::Variant(QStringLiteral("ACEA"))});
        Insert(QStringLiteral("Hyd_Fornitore"), {QStringLiteral("Id Fornitore")}, {dao::Variant(supplier.toInt())});
        const auto meter = [&](const QString& number) {
            return Insert(QStringLiteral("Hyd_Misuratore generale"),
                          {QStringLiteral("Id Condominio"), QStringLiteral("Id Fornitore"), QStringLiteral("Numero utente"),
                           QStringLiteral("Numero di cifre intere")},
                          {dao::Variant(condominio.toInt()), dao::Variant(supplier.toInt()), dao::Variant(number),
                           dao::Variant(4)});
        };
        u1 = meter(QStringLiteral("U1"));
        u2 = meter(QStringLiteral("U2"));
        reading = Insert(QStringLiteral("Hyd_Lettura"),
                         {QStringLiteral("Id Misuratore generale"), QStringLiteral("Lettura"), QStringLiteral("Data"),
                          QStringLiteral("Costo del servizio")},
                         {dao::Variant(u1.toInt()), dao::Variant(QStringLiteral("Lettura 1")),
                          dao::Variant(QDate(2026, 1, 10)), dao::Variant(10.0)});
        invoice = Insert(QStringLiteral("Hyd_Fattura"),
                         {QStringLiteral("Id Misuratore generale"), QStringLiteral("Fattura"),
                          QStringLiteral("Data emissione"), QStringLiteral("Importo")},
                         {dao::Variant(u1.toInt()), dao::Variant(QStringLiteral("F-2")), dao::Variant(QDate(2026, 2, 1)),
                          dao::Variant(100.0)});
        main = &Start();
        user = std::make_unique<UserDriver>(*main, dialogs);
    }

    // The invoice's stored field, "" for Null.
    QString stored(const QString& field) const {
        return data::CnvNullInStr(Db().OpenRecordset(QStringLiteral("SELECT [") + field + QStringLiteral("] FROM Hyd_Fattura WHERE [Id Fattura]=") +
                                  invoice)
                                      ->Fields(0)
                                      .Value());
    }
    frmHydFattura& openInvoices() {
        EXPECT_TRUE(user->Menu(QStringLiteral("Acqua > Fatture")));
        auto* window = dynamic_cast<frmHydFattura*>(main->ActiveForm());
        EXPECT_TRUE(window);
        return *window;
    }
    frmHydLettura& openReadings() {
        EXPECT_TRUE(user->Menu(QStringLiteral("Acqua > Lettura dei consumi")));
        auto* window = dynamic_cast<frmHydLettura*>(main->ActiveForm());
        EXPECT_TRUE(window);
        return *window;
    }
    // On the reading's tab of invoices, F-2 picked from the list of the
    // meter's unlinked invoices into the new-row line, as yet unwritten.
    void pickInvoice(frmHydLettura& readings) {
        ASSERT_TRUE(UserDriver::ClickTab(readings, QStringLiteral("Fatture di riferimento")));
        forms::DbGrid& grid = *readings.Fatture->dbgFatturaRiferimento;
        UserDriver::WhenShown<tools::frmFoglioDati>(
            [](tools::frmFoglioDati& list) { UserDriver::Click(list.cmdChiudi[0]); });
        ASSERT_TRUE(UserDriver::ClickCellButton(grid, grid.RowCount(), QStringLiteral("Fattura")));
        ASSERT_TRUE(grid.DataChanged());
    }

    // F-2 linked to reading 1 in the reading window and saved there, then
    // the invoice window made active again through "Finestra".
    void linkInReadingWindow(frmHydFattura& invoices) {
        frmHydLettura& readings = openReadings();
        pickInvoice(readings);
        ASSERT_TRUE(user->Toolbar(QStringLiteral("Salva")));
        ASSERT_EQ(stored(QStringLiteral("Id Lettura")), reading);
        ASSERT_TRUE(user->Window(invoices.Caption()));
        ASSERT_EQ(main->ActiveForm(), &invoices);
    }

    QString u1, u2, reading, invoice;
    shell::frmMain* main = nullptr;
    std::unique_ptr<UserDriver> user;
};

// The invoice window stays open on F-2 while the reading window links F-2 to
// reading 1 and saves. Back in the invoice window through "Finestra", it
// shows reading 1 with the meter locked, and after its own Salva too.
TEST_F(LinkedInvoiceTest, TheInvoiceWindowShowsTheLinkMadeInTheReadingWindow) {
    frmHydFattura& invoices = openInvoices();
    ASSERT_EQ(invoices.txtFattura->Text(), "F-2");
    ASSERT_TRUE(invoices.dbcmbLettura->Text().isEmpty());
    ASSERT_TRUE(invoices.dbcmbMisuratoreGenerale->isEnabled());

    ASSERT_NO_FATAL_FAILURE(linkInReadingWindow(invoices));
    EXPECT_TRUE(invoices.dbcmbLettura->Text().startsWith("Lettura 1 in data ")) << invoices.dbcmbLettura->Text().toStdString();
    EXPECT_EQ(invoices.dbcmbLettura->BoundText(), reading);
    EXPECT_FALSE(invoices.dbcmbMisuratoreGenerale->isEnabled());
    ASSERT_TRUE(user->Toolbar(QStringLiteral("Salva")));
    EXPECT_EQ(invoices.dbcmbLettura->BoundText(), reading);
    EXPECT_FALSE(invoices.dbcmbMisuratoreGenerale->isEnabled());
    EXPECT_EQ(stored(QStringLiteral("Id Lettura")), reading);
    EXPECT_EQ(stored(QStringLiteral("Id Misuratore generale")), u1);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// Whatever the screen showed: F-2 is linked to reading 1 behind the open
// invoice window (as another user of the same file links it), the user picks
// meter U2 and saves; the save is refused and the invoice stays on U1.
TEST_F(LinkedInvoiceTest, ALinkedInvoiceIsNotMovedToAnotherMeter) {
    frmHydFattura& invoices = openInvoices();
    Db().Execute(QStringLiteral("UPDATE Hyd_Fattura SET [Id Lettura] = ") + reading +
                 QStringLiteral(" WHERE [Id Fattura] = ") + invoice + QStringLiteral(";"));
    ASSERT_TRUE(UserDriver::Choose(invoices.dbcmbMisuratoreGenerale, QStringLiteral("ACEA UTENZA: U2 - ")));
    dialogs.answer(dialogs::Answer::Ok);
    ASSERT_TRUE(user->Toolbar(QStringLiteral("Salva")));
    EXPECT_EQ(dialogs.messages(),
              QStringList{"La fattura è collegata a una lettura: il misuratore non può essere cambiato"});
    EXPECT_EQ(stored(QStringLiteral("Id Misuratore generale")), u1);
    EXPECT_EQ(stored(QStringLiteral("Id Lettura")), reading);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// F-2's meter changed to U2 and a note typed, neither saved; the reading
// window links the invoice to reading 1 meanwhile. Back through "Finestra",
// the window gives the meter change up, since a linked invoice keeps its
// meter: it shows U1, locked, reading 1 and the time of the link's write, and
// keeps the note; Salva then writes the note, with no refusal.
TEST_F(LinkedInvoiceTest, AMeterChangeLeftUnsavedIsGivenUpOnceTheInvoiceIsLinkedElsewhere) {
    frmHydFattura& invoices = openInvoices();
    ASSERT_TRUE(UserDriver::Choose(invoices.dbcmbMisuratoreGenerale, QStringLiteral("ACEA UTENZA: U2 - ")));
    UserDriver::Type(invoices.txtNota, QStringLiteral("da verificare"));

    ASSERT_NO_FATAL_FAILURE(linkInReadingWindow(invoices));
    EXPECT_EQ(invoices.dbcmbMisuratoreGenerale->BoundText(), u1);
    EXPECT_EQ(invoices.dbcmbMisuratoreGenerale->Text(), "ACEA UTENZA: U1 - ");
    EXPECT_FALSE(invoices.dbcmbMisuratoreGenerale->isEnabled());
    EXPECT_TRUE(invoices.dbcmbLettura->Text().startsWith("Lettura 1 in data ")) << invoices.dbcmbLettura->Text().toStdString();
    EXPECT_EQ(invoices.txtNota->Text(), "da verificare");
    ASSERT_FALSE(stored(QStringLiteral("SysDataOra")).isEmpty());
    EXPECT_EQ(invoices.txtSysDataOra()->Caption(), stored(QStringLiteral("SysDataOra")));

    ASSERT_TRUE(user->Toolbar(QStringLiteral("Salva")));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(stored(QStringLiteral("Id Misuratore generale")), u1);
    EXPECT_EQ(stored(QStringLiteral("Id Lettura")), reading);
    EXPECT_EQ(stored(QStringLiteral("Nota")), "da verificare");
    EXPECT_EQ(invoices.txtSysDataOra()->Caption(), stored(QStringLiteral("SysDataOra")));
    EXPECT_TRUE(invoices.dbcmbLettura->Text().startsWith("Lettura 1 in data "));
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// A picked invoice locks the reading's meter; Esc drops the pick, and the
// reading, without rows again, may change its meter at once.
TEST_F(LinkedInvoiceTest, EscAfterAPickedInvoiceUnlocksTheMeter) {
    frmHydLettura& readings = openReadings();
    ASSERT_TRUE(readings.dbcmbMisuratoreGenerale->isEnabled());
    pickInvoice(readings);
    ASSERT_FALSE(readings.dbcmbMisuratoreGenerale->isEnabled());
    UserDriver::Keys(QStringLiteral("\x1b"));
    EXPECT_FALSE(readings.Fatture->dbgFatturaRiferimento->DataChanged());
    EXPECT_TRUE(readings.dbcmbMisuratoreGenerale->isEnabled());
    EXPECT_EQ(stored(QStringLiteral("Id Lettura")), "");
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

}  // namespace
