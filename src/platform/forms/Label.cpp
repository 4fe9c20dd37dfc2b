#include "platform/forms/Label.h"

namespace forms {

void Label::setCaption(const QString& caption) {
    setText(caption);
    NoteChange();
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QCheckBox::toggled, this, [this] { NoteChange(); });
}

void CheckBox::ShowValue(const dao::Variant& value) {
    setChecked(!value.isNull() && !value.isEmpty() && value.toBool());
}

}  // namespace forms
