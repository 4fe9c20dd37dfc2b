#pragma once
#include <functional>

class QTabWidget;
class QWidget;

namespace forms {
class MultiLineTextBox;
class TextBox;
}  // namespace forms

// What the fields of the registry windows do with typed keys and with the
// focus. Every key filter first gives a field left red by a failed check its
// colours back; the filters see typed characters only, so pasted text passes,
// but for a field of digits, which takes a paste only when it is all digits.
namespace registry {

enum class KeyFilter {
    RestoreOnly,      // the character passes
    Digits,           // digits and Backspace pass, anything else is dropped
    UpperCase,        // the character is typed in upper case
    DigitsUpperCase,  // digits and Backspace, then upper case
};

void SetKeyFilter(forms::TextBox& field, KeyFilter filter);
void SetKeyFilter(forms::MultiLineTextBox& field, KeyFilter filter);

// Runs the work each time the widget receives an event of the type.
void OnEvent(QWidget& widget, int type, std::function<void()> work);
// Runs the work each time the field receives, or loses, the focus.
void OnFocusIn(QWidget& field, std::function<void()> work);
void OnFocusOut(QWidget& field, std::function<void()> work);

// Shows the tab of a tabbed panel when the field receives the focus, so that
// a field reached with the keyboard comes into view.
void SelectTabOnFocus(QWidget& field, QTabWidget& tabs, int tab);

}  // namespace registry
