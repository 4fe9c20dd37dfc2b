#pragma once

#include "platform/printer/Document.h"

#include <QStringList>
#include <QRectF>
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

// The rectangles of the table cells laid out on a page, row by row.
inline std::vector<QRectF> cells(const printer::Document& doc, int index) {
    std::vector<QRectF> out;
    for (const printer::FlowBlock& block : doc.flow()) {
        const auto* table = std::get_if<printer::FlowTable>(&block.content);
        if (!table || block.page != index) continue;
        double top = block.top;
        for (const printer::FlowRow& row : table->rows) {
            double left = table->left;
            for (const printer::Column& column : *row.columns) {
                out.emplace_back(left, top, column.width, row.height);
                left += column.width;
            }
            top += row.height;
        }
    }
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

}  // namespace pagetext
