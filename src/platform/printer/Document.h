#pragma once

#include "platform/printer/FontCache.h"
#include "platform/printer/Flow.h"
#include "platform/printer/Measure.h"
#include "platform/printer/Page.h"
#include "platform/printer/Settings.h"
#include "platform/printer/TableFormat.h"

#include <QMap>
#include <QRectF>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;

namespace printer {

// Attributes of cell ranges of the open table (TableCell).
enum class TableAttr {
    FontBold,       // bool
    FontItalic,     // bool
    FontUnderline,  // bool
    TextColor,      // colour number
    RowHeight,      // measure: the rows are at least this high
    // Column attribute: the cells' text is kept on one line by drawing it in a
    // smaller font, down to two thirds of the table's size, when it is wider
    // than the cell; text that needs more than that wraps between words, as
    // in any other column. Listings set it on their name columns so that a
    // long name does not make its row taller.
    ShrinkToFit,
    // Row attribute: a rule this many twips thick is drawn along the top of
    // the row, setting result rows off from those above (0: none).
    RowRule,
};

// Which dialog the printer-dialog callback is asked to show.
enum class PrinterDialogKind { Printer = 0, PageSetup = 1 };

// A report document, built once between StartDoc and EndDoc into a list of
// pre-rendered pages, then shown, printed and exported as often as wanted
// without laying it out again. A report window holds one, in its preview
// (Preview::document()), and renders it to the screen, the printer and files.
//
// Alignment codes (TextAlign): code % 3 is the horizontal alignment of
// paragraphs and the placing of tables between the margins: 0 left, 1 centred,
// 2 right. code / 3 is the vertical alignment of the text of table cells in
// rows taller than their text: 0 top, 1 middle, 2 bottom. So 0 is left and
// top, 1 centred and top, 7 centred and bottom.
//
// Table borders (TableBorder): 0 none, 1 below, 2 above, 3 above and below,
// 4 outer box, 5 inner vertical lines, 6 inner vertical, above and below,
// 7 all, 8 inner horizontal and outer box, 9 inner vertical and outer box,
// 10 under the header row. They are drawn with the current pen.
// Page borders (PageBorder), around the area between the margins: 0 none,
// 1 below, 2 above, 3 above and below, 4 box, 5 none (a page has one column,
// so no inner lines), 6 above and below, 7 box, 8 above, 9 below.
//
// Tables: rows are numbered from 1, the header row (when the table has one)
// is row 0; columns from 1. A row may carry more cells than its format has
// columns: the extra ones are ignored; missing ones are empty. Tables wider
// than the page are not narrowed: they start at the left margin and run out.
// Cells take "\r\n" (or "\n") as line breaks.
class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // ----- life cycle
    void StartDoc();
    void EndDoc();  // ends an open table; writes ExportFile when set
    void KillDoc();  // drops the document
    bool IsBuilding() const { return building_; }

    // ----- settings, by name and typed. Besides the settings, PageCount,
    // PageWidth and PageHeight are read and CurrentY read and written by name.
    QVariant ReadProperty(const QString& name) const;
    void WriteProperty(const QString& name, const QVariant& value);
    const Settings& settings() const { return s_; }

#define PRINTER_PROPERTY(Type, Name)                   \
    Type Name() const { return s_.Name; }              \
    void set##Name(Type value) { WriteProperty(QStringLiteral(#Name), QVariant::fromValue(value)); }
#define PRINTER_MEASURE(Name)                          \
    double Name() const { return s_.Name; }            \
    void set##Name(const Measure& value) { s_.Name = value.twips(); }
    PRINTER_PROPERTY(QString, FontName)
    PRINTER_PROPERTY(float, FontSize)
    PRINTER_PROPERTY(bool, FontBold)
    PRINTER_PROPERTY(bool, FontItalic)
    PRINTER_PROPERTY(bool, FontUnderline)
    PRINTER_PROPERTY(bool, FontStrikethru)
    PRINTER_PROPERTY(int, TextColor)
    PRINTER_PROPERTY(int, TextAlign)
    PRINTER_MEASURE(IndentFirst)
    PRINTER_MEASURE(IndentLeft)
    PRINTER_MEASURE(IndentRight)
    PRINTER_MEASURE(SpaceBefore)
    PRINTER_MEASURE(SpaceAfter)
    PRINTER_PROPERTY(int, TableBorder)
    PRINTER_PROPERTY(int, PageBorder)
    PRINTER_PROPERTY(int, PenStyle)
    PRINTER_PROPERTY(int, PenColor)
    PRINTER_MEASURE(PenWidth)
    PRINTER_PROPERTY(int, BrushStyle)
    PRINTER_PROPERTY(int, BrushColor)
    PRINTER_PROPERTY(int, BackColor)
    PRINTER_PROPERTY(int, HdrColor)
    PRINTER_PROPERTY(QString, HdrFontName)
    PRINTER_PROPERTY(float, HdrFontSize)
    PRINTER_PROPERTY(bool, HdrFontBold)
    PRINTER_PROPERTY(bool, HdrFontItalic)
    PRINTER_PROPERTY(bool, HdrFontUnderline)
    PRINTER_PROPERTY(bool, HdrFontStrikethru)
    PRINTER_PROPERTY(QString, Header)  // "left|centre|right", %d the page number
    PRINTER_PROPERTY(QString, Footer)
    PRINTER_PROPERTY(int, PaperSize)
    PRINTER_PROPERTY(int, Orientation)
    PRINTER_MEASURE(MarginLeft)
    PRINTER_MEASURE(MarginRight)
    PRINTER_MEASURE(MarginTop)
    PRINTER_MEASURE(MarginBottom)
    PRINTER_PROPERTY(QString, ExportFile)
    PRINTER_PROPERTY(int, ExportFormat)
#undef PRINTER_PROPERTY
#undef PRINTER_MEASURE

