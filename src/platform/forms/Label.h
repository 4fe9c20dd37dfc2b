#pragma once
#include "platform/forms/BoundControl.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace forms {

// A label, bound or not: its caption shows the field's value.
class Label : public QLabel, public BoundControl {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr) : QLabel(parent) {}

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);

    dao::Variant BoundValue() const override { return dao::Variant(text()); }
    QString DisplayText() const override { return text(); }
    QWidget* Widget() override { return this; }
    // The user never types in a label.
    void setLocked(bool) override {}

protected:
    void ShowValue(const dao::Variant& value) override { setText(TextOf(value)); }
};

// A check box bound to a yes/no field: ticked stores True (-1), unticked False (0).
// `Value` is 1 when ticked and 0 when not.
class CheckBox : public QCheckBox, public BoundControl {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);

    int Value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }

    dao::Variant BoundValue() const override { return dao::Variant(isChecked()); }
    QString DisplayText() const override { return QString::number(Value()); }
    QWidget* Widget() override { return this; }
    void setLocked(bool locked) override { setEnabled(!locked); }

protected:
    void ShowValue(const dao::Variant& value) override;
};

// One button of a group of option buttons; `Index` is its place in the group.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr, int index = 0) : QRadioButton(parent), index_(index) {}
    bool Value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }
    int Index() const { return index_; }

private:
    int index_;
};

}  // namespace forms
