#pragma once
// The list a find box searches, read through the item view that shows it.

#include <QList>
#include <QModelIndex>
#include <QString>

class QAbstractItemView;
class QObject;

namespace finditem {

enum class LvwKind {
    List,  // an item view showing a flat list of rows: searched
    Tree,  // an item view whose rows have child rows: accepted, never a hit
    None,  // anything else: the buttons do nothing
};

LvwKind kindOf(const QObject* lvw);

// The rows a view shows, in the order shown, numbered from 1.
class ListItems {
public:
    explicit ListItems(QAbstractItemView* view);

    int Count() const { return static_cast<int>(rows_.size()); }
    // The selected row's number, 0 when no shown row is selected.
    int SelectedIndex() const;
    // Whether the text of any column of the row contains the search text.
    bool Contains(int index, const QString& text) const;
    // Scrolls the row into view and makes it the one selected row.
    void Select(int index) const;
    bool HideSelection() const;

private:
    int indexOfRow(int modelRow) const;

    QAbstractItemView* view_;
    QModelIndex root_;
    QList<QModelIndex> rows_;
};

// Ignoring case; an empty text contains nothing, and an empty search text is
// contained in every other text.
bool containsText(const QString& text, const QString& search);

// The first row from `first` on that contains the text, 0 when none does;
// the search never wraps back to the top.
int FindListItem(const ListItems& items, const QString& text, int first = 1);

}  // namespace finditem
