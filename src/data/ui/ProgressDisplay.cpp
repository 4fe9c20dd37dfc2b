/*
 * Limits how often a progress bar repaints: a value arriving too soon is held beside the bar,
 * replaced by later ones, and painted when a timer fires. The timer needs a running event loop, so
 * code that blocks it must call ProgressShowNow to bring out the last value.
 */
#include "data/ui/ProgressDisplay.h"

#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace data {

namespace {

// What a bar has held back, kept beside it as its child.
class HeldBack : public QObject {
public:
    explicit HeldBack(QProgressBar& bar) : QObject(&bar), bar_(bar) {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { ShowNow(); });
    }

    static HeldBack* Find(const QProgressBar& bar) {
        // The class has no Q_OBJECT, so qobject_cast cannot pick it out among the children.
        for (QObject* child : bar.children())
            if (auto* held = dynamic_cast<HeldBack*>(child)) return held;
        return nullptr;
    }
    static HeldBack& Of(QProgressBar& bar) {
        HeldBack* held = Find(bar);
        return held ? *held : *new HeldBack(bar);
    }

    void Show(int value) {
        // Drops an older held value too: with 40 shown and 41 held, a new 40 must not let the
        // timer paint 41.
        if (value == bar_.value()) {
            value_.reset();
            return;
        }
        value_ = value;
        if (pace_.Due()) return Paint();
        // A running timer is not restarted, or a steady stream of values would postpone the paint
        // forever.
        if (!timer_.isActive()) timer_.start(pace_.Remaining());
    }

    void ShowNow() {
        if (value_) Paint();
    }

private:
    void Paint() {
        timer_.stop();
        bar_.setValue(*value_);
        value_.reset();
        pace_.Shown();
    }

    QProgressBar& bar_;
    ProgressPace pace_;
    std::optional<int> value_;
    QTimer timer_;
};

}  // namespace

int ProgressPace::Remaining() const {
    if (!sinceShown_.isValid()) return 0;
    return int(std::max<qint64>(0, kProgressInterval - sinceShown_.elapsed()));
}

void ProgressShow(QProgressBar& bar, int value) { HeldBack::Of(bar).Show(value); }

void ProgressShowNow(QProgressBar& bar) {
    if (HeldBack* held = HeldBack::Find(bar)) held->ShowNow();
}

void ProgressShowNowIn(QWidget& window) {
    for (QProgressBar* bar : window.findChildren<QProgressBar*>()) ProgressShowNow(*bar);
}

}  // namespace data
