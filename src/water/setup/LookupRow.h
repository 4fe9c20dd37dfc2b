#pragma once
#include <QString>

class QPushButton;
class QWidget;

namespace forms {
class DataControl;
class DbCombo;
}  // namespace forms

namespace water::setup {

// A bound lookup combo with its "..." button beside it, which opens the
// window of the entity listed; the button takes the combo's height.
struct LookupRow {
    QWidget* row;
    forms::DbCombo* combo;
    QPushButton* button;
};

struct LookupFields {
    QString comboName;
    QString listField;
    QString boundColumn;
    QString tip;
    QString buttonName;
    QString buttonTip;
};

// The combo lists the rows of `list` and is bound to `boundColumn` of `data`.
LookupRow MakeLookupRow(QWidget& parent, forms::DataControl& list, forms::DataControl& data, const LookupFields& fields);
// A combo bound to no field, whose choice the window reads and sets itself.
LookupRow MakeLookupRow(QWidget& parent, forms::DataControl& list, const LookupFields& fields);

}  // namespace water::setup
