/*
 * Tests the string helpers that count, collapse and search text, and the two splitters that take
 * an address line or a full name apart. Positions returned by the searches count from 1, with 0
 * for nothing found. The splitter tests also compare the sorted words of input and output, so a
 * word that is lost, doubled or altered fails even where the single fields look plausible.
 */
#include "import/archive/ID5.h"

#include "data/ErrInfo.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using namespace archive;

// After a match the count goes on behind it: "aaaa" holds "aa" at characters 1 and 3, and in "aaa"
// the single letter left over cannot match. An empty search string counts as 0.
TEST(ID5, CountsNonOverlappingOccurrencesWithCase) {
    EXPECT_EQ(ContaStringa("aaaa", "aa"), 2);
    EXPECT_EQ(ContaStringa("aaa", "aa"), 1);
    EXPECT_EQ(ContaStringa("aaaa", ""), 0);
    EXPECT_EQ(ContaStringa("A b", "a"), 0);
    EXPECT_EQ(ContaStringa("", "a"), 0);
}

// Runs of any length shrink to one separator, which may be longer than one character: "ababab" is
// three times "ab" and leaves one. A single separator at the end is kept, as in "Via Roma 1 ".
TEST(ID5, TogliDoppiLeavesSingleSeparators) {
    EXPECT_EQ(TogliDoppi("Via   Roma     1 ", " "), "Via Roma 1 ");
    EXPECT_EQ(TogliDoppi("a--b---c", "-"), "a-b-c");
    EXPECT_EQ(TogliDoppi("ababab", "ab"), "ab");
    EXPECT_THROW(TogliDoppi("a  b", ""), data::ProgramError) << "an empty separator would never end";
}

// The result is the position of the first character that belongs to the set, so "McDonald" gives 2
// for its c. An empty text or an empty set gives 0.
TEST(ID5, FindsCharactersInAndNotInASetByExactCode) {
    const QString lower = "abcdefghijklmnopqrstuvwxyz";
    EXPECT_EQ(InStrInSet("ROSSI", lower), 0);
    EXPECT_EQ(InStrInSet("McDonald", lower), 2);
    EXPECT_EQ(InStrInSet("", lower), 0);
    EXPECT_EQ(InStrInSet("abc", ""), 0);
    EXPECT_EQ(InStrInSet(QString::fromUtf8("Èa"), lower), 2) << "accented capitals are not a to z";
}

TEST(ID5, SearchesWordsByLengthAndSet) {
    const QStringList parole = {"2012", "Milano", "20121", "MI", "mi"};
    // Both the length and the characters must fit: "2012" has only digits but four of them, so the
    // first match is the third word.
    EXPECT_EQ(CercaParolaInInsieme(parole, 5, "0123456789"), 3);
    EXPECT_EQ(CercaParolaInInsieme(parole, 6, "0123456789"), 0);
    // The list spells its codes like "Mi", yet "MI" is found at position 4 before "mi" at 5, so
    // the province search ignores case, unlike the character search above.
    EXPECT_EQ(CercaProvincia(parole, 2, ElencoProvince()), 4);
    EXPECT_EQ(CercaProvincia({"di", "bt", "mI"}, 2, ElencoProvince()), 3);
}

TEST(ID5, TheProvinceListIsThatOf1995) {
    const QString& elenco = ElencoProvince();
    // The codes stand side by side without separators, two characters each, so 206 characters are
    // 103 provinces.
    ASSERT_EQ(elenco.size(), 206);
    QStringList codes;
    for (int k = 0; k < elenco.size(); k += 2) codes << elenco.mid(k, 2);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    // removeDuplicates returns how many entries it took out, so 0 means that each code occurs
    // once.
    EXPECT_EQ(codes.removeDuplicates(), 0);
    // With a capital first and a small letter second, a code in that spelling can match the joined
    // string only where a code begins, never across two neighbours.
    for (const QString& code : codes) EXPECT_TRUE(code.at(0).isUpper() && code.at(1).isLower()) << code.toStdString();
    for (const char* in : {"Ag", "Fo", "Ps", "Vb", "Kr", "Rm", "Vv"}) EXPECT_TRUE(codes.contains(in)) << in;
    for (const char* out : {"Fc", "Pu", "Bt", "Mb", "Fm", "Ci", "Ot"}) EXPECT_FALSE(codes.contains(out)) << out;
}

namespace {

// One address line with the three parts expected from it; ok is true only in rows where both a
// postcode and a province are found.
struct AddressCase {
    const char* testo;
    const char* cap;
    const char* comune;
    const char* provincia;
    bool ok;
};

void PrintTo(const AddressCase& c, std::ostream* out) { *out << '"' << c.testo << '"'; }

class SplitAddressTest : public ::testing::TestWithParam<AddressCase> {};

// Sorting removes the order, since the splitter moves words between fields, and skipping empty
// parts ignores runs of blanks. Repeated words stay repeated, so the comparison also counts them.
QStringList WordsOf(const QStringList& texts) {
    QStringList words;
    for (const QString& t : texts) words += t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::sort(words.begin(), words.end());
    return words;
}

}  // namespace

