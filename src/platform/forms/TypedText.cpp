#include "platform/forms/TypedText.h"

#include <QLineEdit>
#include <QMimeData>

namespace forms {

QString BlankControls(QString text, bool severalLines) {
    for (QChar& c : text) {
        if (c.category() != QChar::Other_Control) continue;
        const bool kept = c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t');
        if (!(severalLines && kept)) c = QLatin1Char(' ');
    }
    return text;
}

QValidator::State OneLineText::validate(QString& input, int&) const {
    input = BlankControls(input);
    return Acceptable;
}

void TakesOneLineText(QLineEdit& box) { box.setValidator(new OneLineText(&box)); }

void SeveralLinesText::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    QMimeData blanked;
    blanked.setText(BlankControls(source->text(), true));
    QPlainTextEdit::insertFromMimeData(&blanked);
}

}  // namespace forms
