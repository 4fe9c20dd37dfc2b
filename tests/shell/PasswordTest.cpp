/*
 * Exercises the password window in its two modes, login and change, with real key presses and
 * clicks. The mode goes in through the global frmPasswordState() before the window is built, and
 * the outcome comes back through its LoginSucceeded; what was kept is read from the settings.
 * Passwords are compared without regard to case, and may be stored as plain text or as an Argon2id
 * record, the first being replaced by the second at a successful login. The tests cover both
 * forms, the master password, refused changes, removal and cancelling.
 */
#include "ShellFixture.h"

#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"
#include "shell/PasswordRecord.h"
#include "shell/frmPassword.h"

#include <QFile>
#include <QGroupBox>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using shell::frmPassword;
using shell::frmPasswordState;

QString Stored() { return settings::GetSetting(settings::keys::Password); }
// Argon2id is slow by design, so the records prepared by the tests use the Minimum cost.
QString Record(const QString& password) { return shell::PasswordRecord(password, shell::PasswordCost::Minimum); }

// The window shown and active, as the user meets it; driven with real keys and clicks.
class PasswordTest : public ShellTest {
protected:
    // The state is global and outlives the window, so it is reset on both sides of a test: a
    // leftover LoginSucceeded would make a refused login look accepted.
    PasswordTest() { frmPasswordState() = {}; }
    ~PasswordTest() override { frmPasswordState() = {}; }

    frmPassword& Show(bool change) {
        // Must come before the window is built, which takes its mode from this state. A second
        // call replaces the window, and references to the first one die.
        frmPasswordState().EditPassword = change;
        window = std::make_unique<frmPassword>();
        window->show();
        window->activateWindow();
        // Focus and key handling depend on the window being active, and activation arrives
        // asynchronously from the window system, so it is waited for.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    // Sends one key event per character, so the box's length limit applies as it does for a user;
    // a preceding clear drops what an earlier attempt left.
    void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
    }
    void ClickOK() { QTest::mouseClick(window->cmdOK, Qt::LeftButton); }
    // Searches the raw file, whatever key the text may be under, and ignores case. A file that
    // cannot be opened counts as not holding the text.
    bool SettingsHold(const QString& text) const {
        QFile file(settings::SettingsFile(settings::App::Maker));
        return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text, Qt::CaseInsensitive);
    }

    std::unique_ptr<frmPassword> window;
};

TEST_F(PasswordTest, ThreeWrongPasswordsRefuseTheLogin) {
    settings::SaveSetting(settings::keys::Password, Record("segreta"));
    frmPassword& w = Show(false);
    EXPECT_EQ(w.windowTitle(), "Accesso a Hydrova");
    EXPECT_FALSE(w.txtVecchiaPassword->isVisible());
    EXPECT_FALSE(w.txtVerifica->isVisible());
    EXPECT_EQ(w.lblPassword->text(), "&Password");
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // Queued before the key press, because the message box appears and is answered while that
        // press is being handled.
        dialogs.answer(dialogs::Answer::Ok);
        Type(w.txtPassword, "sbagliata");
        QTest::keyClick(w.txtPassword, Qt::Key_Return);
        // The window stays for attempts 1 and 2 and closes at the third, which also gets its
        // message: three in all.
        EXPECT_EQ(w.isVisible(), attempt < 3);
    }
    EXPECT_EQ(dialogs.messages(), QStringList(3, "Password non valida. Riprovare."));
    for (const auto& box : dialogs.shown()) {
        EXPECT_EQ(box.icon, dialogs::Icon::Critical);
        EXPECT_EQ(box.title, "Accesso a Hydrova");
    }
    EXPECT_FALSE(frmPasswordState().LoginSucceeded);
}

TEST_F(PasswordTest, APlainStoredPasswordIsReplacedByItsRecordAtTheFirstLogin) {
    settings::SaveSetting(settings::keys::Password, "segreta");
    Type(Show(false).txtPassword, "SEGRETA");
    ClickOK();
    EXPECT_TRUE(frmPasswordState().LoginSucceeded);
    EXPECT_TRUE(Stored().startsWith("$argon2id$"));
    EXPECT_FALSE(SettingsHold("segreta"));
    // Reset so that the second login has to set it again, this time against the record written by
    // the first.
    frmPasswordState().LoginSucceeded = false;
    Type(Show(false).txtPassword, "Segreta");
    ClickOK();
    EXPECT_TRUE(frmPasswordState().LoginSucceeded);
}

struct MasterCase {
    const char* name;
    // The case name says which path is tried; an empty master must never be matched by an empty
    // typed text.
    const char* master;  // "" none; otherwise stored as its record
    const char* typed;
    bool opens;
};

void PrintTo(const MasterCase& c, std::ostream* out) { *out << c.name; }

class MasterPasswordTest : public PasswordTest, public ::testing::WithParamInterface<MasterCase> {};

TEST_P(MasterPasswordTest, OnlyTheStoredOrTheMasterPasswordOpens) {
    const MasterCase& c = GetParam();
    settings::SaveSetting(settings::keys::Password, "segreta");
    // Tests the first character: for "" it is the terminating zero, so an empty value is stored
    // instead of the record of an empty password.
    settings::SaveSetting(settings::keys::MasterPassword, *c.master ? Record(c.master) : QString());
    // Only a refusal shows a box, so an answer is prepared for those cases alone.
    if (!c.opens) dialogs.answer(dialogs::Answer::Ok);
    Type(Show(false).txtPassword, c.typed);
    ClickOK();
    EXPECT_EQ(frmPasswordState().LoginSucceeded, c.opens);
    // The stored password is plain on purpose. A login with it would turn it into a record, so
    // finding it unchanged shows that the master password took another path.
    EXPECT_EQ(Stored(), "segreta");  // neither a refusal nor the master password replaces it
}

