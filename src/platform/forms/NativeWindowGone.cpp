/*
 * Listens to the X events the application receives, from construction to destruction, and calls
 * back when one reports the watched window destroyed; the application object and the widget must
 * outlive it.
 */
#include "platform/forms/NativeWindowGone.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace forms {

NativeWindowGone::NativeWindowGone(const QWidget& window, std::function<void()> gone)
    : window_(window), gone_(std::move(gone)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

NativeWindowGone::~NativeWindowGone() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool NativeWindowGone::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // The cast below holds only for xcb messages.
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event another client sent.
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // Unlike winId(), this never creates a native window; it gives 0 when there is none.
    const WId id = window_.internalWinId();
    if (id != 0 && destroyed->window == id) gone_();
    // Qt still handles the event itself.
    return false;
}

}  // namespace forms
