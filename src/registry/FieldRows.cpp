#include "registry/FieldRows.h"

#include "platform/forms/DataControl.h"
#include "platform/forms/TextBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace registry {

namespace {

template <typename Box>
Box* Bound(QWidget& panel, forms::DataControl& data, const QString& name, const QString& field) {
    auto* box = new Box(&panel);
    box->setObjectName(name);
    box->setDataField(field);
    box->setDataSource(&data);
    return box;
}

}  // namespace

FieldRows::FieldRows(QWidget& panel, forms::DataControl& data)
    : panel_(panel), data_(data), grid_(new QGridLayout(&panel)) {
    grid_->setColumnStretch(1, 1);
}

QLabel* FieldRows::NewLabel(const QString& text, bool bold) {
    auto* label = new QLabel(text, &panel_);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

void FieldRows::Add(const QString& label, QWidget* control, bool bold) {
    const int row = grid_->rowCount();
    QLabel* caption = NewLabel(label, bold);
    caption->setBuddy(control);
    grid_->addWidget(caption, row, 0);
    grid_->addWidget(control, row, 1);
}

forms::TextBox* FieldRows::Text(const QString& name, const QString& label, const QString& field, const QString& tip,
                                bool bold) {
    auto* box = Bound<forms::TextBox>(panel_, data_, name, field);
    box->setToolTip(tip);
    Add(label, box, bold);
    return box;
}

forms::MultiLineTextBox* FieldRows::Memo(const QString& name, const QString& label, const QString& field) {
    auto* box = Bound<forms::MultiLineTextBox>(panel_, data_, name, field);
    Add(label, box);
    return box;
}

FieldRows FieldRows::Frame(const QString& title) {
    auto* frame = new QGroupBox(title, &panel_);
    grid_->addWidget(frame, grid_->rowCount(), 0, 1, 2);
    return FieldRows(*frame, data_);
}

forms::TextBox* FieldRows::HiddenId(const QString& name, const QString& field) {
    auto* box = Bound<forms::TextBox>(panel_, data_, name, field);
    box->setLocked(true);
    box->setVisible(false);
    return box;
}

void FieldRows::Stretch() { grid_->setRowStretch(grid_->rowCount(), 1); }

}  // namespace registry