INSTANTIATE_TEST_SUITE_P(Login, MasterPasswordTest,
                         ::testing::Values(MasterCase{"NoMasterEmptyText", "", "", false},
                                           MasterCase{"NoMasterOtherText", "", "padrone", false},
                                           MasterCase{"MasterInAnyCase", "Padrone", "PADRONE", true},
                                           MasterCase{"WrongMaster", "Padrone", "padron", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PasswordTest, BoxesEchoStarsAndStopAtTwentyCharacters) {
    frmPassword& w = Show(false);
    // Twenty-one letters are typed; the last, u, is dropped.
    Type(w.txtPassword, "abcdefghijklmnopqrstu");
    EXPECT_EQ(w.txtPassword->text(), "abcdefghijklmnopqrst");
    EXPECT_EQ(w.txtPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, w.txtPassword), '*');
    EXPECT_EQ(w.txtPassword->displayText(), QString(20, u'*'));
}

TEST_F(PasswordTest, WithNoneStoredTheNewPasswordNeedsOnlyItsVerification) {
    frmPassword& w = Show(true);
    EXPECT_FALSE(w.txtVecchiaPassword->isEnabled());
    EXPECT_EQ(w.Frame->title(), "Password");
    Type(w.txtPassword, "abc");
    // Differs from the new password only in case, and is still accepted as its verification.
    Type(w.txtVerifica, "ABC");
    ClickOK();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(shell::IsPasswordRecord(Stored()));
    EXPECT_TRUE(shell::PasswordMatches("Abc", Stored()));
    // Looks for the key=value form of the settings file. A bare abc could turn up by chance in the
    // encoded text of the record, above all as case is ignored.
    EXPECT_FALSE(SettingsHold("=abc"));
}

struct ChangeCase {
    const char* name;
    const char* old;
    const char* next;
    const char* verify;
    const char* message;
    dialogs::Icon icon;
    // Object name of the box that must hold the focus after the message, where the user has to
    // correct the entry.
    const char* focused;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class ChangeRefusalTest : public PasswordTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeRefusalTest, TheBoxNamedTakesTheFocusAndNothingIsStored) {
    const ChangeCase& c = GetParam();
    // Kept in a variable because the last check compares the stored text character by character
    // with this very record.
    const QString record = Record("vecchia");
    settings::SaveSetting(settings::keys::Password, record);
    frmPassword& w = Show(true);
    Type(w.txtVecchiaPassword, c.old);
    Type(w.txtPassword, c.next);
    Type(w.txtVerifica, c.verify);
    dialogs.answer(dialogs::Answer::Ok);
    ClickOK();
    EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(dialogs.shown().back().icon, c.icon);
    EXPECT_EQ(w.focusWidget()->objectName(), c.focused);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Stored(), record);
}

// The cases follow the checks in turn: a wrong old password is reported before the new ones
// matter. VECCHIA passes as the old password despite its case, so that case gets as far as the
// missing verification; nuovo differs from nuova by a letter, not by case.
INSTANTIATE_TEST_SUITE_P(
    Change, ChangeRefusalTest,
    ::testing::Values(
        ChangeCase{"EmptyOld", "", "nuova", "nuova", "Inserire la vecchia password.", dialogs::Icon::Information,
                   "txtVecchiaPassword"},
        ChangeCase{"WrongOld", "sbagliata", "nuova", "nuova", "Password non valida.", dialogs::Icon::Critical,
                   "txtVecchiaPassword"},
        ChangeCase{"NoVerify", "VECCHIA", "nuova", "",
                   "Verificare la nuova password digitandola di nuovo nella casella 'Verifica'.",
                   dialogs::Icon::Information, "txtVerifica"},
        ChangeCase{"VerifyDiffers", "vecchia", "nuova", "nuovo", "Password non valida. Riprovare.",
                   dialogs::Icon::Critical, "txtVerifica"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PasswordTest, EnterInTheOldBoxMovesOnAndAClickOnOKRemovesThePassword) {
    settings::SaveSetting(settings::keys::Password, Record("vecchia"));
    frmPassword& w = Show(true);
    Type(w.txtVecchiaPassword, "vecchia");
    // In the old box Return only moves the focus to the new password. If it confirmed, the two
    // empty boxes below would remove the password unasked.
    QTest::keyClick(w.txtVecchiaPassword, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.focusWidget(), w.txtPassword);
    EXPECT_FALSE(Stored().isEmpty());
    // Both new boxes are still empty, and with the right old password that means removal: the key
    // is left with an empty text.
    ClickOK();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_TRUE(frmPasswordState().LoginSucceeded);
}

TEST_F(PasswordTest, AnnullaReportsTheModeAndStoresNothing) {
    settings::SaveSetting(settings::keys::Password, "segreta");
    // The key goes to the window itself, as no box needs the focus for Escape to cancel.
    QTest::keyClick(&Show(false), Qt::Key_Escape);
    EXPECT_FALSE(frmPasswordState().LoginSucceeded);
    Type(Show(true).txtPassword, "nuova");
    QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    // Cancelling a change reports success, unlike cancelling a login: the flag follows the mode,
    // so true here does not mean that anything was stored.
    EXPECT_TRUE(frmPasswordState().LoginSucceeded);
    EXPECT_EQ(Stored(), "segreta");
}

}  // namespace
