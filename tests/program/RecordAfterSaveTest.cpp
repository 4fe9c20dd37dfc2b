#include "support/ProgramFixture.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/TextBox.h"
#include "shell/frmMain.h"
#include "water/readings/frmHydFattura.h"

#include <QDate>
#include <QTest>

namespace {

using water::readings::frmHydFattura;

// The condominium's general meter, with a water supplier of its own.
QString AddGeneralMeter(const ProgramFixture& program, const QString& condominio) {
    const QString supplier =
        program.Insert(QStringLiteral("Ana_Fornitore"), {QStringLiteral("Ragione sociale"), QStringLiteral("Fornitore")},
                       {dao::Variant(QStringLiteral("ACEA")), dao::Variant(QStringLiteral("ACEA"))});
    program.Insert(QStringLiteral("Hyd_Fornitore"), {QStringLiteral("Id Fornitore")}, {dao::Variant(supplier.toInt())});
    return program.Insert(QStringLiteral("Hyd_Misuratore generale"),
                          {QStringLiteral("Id Condominio"), QStringLiteral("Id Fornitore"),
                           QStringLiteral("Numero di cifre intere")},
                          {dao::Variant(condominio.toInt()), dao::Variant(supplier.toInt()), dao::Variant(4)});
}

QString AddInvoice(const ProgramFixture& program, const QString& meter, const QString& name, const QDate& issued) {
    return program.Insert(QStringLiteral("Hyd_Fattura"),
                          {QStringLiteral("Id Misuratore generale"), QStringLiteral("Fattura"),
                           QStringLiteral("Data emissione"), QStringLiteral("Importo")},
                          {dao::Variant(meter.toInt()), dao::Variant(name), dao::Variant(issued), dao::Variant(100.0)});
}

// The invoice window opened on its one invoice; another invoice, issued
// earlier, is written elsewhere meanwhile. The user types a new amount and
// clicks "Salva": the window re-reads its list and stays on the invoice just
// saved, so that the next edit goes to it and not to the other one.
TEST(RecordAfterSaveTest, ASaveThatReReadsTheListStaysOnTheSavedRecord) {
    ProgramFixture program;
    program.Load();
    const QString meter = AddGeneralMeter(program, program.AddCondominio());
    const QString edited = AddInvoice(program, meter, QStringLiteral("AB1"), QDate(2026, 3, 1));
    shell::frmMain& main = program.Start();
    program.MenuItem(QStringLiteral("Acqua.Fatture"))->trigger();
    auto* window = dynamic_cast<frmHydFattura*>(main.ActiveForm());
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->Data()->Caption().endsWith("(1 di 1)")) << window->Data()->Caption().toStdString();

    AddInvoice(program, meter, QStringLiteral("AB0"), QDate(2026, 1, 1));
    QTest::mouseClick(window->txtImporto, Qt::LeftButton);
    window->txtImporto->selectAll();
    QTest::keyClicks(window->txtImporto, QStringLiteral("250"));
    program.ClickToolbar(QStringLiteral("Record.Salva"));

    EXPECT_TRUE(window->Data()->Caption().endsWith("(2 di 2)")) << window->Data()->Caption().toStdString();
    EXPECT_EQ(window->txtFattura->Text(), "AB1");
    EXPECT_EQ(program.Db().OpenRecordset(QStringLiteral("SELECT Importo FROM Hyd_Fattura WHERE [Id Fattura]=") + edited)
                  ->Fields(0).Value().toDouble(),
              250.0);
    EXPECT_TRUE(program.dialogs.failures().isEmpty());
}

}  // namespace
