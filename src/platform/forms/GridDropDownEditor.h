#pragma once
#include <QLineEdit>

class QCompleter;
class QStandardItemModel;
class QTableView;

namespace forms {

class GridDropDown;

// The cell editor of a column with a drop-down. While the user types, the list
// opens under the cell with the rows whose list text starts with what was
// typed, in the drop-down's columns; F4 or Alt+Down opens the whole list. The
// row the user moves to or chooses in the list is kept by its place among the
// drop-down's items, never looked up again by its text; the row chosen (a
// click on it, or Enter) is told at once. Tab with the list
// open closes it and goes on as Tab does without it: the text stays as it
// stands and the next cell of the row becomes current.
class GridDropDownEditor : public QLineEdit {
    Q_OBJECT
public:
    GridDropDownEditor(const GridDropDown& dropDown, QWidget* parent);

    // The item of the drop-down moved to or chosen since the user last typed; -1 for none.
    int ChosenRow() const { return chosen_; }
    // Whether the user typed since the editor opened.
    bool Typed() const { return typed_; }
    void ShowList();
    QTableView* List() const { return list_; }

signals:
    // The user chose the drop-down's item of that place in the list.
    void Chosen(int item);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QModelIndex& completionIndex);
    // The list as tall as its rows and captions, up to the room the screen
    // has under the cell (or over it, when there is more room there).
    void fitList();

    QStandardItemModel* model_;
    QCompleter* completer_;
    QTableView* list_;
    int chosen_ = -1;
    bool typed_ = false;
};

}  // namespace forms
