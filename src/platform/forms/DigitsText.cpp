#include "platform/forms/DigitsText.h"

#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace forms {

bool AllDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

namespace {

// What the user's input put into the text: the part of the new text between
// what it keeps of the old one at its start and at its end. A deletion puts
// nothing in.
QStringView PutIn(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start]) ++start;
    qsizetype end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end]) ++end;
    return QStringView(after).mid(start, after.size() - start - end);
}

}  // namespace

DigitsText::DigitsText(QLineEdit* box, std::function<int()> limit, std::function<bool()> digitsOnly)
    : OneLineText(box, std::move(limit)), box_(box), digitsOnly_(std::move(digitsOnly)), before_(box->text()) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

// The program's own setText (which leaves the box with no undo history) is
// never refused: a stored value shows as it is.
QValidator::State DigitsText::validate(QString& input, int& position) const {
    if (digitsOnly_ && digitsOnly_() && box_->isUndoAvailable() && !AllDigits(PutIn(before_, input))) return Invalid;
    return OneLineText::validate(input, position);
}

void TakesDigitsText(QLineEdit& box, std::function<int()> limit, std::function<bool()> digitsOnly) {
    box.setValidator(new DigitsText(&box, std::move(limit), std::move(digitsOnly)));
}

}  // namespace forms
