#include "platform/StatusLine.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QPointer>
#include <QThread>

namespace platform {

namespace {

QString TextCutNotice(int taken) {
    return taken > 0 ? QStringLiteral("Testo troppo lungo: inseriti i primi %1 caratteri").arg(taken)
                     : QStringLiteral("Testo troppo lungo: nessun carattere inserito");
}

// How deep in event loops the program runs: a box opened by a handling runs
// one more loop than the one that dispatched the handling.
int LoopLevel() { return QThread::currentThread()->loopLevel(); }

}  // namespace

// The last cut's notice, with the handling it belongs to and the window it
// speaks of. The handling ends when the loop that dispatched it (or one
// further out) takes up events again: the loop of a box it opened does not end it.
class StatusLine::Notice : public QObject {
public:
    explicit Notice(StatusLine& line) : line_(line) {}

    const QString& Text() const { return text_; }
    // The handling that made the cut goes on.
    bool Carried() const { return carried_; }

    void Start(const QString& text, QObject* window) {
        Forget();
        text_ = text;
        window_ = window;
        if (window) {
            window->installEventFilter(this);
            connect(window, &QObject::destroyed, this, [this] { line_.Withdraw(); });
        }
        level_ = LoopLevel();
        carried_ = true;
        if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
            connect(loop, &QAbstractEventDispatcher::awake, this, &Notice::Back, Qt::UniqueConnection);
            connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &Notice::Back, Qt::UniqueConnection);
        }
    }

    void Forget() {
        if (window_) {
            window_->removeEventFilter(this);
            disconnect(window_, nullptr, this, nullptr);
        }
        window_ = nullptr;
        text_.clear();
        EndHandling();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous()) line_.Withdraw();
        return false;
    }

private:
    void Back() {
        if (LoopLevel() <= level_) EndHandling();
    }

    void EndHandling() {
        carried_ = false;
        if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) disconnect(loop, nullptr, this, nullptr);
    }

    StatusLine& line_;
    QString text_;
    QPointer<QObject> window_;
    int level_ = 0;
    bool carried_ = false;
};

StatusLine::StatusLine() = default;

StatusLine::~StatusLine() = default;

void StatusLine::SetStatusMessage(const QString& text) {
    if (text == shown_ || !notice_ || !notice_->Carried()) return Write(text);
    const QString& notice = notice_->Text();
    Write(text.isEmpty() || text == kNoMessage ? notice : text + QStringLiteral(". ") + notice);
}

void StatusLine::ShowCutNotice(int taken, QObject* window) {
    if (!notice_) notice_ = std::make_unique<Notice>(*this);
    notice_->Start(TextCutNotice(taken), window);
    Write(notice_->Text());
}

void StatusLine::Write(const QString& text) {
    shown_ = text;
    ShowStatusText(text);
}

// A notice the line shows alone goes with its window; one a later message
// carries stays with that message.
void StatusLine::Withdraw() {
    if (shown_ == notice_->Text()) Write(kNoMessage);
    notice_->Forget();
}

}  // namespace platform
