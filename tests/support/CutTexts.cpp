/*
 * Measures what each visible widget of a window needs for its text against the room it has, and
 * lists the texts that do not fit. CutTexts makes one Finder, lets it look at the window as it
 * stands, then turns each tab page and looks again; the findings gather in the Finder's one list.
 * The widths come from font metrics, the style or the item delegate, whichever lays that widget
 * out. CutCells goes through one grid column by itself and shares only the cell measure with the
 * Finder.
 */
#include "support/CutTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace {

// A caption as it shows: the accelerators' "&" left out.
QString Shown(QString text) {
    // A doubled "&&" stands for a real "&", so it is parked as \x01 while the single ones go:
    // "Salva && E&sci" becomes "Salva \x01 Esci", then "Salva & Esci".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The width of the widest line of the text in the font.
int TextWidth(const QFontMetrics& metrics, const QString& text) {
    // Split by line first, since horizontalAdvance measures a string as one run and would add the
    // lines together.
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// An empty text counts as one line, and a newline at the end opens one more: "a\n" is 2.
int Lines(const QString& text) { return static_cast<int>(text.count(QLatin1Char('\n'))) + 1; }

// Names the widget in a finding: its own class, and its object name or else that of the nearest
// named ancestor, so that an unnamed header or tab bar can still be traced to its grid or tab
// widget. With no name on the way up, only the class is left.
QString Where(const QWidget& widget) {
    QString name = widget.objectName();
    for (const QWidget* above = widget.parentWidget(); name.isEmpty() && above; above = above->parentWidget())
        name = above->objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget.metaObject()->className()), name);
}

// The width a cell's text needs as the grid paints it, and the width it has.
std::pair<int, int> CellRoom(QTableView& grid, const QModelIndex& index) {
    // The option carries the grid's font because the delegate measures with it; asking the cell's
    // own delegate brings in the margins that the delegate adds around the text.
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.font = grid.font();
    option.fontMetrics = grid.fontMetrics();
    const int needs = grid.itemDelegateForIndex(index)->sizeHint(option, index).width();
    // The cell as painted: the grid line takes its last pixel.
    const int has = grid.columnWidth(index.column()) - (grid.showGrid() ? 1 : 0);
    return {needs, has};
}

// Looks over one window, as often as asked, and adds to the same list each time. The window is
// held by reference and must outlive the Finder.
class Finder {
public:
    explicit Finder(QWidget& window) : window_(window) {}

    // Sends each widget to the check for its kind. Visibility is asked relative to the window, so
    // a widget on a tab page that is not open is passed over until CutTexts opens that page.
    void Look() {
        if (window_.isWindow()) Title();
        for (QWidget* widget : window_.findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(&window_) || widget->width() <= 0) continue;
            if (auto* label = qobject_cast<QLabel*>(widget)) Label(*label);
            else if (auto* button = qobject_cast<QAbstractButton*>(widget)) Button(*button);
            else if (auto* box = qobject_cast<QGroupBox*>(widget)) Frame(*box);
            else if (auto* tabs = qobject_cast<QTabBar*>(widget)) Tabs(*tabs);
            else if (auto* header = qobject_cast<QHeaderView*>(widget)) Header(*header);
            // Asked apart from the chain above: a tree or a grid gets two checks, one for its
            // texts and one for what lies beyond its right edge.
            if (auto* tree = qobject_cast<QTreeView*>(widget)) {
                Nodes(*tree);
                Sideways(*tree);
            }
            if (auto* grid = qobject_cast<QTableView*>(widget)) {
                Columns(*grid);
                Figures(*grid);
            }
        }
    }

    // The findings in the order met, each line once.
    QStringList found;

