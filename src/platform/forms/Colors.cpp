/*
 * Turns stored colour numbers into QColor and back, and applies colours to widgets through their
 * palettes. BackRole and ForeRole choose the palette role by widget kind, and the setter and both
 * getters share them, so a colour is read from the role it was written to.
 */
#include "platform/forms/Colors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace forms {

namespace {

// The palette roles of the system colours the program names.
QColor SystemColor(int index) {
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 0x05: return palette.color(QPalette::Base);
    case 0x08: return palette.color(QPalette::Text);
    case 0x0F: return palette.color(QPalette::Button);
    case 0x12: return palette.color(QPalette::ButtonText);
    case 0x18: return palette.color(QPalette::ToolTipBase);
    case 0x17: return palette.color(QPalette::ToolTipText);
    case 0x0D: return palette.color(QPalette::Highlight);
    case 0x0E: return palette.color(QPalette::HighlightedText);
    case 0x11: return palette.color(QPalette::Disabled, QPalette::Text);
    case 0x0C: return palette.color(QPalette::Window);
    // An index not listed gets the window background instead of an invalid colour.
    default: return palette.color(QPalette::Window);
    }
}

bool UsesButtonRoles(const QWidget* control) {
    return qobject_cast<const QAbstractButton*>(control) != nullptr;
}

bool UsesWindowRoles(const QWidget* control) {
    return qobject_cast<const QLabel*>(control) != nullptr;
}

QPalette::ColorRole BackRole(const QWidget* control) {
    if (UsesButtonRoles(control)) return QPalette::Button;
    if (UsesWindowRoles(control)) return QPalette::Window;
    return QPalette::Base;
}

QPalette::ColorRole ForeRole(const QWidget* control) {
    if (UsesButtonRoles(control)) return QPalette::ButtonText;
    if (UsesWindowRoles(control)) return QPalette::WindowText;
    return QPalette::Text;
}

}  // namespace

QColor ColorFromBgr(qint64 value) {
    const quint32 bits = static_cast<quint32>(value);
    // The cast to 32 bits makes signed and unsigned forms equal: -2147483633 becomes 0x8000000F,
    // whose low byte 0x0F gives the Button colour.
    if (bits & 0x80000000u) return SystemColor(static_cast<int>(bits & 0xFFu));
    // Red is the lowest byte: 0xC0FFFF gives red 255, green 255, blue 192.
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

qint64 BgrFromColor(const QColor& color) {
    // Alpha is dropped, and a colour that came from a system reference is stored as its plain
    // value, no longer following the palette.
    return qint64(color.red()) | (qint64(color.green()) << 8) | (qint64(color.blue()) << 16);
}

void SetControlColors(QWidget* control, const QColor& back, const QColor& fore) {
    QPalette palette = control->palette();
    palette.setColor(BackRole(control), back);
    palette.setColor(ForeRole(control), fore);
    // Check boxes are QAbstractButtons too, and styles may draw their caption with the window
    // roles, so both pairs are set.
    if (UsesButtonRoles(control)) {
        palette.setColor(QPalette::Window, back);
        palette.setColor(QPalette::WindowText, fore);
    }
    control->setPalette(palette);
    // A label does not paint its own background unless this is on, and the back colour would not
    // show.
    if (UsesButtonRoles(control) || UsesWindowRoles(control)) control->setAutoFillBackground(true);
}

QColor ControlBackColor(const QWidget* control) {
    return control->palette().color(BackRole(control));
}

QColor ControlForeColor(const QWidget* control) {
    return control->palette().color(ForeRole(control));
}

}  // namespace forms
