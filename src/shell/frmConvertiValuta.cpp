/*
 * Shows a small window that converts an amount between lire and euro. Typing, the convert button,
 * Enter and the two option buttons all lead to cmdConverti_Click(), which reads the direction from
 * the option buttons, has Converti() do the arithmetic and writes both boxes. BuildControls() runs
 * in the constructor, so the controls exist before Form_Load() resets them. The first show then
 * queues Place(), which sizes and centres the surrounding MDI frame.
 */
#include "shell/frmConvertiValuta.h"

#include "data/ui/KeyFilters.h"
#include "data/ui/MainForm.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Colors.h"
#include "platform/forms/TextBox.h"
#include "shell/Calcolatrice.h"
#include "shell/Conversione.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

namespace {

// These colours have blue in the high byte and red in the low one: 0x800000 is a dark blue, and
// 0xC0FFFF is full red and green with less blue, a light yellow. They must pass through
// ColorFromBgr() before Qt uses them.
constexpr qint64 kDarkBlue = 0x800000;   // &H800000
constexpr qint64 kBlue = 0xFF0000;       // &HFF0000
constexpr qint64 kGreen = 0x8000;        // &H8000
constexpr qint64 kLightYellow = 0xC0FFFF;

void SetForeColor(QWidget* control, qint64 bgr) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, forms::ColorFromBgr(bgr));
    control->setPalette(palette);
}

void SetBold(QWidget* control, bool bold) {
    QFont font = control->font();
    font.setBold(bold);
    control->setFont(font);
}

}  // namespace

frmConvertiValuta::frmConvertiValuta(QWidget* parent) : data::ChildForm(parent) {
    setObjectName(QStringLiteral("frmConvertiValuta"));
    setCaption(kConvertiValutaCaption);
    // Closing the window deletes the object, so no pointer to it or its controls may be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls();
}

