#include "shell/frmSplash.h"

#include "data/ui/Frmt.h"
#include "data/ui/ModalRun.h"
#include "platform/forms/Colors.h"
#include "platform/dialogs/DialogService.h"
#include "platform/settings/Program.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace shell {

namespace {

constexpr double kTwipsPerPixel = 15.0;

int Px(int twips) { return static_cast<int>(twips / kTwipsPerPixel + 0.5); }

constexpr int kAutoSize = 0;

// A label with its top left corner at the place given in twips; without a
// width it takes the size of its text.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, qint64 bgr, const QFont& font,
                 QPoint twips, int widthTwips, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, forms::ColorFromBgr(bgr));
    label->setPalette(palette);
    label->adjustSize();
    if (widthTwips != kAutoSize) label->resize(Px(widthTwips), label->height());
    label->move(Px(twips.x()), Px(twips.y()));
    return label;
}

QFont Font(const QString& family, double points, bool bold, bool italic = false) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The logo: a water drop over three waves.
QPixmap Logo(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    QPainterPath drop;
    drop.moveTo(w / 2, h * 0.05);
    drop.cubicTo(w * 0.78, h * 0.40, w * 0.80, h * 0.55, w * 0.80, h * 0.62);
    drop.arcTo(QRectF(w * 0.20, h * 0.32, w * 0.60, h * 0.60), 0, -180);
    drop.cubicTo(w * 0.20, h * 0.55, w * 0.22, h * 0.40, w / 2, h * 0.05);
    painter.setPen(QPen(QColor(0xc0, 0xff, 0xff), 2));
    painter.setBrush(QColor(0x40, 0xa0, 0xff));
    painter.drawPath(drop);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(w * 0.36, h * 0.55, w * 0.10, h * 0.16));
    return picture;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool), lblVersion(nullptr) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(Px(7245), Px(4245));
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
    logo->setGeometry(Px(285), Px(195), Px(1500), Px(1170));
    logo->setPixmap(Logo(logo->size()));
    auto* shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape"));
    shape->setFrameShape(QFrame::Box);
    shape->setStyleSheet(QStringLiteral("QFrame#Shape { border: 1px solid rgba(255,255,255,160); background: transparent; }"));
    shape->setGeometry(Px(180), Px(120), Px(6855), Px(3975));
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

void frmSplash::hideEvent(QHideEvent* event) {
    TimerUnload.stop();
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
    QDialog::hideEvent(event);
}

void frmSplash::mousePressEvent(QMouseEvent*) { Unload(); }

void frmSplash::keyPressEvent(QKeyEvent* event) {
    if (!event->text().isEmpty()) Unload();
    else event->ignore();
}

void frmSplash::Unload() { hide(); }

}  // namespace shell
