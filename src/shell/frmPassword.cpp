/*
 * Asks for the access password or changes it, with one dialog for both. The flag EditPassword in
 * the shared PasswordState selects the mode and must be set before the window is constructed,
 * because the constructor runs Form_Load, which loads the stored password and arranges the rows by
 * that flag. The OK button then leads to Login_OK or Change_OK. The outcome is left in
 * LoginSucceeded of the same state, where it outlives the window.
 */
#include "shell/frmPassword.h"

#include "data/SettingWrite.h"
#include "data/ui/ModalRun.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Colors.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Program.h"
#include "platform/settings/Store.h"
#include "shell/PasswordRecord.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// Colours are written as 0x00BBGGRR: 0x80 sets the low byte and is a dark red, 0x800000 sets the
// high one and is a dark blue.
constexpr qint64 kDarkRed = 0x80;       // &H80
constexpr qint64 kDarkBlue = 0x800000;  // &H800000
constexpr qint64 kNearlyBlack = 2;      // the colour of a row that cannot be used

// The password boxes show "*" for every character, whatever the desktop's style.
class StarEchoStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        // Qt expects the code point of the mask character as the value of this hint; the other
        // hints go on to the normal style.
        if (hint == QStyle::SH_LineEdit_PasswordCharacter) return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// QWidget::setStyle does not take ownership, so the boxes share one style that must outlive them.
// It is held by pointer and not destroyed at exit.
QStyle& StarEcho() {
    static StarEchoStyle* style = new StarEchoStyle;
    return *style;
}

void SetColors(QWidget* control, QPalette::ColorRole role, qint64 bgr) {
    QPalette palette = control->palette();
    palette.setColor(role, forms::ColorFromBgr(bgr));
    control->setPalette(palette);
}

QLabel* BoldLabel(const QString& caption, const QString& name, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    SetColors(label, QPalette::WindowText, kDarkBlue);
    return label;
}

QLineEdit* PasswordBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setStyle(&StarEcho());
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(kPasswordMaxLength);
    return box;
}

// Asks the stored password in login mode; true when the user gave it.
class LoginThroughPassword : public LoginWindow {
public:
    bool Login() override {
        frmPassword window;
        window.ShowModal();
        // Each path that hides the window writes LoginSucceeded first, so the value read here
        // belongs to this run.
        return frmPasswordState().LoginSucceeded;
    }
};

}  // namespace

LoginWindow& PasswordLogin() {
    static LoginThroughPassword login;
    return login;
}

// One state for the whole program: it carries the mode into the window and the result out of it,
// and keeps its values between two windows.
PasswordState& frmPasswordState() {
    static PasswordState state;
    return state;
}

frmPassword::frmPassword(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmPassword"));
    BuildControls();
    Form_Load();
}

