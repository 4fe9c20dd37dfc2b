#pragma once
#include <QPlainTextEdit>
#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;

namespace forms {

// The validator of a box of one line that takes any text: it blanks the
// control characters of what is typed, pasted or set, and fits what the user
// types or pastes into the box's length, when it has one. A typed character
// that does not fit is refused; a paste that does not fit puts in the
// characters that fit and says so on the program's status line. The
// program's own setText is never cut, and a text already longer than the
// length can still be shortened.
class OneLineText : public QValidator {
public:
    // `limit` gives the box's length as it is now (0 or none: no length);
    // `allowed`, when not empty, holds every character the box takes: a text
    // with any other is refused whole.
    explicit OneLineText(QLineEdit* box, std::function<int()> limit = {}, const QString& allowed = {});
    State validate(QString& input, int& position) const override;
    // The box's length now, 0 for none.
    int Limit() const { return limit_ ? limit_() : 0; }

private:
    QLineEdit* box_;
    std::function<int()> limit_;
    QString allowed_;
    // The text as it was before the change being checked, and where the
    // user's input went into it: the selection it replaced, else the cursor.
    QString accepted_;
    int inputStart_ = 0;
};

// Gives the box the validator above.
void TakesOneLineText(QLineEdit& box, std::function<int()> limit = {}, const QString& allowed = {});

// Shows in the box a text that the program composed from what the user
// typed (a short name from surname and first name), fitted to the box's
// length as a field's value is (platform::FittedToField).
void SetComposedText(QLineEdit& box, const QString& text);

// A box of several lines whose pasted or dropped text has its control
// characters blanked; its line ends and tabs stay. With a length, a line end
// counts as the two characters it is stored as; what the user types or
// pastes is fitted into it as in a box of one line.
class SeveralLinesText : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many more characters the text takes in place of the selection; -1 without a length.
    int Room() const;

    int maxLength_ = 0;
};

}  // namespace forms
