#include "platform/forms/QtStatusWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <cmath>

namespace forms {

using namespace dialogs;

namespace {
// The window's designed size in twips at 15 twips a pixel: 4560 x 1320. The
// message keeps its designed width (4065 twips) but takes the window's height,
// so the four lines of the closing message fit in an 8-point face.
constexpr QSize kWindowSize(304, 88);
constexpr QRect kMessageArea(16, 4, 271, 80);
constexpr int kMessagePointSize = 8;
constexpr int kTickMs = 500;

int Channel(double value) {
    return static_cast<int>(std::nearbyint(std::clamp(value, 0.0, 255.0)));
}
}  // namespace

void PaintGradient(QPainter& painter, const QRect& area, int code) {
    const int h = area.height();
    if (h <= 0) return;
    double v = 255;
    const double step = -510.0 / h;
    int red = 0, green = 0, blue = 0;
    for (int y = 0; y <= h; y += 2) {
        if (code & 4) blue = Channel(v);
        if (code & 1) red = Channel(v);
        if (code & 2) green = Channel(v);
        if (code & 32) blue = Channel(255 - v);
        if (code & 8) red = Channel(255 - v);
        if (code & 16) green = Channel(255 - v);
        painter.fillRect(QRect(area.left() - 1, area.top() + y - 1, area.width() + 1, 3), QColor(red, green, blue));
        v += step;
    }
}

QtStatusWindow::QtStatusWindow(const StatusRequest& request, std::function<void()> work, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::Tool),
      work_(std::move(work)),
      gradientCode_(request.gradientCode),
      message_(new QLabel(ShownText(request.message), this)) {
    setModal(true);
    setFixedSize(kWindowSize);
    message_->setGeometry(kMessageArea);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    QFont font = message_->font();
    font.setPointSize(kMessagePointSize);
    message_->setFont(font);
    message_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    timer_.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

QtStatusWindow::~QtStatusWindow() {
    QApplication::restoreOverrideCursor();
}

// The timer stops while the work runs: a message box opened by the work spins an
// event loop of its own, and no tick may start the work twice.
void QtStatusWindow::tick() {
    if (state_.isEmpty()) {
        state_ = QStringLiteral("Inizio");
    } else if (state_ == QStringLiteral("Inizio")) {
        timer_.stop();
        if (work_) work_();
        state_ = QStringLiteral("Fine");
        timer_.start();
    } else if (state_ == QStringLiteral("Fine")) {
        timer_.stop();
        accept();
    }
}

void QtStatusWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintGradient(painter, rect(), gradientCode_);
}

// No caption buttons and no way out: the user waits for the work to end.
void QtStatusWindow::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}

}  // namespace forms