TEST_P(SplitAddressTest, SplitsPostcodeTownAndProvince) {
    const AddressCase& c = GetParam();
    const CapComuneProvincia split = SplitCapComuneProvincia(QString::fromUtf8(c.testo));
    EXPECT_EQ(split.CAP, QString::fromUtf8(c.cap));
    EXPECT_EQ(split.Comune, QString::fromUtf8(c.comune));
    EXPECT_EQ(split.Provincia, QString::fromUtf8(c.provincia));
    EXPECT_EQ(split.Ok, c.ok);
    EXPECT_EQ(WordsOf({split.CAP, split.Comune, split.Provincia}), WordsOf({QString::fromUtf8(c.testo)}))
        << "the output words are the input's words";
}

// The first word of five digits is the postcode, so in "20121 20122 Milano" the second number
// stays in the town. The first word that is a listed code is the province: in "20077 Cerro al
// Lambro MI" that is "al", and MI stays in the town. BT and FC are not listed, so they stay in the
// town and ok is false.
INSTANTIATE_TEST_SUITE_P(
    ID5, SplitAddressTest,
    ::testing::Values(AddressCase{"20121 Milano MI", "20121", "Milano", "MI", true},
                      AddressCase{"Reggio nell'Emilia re 42100", "42100", "Reggio nell'Emilia", "re", true},
                      AddressCase{"San Donà di Piave VE 30027", "30027", "San Donà di Piave", "VE", true},
                      AddressCase{"20077 Cerro al Lambro MI", "20077", "Cerro Lambro MI", "al", true},
                      AddressCase{"Milano", "", "Milano", "", false},
                      AddressCase{"2012 Milano", "", "2012 Milano", "", false},
                      AddressCase{"70051 Barletta BT", "70051", "Barletta BT", "", false},
                      AddressCase{"47121 Forlì FC", "47121", "Forlì FC", "", false},
                      AddressCase{"47100 Forlì FO", "47100", "Forlì", "FO", true},
                      AddressCase{"  61100   Pesaro   PS  ", "61100", "Pesaro", "PS", true},
                      AddressCase{"20121 20122 Milano", "20121", "20122 Milano", "", false},
                      AddressCase{"", "", "", "", false},
                      AddressCase{"   ", "", "", "", false}));

// In these rows the first name starts at the first word holding a small letter from a to z, and
// the words before it are the surname. "Èlia" qualifies through its l, but "àè" has accented
// letters only and stays in the surname.
TEST(ID5, SplitsNamesByLowerCaseLetters) {
    const struct {
        const char* testo;
        const char* nome;
        const char* cognome;
    } cases[] = {
        {"ROSSI  Mario Luigi", "Mario Luigi", "ROSSI"},
        {"DE LUCA Anna", "Anna", "DE LUCA"},
        {"Rossi Mario", "Rossi Mario", ""},
        {"  VERDI  ", "", "VERDI"},
        {"BIANCHI Èlia", "Èlia", "BIANCHI"},
        {"BIANCHI ÈÒ àè", "", "BIANCHI ÈÒ àè"},
        {"CONDOMINIO 12 sc.B", "sc.B", "CONDOMINIO 12"},
    };
    for (const auto& c : cases) {
        const NomeCognome split = SplitNomeCognome(QString::fromUtf8(c.testo));
        EXPECT_EQ(split.Nome, QString::fromUtf8(c.nome)) << c.testo;
        EXPECT_EQ(split.Cognome, QString::fromUtf8(c.cognome)) << c.testo;
        EXPECT_EQ(WordsOf({split.Nome, split.Cognome}), WordsOf({QString::fromUtf8(c.testo)})) << c.testo;
    }
}

TEST(ID5, ABlankNameIsAnInvalidArgument) {
    for (const char* blank : {"", "   "}) {
        try {
            SplitNomeCognome(blank);
            // Reached only if the split returns normally, which would otherwise let the test pass
            // without an error.
            FAIL() << "split a blank name";
        } catch (const data::ProgramError& e) {
            EXPECT_EQ(e.Info().Number, data::errs::InvalidProcedureCall);
        }
    }
}

// 32767 is the largest signed 16-bit value; one more occurrence must raise an error, not wrap to a
// negative count.
TEST(ID5, CountsBeyond16BitsOverflow) {
    EXPECT_EQ(ContaStringa(QString(32767, QLatin1Char(' ')), " "), 32767);
    EXPECT_THROW(ContaStringa(QString(32768, QLatin1Char(' ')), " "), data::ProgramError);
}
