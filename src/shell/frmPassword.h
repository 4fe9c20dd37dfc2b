#pragma once
#include "data/ui/WindowRegistry.h"
#include "platform/dialogs/DialogService.h"
#include "shell/Startup.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

// What outlives the access-password window for the whole run: the mode the
// tools menu set (change mode stays once set) and the stored record last read.
struct PasswordState {
    bool EditPassword = false;  // true: change mode; false: login mode
    bool LoginSucceeded = false;
    QString Password;           // the setting "Password" as last read
};
PasswordState& frmPasswordState();

// The access-password window, shown modally. In login mode it asks the stored
// password (or the master password) with three attempts and replaces a plain
// stored value by its hashed record; in change mode it sets, changes or
// removes the password after the old one and a verification. No code path
// stores the typed text: only its record, or "" to remove the password.
class frmPassword : public QDialog, public data::ModalForm {
    Q_OBJECT
public:
    explicit frmPassword(QWidget* parent = nullptr);

    // Shows it modally and returns when it has closed; LoginSucceeded tells the outcome.
    void ShowModal() override;

    QGroupBox* Frame;
    QLabel* lblVecchiaPassword;
    QLineEdit* txtVecchiaPassword;
    QLabel* lblPassword;
    QLineEdit* txtPassword;
    QLabel* lblVerifica;
    QLineEdit* txtVerifica;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void reject() override;

private:
    void Form_Load();
    void BuildControls();
    void Login_OK();
    void Change_OK();
    // Shows a message titled with the caption, then selects the box's text and focuses it.
    void Refuse(const QString& text, dialogs::Icon icon, QLineEdit* box);
    bool IsMasterPassword(const QString& typed) const;
    // Writes the password's record; false, shown, when the file did not take it.
    bool Store(const QString& record);

    int attempts_ = 0;
};

// The login of the start-up through this window; the shell installs it.
LoginWindow& PasswordLogin();

inline const QString kPasswordNonValida = QStringLiteral("Password non valida.");
inline const QString kPasswordRiprovare = QStringLiteral("Password non valida. Riprovare.");
inline const QString kInserireVecchia = QStringLiteral("Inserire la vecchia password.");
inline const QString kVerificare =
    QStringLiteral("Verificare la nuova password digitandola di nuovo nella casella 'Verifica'.");
inline const QString kPasswordNonModificata =
    QStringLiteral("La password non è stata modificata: il file delle impostazioni non è stato scritto.");
inline constexpr int kPasswordMaxLength = 20;
inline constexpr int kLoginAttempts = 3;

}  // namespace shell
