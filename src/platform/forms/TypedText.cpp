#include "platform/forms/TypedText.h"

#include "platform/ControlChars.h"

#include <QLineEdit>
#include <QMimeData>

namespace forms {

QValidator::State OneLineText::validate(QString& input, int&) const {
    input = platform::BlankControls(input);
    return Acceptable;
}

void TakesOneLineText(QLineEdit& box) { box.setValidator(new OneLineText(&box)); }

void SeveralLinesText::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    QMimeData blanked;
    blanked.setText(platform::BlankControls(source->text(), true));
    QPlainTextEdit::insertFromMimeData(&blanked);
}

}  // namespace forms
