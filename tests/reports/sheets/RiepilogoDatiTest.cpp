/*
 * Feeds the seeded condominium to the yearly and by-selection summary builders and compares what
 * they print, line by line, with expected text. A test gives root keys and ticked keys to the run
 * helper, which answers the builders' questions about tree nodes from two sets instead of a real
 * tree. Each summary handed back is flattened to text at once, so one string comparison covers
 * columns, flags, order and totals together. Error boxes are scripted: an answer has to be queued
 * before the run that raises the box, and the box is checked afterwards.
 */
#include "RiepilogoFixture.h"
#include "support/ScriptedDialogs.h"

#include "data/PrimoProprietario.h"
#include "reports/print/Testi.h"
#include "reports/sheets/core/RiepilogoDati.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using namespace reports::sheets;
using dialogs::Answer;

namespace {

QString Numbers(const std::vector<double>& importi, double totale) {
    QStringList parts;
    for (double importo : importi) parts << QString::number(importo, 'g', 15);
    return parts.join(QLatin1Char(' ')) + QStringLiteral(" = ") + QString::number(totale, 'g', 15);
}

// A summary as lines: the meter with its columns and totals, then each
// staircase with its flags and totals, then its units.
QStringList Dump(const RiepMisuratore& r) {
    QStringList dates;
    for (const RiepLettura& lettura : r.Letture) dates << lettura.Data.toString(QStringLiteral("dd/MM/yyyy"));
    // Empty fields keep their separators. By selection the year is empty, hence the two spaces in
    // "Acqua Spa  U1"; a meter with only a supplier gives "Idro Srl" and five spaces before the
    // bar.
    QStringList lines{QStringList{r.Fornitore, r.Anno, r.NumeroUtente, r.Matricola, r.Ambiente}.join(QLatin1Char(' ')) +
                      QStringLiteral(" | ") + dates.join(QLatin1Char(' ')) + QStringLiteral(" | ") +
                      Numbers(r.Totali, r.Totale)};
    for (const RiepScala& scala : r.Scale) {
        lines << reports::print::DescrizioneScala(scala.Palazzina, scala.Scala, scala.CodicePalazzina,
                                                  scala.CodiceScala) +
                     (scala.DaStampare ? QStringLiteral(" stampa") : QString()) +
                     (scala.Esclusa ? QStringLiteral(" esclusa") : QString()) + QStringLiteral(" | ") +
                     Numbers(scala.Importi, scala.Totale);
        // Unit lines and staircase lines hold one " | ", the meter line two. SelectionReading
        // picks out the meter lines by that count, so a further bar here would break it.
        for (const RiepUnita& unita : scala.UnitaImmobiliari)
            lines << QStringLiteral("  ") + unita.Interno + QLatin1Char(' ') + unita.Proprietario +
                         QStringLiteral(" | ") + Numbers(unita.Importi, unita.Totale);
    }
    return lines;
}

std::string Text(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

using Keys = std::function<QStringList(const RiepilogoData&)>;

// The keys are functions because the table of cases is built before any test has a database, while
// the keys contain ids that exist only once RiepilogoData has been seeded.
struct Caso {
    const char* nome;
    Raggruppamento modo;
    Keys roots;
    Keys ticked;
    std::vector<const char*> expected;  // the printed summaries' lines, one after the other
};

// GoogleTest finds this by argument type and shows the case's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nome; }

// The columns can be checked against the seed. For January 2001 staircase AA has 10.5 + 20 + 0 (a
// stored Null) = 30.5 and AB has 5, so the meter shows 35.5; July gives 1237.5 + 3 = 1240.5.
// Reading r0 has no amounts and gets no column. In the yearly cases an unticked staircase is still
// listed and counted, only without "stampa", and AC, which has no units, does not appear.
const Caso kCasi[] = {
    {"YearlyStaircasesWithAmountsThatYearPrintAsTickedAndTotalAll",
     Raggruppamento::PerAnno,
     [](const RiepilogoData& d) { return QStringList{d.annoKey(2001, d.m1)}; },
     [](const RiepilogoData& d) { return QStringList{d.scalaKey(2001, d.m1, QStringLiteral("AB"))}; },
     {"Acqua Spa 2001 U1 MAT1 Cantina | 15/01/2001 15/07/2001 | 35.5 1240.5 = 1276",
      "Palazzina A Scala A (AA) | 30.5 1237.5 = 1268", "  1 Rossi Mario | 10.5 1234.5 = 1245", "  2  | 20 1 = 21",
      "  3  | 0 2 = 2", "Palazzina A Scala B (AB) stampa | 5 3 = 8", "  4  | 5 3 = 8", "  5  | 0 0 = 0"}},
    {"YearlyOtherYearHasItsOwnReadingsAndStaircases",
     Raggruppamento::PerAnno,
     [](const RiepilogoData& d) { return QStringList{d.annoKey(2002, d.m1)}; },
     [](const RiepilogoData& d) { return QStringList{d.scalaKey(2002, d.m1, QStringLiteral("AA"))}; },
     {"Acqua Spa 2002 U1 MAT1 Cantina | 15/01/2002 | 21 = 21", "Palazzina A Scala A (AA) stampa | 21 = 21",
      "  1 Rossi Mario | 7 = 7", "  2  | 7 = 7", "  3  | 7 = 7"}},
    {"SelectionColumnsGoByDateAndEveryStaircaseIsRead",
     Raggruppamento::ASelezione,
     [](const RiepilogoData& d) {
         // Both meters are roots but only readings of the first are ticked, so the second must
         // print nothing at all, not even a heading.
         return QStringList{d.meterKey(d.m1), d.meterKey(d.m2)};
     },
     [](const RiepilogoData& d) {
         // The later reading is named first, and it also has the lower id because it was seeded
         // first. January before July in the result therefore comes from the dates alone.
         return QStringList{d.letturaKey(QStringLiteral("r2")), d.letturaKey(QStringLiteral("r1"))};
     },
     {"Acqua Spa  U1 MAT1 Cantina | 15/01/2001 15/07/2001 | 35.5 1240.5 = 1276",
      "Palazzina A Scala A (AA) stampa | 30.5 1237.5 = 1268", "  1 Rossi Mario | 10.5 1234.5 = 1245",
      "  2  | 20 1 = 21", "  3  | 0 2 = 2", "Palazzina A Scala B (AB) stampa | 5 3 = 8", "  4  | 5 3 = 8",
      "  5  | 0 0 = 0", "Palazzina A Scala C (AC) stampa esclusa | 0 0 = 0"}},
    {"SelectionOfALaterReadingGivesZerosWhereNothingIsStored",
     Raggruppamento::ASelezione,
     [](const RiepilogoData& d) {
         // Here each meter owns one of the two ticked readings, and each summary must show only
         // its own column. AB has no amounts in r3, yet it is listed with zeros, whereas the
         // yearly summary for 2002 leaves it out.
         return QStringList{d.meterKey(d.m1), d.meterKey(d.m2)};
     },
     [](const RiepilogoData& d) {
         return QStringList{d.letturaKey(QStringLiteral("r3")), d.letturaKey(QStringLiteral("r4"))};
     },
     {"Acqua Spa  U1 MAT1 Cantina | 15/01/2002 | 21 = 21", "Palazzina A Scala A (AA) stampa | 21 = 21",
      "  1 Rossi Mario | 7 = 7", "  2  | 7 = 7", "  3  | 7 = 7", "Palazzina A Scala B (AB) stampa | 0 = 0",
      "  4  | 0 = 0", "  5  | 0 = 0", "Palazzina A Scala C (AC) stampa esclusa | 0 = 0",
      "Idro Srl     | 01/02/2001 | 300 = 300", "Palazzina B Scala A (BA) stampa | 300 = 300", "  6  | 100 = 100",
      "  7  | 200 = 200"}},
    {"AnotherCondominiumsMeterNeverAppears",
     Raggruppamento::ASelezione,
     [](const RiepilogoData& d) { return QStringList{d.meterKey(d.otherMeter)}; },
     [](const RiepilogoData& d) { return QStringList{d.letturaKey(QStringLiteral("other"))}; },
     {}},
    {"AnotherCondominiumsYearNeverAppears",
     Raggruppamento::PerAnno,
     [](const RiepilogoData& d) { return QStringList{d.annoKey(2001, d.otherMeter)}; },
     [](const RiepilogoData&) { return QStringList{}; },
     {}},
};

// GoogleTest builds a new object for each test, so each case gets its own seeded database and
// dialog script, and rows added by one test do not reach the next.
class RiepilogoDatiTest : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    RiepilogoData data;

    // Runs every root; a key in `missing` has no node in the tree.
    QStringList run(Raggruppamento modo, const QStringList& roots, const QStringList& ticked,
                    const QStringList& missing = {}) {
        // Ticks become a set, so the order in which a case lists its keys cannot influence the
        // order of the columns.
        const QSet<QString> spunte(ticked.begin(), ticked.end());
        const QSet<QString> assenti(missing.begin(), missing.end());
        // The reply has three states: no value when the tree has no such node, false for a node
        // that is there but unticked, true for a ticked one. Absence is tested first, so a key in
        // both lists counts as absent. A key in neither list is a plain unticked node and raises
        // no box.
        Contesto contesto{modo, data.condominio, [&](const QString& key) -> std::optional<bool> {
                              if (assenti.contains(key)) return std::nullopt;
                              return spunte.contains(key);
                          }};
        QStringList printed;
        for (const QString& root : roots) {
            // The summary is turned into text inside the callback, so nothing refers to it after
            // the call. Lines of successive roots follow one another in one list.
            const Stampa stampa = [&](const RiepMisuratore& r) { printed << Dump(r); };
            if (modo == Raggruppamento::PerAnno)
                Riepilogo_Anno(contesto, root, stampa);
            else
                Riepilogo_ASelezione(contesto, root, stampa);
        }
        return printed;
    }
    // The size is asserted before the first message is read, since indexing an empty list would
    // crash. The assertion leaves only this helper; the calling test goes on to its own
    // comparisons.
    void expectOneBox(const QString& procedure) {
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("Nel modulo '") + procedure + QLatin1Char('\'')))
            << dialogs.messages()[0].toStdString();
    }
};

