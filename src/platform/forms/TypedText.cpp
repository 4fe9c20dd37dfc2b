#include "platform/forms/TypedText.h"

#include "platform/ControlChars.h"
#include "platform/StatusLine.h"
#include "platform/forms/KeyPress.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace forms {

namespace {

// How long the text is once stored, where a line end is CR LF.
int StoredLength(const QString& text) { return int(text.size() + text.count(QLatin1Char('\n'))); }

// The window the control belongs to: a child window of the main window's
// workspace, or a window of its own.
QWidget* WindowOf(QWidget* control) {
    QWidget* window = control;
    while (!window->isWindow() && window->parentWidget() && !qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        window = window->parentWidget();
    return window;
}

// The notice of the key or paste being handled, until the program goes back
// to wait for the next one.
struct EditNotice {
    QPointer<QWidget> control;
    QString text;
    int edit = 0;
};

EditNotice& CurrentEditNotice() {
    static EditNotice notice;
    return notice;
}

void NoteEditNotice(QWidget* control, const QString& text) {
    EditNotice& notice = CurrentEditNotice();
    notice.control = control;
    notice.text = text;
    const int edit = ++notice.edit;
    QTimer::singleShot(0, QCoreApplication::instance(), [edit] {
        if (CurrentEditNotice().edit == edit) CurrentEditNotice().text.clear();
    });
}

// Takes the window's last notice off the status line when the window closes:
// it speaks of a box the user no longer sees.
class NoticeOfWindow : public QObject {
public:
    static void Show(QWidget* control, const QString& text) {
        NoteEditNotice(control, text);
        platform::ProgramStatusLine::Get().ShowCutNotice(text);
        QWidget* window = WindowOf(control);
        auto* notice = dynamic_cast<NoticeOfWindow*>(window->findChild<QObject*>(Name(), Qt::FindDirectChildrenOnly));
        if (!notice) notice = new NoticeOfWindow(window);
        notice->text_ = text;
    }

    ~NoticeOfWindow() override { Withdraw(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) Withdraw();
        return false;
    }

private:
    explicit NoticeOfWindow(QWidget* window) : QObject(window) {
        setObjectName(Name());
        window->installEventFilter(this);
    }
    static QString Name() { return QStringLiteral("TypedTextNotice"); }

    void Withdraw() {
        if (!text_.isEmpty()) platform::ProgramStatusLine::Get().WithdrawStatusMessage(std::exchange(text_, QString()));
    }

    QString text_;
};

// The first characters of a pasted text that fit in `room` stored characters;
// when they are not all of it, the status line tells the user how many went in.
QString Fitted(QWidget* control, const QString& pasted, int room) {
    if (room < 0 || StoredLength(pasted) <= room) return pasted;
    int taken = 0;
    for (int used = 0; taken < pasted.size(); ++taken) {
        used += pasted[taken] == QLatin1Char('\n') ? 2 : 1;
        if (used > room) break;
    }
    const QString fitted = pasted.left(taken);
    NoticeOfWindow::Show(control, platform::TextCutNotice(StoredLength(fitted)));
    return fitted;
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
    if (put.size() <= 1 && room < 1) return Invalid;
    const QString fitted = Fitted(box_, put, std::max(room, 0));
    if (fitted.isEmpty()) return Invalid;
    input = input.left(start) + fitted + input.mid(end);
    position = int(start + fitted.size());
    return Acceptable;
}

void TakesOneLineText(QLineEdit& box, std::function<int()> limit, const QString& allowed) {
    box.setValidator(new OneLineText(&box, std::move(limit), allowed));
}

void ShowCutNoticeAgain() {
    const EditNotice& notice = CurrentEditNotice();
    if (notice.control && !notice.text.isEmpty()) NoticeOfWindow::Show(notice.control, notice.text);
}

void SetComposedText(QLineEdit& box, const QString& text) {
    const auto* typed = dynamic_cast<const OneLineText*>(box.validator());
    const int limit = typed ? typed->Limit() : 0;
    if (limit <= 0 || text.size() <= limit) return box.setText(text);
    box.setText(text.left(limit));
    NoticeOfWindow::Show(&box, platform::TextCutNotice(limit));
}

int SeveralLinesText::Room() const {
    if (maxLength_ <= 0) return -1;
    QString selected = textCursor().selectedText();
    selected.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    return std::max(0, maxLength_ - StoredLength(toPlainText()) + StoredLength(selected));
}

void SeveralLinesText::keyPressEvent(QKeyEvent* event) {
    const int typed = KeyAsciiOf(*event).value_or(0);
    const bool lineEnd = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const int room = Room();
    if (room >= 0 && ((typed >= 32 && room < 1) || (lineEnd && room < 2))) return event->accept();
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
