/*
 * Builds a combo and a small button side by side in one row widget. The overload with a data
 * control has the other one build the row, then binds the combo to a field; the button gets no
 * click handler here, so the caller connects it.
 */
#include "water/setup/LookupRow.h"

#include "data/ui/FieldError.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace water::setup {

LookupRow MakeLookupRow(QWidget& parent, forms::DataControl& list, forms::DataControl& data, const LookupFields& fields) {
    const LookupRow lookup = MakeLookupRow(parent, list, fields);
    // The same name serves as key column of the list and as field of the record, so both must
    // carry it.
    lookup.combo->setDataField(fields.boundColumn);
    lookup.combo->setDataSource(&data);
    return lookup;
}

LookupRow MakeLookupRow(QWidget& parent, forms::DataControl& list, const LookupFields& fields) {
    auto* row = new QWidget(&parent);
    auto* combo = new forms::DbCombo(row);
    combo->setObjectName(fields.comboName);
    combo->setToolTip(fields.tip);
    combo->setListField(fields.listField);
    combo->setBoundColumn(fields.boundColumn);
    combo->setRowSource(&list);
    auto* button = new QPushButton(QStringLiteral("..."), row);
    button->setObjectName(fields.buttonName);
    button->setToolTip(fields.buttonTip);
    button->setMaximumWidth(28);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setFixedHeight(combo->sizeHint().height());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(combo, 1);
    layout->addWidget(button);
    QObject::connect(combo, &forms::DbCombo::Change, combo, [] { data::FieldErrorRestore(); });
    // The row widget is the parent of both controls; the struct only points to them.
    return {row, combo, button};
}

}  // namespace water::setup
