#pragma once

#include <QFont>
#include <array>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <deque>
#include <memory>

namespace printer {

struct FontKey {
    QString name;
    float size = 10.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool operator==(const FontKey&) const = default;
};
size_t qHash(const FontKey& key, size_t seed = 0);

// The advances of the characters figures are written with, in one font, when
// that font sets them side by side without kerning: a text of those
// characters then measures as the sum of its characters, without shaping.
struct FigureAdvances {
    bool additive = false;
    std::array<double, 32> advance = {};
};

// A font sized in twips (its pixel size is its point size times 20), so that
// measures come out in the document's own unit whatever the output device.
struct FontEntry {
    FontKey key;
    QFont font;
    QFontMetricsF metrics;
    double ascent;
    double descent;
    double lineSpacing;

    // The advance of a text, each text measured once: a report repeats its
    // headings, captions and amounts on every page, and measuring shapes the text.
    double width(const QString& text) const;

    mutable QHash<QString, double> widths = {};
    // Shared by every document's entry of the same font, made at the first figure measured.
    mutable std::shared_ptr<const FigureAdvances> figures = {};
};

// The fonts of one document, each built and measured once; pages refer to
// them by index. Entries never move, so a reference stays good while more
// fonts are added (a new-page handler may add some in the middle of a table).
class FontCache {
public:
    int index(const FontKey& key);
    const FontEntry& at(int i) const { return entries_[size_t(i)]; }
    void clear();

private:
    std::deque<FontEntry> entries_;
    QHash<FontKey, int> byKey_;
};

}  // namespace printer
