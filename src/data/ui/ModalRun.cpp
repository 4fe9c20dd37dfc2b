#include "data/ui/ModalRun.h"

#include "platform/forms/NativeWindowGone.h"

#include <QEvent>
#include <QEventLoop>
#include <QWidget>

namespace data {

namespace {

class QuitOnHide : public QObject {
public:
    explicit QuitOnHide(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

}  // namespace

void RunModal(QWidget& window, const std::function<void()>& onShown) {
    window.setWindowFlag(Qt::Dialog);
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QuitOnHide filter(loop);
    window.installEventFilter(&filter);
    // A window destroyed from outside closes as its close box would close it,
    // through the window's own cancel; otherwise the loop would never end.
    const forms::NativeWindowGone gone(
        window, [&window] { QMetaObject::invokeMethod(&window, [&window] { window.close(); }, Qt::QueuedConnection); });
    window.show();
    if (onShown) onShown();
    if (window.isVisible()) loop.exec();
    window.removeEventFilter(&filter);
}

}  // namespace data
