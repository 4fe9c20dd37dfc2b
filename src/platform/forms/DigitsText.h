#pragma once
#include "platform/forms/TypedText.h"

#include <functional>

namespace forms {

// The validator of a box or cell of one line that, while `digitsOnly` says
// so, holds a number as its digits: what the user types or pastes goes in
// only when it is all digits; any other input leaves the text as it was, so
// that what the box shows is what every later use reads. Otherwise, and for
// the fitting to the length, it is the box's OneLineText.
class DigitsText : public OneLineText {
public:
    DigitsText(QLineEdit* box, std::function<int()> limit, std::function<bool()> digitsOnly);
    State validate(QString& input, int& position) const override;

private:
    QLineEdit* box_;
    std::function<bool()> digitsOnly_;
    // The text before the change being checked.
    QString before_;
};

// True when every character of the text is one of the digits 0 to 9 (so also for no text).
bool AllDigits(QStringView text);

// Gives the box the validator above.
void TakesDigitsText(QLineEdit& box, std::function<int()> limit, std::function<bool()> digitsOnly);

}  // namespace forms
