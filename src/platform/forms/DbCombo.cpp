#include "platform/forms/DbCombo.h"

#include "platform/dao/DaoError.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/KeyPress.h"
#include "platform/forms/TextWidths.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace forms {

namespace {

// A value the record or the list gives shows from its start: the beginning of
// a long description says most.
void ShowFromStart(QComboBox& combo, const QString& text) {
    combo.setEditText(text);
    if (QLineEdit* edit = combo.lineEdit()) edit->setCursorPosition(0);
}

}  // namespace

DbCombo::DbCombo(QWidget* parent) : QComboBox(parent) {
    // When the typing ends (Return, the focus leaving) the combo makes current
    // the first item that shows the text: that is no choice of the user's, so
    // the typing's end is marked around the combo's own handling of it, which
    // is connected in between.
    auto* edit = new QLineEdit(this);
    for (auto end : {&QLineEdit::returnPressed, &QLineEdit::editingFinished})
        connect(edit, end, this, [this] { typingEnds_ = true; });
    setLineEdit(edit);
    for (auto end : {&QLineEdit::returnPressed, &QLineEdit::editingFinished})
        connect(edit, end, this, [this] { typingEnds_ = false; });
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::editTextChanged, this, &DbCombo::textChanged);
    connect(this, &QComboBox::currentIndexChanged, this, &DbCombo::choose);
    connect(this, &QComboBox::activated, this, &DbCombo::choose);
}

void DbCombo::setRowSource(DataControl* data) {
    if (rowSource_) disconnect(rowSource_, nullptr, this, nullptr);
    rowSource_ = data;
    if (!data) return;
    connect(data, &DataControl::RecordsetChanged, this, &DbCombo::ReFill);
    connect(data, &DataControl::RowsChanged, this, &DbCombo::ReFill);
    ReFill();
}

void DbCombo::setListField(const QString& field) {
    listField_ = field;
    if (rowSource_) ReFill();
}

void DbCombo::setBoundColumn(const QString& field) {
    boundColumn_ = field;
    if (rowSource_) ReFill();
}

void DbCombo::ReFill() {
    const QString text = currentText();
    filling_ = true;
    items_.clear();
    clear();
    dao::Recordset* rs = rowSource_ ? rowSource_->Recordset().get() : nullptr;
    if (rs && rs->RecordCount() > 0 && !listField_.isEmpty()) {
        // A list field or bound column missing from the rows leaves the list empty.
        try {
            auto clone = rs->Clone();
            const dao::Field shown = clone->Fields(listField_);
            const dao::Field bound = clone->Fields(boundColumn_.isEmpty() ? listField_ : boundColumn_);
            for (clone->MoveFirst(); !clone->Eof(); clone->MoveNext())
                items_.append({TextOf(shown.Value()), TextOf(bound.Value())});
        } catch (const dao::DaoError&) {
            items_.clear();
        }
    }
    // The whole list in one insertion, not a signal per item.
    QStringList texts;
    texts.reserve(items_.size());
    for (const Item& item : items_) texts.append(item.text);
    addItems(texts);
    setCurrentIndex(-1);
    // A bound value that arrived before its list shows its item once the list is there.
    const int bound = boundText_.isEmpty() ? -1 : indexOfBound(boundText_);
    const bool listed = countShowing(text) > 0;
    ShowFromStart(*this, bound >= 0 && !listed ? items_[bound].text : text);
    // The box still stands for its item when that item shows the text; text
    // typed before its item was listed takes the item's value now, as if typed again.
    if (bound >= 0 && items_[bound].text.compare(currentText(), Qt::CaseInsensitive) == 0) {
        picked_ = bound;
    } else {
        picked_ = itemShowing(currentText());
        if (boundText_.isEmpty() && picked_ >= 0) boundText_ = items_[picked_].bound;
    }
    filling_ = false;
}

int DbCombo::countShowing(const QString& text) const {
    return int(std::count_if(items_.begin(), items_.end(), [&text](const Item& item) {
        return item.text.compare(text, Qt::CaseInsensitive) == 0;
    }));
}

int DbCombo::itemShowing(const QString& text) const {
    int found = -1;
    for (int i = 0; i < items_.size(); ++i) {
        if (items_[i].text.compare(text, Qt::CaseInsensitive) != 0) continue;
        if (found >= 0) return -1;
        found = i;
    }
    return found;
}

int DbCombo::indexOfBound(const QString& value) const {
    for (int i = 0; i < items_.size(); ++i)
        if (items_[i].bound == value) return i;
    return -1;
}

bool DbCombo::MatchedWithList() const {
    const QString text = currentText();
    if (picked_ >= 0 && picked_ < items_.size() && items_[picked_].text.compare(text, Qt::CaseInsensitive) == 0)
        return true;
    return itemShowing(text) >= 0;
}

bool DbCombo::MatchesSeveralItems() const { return !MatchedWithList() && countShowing(currentText()) > 1; }

