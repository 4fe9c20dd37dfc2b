#pragma once

#include "platform/printer/Document.h"

#include <QStringList>
#include <algorithm>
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

}  // namespace pagetext
