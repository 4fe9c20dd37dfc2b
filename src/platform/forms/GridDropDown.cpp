#include "platform/forms/GridDropDown.h"

#include "platform/dao/DaoError.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"

namespace forms {

namespace {

dao::Variant FieldOf(const QHash<QString, dao::Variant>& fields, const QString& name) {
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
    return dao::Variant::Null();
}

}  // namespace

void GridDropDown::setRowSource(DataControl* data) {
    if (rowSource_) disconnect(rowSource_, nullptr, this, nullptr);
    rowSource_ = data;
    loaded_ = false;
    if (!data) return;
    connect(data, &DataControl::RecordsetChanged, this, &GridDropDown::Reload);
    connect(data, &DataControl::RowsChanged, this, &GridDropDown::Reload);
}

const QVector<GridDropDown::Item>& GridDropDown::Items() const {
    if (loaded_) return items_;
    items_.clear();
    loaded_ = true;
    dao::Recordset* rs = rowSource_ ? rowSource_->Recordset() : nullptr;
    if (!rs || rs->RecordCount() == 0) return items_;
    // The list is read while the grid paints: a row that cannot be read ends it there.
    try {
        auto clone = rs->Clone();
        const int count = clone->Fields().Count();
        for (clone->MoveFirst(); !clone->Eof(); clone->MoveNext()) {
            Item item;
            for (int i = 0; i < count; ++i) item.fields.insert(clone->Fields(i).Name(), clone->Fields(i).Value());
            item.text = TextOf(FieldOf(item.fields, listField_));
            item.bound = FieldOf(item.fields, BoundField());
            items_.append(item);
        }
    } catch (const dao::DaoError&) {
    }
    return items_;
}

QString GridDropDown::DisplayOf(const dao::Variant& value) const {
    if (!valueTranslate_) return TextOf(value);
    const QString key = TextOf(value);
    if (key.isEmpty()) return QString();
    for (const Item& item : Items())
        if (TextOf(item.bound) == key) return item.text;
    return key;
}

}  // namespace forms
