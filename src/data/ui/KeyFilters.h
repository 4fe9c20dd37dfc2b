#pragma once
#include <QList>
#include <QString>

#include <cstdint>

class QComboBox;
class QRadioButton;

// The key filters of numeric fields and three small helpers of the checks.
namespace data {

// Lets through the digits and Backspace; any other key becomes 0 (dropped).
void KeyPressNumber(int& KeyAscii);
// "." becomes ","; lets through the digits, ",", "-" and Backspace; any other key becomes 0.
void KeyPressDecimal(int& KeyAscii);

// How many digits a field of that type always holds, whatever they are: nine
// for a long, four for an integer, two for a byte; 0 for a field that is not
// a whole number. A number typed as digits stops there, so it never
// overflows its field.
int WholeNumberDigits(std::int16_t fieldType);

// True when a file (not a folder, not a hidden file) matches the path, whose
// name may hold the wildcards * and ?; any error gives false.
bool FileExist(const QString& path);

// False for a blank text; otherwise true when an item of the combo equals the
// text (default: the combo's own), compared without regard to case.
bool MatchedWithComboBox(const QComboBox& combo);
bool MatchedWithComboBox(const QComboBox& combo, const QString& text);

// True when any button of the group is selected.
bool OptionSelected(const QList<QRadioButton*>& buttons);

}  // namespace data
