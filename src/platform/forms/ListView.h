#pragma once
#include "platform/forms/ListRows.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTreeView>

namespace forms {

// A flat list in report view: rows under column headers, each row with a key
// (unique in the list) and a tag, optional check boxes, and a sort by the
// clicked column. Rows are numbered from 1 in the order shown; 0 is no row.
//
//   forms::ListView list;
//   list.AddColumnHeader("Ragione sociale");
//   list.AddColumnHeader("Comune");
//   const int row = list.Add("[Id Fornitore]=4", "Acque Srl");
//   list.SetTag(row, "[Id Fornitore]=4");
//   list.SetText(row, 1, "Roma");
//
// ItemCheck is raised when the user's click or key changes a row's check
// mark, never for a change made by the program.
class ListView : public QTreeView {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    void AddColumnHeader(const QString& text) { rows_->AddHeader(text); }
    int ColumnHeaderCount() const { return rows_->HeaderCount(); }
    QString ColumnHeaderText(int column) const { return rows_->Header(column); }

    // Adds a row at the end, its tag empty, and gives its number.
    int Add(const QString& key, const QString& text);
    // A row given whole: key, tag and the texts of its columns from the first.
    using Row = ListRows::Row;
    // Adds the rows at the end in one insertion: each row is complete before
    // the list sees it, so a long list is filled without a signal per cell.
    void AddRows(QList<Row> rows) { rows_->Append(std::move(rows)); }
    void Remove(int index) { rows_->RemoveAt(index - 1); }
    // Removes every row and keeps the headers.
    void ClearItems() { rows_->Clear(); }
    int Count() const { return rows_->Count(); }
    int FindByKey(const QString& key) const { return rows_->FindKey(key) + 1; }
    int FindByTag(const QString& tag) const { return rows_->FindTag(tag) + 1; }

    void SetCheckboxes(bool on) { rows_->SetCheckboxes(on); }
    QString Key(int index) const { return rows_->Key(index - 1); }
    QString Tag(int index) const { return rows_->Tag(index - 1); }
    void SetTag(int index, const QString& tag) { rows_->SetTag(index - 1, tag); }
    QString Text(int index, int column = 0) const { return rows_->Text(index - 1, column); }
    void SetText(int index, int column, const QString& text) { rows_->SetText(index - 1, column, text); }
    bool Checked(int index) const { return rows_->Checked(index - 1); }
    void SetChecked(int index, bool checked) { rows_->SetChecked(index - 1, checked); }
    // The colour of the row's text in every column.
    void SetForeColor(int index, const QColor& color) { rows_->SetForeColor(index - 1, color); }
    QColor ForeColor(int index) const;

    // Each column as wide as its header and its widest text.
    void FitColumns();
    // Sorts the rows by a column, counted from 0, in ascending order.
    void SortBy(int column);

signals:
    void ItemCheck(int index);

private:
    class Widths;

    ListRows* rows_;
    Widths* widths_;
};

}  // namespace forms
