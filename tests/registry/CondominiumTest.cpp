#include "RegistryFixture.h"

#include "data/ui/RecordCommands.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/TextBox.h"
#include "registry/frmAnaCondominio.h"
#include "registry/frmAnaPalazzina.h"
#include "registry/state/CurrentIds.h"

#include <QLabel>
#include <QTabWidget>

namespace {

using registry::windows::frmAnaCondominio;

class CondominiumTest : public RegistryTest {
protected:
    frmAnaCondominio& open() { return RegistryTest::open<frmAnaCondominio>(QStringLiteral("frmAnaCondominio")); }
    QString stored(const QString& field) {
        return database.value(QStringLiteral("SELECT [%1] FROM [Ana_Condominio] WHERE [Id Condominio] = %2")
                                  .arg(field, condominio))
            .toString();
    }
};

struct CodeCase {
    const char* name;
    QString code;
    bool otherAdministrator;
    QString message;
};

class CondominiumCodeTest : public CondominiumTest, public ::testing::WithParamInterface<CodeCase> {};

// A code is unique among the condominiums of one administrator, letter case apart.
TEST_P(CondominiumCodeTest, CodeIsUniquePerAdministrator) {
    database.addCondominio(rossi, QStringLiteral("AB"));
    database.addAdministrator(2, QStringLiteral("Bianchi"));
    frmAnaCondominio& window = open();
    window.txtCodiceCondominio->setText(GetParam().code);
    if (GetParam().otherAdministrator) window.dbcmbAmministratore->setText(QStringLiteral("Bianchi"));
    expectMessage(GetParam().message);
    data::RecUpdate(window);
    EXPECT_EQ(firstMessage(), GetParam().message);
    EXPECT_EQ(stored(QStringLiteral("Codice condominio")), GetParam().message.isEmpty() ? GetParam().code : "C01");
}

INSTANTIATE_TEST_SUITE_P(
    Checks, CondominiumCodeTest,
    ::testing::Values(
        CodeCase{"SameAdministrator", "ab", false, "Il CODICE CONDOMINIO   -> ab <-   è già presente per l'AMMINISTRATORE: Rossi"},
        CodeCase{"OtherAdministrator", "ab", true, ""}, CodeCase{"Unchanged", "C01", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct TabCase {
    const char* name;
    QString comune;
    QString codiceFiscale;
    QString message;
    int tab;
};

class CondominiumTabTest : public CondominiumTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(CondominiumTabTest, TheChecksOfTheFirstTabComeFirst) {
    frmAnaCondominio& window = open();
    window.SSTab->setCurrentIndex(1 - GetParam().tab);
    window.Indirizzo.txtComune->setText(GetParam().comune);
    window.txtCodiceFiscale->setText(GetParam().codiceFiscale);
    expectMessage(GetParam().message);
    data::RecUpdate(window);
    EXPECT_EQ(dialogs.messages(), QStringList{GetParam().message});
    EXPECT_EQ(window.SSTab->currentIndex(), GetParam().tab);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, CondominiumTabTest,
    ::testing::Values(TabCase{"MissingComuneWins", "", "XYZ", " Il campo COMUNE è obbligatorio", 0},
                      TabCase{"WrongTaxCodeAlone", "Roma", "XYZ", "Il CODICE FISCALE non è esatto", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CondominiumTest, ATypedAdministratorMustBeInTheList) {
    frmAnaCondominio& window = open();
    window.dbcmbAmministratore->setText(QStringLiteral("Nessuno"));
    expectMessage(QStringLiteral("La voce"));
    data::RecUpdate(window);
    EXPECT_EQ(firstMessage(), "La voce digitata nell'elenco AMMINISTRATORE non esiste");
}

// The main window's caption and status panel are rebuilt from the stored row
// as soon as it is saved, and the administrator shown becomes the current one.
TEST_F(CondominiumTest, ASavedRecordRefreshesTheCaptionAndTheCurrentAdministrator) {
    const QString bianchi = database.addAdministrator(2, QStringLiteral("Bianchi"));
    frmAnaCondominio& window = open();
    // Written while the window loads, the header is fitted again to the window shown.
    EXPECT_EQ(window.lblTestata()->text(), "C01 - Condominio C01");
    EXPECT_EQ(registry::frmAnaAmministratore().IdAmministratore, rossi);
    window.Indirizzo.txtIndirizzo->setText(QStringLiteral("Via Verdi 2"));
    window.dbcmbAmministratore->setText(QStringLiteral("Bianchi"));
    data::RecUpdate(window);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("Indirizzo")), "Via Verdi 2");
    EXPECT_EQ(main.captions, 1);
    EXPECT_EQ(registry::frmAnaAmministratore().IdAmministratore, bianchi);
    EXPECT_EQ(registry::frmAnaCondominio().IdCondominio, condominio);
}

// Only the chooser creates or deletes a condominium: this window offers
// neither, and another window gets the items back.
TEST_F(CondominiumTest, NeitherNuovoNorEliminaHere) {
    frmAnaCondominio& window = open();
    EXPECT_FALSE(main.RecordItemVisible(main.iRecAddNew));
    EXPECT_FALSE(main.RecordItemVisible(main.iRecDelete));
    EXPECT_FALSE(window.DataAddNewBefore());
    RegistryTest::open<registry::windows::frmAnaPalazzina>(QStringLiteral("frmAnaPalazzina"), data::OpenKind::OpenOrFocus,
                                                           {{QStringLiteral("IdPalazzina"), QStringLiteral("*")}});
    EXPECT_TRUE(main.RecordItemVisible(main.iRecDelete));
    EXPECT_TRUE(main.RecordItemVisible(main.iRecAddNew));
}

TEST_F(CondominiumTest, TheAdministratorButtonOpensTheAdministratorShown) {
    frmAnaCondominio& window = open();
    window.cmdApriAmministratore_Click();
    QWidget* administrator = windows.Loaded(QStringLiteral("frmAnaAmministratore"));
    ASSERT_NE(administrator, nullptr);
    EXPECT_EQ(main.active, administrator);
    EXPECT_EQ(registry::frmAnaAmministratore().IdAmministratore, rossi);
}

}  // namespace