    // ----- content
    void Paragraph(const QString& text);  // current font, alignment, indents and spacing
    void NewPage();
    void AddTable(const QString& format, const QString& header, const QString& body);
    // One body row given cell by cell, so that a ";" or "|" in a cell prints
    // as typed instead of starting a row or a cell (AddTable splits its body
    // on them). Inside an open table the row joins it; with no table open it
    // is laid out at once as a table of this one row. Data cells go through
    // here; AddTable is for literal captions.
    //   doc.StartTable();
    //   doc.AddRow(QStringLiteral("<2 cm|>~1.5 cm"), {owner, amount});
    //   doc.EndTable();
    void AddRow(const QString& format, const QStringList& cells);
    void StartTable();  // rows added until EndTable form one table ...
    void EndTable();    // ... laid out here, raising the new-page event at each page break
    int TableRows() const;  // body rows of the open table
    int TableCols() const;  // columns of its first row
    void TableCell(TableAttr attr, int row1, int col1, int row2, int col2, const QVariant& value);

    // ----- geometry (twips from the sheet's top-left corner)
    double PageWidth() const;
    double PageHeight() const;
    double CurrentY() const { return y_; }
    void setCurrentY(const Measure& y) { y_ = y.twips(); }
    QRectF OutputArea() const;  // between the margins, below the header, above the footer
    QRectF LastBlock() const { return lastBlock_; }  // extent of the paragraph or table printed last

    // ----- drawing with the current pen and brush, on the current page or,
    // between StartOverlay and EndOverlay, over a built page
    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawRectangle(double left, double top, double right, double bottom);
    void StartOverlay(int page, bool clear);  // page from 1
    void EndOverlay();
    void ClearOverlay(int page);

    // ----- find: the first occurrence of text (case ignored) on page or later
    // whose top is at or below position (twips) on that page; page 0 means the
    // start of the document. Answers the page (from 1), or 0 when there is
    // none; FoundRect() is then the hit's rectangle.
    int FindText(const QString& text, int page, double position);
    // The next occurrence in reading order after the hit `after` on page
    // `page` (from 1): further down that page, or on the same line further
    // right, then on the following pages; 0 when there is none.
    int FindNext(const QString& text, int page, const QRectF& after);
    QRectF FoundRect() const { return found_; }

    // ----- pages
    int PageCount() const { return int(pages_.size()); }
    const Page& page(int index) const { return pages_[size_t(index)]; }  // 0-based
    const std::vector<FlowBlock>& flow() const { return flow_; }
    const FontEntry& font(int index) const { return fonts_.at(index); }
    // Paints one page (0-based) on a painter whose coordinates are twips.
    void RenderPage(QPainter& painter, int index, bool withOverlay = true) const;

    // ----- events
    // Raised at the top of every page after the first, also while a table is
    // being laid out: what the handler adds comes before the rows that
    // continue there, and the rows go on with the font and border it leaves.
    void setNewPageHandler(std::function<void()> handler) { onNewPage_ = std::move(handler); }
    // Raised by ChangeTableBorder, the user's change of the table border.
    void setTableBorderHandler(std::function<void()> handler) { onTableBorder_ = std::move(handler); }
    void ChangeTableBorder(int border);
    // For the view that shows the document: the pages were started, finished
    // or dropped; an overlay was drawn on a page (0-based).
    void setViewHandlers(std::function<void()> pagesChanged, std::function<void(int page)> overlayChanged) {
        onPagesChanged_ = std::move(pagesChanged);
        onOverlayChanged_ = std::move(overlayChanged);
    }

    // ----- settings by style group (StyleGroups)
    // What the paragraphs and tables of a layout set for themselves: font,
    // alignment, indents and spacing, colours, table border and pen.
    static constexpr int BlockGroups = GroupFont | GroupParagraph | GroupColors | GroupPen;
    // The settings of the groups take the values noted in `noted`.
    void ApplySettings(const Settings& noted, int groups);

