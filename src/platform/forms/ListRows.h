#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace forms {

// The rows of a ListView, held as plain values: each row a key, a tag, the
// texts of its columns, a check mark and a text colour. A long list enters in
// one insertion and leaves in one reset, with no object per row or per cell.
// Rows are numbered from 0 here, in the order shown.
class ListRows : public QAbstractTableModel {
public:
    // A row as it is given: key, tag and the texts of its columns from the first.
    struct Row {
        QString key;
        QString tag;
        QStringList texts;
    };

    explicit ListRows(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Told when the user's click or key, not the program, changes a row's mark.
    std::function<void(int row)> userChecked;

    void AddHeader(const QString& text);
    int HeaderCount() const { return static_cast<int>(headers_.size()); }
    QString Header(int column) const { return headers_.value(column); }
    // Whether the first column shows a check box; set before the rows come.
    void SetCheckboxes(bool on) { checkboxes_ = on; }

    void Append(QList<Row> rows);
    void RemoveAt(int row);
    void Clear();

    int Count() const { return static_cast<int>(rows_.size()); }
    const QString& Key(int row) const { return rows_[row].key; }
    const QString& Tag(int row) const { return rows_[row].tag; }
    // Empty for a column the row has no text in.
    const QString& Text(int row, int column) const;
    bool Checked(int row) const { return marks_[row].checked; }
    QColor ForeColor(int row) const { return marks_[row].foreColor; }
    // The first row whose key (or tag) is the text, -1 when none.
    int FindKey(const QString& key) const;
    int FindTag(const QString& tag) const;

    void SetTag(int row, const QString& tag) { rows_[row].tag = tag; }
    void SetText(int row, int column, const QString& text);
    void SetChecked(int row, bool checked);
    void SetForeColor(int row, const QColor& color);

    // Asked for every cell a search reads: bounds checked here, without the
    // base class's calls back into rowCount and columnCount.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The view's way in: only the check mark of the first column changes.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // A stable sort by the column's text, case counting; selection and current row follow their rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // What the program and the user change on a row, kept beside the rows so
    // that a list given whole is taken as it is.
    struct Mark {
        bool checked = false;
        QColor foreColor;  // invalid: the view's own text colour
    };

    void changed(int row, int first, int last, const QList<int>& roles);

    QStringList headers_;
    QList<Row> rows_;
    QList<Mark> marks_;
    bool checkboxes_ = false;
};

}  // namespace forms