// The text of the item the box stands for keeps that item (a window setting
// again the text it shows changes no choice); any other text stands for the
// one item that shows it.
void DbCombo::textChanged(const QString& text) {
    if (filling_) return;
    if (picked_ < 0 || picked_ >= items_.size() || items_[picked_].text.compare(text, Qt::CaseInsensitive) != 0)
        picked_ = itemShowing(text);
    boundText_ = picked_ >= 0 ? items_[picked_].bound : QString();
    NoteChange();
    emit Change();
}

// The list's current item changes as the user chooses it (a click, the arrow
// keys), and also when the end of the typing makes current the first item
// showing the text: that one is no choice, the text stays for what it shows.
void DbCombo::choose(int index) {
    if (filling_ || typingEnds_ || index < 0 || index >= items_.size() || picked_ == index) return;
    picked_ = index;
    boundText_ = items_[index].bound;
    NoteChange();
    emit Change();
}

void DbCombo::setText(const QString& text) {
    setEditText(text);
    textChanged(text);
}

// A value with no item forgets the item chosen before: that choice was made
// for another value, or another record.
void DbCombo::setBoundText(const QString& value) {
    boundText_ = value;
    const int index = value.isEmpty() ? -1 : indexOfBound(value);
    picked_ = index;
    if (index >= 0) {
        filling_ = true;
        setCurrentIndex(index);
        ShowFromStart(*this, items_[index].text);
        filling_ = false;
    }
    NoteChange();
    emit Change();
}

void DbCombo::setChoice(const Choice& choice) {
    const int index = choice.bound.isEmpty() ? -1 : indexOfBound(choice.bound);
    if (index >= 0 && items_[index].text.compare(choice.text, Qt::CaseInsensitive) == 0) setBoundText(choice.bound);
    else setText(choice.text);
}

// A record's value without its item (none, as on a new record) shows an
// empty box: left on screen, the text of the record shown before would pass
// the checks of a value that is not there.
void DbCombo::ShowValue(const dao::Variant& value) {
    const QString bound = TextOf(value);
    if (bound.isEmpty() || indexOfBound(bound) < 0) {
        filling_ = true;
        setCurrentIndex(-1);
        setEditText(QString());
        filling_ = false;
    }
    setBoundText(bound);
}

void DbCombo::setLocked(bool locked) {
    locked_ = locked;
    lineEdit()->setReadOnly(locked);
}

void DbCombo::showPopup() {
    if (!locked_) QComboBox::showPopup();
}

void DbCombo::keyPressEvent(QKeyEvent* event) {
    if (locked_) event->ignore();
    else QComboBox::keyPressEvent(event);
}

QSize DbCombo::itemsHint() const {
    const QFontMetrics metrics = fontMetrics();
    const QString fontKey = font().key();
    QSize hint;
    bool icon = false;
    if (count() == 0) hint.setWidth(7 * metrics.horizontalAdvance(u'x'));
    for (int i = 0; i < count(); ++i) {
        const bool withIcon = !itemIcon(i).isNull();
        icon = icon || withIcon;
        const int width = BoundingWidth(metrics, fontKey, itemText(i)) + (withIcon ? iconSize().width() + 4 : 0);
        hint.setWidth(std::max(hint.width(), width));
    }
    hint.setHeight(std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
    if (icon) hint.setHeight(std::max(hint.height(), iconSize().height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QSize box = style()->sizeFromContents(QStyle::CT_ComboBox, &option, hint, this);
    // An entry of 255 characters shows cut in the box and whole in its list:
    // the box asks for no more than a third of its screen, so that the window
    // holding it still fits the screen.
    if (const QScreen* shown = screen()) box.setWidth(std::min(box.width(), shown->availableGeometry().width() / 3));
    return box;
}

QSize DbCombo::sizeHint() const {
    if (!hint_.isValid()) hint_ = itemsHint();
    return hint_;
}

QSize DbCombo::minimumSizeHint() const {
    if (!minimumHint_.isValid()) minimumHint_ = itemsHint();
    return minimumHint_;
}

void DbCombo::showEvent(QShowEvent* event) {
    if (!std::exchange(shownOnce_, true)) {
        hint_ = QSize();
        updateGeometry();
    }
    QComboBox::showEvent(event);
}

void DbCombo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange) minimumHint_ = QSize();
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) hint_ = QSize();
    QComboBox::changeEvent(event);
}

void DbCombo::wheelEvent(QWheelEvent* event) {
    if (locked_) event->ignore();
    else QComboBox::wheelEvent(event);
}

bool DbCombo::eventFilter(QObject* watched, QEvent* event) {
    if (locked_ && watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
            key == Qt::Key_F4)
            return true;
    }
    if (watched == lineEdit() && event->type() == QEvent::KeyPress && !retyping_) {
        auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<int> replaced = FilterKey(*key, [this](int& code) { emit KeyPress(code); });
        if (replaced && *replaced == 0) return true;
        if (replaced) {
            QKeyEvent retyped = Retyped(*key, *replaced);
            retyping_ = true;
            QApplication::sendEvent(lineEdit(), &retyped);
            retyping_ = false;
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace forms
