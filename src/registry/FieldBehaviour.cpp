/*
 * Attaches behaviour to fields from outside. Key filters listen to a text box's KeyPress signal
 * and change the character through its reference; focus and other events pass through an event
 * filter object. SelectTabOnFocus rests on OnFocusIn, and that on OnEvent, so they share one
 * mechanism.
 */
#include "registry/FieldBehaviour.h"

#include "data/ui/FieldError.h"
#include "data/ui/KeyFilters.h"
#include "platform/forms/TextBox.h"

#include <QEvent>
#include <QTabWidget>

namespace registry {

namespace {

void Filter(int& KeyAscii, KeyFilter filter) {
    data::FieldErrorRestore();
    switch (filter) {
    case KeyFilter::RestoreOnly: break;
    case KeyFilter::Digits: data::KeyPressNumber(KeyAscii); break;
    case KeyFilter::DigitsUpperCase:
        data::KeyPressNumber(KeyAscii);
        [[fallthrough]];
    case KeyFilter::UpperCase:
        // Codes of 0 or below are left alone; 'a' (97) becomes 'A' (65).
        if (KeyAscii > 0) KeyAscii = QChar(KeyAscii).toUpper().unicode();
        break;
    }
}

class EventHook : public QObject {
public:
    // The watched widget is the hook's parent and deletes it, so OnEvent keeps no pointer.
    EventHook(QWidget& field, QEvent::Type type, std::function<void()> work)
        : QObject(&field), type_(type), work_(std::move(work)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == type_) work_();
        // The work has run before the widget handles the event; the base returns false, which lets
        // the event reach the widget.
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    std::function<void()> work_;
};

}  // namespace

// A field that takes only digits from the keys takes only digits from a paste too.
void SetKeyFilter(forms::TextBox& field, KeyFilter filter) {
    if (filter == KeyFilter::Digits || filter == KeyFilter::DigitsUpperCase) field.setDigitsOnly(true);
    QObject::connect(&field, &forms::TextBox::KeyPress, &field, [filter](int& KeyAscii) { Filter(KeyAscii, filter); });
}

void SetKeyFilter(forms::MultiLineTextBox& field, KeyFilter filter) {
    QObject::connect(&field, &forms::MultiLineTextBox::KeyPress, &field,
                     [filter](int& KeyAscii) { Filter(KeyAscii, filter); });
}

void OnEvent(QWidget& widget, int type, std::function<void()> work) {
    // Each call adds a hook; Qt runs the one installed last first.
    widget.installEventFilter(new EventHook(widget, static_cast<QEvent::Type>(type), std::move(work)));
}

void OnFocusIn(QWidget& field, std::function<void()> work) { OnEvent(field, QEvent::FocusIn, std::move(work)); }

void OnFocusOut(QWidget& field, std::function<void()> work) { OnEvent(field, QEvent::FocusOut, std::move(work)); }

void SelectTabOnFocus(QWidget& field, QTabWidget& tabs, int tab) {
    // The panel is held by reference, so it must live as long as the field can receive the focus.
    OnFocusIn(field, [&tabs, tab] { tabs.setCurrentIndex(tab); });
}

}  // namespace registry
