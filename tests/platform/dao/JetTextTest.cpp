/*
 * Pins down how text compares, sorts and is shown: the collation used by HYDTEXT columns, the keys
 * that stand for texts in hashes, the Italian text of numbers and dates, and the reading of date
 * literals. The functions are first called directly, and the collation is then tried through
 * SQLite, where a UNIQUE column makes an index depend on it. One shared word list feeds both the
 * ordering and the key tests, so a word added there is checked by each.
 */
#include "JetTestDatabase.h"

#include "platform/dao/JetDate.h"
#include "platform/dao/JetText.h"

namespace {

int Compare(const char* a, const char* b) { return dao::jet::CompareText(a, b); }

TEST(JetText, CollationIgnoresCaseButKeepsAccents) {
    EXPECT_EQ(Compare("Rossi", "ROSSI"), 0);
    EXPECT_EQ(Compare("È", "è"), 0);
    EXPECT_EQ(Compare("ÀÉÌÒÙÇÑÜ", "àéìòùçñü"), 0);
    EXPECT_EQ(Compare("Œuvre", "œuvre"), 0);
    EXPECT_NE(Compare("e", "è"), 0);
    // A trailing space counts: the shorter text is not padded before comparing.
    EXPECT_NE(Compare("a", "a "), 0);
    // Accented letters sort beside their letter, after it, before the next one.
    EXPECT_LT(Compare("e", "è"), 0);
    EXPECT_LT(Compare("è", "f"), 0);
    EXPECT_LT(Compare("È", "f"), 0);
    EXPECT_LT(Compare("pèra", "perb"), 0);
    EXPECT_LT(Compare("Z", "zz"), 0);
    EXPECT_LT(Compare("", "a"), 0);
    EXPECT_LT(Compare("9", "A"), 0);
    // Malformed UTF-8 still has one order.
    EXPECT_LT(Compare("\xC3", "\xC3\xA8"), 0);
    EXPECT_EQ(Compare("\xFF\xFE", "\xFF\xFE"), 0);
}

// Mixes case pairs, accents, other alphabets, a doubled space and a lone UTF-8 lead byte. The
// total order test is cubic: these 39 words make 59,319 triples.
const char* const kWords[] = {"", "a", "A", "à", "À", "ab", "Àb", "b", "e", "E", "è", "É", "é", "ea", "èa", "f", "z",
                              "Z", "_", "0", "ß", "ss", "\xC3", "Ω", "ω", "Я", "я", "ÿ", "Ÿ", "Ł", "ł", "Ά", "ά",
                              "Ѐ", "ѐ", "Rossi Mario", "ROSSI MARIO", "Rossì Mario", "Rossi  Mario"};

TEST(JetText, CollationIsATotalOrder) {
    const auto& words = kWords;
    for (const char* a : words)
        for (const char* b : words) {
            // Asks for exact negation, not just opposite signs, so results of 1 and -2 would fail.
            // With a and b the same word it also forces 0.
            EXPECT_EQ(Compare(a, b), -Compare(b, a)) << a << " " << b;
            for (const char* c : words) {
                // Transitivity: a sorted index finds its entries by it, and a cycle among three
                // words would make lookups miss rows.
                if (Compare(a, b) <= 0 && Compare(b, c) <= 0) {
                    EXPECT_LE(Compare(a, c), 0) << a << " " << b << " " << c;
                }
            }
        }
}

// Names are kept in hashes by their key: two keys are equal exactly when the
// collation finds the texts equal.
TEST(JetText, CollationKeysAreEqualExactlyWhenTheTextsCompareEqual) {
    for (const char* a : kWords)
        for (const char* b : kWords) {
            const QString x = QString::fromUtf8(a);
            const QString y = QString::fromUtf8(b);
            // The lone lead byte decodes to the replacement character, which encodes to other
            // bytes, so the round trip shows it.
            if (x.toUtf8() != a || y.toUtf8() != b) continue;  // malformed UTF-8 is never a QString
            EXPECT_EQ(Compare(a, b) == 0, dao::jet::CollationKey(x) == dao::jet::CollationKey(y)) << a << " " << b;
        }
}

TEST(JetText, IndexesUnderTheCollationStaySound) {
    JetTestDatabase db;
    // The UNIQUE index accepts all six: 'ercole' and 'Èrcole' differ by an accent, not merely by
    // case.
    db.Run(u"CREATE TABLE t (\"Nome\" TEXT(20) COLLATE HYDTEXT UNIQUE);"
           "INSERT INTO t VALUES ('Èrcole'), ('ercole'), ('Rossi'), ('bianchi'), ('Àlfa'), ('alfa');"_qs);
    EXPECT_EQ(db.Rows(u"SELECT \"Nome\" FROM t ORDER BY \"Nome\""_qs).join(u',').toStdString(),
              "alfa,Àlfa,bianchi,ercole,Èrcole,Rossi");
    EXPECT_EQ(db.Rows(u"SELECT count(*) FROM t WHERE \"Nome\" = 'èRCOLE'"_qs).join(u',').toStdString(), "1");
    EXPECT_EQ(db.Rows(u"SELECT max(\"Nome\") FROM t"_qs).join(u',').toStdString(), "Rossi");
    // 'BIANCHI' equals the stored 'bianchi', so the strict comparison leaves that row out, while
    // 'Èrcole' still falls before 'f'.
    EXPECT_EQ(db.Rows(u"SELECT \"Nome\" FROM t WHERE \"Nome\" > 'BIANCHI' AND \"Nome\" < 'f' ORDER BY 1"_qs)
                  .join(u',').toStdString(),
              "ercole,Èrcole");
    // Goes straight to the handle because Run would report the expected refusal, 'ROSSI' against
    // 'Rossi', as a failure.
    EXPECT_NE(sqlite3_exec(db.Handle(), "INSERT INTO t VALUES ('ROSSI')", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(db.Rows(u"PRAGMA integrity_check"_qs).join(u',').toStdString(), "ok");
}

// Fifteen digits are the limit of plain notation: 999999999999999 is written out, 1e15 turns into
// "1E+15". The sum 0.1 + 0.2, slightly above 0.3 in binary, shows as "0,3".
TEST(JetText, ItalianTextOfNumbersAndDates) {
    const struct {
        double value;
        const char* text;
    } numbers[] = {{0, "0"},         {12.5, "12,5"},           {-3, "-3"},        {0.1 + 0.2, "0,3"},
                   {1234567.25, "1234567,25"}, {1e20, "1E+20"}, {1.5e-7, "1,5E-07"}, {-0.0001, "-0,0001"},
                   {123456789012345.0, "123456789012345"}, {-123456789012345.0, "-123456789012345"},
                   {999999999999999.0, "999999999999999"}, {1e15, "1E+15"}, {50, "50"}, {-0.0, "0"},
                   {100000000000000.0, "100000000000000"}};
    for (const auto& n : numbers) EXPECT_EQ(dao::jet::NumberText(n.value).toStdString(), n.text) << n.value;
    // A time of midnight is dropped from the text.
    EXPECT_EQ(dao::jet::DateText("2001-03-05 00:00:00").toStdString(), "05/03/2001");
    EXPECT_EQ(dao::jet::DateText("2001-03-05 10:20:30").toStdString(), "05/03/2001 10:20:30");
    // Without its time part the text is not taken for a date, and the empty answer says so.
    EXPECT_TRUE(dao::jet::DateText("2001-03-05").isEmpty());
    EXPECT_TRUE(dao::jet::DateText("Rossi e figli, via Roma").isEmpty());
}

// The month comes first unless it cannot be one: "3/5/2001" is 5 March, "13/5/2001" is 13 May, and
// "13/13/2001" is no date. A time alone falls on 1899-12-30.
TEST(JetText, DateLiteralsAsJetReadsThem) {
    const struct {
        const char* literal;
        // Empty when the literal is no date, as for 29 February in a year that is not a leap year.
        const char* iso;
    } cases[] = {
        {"3/5/2001", "2001-03-05 00:00:00"},   {"03/05/2001", "2001-03-05 00:00:00"},
        {"12/31/1999", "1999-12-31 00:00:00"}, {"13/5/2001", "2001-05-13 00:00:00"},
        {"2001-03-05", "2001-03-05 00:00:00"}, {"3/5/01", "2001-03-05 00:00:00"},
        {"3/5/45", "1945-03-05 00:00:00"},     {"3/5/2001 10:20:30", "2001-03-05 10:20:30"},
        {"3/5/2001 10:20", "2001-03-05 10:20:00"}, {"3/5/2001 1:05 PM", "2001-03-05 13:05:00"},
        {"3/5/2001 12:00 AM", "2001-03-05 00:00:00"}, {"10:30", "1899-12-30 10:30:00"},
        {" 3/5/2001 ", "2001-03-05 00:00:00"}, {"2/29/2000", "2000-02-29 00:00:00"},
        {"2/29/2001", ""},                     {"13/13/2001", ""},
        {"3/5", ""},                           {"3/5/2001 25:00", ""},
        {"abc", ""},                           {"3/5/2001 10:20 XM", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dao::jet::IsoFromDateLiteral(QString::fromUtf8(c.literal)).toStdString(), c.iso) << c.literal;
}

}  // namespace
