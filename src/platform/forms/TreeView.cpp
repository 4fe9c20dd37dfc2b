#include "platform/forms/TreeView.h"

#include "platform/RunTimeError.h"
#include "platform/forms/FigureBound.h"

#include <QScrollBar>
#include <QTreeWidgetItemIterator>

#include <map>
#include <utility>

namespace forms {

namespace {

constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kKeyRole = Qt::UserRole + 2;
constexpr int kImageRole = Qt::UserRole + 3;
constexpr int kExpandedImageRole = Qt::UserRole + 4;
constexpr int kSelectedImageRole = Qt::UserRole + 5;
constexpr int kExpandedRole = Qt::UserRole + 6;
// The mark last seen, so that a change can be told from a repaint.
constexpr int kLastCheckRole = Qt::UserRole + 7;

const QString kSource = QStringLiteral("TreeView");

[[noreturn]] void Raise(long number, const QString& text) { throw platform::RunTimeError(number, text, kSource); }

// A node's siblings (itself included) and its place among them.
struct Siblings {
    QTreeWidgetItem* parent;
    QTreeWidget* tree;
    int position;
    int count;

    explicit Siblings(const QTreeWidgetItem& node)
        : parent(node.parent()), tree(node.treeWidget()), position(-1), count(0) {
        auto* self = const_cast<QTreeWidgetItem*>(&node);
        if (parent) {
            position = parent->indexOfChild(self);
            count = parent->childCount();
        } else if (tree) {
            position = tree->indexOfTopLevelItem(self);
            count = tree->topLevelItemCount();
        }
    }
    QTreeWidgetItem* At(int index) const {
        if (index < 0 || index >= count) return nullptr;
        return parent ? parent->child(index) : tree->topLevelItem(index);
    }
};

}  // namespace

// A node that shows the image its state calls for: the selected image while
// selected, the expanded image while marked expanded, its image otherwise.
class TreeView::KeyedNode : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    QVariant data(int column, int role) const override {
        if (role != Qt::DecorationRole || column != 0) return QTreeWidgetItem::data(column, role);
        const auto* view = qobject_cast<const TreeView*>(treeWidget());
        const QString key = ShownImage();
        if (!view || key.isEmpty()) return QTreeWidgetItem::data(column, role);
        return view->Image(key);
    }

private:
    QString ShownImage() const {
        const Images images = ImagesOf(*this);
        if (isSelected() && !images.SelectedImage.isEmpty()) return images.SelectedImage;
        if (Expanded(*this) && !images.ExpandedImage.isEmpty()) return images.ExpandedImage;
        return images.Image;
    }
};

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    connect(this, &QTreeWidget::itemChanged, this, &TreeView::ItemChanged);
}

TreeView::~TreeView() = default;

void TreeView::AddImage(const QString& key, const QIcon& icon) { images_.insert(key, icon); }

QTreeWidgetItem* TreeView::Add(const QString& relative, const QString& key, const QString& text, bool checked) {
    if (!key.isEmpty() && byKey_.contains(key)) Raise(treeerr::KeyNotUnique, QStringLiteral("La chiave non è univoca nell'insieme"));
    QTreeWidgetItem* parent = nullptr;
    if (!relative.isEmpty()) {
        parent = byKey_.value(relative);
        if (!parent) Raise(treeerr::ElementNotFound, QStringLiteral("Elemento non trovato"));
    }
    auto* node = new KeyedNode(QStringList{text});
    node->setData(0, kKeyRole, key);
    // The node is whole before it enters the tree, so adding it is one change
    // to the view instead of one per property.
    if (checkboxes_ || checked) {
        node->setData(0, kLastCheckRole, checked);
        node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
    if (parent) parent->addChild(node);
    else addTopLevelItem(node);
    if (!key.isEmpty()) byKey_.insert(key, node);
    nodes_.append(node);
    return node;
}

void TreeView::Clear() {
    byKey_.clear();
    nodes_.clear();
    clear();
}

QTreeWidgetItem* TreeView::NodeAt(int index) const {
    return index >= 1 && index <= nodes_.size() ? nodes_.at(index - 1) : nullptr;
}

int TreeView::Index(const QTreeWidgetItem& node) const {
    return static_cast<int>(nodes_.indexOf(const_cast<QTreeWidgetItem*>(&node))) + 1;
}

QTreeWidgetItem* TreeView::SelectedItem() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TreeView::SetSelectedItem(QTreeWidgetItem* node) {
    setCurrentItem(node);
    if (node) node->setSelected(true);
}

void TreeView::SetCheckboxes(bool on) {
    checkboxes_ = on;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        (*it)->setData(0, kLastCheckRole, false);
        (*it)->setData(0, Qt::CheckStateRole, on ? QVariant(Qt::Unchecked) : QVariant());
    }
}

QString TreeView::Key(const QTreeWidgetItem& node) { return node.data(0, kKeyRole).toString(); }

void TreeView::SetKey(QTreeWidgetItem& node, const QString& key) {
    if (!dynamic_cast<KeyedNode*>(&node)) node.setData(0, kKeyRole, key);
}

