#include "support/ProgramFixture.h"

#include "data/ui/RowVanished.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"
#include "shell/frmMain.h"
#include "water/setup/frmHydImpegnoMinimo.h"

#include <QTest>

namespace {

using water::setup::frmHydImpegnoMinimo;

// Staircase A with two units, served by a meter of ACEA, whose band "Base"
// asks a commitment.
class CommitmentsReloadTest : public ::testing::Test, public ProgramFixture {
protected:
    CommitmentsReloadTest() {
        Load();
        condominio = AddCondominio();
        const QString building =
            Insert(QStringLiteral("Ana_Palazzina"),
                   {QStringLiteral("Id Condominio"), QStringLiteral("Codice palazzina"), QStringLiteral("Palazzina")},
                   {dao::Variant(condominio.toInt()), dao::Variant(QStringLiteral("A")), dao::Variant(QStringLiteral("Nord"))});
        scala = Insert(QStringLiteral("Ana_Scala"),
                       {QStringLiteral("Id Palazzina"), QStringLiteral("Codice scala"), QStringLiteral("Scala")},
                       {dao::Variant(building.toInt()), dao::Variant(QStringLiteral("A")), dao::Variant(QStringLiteral("Scala A"))});
        for (int unit : {1, 2})
            units << Insert(QStringLiteral("Ana_Unità immobiliare"),
                            {QStringLiteral("Id Scala"), QStringLiteral("Codice unità immobiliare"),
                             QStringLiteral("Progressivo"), QStringLiteral("Interno")},
                            {dao::Variant(scala.toInt()), dao::Variant(unit), dao::Variant(unit),
                             dao::Variant(QStringLiteral("AA%1").arg(unit))});
        base = Supplier(QStringLiteral("ACEA"), QStringLiteral("Base"), 1);
    }

