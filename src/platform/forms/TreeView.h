#pragma once
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QTreeWidget>

namespace forms {

// The numbers the tree view raises, with the engine's texts.
namespace treeerr {
inline constexpr long ElementNotFound = 35601;  // no node has the parent key
inline constexpr long KeyNotUnique = 35602;     // a node with that key is already in the tree
}  // namespace treeerr

// A tree view whose nodes are found by key, for the tree windows and the
// report windows' selection trees. Each node added through Add carries a key
// (unique in the tree), a tag and up to three images named in the view's image
// list: its image, the one shown while it is expanded and the one shown while
// it is selected. A leaf can be marked expanded too and then shows its
// expanded image, although Qt never expands a leaf. Node properties are read and written through the static functions,
// which also accept nodes added by plain Qt calls (without key or images).
//
//   forms::TreeView tree;
//   tree.AddImage("Chiuso", closed);
//   QTreeWidgetItem* root = tree.Add({}, "[Id Palazzina]=1", "Palazzina A");
//   forms::TreeView::SetImages(*root, {"Chiuso", "Aperto", {}});
//   tree.Add("[Id Palazzina]=1", "[Id Scala]=4", "Scala A");
//
// With check boxes on, every node shows one, and NodeCheck is raised when the
// user's click or key press changes a node's mark, never for a change made by
// the program.
class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    struct Images {
        QString Image;
        QString ExpandedImage;
        QString SelectedImage;
    };

    explicit TreeView(QWidget* parent = nullptr);
    ~TreeView() override;

    // The image list, by key.
    void AddImage(const QString& key, const QIcon& icon);
    QIcon Image(const QString& key) const { return images_.value(key); }

    // Adds a node as the last root (relative empty) or as the last child of
    // the node keyed relative. Raises KeyNotUnique for a key already used and
    // ElementNotFound for a relative that names no node. A checked node comes
    // in marked, as if SetChecked followed.
    QTreeWidgetItem* Add(const QString& relative, const QString& key, const QString& text, bool checked = false);
    // Removes every node.
    void Clear();

    // The node of a key, none when no node has it.
    QTreeWidgetItem* Node(const QString& key) const { return byKey_.value(key); }
    // The nodes added through Add, numbered from 1 in the order of adding.
    int Count() const { return static_cast<int>(nodes_.size()); }
    QTreeWidgetItem* NodeAt(int index) const;
    int Index(const QTreeWidgetItem& node) const;

    // The selected node, none when none is selected.
    QTreeWidgetItem* SelectedItem() const;
    void SetSelectedItem(QTreeWidgetItem* node);

    // The width that shows the widest node whole, expanded or not, with its
    // indentation, check box and image, the frame and a vertical scroll bar:
    // what a panel of the tree needs to cut no node.
    int WidestNode() const;

    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool on);

    static QString Key(const QTreeWidgetItem& node);
    // The key of a node added by a plain Qt call; a node added through Add
    // keeps the key it was found by.
    static void SetKey(QTreeWidgetItem& node, const QString& key);
    static QString Tag(const QTreeWidgetItem& node);
    static void SetTag(QTreeWidgetItem& node, const QString& tag);
    static Images ImagesOf(const QTreeWidgetItem& node);
    static void SetImages(QTreeWidgetItem& node, const Images& images);
    static bool Expanded(const QTreeWidgetItem& node);
    static void SetExpanded(QTreeWidgetItem& node, bool expanded);
    static bool Checked(const QTreeWidgetItem& node);
    static void SetChecked(QTreeWidgetItem& node, bool checked);

    // Navigation among a node's relatives; none where there is none.
    static QTreeWidgetItem* Parent(const QTreeWidgetItem& node) { return node.parent(); }
    static QTreeWidgetItem* Child(const QTreeWidgetItem& node);
    static QTreeWidgetItem* FirstSibling(const QTreeWidgetItem& node);
    static QTreeWidgetItem* LastSibling(const QTreeWidgetItem& node);
    static QTreeWidgetItem* Next(const QTreeWidgetItem& node);
    static QTreeWidgetItem* Previous(const QTreeWidgetItem& node);

signals:
    // The user changed the check mark of a node.
    void NodeCheck(QTreeWidgetItem* node);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class KeyedNode;
    template <typename Handler>
    void AsUser(Handler handler);
    void ItemChanged(QTreeWidgetItem* node);

    QHash<QString, QIcon> images_;
    QHash<QString, QTreeWidgetItem*> byKey_;
    QList<QTreeWidgetItem*> nodes_;
    bool checkboxes_ = false;
    bool userInput_ = false;
};

}  // namespace forms
