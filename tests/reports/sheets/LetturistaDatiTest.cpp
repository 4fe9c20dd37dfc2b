/*
 * Checks the data behind the meter reader's sheets: LeggiScale gives the staircases for a filter
 * on readings, LeggiMisuratori the meters of one staircase, and LetturaPrecedente the earlier
 * value of one meter. Each test fills its own SheetData, whose add functions return the ids that
 * the later calls need. Rows are flattened to strings, so that one list comparison covers both
 * content and order.
 */
#include "SheetFixture.h"

#include "reports/sheets/LetturistaDati.h"
#include "water/readings/core/Hyd.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace reports::sheets;

namespace {

// A row becomes supplier, date and the two codes run together, such as "Alfa 31/12/2024 B1".
QStringList Texts(const std::vector<RigaScala>& righe) {
    QStringList texts;
    for (const RigaScala& riga : righe)
        texts << riga.Fornitore.toString() + u' ' + riga.Data.toString() + u' ' +
                     riga.CodicePalazzina.toString() + riga.CodiceScala.toString();
    return texts;
}

}  // namespace

TEST(LetturistaDatiTest, StaircasesComeInSupplierDateBuildingStaircaseOrder) {
    SheetData data;
    // The rows go in unsorted, with Beta before Alfa, building B before A and June before January,
    // so plain insertion order would fail the comparison below.
    const QString beta = data.addGeneralMeter(QStringLiteral("Beta"));
    const QString alfa = data.addGeneralMeter(QStringLiteral("Alfa"), {}, {}, QStringLiteral("Cantina"));
    const QString b = data.addBuilding(QStringLiteral("B"));
    const QString a = data.addBuilding(QStringLiteral("A"));
    data.addScala(b, QStringLiteral("1"), {}, beta);
    data.addScala(a, QStringLiteral("2"), {}, beta);
    data.addScala(a, QStringLiteral("1"), {}, beta);
    data.addScala(b, QStringLiteral("1"), {}, alfa);
    data.addReading(QStringLiteral("2024-06-30 00:00:00"), QStringLiteral("Giugno"), beta);
    data.addReading(QStringLiteral("2024-01-31 00:00:00"), QStringLiteral("Gennaio"), beta);
    data.addReading(QStringLiteral("2024-12-31 00:00:00"), QStringLiteral("Dicembre"), alfa);
    // A reading of a meter that serves no staircase, and another condominium's.
    data.addReading(QStringLiteral("2024-03-31 00:00:00"), QStringLiteral("Marzo"), data.meter);
    const QString other = data.db.addCondominio(data.admin, QStringLiteral("C02"));
    const QString otherMeter = data.db.addGeneralMeter(other);
    data.addReading(QStringLiteral("2024-04-30 00:00:00"), QStringLiteral("Altro"), otherMeter);

    // Alfa has one staircase and one reading, Beta three staircases and two readings, so 1 x 1 + 3
    // x 2 = 7 rows are expected.
    const std::vector<RigaScala> righe = LeggiScale(data.condominio, QStringLiteral("[Id Lettura] > 0"));
    // As text 30/06/2024 would sort before 31/01/2024; January comes first here, so the order must
    // follow the date and not its printed form.
    EXPECT_EQ(Texts(righe), QStringList({"Alfa 31/12/2024 B1", "Beta 31/01/2024 A1", "Beta 31/01/2024 A2",
                                         "Beta 31/01/2024 B1", "Beta 30/06/2024 A1", "Beta 30/06/2024 A2",
                                         "Beta 30/06/2024 B1"}));
    // The rows are indexed just below, so an empty result has to stop the test here.
    ASSERT_FALSE(righe.empty());
    EXPECT_EQ(righe[0].Ambiente.toString(), QStringLiteral("Cantina"));
    EXPECT_TRUE(righe[1].Ambiente.isNull());  // a meter without a location is still listed
}

// The condominium's id is compared as a number: "1" is not "11", and a
// condominium id that is not a number selects nothing instead of everything.
TEST(LetturistaDatiTest, TheCondominiumIsMatchedExactly) {
    SheetData data;
    data.addScala(data.addBuilding(QStringLiteral("A")), QStringLiteral("A"));
    data.addReading(QStringLiteral("2024-01-31 00:00:00"), QStringLiteral("Gennaio"));
    EXPECT_EQ(LeggiScale(data.condominio, QStringLiteral("[Id Lettura] > 0")).size(), 1u);
    // The appended digit makes another number of the id, as 1 becomes 11, and a comparison by
    // prefix would still find the row.
    EXPECT_TRUE(LeggiScale(data.condominio + u'1', QStringLiteral("[Id Lettura] > 0")).empty());
    EXPECT_ANY_THROW(LeggiScale(QStringLiteral("*"), QStringLiteral("[Id Lettura] > 0")));
}

