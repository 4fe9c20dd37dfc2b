#include "support/ProgramFixture.h"

#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/ListView.h"
#include "registry/suppliers/frmAnaFornitore.h"
#include "registry/suppliers/frmAnaFornitoreGenerale.h"
#include "shell/frmMain.h"

#include <QPushButton>

namespace {

using registry::suppliers::frmAnaFornitoreGenerale;
using registry::windows::frmAnaFornitore;

// The suppliers' window opens on a condominium without suppliers, so on a new
// record. The user links a supplier of the general list through "...": the
// window shows it, and the Record menu and the toolbar are those of a list
// with a record, not of a new record any more.
TEST(NewRecordLeftTest, TheSuppliersWindowLeavesTheNewRecordForTheSupplierLinkedFromTheGeneralList) {
    ProgramFixture program;
    program.Load();
    program.AddCondominio();
    program.Insert(QStringLiteral("Ana_Fornitore"),
                   {QStringLiteral("Codice fornitore"), QStringLiteral("Ragione sociale"), QStringLiteral("Fornitore")},
                   {dao::Variant(1), dao::Variant(QStringLiteral("Forn 001")), dao::Variant(QStringLiteral("Forn 001"))});
    shell::frmMain& main = program.Start();
    UserDriver user(main, program.dialogs);
    auto* window = user.Open<frmAnaFornitore>(QStringLiteral("Anagrafiche > Fornitori"));
    ASSERT_TRUE(window);
    ASSERT_EQ(window->Data()->EditMode(), dao::dbEditAdd);
    ASSERT_FALSE(user.CanChoose(QStringLiteral("Record > Nuovo")));

    UserDriver::WhenShown<frmAnaFornitoreGenerale>([](frmAnaFornitoreGenerale& general) {
        UserDriver::ClickListCheckBox(*general.lvwGenerale, QStringLiteral("Forn 001"));
        UserDriver::Click(general.cmdAggiungi);
        UserDriver::Click(general.cmdOk);
    });
    ASSERT_TRUE(UserDriver::Click(window->cmdApriFornitoreGenerale));

    EXPECT_TRUE(window->Data()->Caption().endsWith("(1 di 1)")) << window->Data()->Caption().toStdString();
    EXPECT_EQ(window->Data()->EditMode(), dao::dbEditNone);
    for (const char* item : {"Record > Nuovo", "Record > Elimina", "Record > Vai al primo", "Record > Vai all'ultimo"})
        EXPECT_TRUE(user.CanChoose(QString::fromUtf8(item))) << item;
    EXPECT_FALSE(user.CanChoose(QStringLiteral("Record > Annulla")));
    ASSERT_TRUE(user.Toolbar(QStringLiteral("Nuovo")));
    EXPECT_EQ(window->Data()->EditMode(), dao::dbEditAdd);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

}  // namespace
