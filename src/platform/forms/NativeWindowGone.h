#pragma once
#include <QAbstractNativeEventFilter>

#include <functional>

class QWidget;

namespace forms {

// Runs gone once the X window of a top-level widget is destroyed from outside
// the program (a tool that destroys windows, a window manager's forced close).
// Qt is not told: the widget stays visible to the program with nothing left on
// the screen, and whatever waits for it to close would wait for ever.
class NativeWindowGone : public QAbstractNativeEventFilter {
public:
    NativeWindowGone(const QWidget& window, std::function<void()> gone);
    ~NativeWindowGone() override;
    NativeWindowGone(const NativeWindowGone&) = delete;
    NativeWindowGone& operator=(const NativeWindowGone&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget& window_;
    std::function<void()> gone_;
};

}  // namespace forms
