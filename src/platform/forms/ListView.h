#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace forms {

// A flat list in report view: rows under column headers, each row with a key
// (unique in the list) and a tag, optional check boxes, and a sort by the
// clicked column. A row's text is its first column, its sub-items the others.
//
//   forms::ListView list;
//   list.AddColumnHeader("Ragione sociale");
//   list.AddColumnHeader("Comune");
//   QTreeWidgetItem* row = list.Add("[Id Fornitore]=4", "Acque Srl");
//   forms::ListView::SetTag(*row, "[Id Fornitore]=4");
//   row->setText(1, "Roma");
//
// ItemCheck is raised when the user's click or key changes a row's check
// mark, never for a change made by the program.
class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    void AddColumnHeader(const QString& text);
    int ColumnHeaderCount() const { return columnCount_; }
    QString ColumnHeaderText(int column) const;

    // Adds a row at the end; its tag starts empty.
    QTreeWidgetItem* Add(const QString& key, const QString& text);
    // A row given whole: key, tag and the texts of its columns from the first.
    struct Row {
        QString key;
        QString tag;
        QStringList texts;
    };
    // Adds the rows at the end in one insertion: each row is complete before
    // the list sees it, so a long list is filled without a signal per cell.
    void AddRows(const QList<Row>& rows);
    void Remove(QTreeWidgetItem* row);
    // Removes every row and keeps the headers.
    void ClearItems();
    int Count() const { return topLevelItemCount(); }
    // The rows in the order shown, numbered from 1.
    QTreeWidgetItem* Item(int index) const { return topLevelItem(index - 1); }
    QTreeWidgetItem* FindByKey(const QString& key) const;
    QTreeWidgetItem* FindByTag(const QString& tag) const;

    void SetCheckboxes(bool on) { checkboxes_ = on; }
    static QString Key(const QTreeWidgetItem& row);
    static QString Tag(const QTreeWidgetItem& row);
    static void SetTag(QTreeWidgetItem& row, const QString& tag);
    static bool Checked(const QTreeWidgetItem& row);
    void SetChecked(QTreeWidgetItem& row, bool checked);
    // The colour of the row's text in every column.
    static void SetForeColor(QTreeWidgetItem& row, const QColor& color);
    static QColor ForeColor(const QTreeWidgetItem& row);

    // Each column as wide as its header and its widest text.
    void FitColumns();
    // Sorts the rows by a column, counted from 0, in ascending order.
    void SortBy(int column);

signals:
    void ItemCheck(QTreeWidgetItem* row);

private:
    QTreeWidgetItem* newRow(const QString& key, const QString& text) const;
    void ItemChanged(QTreeWidgetItem* row);

    int columnCount_ = 0;
    bool checkboxes_ = false;
    bool byProgram_ = false;
};

}  // namespace forms
