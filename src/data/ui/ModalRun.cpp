#include "data/ui/ModalRun.h"

#include "platform/forms/NativeWindowGone.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QScreen>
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

QWidget* OwnerOf(const QWidget& dialog) {
    if (QWidget* parent = dialog.parentWidget()) return parent->window();
    if (QWidget* active = QApplication::activeWindow(); active && active != &dialog) return active;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top) && top->isVisible()) return top;
    return nullptr;
}

}  // namespace

void CenterOnOwner(QWidget& dialog) {
    // A dialog laid out but never shown has no size of its own yet.
    if (!dialog.testAttribute(Qt::WA_Resized)) dialog.adjustSize();
    const QWidget* owner = OwnerOf(dialog);
    QRect area = owner ? owner->frameGeometry() : QRect();
    if (!area.isValid())
        if (const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    if (!area.isValid()) return;
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(area.center());
    dialog.move(frame.topLeft());
}

void RunModal(QWidget& window, const std::function<void()>& onShown) {
    window.setWindowFlag(Qt::Dialog);
    window.setWindowModality(Qt::ApplicationModal);
    CenterOnOwner(window);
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
