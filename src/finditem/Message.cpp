/*
 * Sends a message either to the installed hook or to a modal box that blocks until it is answered.
 */
#include "finditem/Message.h"

namespace finditem {

namespace {
MessageHook& hook() {
    // Created at first use, whatever the order of static initialisation.
    static MessageHook current;
    return current;
}
}  // namespace

void setMessageHook(MessageHook newHook) { hook() = std::move(newHook); }

void showMessage(QWidget* parent, const QString& text) {
    const Message message{QStringLiteral("Trova"), text, QMessageBox::Information, QMessageBox::Ok};
    if (hook()) {
        hook()(message);
        return;
    }
    QMessageBox box(message.icon, message.title, message.text, message.buttons, parent);
    box.exec();
}

}  // namespace finditem
