/*
 * Pins the exact wording of the text helpers for printed reports: the supplier line, the reading
 * line, the staircase description and measures. The supplier line runs as a parameterised suite
 * with one row per combination of empty parts; the rest are plain tests.
 */
#include "reports/print/Testi.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace reports::print;

struct GestoreCase {
    const char* name;
    QString fornitore, numeroUtente, matricola, ambiente;
    QString atteso;
};

// Makes gtest show a failing case by its name instead of dumping the bytes of the struct.
void PrintTo(const GestoreCase& c, std::ostream* out) { *out << c.name; }

class Gestore : public testing::TestWithParam<GestoreCase> {};

TEST_P(Gestore, DropsEachEmptyPartWithItsComma) {
    const GestoreCase& c = GetParam();
    EXPECT_EQ(TestoGestore(c.fornitore, c.numeroUtente, c.matricola, c.ambiente), c.atteso);
}

// The supplier's place is kept when a later part follows: with only user number 7 the text is
// "Gestore: , Numero utente: 7".
INSTANTIATE_TEST_SUITE_P(
    Righe, Gestore,
    testing::Values(
        GestoreCase{"All", "ACEA", "123", "M-9", "cantina",
                    "Gestore: ACEA, Numero utente: 123, Misuratore: M-9, Ubicato in cantina"},
        GestoreCase{"NoUserNumber", "ACEA", "", "M-9", "cantina", "Gestore: ACEA, Misuratore: M-9, Ubicato in cantina"},
        GestoreCase{"OnlyPlace", "ACEA", "", "", "cantina", "Gestore: ACEA, Ubicato in cantina"},
        GestoreCase{"OnlySupplier", "ACEA", "", "", "", "Gestore: ACEA"},
        GestoreCase{"Nothing", "", "", "", "", "Gestore:"},
        GestoreCase{"NoSupplier", "", "7", "", "", "Gestore: , Numero utente: 7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Righe, ReadingLineNamesTheReadingOrSaysLettura) {
    EXPECT_EQ(TestoLettura("Lettura di giugno", QDate(2024, 6, 30)), "Lettura di giugno del 30/06/2024");
    EXPECT_EQ(TestoLettura("", QDate(2001, 1, 5)), "Lettura del 05/01/2001");
    // An invalid QDate formats as an empty string, so the text stops after "del ".
    EXPECT_EQ(TestoLettura("Estate", QDate()), "Estate del ");
}

TEST(Righe, StaircaseDescriptionRunsTheCodesTogether) {
    EXPECT_EQ(DescrizioneScala("Edificio A", "Scala 1", "A", "1"), "Edificio A Scala 1 (A1)");
    EXPECT_EQ(DescrizioneScala("", "Scala 1", "", "1"), " Scala 1 (1)");
}

TEST(Righe, MeasuresAreWrittenWithAPointToFifteenDigits) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // Sums like these can carry a binary rounding error beyond the fifteenth digit, which must not
    // show.
    EXPECT_EQ(TestoMisura(12.9 + 3 * 2.2), "19.5");
    EXPECT_EQ(TestoMisura(14.4 + 2 * 2.2), "18.8");
    EXPECT_EQ(TestoMisura(2.1 + 2.1 + 2.1 + 2.1), "8.4");
    EXPECT_EQ(TestoMisura(15), "15");
    // A failed EXPECT lets the test run on, so the process-wide locale is still put back; an
    // ASSERT above would return first.
    QLocale::setDefault(before);
}
