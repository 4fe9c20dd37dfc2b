#pragma once
#include "data/ui/ChildForm.h"
#include "data/ui/ShellHelpers.h"
#include "platform/forms/TreeView.h"

#include <optional>

namespace data {

// The contract of the tree windows as the main window drives them. The
// constructor creates the keyed tree view (object name "TreeView", a child of the
// window that the window moves into its own layout); the commands of the
// "Al&bero" menu act on its selected node. Each node carries the name of the
// data window that shows its record (its Tag) and a criterion that finds the
// record there (its Key).
class TreeForm : public ChildForm {
    Q_OBJECT
public:
    explicit TreeForm(QWidget* parent = nullptr);
    ~TreeForm() override;

    forms::TreeView* TreeView() const { return tree_; }
    // The selected node; none when no node is selected.
    QTreeWidgetItem* SelectedItem() const;
    // The link of the selected node; none when no node is selected.
    std::optional<TreeNodeLink> SelectedLink() const;

    // Reloads every node from the tree's stored definition through the
    // reload window, which the caller waits for.
    virtual void Ricostruisci() = 0;

    // Tree windows change no Record item.
    void Menu_Activate() override {}
    // Each activation: the window's status text back in panel 1, then the
    // main window's Menu_Activate, which shows "Al&bero" for it.
    void Form_Activate() override;
    // The status text kept until the next activation.
    void Form_Deactivate() override;

    // A node's Tag and Key.
    static void SetLink(QTreeWidgetItem& node, const TreeNodeLink& link);
    static TreeNodeLink LinkOf(const QTreeWidgetItem& node);

private:
    forms::TreeView* tree_;
};

// What the commands of "Al&bero" do to a tree window's nodes; each does
// nothing without a node.
// Marks the node expanded (a leaf too, which then shows its expanded image).
void ExpandNode(QTreeWidgetItem* node);
// Expands the node and every node below it.
void ExpandBranch(QTreeWidgetItem* node);
// Collapses the node.
void CollapseNode(QTreeWidgetItem* node);
// Expands every node of the tree that has children.
void ExpandAll(QTreeWidget& tree);

}  // namespace data
