#include "platform/forms/TypedText.h"

#include "platform/ControlChars.h"
#include "platform/FittedText.h"
#include "platform/forms/KeyPress.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>

#include <algorithm>
#include <utility>

namespace forms {

namespace {

// The window the control belongs to: a child window of the main window's
// workspace, or a window of its own.
QWidget* WindowOf(QWidget* control) {
    QWidget* window = control;
    while (!window->isWindow() && window->parentWidget() && !qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        window = window->parentWidget();
    return window;
}

// What of a pasted text fits in `room` stored characters; the status line
// says so of a cut, until the control's window closes.
QString Fitted(QWidget* control, const QString& pasted, int room) {
    return platform::Fitted(pasted, room, WindowOf(control), platform::LineEnds::CrLf);
}

// One character, as a key types it: a surrogate pair is one.
bool OneCharacter(const QString& text) {
    return text.size() <= 1 || (text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate());
}

}  // namespace

OneLineText::OneLineText(QLineEdit* box, std::function<int()> limit, const QString& allowed)
    : QValidator(box), box_(box), limit_(std::move(limit)), allowed_(allowed) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
    const auto noteStart = [this] {
        inputStart_ = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
    };
    connect(box, &QLineEdit::cursorPositionChanged, this, noteStart);
    connect(box, &QLineEdit::selectionChanged, this, noteStart);
}

// The program's setText clears the box's undo history before the text is
// checked, while a user's typing or pasting is on it: so only the user's
// input is ever fitted.
QValidator::State OneLineText::validate(QString& input, int& position) const {
    input = platform::BlankControls(input);
    if (!allowed_.isEmpty() && std::any_of(input.cbegin(), input.cend(), [this](QChar c) { return !allowed_.contains(c); }))
        return Invalid;
    const int limit = limit_ ? limit_() : 0;
    if (limit <= 0 || input.size() <= limit || input.size() <= accepted_.size() || !box_->isUndoAvailable())
        return Acceptable;
    // What the user put in ends at the cursor and starts where the selection
    // or the cursor stood; the text after it was there before.
    const int end = std::clamp(position, 0, int(input.size()));
    int start = inputStart_;
    if (start < 0 || start > end || input.left(start) != accepted_.left(start)) {
        const int after = std::min(int(input.size()) - end, int(accepted_.size()));
        const int before = std::min(end, int(accepted_.size()) - after);
        for (start = 0; start < before && input[start] == accepted_[start];) ++start;
    }
    const QString put = input.mid(start, end - start);
    const int room = limit - int(input.size() - put.size());
    if (OneCharacter(put) && room < put.size()) return Invalid;
    const QString fitted = Fitted(box_, put, std::max(room, 0));
    if (fitted.isEmpty()) return Invalid;
    input = input.left(start) + fitted + input.mid(end);
    position = int(start + fitted.size());
    return Acceptable;
}

void TakesOneLineText(QLineEdit& box, std::function<int()> limit, const QString& allowed) {
    box.setValidator(new OneLineText(&box, std::move(limit), allowed));
}

void SetComposedText(QLineEdit& box, const QString& text) {
    const auto* typed = dynamic_cast<const OneLineText*>(box.validator());
    box.setText(platform::FittedToField(text, typed ? typed->Limit() : 0, WindowOf(&box)));
}

int SeveralLinesText::Room() const {
    if (maxLength_ <= 0) return -1;
    QString selected = textCursor().selectedText();
    selected.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    return std::max(0, maxLength_ - platform::StoredLength(toPlainText(), platform::LineEnds::CrLf) +
                              platform::StoredLength(selected, platform::LineEnds::CrLf));
}

void SeveralLinesText::keyPressEvent(QKeyEvent* event) {
    const int typed = KeyAsciiOf(*event).value_or(0);
    const bool lineEnd = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const int room = Room();
    if (room >= 0 && ((typed >= 32 && room < event->text().size()) || (lineEnd && room < 2))) return event->accept();
    QPlainTextEdit::keyPressEvent(event);
}

void SeveralLinesText::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    QString text = platform::BlankControls(source->text(), true);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMimeData blanked;
    blanked.setText(Fitted(this, text, Room()));
    QPlainTextEdit::insertFromMimeData(&blanked);
}

}  // namespace forms
