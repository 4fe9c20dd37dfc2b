#pragma once
#include "data/ui/ChildForm.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace forms {
class TextBox;
}

namespace shell {

// The lire/euro converter: a child window of the main window that converts
// the amount of the left box into the right one at 1936,27 lire per euro, in
// the direction of its two option buttons, and starts the desktop's
// calculator. Nothing survives it: every load starts empty, lire to euro.
class frmConvertiValuta : public data::ChildForm {
    Q_OBJECT
public:
    explicit frmConvertiValuta(QWidget* parent = nullptr);

    forms::TextBox* txtValore[2];  // 0 the amount, 1 the result
    QLabel* lblValore[2];
    QPushButton* cmdConverti;
    QGroupBox* frameMoneta;
    QRadioButton* optMoneta[2];  // 0 lire to euro, 1 euro to lire
    QLabel* lblEuro;
    QPushButton* cmdCalcolatrice;
    QPushButton* cmdChiudi;

    // Labels, button and bold option for the chosen direction, then the
    // amount converted again and the focus in it (once the window can take it).
    void SetConversione();
    void cmdConverti_Click();
    void cmdCalcolatrice_Click();

    bool FixedBorder() const override { return true; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void Form_Load() override;

private:
    void BuildControls();
    void Place();
    bool placed_ = false;
};

inline const QString kConvertiValutaCaption = QStringLiteral("Converti valuta");

}  // namespace shell
