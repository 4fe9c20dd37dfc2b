/*
 * Builds a window with a view above the find box and drives the box through real key and mouse
 * events. The mode is read from which button is visible, and press relies on that to choose its
 * button. Messages arrive through a global hook that points into this object, so only one host can
 * record at a time.
 */
#include "TrovalistHost.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

std::string hostViewName(const testing::TestParamInfo<HostView>& info) {
    return info.param == HostView::TreeWidget ? "TreeWidget" : "TableView";
}

void PrintTo(HostView view, std::ostream* out) { *out << (view == HostView::TreeWidget ? "TreeWidget" : "TableView"); }

TrovalistHost::TrovalistHost(HostView kind, const Rows& rows) : window_(std::make_unique<QWidget>()) {
    if (kind == HostView::TreeWidget) {
        auto* tree = new QTreeWidget;
        tree->setRootIsDecorated(false);
        view_ = tree;
    } else {
        auto* table = new QTableView;
        // A view doesn't own its model, so the table is made its parent.
        table->setModel(new QStandardItemModel(table));
        view_ = table;
    }
    find_ = new ctlTrovalist;
    auto* layout = new QVBoxLayout(window_.get());
    // The layout gives both widgets to the window, which deletes them; view_ and find_ only refer
    // to them.
    layout->addWidget(view_);
    layout->addWidget(find_);
    fill(rows);
    find_->setLvw(view_);
    finditem::setMessageHook([this](const finditem::Message& message) { messages.append(message); });

    window_->resize(400, 300);
    window_->show();
    window_->activateWindow();
    // Focus checks need an active window. A constructor can't use ASSERT, so a timeout is recorded
    // and the test goes on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

// The hook captures this, so it must go before the object does.
TrovalistHost::~TrovalistHost() { finditem::setMessageHook({}); }

void TrovalistHost::fill(const Rows& rows) {
    const int columns = 3;
    if (auto* tree = qobject_cast<QTreeWidget*>(view_)) {
        tree->clear();
        tree->setColumnCount(columns);
        for (const QStringList& row : rows) tree->addTopLevelItem(new QTreeWidgetItem(row));
        return;
    }
    auto* model = static_cast<QStandardItemModel*>(view_->model());
    model->clear();
    // clear() removes the columns too; setting them again gives even an empty list three.
    model->setColumnCount(columns);
    for (const QStringList& row : rows) {
        QList<QStandardItem*> items;
        for (const QString& text : row) items.append(new QStandardItem(text));
        model->appendRow(items);
    }
}

QLineEdit* TrovalistHost::box() const { return find_->findChild<QLineEdit*>("txtTrova"); }

QPushButton* TrovalistHost::button(int index) const {
    return find_->findChild<QPushButton*>(QStringLiteral("cmdTrova%1").arg(index));
}

void TrovalistHost::type(const QString& text) const { QTest::keyClicks(box(), text); }

void TrovalistHost::press() const { button(continua() ? 1 : 0)->click(); }

void TrovalistHost::clickRow(int row) const {
    const QModelIndex index = view_->model()->index(row, 0, view_->rootIndex());
    // visualRect is in viewport coordinates, so the click goes to the viewport.
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, view_->visualRect(index).center());
}

QList<int> TrovalistHost::selectedRows() const {
    QList<int> rows;
    // A selected row yields one index per cell, in no promised order, hence the duplicates check
    // and the sort.
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
        if (!rows.contains(index.row())) rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool TrovalistHost::continua() const {
    // isHidden reads the button's own state, whatever its parents show.
    const bool shown = !button(1)->isHidden();
    EXPECT_NE(shown, !button(0)->isHidden()) << "exactly one button is visible";
    return shown;
}

QStringList texts(const QList<finditem::Message>& messages) {
    QStringList result;
    for (const finditem::Message& message : messages) result.append(message.text);
    return result;
}