// Two units sharing their order number keep each one's meters together.
TEST(LetturistaDatiTest, AUnitsMetersStayTogether) {
    SheetData data;
    const QString scala = data.addScala(data.addBuilding(QStringLiteral("A")), QStringLiteral("A"));
    const QString first = data.addUnit(scala, 1, QStringLiteral("1"));
    const QString second = data.addUnit(scala, 1, QStringLiteral("2"));
    const QString zero = data.addUnit(scala, 0, {});
    // The meters of the two units with order number 1 are added alternately, so sorting by that
    // number alone could leave them mixed. The unit with order number 0 is added last and must
    // come first.
    const QStringList meters = {data.addMeter(second), data.addMeter(first), data.addMeter(second),
                                data.addMeter(first, QStringLiteral("M9"), QStringLiteral("Bagno")), data.addMeter(zero)};
    QStringList order;
    for (const RigaMisuratore& riga : LeggiMisuratori(scala))
        order << riga.IdUnitaImmobiliare + u'/' + riga.IdMisuratore;
    EXPECT_EQ(order, QStringList({zero + u'/' + meters[4], first + u'/' + meters[1], first + u'/' + meters[3],
                                  second + u'/' + meters[0], second + u'/' + meters[2]}));
}

// The previous value is the one the reading window and the apportionment
// take: the latest value the meter holds before this reading, skipping a
// reading that left it unread; "0" only when there is none.
TEST(LetturistaDatiTest, PreviousValuesAreTheReadingHelpersInItalianForm) {
    SheetData data;
    const QString scala = data.addScala(data.addBuilding(QStringLiteral("A")), QStringLiteral("A"));
    const QString unit = data.addUnit(scala, 1, QStringLiteral("1"));
    const QString mai = data.addMeter(unit);
    const QString letto = data.addMeter(unit);
    const QString saltato = data.addMeter(unit);
    const QString gennaio = data.addReading(QStringLiteral("2024-01-31 00:00:00"), QStringLiteral("Gennaio"));
    const QString marzo = data.addReading(QStringLiteral("2024-03-31 00:00:00"), QStringLiteral("Marzo"));
    const QString giugno = data.addReading(QStringLiteral("2024-06-30 00:00:00"), QStringLiteral("Giugno"));
    // For June the expected values follow from these lines: mai has no value and gives 0, letto
    // takes March's 40718 over January's 1200, and saltato falls back to January's 12345 because
    // March is null.
    data.setValue(gennaio, letto, dao::Variant(1200));
    data.setValue(marzo, letto, dao::Variant(40718));
    data.setValue(gennaio, saltato, dao::Variant(12345));
    data.setValue(marzo, saltato, dao::Variant::Null());

    const struct {
        QString meter;
        const char* expected;
    } cases[] = {{mai, "0"}, {letto, "40.718"}, {saltato, "12.345"}};
    // at(0) throws if the filter finds no staircase, so a wrong set-up fails here instead of
    // reading past the end.
    RigaScala scala6 = LeggiScale(data.condominio, QStringLiteral("[Id Lettura] = ") + giugno).at(0);
    // The same text is expected under both default locales: the point between thousands must not
    // depend on the locale in force.
    for (const QLocale& locale : {QLocale(QLocale::Italian), QLocale::c()}) {
        QLocale::setDefault(locale);
        for (const auto& c : cases) {
            const RigaMisuratore riga{c.meter, unit, {}, {}, {}};
            const QString helper = water::readings::GetLetturaPrecedente(data.meter, giugno, scala6.Data, c.meter, 0, false);
            EXPECT_EQ(LetturaPrecedente(scala6, riga), QString::fromUtf8(c.expected)) << c.meter.toStdString();
            // The helper's value and the printed text are compared as numbers: "40.718" loses its
            // point and becomes 40718, and an empty helper result counts as 0.
            EXPECT_EQ(helper.isEmpty() ? 0.0 : helper.toDouble(), QString::fromUtf8(c.expected).remove(u'.').toDouble());
        }
    }
    // The default locale is shared by the whole process, so it must not stay on the last one
    // tried.
    QLocale::setDefault(QLocale::c());
}
