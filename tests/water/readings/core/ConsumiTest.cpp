/*
 * Checks the rows that show, for the unit meters of a staircase, the previous value, the current
 * value and the consumption, together with the calls that compute a single consumption and store a
 * single value. The constructor fills the database before each test body runs. Expected figures
 * are written out as text and then compared with what GetLetturaPrecedente and GetConsumo return,
 * so rows and helpers cannot drift apart. The write tests build on the same data: a stored value
 * must turn up as the previous one of a later reading, and a rejected key must leave the row count
 * unchanged.
 */
#include "water/readings/core/Consumi.h"
#include "water/readings/core/Hyd.h"

#include "ReadingsFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace water::readings;

// Six unit meters of one staircase read by G1 in January, April and July (a
// September reading comes later) and by G2 in May:
//   M1 4 digits: 100 in January, not read in April, 160 in July (G2: 999);
//   M2 4 digits: 9990, then 20, then 30;
//   M3 3 digits: a Null in April, nothing else;
//   M4 no digits: 98, then 5 in July;
//   M5 4 digits: 500 in January, not read since;
//   M6 4 digits: a Null in July.
// M1, the staircase's first meter, is missing from April, the latest reading
// before July: every other meter still takes its own previous value.
class ConsumiTest : public ::testing::Test, protected ReadingsFixture {
protected:
    ConsumiTest() {
        // The size is taken before the new id is appended, so the serials run from X1 to X6 and
        // meters[0] is M1. The row test relies on this numbering.
        for (const dao::Variant& digits : {dao::Variant(4), dao::Variant(4), dao::Variant(3), dao::Variant::Null(),
                                           dao::Variant(4), dao::Variant(4)})
            meters << addMeter(digits, QStringLiteral("X%1").arg(meters.size() + 1));
        jan = addReading(g1, QDate(2026, 1, 10));
        apr = addReading(g1, QDate(2026, 4, 10));
        jul = addReading(g1, QDate(2026, 7, 10));
        // September and May exist to be ignored. For July, M1 must take 100 from January, neither
        // the later 200 nor the nearer 999, which belongs to the other general meter.
        const QString sep = addReading(g1, QDate(2026, 9, 1));
        const QString may = addReading(g2, QDate(2026, 5, 1));
        // The list's element type is deduced from the first pair, so that one has to be spelled
        // out; the bare braces then convert to it.
        for (auto [meter, value] : {std::pair{0, 100}, {1, 9990}, {3, 98}, {4, 500}}) addValue(jan, meters[meter], value);
        addValue(apr, meters[1], 20);
        addValue(apr, meters[2], std::nullopt);
        addValue(may, meters[0], 999);
        for (auto [meter, value] : {std::pair{0, 160}, {1, 30}, {3, 5}}) addValue(jul, meters[meter], value);
        // For July, M6 has a record without a value and M5 has no record at all. Both must show
        // "-" as current value and an empty consumption.
        addValue(jul, meters[5], std::nullopt);
        addValue(sep, meters[0], 200);
    }

    QStringList meters;
    QString jan, apr, jul;
};

// Expected texts of one row. A missing value is "-", but a consumption that cannot be computed is
// empty.
struct Shown {
    const char* previous;
    const char* current;
    const char* consumption;
};

TEST_F(ConsumiTest, EachRowShowsWhatTheApportionmentComputesForItsMeter) {
    const struct {
        QString reading;
        // Must equal the date the constructor gave the reading, because it bounds the search for
        // the previous value.
        QDate day;
        std::vector<Shown> rows;
    } readings[] = {
        {jul,
         QDate(2026, 7, 10),
         {{"100", "160", "60"}, {"20", "30", "10"}, {"-", "-", ""}, {"98", "5", "7"}, {"500", "-", ""}, {"-", "-", ""}}},
        // The first reading: no previous value, the whole register.
        {jan,
         QDate(2026, 1, 10),
         {{"-", "100", "100"}, {"-", "9990", "9990"}, {"-", "-", ""}, {"-", "98", "98"}, {"-", "500", "500"}, {"-", "-", ""}}},
    };
    for (const auto& reading : readings) {
        const std::vector<RigaConsumo> rows = Consumo_Righe(reading.reading, scala);
        // Stops the test on a mismatch, since the loop indexes both lists by the same i.
        ASSERT_EQ(rows.size(), reading.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(QStringLiteral("reading %1, meter %2").arg(reading.reading).arg(i + 1).toStdString());
            const RigaConsumo& row = rows[i];
            EXPECT_EQ(row.IdMisuratore, meters[int(i)]);
            EXPECT_EQ(row.Misuratore, QStringLiteral("MATRICOLA: X%1").arg(i + 1));
            EXPECT_EQ(row.LetturaPrecedente, reading.rows[i].previous);
            EXPECT_EQ(row.LetturaAttuale, reading.rows[i].current);
            EXPECT_EQ(row.Consumo, reading.rows[i].consumption);
            // The same figures as the apportionment's own helpers give.
            const QString previous = GetLetturaPrecedente(g1, reading.reading, dao::Variant(reading.day), row.IdMisuratore, 0, false);
            EXPECT_EQ(row.LetturaPrecedente, previous.isEmpty() ? kNessunValore : previous);
            if (row.LetturaAttuale != kNessunValore) {
                // Text that is not a number converts to 0, which GetConsumo takes as no previous
                // value or as unknown digits. For M4 in July, 98 has two characters, so the result
                // is 100 - 98 + 5 = 7.
                EXPECT_EQ(row.Consumo.toDouble(), GetConsumo(previous.toDouble(), row.LetturaAttuale.toDouble(),
                                                             row.NumeroDiCifreIntere.toDouble()));
            }
        }
    }
}

