/*
 * Sets up the look of a window: background, place in the MDI area, font scaling, progress bar and
 * header caption. Moves and window states go to the QMdiSubWindow around a child window, found
 * through Frame and AreaOf, because the inner widget does not control its own place in the area.
 * The user's options are read at each call and decide between maximizing, cascading and centring,
 * and whether fonts follow the window's height. The header's font must be set before its caption
 * is measured, since the shortening depends on that font's widths.
 */
#include "data/ui/Frmt.h"

#include "data/ErrInfo.h"
#include "data/ui/DataForm.h"
#include "data/ui/ProgressDisplay.h"
#include "platform/forms/Colors.h"
#include "platform/forms/QtStatusWindow.h"
#include "platform/settings/Options.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <cmath>

namespace data {

namespace {

constexpr qint64 kLowColorBack = 0xC00000;
// A twip is 1/1440 of an inch, so 15 to the pixel means 96 pixels to the inch.
constexpr double kTwipsPerPixel = 15.0;
const QString kEllipsis = QStringLiteral("...");
const QString kSeparator = QStringLiteral(" / ");
constexpr int kShortenStep = 5;
constexpr int kShortestKept = 6;
constexpr double kHeaderShare = 0.8;

void SetBackColor(QWidget& window, const QColor& color) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, color);
    window.setPalette(palette);
    // Without this Qt does not paint a child widget's background from its palette.
    window.setAutoFillBackground(true);
}

// The window as its parent sees it: the MDI frame of a child window, else the window itself.
QWidget& Frame(QWidget& window) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    return sub ? static_cast<QWidget&>(*sub) : window;
}

// Null for a window outside an MDI area; the callers test for it.
QMdiArea* AreaOf(QWidget& window) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    return sub ? sub->mdiArea() : nullptr;
}

// Staggers the open windows one title bar apart, each keeping its size and
// staying inside the area. The area's own cascade gives every window its size
// hint, which shrank a tree or a report sized to the client area to a strip.
void Cascade(QMdiArea& area) {
    const int step = area.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QSize client = area.viewport()->size();
    int offset = 0;
    for (QMdiSubWindow* frame : area.subWindowList(QMdiArea::CreationOrder)) {
        // Hidden and minimized windows use up no step, so they leave no gap in the stagger.
        if (!frame->isVisible() || frame->isMinimized()) continue;
        // Restored before its size is read below, which would otherwise be the maximized size.
        if (frame->isMaximized()) frame->showNormal();
        // In an area 800 wide, a frame 700 wide goes no further right than 100, even at offset
        // 120. A frame larger than the area stays at 0.
        frame->move(std::min(offset, std::max(0, client.width() - frame->width())),
                    std::min(offset, std::max(0, client.height() - frame->height())));
        offset += step;
    }
}

// Scales the window's font with its height, from the size it had when switched on.
class Elastic : public QObject {
public:
    // The window is the parent, so the filter is destroyed with it and the reference stays valid.
    Elastic(QWidget& window) : QObject(&window), window_(window), designHeight_(window.height()),
                               designPointSize_(window.font().pointSizeF()) {
        // ElasticInitialize finds the filter by this name; without it each call would install
        // another one.
        setObjectName(QStringLiteral("Elastic"));
        window.installEventFilter(this);
    }
    bool ResizeFonts = false;

    bool eventFilter(QObject*, QEvent* event) override {
        // A font sized in pixels has a point size of -1 and is left alone.
        if (event->type() == QEvent::Resize && ResizeFonts && designHeight_ > 0 && designPointSize_ > 0) {
            QFont font = window_.font();
            // Computed from the starting values, so rounding does not build up over many resizes:
            // 8 points at height 400 become 12 at 600.
            font.setPointSizeF(designPointSize_ * window_.height() / designHeight_);
            window_.setFont(font);
        }
        // False lets the window handle the event as well.
        return false;
    }

private:
    QWidget& window_;
    int designHeight_;
    double designPointSize_;
};

}  // namespace

int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

double SysInfo::SysColors() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int bits = screen ? screen->depth() : 24;
    // A double holds the result for 32 bits, which an int could not. A depth of 8 gives 256, the
    // highest count for which DrawGradient paints a plain colour.
    return std::pow(2.0, bits) * 1.0;
}

void DrawGradient(QWidget& window, const QString& code) {
    // Only blank text takes the default; text that is not a whole number gives 0.
    const int value = code.trimmed().isEmpty() ? settings::kDefaultDrawBackColor : code.trimmed().toInt();
    DrawGradient(window, value, SysInfo().SysColors());
}

