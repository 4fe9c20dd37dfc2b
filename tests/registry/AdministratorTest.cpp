/*
 * Checks the administrator window against the test database: the record it opens on, the codes and
 * short names it refuses, the values it proposes and the delete it turns down. The fixture's
 * open() loads the window through RegistryTest, the tests then change controls or trigger a menu
 * item, and the results are read from the controls, the collected dialog messages, the main window
 * and the stored rows. Rows and current ids that decide what is shown are set before open(),
 * because the window chooses its record while loading.
 */
#include "RegistryFixture.h"

#include "data/ui/RecordCommands.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/TextBox.h"
#include "registry/frmAnaAmministratore.h"
#include "registry/state/CurrentIds.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QTabWidget>

namespace {

using dialogs::Answer;
using registry::windows::frmAnaAmministratore;

class AdministratorTest : public RegistryTest {
protected:
    frmAnaAmministratore& open(const data::Presets& presets = {}) {
        // The base class has to be named: this open() hides the template of the same name, and an
        // unqualified call would find only this one.
        return RegistryTest::open<frmAnaAmministratore>(QStringLiteral("frmAnaAmministratore"),
                                                        data::OpenKind::ShowDirect, presets);
    }
};

// Whatever the opener presets, the window holds the current condominium's
// administrator alone, and offers no new one.
TEST_F(AdministratorTest, ShowsTheCurrentCondominiumsAdministratorAloneWithoutNuovo) {
    database.addAdministrator(2, QStringLiteral("Bianchi"));
    // Two administrators are stored and the preset names no single one, so a count of 1 below
    // shows that the preset is not followed.
    frmAnaAmministratore& window = open({{QStringLiteral("IdAmministratore"), QStringLiteral("*")}});
    EXPECT_EQ(window.Data()->Recordset()->RecordCount(), 1);
    EXPECT_EQ(window.txtAmministratore->Text(), "Rossi");
    // The registry:: prefix picks the function holding the current ids; without it the name would
    // mean the window class brought in by the using-declaration.
    EXPECT_EQ(registry::frmAnaAmministratore().IdAmministratore, rossi);
    EXPECT_FALSE(main.RecordItemVisible(main.iRecAddNew));
    EXPECT_TRUE(main.RecordItemVisible(main.iRecDelete));
    EXPECT_EQ(window.SSTab->currentIndex(), 0);
    ASSERT_NE(window.lblTestata(), nullptr);
    EXPECT_EQ(window.lblTestata()->text(), "Rossi");
}

// Code and short name are typed over the record of Rossi, who already holds code 1.
struct SaveCase {
    const char* name;
    QString code;
    QString shortName;
    QString message;  // "" when the save goes through
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// SaveCase; a failure then prints the case name.
void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class AdministratorSaveTest : public AdministratorTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(AdministratorSaveTest, CodesAndShortNamesAreUniqueWithoutRegardToCase) {
    database.addAdministrator(3, QStringLiteral("Bianchi"));
    frmAnaAmministratore& window = open();
    window.txtCodiceAmministratore->setText(GetParam().code);
    window.txtAmministratore->setText(GetParam().shortName);
    // Prepared before the save, because a refusal shows its dialog while RecUpdate is still
    // running.
    expectMessage(GetParam().message);
    data::RecUpdate(window);
    EXPECT_EQ(firstMessage(), GetParam().message);
    // An empty message marks a save that goes through. The row then holds the typed short name,
    // and otherwise still Rossi.
    const bool saved = GetParam().message.isEmpty();
    EXPECT_EQ(database.value(QStringLiteral("SELECT [Amministratore] FROM [Ana_Amministratore] WHERE [Id Amministratore] = ") +
                             rossi)
                  .toString(),
              saved ? GetParam().shortName : QStringLiteral("Rossi"));
    // Saving rebuilds the caption once, even when the values typed equal the stored ones; a
    // refused save leaves it alone.
    EXPECT_EQ(main.captions, saved ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, AdministratorSaveTest,
    ::testing::Values(SaveCase{"CodeOfAnother", "3", "Rossi", "Il CODICE AMMINISTRATORE   -> 3 <-   è già presente"},
                      SaveCase{"ShortNameOfAnotherInOtherCase", "1", "bianchi",
                               "Il nominativo dell'amministratore  -> bianchi <-  è già presente."},
                      SaveCase{"Unchanged", "1", "Rossi", ""}, SaveCase{"NewShortName", "1", "Rossi Mario", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdministratorTest, WithoutACurrentCondominiumANewAdministratorTakesTheNextCode) {
    // The next code follows the highest one, not the number of rows: with 1 and 99 stored it is 99
    // + 1 = 100.
    database.addAdministrator(99, QStringLiteral("Bianchi"));
    // With no current condominium there is no administrator to show, so the window starts on a new
    // record.
    registry::frmAnaCondominio().IdCondominio.clear();
    frmAnaAmministratore& window = open();
    EXPECT_EQ(window.Data()->EditMode(), dao::dbEditAdd);
    EXPECT_EQ(window.txtCodiceAmministratore->Text(), "100");
}

// The short name left empty becomes surname and first name when the surname
// loses the focus, and a typed one stays.
TEST_F(AdministratorTest, ShortNameFollowsTheSurnameOnlyWhenEmpty) {
    frmAnaAmministratore& window = open();
    window.txtAmministratore->clear();
    // The trailing blank and the empty first name check that the joined name is trimmed: "Verdi",
    // not "Verdi ".
    window.txtCognome->setText(QStringLiteral("Verdi "));
    window.txtNome->setText(QString());
    // Sent straight to the box, so the test needs no active window. sendEvent does not take
    // ownership, so one event on the stack serves both sends.
    QFocusEvent leaving(QEvent::FocusOut);
    QCoreApplication::sendEvent(window.txtCognome, &leaving);
    EXPECT_EQ(window.txtAmministratore->Text(), "Verdi");
    window.txtAmministratore->setText(QStringLiteral("Studio Verdi"));
    QCoreApplication::sendEvent(window.txtCognome, &leaving);
    EXPECT_EQ(window.txtAmministratore->Text(), "Studio Verdi");
}

// Refused before the delete prompt, as a person with ties is.
TEST_F(AdministratorTest, AnAdministratorInUseIsNotDeleted) {
    // The administrator shown belongs to the current condominium, which is what makes it in use.
    open();
    dialogs.answer(Answer::Ok);
    main.mnRecItem(main.iRecDelete)->trigger();
    // Exactly one message: the refusal came and the delete prompt did not.
    EXPECT_EQ(dialogs.messages(), QStringList{registry::windows::kAmministratoreInUso});
    EXPECT_EQ(database.count(QStringLiteral("Ana_Amministratore")), 1);
    EXPECT_FALSE(main.status.contains(QStringLiteral("eliminazione effettuata")));
}

}  // namespace
