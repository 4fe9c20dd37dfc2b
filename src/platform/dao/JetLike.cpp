/*
 * Compiles a Like pattern once into a list of elements, then tests texts against that list.
 * Pattern and text are both split into code points and case-folded before they meet, so elements
 * compare folded characters only. The two public Matches overloads differ just in how they decode
 * their text; MatchesFolded does the walk, asking an element about one character at a time and
 * handling stars itself.
 */
#include "platform/dao/JetLike.h"

#include "platform/dao/JetText.h"

#include <QList>

#include <algorithm>
#include <cstddef>
#include <limits>

namespace dao::jet {
namespace {

// Position of a folded character in the HYDTEXT order.
std::pair<char32_t, char32_t> OrderKey(char32_t folded) { return {BaseLetter(folded), folded}; }

std::vector<char32_t> Folded(QStringView text) {
    std::vector<char32_t> out;
    for (const char32_t c : text.toUcs4()) out.push_back(FoldCase(c));
    return out;
}

}  // namespace

bool LikePattern::Element::Matches(char32_t c) const {
    switch (kind) {
    case Any: return true;
    case Digit: return c >= U'0' && c <= U'9';
    case Literal: return c == literal;
    case Set: {
        bool inside = false;
        // Keys compare by base letter first and by the character itself second, so "è", with base
        // e, falls between a and z.
        for (const auto& [low, high] : ranges)
            inside = inside || (OrderKey(low) <= OrderKey(c) && OrderKey(c) <= OrderKey(high));
        return inside != negated;
    }
    // A star takes no character here: MatchesFolded deals with it before it would call this.
    case Star: break;
    }
    return false;
}

LikePattern::LikePattern(QStringView pattern) {
    const std::vector<char32_t> p = Folded(pattern);
    for (std::size_t i = 0; i < p.size();) {
        const char32_t c = p[i++];
        Element e{Element::Literal, c, false, {}};
        if (c == U'*') e.kind = Element::Star;
        else if (c == U'?') e.kind = Element::Any;
        else if (c == U'#') e.kind = Element::Digit;
        else if (c == U'[') {
            // "[...]": a list of characters and ranges, "!" first to negate it.
            Element set{Element::Set, 0, false, {}};
            std::size_t k = i;
            // In "[!]" the "!" is an ordinary member of the list, as nothing follows it to negate.
            if (k + 1 < p.size() && p[k] == U'!' && p[k + 1] != U']') {
                set.negated = true;
                ++k;
            }
            for (; k < p.size() && p[k] != U']'; ++k) {
                // A "-" right before "]" is a plain character: "[a-]" lists a and "-".
                const bool range = k + 2 < p.size() && p[k + 1] == U'-' && p[k + 2] != U']';
                set.ranges.emplace_back(p[k], range ? p[k + 2] : p[k]);
                if (range) k += 2;
            }
            if (k < p.size()) {
                i = k + 1;
                // "[]" adds no element, so it takes up no character of the text.
                if (!set.ranges.empty()) elements_.push_back(std::move(set));
                continue;
            }
        }
        // An unclosed "[" arrives here still a literal, with i just behind it, so what follows is
        // read as ordinary pattern.
        elements_.push_back(std::move(e));
    }
    anyText_ = !elements_.empty() &&
               std::all_of(elements_.begin(), elements_.end(), [](const Element& e) { return e.kind == Element::Star; });
}

bool LikePattern::Matches(QStringView text) const { return MatchesFolded(Folded(text)); }

bool LikePattern::Matches(std::string_view utf8) const {
    std::vector<char32_t> text;
    text.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) text.push_back(FoldCase(NextCodePoint(utf8, pos)));
    return MatchesFolded(text);
}

bool LikePattern::MatchesFolded(const std::vector<char32_t>& t) const {
    // Greedy walk that backtracks to the last "*" only: at most length × pattern steps.
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::size_t e = 0, i = 0, starElement = kNone, starText = 0;
    while (i < t.size()) {
        if (e < elements_.size() && elements_[e].kind == Element::Star) {
            starElement = e++;
            starText = i;
        } else if (e < elements_.size() && elements_[e].Matches(t[i])) {
            ++e;
            ++i;
        } else if (starElement != kNone) {
            // The star takes in one more character and the walk resumes behind it: "*ab" on "aab"
            // fails at the second a, restarts there and matches.
            e = starElement + 1;
            i = ++starText;
        } else {
            return false;
        }
    }
    while (e < elements_.size() && elements_[e].kind == Element::Star) ++e;
    return e == elements_.size();
}

bool LikeMatch(QStringView pattern, QStringView text) { return LikePattern(pattern).Matches(text); }

}  // namespace dao::jet
