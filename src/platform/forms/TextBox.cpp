/*
 * Two text boxes pass each key through FilterKey, whose KeyPress handlers may change or drop it
 * before the Qt base class sees it. Each text change runs NoteChange, then emits Change. The
 * multi-line box converts line ends in Text and setText.
 */
#include "platform/forms/TextBox.h"

#include "platform/forms/DigitsText.h"
#include "platform/forms/KeyPress.h"

namespace forms {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        NoteChange();
        emit Change();
    });
    // The functions read the members when called, so later setter calls count; MaxLength 0 with
    // FieldDigits 5 gives 5.
    TakesDigitsText(*this, [this] { return maxLength_ > 0 ? maxLength_ : fieldDigits_; }, [this] { return DigitsOnly(); });
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const std::optional<int> replaced = FilterKey(*event, [this](int& key) { emit KeyPress(key); });
    if (!replaced) return QLineEdit::keyPressEvent(event);
    // A code of 0 drops the character: the event is accepted and never reaches QLineEdit.
    if (*replaced == 0) return event->accept();
    QKeyEvent retyped = Retyped(*event, *replaced);
    QLineEdit::keyPressEvent(&retyped);
}

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : SeveralLinesText(parent) {
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        NoteChange();
        emit Change();
    });
}

QString MultiLineTextBox::Text() const {
    return toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void MultiLineTextBox::setText(const QString& text) {
    QString shown = text;
    // Pairs go first: replacing lone CRs first would turn "a\r\nb" into "a\n\nb", adding an empty
    // line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(shown);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* event) {
    const std::optional<int> replaced = FilterKey(*event, [this](int& key) { emit KeyPress(key); });
    if (!replaced) return SeveralLinesText::keyPressEvent(event);
    if (*replaced == 0) return event->accept();
    QKeyEvent retyped = Retyped(*event, *replaced);
    SeveralLinesText::keyPressEvent(&retyped);
}

}  // namespace forms
