#include "platform/forms/KeptSizes.h"

namespace forms::kept {

QHash<QString, int>& BoundingWidths() {
    static QHash<QString, int> widths;
    return widths;
}

QHash<QString, std::shared_ptr<CaptionSizes>>& HeaderCaptionSizes() {
    static QHash<QString, std::shared_ptr<CaptionSizes>> sizes;
    return sizes;
}

}  // namespace forms::kept
