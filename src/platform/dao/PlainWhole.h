#pragma once
#include <QStringView>

#include <optional>

namespace dao {

// A text of digits alone that fits a long long, read without the
// locale-aware parsing of QString: keys and counters come as such texts,
// thousands of times over in an import or a run of finds. None for
// anything else, which the caller reads its own slower way.
inline std::optional<qlonglong> PlainWhole(QStringView text) {
    constexpr qsizetype kSafeDigits = 18;
    if (text.isEmpty() || text.size() > kSafeDigits) return std::nullopt;
    qlonglong value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

}  // namespace dao
