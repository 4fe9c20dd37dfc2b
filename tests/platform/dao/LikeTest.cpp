/*
 * Checks Jet pattern matching twice: by calling LikeMatch on pattern and text pairs, and by
 * running SQL LIKE on a connection prepared with the program's functions. The second way also
 * covers what the direct call cannot show, namely Null operands and the text that numbers and
 * dates are turned into before matching.
 */
#include "JetTestDatabase.h"

#include "platform/dao/JetLike.h"

namespace {

struct LikeCase {
    const char* pattern;
    const char* text;
    bool matches;
};

// Brackets hold the odd cases: an unclosed "a[bc" matches itself, "a[]b" matches "ab" as if the
// empty pair were absent, and "[a-z]" takes in "è". The pattern of repeated "*a" against thirty
// letters punishes a matcher that backtracks without limit.
const LikeCase kCases[] = {
    {"*", "", true},
    {"*", "anything", true},
    {"", "", true},
    {"", "a", false},
    {"abc", "ABC", true},
    {"abc", "abcd", false},
    {"a*", "a", true},
    {"*c", "abc", true},
    {"*b*", "abc", true},
    {"a*b*c", "axxbyyc", true},
    {"a*b*c", "axxbyy", false},
    {"*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    {"?", "", false},
    {"?", "è", true},
    {"??", "è", false},
    {"a?c", "abc", true},
    {"#", "7", true},
    {"#", "a", false},
    {"##/##/####", "05/03/2001", true},
    {"[abc]", "B", true},
    {"[abc]", "d", false},
    {"[!abc]", "d", true},
    {"[!abc]", "a", false},
    {"[a-c]x", "bx", true},
    {"[a-c]x", "dx", false},
    {"[a-z]", "è", true},
    {"[a-z]", "È", true},
    {"[!a-z]", "é", false},
    {"[0-9]", "5", true},
    {"[-a]", "-", true},
    {"[a-]", "-", true},
    {"[*]", "*", true},
    {"[*]", "a", false},
    {"[?]", "?", true},
    {"[#]", "#", true},
    {"[[]", "[", true},
    {"]", "]", true},
    {"[!]", "!", true},
    {"a[bc", "a[bc", true},
    {"a[]b", "ab", true},
    {"È", "è", true},
    {"è", "e", false},
    {"e", "é", false},
    {"ÀÉÌÒÙ", "àéìòù", true},
    {"Ç*", "ça", true},
    {"ß", "SS", false},
    {"Ø*", "øre", true},
    {"ÿ", "Ÿ", true},
};

TEST(LikeMatch, JetPatterns) {
    for (const LikeCase& c : kCases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.text);
        EXPECT_EQ(dao::jet::LikeMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.matches);
    }
}

// Here % and _ are ordinary characters. Plus binds tighter than LIKE, so 0.1 + 0.2 is summed first
// and matched as "0,3"; '2001-03-05', lacking a time, is matched as it stands.
TEST(LikeMatch, SqlLikeUsesJetPatternsAndTextFormsOfValues) {
    JetTestDatabase db;
    const struct {
        const char* expression;
        const char* result;
    } cases[] = {
        {"'Rossi' LIKE 'R?SS*'", "1"},
        {"'Rossi' LIKE 'R%'", "0"},
        {"'R%' LIKE 'R%'", "1"},
        {"'a_c' LIKE 'abc'", "0"},
        {"NULL LIKE '*'", "<null>"},
        {"NULL LIKE '**'", "<null>"},
        {"'' LIKE '*'", "1"},
        {"7500 LIKE '*'", "1"},
        {"12.5 LIKE '**'", "1"},
        {"'2001-03-05 00:00:00' LIKE '*'", "1"},
        {"'x' NOT LIKE '*'", "0"},
        {"'x' LIKE '*?'", "1"},
        {"'' LIKE '*?'", "0"},
        {"'x' LIKE NULL", "<null>"},
        {"12.5 LIKE '12,5'", "1"},
        {"12.5 LIKE 12.5", "1"},
        {"-3 LIKE '-#'", "1"},
        {"0.1 + 0.2 LIKE '0,3'", "1"},
        {"'2001-03-05 00:00:00' LIKE '05/03/2001'", "1"},
        {"'2001-03-05 08:09:10' LIKE '05/03/2001 08:09:10'", "1"},
        {"'2001-03-05' LIKE '2001-03-05'", "1"},
        {"'x' NOT LIKE 'y'", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        // Each expression gives one row of one column, so the joined text is the bare value.
        EXPECT_EQ(db.Rows(u"SELECT "_qs + QString::fromUtf8(c.expression)).join(u';').toStdString(), c.result);
    }
}

}  // namespace
