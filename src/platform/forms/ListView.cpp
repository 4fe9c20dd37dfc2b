#include "platform/forms/ListView.h"

#include <QHash>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace forms {

namespace {

constexpr int kRowsMeasured = 100;

}  // namespace

// Draws the rows as the standard delegate does. While the columns are fitted
// it measures each distinct text of a column once: a list repeats its towns,
// provinces and postcodes, and measuring shapes the text.
class ListView::Widths : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void Remember(bool on) {
        remembering_ = on;
        sizes_.clear();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!remembering_) return QStyledItemDelegate::sizeHint(option, index);
        const auto key = qMakePair(index.column(), index.data(Qt::DisplayRole).toString());
        auto known = sizes_.constFind(key);
        if (known == sizes_.cend()) known = sizes_.insert(key, QStyledItemDelegate::sizeHint(option, index));
        return *known;
    }

private:
    bool remembering_ = false;
    mutable QHash<QPair<int, QString>, QSize> sizes_;
};

ListView::ListView(QWidget* parent)
    : QTreeView(parent), rows_(new ListRows(this)), widths_(new Widths(this)) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setItemDelegate(widths_);
    setModel(rows_);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(true);
    // Fitting a column measures the rows in sight and some more, not a whole long list.
    header()->setResizeContentsPrecision(kRowsMeasured);
    connect(header(), &QHeaderView::sectionClicked, this, &ListView::SortBy);
    rows_->userChecked = [this](int row) { emit ItemCheck(row + 1); };
}

int ListView::Add(const QString& key, const QString& text) {
    rows_->Append({Row{key, {}, {text}}});
    return Count();
}

QColor ListView::ForeColor(int index) const {
    const QColor color = rows_->ForeColor(index - 1);
    return color.isValid() ? color : QColor(Qt::black);
}

void ListView::FitColumns() {
    widths_->Remember(true);
    for (int column = 0; column < ColumnHeaderCount(); ++column) resizeColumnToContents(column);
    widths_->Remember(false);
}

void ListView::SortBy(int column) { rows_->sort(column, Qt::AscendingOrder); }

}  // namespace forms