private:
    // Records one finding. Line breaks turn into "|" so that a finding stays on one line: a
    // caption of two lines reads "Totale|spese".
    void Cut(const QWidget& widget, const QString& text, int needs, int has) {
        const QString line = QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                                 .arg(Where(widget), QString(text).replace(QLatin1Char('\n'), QLatin1Char('|')))
                                 .arg(needs)
                                 .arg(has);
        // Widgets outside the tab pages are met again at every look, so a line already there is
        // not repeated.
        if (!found.contains(line)) found << line;
    }

    // Compares the text with the label's inner rectangle. A label both too narrow and too low
    // gives two findings.
    void Label(const QLabel& label) {
        const QString text = label.text();
        // Rich text is left out: the plain font metrics would measure its tags as if they were
        // shown.
        if (text.isEmpty() || label.textFormat() == Qt::RichText || Qt::mightBeRichText(text)) return;
        // QLabel takes "&" as an accelerator only when it has a buddy; otherwise the character is
        // painted and has to be measured.
        const QString shown = label.buddy() ? Shown(text) : text;
        const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
        const QFontMetrics metrics = label.fontMetrics();
        // Wrapped text gives way downwards, so here the height is compared: the text is laid out
        // in the room's width, and both numbers in the finding are heights.
        if (label.wordWrap()) {
            const QRect needs = metrics.boundingRect(room, Qt::TextWordWrap, shown);
            if (needs.height() > room.height()) Cut(label, text, needs.height(), room.height());
            return;
        }
        // A negative indent means that none was set, and it must not make the text narrower.
        const int width = TextWidth(metrics, shown) + std::max(label.indent(), 0);
        if (width > room.width()) Cut(label, text, width, room.width());
        // Two pixels of height are forgiven: two lines of 15 px need 30, so a room of 28 passes
        // and one of 27 is reported.
        const int height = Lines(shown) * metrics.height();
        if (height > room.height() + 2) Cut(label, text, height, room.height());
    }

    // The style tells how much of the button is left for its contents, once borders or the check
    // mark are taken off.
    void Button(const QAbstractButton& button) {
        const QString text = Shown(button.text());
        if (text.isEmpty()) return;
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = text;
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        // Each kind of button has its own contents rectangle; a button of another kind, such as a
        // tool button, is not measured.
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox*>(&button)) contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton*>(&button)) contents = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<const QPushButton*>(&button)) return;
        const QRect room = button.style()->subElementRect(contents, &option, &button);
        int width = TextWidth(button.fontMetrics(), text);
        // The icon shares the room with the text, with 4 px allowed between them: a text of 50 px
        // beside a 16 px icon needs 70.
        if (!button.icon().isNull()) width += button.iconSize().width() + 4;
        if (width > room.width()) Cut(button, text, width, room.width());
    }

    // The title starts where the style puts it, not at the frame's edge, so that offset counts: a
    // title of 95 px starting at 8 needs 103 and is cut in a box 100 wide.
    void Frame(const QGroupBox& box) {
        const QString title = Shown(box.title());
        if (title.isEmpty()) return;
        QStyleOptionGroupBox option;
        option.initFrom(&box);
        option.text = title;
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
        const int needs = label.left() + box.fontMetrics().horizontalAdvance(title);
        if (needs > box.width()) Cut(box, title, needs, box.width());
    }

    void Tabs(const QTabBar& tabs) {
        // A tab's rectangle includes the style's padding beside the text, so the padding is added
        // to the need as well.
        const int space = tabs.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &tabs);
        for (int index = 0; index < tabs.count(); ++index) {
            const QString text = Shown(tabs.tabText(index));
            int needs = TextWidth(tabs.fontMetrics(), text) + space;
            if (!tabs.tabIcon(index).isNull()) needs += tabs.iconSize().width() + 4;
            const int has = tabs.tabRect(index).width();
            if (needs > has) Cut(tabs, text, needs, has);
        }
    }

    // Only column headers are measured; a vertical header, or one without a model, is skipped.
    void Header(const QHeaderView& header) {
        if (header.orientation() != Qt::Horizontal || !header.model()) return;
        const int margin = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        // The sort arrow takes room only in the section it stands in. With a margin of 8 and a
        // mark of 12, a text of 60 px needs 68, and 88 in the sorted column.
        const int indicator = header.isSortIndicatorShown()
                                  ? header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + margin
                                  : 0;
        for (int section = 0; section < header.count(); ++section) {
            if (header.isSectionHidden(section) || header.sectionSize(section) <= 0) continue;
            const QString text = header.model()->headerData(section, Qt::Horizontal).toString();
            if (text.isEmpty()) continue;
            const int needs = TextWidth(header.fontMetrics(), text) + margin +
                              (header.sortIndicatorSection() == section ? indicator : 0);
            if (needs > header.sectionSize(section)) Cut(header, text, needs, header.sectionSize(section));
        }
    }

    // The nodes that show, each in its column: an elided node loses its end.
    void Nodes(QTreeView& tree) {
        // Without eliding, no node's text is shortened, so there is nothing to report.
        if (!tree.model() || tree.textElideMode() == Qt::ElideNone) return;
        for (int column = 0; column < tree.model()->columnCount(tree.rootIndex()); ++column) {
            if (tree.isColumnHidden(column)) continue;
            // indexBelow steps through the nodes as laid out, so the children of a collapsed node
            // are not measured. An empty tree gives an invalid first index and the loop does not
            // start.
            for (QModelIndex index = tree.model()->index(0, column, tree.rootIndex()); index.isValid();
                 index = tree.indexBelow(index)) {
                // The visual rectangle starts after the indentation, so a deeper node has less
                // room: indented by 40 in a column of 120, it has 80.
                const int room = tree.visualRect(index).width();
                const QSize needs = tree.itemDelegateForIndex(index)->sizeHint(ViewOption(tree), index);
                if (needs.width() > room) Cut(tree, index.data().toString(), needs.width(), room);
            }
        }
    }

    // What the delegate needs to size a node as the tree shows it; 16 by 16 stands in when the
    // tree has no icon size set.
    static QStyleOptionViewItem ViewOption(const QTreeView& tree) {
        QStyleOptionViewItem option;
        option.initFrom(&tree);
        option.font = tree.font();
        option.fontMetrics = tree.fontMetrics();
        option.decorationSize = tree.iconSize().isValid() ? tree.iconSize() : QSize(16, 16);
        option.features = QStyleOptionViewItem::HasDisplay;
        return option;
    }

    // A number, date or time cut loses its meaning (a name cut in a narrow
    // column still reads): the cells without a letter show whole.
    void Figures(QTableView& grid) {
        if (!grid.model()) return;
        // A letter of any alphabet: "1.250,00" and "12/03" are measured, "Scala 3" is left to its
        // column.
        static const QRegularExpression letter(QStringLiteral("\\p{L}"));
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            for (int column = 0; column < grid.model()->columnCount(); ++column) {
                if (grid.isColumnHidden(column) || grid.columnWidth(column) <= 0) continue;
                const QModelIndex index = grid.model()->index(row, column);
                const QString text = index.data().toString();
                if (text.isEmpty() || text.contains(letter)) continue;
                const auto [needs, has] = CellRoom(grid, index);
                if (needs > has) Cut(grid, text, needs, has);
            }
    }

    // A window of its own (a dialog, a message box) at least as wide as its
    // title in a title bar's bold font, beside the bar's icon and buttons.
    void Title() {
        const QString title = window_.windowTitle();
        if (title.isEmpty()) return;
        // Measured in bold even when the window's own font is not, as the wider case.
        QFont bold = window_.font();
        bold.setBold(true);
        const int needs = QFontMetrics(bold).horizontalAdvance(title) + kTitleBarButtons;
        if (needs > window_.width()) Cut(window_, QStringLiteral("title ") + title, needs, window_.width());
    }
    // A fixed allowance in pixels, added to the title's width: a title of 300 px needs a window of
    // 380.
    static constexpr int kTitleBarButtons = 80;

    // A list whose first column (the names) goes past its right edge while
    // the window could open wider.
    void Sideways(QTreeView& list) {
        // A scroll bar with a maximum of 0 has nowhere to go: the list fits.
        if (list.horizontalScrollBar()->maximum() <= 0 || list.isColumnHidden(0)) return;
        const int names = list.columnWidth(0);
        if (names > list.viewport()->width() && RoomToGrow())
            Cut(list, QStringLiteral("names behind a sideways scroll bar"), names, list.viewport()->width());
    }

    // True when the window could still open wider: up to the main window's
    // client area for a child window, the screen for a window of its own.
    bool RoomToGrow() const {
        // A child window is measured by its frame, the QMdiSubWindow around it, because the frame
        // is what has to fit in the client area.
        QWidget* frame = window_.parentWidget() && qobject_cast<QMdiSubWindow*>(window_.parentWidget())
                             ? window_.parentWidget()
                             : &window_;
        // Stays 0 when neither an area nor a screen is found, and then the answer is no.
        int room = 0;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) room = sub->mdiArea()->viewport()->width();
        else if (QScreen* screen = window_.screen()) room = screen->availableGeometry().width();
        return frame->width() < room;
    }

    // A grid whose columns go past its right edge while the window could open wider.
    void Columns(QTableView& grid) {
        // Scrolling sideways is accepted once the window fills the room it can have; before that,
        // the finding gives the width of all the columns not hidden against that of the viewport.
        if (grid.horizontalScrollBar()->maximum() <= 0) return;
        if (RoomToGrow()) {
            int columns = 0;
            for (int column = 0; column < grid.horizontalHeader()->count(); ++column)
                if (!grid.isColumnHidden(column)) columns += grid.columnWidth(column);
            Cut(grid, QStringLiteral("columns behind a sideways scroll bar"), columns, grid.viewport()->width());
        }
    }

    QWidget& window_;
};

}  // namespace

// The page open at the start is covered by the first look, so only the others are turned to.
QStringList CutTexts(QWidget& window) {
    Finder finder(window);
    finder.Look();
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(&window)) continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown) continue;
            // Turning the page makes its widgets visible to the Finder, and the events processed
            // next let the layouts settle before anything is measured. The window's own handlers
            // for a page change run too.
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            finder.Look();
        }
        // The page the user had open comes back, so the window is left as it was found.
        tabs->setCurrentIndex(shown);
        QApplication::processEvents();
    }
    return finder.found;
}

// Measures every cell with text, names included, unlike the Finder, which passes over cells with
// letters. Rows count from 0: "3: Rossi (needs 80 px, has 64)". A grid without a model gives an
// empty list.
QStringList CutCells(QTableView& grid, int column) {
    QStringList cut;
    if (!grid.model()) return cut;
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        const QModelIndex index = grid.model()->index(row, column);
        const QString text = index.data().toString();
        if (text.isEmpty()) continue;
        const auto [needs, has] = CellRoom(grid, index);
        if (needs > has) cut << QStringLiteral("%1: %2 (needs %3 px, has %4)").arg(row).arg(text).arg(needs).arg(has);
    }
    return cut;
}
