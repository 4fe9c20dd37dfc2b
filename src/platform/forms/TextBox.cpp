#include "platform/forms/TextBox.h"

#include "platform/ControlChars.h"
#include "platform/forms/KeyPress.h"

#include <QValidator>
#include <functional>

namespace forms {

namespace {

// Blanks the control characters of the text, and refuses user input that
// makes it longer than the box's MaxLength; the program's own setText is
// never refused for its length, so it is never cut, and a text already longer
// than the limit can still be shortened.
class LengthLimit : public QValidator {
public:
    LengthLimit(QLineEdit* edit, std::function<int()> limit) : QValidator(edit), limit_(std::move(limit)) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = int(text.size()); });
    }
    State validate(QString& input, int&) const override {
        input = platform::BlankControls(input);
        const int limit = limit_();
        const bool grows = input.size() > accepted_;
        return limit > 0 && input.size() > limit && grows ? Invalid : Acceptable;
    }

private:
    std::function<int()> limit_;
    int accepted_ = 0;
};

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        NoteChange();
        emit Change();
    });
    setValidator(new LengthLimit(this, [this] { return maxLength_; }));
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const std::optional<int> replaced = FilterKey(*event, [this](int& key) { emit KeyPress(key); });
    if (!replaced) return QLineEdit::keyPressEvent(event);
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
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(shown);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* event) {
    const std::optional<int> replaced = FilterKey(*event, [this](int& key) { emit KeyPress(key); });
    if (!replaced) {
        const bool typing = KeyAsciiOf(*event).value_or(0) >= 32;
        if (typing && maxLength_ > 0 && Text().size() - textCursor().selectedText().size() >= maxLength_)
            return event->accept();
        return QPlainTextEdit::keyPressEvent(event);
    }
    if (*replaced == 0) return event->accept();
    QKeyEvent retyped = Retyped(*event, *replaced);
    QPlainTextEdit::keyPressEvent(&retyped);
}

}  // namespace forms