class RiepilogoCasiTest : public RiepilogoDatiTest, public ::testing::WithParamInterface<Caso> {};

// A case with no expected lines compares with an empty string, so it passes only when nothing is
// printed. The second check matters there: the root must be passed over silently, not through an
// error box.
TEST_P(RiepilogoCasiTest, Summary) {
    const Caso& caso = GetParam();
    QStringList expected;
    for (const char* line : caso.expected) expected << QString::fromUtf8(line);
    EXPECT_EQ(Text(run(caso.modo, caso.roots(data), caso.ticked(data))), Text(expected));
    EXPECT_TRUE(dialogs.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RiepilogoCasiTest, ::testing::ValuesIn(kCasi),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

// A reading with amounts that the tree does not hold: the meter's summary is
// reported under its procedure; Termina drops that meter and the next root
// goes on, Ignora passes over the reading.
struct Assenza {
    // Also becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters and digits.
    const char* nome;
    Answer risposta;
    // Meter lines only; staircases and units are filtered out before the comparison.
    std::vector<const char*> expected;
};

void PrintTo(const Assenza& assenza, std::ostream* os) { *os << assenza.nome; }

class RiepilogoNodoAssenteTest : public RiepilogoDatiTest, public ::testing::WithParamInterface<Assenza> {};

// Reading r2 has amounts but no node, while r1 and r4 are ticked. With Ignora the first meter
// keeps r1 alone and its total falls from 1276 to 35.5. With Termina the whole meter goes, r1
// included. The second meter prints 300 either way, which shows that the loop over the roots went
// on.
TEST_P(RiepilogoNodoAssenteTest, SelectionReading) {
    dialogs.answer(GetParam().risposta);
    const QStringList printed = run(Raggruppamento::ASelezione, {data.meterKey(data.m1), data.meterKey(data.m2)},
                                    {data.letturaKey(QStringLiteral("r1")), data.letturaKey(QStringLiteral("r4"))},
                                    {data.letturaKey(QStringLiteral("r2"))});
    expectOneBox(QStringLiteral("Riepilogo_ASelezione"));
    QStringList meters;
    for (const QString& line : printed)
        if (line.count(QStringLiteral(" | ")) == 2) meters << line;
    QStringList expected;
    for (const char* line : GetParam().expected) expected << QString::fromUtf8(line);
    EXPECT_EQ(Text(meters), Text(expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, RiepilogoNodoAssenteTest,
                         ::testing::Values(Assenza{"Termina", Answer::Abort, {"Idro Srl     | 01/02/2001 | 300 = 300"}},
                                           Assenza{"Ignora",
                                                   Answer::Ignore,
                                                   {"Acqua Spa  U1 MAT1 Cantina | 15/01/2001 | 35.5 = 35.5",
                                                    "Idro Srl     | 01/02/2001 | 300 = 300"}}),
                         [](const ::testing::TestParamInfo<Assenza>& info) { return std::string(info.param.nome); });

// AA is read before AB, whose node is absent. The meter line keeps both dates, but its totals are
// 30.5 and 1237.5 instead of 35.5 and 1240.5, since the 5 and 3 of AB are never added.
TEST_F(RiepilogoDatiTest, AStaircaseWithoutItsNodeEndsTheStaircaseReadingOnTermina) {
    dialogs.answer(Answer::Abort);
    const QStringList printed =
        run(Raggruppamento::PerAnno, {data.annoKey(2001, data.m1)},
            {data.scalaKey(2001, data.m1, QStringLiteral("AA"))}, {data.scalaKey(2001, data.m1, QStringLiteral("AB"))});
    expectOneBox(QStringLiteral("Riepilogo_Anno_Scale"));
    EXPECT_EQ(
        Text(printed),
        Text(QStringList{QStringLiteral("Acqua Spa 2001 U1 MAT1 Cantina | 15/01/2001 15/07/2001 | 30.5 1237.5 = 1268"),
                         QStringLiteral("Palazzina A Scala A (AA) stampa | 30.5 1237.5 = 1268"),
                         QStringLiteral("  1 Rossi Mario | 10.5 1234.5 = 1245"), QStringLiteral("  2  | 20 1 = 21"),
                         QStringLiteral("  3  | 0 2 = 2")}))
        << "the staircases read before it stay, and the totals are theirs";
}

// Owners are read once per meter; a unit whose largest share two owners hold
// takes the name the one-unit lookup gives, as every other report does.
TEST_F(RiepilogoDatiTest, AUnitWithTwoEqualOwnersTakesTheOneUnitLookupsName) {
    // Unit 2 has no owner in the seed, so the two ties of 50 added here are its only ones and
    // neither share is larger.
    const QString unit = data.units[1];
    data.db.addTie(unit, data.db.addPerson(data.condominio, 2, QStringLiteral("Verdi"), QStringLiteral("Anna")), true,
                   false, dao::Variant(50));
    data.db.addTie(unit, data.db.addPerson(data.condominio, 3, QStringLiteral("Bianchi"), QStringLiteral("Ugo")), true,
                   false, dao::Variant(50));
    // The name is asked of the lookup after both ties are stored, not written out, so the test
    // demands agreement between the two paths and not a particular winner.
    const QString expected = data::GetPrimoProprietario(unit, false);
    // With an empty name the line searched for below would be that of a unit without owner, and
    // the test could pass without any owner having been read.
    ASSERT_FALSE(expected.isEmpty());
    const QStringList printed =
        run(Raggruppamento::ASelezione, {data.meterKey(data.m1)}, {data.letturaKey(QStringLiteral("r1"))});
    EXPECT_TRUE(printed.contains(QStringLiteral("  2 ") + expected + QStringLiteral(" | 20 = 20"))) << Text(printed);
}

}  // namespace