    // A water supplier of the condominium whose band asks a commitment of 10,
    // with a meter serving staircase A; returns the band's id.
    QString Supplier(const QString& name, const QString& band, int progressivo) {
        const QString id = Insert(QStringLiteral("Ana_Fornitore"), {QStringLiteral("Ragione sociale"), QStringLiteral("Fornitore")},
                                  {dao::Variant(name), dao::Variant(name)});
        Insert(QStringLiteral("Ana_Fornitore/Condominio"), {QStringLiteral("Id Condominio"), QStringLiteral("Id Fornitore")},
               {dao::Variant(condominio.toInt()), dao::Variant(id.toInt())});
        Insert(QStringLiteral("Hyd_Fornitore"), {QStringLiteral("Id Fornitore")}, {dao::Variant(id.toInt())});
        const QString fascia = Insert(QStringLiteral("Hyd_Fascia"),
                                      {QStringLiteral("Id Fornitore"), QStringLiteral("Progressivo"), QStringLiteral("Fascia"),
                                       QStringLiteral("Richiesta di impegno"), QStringLiteral("Impegno minimo")},
                                      {dao::Variant(id.toInt()), dao::Variant(progressivo), dao::Variant(band),
                                       dao::Variant(true), dao::Variant(10)});
        meter = Insert(QStringLiteral("Hyd_Misuratore generale"),
                       {QStringLiteral("Id Condominio"), QStringLiteral("Id Fornitore"), QStringLiteral("Numero di cifre intere")},
                       {dao::Variant(condominio.toInt()), dao::Variant(id.toInt()), dao::Variant(4)});
        Insert(QStringLiteral("Hyd_Misuratore generale/Scala"),
               {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Scala")},
               {dao::Variant(meter.toInt()), dao::Variant(scala.toInt())});
        return fascia;
    }

    // The commitments stored for the band under the meter made last, one per unit in order.
    void Store(const QString& fascia, const QList<int>& values) {
        for (qsizetype k = 0; k < values.size(); ++k)
            Insert(QStringLiteral("Hyd_Impegno minimo"),
                   {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Fascia"),
                    QStringLiteral("Id Misuratore generale"), QStringLiteral("Impegno minimo")},
                   {dao::Variant(units[k].toInt()), dao::Variant(fascia.toInt()), dao::Variant(meter.toInt()),
                    dao::Variant(values[k])});
    }

    int Count(const QString& table) const {
        return int(Db().OpenRecordset(QStringLiteral("SELECT Count(*) FROM [%1]").arg(table))->Fields(0).Value().toInt64());
    }

    QString condominio, scala, meter, base, notte;
    QStringList units;
};

// With ENEL's meter and band "Notte" too: a commitment typed and pending on
// ACEA's band; ACEA is deleted in the water supplier's window; back in the
// commitments window the user is told, the pending value is let go and the
// list is read again: ENEL's band alone, with the Record menu and the moves
// of a list with a record.
TEST_F(CommitmentsReloadTest, ARowWhoseSupplierWasDeletedElsewhereIsLetGoAndTheListReadAgain) {
    notte = Supplier(QStringLiteral("ENEL"), QStringLiteral("Notte"), 2);
    shell::frmMain& main = Start();
    UserDriver user(main, dialogs);
    auto* window = user.Open<frmHydImpegnoMinimo>(QStringLiteral("Acqua > Impegni minimi"));
    ASSERT_TRUE(window);
    ASSERT_EQ(window->txtIdFascia->Text(), base);
    ASSERT_TRUE(window->Data()->Caption().endsWith("(1 di 2)")) << window->Data()->Caption().toStdString();
    ASSERT_TRUE(UserDriver::TypeInCell(*window->grid, 0, QStringLiteral("Impegno minimo"), QStringLiteral("3")));
    UserDriver::Keys(QStringLiteral("\n"));
    ASSERT_TRUE(window->grid->DataChanged());

    ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Fornitore")));
    QWidget& suppliers = user.ActiveWindow();
    ASSERT_NE(&suppliers, static_cast<QWidget*>(window));
    dialogs.answer(dialogs::Answer::Yes).answer(dialogs::Answer::Yes);
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Elimina")));
    ASSERT_EQ(Db().OpenRecordset(QStringLiteral("SELECT Count(*) FROM Hyd_Fascia WHERE [Id Fascia]=") + base)
                  ->Fields(0)
                  .Value()
                  .toInt64(),
              0);

    dialogs.answer(dialogs::Answer::Ok);
    ASSERT_TRUE(user.Window(window->Caption()));
    ASSERT_EQ(main.ActiveForm(), window);
    EXPECT_EQ(dialogs.messages().last(), data::kRigaNonPiuPresente);
    EXPECT_FALSE(window->grid->DataChanged());
    EXPECT_EQ(window->txtIdFascia->Text(), notte);
    EXPECT_TRUE(window->Data()->Caption().endsWith("(1 di 1)")) << window->Data()->Caption().toStdString();
    ASSERT_EQ(window->grid->RowCount(), 2);
    EXPECT_EQ(window->grid->CellText(0, frmHydImpegnoMinimo::ColImpegno), "10");
    for (const char* item : {"Record > Salva", "Record > Vai al primo", "Record > Vai all'ultimo"})
        EXPECT_TRUE(user.CanChoose(QString::fromUtf8(item))) << item;
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// ACEA the only supplier, with commitments 12 and 13 stored: 15 typed in the
// second unit's row and left in its cell; ACEA deleted in the water
// supplier's window takes its meter, band and commitments with it. Back in
// the commitments window through "Finestra" the user is told, and the window
// shows what is stored: nothing, with no combination to move to; typing and
// the moves change nothing, and it stays so when the user leaves and comes back.
TEST_F(CommitmentsReloadTest, ARowWhoseOnlySupplierWasDeletedElsewhereLeavesAnEmptyList) {
    Store(base, {12, 13});
    shell::frmMain& main = Start();
    UserDriver user(main, dialogs);
    auto* window = user.Open<frmHydImpegnoMinimo>(QStringLiteral("Acqua > Impegni minimi"));
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->Data()->Caption().endsWith("(1 di 1)")) << window->Data()->Caption().toStdString();
    ASSERT_EQ(window->grid->CellText(1, frmHydImpegnoMinimo::ColImpegno), "13");
    ASSERT_TRUE(UserDriver::TypeInCell(*window->grid, 1, QStringLiteral("Impegno minimo"), QStringLiteral("15")));

    ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Fornitore")));
    ASSERT_NE(&user.ActiveWindow(), static_cast<QWidget*>(window));
    dialogs.answer(dialogs::Answer::Yes).answer(dialogs::Answer::Yes);
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Elimina")));
    for (const char* table : {"Hyd_Misuratore generale", "Hyd_Fascia", "Hyd_Impegno minimo"})
        ASSERT_EQ(Count(QString::fromUtf8(table)), 0) << table;

    dialogs.answer(dialogs::Answer::Ok);
    ASSERT_TRUE(user.Window(window->Caption()));
    ASSERT_EQ(main.ActiveForm(), window);
    EXPECT_EQ(dialogs.messages().last(), data::kRigaNonPiuPresente);
    const auto shownEmpty = [&](const char* when) {
        EXPECT_EQ(window->grid->RowCount(), 0) << when;
        EXPECT_EQ(window->Data()->Caption(), QStringLiteral("Misuratore generale/Scala/Fascia")) << when;
        for (forms::DbCombo* list : {window->dbcmbMisuratoreGenerale, window->dbcmbScala, window->dbcmbFascia})
            EXPECT_EQ(list->currentText(), QString()) << when << " " << list->objectName().toStdString();
        EXPECT_EQ(window->txtIdFascia->Text(), QString()) << when;
        for (const char* item : {"Record > Salva", "Record > Vai al primo", "Record > Vai al successivo"})
            EXPECT_FALSE(user.CanChoose(QString::fromUtf8(item))) << when << " " << item;
    };
    shownEmpty("after the message");

    QTest::mouseClick(window->grid->viewport(), Qt::LeftButton);
    UserDriver::Keys(QStringLiteral("7\n"));
    EXPECT_TRUE(UserDriver::Click(UserDriver::Button(*window->Data(), QStringLiteral(">"))));
    shownEmpty("after typing and a move");
    ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Fornitore")));
    ASSERT_TRUE(user.Window(window->Caption()));
    shownEmpty("after coming back");
    EXPECT_EQ(Count(QStringLiteral("Hyd_Impegno minimo")), 0);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

}  // namespace
