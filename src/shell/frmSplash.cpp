/*
 * Lays out a fixed-size frameless splash dialog from positions given in twips and lets it close
 * itself. The constructor builds the labels, logo and frame and prepares the timer without
 * starting it. Showing the dialog sets the hourglass pointer, draws the gradient and starts the
 * timer. The timeout, a mouse press and a typed key all meet in Unload, which hides the dialog,
 * and the hide handler then stops the timer and restores the pointer.
 */
#include "shell/frmSplash.h"

#include "data/ui/Frmt.h"
#include "data/ui/ModalRun.h"
#include "platform/forms/Colors.h"
#include "platform/dialogs/DialogService.h"
#include "platform/settings/Program.h"
#include "shell/Logo.h"

#include <QKeyEvent>
#include <QLabel>

namespace shell {

namespace {

using data::TwipsToPixels;

constexpr int kAutoSize = 0;

// The inner edge of the frame drawn inside the window.
constexpr int kFrameRightTwips = 180 + 6855 - 60;

// A label with its top left corner at the place given in twips; without a
// width it takes the size of its text.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, qint64 bgr, const QFont& font,
                 QPoint twips, int widthTwips, Qt::Alignment alignment) {
    // The parent owns the label, so callers may drop the returned pointer.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, forms::ColorFromBgr(bgr));
    label->setPalette(palette);
    // The size comes before the position because the fit check below needs the final width. A
    // given width replaces the measured one, while the height stays that of the text.
    label->adjustSize();
    if (widthTwips != kAutoSize) label->resize(TwipsToPixels(widthTwips), label->height());
    label->move(TwipsToPixels(twips.x()), TwipsToPixels(twips.y()));
    // A text longer than its place grows leftwards rather than out of the frame.
    const int right = TwipsToPixels(kFrameRightTwips);
    // geometry().right() is the last pixel column of the label, x + width - 1. With the edge at
    // 465, a label 200 wide at x 300 ends at 499, so it moves to x 265 and ends at 464. Labels
    // with a given width stay where they were put.
    if (widthTwips == kAutoSize && label->geometry().right() > right) label->move(right - label->width(), label->y());
    return label;
}

// Takes fractional sizes such as 8.25 and 9.75, hence setPointSizeF; setPointSize accepts whole
// points.
QFont Font(const QString& family, double points, bool bold, bool italic = false) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool), lblVersion(nullptr) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(TwipsToPixels(7245), TwipsToPixels(4245));
    const QString maker = settings::kMakerName;
    constexpr qint64 kLightYellow = 0xC0FFFF;
    constexpr qint64 kGrey = 0xC0C0C0;
    AddLabel(this, QStringLiteral("lblCompanyProduct"), maker, 0xFFFFFF,
             Font(QStringLiteral("Bookman Old Style"), 18, true), {5070, 180}, kAutoSize, Qt::AlignRight);
    AddLabel(this, QStringLiteral("lblTitle"), settings::kProgramTitle, kLightYellow, Font(QStringLiteral("Arial"), 36, true),
             {2820, 1080}, kAutoSize, Qt::AlignRight);
    lblVersion = AddLabel(this, QStringLiteral("lblVersion"), QStringLiteral("Versione ") + settings::ProgramVersion(),
                          kLightYellow, Font(QStringLiteral("Arial"), 9.75, true), {5970, 1860}, kAutoSize,
                          Qt::AlignRight);
    AddLabel(this, QStringLiteral("lblProductName"), kProductName, kLightYellow,
             Font(QStringLiteral("Arial"), 9.75, true, true), {765, 2145}, 6045, Qt::AlignRight);
    AddLabel(this, QStringLiteral("lblCompany0"), maker, kGrey, Font(QStringLiteral("Bookman Old Style"), 10.5, true),
             {330, 3060}, 6510, Qt::AlignLeft);
    AddLabel(this, QStringLiteral("lblCompany1"), kCompanyLine, kGrey,
             Font(QStringLiteral("MS Sans Serif"), 8.25, false, true), {330, 3315}, 6510, Qt::AlignLeft);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setGeometry(TwipsToPixels(285), TwipsToPixels(195), TwipsToPixels(1500), TwipsToPixels(1170));
    // The picture is requested at the label's own size, so the geometry has to be set first.
    logo->setPixmap(Logo(logo->size()));
    auto* shape = new QFrame(this);
    // The selector in the style sheet below matches this object name; renaming one without the
    // other loses the border.
    shape->setObjectName(QStringLiteral("Shape"));
    shape->setFrameShape(QFrame::Box);
    shape->setStyleSheet(QStringLiteral("QFrame#Shape { border: 1px solid rgba(255,255,255,160); background: transparent; }"));
    shape->setGeometry(TwipsToPixels(180), TwipsToPixels(120), TwipsToPixels(6855), TwipsToPixels(3975));
    // Created last, the frame would lie above its sibling labels; this puts it beneath them.
    shape->lower();
    // A coarse timer may fire up to 5% early: the splash stays its full four seconds.
    TimerUnload.setTimerType(Qt::PreciseTimer);
    TimerUnload.setInterval(kSplashMs);
    TimerUnload.setSingleShot(true);
    connect(&TimerUnload, &QTimer::timeout, this, [this] { Unload(); });
}

frmSplash::~frmSplash() = default;

void frmSplash::ShowModal() { data::RunModal(*this); }

void frmSplash::showEvent(QShowEvent* event) {
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    data::DrawGradient(*this);
    TimerUnload.start();
    QDialog::showEvent(event);
}

// Runs for whichever way the splash closes, so a splash clicked away after one second leaves no
// timeout pending.
void frmSplash::hideEvent(QHideEvent* event) {
    TimerUnload.stop();
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
    QDialog::hideEvent(event);
}

void frmSplash::mousePressEvent(QMouseEvent*) { Unload(); }

// Arrows and modifier keys carry no text and are passed on. Esc does carry a character, so it
// closes here and does not reach QDialog's own handling.
void frmSplash::keyPressEvent(QKeyEvent* event) {
    if (!event->text().isEmpty()) Unload();
    else event->ignore();
}

// Hides without deleting, so the object remains its creator's to destroy.
void frmSplash::Unload() { hide(); }

}  // namespace shell
