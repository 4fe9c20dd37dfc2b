#pragma once
#include <QPlainTextEdit>
#include <QString>
#include <QValidator>

class QLineEdit;

namespace forms {

// Control characters typed or pasted into a box become blanks, as the imports
// make them, so that none reaches the database (the stock sqlite3 shows a text
// cut at a NUL). A box of several lines keeps its line ends and its tabs.
QString BlankControls(QString text, bool severalLines = false);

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