QString TreeView::Tag(const QTreeWidgetItem& node) { return node.data(0, kTagRole).toString(); }

void TreeView::SetTag(QTreeWidgetItem& node, const QString& tag) { node.setData(0, kTagRole, tag); }

TreeView::Images TreeView::ImagesOf(const QTreeWidgetItem& node) {
    return {node.data(0, kImageRole).toString(), node.data(0, kExpandedImageRole).toString(),
            node.data(0, kSelectedImageRole).toString()};
}

void TreeView::SetImages(QTreeWidgetItem& node, const Images& images) {
    node.setData(0, kImageRole, images.Image);
    node.setData(0, kExpandedImageRole, images.ExpandedImage);
    node.setData(0, kSelectedImageRole, images.SelectedImage);
}

bool TreeView::Expanded(const QTreeWidgetItem& node) {
    // The view holds the state of a node with children, however it changed
    // (a click, expandAll); only a leaf needs the mark.
    return node.childCount() > 0 ? node.isExpanded() : node.data(0, kExpandedRole).toBool();
}

void TreeView::SetExpanded(QTreeWidgetItem& node, bool expanded) {
    node.setData(0, kExpandedRole, expanded);
    node.setExpanded(expanded);
}

bool TreeView::Checked(const QTreeWidgetItem& node) { return node.checkState(0) == Qt::Checked; }

void TreeView::SetChecked(QTreeWidgetItem& node, bool checked) {
    // A change by the program raises no NodeCheck, so a tree view need not hear
    // of it; the view still repaints the mark. Other trees hear as Qt tells them.
    const QSignalBlocker quiet(qobject_cast<TreeView*>(node.treeWidget()));
    node.setData(0, kLastCheckRole, checked);
    node.setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

QTreeWidgetItem* TreeView::Child(const QTreeWidgetItem& node) { return node.child(0); }

QTreeWidgetItem* TreeView::FirstSibling(const QTreeWidgetItem& node) { return Siblings(node).At(0); }

QTreeWidgetItem* TreeView::LastSibling(const QTreeWidgetItem& node) {
    const Siblings siblings(node);
    return siblings.At(siblings.count - 1);
}

QTreeWidgetItem* TreeView::Next(const QTreeWidgetItem& node) {
    const Siblings siblings(node);
    return siblings.At(siblings.position + 1);
}

QTreeWidgetItem* TreeView::Previous(const QTreeWidgetItem& node) {
    const Siblings siblings(node);
    return siblings.position < 1 ? nullptr : siblings.At(siblings.position - 1);
}

template <typename Handler>
void TreeView::AsUser(Handler handler) {
    const bool before = userInput_;
    userInput_ = true;
    handler();
    userInput_ = before;
}

void TreeView::mousePressEvent(QMouseEvent* event) { AsUser([&] { QTreeWidget::mousePressEvent(event); }); }

void TreeView::mouseReleaseEvent(QMouseEvent* event) { AsUser([&] { QTreeWidget::mouseReleaseEvent(event); }); }

void TreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    AsUser([&] { QTreeWidget::mouseDoubleClickEvent(event); });
}

void TreeView::keyPressEvent(QKeyEvent* event) { AsUser([&] { QTreeWidget::keyPressEvent(event); }); }

void TreeView::ItemChanged(QTreeWidgetItem* node) {
    const QVariant mark = node->data(0, Qt::CheckStateRole);
    if (!mark.isValid()) return;
    const bool checked = Checked(*node);
    if (checked == node->data(0, kLastCheckRole).toBool()) return;
    node->setData(0, kLastCheckRole, checked);
    if (userInput_) emit NodeCheck(node);
}

// Laying out the text of each of thousands of nodes was most of a large
// tree's first opening: a node is laid out only when the bound of its text
// says it might be wider than the widest so far. Nodes with and without a
// check box or an icon have their own bound, as the style adds another room.
int TreeView::WidestNode() const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    std::map<std::pair<bool, bool>, FigureBound> bounds;
    int widest = 0;
    for (QTreeWidgetItemIterator it(const_cast<TreeView*>(this)); *it; ++it) {
        int depth = rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem* above = (*it)->parent(); above; above = above->parent()) ++depth;
        const QModelIndex index = indexFromItem(*it);
        const std::pair kind{index.data(Qt::CheckStateRole).isValid(), index.data(Qt::DecorationRole).isValid()};
        FigureBound& bound = bounds.try_emplace(kind, option.font).first->second;
        const QVariant font = index.data(Qt::FontRole);
        const QString fontKey = font.isValid() ? font.value<QFont>().key() : QString();
        if (bound.fitsWithin(fontKey, index, (*it)->text(0), widest - depth * indentation())) continue;
        const int width = itemDelegateForIndex(index)->sizeHint(option, index).width();
        bound.measured(width);
        widest = std::max(widest, depth * indentation() + width);
    }
    return widest + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

}  // namespace forms