    // ----- named styles
    void AddStyle(const QString& name, int mask = GroupAll);
    bool ApplyStyle(const QString& name);  // false when there is no such style
    QStringList StyleNames() const { return styles_.keys(); }
    // Written whole or not at all (platform/files/WholeFile.h): a failure
    // leaves the file as it was and throws the disk's error (61, 70 or 75).
    void SaveStyles(const QString& path) const;
    void LoadStyles(const QString& path);        // throws Error 75 or 380

    // ----- output
    // Each export is written whole or not at all, as the style files are.
    void ExportRtf(const QString& path) const;
    void ExportHtml(const QString& path) const;
    void SavePdf(const QString& path) const;
    void Export(const QString& path, int format) const;
    // True once a build wrote the ExportFile set last: a build refused before
    // it started, or an export the disk did not take, leaves it false.
    bool Exported() const { return exported_; }
    // Printing through QPrinter. The dialogs belong to the program's dialog
    // service: the callback shows the kind asked for on the printer given and
    // answers whether the user confirmed. Without a callback no dialog is shown.
    void setPrinterDialog(std::function<bool(QPrinter&, PrinterDialogKind)> dialog) { printerDialog_ = std::move(dialog); }
    bool PrintDialog(int kind);           // false when cancelled
    bool PrintDoc(bool showDialog = false);  // false when cancelled
    bool PrintTo(QPrinter& printer) const;   // renders every page; false when the printer fails
    QString Device() const { return device_; }  // printer laid out for ("" default)
    void setDevice(const QString& name) { device_ = name; }
    QStringList PrinterFonts() const;

private:
    struct TableRow {
        ColumnSet columns;
        QStringList cells;
        std::vector<std::optional<bool>> bold, italic, underline;
        std::vector<std::optional<int>> color;
        double height = 0;
        double rule = 0;
        bool header = false;
    };
    struct OpenTable {
        std::vector<TableRow> rows;  // the header row, when there is one, first
        std::vector<bool> shrink;    // by column
        bool hasHeader() const { return !rows.empty() && rows.front().header; }
    };
    // Most cells hold one line: kept inside the cell, without an allocation.
    struct PlacedCell {
        QVarLengthArray<QString, 1> lines;
        QVarLengthArray<double, 1> widths;  // of each line, in the cell's font
        int font = 0;
        int color = 0;
    };
    struct Segment {
        double left = 0;
        int border = 0;
        Pen pen;
        std::vector<const TableRow*> rows;
        std::vector<double> tops;
        double bottom = 0;
        FlowTable flow;
    };

    int findFrom(const QString& text, int page, const std::function<bool(const QRectF&)>& onFirstPage);
    void ensureStarted();
    void beginPage(bool raiseEvent);
    void breakPage();
    void ensureRoom(double height);
    void placeBand(const QString& text, bool footer, Band& band, double& top, double& bottom);
    void drawPageBorder();
    FontKey currentFont() const;
    Pen currentPen() const;
    Brush currentBrush() const;
    double areaLeft() const { return s_.MarginLeft; }
    double areaRight() const { return PageWidth() - s_.MarginRight; }
    Page& current() { return pages_[size_t(page_)]; }
    void addRows(OpenTable& table, const QString& format, const QString& header, const QString& body);
    void layoutTable(OpenTable& table);
    double tableLeft(double width) const;
    std::vector<PlacedCell> measureRow(const TableRow& row, const OpenTable& table, const FontKey& base,
                                       int color, double& height);
    void placeRow(const TableRow& row, const std::vector<PlacedCell>& cells, double left, double top,
                  double height, Segment& seg);
    void finishSegment(Segment& seg);
    void addLine(const QLineF& line, const Pen& pen);
    void rememberPrinter(const QPrinter& printer);
    void pagesChanged() const;
    void overlayChanged(int index) const;

    Settings s_;
    FontCache fonts_;
    std::vector<Page> pages_;
    std::vector<FlowBlock> flow_;
    std::optional<OpenTable> open_;
    bool building_ = false;
    bool inNewPageEvent_ = false;
    bool inTableBorderEvent_ = false;
    int page_ = -1;
    double y_ = 0;
    double bodyTop_ = 0;
    double bodyBottom_ = 0;
    QRectF lastBlock_;
    QRectF found_;
    int overlayPage_ = -1;
    QString device_;
    QString outputFile_;  // the PDF file chosen in the printer dialog, "" for a printer
    bool exported_ = false;
    QMap<QString, std::pair<int, Settings>> styles_;
    std::function<void()> onNewPage_;
    std::function<void()> onTableBorder_;
    std::function<void()> onPagesChanged_;
    std::function<void(int)> onOverlayChanged_;
    std::function<bool(QPrinter&, PrinterDialogKind)> printerDialog_;
};

}  // namespace printer
