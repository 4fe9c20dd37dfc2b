#pragma once
#include <QDialog>
#include <QTimer>

class QLabel;

namespace shell {

// The splash window: the program's name and version on the gradient, shown
// modally at start; it closes after 4 seconds, on a click, or on a key that
// types a character (Enter and Esc included, not the arrows).
class frmSplash : public QDialog {
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    // Shows it modally and returns when it has closed.
    void ShowModal();

    QTimer TimerUnload;
    QLabel* lblVersion;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Unload();
};

inline constexpr int kSplashMs = 4000;
inline const QString kProductName = QStringLiteral("Ripartizione consumi idrici");
inline const QString kCompanyLine = QStringLiteral("programmi per l'amministrazione condominiale");

}  // namespace shell