void DrawGradient(QWidget& window, int code, double sysColors) {
    if (sysColors <= 256) {
        SetBackColor(window, forms::ColorFromBgr(kLowColorBack));
        return;
    }
    const QSize size = window.size();
    if (size.height() <= 0 || size.width() <= 0) return;
    QPixmap picture(size);
    {
        // The inner scope ends the painter before the pixmap is used as a brush.
        QPainter painter(&picture);
        forms::PaintGradient(painter, picture.rect(), code);
    }
    QPalette palette = window.palette();
    // The picture has the window's present size and repeats when the window grows, so the gradient
    // must be drawn again after a resize.
    palette.setBrush(QPalette::Window, QBrush(picture));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

void FormPosition(QWidget& window, bool doNotCenter) {
    const settings::OptionValues& options = settings::Options();
    if (settings::OptionValues::IsTrue(options.WindowMaximized)) {
        QWidget& frame = Frame(window);
        // Adding the flag keeps the other window states as they are.
        frame.setWindowState(frame.windowState() | Qt::WindowMaximized);
        return;
    }
    if (settings::OptionValues::IsTrue(options.WindowCascade))
        if (QMdiArea* area = AreaOf(window)) Cascade(*area);
    // Centring comes last and replaces the place the cascade gave this window. False is passed
    // because the cascade has already run.
    if (!doNotCenter) FormCenter(window, false);
}

void FormCenter(QWidget& window, bool cascadeFirst) {
    QMdiArea* area = AreaOf(window);
    if (cascadeFirst && area) Cascade(*area);
    QWidget& frame = Frame(window);
    const QWidget* client = area ? area->viewport() : frame.parentWidget();
    if (!client) return;
    // A frame larger than its client area gets a negative position: 900 in 800 starts at -50.
    frame.move((client->width() - frame.width()) / 2, (client->height() - frame.height()) / 2);
}

void ElasticInitialize(QWidget& window) {
    auto* elastic = window.findChild<Elastic*>(QStringLiteral("Elastic"), Qt::FindDirectChildrenOnly);
    // The starting height and font size are taken on the first call only; later calls just renew
    // the switch.
    if (!elastic) elastic = new Elastic(window);
    elastic->ResizeFonts = settings::OptionValues::IsTrue(settings::Options().WindowResizeFonts);
}

void ProgressReset(QProgressBar& bar) {
    bar.setRange(0, 100);
    ProgressShow(bar, bar.minimum());
    ProgressShowNow(bar);
}

void ProgressStep(QProgressBar& bar, int& counter, int total, bool doNotCount) {
    if (!doNotCount) ++counter;
    // Raised before the division, but after the counter has moved on.
    if (total == 0) Raise(errs::DivisionByZero);
    // The 64-bit product avoids overflow: 100 times 30,000,000 exceeds an int. The result is cut
    // down, so 3 of 8 shows 37.
    ProgressShow(bar, static_cast<int>(static_cast<qint64>(bar.maximum()) * counter / total));
}

void SetTestataFont(DataForm& window) {
    QLabel* label = window.lblTestata();
    if (!label) return;
    QFont font(QStringLiteral("Arial"), 10);
    font.setBold(true);
    label->setFont(font);
}

void SetTestata(DataForm& window, const QStringList& parts) {
    // The parts are stored even when the window has no header label to show them.
    window.setTestataParts(parts);
    SetTestataFont(window);
    QLabel* label = window.lblTestata();
    QWidget* picture = window.picTestata();
    if (!label || !picture) return;
    label->clear();
    QString caption;
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
        if (part->isEmpty()) continue;
        // Going backwards and prepending keeps the given order, and skipped empty parts leave no
        // separator: "A", "" and "C" give "A / C".
        caption = caption.isEmpty() ? *part : *part + kSeparator + caption;
    }
    const QFontMetrics metrics(label->font());
    const double limit = kHeaderShare * picture->contentsRect().width();
    const bool several = parts.size() > 1;
    if (metrics.horizontalAdvance(caption) > limit) {
        // The caption loses kShortenStep characters at a time, as few steps as
        // let it fit, keeping kShortestKept at least; a shorter part is never
        // wider, so the fewest steps are found by halving.
        const auto candidate = [&](int steps) {
            const qsizetype removed = qsizetype(steps) * kShortenStep;
            // Several parts lose text from the front, so the last part survives longest; a single
            // part loses its end.
            return several ? caption.mid(removed) : caption.left(caption.size() - removed);
        };
        // One more than the largest step count allowed: 31 characters allow 5 steps, so this
        // starts at 6.
        int fits = int((caption.size() - kShortestKept) / kShortenStep) + 1;  // no step count fits yet
        for (int low = 1, high = fits - 1; low <= high;) {
            const int middle = (low + high) / 2;
            if (metrics.horizontalAdvance(candidate(middle)) <= limit) {
                fits = middle;
                high = middle - 1;
            } else {
                low = middle + 1;
            }
        }
        // False when no allowed cut fits or the caption is too short to cut: with 31 characters, 6
        // steps would remove 30, over the limit of 25. The caption is then shown whole.
        if (fits * kShortenStep <= caption.size() - kShortestKept)
            caption = several ? kEllipsis + candidate(fits) : candidate(fits) + kEllipsis;
    }
    label->setText(caption);
}

}  // namespace data
