/*
 * Builds a push button with autoDefault off, which Qt otherwise turns on inside a dialog.
 */
#include "platform/forms/CommandButton.h"

namespace forms {

QPushButton* CommandButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace forms
