/*
 * Ties a control to its data control and brings field values into it. Attaching and detaching keep
 * the data control's list in step with dataSource_, and LoadValue tells a loaded value from a
 * changed one.
 */
#include "platform/forms/BoundControl.h"

#include "platform/forms/DataControl.h"
#include "platform/forms/NumberFormat.h"

namespace forms {

BoundControl::~BoundControl() {
    // The data control keeps plain pointers, so a control that goes away must leave its list.
    if (dataSource_) dataSource_->detach(this);
}

void BoundControl::setDataSource(DataControl* data) {
    if (dataSource_ == data) return;
    if (dataSource_) dataSource_->detach(this);
    dataSource_ = data;
    if (dataSource_) dataSource_->attach(this);
}

void BoundControl::setDataField(const QString& field) {
    dataField_ = field;
    if (dataSource_) dataSource_->resolveFields();
}

void BoundControl::LoadValue(const dao::Variant& value) {
    loading_ = true;
    // Null and Empty skip the format, so a blank field shows blank and not as a formatted zero or
    // date.
    const bool formatted = !dataFormat_.isEmpty() && !value.isNull() && !value.isEmpty();
    ShowValue(formatted ? dao::Variant(FormatText(TextOf(value), dataFormat_)) : value);
    loading_ = false;
    // Cleared after ShowValue, so a mark left by earlier typing does not survive the load.
    dataChanged_ = false;
}

QString TextOf(const dao::Variant& value) {
    if (value.isNull() || value.isEmpty()) return QString();
    return value.toString();
}

}  // namespace forms
