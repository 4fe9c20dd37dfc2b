#pragma once
#include "platform/forms/KeptSizes.h"

#include <algorithm>

// How much the forms layer's kept sizes hold now, for the tests of their bounds.

// The widths BoundingWidth keeps.
inline qsizetype BoundingWidthsKept() { return forms::kept::BoundingWidths().size(); }

// The fonts (with orientation and style) whose header caption sizes are kept,
// and the most captions kept for one of them.
struct HeaderSizesKept {
    qsizetype fonts = 0;
    qsizetype captions = 0;
};

inline HeaderSizesKept GridHeaderSizesKept() {
    HeaderSizesKept kept;
    kept.fonts = forms::kept::HeaderCaptionSizes().size();
    for (const auto& sizes : std::as_const(forms::kept::HeaderCaptionSizes()))
        kept.captions = std::max(kept.captions, sizes->size());
    return kept;
}
