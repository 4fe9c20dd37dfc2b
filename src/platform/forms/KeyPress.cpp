#include "platform/forms/KeyPress.h"

#include "platform/forms/BoundControl.h"

namespace forms {

std::optional<int> KeyAsciiOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace: return kKeyBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyEnter;
    case Qt::Key_Escape: return kKeyEscape;
    default: break;
    }
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    const QString text = event.text();
    if (text.isEmpty()) return std::nullopt;
    const char32_t code = text.toUcs4().value(0);
    if (code < 32 || code == 127) return std::nullopt;
    return int(code);
}

QKeyEvent Retyped(const QKeyEvent& event, int keyAscii) {
    const char32_t code = char32_t(keyAscii);
    const QString text = QString::fromUcs4(&code, 1);
    int key = keyAscii == kKeyBackspace ? Qt::Key_Backspace : keyAscii == kKeyEnter ? Qt::Key_Return : 0;
    if (key == 0) key = text.toUpper().toUcs4().value(0);
    return QKeyEvent(event.type(), key, event.modifiers(), text, event.isAutoRepeat(), ushort(event.count()));
}

}  // namespace forms
