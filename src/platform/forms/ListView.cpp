#include "platform/forms/ListView.h"

#include <QHeaderView>

namespace forms {

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kTagRole = Qt::UserRole + 2;
constexpr int kShownCheckRole = Qt::UserRole + 3;
constexpr int kRowsMeasured = 100;

}  // namespace

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setColumnCount(0);
    setHeaderLabels({});
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(true);
    // Fitting a column measures the rows in sight and some more, not a whole long list.
    header()->setResizeContentsPrecision(kRowsMeasured);
    connect(header(), &QHeaderView::sectionClicked, this, &ListView::SortBy);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int) { ItemChanged(row); });
}

void ListView::AddColumnHeader(const QString& text) {
    ++columnCount_;
    setColumnCount(columnCount_);
    headerItem()->setText(columnCount_ - 1, text);
}

QString ListView::ColumnHeaderText(int column) const { return headerItem()->text(column); }

QTreeWidgetItem* ListView::newRow(const QString& key, const QString& text) const {
    auto* row = new QTreeWidgetItem;
    row->setData(0, kKeyRole, key);
    row->setText(0, text);
    if (checkboxes_) {
        row->setCheckState(0, Qt::Unchecked);
        row->setData(0, kShownCheckRole, false);
    }
    return row;
}

QTreeWidgetItem* ListView::Add(const QString& key, const QString& text) {
    QTreeWidgetItem* row = newRow(key, text);
    const QSignalBlocker quiet(this);
    addTopLevelItem(row);
    return row;
}

void ListView::AddRows(const QList<Row>& rows) {
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const Row& row : rows) {
        QTreeWidgetItem* item = newRow(row.key, row.texts.value(0));
        if (!row.tag.isEmpty()) SetTag(*item, row.tag);
        for (int column = 1; column < row.texts.size(); ++column) item->setText(column, row.texts[column]);
        items.append(item);
    }
    const QSignalBlocker quiet(this);
    addTopLevelItems(items);
}

void ListView::Remove(QTreeWidgetItem* row) { delete row; }

void ListView::ClearItems() { clear(); }

QTreeWidgetItem* ListView::FindByKey(const QString& key) const {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (Key(*topLevelItem(i)) == key) return topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem* ListView::FindByTag(const QString& tag) const {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (Tag(*topLevelItem(i)) == tag) return topLevelItem(i);
    return nullptr;
}

QString ListView::Key(const QTreeWidgetItem& row) { return row.data(0, kKeyRole).toString(); }

QString ListView::Tag(const QTreeWidgetItem& row) { return row.data(0, kTagRole).toString(); }

void ListView::SetTag(QTreeWidgetItem& row, const QString& tag) { row.setData(0, kTagRole, tag); }

bool ListView::Checked(const QTreeWidgetItem& row) { return row.checkState(0) == Qt::Checked; }

void ListView::SetChecked(QTreeWidgetItem& row, bool checked) {
    byProgram_ = true;
    row.setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    byProgram_ = false;
}

void ListView::SetForeColor(QTreeWidgetItem& row, const QColor& color) {
    const int columns = row.treeWidget() ? row.treeWidget()->columnCount() : row.columnCount();
    for (int column = 0; column < columns; ++column) row.setForeground(column, color);
}

QColor ListView::ForeColor(const QTreeWidgetItem& row) { return row.foreground(0).color(); }

void ListView::FitColumns() {
    for (int column = 0; column < columnCount_; ++column) resizeColumnToContents(column);
}

void ListView::SortBy(int column) { sortItems(column, Qt::AscendingOrder); }

// Every change of a row comes here; only a check mark the user changed is told.
void ListView::ItemChanged(QTreeWidgetItem* row) {
    const bool checked = Checked(*row);
    if (row->data(0, kShownCheckRole).toBool() == checked) return;
    row->setData(0, kShownCheckRole, checked);
    if (!byProgram_) emit ItemCheck(row);
}

}  // namespace forms