void frmConvertiValuta::BuildControls() {
    auto* grid = new QGridLayout(this);
    for (int i : {0, 1}) {
        txtValore[i] = new forms::TextBox(this);
        txtValore[i]->setObjectName(QStringLiteral("txtValore%1").arg(i));
        txtValore[i]->setAlignment(Qt::AlignRight);
        txtValore[i]->installEventFilter(this);
        connect(txtValore[i], &forms::TextBox::KeyPress, this, [](int& key) { data::KeyPressDecimal(key); });
        lblValore[i] = new QLabel(this);
        lblValore[i]->setObjectName(QStringLiteral("lblValore%1").arg(i));
        SetForeColor(lblValore[i], kDarkBlue);
        // The boxes take grid columns 0 and 2, which leaves column 1 between them for the convert
        // button.
        grid->addWidget(lblValore[i], 0, i * 2);
        grid->addWidget(txtValore[i], 1, i * 2);
    }
    txtValore[1]->setReadOnly(true);
    SetBold(txtValore[1], true);
    forms::SetControlColors(txtValore[1], forms::ColorFromBgr(kLightYellow), forms::ColorFromBgr(0));

    cmdConverti = new QPushButton(this);
    cmdConverti->setObjectName(QStringLiteral("cmdConverti"));
    cmdConverti->setFont(QFont(QStringLiteral("Arial"), 14));
    cmdConverti->setDefault(true);
    cmdConverti->setAutoDefault(true);
    connect(cmdConverti, &QPushButton::clicked, this, [this] { cmdConverti_Click(); });
    grid->addWidget(cmdConverti, 1, 1);

    frameMoneta = new QGroupBox(QStringLiteral("Converti..."), this);
    frameMoneta->setObjectName(QStringLiteral("frameMoneta"));
    SetForeColor(frameMoneta, kBlue);
    auto* options = new QHBoxLayout(frameMoneta);
    const QString captions[2] = {QStringLiteral("da &Lire in Euro"), QStringLiteral("da &Euro in Lire")};
    for (int i : {0, 1}) {
        optMoneta[i] = new QRadioButton(captions[i], frameMoneta);
        optMoneta[i]->setObjectName(QStringLiteral("optMoneta%1").arg(i));
        // The option buttons are children of the group box and would inherit its blue text, so
        // black is set on each of them.
        SetForeColor(optMoneta[i], 0);
        options->addWidget(optMoneta[i]);
        // clicked comes from the user and not from setChecked(), so code that changes the
        // direction has to call SetConversione() itself, as Form_Load() does.
        connect(optMoneta[i], &QRadioButton::clicked, this, [this] { SetConversione(); });
    }
    grid->addWidget(frameMoneta, 2, 0, 1, 3);

    lblEuro = new QLabel(QStringLiteral("€ = 1936,27"), this);
    lblEuro->setObjectName(QStringLiteral("lblEuro"));
    SetForeColor(lblEuro, kGreen);
    SetBold(lblEuro, true);
    cmdCalcolatrice = forms::CommandButton(QStringLiteral("Calcolatrice"), QStringLiteral("cmdCalcolatrice"), this,
                                           [this] { cmdCalcolatrice_Click(); });
    cmdChiudi = forms::CommandButton(QStringLiteral("Chiudi"), QStringLiteral("cmdChiudi"), this, [this] { CloseWindow(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblEuro);
    bottom->addStretch();
    bottom->addWidget(cmdCalcolatrice);
    bottom->addWidget(cmdChiudi);
    grid->addLayout(bottom, 3, 0, 1, 3);
}

void frmConvertiValuta::Form_Load() {
    setMousePointer(dialogs::kPointerHourglass);
    // The boxes are emptied before SetConversione(), because that converts whatever the left box
    // holds. Checking the first option unchecks the second, as both share one parent.
    for (forms::TextBox* box : txtValore) box->clear();
    optMoneta[0]->setChecked(true);
    SetConversione();
    setMousePointer(dialogs::kPointerDefault);
}

// Placed in the middle of the main window's client area once it shows in it,
// at the size its controls ask.
void frmConvertiValuta::showEvent(QShowEvent* event) {
    data::ChildForm::showEvent(event);
    if (placed_) return;
    placed_ = true;
    // The zero timer runs Place() after the current show has been handled. With this object as its
    // context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { Place(); });
}

void frmConvertiValuta::Place() {
    // Without an MDI frame that itself has a parent there is nothing to centre in, and the window
    // stays as it is.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || !frame->parentWidget()) return;
    // The frame is fitted to its contents before that size is fixed; the other way round it would
    // freeze at an arbitrary size.
    frame->adjustSize();
    frame->setFixedSize(frame->size());
    const QSize client = frame->parentWidget()->size();
    // A frame 400 wide in an area 1000 wide is put at 300. In an area narrower than the frame the
    // position is negative and both sides are cut equally.
    frame->move((client.width() - frame->width()) / 2, (client.height() - frame->height()) / 2);
    txtValore[0]->setFocus();
}

void frmConvertiValuta::SetConversione() {
    const bool lire = optMoneta[0]->isChecked();
    SetBold(optMoneta[0], lire);
    SetBold(optMoneta[1], !lire);
    const QString lireText = QStringLiteral("L i r e");
    const QString euroText = QStringLiteral("E u r o");
    lblValore[0]->setText(lire ? lireText : euroText);
    lblValore[1]->setText(lire ? euroText : lireText);
    cmdConverti->setText(lire ? QStringLiteral("€") : QStringLiteral("£"));
    cmdConverti->setToolTip(lire ? QStringLiteral("Converti in Euro") : QStringLiteral("Converti in Lire"));
    // The typed amount stays and is now read in the other currency; the old result is not carried
    // over to the left box.
    cmdConverti_Click();
    if (isVisible()) txtValore[0]->setFocus();
}

void frmConvertiValuta::cmdConverti_Click() {
    const Direzione direzione = optMoneta[0]->isChecked() ? Direzione::LireInEuro : Direzione::EuroInLire;
    const Conversione shown = Converti(txtValore[0]->text(), direzione);
    // The amount is written back as Converti() returns it, so the left box may change too. Both
    // texts are written even when the input was not a number.
    txtValore[0]->setText(shown.Importo);
    txtValore[1]->setText(shown.Risultato);
    if (!shown.Numero) {
        if (isVisible()) txtValore[0]->setFocus();
        return;
    }
    // With the amount selected, the next typed digit replaces it.
    txtValore[0]->selectAll();
}

void frmConvertiValuta::cmdCalcolatrice_Click() { StartCalcolatrice(); }

// A box that takes the focus selects its whole text; the selection waits for
// the click that gave the focus, which would otherwise place the cursor.
// Enter in either box is the default button's, before any key filter sees it.
bool frmConvertiValuta::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdConverti_Click();
            // The key stops here, so the default button does not convert a second time.
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<forms::TextBox*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    return data::ChildForm::eventFilter(watched, event);
}

}  // namespace shell
