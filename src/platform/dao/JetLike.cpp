#include "platform/dao/JetLike.h"

#include "platform/dao/JetText.h"

#include <QList>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace dao::jet {
namespace {

// Position of a folded character in the HYDTEXT order.
std::pair<char32_t, char32_t> OrderKey(char32_t folded) { return {BaseLetter(folded), folded}; }

struct Element {
    enum Kind { Star, Any, Digit, Literal, Set } kind;
    char32_t literal = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;

    bool Matches(char32_t c) const {
        switch (kind) {
        case Any: return true;
        case Digit: return c >= U'0' && c <= U'9';
        case Literal: return c == literal;
        case Set: {
            bool inside = false;
            for (const auto& [low, high] : ranges)
                inside = inside || (OrderKey(low) <= OrderKey(c) && OrderKey(c) <= OrderKey(high));
            return inside != negated;
        }
        case Star: break;
        }
        return false;
    }
};

std::vector<char32_t> Folded(QStringView text) {
    std::vector<char32_t> out;
    for (const char32_t c : text.toUcs4()) out.push_back(FoldCase(c));
    return out;
}

// Reads "[...]" starting after the "["; false when the list is not closed.
bool ReadSet(const std::vector<char32_t>& p, std::size_t& i, Element& set) {
    std::size_t k = i;
    if (k < p.size() && p[k] == U'!' && k + 1 < p.size() && p[k + 1] != U']') {
        set.negated = true;
        ++k;
    }
    for (; k < p.size() && p[k] != U']'; ++k) {
        if (k + 2 < p.size() && p[k + 1] == U'-' && p[k + 2] != U']') {
            set.ranges.emplace_back(p[k], p[k + 2]);
            k += 2;
        } else {
            set.ranges.emplace_back(p[k], p[k]);
        }
    }
    if (k >= p.size()) return false;
    i = k + 1;
    return true;
}

std::vector<Element> Parse(const std::vector<char32_t>& p) {
    std::vector<Element> elements;
    for (std::size_t i = 0; i < p.size();) {
        const char32_t c = p[i++];
        Element e{Element::Literal, c, false, {}};
        if (c == U'*') e.kind = Element::Star;
        else if (c == U'?') e.kind = Element::Any;
        else if (c == U'#') e.kind = Element::Digit;
        else if (c == U'[') {
            Element set{Element::Set, 0, false, {}};
            if (ReadSet(p, i, set)) {
                if (!set.ranges.empty()) elements.push_back(std::move(set));
                continue;
            }
        }
        elements.push_back(std::move(e));
    }
    return elements;
}

}  // namespace

bool LikeMatch(QStringView pattern, QStringView text) {
    const std::vector<Element> elements = Parse(Folded(pattern));
    const std::vector<char32_t> t = Folded(text);
    // Greedy walk that backtracks to the last "*" only: linear in practice.
    std::size_t e = 0, i = 0, starElement = std::string::npos, starText = 0;
    while (i < t.size()) {
        if (e < elements.size() && elements[e].kind == Element::Star) {
            starElement = e++;
            starText = i;
        } else if (e < elements.size() && elements[e].Matches(t[i])) {
            ++e;
            ++i;
        } else if (starElement != std::string::npos) {
            e = starElement + 1;
            i = ++starText;
        } else {
            return false;
        }
    }
    while (e < elements.size() && elements[e].kind == Element::Star) ++e;
    return e == elements.size();
}

}  // namespace dao::jet
