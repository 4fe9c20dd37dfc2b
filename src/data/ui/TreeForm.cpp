#include "data/ui/TreeForm.h"

#include "data/ui/MainForm.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace data {

namespace {

constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kKeyRole = Qt::UserRole + 2;

}  // namespace

TreeForm::TreeForm(QWidget* parent) : ChildForm(parent), tree_(new QTreeWidget(this)) {
    tree_->setObjectName(QStringLiteral("TreeView"));
    tree_->setHeaderHidden(true);
}

TreeForm::~TreeForm() = default;

void TreeForm::Form_Activate() {
    frmMain().SetStatusMessage(StatusBar_Msg);
    frmMain().Menu_Activate();
}

void TreeForm::Form_Deactivate() { StatusBar_Msg = frmMain().StatusMessage(); }

QTreeWidgetItem* TreeForm::SelectedItem() const {
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

std::optional<TreeNodeLink> TreeForm::SelectedLink() const {
    const QTreeWidgetItem* node = SelectedItem();
    if (!node) return std::nullopt;
    return LinkOf(*node);
}

void TreeForm::SetLink(QTreeWidgetItem& node, const TreeNodeLink& link) {
    node.setData(0, kTagRole, link.Tag);
    node.setData(0, kKeyRole, link.Key);
}

TreeNodeLink TreeForm::LinkOf(const QTreeWidgetItem& node) {
    return {node.data(0, kTagRole).toString(), node.data(0, kKeyRole).toString()};
}

void ExpandNode(QTreeWidgetItem* node) {
    if (node) node->setExpanded(true);
}

void ExpandBranch(QTreeWidgetItem* node) {
    if (!node || node->childCount() == 0) return;
    node->setExpanded(true);
    for (int index = 0; index < node->childCount(); ++index) ExpandBranch(node->child(index));
}

void CollapseNode(QTreeWidgetItem* node) {
    if (node) node->setExpanded(false);
}

void ExpandAll(QTreeWidget& tree) {
    for (QTreeWidgetItemIterator node(&tree); *node; ++node)
        if ((*node)->childCount() > 0) (*node)->setExpanded(true);
}

}  // namespace data
