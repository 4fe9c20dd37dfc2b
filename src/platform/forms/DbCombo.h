#pragma once
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"

#include <QComboBox>
#include <QPointer>
#include <QVector>

namespace forms {

// The bound combo box: its list holds the `ListField` of every row of a lookup
// data control (`RowSource`), each row standing for its `BoundColumn` value.
// `BoundText` is the bound value of the item shown, and what the combo writes
// into its own `DataField`. An item chosen in the list (a click, the arrow
// keys) stands for its own row, also when another item shows the same text.
// Setting `Text` to the text of exactly one item (without regard to case)
// sets `BoundText` to that item's value; any other text, and a text that
// several items show, empties `BoundText`: ending the typing on such a text
// (Return, leaving the box) chooses none of them. Setting `BoundText` to a
// value of the list shows its item; any other value leaves the text as it
// was and the box standing for no item chosen: a choice belongs to the value
// and the record it was made on. A record's value that the data control loads and that has no item
// (Null on a new record) shows an empty box, and the item once a list that
// holds the value is read. The list is read again whenever the lookup data
// control is refreshed.
class DbCombo : public QComboBox, public BoundControl {
    Q_OBJECT
public:
    explicit DbCombo(QWidget* parent = nullptr);

    DataControl* RowSource() const { return rowSource_; }
    void setRowSource(DataControl* data);
    QString ListField() const { return listField_; }
    void setListField(const QString& field);
    QString BoundColumn() const { return boundColumn_; }
    void setBoundColumn(const QString& field);

    QString Text() const { return currentText(); }
    void setText(const QString& text);
    QString BoundText() const { return boundText_; }
    void setBoundText(const QString& value);
    // A locked combo shows its value but neither its list nor typing changes it.
    bool Locked() const { return locked_; }
    void setLocked(bool locked) override;
    void showPopup() override;

    // What the box shows and the value it stands for, for a window that
    // carries the user's choice over to a new record.
    struct Choice {
        QString text;
        QString bound;
    };
    Choice CurrentChoice() const { return {currentText(), boundText_}; }
    // Shows the choice again: its item when the list still holds it with that
    // text, else its text, which then stands for what it shows.
    void setChoice(const Choice& choice);

    // True when the text stands for one item of the list: the item chosen,
    // or the one item that shows the text.
    bool MatchedWithList() const;
    // True when the text, not chosen in the list, is that of several items.
    bool MatchesSeveralItems() const;
    // Reads the list again from the lookup data control, keeping text and bound value.
    void ReFill();

    // As the list box sizes itself to its items on first showing, with each
    // item's width measured once in the program.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    dao::Variant BoundValue() const override { return dao::Variant(boundText_); }
    QString DisplayText() const override { return currentText(); }
    QWidget* Widget() override { return this; }

signals:
    void KeyPress(int& KeyAscii);
    void Change();

protected:
    void ShowValue(const dao::Variant& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Item {
        QString text;
        QString bound;
    };
    // How many items show the text, and the one that does (-1 for none or several).
    int countShowing(const QString& text) const;
    int itemShowing(const QString& text) const;
    int indexOfBound(const QString& value) const;
    void textChanged(const QString& text);
    // The item chosen in the list becomes the one the box stands for.
    void choose(int index);
    QSize itemsHint() const;

    QPointer<DataControl> rowSource_;
    QString listField_;
    QString boundColumn_;
    QString boundText_;
    QVector<Item> items_;
    // The item the box stands for; -1 while its text stands for none.
    int picked_ = -1;
    // True while the combo handles the end of the typing (DbCombo()).
    bool typingEnds_ = false;
    bool filling_ = false;
    bool retyping_ = false;
    bool locked_ = false;
    // The size hints once worked out: the minimum as first asked, the hint
    // again at the first showing, both again when the style changes, the
    // hint when the font does.
    mutable QSize hint_;
    mutable QSize minimumHint_;
    bool shownOnce_ = false;
};

}  // namespace forms
