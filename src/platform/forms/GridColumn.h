#pragma once
#include "platform/dao/Variant.h"

#include <QColor>
#include <QObject>
#include <QString>

namespace forms {

class DbGrid;
class GridDropDown;

// One column of a grid: its caption, the field it shows (`DataField`; in an
// unbound grid the column's index is the array column), and how it shows and
// edits it. `Value` and `Text` are those of the grid's current row (during the
// grid's BeforeUpdate, of the row being written), with the pending edit of
// that row when there is one.
class GridColumn : public QObject {
    Q_OBJECT
public:
    GridColumn(DbGrid* grid, int index, const QString& caption, const QString& dataField);

    DbGrid* Grid() const { return grid_; }
    int ColIndex() const { return index_; }
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    QString DataField() const { return dataField_; }
    void setDataField(const QString& field) { dataField_ = field; }
    bool Locked() const { return locked_; }
    void setLocked(bool locked) { locked_ = locked; }
    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    int Width() const;  // pixels
    void setWidth(int pixels);
    // A number format such as "0.00" or "#,##0.00", for numeric values.
    QString NumberFormat() const { return numberFormat_; }
    void setNumberFormat(const QString& format);
    // Most characters the cell takes from the user's typing or pasting (the
    // size of the text field it is written to); 0 none.
    int DataWidth() const { return dataWidth_; }
    void setDataWidth(int width) { dataWidth_ = width; }
    // A cell that holds a number as its digits: it takes typed or pasted
    // input only when that is all digits.
    bool DigitsOnly() const { return digitsOnly_; }
    void setDigitsOnly(bool digitsOnly) { digitsOnly_ = digitsOnly; }
    // In a grid not bound to a data control, the field the column's cells are
    // written to, as "table.field"; empty when none was named.
    QString WrittenTo() const { return writtenTo_; }
    void setWrittenTo(const QString& field) { writtenTo_ = field; }
    // A check box: ticked holds -1, unticked 0.
    bool CheckBox() const { return checkBox_; }
    void setCheckBox(bool checkBox) { checkBox_ = checkBox; }
    // A cell of several lines (CR LF between them).
    bool MultiLine() const { return multiLine_; }
    void setMultiLine(bool multiLine) { multiLine_ = multiLine; }
    // A small "..." button in the current cell that raises ButtonClick.
    bool Button() const { return button_; }
    void setButton(bool button) { button_ = button; }
    GridDropDown* DropDown() const { return dropDown_; }
    void setDropDown(GridDropDown* dropDown) { dropDown_ = dropDown; }
    // Invalid colours leave the grid's own.
    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor& color);
    QColor ForeColor() const { return foreColor_; }
    void setForeColor(const QColor& color);
    // A failed check's colours on the one cell of the column in the row its
    // Value reads (the row the check read), over the column's and the row's
    // own colours, until UnmarkCell: the other rows are not at fault.
    void MarkCell(const QColor& back, const QColor& fore);
    void UnmarkCell();
    // The mark's colours when the row's cell is the marked one, else invalid.
    QColor MarkBackColor(int row) const { return row == markedRow_ ? markBack_ : QColor(); }
    QColor MarkForeColor(int row) const { return row == markedRow_ ? markFore_ : QColor(); }

    dao::Variant Value() const;
    void setValue(const dao::Variant& value);
    // The value as the cell shows it.
    QString Text() const;
    // Whether the cell holds an entry of the column's drop-down (DbGrid::CellMatchedWithList).
    bool MatchedWithList() const;
    void setText(const QString& text) { setValue(dao::Variant(text)); }

private:
    void repaint();

    DbGrid* grid_;
    int index_;
    QString caption_;
    QString dataField_;
    bool locked_ = false;
    bool visible_ = true;
    QString numberFormat_;
    int dataWidth_ = 0;
    bool digitsOnly_ = false;
    QString writtenTo_;
    bool checkBox_ = false;
    bool multiLine_ = false;
    bool button_ = false;
    GridDropDown* dropDown_ = nullptr;
    QColor backColor_;
    QColor foreColor_;
    int markedRow_ = -1;
    QColor markBack_;
    QColor markFore_;
};

}  // namespace forms
