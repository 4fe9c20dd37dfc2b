/*
 * Checks the water side of the import: the two placeholder readings, the register values,
 * commitments and amounts hung on them, and the supplier with its general meter. Most tests write
 * a small archive, set the clock, the supplier box or the default bands beforehand, run Importa
 * and query the tables. Some go further and feed the imported rows to the program's own reading
 * and summary functions, or call the step's writers a second time. The previous placeholder is
 * written before the current one, so its key is the lower of the two, and the tests find the
 * readings by Min and Max.
 */
#include "StepsFixture.h"

#include "import/steps/Hydrova5.h"
#include "reports/sheets/core/RiepilogoDati.h"
#include "water/readings/core/Hyd.h"

#include <limits>

using archive_fixture::CondominioH5;
using archive_fixture::UnitaH5;

namespace {

struct CasoData {
    const char* nome;
    // The clock's date and the day before it, which the previous reading must bear.
    QDate oggi, precedente;
};

void PrintTo(const CasoData& c, std::ostream* out) { *out << c.nome; }

class DataTest : public Hydrova5Test, public ::testing::WithParamInterface<CasoData> {};

}  // namespace

TEST_P(DataTest, TwoPlaceholderReadingsYesterdayAndTodayWithoutTime) {
    // Set before the import, which takes its dates from this clock. The time is far from midnight
    // so that a time left in the stored dates would show.
    orologio.adesso = QDateTime(GetParam().oggi, QTime(18, 45, 10));
    Scrivi({UnaScala({{.NominativoProprietario = "ROSSI Mario"}})});
    Importa({"ABC"});
    // Both readings must hang on the one general meter of the import.
    const QString meter = Valore("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale]");
    EXPECT_EQ(Righe("SELECT Lettura & '|' & Nota & '|' & [Id Misuratore generale] FROM Hyd_Lettura ORDER BY [Id Lettura]"),
              (QStringList{"Lettura precedente|Lettura fittizia a cui agganciare i consumi precedenti|" + meter,
                           "Lettura|Lettura fittizia a cui agganciare i consumi attuali|" + meter}));
    // Compared with midnight, so both a wrong day and a leftover time fail.
    EXPECT_EQ(db.value("SELECT Data FROM Hyd_Lettura WHERE Lettura = 'Lettura precedente'").toDate(),
              QDateTime(GetParam().precedente, QTime(0, 0)));
    EXPECT_EQ(db.value("SELECT Data FROM Hyd_Lettura WHERE Lettura = 'Lettura'").toDate(),
              QDateTime(GetParam().oggi, QTime(0, 0)));
    EXPECT_EQ(db.count("Hyd_Lettura", "[Costo del servizio] = 0 AND [Id Tipo ripartizione] Is Null"), 2);
}

