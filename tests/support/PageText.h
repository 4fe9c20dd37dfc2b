#pragma once

#include "platform/printer/Document.h"

#include <QStringList>
#include <QRectF>
#include <QRegularExpression>
#include <algorithm>
#include <variant>
#include <vector>

// Reading what a built page shows, in reading order (top to bottom, then left to right).
namespace pagetext {

inline std::vector<const printer::TextRun*> runs(const printer::Document& doc, int index) {
    std::vector<const printer::TextRun*> out;
    for (const printer::TextRun& r : doc.page(index).texts) out.push_back(&r);
    std::stable_sort(out.begin(), out.end(), [](auto a, auto b) {
        if (std::abs(a->rect().top() - b->rect().top()) > 1) return a->rect().top() < b->rect().top();
        return a->origin.x() < b->origin.x();
    });
    return out;
}

inline QStringList texts(const printer::Document& doc, int index) {
    QStringList out;
    for (auto r : runs(doc, index)) out << r->text;
    return out;
}

inline const printer::TextRun* find(const printer::Document& doc, int index, const QString& text) {
    for (auto r : runs(doc, index))
        if (r->text == text) return r;
    return nullptr;
}

// Calls `visit` with each table cell laid out on the page, row by row: its
// rectangle, its row, and its column's index.
template <class Visit>
void forEachCell(const printer::Document& doc, int index, Visit visit) {
    for (const printer::FlowBlock& block : doc.flow()) {
        const auto* table = std::get_if<printer::FlowTable>(&block.content);
        if (!table || block.page != index) continue;
        double top = block.top;
        for (const printer::FlowRow& row : table->rows) {
            double left = table->left;
            for (size_t c = 0; c < row.columns->size(); ++c) {
                const QRectF rect(left, top, (*row.columns)[c].width, row.height);
                left += rect.width();
                visit(rect, row, c);
            }
            top += row.height;
        }
    }
}

// The rectangles of the table cells laid out on a page, row by row.
inline std::vector<QRectF> cells(const printer::Document& doc, int index) {
    std::vector<QRectF> out;
    forEachCell(doc, index, [&](const QRectF& rect, const printer::FlowRow&, size_t) { out.push_back(rect); });
    return out;
}

// The texts of table cells on the page that run out of their cell: a run
// belongs to the cell where it starts, and must end inside it.
inline QStringList overflowing(const printer::Document& doc, int index) {
    constexpr double kTolerance = 0.5;  // twips
    const std::vector<QRectF> rects = cells(doc, index);
    QStringList out;
    for (const printer::TextRun& run : doc.page(index).texts) {
        const QPointF start(run.origin.x() + kTolerance, run.origin.y());
        const auto cell =
            std::find_if(rects.begin(), rects.end(), [&](const QRectF& r) { return r.contains(start); });
        if (cell != rects.end() && run.origin.x() + run.width > cell->right() + kTolerance) out << run.text;
    }
    return out;
}

// The words of a text as a reader reads them, line by line: parted by
// blanks; in a letter-spaced text ("T o t a l i   d e l l a"), where every
// letter stands alone, parted by the wider runs of blanks, its letters joined
// ("Totali", "della").
inline QStringList words(const QString& text) {
    QStringList out;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const QStringList letters = line.split(u' ', Qt::SkipEmptyParts);
        const bool spaced = letters.size() > 1 && std::all_of(letters.begin(), letters.end(), [](const QString& l) {
                                return l.size() == 1;
                            });
        if (!spaced) {
            out << letters;
            continue;
        }
        for (const QString& word : line.split(QRegularExpression(QStringLiteral(" {2,}")), Qt::SkipEmptyParts))
            out << QString(word).remove(u' ');
    }
    return out;
}

// The lines drawn in table cells on a page that hold part of a word, each as
// "cell text: line": every line a cell draws must read as whole words of the
// cell's text.
inline QStringList brokenWords(const printer::Document& doc, int index) {
    QStringList out;
    forEachCell(doc, index, [&](const QRectF& rect, const printer::FlowRow& row, size_t c) {
        const QString text = c < row.cells.size() ? row.cells[c].text : QString();
        const QStringList whole = words(text);
        for (const printer::TextRun& run : doc.page(index).texts) {
            if (!rect.contains(run.origin + QPointF(0.5, 0))) continue;
            for (const QString& word : words(run.text))
                if (!whole.contains(word)) out << text + QStringLiteral(": ") + run.text;
        }
    });
    out.removeDuplicates();
    return out;
}

}  // namespace pagetext
