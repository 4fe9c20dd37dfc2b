#pragma once

#include <QStringView>

#include <string_view>
#include <utility>
#include <vector>

namespace dao::jet {

// Jet's Like: "*" any run of characters, "?" one character, "#" one digit,
// "[abc]", "[a-z]" and "[!a-z]" one character of (or outside) a list. Case is
// ignored, accented capitals included; ranges follow the HYDTEXT order, so
// "è" lies in [a-z]. An unclosed "[" stands for itself.
class LikePattern {
public:
    explicit LikePattern(QStringView pattern);

    bool Matches(QStringView text) const;
    bool Matches(std::string_view utf8) const;
    // True for a pattern of stars alone ("*"), which every text matches: a
    // caller need not make a text of the value to know.
    bool MatchesAnyText() const { return anyText_; }

private:
    struct Element {
        enum Kind { Star, Any, Digit, Literal, Set } kind;
        char32_t literal;
        bool negated;
        std::vector<std::pair<char32_t, char32_t>> ranges;

        bool Matches(char32_t c) const;
    };

    bool MatchesFolded(const std::vector<char32_t>& text) const;

    std::vector<Element> elements_;
    bool anyText_ = false;
};

bool LikeMatch(QStringView pattern, QStringView text);

}  // namespace dao::jet