void frmPassword::BuildControls() {
    Frame = new QGroupBox(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    QFont bold = Frame->font();
    bold.setBold(true);
    Frame->setFont(bold);
    SetColors(Frame, QPalette::WindowText, kDarkRed);
    auto* rows = new QGridLayout(Frame);
    lblVecchiaPassword = BoldLabel(QStringLiteral("&Vecchia"), QStringLiteral("lblVecchiaPassword"), Frame);
    txtVecchiaPassword = PasswordBox(QStringLiteral("txtVecchiaPassword"), Frame);
    txtVecchiaPassword->setToolTip(QStringLiteral("Vecchia password."));
    lblPassword = BoldLabel(QStringLiteral("&Nuova"), QStringLiteral("lblPassword"), Frame);
    txtPassword = PasswordBox(QStringLiteral("txtPassword"), Frame);
    lblVerifica = BoldLabel(QStringLiteral("&Verifica"), QStringLiteral("lblVerifica"), Frame);
    txtVerifica = PasswordBox(QStringLiteral("txtVerifica"), Frame);
    const std::pair<QLabel*, QLineEdit*> pairs[] = {
        {lblVecchiaPassword, txtVecchiaPassword}, {lblPassword, txtPassword}, {lblVerifica, txtVerifica}};
    for (int row = 0; row < 3; ++row) {
        // The buddy makes the label's "&" letter move the focus to its box. It still holds when
        // Form_Load gives lblPassword another caption.
        pairs[row].first->setBuddy(pairs[row].second);
        rows->addWidget(pairs[row].first, row, 0);
        rows->addWidget(pairs[row].second, row, 1);
    }
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter in a password box therefore acts as OK; Change_OK counts on this for the step from the
    // old box to the new one.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    cmdCancel = forms::CommandButton(QStringLiteral("&Annulla"), QStringLiteral("cmdCancel"), this,
                                     [this] { cmdCancel_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmPassword::Form_Load() {
    PasswordState& state = frmPasswordState();
    setWindowTitle(QStringLiteral("Accesso a ") + settings::kProgramTitle);
    attempts_ = 0;
    // Read again for every window, so a password stored since the last one is taken into account.
    state.Password = settings::GetSetting(settings::keys::Password);
    if (state.EditPassword) {
        Frame->setTitle(QStringLiteral("Password"));
        lblPassword->setText(QStringLiteral("&Nuova"));
        if (state.Password.isEmpty()) {
            // With nothing stored there is no old password to ask for; Change_OK skips its check
            // on the same condition.
            txtVecchiaPassword->setEnabled(false);
            SetColors(lblVecchiaPassword, QPalette::WindowText, kNearlyBlack);
            SetColors(txtVecchiaPassword, QPalette::Base, kNearlyBlack);
        }
        return;
    }
    Frame->setTitle(QString());
    lblPassword->setText(QStringLiteral("&Password"));
    // A login needs one box only, so the other two rows are hidden. Hiding does not disable them,
    // which matters to the focus choice in ShowModal.
    for (QWidget* row : {static_cast<QWidget*>(lblVecchiaPassword), static_cast<QWidget*>(txtVecchiaPassword),
                         static_cast<QWidget*>(lblVerifica), static_cast<QWidget*>(txtVerifica)})
        row->hide();
    txtPassword->setFocus();
}

void frmPassword::ShowModal() {
    data::RunModal(*this, [this] {
        activateWindow();
        // Both conditions are needed: in login mode the old box is hidden but still enabled, and
        // in change mode it is disabled when no password is stored.
        if (QWidget* first = txtVecchiaPassword->isEnabled() && frmPasswordState().EditPassword ? txtVecchiaPassword
                                                                                               : txtPassword)
            first->setFocus();
    });
}

void frmPassword::cmdOK_Click() {
    if (frmPasswordState().EditPassword) Change_OK();
    else Login_OK();
}

void frmPassword::cmdCancel_Click() {
    // Cancelling a change gives true, as the user keeps the access already held; cancelling a
    // login gives false.
    frmPasswordState().LoginSucceeded = frmPasswordState().EditPassword;
    hide();
}

// Esc and the window's close are "Annulla".
void frmPassword::reject() { cmdCancel_Click(); }

bool frmPassword::IsMasterPassword(const QString& typed) const {
    return PasswordMatches(typed, settings::GetSetting(settings::keys::MasterPassword));
}

// The copy in the state changes only after the write has succeeded, so it does not run ahead of
// the settings. An empty record means that there is no password.
bool frmPassword::Store(const QString& record) {
    if (!data::WriteSetting(QStringLiteral("cmdOK_Click"), settings::keys::Password, record)) return false;
    frmPasswordState().Password = record;
    return true;
}

void frmPassword::Refuse(const QString& text, dialogs::Icon icon, QLineEdit* box) {
    // The focus is set after the message box has closed, with the text selected so that the next
    // typing replaces it. The window stays open.
    dialogs::MsgBox(text, dialogs::Buttons::Ok, icon, windowTitle());
    box->setFocus();
    box->selectAll();
}

void frmPassword::Login_OK() {
    PasswordState& state = frmPasswordState();
    const QString typed = txtPassword->text();
    if (PasswordMatches(typed, state.Password)) {
        if (!IsPasswordRecord(state.Password)) {
            // A plain value left by an older installation goes for good once it was right.
            const QString record = PasswordRecord(typed);
            // Neither a failed hash nor a failed write stops the login: the password was right,
            // the old value stays, and the next login tries the conversion again.
            if (record.isEmpty()) qCritical("The access password could not be hashed: the stored value stays");
            else Store(record);
        }
        state.LoginSucceeded = true;
        hide();
        return;
    }
    // A login by this way leaves the stored password as it is, even one still in plain form.
    if (IsMasterPassword(typed)) {
        state.LoginSucceeded = true;
        hide();
        return;
    }
    ++attempts_;
    Refuse(kPasswordRiprovare, dialogs::Icon::Critical, txtPassword);
    // The refusal is shown for the last permitted attempt too, and only then does the window
    // close. The count belongs to this window and starts at 0 in Form_Load.
    if (attempts_ >= kLoginAttempts) {
        state.LoginSucceeded = false;
        hide();
    }
}

void frmPassword::Change_OK() {
    PasswordState& state = frmPasswordState();
    const bool stored = !state.Password.isEmpty();
    const QString old = txtVecchiaPassword->text();
    // The master password is accepted in place of the old one; otherwise an empty box gets a
    // request to fill it in, and a wrong entry a refusal.
    if (stored && !IsMasterPassword(old)) {
        if (old.isEmpty()) return Refuse(kInserireVecchia, dialogs::Icon::Information, txtVecchiaPassword);
        if (!PasswordMatches(old, state.Password))
            return Refuse(kPasswordNonValida, dialogs::Icon::Critical, txtVecchiaPassword);
    }
    // Enter in the old box, with nothing new typed, moves on as Tab does.
    if (stored && focusWidget() == txtVecchiaPassword && txtPassword->text().isEmpty() &&
        txtVerifica->text().isEmpty()) {
        // Reached only once the old password has been accepted. Without this step Enter in the old
        // box would go on with both new boxes empty, which below means removing the password.
        focusNextChild();
        return;
    }
    const QString next = txtPassword->text();
    if (!next.isEmpty() && txtVerifica->text().isEmpty())
        return Refuse(kVerificare, dialogs::Icon::Information, txtVerifica);
    // Text in the verification box with an empty new password is refused here as well; both boxes
    // empty pass.
    if (txtVerifica->text().compare(next, Qt::CaseInsensitive) != 0)
        return Refuse(kPasswordRiprovare, dialogs::Icon::Critical, txtVerifica);
    // An empty new password gives an empty record, which removes the password when stored.
    const QString record = next.isEmpty() ? QString() : PasswordRecord(next);
    // Tells a failed hash from a wanted removal: both give an empty record, but only the failure
    // has text in the new box.
    if (!next.isEmpty() && record.isEmpty()) {
        qCritical("The new access password could not be hashed: nothing stored");
        return;
    }
    // A password the file did not take is not set: the user is told so and
    // may try again or leave with Annulla.
    if (!Store(record)) return Refuse(kPasswordNonModificata, dialogs::Icon::Exclamation, txtPassword);
    state.LoginSucceeded = true;
    hide();
}

}  // namespace shell
