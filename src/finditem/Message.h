#pragma once
// Not part of the library's public header: the seam through which the
// library's own tests answer the control's message boxes.

#include <QMessageBox>
#include <QString>

#include <functional>

namespace finditem {

struct Message {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

using MessageHook = std::function<void(const Message&)>;

// With a hook set, messages go to it instead of a real box; an empty hook
// brings the real boxes back.
void setMessageHook(MessageHook hook);

// Shows an information box with OK, titled "Trova".
void showMessage(QWidget* parent, const QString& text);

}  // namespace finditem