// The day before is taken across a month or year end: 1 March gives 29 February in 2024 and 28
// February in 2023, and 1 January gives 31 December of the year before.
INSTANTIATE_TEST_SUITE_P(Cases, DataTest,
                         ::testing::Values(CasoData{"LeapYear", {2024, 3, 1}, {2024, 2, 29}},
                                           CasoData{"CommonYear", {2023, 3, 1}, {2023, 2, 28}},
                                           CasoData{"NewYear", {2024, 1, 1}, {2023, 12, 31}}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The register values give the meter's previous reading and consumption at
// the current placeholder reading; they are stored as read, and written again
// they replace the stored ones.
TEST_F(Hydrova5Test, RegisterValuesAreTheMetersReadingsAtThePlaceholders) {
    // The -2 of the second unit shows that a negative register value is kept as it is, neither
    // refused nor turned into 0.
    Scrivi({UnaScala({{.Interno = "1", .NominativoProprietario = "ROSSI Mario", .LetturaPrecedente = 120, .LetturaAttuale = 185},
                      {.Interno = "2", .NominativoProprietario = "VERDI Ugo", .LetturaPrecedente = -2, .LetturaAttuale = 7}})});
    Importa({"ABC"});
    const QString generale = Valore("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale]");
    const QString precedente = Valore("SELECT Min([Id Lettura]) FROM Hyd_Lettura");
    const QString attuale = Valore("SELECT Max([Id Lettura]) FROM Hyd_Lettura");
    const QString misuratore = Valore("SELECT [Id Misuratore] FROM Hyd_Misuratore INNER JOIN [Ana_Unità immobiliare] ON "
                                      "Hyd_Misuratore.[Id Unità immobiliare] = [Ana_Unità immobiliare].[Id Unità "
                                      "immobiliare] WHERE Trim(Interno) = '1'");
    // Ordered by meter and then by reading, so each unit gives its previous value followed by its
    // current one.
    EXPECT_EQ(Righe("SELECT [Id Lettura] & '|' & [Lettura attuale] FROM Hyd_Consumo ORDER BY [Id Misuratore], [Id Lettura]"),
              (QStringList{precedente + "|120", attuale + "|185", precedente + "|-2", attuale + "|7"}));
    // Asked from the current placeholder, the program must find the value stored at the day
    // before, 120; the consumption is then 185 - 120 = 65.
    const QString valore = water::readings::GetLetturaPrecedente(
        generale, attuale, db.value("SELECT Data FROM Hyd_Lettura WHERE [Id Lettura] = " + attuale), misuratore, 0, false);
    EXPECT_EQ(valore, "120");
    EXPECT_EQ(water::readings::GetConsumo(valore.toDouble(), 185, 4), 65);

}

// Register values, commitments and amounts are found by their natural keys:
// a unit written again, after a retry, updates its rows.
TEST_F(Hydrova5Test, WrittenAgainAUnitsRowsAreUpdatedNeverDoubled) {
    // The commitment needs a band that asks for it; without one there would be no row to write
    // again.
    db.insert("Hyd_Fascia (default)", {"Fascia", "Progressivo", "Richiesta di impegno"},
              {dao::Variant("Base"), dao::Variant(1), dao::Variant(true)});
    Scrivi({UnaScala({{.NominativoProprietario = "ROSSI Mario", .ImpegnoMinimo1 = 5, .LetturaPrecedente = 1,
                       .LetturaAttuale = 2, .Importo = 1000}})});
    Importa({"ABC"});
    // The archive has one unit, one meter and one general meter, so these queries need no
    // condition to find the rows just imported.
    const QString unita = Valore("SELECT [Id Unità immobiliare] FROM [Ana_Unità immobiliare]");
    const QString misuratore = Valore("SELECT [Id Misuratore] FROM Hyd_Misuratore");
    const QString generale = Valore("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale]");
    const QString fornitore = Valore("SELECT [Id Fornitore] FROM [Hyd_Misuratore generale]");
    const QString precedente = Valore("SELECT Min([Id Lettura]) FROM Hyd_Lettura");
    const QString attuale = Valore("SELECT Max([Id Lettura]) FROM Hyd_Lettura");
    // The writers are called directly with the same keys and other values, as on a retry: 121 and
    // 190 take the place of 1 and 2, and 7 that of the commitment of 5.
    ASSERT_TRUE(imports::hydrova5::Importa_PalazzinaScala_ScriviUIConsumo(misuratore, precedente, attuale, 121, 190));
    ASSERT_TRUE(imports::hydrova5::Importa_PalazzinaScala_ScriviUIImpegno(unita, fornitore, generale, 7, 0));
    // The amount is passed in lire: 193627 / 1936.27 = 100 euro.
    ASSERT_TRUE(imports::hydrova5::Importa_PalazzinaScala_ScriviUIRipartizione(unita, attuale, 193627.f));
    // The lists are compared whole, so an added row fails the test just as an old value does.
    EXPECT_EQ(Righe("SELECT [Lettura attuale] FROM Hyd_Consumo ORDER BY [Id Lettura]"), (QStringList{"121", "190"}));
    EXPECT_EQ(Righe("SELECT [Impegno minimo] FROM [Hyd_Impegno minimo]"), QStringList{"7"});
    EXPECT_EQ(Righe("SELECT Importo FROM Hyd_Ripartizione"), QStringList{"100"});
}

namespace {

struct Fascia {
    QString nome;
    int Progressivo;
    // Whether the band asks for a commitment; bands that do not are passed over when the unit's
    // two commitments are handed out.
    bool impegno;
};

struct CasoImpegno {
    const char* nome;
    QList<Fascia> fasce;  // the default bands the supplier takes
    // Handed out in this order: the first goes to the first band that asks for one, the second to
    // the next.
    qint16 impegno1, impegno2;
    QStringList righe;  // "band|commitment" of the unit
    QString avviso{};   // the report's notice of the commitments not stored, "text|count|total"; "" for none
};

void PrintTo(const CasoImpegno& c, std::ostream* out) { *out << c.nome; }

class ImpegnoTest : public Hydrova5Test, public ::testing::WithParamInterface<CasoImpegno> {};

}  // namespace

// A commitment with no band to go to is not stored, and the report says how
// many and why (a commitment of 0 asks for nothing and is not counted).
TEST_P(ImpegnoTest, TheFirstTwoCommittedBandsByOrderTakeTheUnitsTwoCommitments) {
    // Rows are inserted in the order of the list, which decides between bands of equal
    // Progressivo.
    for (const Fascia& f : GetParam().fasce)
        db.insert("Hyd_Fascia (default)", {"Fascia", "Progressivo", "Richiesta di impegno"},
                  {dao::Variant(f.nome), dao::Variant(f.Progressivo), dao::Variant(f.impegno)});
    // The supplier box, filled before the import; the supplier created from it takes the default
    // bands inserted above.
    fornitore = "Acqua Nord";
    Scrivi({UnaScala({{.NominativoProprietario = "ROSSI Mario", .ImpegnoMinimo1 = GetParam().impegno1,
                       .ImpegnoMinimo2 = GetParam().impegno2}})});
    Importa({"ABC"});
    // Sorted by Progressivo and then by key, the same order in which the bands receive the
    // commitments.
    EXPECT_EQ(Righe("SELECT Fascia & '|' & [Hyd_Impegno minimo].[Impegno minimo] FROM [Hyd_Impegno minimo] INNER JOIN Hyd_Fascia ON "
                    "[Hyd_Impegno minimo].[Id Fascia] = Hyd_Fascia.[Id Fascia] ORDER BY Hyd_Fascia.Progressivo, "
                    "Hyd_Fascia.[Id Fascia]"),
              GetParam().righe);
    const QString generale = Valore("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale]");
    // Every stored commitment must belong to the general meter of the import, with none beyond the
    // expected rows.
    EXPECT_EQ(db.count("Hyd_Impegno minimo", "[Id Misuratore generale] = " + generale), GetParam().righe.size());
    // The rows are picked by their text, so a notice too many fails as well as a missing one. A
    // notice is not an error: its mark is empty and no box comes up.
    const QStringList avvisi = Report().filter("Impegni minimi");
    EXPECT_EQ(avvisi, GetParam().avviso.isEmpty() ? QStringList() : QStringList{"|ABC|" + GetParam().avviso});
    EXPECT_TRUE(dialogs.shown().empty());
}

// In ThreeCommitted the band of order 0 asks for nothing and is skipped, so 12 goes to order 1, 30
// to order 2 and order 3 gets no row. In OneCommitted the 30 has no band left, hence 1 of 2 in the
// notice; with 0 and 30 and no bands it is 1 of 1, as the 0 does not count. A 0 is still stored
// where a band takes it, and a negative value is stored as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImpegnoTest,
    ::testing::Values(
        CasoImpegno{"ThreeCommitted", {{"Terza", 3, true}, {"Prima", 1, true}, {"Seconda", 2, true}, {"Libera", 0, false}},
                    12, 30, {"Prima|12", "Seconda|30"}},
        CasoImpegno{"OneCommitted", {{"Libera", 1, false}, {"Unica", 2, true}}, 12, 30, {"Unica|12"},
                    "Impegni minimi non registrati: una sola fascia del fornitore richiede l'impegno|1|2"},
        CasoImpegno{"OneCommittedSecondZero", {{"Unica", 1, true}}, 12, 0, {"Unica|12"}},
        CasoImpegno{"SameOrderFirstAddedFirst", {{"Dopo", 1, true}, {"Prima", 1, true}}, 12, 30, {"Dopo|12", "Prima|30"}},
        CasoImpegno{"NoneCommitted", {{"Libera", 1, false}}, 12, 30, {},
                    "Impegni minimi non registrati: nessuna fascia del fornitore richiede l'impegno|2|2"},
        CasoImpegno{"NoBandsAsShipped", {}, 0, 30, {},
                    "Impegni minimi non registrati: nessuna fascia del fornitore richiede l'impegno|1|1"},
        CasoImpegno{"BothZero", {{"Prima", 1, true}, {"Seconda", 2, true}}, 0, 0, {"Prima|0", "Seconda|0"}},
        CasoImpegno{"Negative", {{"Prima", 1, true}, {"Seconda", 2, true}}, -4, 5, {"Prima|-4", "Seconda|5"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Amounts in lire become euro, rounded to cents halves to even. One row per
// unit, at the current placeholder reading.
TEST_F(Hydrova5Test, AmountsInLireAreStoredInEuroAtTheCurrentReading) {
    // 193627 / 1936.27 is exactly 100, and 1000 / 1936.27 = 0.516 is rounded to 0.52. Zero gives a
    // row of its own, and the negative amount keeps its sign.
    const QList<float> lire = {193627.f, 1000.f, 0.f, -193627.f};
    QList<UnitaH5> unita;
    // Numbers the units from 1, so that each amount can be recognised in the result.
    for (float l : lire)
        unita.append({.Interno = QString::number(unita.size() + 1), .NominativoProprietario = "ROSSI Mario", .Importo = l});
    Scrivi({UnaScala(unita)});
    Importa({"ABC"});
    // The condition on the highest key keeps the rows of the current placeholder; the count of 4
    // below shows that there are none at the previous one.
    EXPECT_EQ(Righe("SELECT Trim(Interno) & '|' & Importo FROM Hyd_Ripartizione INNER JOIN "
                    "[Ana_Unità immobiliare] ON Hyd_Ripartizione.[Id Unità immobiliare] = [Ana_Unità immobiliare].[Id "
                    "Unità immobiliare] WHERE [Id Lettura] = (SELECT Max([Id Lettura]) FROM Hyd_Lettura) ORDER BY Progressivo"),
              (QStringList{"1|100", "2|0,52", "3|0", "4|-100"}));
    EXPECT_EQ(db.count("Hyd_Ripartizione"), 4);
    EXPECT_TRUE(dialogs.shown().empty());
}

namespace {

struct CasoImporto {
    const char* nome;
    float lire;
    // The scripted answer to the error box; it also decides which outcome the test expects.
    dialogs::Answer risposta;
    QString avviso;  // the report's notice of the second unit's record, "text|count|total"
};

void PrintTo(const CasoImporto& c, std::ostream* out) { *out << c.nome; }

class ImportoTest : public Hydrova5Test, public ::testing::WithParamInterface<CasoImporto> {};

}  // namespace

// An amount that no amount field holds (not a number, infinite, too large)
// is never stored as another: its writer fails with the field's overflow,
// the report names the file and the record, and the answer decides. Ignora
// leaves the unit's amount Null; Interrompi undoes the condominium.
TEST_P(ImportoTest, AnAmountThatIsNoStorableNumberFailsAsAnOverflowAndIsNamed) {
    const CasoImporto& caso = GetParam();
    // The bad amount stands between two good ones, so that with Ignore the third unit shows that
    // the import went on after the failure.
    Scrivi({UnaScala({{.Interno = "1", .NominativoProprietario = "ROSSI Mario", .Importo = 193627.f},
                      {.Interno = "2", .NominativoProprietario = "VERDI Ugo", .Importo = caso.lire},
                      {.Interno = "3", .NominativoProprietario = "NERI Ada", .Importo = 1000.f}})});
    dialogs.answer(caso.risposta);
    Importa({"ABC"});
    // One box for the one bad amount; the size is asserted before first() is called, which needs a
    // list that is not empty.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains("3349")) << dialogs.messages().first().toStdString();
    EXPECT_TRUE(dialogs.messages().first().contains("'Importa_PalazzinaScala_ScriviUIRipartizione'"));
    // The notice is expected whichever answer is given, so undoing the condominium must not remove
    // it from the report.
    EXPECT_TRUE(Report().contains("|ABC|" + caso.avviso)) << Report().join('\n').toStdString();
    const QStringList importi =
        Righe("SELECT Trim(Interno) & '|' & Importo FROM Hyd_Ripartizione INNER JOIN [Ana_Unità immobiliare] ON "
              "Hyd_Ripartizione.[Id Unità immobiliare] = [Ana_Unità immobiliare].[Id Unità immobiliare] ORDER BY Progressivo");
    // With Ignore the second unit keeps its row with a Null amount, which joined to text gives
    // "2|". With Abort the whole condominium has to be gone, the first unit's good amount
    // included.
    if (caso.risposta == dialogs::Answer::Ignore)
        EXPECT_EQ(importi, (QStringList{"1|100", "2|", "3|0,52"}));
    else
        EXPECT_EQ(db.count("Ana_Condominio"), 0);
    // An amount that could not be read must not pass for an amount of nothing.
    EXPECT_EQ(db.count("Hyd_Ripartizione", "Importo = 0"), 0);
}

// Not a number has a text of its own; both infinities and 1e30, which is finite but too large for
// the field, share the other. The second unit is expected at record 3 of the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportoTest,
    ::testing::Values(
        CasoImporto{"NaNIgnora", std::numeric_limits<float>::quiet_NaN(), dialogs::Answer::Ignore,
                    "File danneggiato: ARC1AA.ABC, record 3: importo in lire non valido (non è un numero)|0|0"},
        CasoImporto{"InfinityIgnora", std::numeric_limits<float>::infinity(), dialogs::Answer::Ignore,
                    "File danneggiato: ARC1AA.ABC, record 3: importo in lire non valido (fuori scala)|0|0"},
        CasoImporto{"MinusInfinityIgnora", -std::numeric_limits<float>::infinity(), dialogs::Answer::Ignore,
                    "File danneggiato: ARC1AA.ABC, record 3: importo in lire non valido (fuori scala)|0|0"},
        CasoImporto{"TooLargeIgnora", 1e30f, dialogs::Answer::Ignore,
                    "File danneggiato: ARC1AA.ABC, record 3: importo in lire non valido (fuori scala)|0|0"},
        CasoImporto{"NaNInterrompi", std::numeric_limits<float>::quiet_NaN(), dialogs::Answer::Abort,
                    "File danneggiato: ARC1AA.ABC, record 3: importo in lire non valido (non è un numero)|0|0"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The amounts are the apportionment of the current placeholder reading: the
// yearly summary of the general meter lists each unit with its amount.
TEST_F(Hydrova5Test, TheYearlySummaryShowsEachUnitsAmount) {
    // In euro the amounts are 185000 / 1936.27 = 95.54, 121500 / 1936.27 = 62.75 and 84700 /
    // 1936.27 = 43.74, which add up to 202.03.
    Scrivi({CondominioH5{.Codice = "ABC",
                         .Scale = {{.Palazzina = 'A', .Scala = 'A',
                                    .Unita = {{.Interno = "1", .NominativoProprietario = "ROSSI Mario", .Importo = 185000},
                                              {.Interno = "2", .NominativoProprietario = "BIANCHI Anna", .Importo = 121500}}},
                                   {.Palazzina = 'B', .Scala = 'A',
                                    .Unita = {{.Interno = "1", .NominativoProprietario = "GIALLI Carlo", .Importo = 84700}}}}}});
    Importa({"ABC"});
    const QString generale = Valore("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale]");
    // The summary needs the condominium's key and a Tick to call; this one answers true each time.
    reports::sheets::Contesto contesto{.IdCondominio = Valore("SELECT [Id Condominio] FROM Ana_Condominio"),
                                       .Tick = [](const QString&) { return std::optional<bool>(true); }};
    QStringList righe;
    // The condition limits the summary to the general meter just imported and to the year of the
    // placeholder readings, so a fixture clock in another year would leave it without rows.
    reports::sheets::Riepilogo_Anno(
        contesto, "Year([Data]) = 2026 AND [Hyd_Misuratore generale].[Id Misuratore generale] = " + generale,
        [&](const reports::sheets::RiepMisuratore& r) {
            // One line for the meter, with its number of readings and total, then one for each
            // unit under its building and staircase.
            righe << QString::number(r.Letture.size()) + " " + QString::number(r.Totale, 'f', 2);
            for (const auto& scala : r.Scale)
                for (const auto& u : scala.UnitaImmobiliari)
                    righe << scala.CodicePalazzina + scala.CodiceScala + " " + u.Interno.trimmed() + " " +
                                 u.Proprietario + " " + QString::number(u.Totale, 'f', 2);
        });
    EXPECT_TRUE(dialogs.shown().empty());
    // The meter counts one reading, not two, although the import writes two placeholders.
    EXPECT_EQ(righe, (QStringList{"1 202.03", "AA 1 ROSSI Mario 95.54", "AA 2 BIANCHI Anna 62.75",
                                  "BA 1 GIALLI Carlo 43.74"}));
}

namespace {

struct CasoFornitore {
    const char* nome;
    // Written as a user might type it, with blanks around the name or nothing but blanks.
    QString casella;  // the supplier box
    QString Fornitore;
};

void PrintTo(const CasoFornitore& c, std::ostream* out) { *out << c.nome; }

class FornitoreTest : public Hydrova5Test, public ::testing::WithParamInterface<CasoFornitore> {};

}  // namespace

TEST_P(FornitoreTest, TheSuppliersGeneralMeterServesEveryStaircaseAndItsRowStaysAtNothing) {
    // Default band and charge are the rows the new supplier must receive as its own; they are
    // looked for in Hyd_Fascia and Hyd_Canone below.
    db.insert("Hyd_Fascia (default)", {"Fascia", "Progressivo"}, {dao::Variant("Base"), dao::Variant(1)});
    db.insert("Hyd_Canone (default)", {"Canone", "Progressivo"}, {dao::Variant("Depurazione"), dao::Variant(1)});
    fornitore = GetParam().casella;
    // Three staircases in two buildings and no units: the supplier and its general meter do not
    // depend on units being there.
    Scrivi({CondominioH5{.Codice = "ABC", .Scale = {{.Palazzina = 'A', .Scala = 'A'}, {.Palazzina = 'A', .Scala = 'B'},
                                        {.Palazzina = 'B', .Scala = 'A'}}}});
    Importa({"ABC"});
    // The joins run from the general meter through Hyd_Fornitore to Ana_Fornitore, so a missing
    // link between them gives an empty result and fails the test.
    EXPECT_EQ(Valore("SELECT [Ragione sociale] & '|' & [Numero di cifre intere] FROM Ana_Fornitore INNER JOIN "
                     "([Hyd_Misuratore generale] INNER JOIN Hyd_Fornitore ON [Hyd_Misuratore generale].[Id Fornitore] = "
                     "Hyd_Fornitore.[Id Fornitore]) ON Ana_Fornitore.[Id Fornitore] = Hyd_Fornitore.[Id Fornitore]"),
              GetParam().Fornitore + "|4");
    EXPECT_EQ(db.count("Hyd_Misuratore generale"), 1);
    EXPECT_EQ(Righe("SELECT Fascia FROM Hyd_Fascia"), QStringList{"Base"});
    EXPECT_EQ(Righe("SELECT Canone FROM Hyd_Canone"), QStringList{"Depurazione"});
    // One general meter with 3 links, one for each staircase; the two staircases called A lie in
    // different buildings and must both be linked.
    EXPECT_EQ(db.count("Hyd_Misuratore generale/Scala"), 3);
    // The supplier's row in the report stays at 0 of 0 although a supplier has been written.
    EXPECT_TRUE(Report().contains("|ABC|Fornitore|0|0"));
}

// A box of blanks counts as empty and gives the default supplier; a name is stored without the
// blanks around it.
INSTANTIATE_TEST_SUITE_P(Cases, FornitoreTest,
                         ::testing::Values(CasoFornitore{"BlankBox", "   ", "ACEA"},
                                           CasoFornitore{"Named", " Acqua Nord ", "Acqua Nord"}),
                         [](const auto& info) { return std::string(info.param.nome); });
