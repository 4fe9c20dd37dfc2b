/*
 * Filters typed keys and answers small checks on files, combos and option buttons, all without
 * stored state. The key filters change the caller's key code in place.
 */
#include "data/ui/KeyFilters.h"

#include "platform/dao/Constants.h"
#include "platform/forms/BoundControl.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>

namespace data {

namespace {

bool IsDigit(int key) { return key >= '0' && key <= '9'; }

}  // namespace

void KeyPressNumber(int& KeyAscii) {
    if (!IsDigit(KeyAscii) && KeyAscii != forms::kKeyBackspace) KeyAscii = 0;
}

void KeyPressDecimal(int& KeyAscii) {
    // Replaced before the test below, which would otherwise drop the point.
    if (KeyAscii == '.') KeyAscii = ',';
    if (!IsDigit(KeyAscii) && KeyAscii != ',' && KeyAscii != '-' && KeyAscii != forms::kKeyBackspace) KeyAscii = 0;
}

int WholeNumberDigits(std::int16_t fieldType) {
    switch (fieldType) {
    // One digit fewer than the type's maximum has: 2147483647 has ten, so nine digits reach at
    // most 999999999, which fits.
    case dao::dbLong: return 9;
    case dao::dbInteger: return 4;
    case dao::dbByte: return 2;
    default: return 0;
    }
}

bool FileExist(const QString& path) {
    if (path.trimmed().isEmpty()) return false;
    const QFileInfo info(path);
    QDir folder = info.dir();
    if (!folder.exists()) return false;
    // The name is passed as a filter, so wildcards work; hidden files stay out because
    // QDir::Hidden is not asked for.
    const QStringList names = folder.entryList({info.fileName()}, QDir::Files | QDir::NoDotAndDotDot);
    return !names.isEmpty();
}

bool MatchedWithComboBox(const QComboBox& combo) { return MatchedWithComboBox(combo, combo.currentText()); }

bool MatchedWithComboBox(const QComboBox& combo, const QString& text) {
    // Without this, a blank text would match a blank item.
    if (text.trimmed().isEmpty()) return false;
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemText(i).compare(text, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool OptionSelected(const QList<QRadioButton*>& buttons) {
    // Null entries in the list are skipped, and an empty list gives false.
    for (const QRadioButton* button : buttons)
        if (button && button->isChecked()) return true;
    return false;
}

}  // namespace data
