#include "support/ProgramFixture.h"

#include "data/ui/RowVanished.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"
#include "shell/frmMain.h"
#include "water/setup/frmHydImpegnoMinimo.h"

namespace {

using water::setup::frmHydImpegnoMinimo;

// Staircase A with two units, served by a meter of ACEA, whose band "Base"
// asks a commitment, and by a meter of ENEL, whose band "Notte" does.
class CommitmentsReloadTest : public ::testing::Test, public ProgramFixture {
protected:
    CommitmentsReloadTest() {
        Load();
        const QString condominio = AddCondominio();
        const QString building =
            Insert(QStringLiteral("Ana_Palazzina"),
                   {QStringLiteral("Id Condominio"), QStringLiteral("Codice palazzina"), QStringLiteral("Palazzina")},
                   {dao::Variant(condominio.toInt()), dao::Variant(QStringLiteral("A")), dao::Variant(QStringLiteral("Nord"))});
        const QString scala = Insert(QStringLiteral("Ana_Scala"),
                                     {QStringLiteral("Id Palazzina"), QStringLiteral("Codice scala"), QStringLiteral("Scala")},
                                     {dao::Variant(building.toInt()), dao::Variant(QStringLiteral("A")),
                                      dao::Variant(QStringLiteral("Scala A"))});
        for (int unit : {1, 2})
            Insert(QStringLiteral("Ana_Unità immobiliare"),
                   {QStringLiteral("Id Scala"), QStringLiteral("Codice unità immobiliare"), QStringLiteral("Progressivo"),
                    QStringLiteral("Interno")},
                   {dao::Variant(scala.toInt()), dao::Variant(unit), dao::Variant(unit),
                    dao::Variant(QStringLiteral("AA%1").arg(unit))});
        const auto supplier = [&](const QString& name, const QString& band, int progressivo) {
            const QString id =
                Insert(QStringLiteral("Ana_Fornitore"), {QStringLiteral("Ragione sociale"), QStringLiteral("Fornitore")},
                       {dao::Variant(name), dao::Variant(name)});
            Insert(QStringLiteral("Ana_Fornitore/Condominio"), {QStringLiteral("Id Condominio"), QStringLiteral("Id Fornitore")},
                   {dao::Variant(condominio.toInt()), dao::Variant(id.toInt())});
            Insert(QStringLiteral("Hyd_Fornitore"), {QStringLiteral("Id Fornitore")}, {dao::Variant(id.toInt())});
            const QString fascia = Insert(QStringLiteral("Hyd_Fascia"),
                                          {QStringLiteral("Id Fornitore"), QStringLiteral("Progressivo"), QStringLiteral("Fascia"),
                                           QStringLiteral("Richiesta di impegno"), QStringLiteral("Impegno minimo")},
                                          {dao::Variant(id.toInt()), dao::Variant(progressivo), dao::Variant(band),
                                           dao::Variant(true), dao::Variant(10)});
            const QString meter = Insert(QStringLiteral("Hyd_Misuratore generale"),
                                         {QStringLiteral("Id Condominio"), QStringLiteral("Id Fornitore"),
                                          QStringLiteral("Numero di cifre intere")},
                                         {dao::Variant(condominio.toInt()), dao::Variant(id.toInt()), dao::Variant(4)});
            Insert(QStringLiteral("Hyd_Misuratore generale/Scala"),
                   {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Scala")},
                   {dao::Variant(meter.toInt()), dao::Variant(scala.toInt())});
            return fascia;
        };
        base = supplier(QStringLiteral("ACEA"), QStringLiteral("Base"), 1);
        notte = supplier(QStringLiteral("ENEL"), QStringLiteral("Notte"), 2);
    }

    QString base, notte;
};

// A commitment typed and pending on ACEA's band; ACEA is deleted in the water
// supplier's window; back in the commitments window the user is told, the
// pending value is let go and the list is read again: ENEL's band alone, with
// the Record menu and the moves of a list with a record.
TEST_F(CommitmentsReloadTest, ARowWhoseSupplierWasDeletedElsewhereIsLetGoAndTheListReadAgain) {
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

}  // namespace
