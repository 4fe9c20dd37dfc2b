#pragma once
#include <QPlainTextEdit>
#include <QString>
#include <QValidator>

class QLineEdit;

namespace forms {

// The validator of a box of one line that takes any text: it only blanks the
// control characters of what is typed, pasted or set.
class OneLineText : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

// Gives the box the validator above.
void TakesOneLineText(QLineEdit& box);

// A box of several lines whose pasted or dropped text has its control
// characters blanked; its line ends and tabs stay.
class SeveralLinesText : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace forms
