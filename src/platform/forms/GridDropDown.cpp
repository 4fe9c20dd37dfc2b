/*
 * Reads a data control's rows into cached items and answers from them what a grid column's list
 * and cells show. The first call of Items after a load flag is cleared walks the record set;
 * DisplayOf, ItemShowing and CountShowing then search the cached rows in order. Changing the row
 * source, or a signal from it, only clears the flag, so the next question pays for the reading.
 */
#include "platform/forms/GridDropDown.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/JetText.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"

#include <algorithm>

namespace forms {

dao::Variant GridDropDown::Item::Field(const QString& name) const {
    // Goes through the fields one by one because a QHash lookup would heed letter case.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
    return dao::Variant::Null();
}

void GridDropDown::AddColumn(const QString& dataField, bool visible) { columns_.append({dataField, visible}); }

void GridDropDown::setColumnVisible(const QString& dataField, bool visible) {
    for (Column& column : columns_)
        if (column.DataField.compare(dataField, Qt::CaseInsensitive) == 0) column.Visible = visible;
}

QVector<GridDropDown::Column> GridDropDown::ListColumns() const {
    QVector<Column> shown;
    bool hasList = false;
    for (const Column& column : columns_) {
        if (!column.Visible) continue;
        shown.append(column);
        hasList = hasList || column.DataField.compare(listField_, Qt::CaseInsensitive) == 0;
    }
    // A hidden ListField comes back here: with Id hidden, Name visible and ListField Id, the
    // result is Id, Name.
    if (!hasList) shown.prepend({listField_, true});
    return shown;
}

void GridDropDown::setRowSource(DataControl* data) {
    // Drops the old source's signals first, or its changes would go on clearing this list's cache.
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
    // Set before the reading, so an empty, absent or unreadable source is not tried again at every
    // paint, only after Reload.
    loaded_ = true;
    dao::Recordset* rs = rowSource_ ? rowSource_->Recordset().get() : nullptr;
    if (!rs || rs->RecordCount() == 0) return items_;
    // The list is read while the grid paints: a row that cannot be read ends it there.
    try {
        auto clone = rs->Clone();
        const int count = clone->Fields().Count();
        // Moves the clone through the rows, not the source's own record set.
        for (clone->MoveFirst(); !clone->Eof(); clone->MoveNext()) {
            Item item;
            for (int i = 0; i < count; ++i) item.fields.insert(clone->Fields(i).Name(), clone->Fields(i).Value());
            item.text = TextOf(item.Field(listField_));
            item.bound = item.Field(BoundField());
            items_.append(item);
        }
    } catch (const dao::DaoError&) {
    }
    return items_;
}

QString GridDropDown::DisplayOf(const dao::Variant& value) const {
    if (!valueTranslate_) return TextOf(value);
    const QString key = TextOf(value);
    // A blank cell stays blank, even if some row's bound value is blank too. Of several rows bound
    // to one value the first gives the text, and a value bound to no row shows as itself.
    if (key.isEmpty()) return QString();
    for (const Item& item : Items())
        if (TextOf(item.bound) == key) return item.text;
    return key;
}

const GridDropDown::Item* GridDropDown::ItemShowing(const QString& text) const {
    const QString key = dao::jet::CollationKey(text);
    const Item* found = nullptr;
    for (const Item& item : Items()) {
        if (dao::jet::CollationKey(item.text) != key) continue;
        // A second match makes the text ambiguous. The pointer returned otherwise points into the
        // cached items, so it must not be kept past the next reading of the list.
        if (found) return nullptr;
        found = &item;
    }
    return found;
}

int GridDropDown::CountShowing(const QString& text) const {
    const QString key = dao::jet::CollationKey(text);
    return int(std::count_if(Items().begin(), Items().end(),
                             [&key](const Item& item) { return dao::jet::CollationKey(item.text) == key; }));
}

}  // namespace forms
