#include "data/ui/LongWork.h"

#include "data/ui/ProgressDisplay.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>

namespace data {

namespace {

// The long work running now; only one at a time.
LongWork* current = nullptr;

}  // namespace

LongWork::LongWork(QWidget& window, InterruptQuestion question) : window_(&window), question_(std::move(question)) {
    if (current) return;
    current = this;
    started_ = true;
    // Through the application, so that Esc is seen whichever control of the window has the focus.
    QCoreApplication::instance()->installEventFilter(this);
}

LongWork::~LongWork() {
    if (current != this) return;
    current = nullptr;
    // The bars show where the work ended, whatever their pace held back.
    if (window_) ProgressShowNowIn(*window_);
}

bool LongWork::Running() { return current != nullptr; }

bool LongWork::Yield() {
    if (!started_) return interrupted_;
    if (!sincePoll_.isValid() || sincePoll_.hasExpired(kPollInterval)) {
        QCoreApplication::processEvents();
        sincePoll_.start();
    } else {
        QCoreApplication::sendPostedEvents();
    }
    return interrupted_;
}

void LongWork::AskToStop() {
    if (!started_ || asking_) return;
    asking_ = true;
    const dialogs::Answer answer = dialogs::MsgBox(kInterruptQuestion, dialogs::Buttons::YesNo, question_.icon,
                                               question_.title, question_.defaultButton);
    asking_ = false;
    if (answer == dialogs::Answer::Yes) interrupted_ = true;
}

bool LongWork::inWindow(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && window_ && (widget == window_ || window_->isAncestorOf(widget));
}

bool LongWork::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && watched == window_) {
        event->ignore();
        AskToStop();
        closeRequested_ = closeRequested_ || interrupted_;
        return true;
    }
    if (event->type() == QEvent::KeyPress && !asking_ && inWindow(watched) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        AskToStop();
        return true;
    }
    return false;
}

}  // namespace data