TEST_F(ConsumiTest, ANewReadingOrNoStaircaseHasNoRows) {
    EXPECT_TRUE(Consumo_Righe(QString(), scala).empty());
    EXPECT_TRUE(Consumo_Righe(jul, QString()).empty());
    // A staircase that exists but has no meters, unlike the blank id above.
    const QString empty = database.addScala(database.addPalazzina(condominio, QStringLiteral("B")), QStringLiteral("A"));
    EXPECT_TRUE(Consumo_Righe(jul, empty).empty());
}

// From 9990 to 10 with 4 digits gives 10000 - 9990 + 10 = 20; with 3 digits it gives 1000 - 9990 +
// 10 = -8980, which is passed on as it is. A blank or "-" current value yields an empty text, not
// 0.
TEST_F(ConsumiTest, TheConsumptionOfATypedValue) {
    const struct {
        const char* previous;
        const char* current;
        const char* digits;
        const char* consumption;
    } cases[] = {
        {"9990", "10", "4", "20"}, {"-", "125", "4", "125"}, {"98", "5", "", "7"},
        {"20", "-", "4", ""},      {"500", "", "4", ""},     {"9990", "10", "3", "-8980"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Consumo_Calcola(c.previous, c.current, c.digits), c.consumption)
            << c.previous << " " << c.current << " " << c.digits;
}

TEST_F(ConsumiTest, ARowIsAddedOnceThenEditedAndABlankNoteIsNull) {
    const auto stored = [&](const char* field) {
        return database.value(QStringLiteral("SELECT [%1] FROM Hyd_Consumo WHERE [Id Lettura]=%2 AND [Id Misuratore]=%3;")
                                  .arg(QString::fromUtf8(field), apr, meters[4]));
    };
    ASSERT_TRUE(Consumo_Scrivi(apr, meters[4], QStringLiteral("510"), QStringLiteral("guasto")));
    ASSERT_TRUE(Consumo_Scrivi(apr, meters[4], QStringLiteral("520"), QStringLiteral(" ")));
    // April starts with two records, those of M2 and M3, and M5 adds the third. Had the second
    // call inserted instead of updating, the count would be 4.
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Consumo"), QStringLiteral("[Id Lettura]=") + apr), 3);
    EXPECT_EQ(stored("Lettura attuale").toLong(), 520);
    EXPECT_TRUE(stored("Nota").isNull());
    EXPECT_EQ(stored("SysUtente").toString(), "admin");
    // Until now July took M5's previous value, 500, from January. April is nearer, so its edited
    // value replaces it.
    EXPECT_EQ(Consumo_Righe(jul, scala)[4].LetturaPrecedente, "520");
}

TEST_F(ConsumiTest, ABadKeyIsReportedAndWritesNothing) {
    const int before = database.count(QStringLiteral("Hyd_Consumo"));
    // An empty key, text that is more than digits, and a plain number that belongs to no reading
    // here.
    for (const QString& reading : {QString(), QStringLiteral("1 OR 1=1"), QStringLiteral("99999")}) {
        SCOPED_TRACE(reading.toStdString());
        // Clearing lets the message count below cover this key alone. The answer is set beforehand
        // because the dialog comes up during the call.
        dialogs.clear();
        dialogs.answer(dialogs::Answer::Abort);
        EXPECT_FALSE(Consumo_Scrivi(reading, meters[0], QStringLiteral("1"), QString()));
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("Consumo_UpdateRow")));
    }
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Consumo")), before);
}

}  // namespace
