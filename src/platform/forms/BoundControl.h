#pragma once
#include "platform/dao/Variant.h"

#include <QString>

class QWidget;

namespace forms {

class DataControl;

// What every data-bound single-value control shares: the field it shows
// (`DataField`) of the current record of its data control (`DataSource`), and
// `DataChanged`, which any change of the shown value sets (typing, or a value
// set by the program) except the data control's own loading of a record.
class BoundControl {
public:
    BoundControl() = default;
    virtual ~BoundControl();
    BoundControl(const BoundControl&) = delete;
    BoundControl& operator=(const BoundControl&) = delete;

    QString DataField() const { return dataField_; }
    void setDataField(const QString& field);
    DataControl* DataSource() const { return dataSource_; }
    // Binds the control to a data control (nullptr unbinds it).
    void setDataSource(DataControl* data);
    bool DataChanged() const { return dataChanged_; }
    void setDataChanged(bool changed) { dataChanged_ = changed; }
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    // The format the loaded values of a text box or label show in ("#,##0.00",
    // "dd/mm/yyyy"), also after a save reads them back; empty: as they are.
    QString DataFormat() const { return dataFormat_; }
    void setDataFormat(const QString& format) { dataFormat_ = format; }

    // Locked: the control shows its value and the user cannot change it (a
    // read-only window locks every bound control).
    virtual void setLocked(bool locked) = 0;

    // The value the data control writes into the field.
    virtual dao::Variant BoundValue() const = 0;
    // The text the control shows: a text box's or combo's text, a label's caption.
    virtual QString DisplayText() const = 0;
    virtual QWidget* Widget() = 0;

    // Shows the field's value of the record that became current; DataChanged
    // becomes false. Null shows as empty.
    void LoadValue(const dao::Variant& value);

protected:
    virtual void ShowValue(const dao::Variant& value) = 0;
    // Called by the control on every change of its shown value.
    void NoteChange() {
        if (!loading_) dataChanged_ = true;
    }
    bool Loading() const { return loading_; }

private:
    friend class DataControl;
    QString dataField_;
    DataControl* dataSource_ = nullptr;
    bool dataChanged_ = false;
    bool loading_ = false;
    QString tag_;
    QString dataFormat_;
};

// The text of a value as a control shows it: "" for Null and Empty, numbers and
// dates in the Italian format.
QString TextOf(const dao::Variant& value);

// The key codes the key filters see, as the old key-press events numbered them.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;

}  // namespace forms
