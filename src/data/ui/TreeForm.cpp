/*
 * Ties a tree window to the main window's status panel and menus, and gives its nodes the links
 * that lead to records. Deactivation saves the panel's text in StatusBar_Msg and the next
 * activation writes it back. The free functions expand and collapse nodes through forms::TreeView.
 */
#include "data/ui/TreeForm.h"

#include "data/ui/MainForm.h"

#include "platform/forms/TreeView.h"

#include <QTreeWidgetItemIterator>

namespace data {

TreeForm::TreeForm(QWidget* parent) : ChildForm(parent), tree_(new forms::TreeView(this)) {
    tree_->setObjectName(QStringLiteral("TreeView"));
}

// Qt deletes the tree with the window, its parent, so tree_ needs no delete here.
TreeForm::~TreeForm() = default;

void TreeForm::Form_Activate() {
    frmMain().SetStatusMessage(StatusBar_Msg);
    frmMain().Menu_Activate();
}

void TreeForm::Form_Deactivate() { StatusBar_Msg = frmMain().StatusMessage(); }

QTreeWidgetItem* TreeForm::SelectedItem() const { return tree_->SelectedItem(); }

std::optional<TreeNodeLink> TreeForm::SelectedLink() const {
    const QTreeWidgetItem* node = SelectedItem();
    if (!node) return std::nullopt;
    return LinkOf(*node);
}

void TreeForm::SetLink(QTreeWidgetItem& node, const TreeNodeLink& link) {
    forms::TreeView::SetTag(node, link.Tag);
    forms::TreeView::SetKey(node, link.Key);
}

TreeNodeLink TreeForm::LinkOf(const QTreeWidgetItem& node) {
    return {forms::TreeView::Tag(node), forms::TreeView::Key(node)};
}

void ExpandNode(QTreeWidgetItem* node) {
    if (node) forms::TreeView::SetExpanded(*node, true);
}

void ExpandBranch(QTreeWidgetItem* node) {
    // A leaf ends the recursion and is left unmarked, unlike in ExpandNode.
    if (!node || node->childCount() == 0) return;
    forms::TreeView::SetExpanded(*node, true);
    for (int index = 0; index < node->childCount(); ++index) ExpandBranch(node->child(index));
}

void CollapseNode(QTreeWidgetItem* node) {
    if (node) forms::TreeView::SetExpanded(*node, false);
}

void ExpandAll(QTreeWidget& tree) {
    // The iterator also visits nodes inside collapsed branches, so no recursion is needed.
    for (QTreeWidgetItemIterator node(&tree); *node; ++node)
        if ((*node)->childCount() > 0) forms::TreeView::SetExpanded(**node, true);
}

}  // namespace data
