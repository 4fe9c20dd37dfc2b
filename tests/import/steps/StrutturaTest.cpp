/*
 * Writes small archives of buildings, staircases and units, imports them and checks the resulting
 * Ana_ and Hyd_ rows, origin keys and report rows. A test describes the archive as nested values,
 * writes it with Scrivi, runs Importa and then queries the database, so hooks and overwritten
 * files must be in place before Importa. Three plain tests cover naming and numbering, a staircase
 * without units, and an interruption. A parameterised suite then runs one test body over a table
 * of layouts with blank, repeated or unquoted codes.
 */
#include "StepsFixture.h"

#include <QDir>
#include <QFile>

using archive_fixture::CondominioD5;
using archive_fixture::PalazzinaD5;
using archive_fixture::ScalaD5;
using archive_fixture::UnitaD5;

namespace {

// Units made here share one owner; the tests using this form compare numbers, keys and counts, not
// owner names.
UnitaD5 Unita(const QString& interno) { return {.Interno = interno, .Proprietario = {.Nominativo = "ROSSI Mario"}}; }

// The code is fixed at "ABC" because the tests pass it to Importa, it heads each SysD5Key
// ("ABC/A/B/3"), and it names both the folder and the extension of the FRAME file that the suite
// below overwrites.
CondominioD5 ConPalazzine(const QList<PalazzinaD5>& palazzine) { return {.Codice = "ABC", .Palazzine = palazzine}; }

}  // namespace

TEST_F(Dorva5Test, BuildingsStaircasesAndUnitsWithOriginKeysCodesNamesAndAMeterEach) {
    // Building A and staircase B have no Nome, so their default names show, while staircase C and
    // building D bring their own. C has file = false and D holds no staircases, yet both must
    // arrive as rows.
    Scrivi({ConPalazzine({{.Codice = 'A',
                           .Scale = {{.Codice = 'B', .Unita = {Unita("1"), Unita("12      B"), Unita("3")}},
                                     {.Codice = 'C', .Nome = "Scala nobile", .file = false}}},
                          {.Codice = 'D', .Nome = "Torre"}})});
    Importa({"ABC"});
    // Without a name in the archive the row is called "Palazzina " plus its code. SysD5Key is the
    // path of codes from the condominium down.
    EXPECT_EQ(Valore("SELECT Palazzina & '|' & SysD5Key FROM Ana_Palazzina WHERE [Codice palazzina] = 'A'"),
              "Palazzina A|ABC/A");
    EXPECT_EQ(Valore("SELECT Palazzina FROM Ana_Palazzina WHERE [Codice palazzina] = 'D'"), "Torre");
    EXPECT_EQ(Valore("SELECT Scala & '|' & SysD5Key FROM Ana_Scala WHERE [Codice scala] = 'B'"), "Scala B|ABC/A/B");
    EXPECT_EQ(Valore("SELECT Scala FROM Ana_Scala WHERE [Codice scala] = 'C'"), "Scala nobile");
    EXPECT_EQ(db.count("Ana_Scala"), 2);
    // A unit's code, its Progressivo and the last part of its key are its position in the
    // staircase. For the third unit they coincide with Interno 3; the query for code 2 below tells
    // position and Interno apart.
    EXPECT_EQ(Valore("SELECT [Codice unità immobiliare] & '|' & Progressivo & '|' & Interno & '|' & SysD5Key "
                     "FROM [Ana_Unità immobiliare] WHERE SysD5Key = 'ABC/A/B/3'"),
              "3|3|3|ABC/A/B/3");
    EXPECT_EQ(Valore("SELECT [Codice unità immobiliare] & '|' & Progressivo FROM [Ana_Unità immobiliare] "
                     "WHERE Interno = '1'"),
              "1|1");
    // The second unit has code 2 although its Interno is "12      B", whose inner blanks must
    // survive the import unchanged.
    EXPECT_EQ(Valore("SELECT Interno FROM [Ana_Unità immobiliare] WHERE [Codice unità immobiliare] = 2"), "12      B");
    // Three units bring three meters of four integer digits. The next query then counts the units
    // without a meter, which a bare count would miss if two meters fell on one unit.
    EXPECT_EQ(db.count("Hyd_Misuratore", "[Numero di cifre intere] = 4"), 3);
    EXPECT_EQ(Valore("SELECT Count(*) FROM [Ana_Unità immobiliare] WHERE [Id Unità immobiliare] NOT IN "
                     "(SELECT [Id Unità immobiliare] FROM Hyd_Misuratore)"),
              "0");
    // mid(3) skips the rows that come before "Palazzine". The last two figures are the imported
    // count and the total: staircase C counts among the 2, and the 3 units are all B's.
    EXPECT_EQ(Report().mid(3), (QStringList{"|ABC|Palazzine|2|2", "|ABC|Scale|2|2", "|ABC|Unità immobiliari|3|3"}));
    // The join goes through the general meter, so this fails when the meter does not point to the
    // supplier, even if ACEA itself was written.
    EXPECT_EQ(Valore("SELECT [Ragione sociale] FROM Ana_Fornitore INNER JOIN [Hyd_Misuratore generale] ON "
                     "Ana_Fornitore.[Id Fornitore] = [Hyd_Misuratore generale].[Id Fornitore]"),
              "ACEA");
    // One link row for each staircase, C included, although it has no units.
    EXPECT_EQ(db.count("Hyd_Misuratore generale/Scala"), 2);
}

TEST_F(Dorva5Test, AStaircaseFileCountingNoUnitsLeavesTheTotals) {
    // A staircase with zero units is valid input: it raises no dialog, and the report still
    // carries its units row, with 0 of 0.
    Scrivi({ConPalazzine({{.Codice = 'A', .Scale = {{.Codice = 'A'}}}})});
    Importa({"ABC"});
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 0);
    EXPECT_TRUE(Report().contains("|ABC|Unità immobiliari|0|0"));
}

TEST_F(Dorva5Test, AnInterruptionInTheSecondStaircaseKeepsItsUnitsSoFarAndAddsNothingFurther) {
    // Four staircases share this list, so the archive holds 12 units, of which the interrupted run
    // must leave 5.
    QList<UnitaD5> tre = {Unita("1"), Unita("2"), Unita("3")};
    Scrivi({ConPalazzine({{.Codice = 'A', .Scale = {{.Codice = 'A', .Unita = tre}, {.Codice = 'B', .Unita = tre},
                                                     {.Codice = 'C', .Unita = tre}}},
                          {.Codice = 'B', .Scale = {{.Codice = 'A', .Unita = tre}}}})});
    // The run checks five times before the structure, then come the building
    // (6), staircase A (7, 8), its units (9 to 11), staircase B (12, 13) and
    // its units: the third unit's check finds the run interrupted.
    primaDelControllo = [&](int n) {
        // The flag is raised just before check 16, so that very check sees it, and it stays
        // raised. Staircase B's units are checked at 14, 15 and 16: two are written and the third
        // is not. Adding or removing a check anywhere earlier shifts the 16.
        if (n == 16) interrotto = true;
    };
    Importa({"ABC"});
    // The second building is not begun, and neither is staircase C of the first.
    EXPECT_EQ(db.count("Ana_Palazzina"), 1);
    EXPECT_EQ(db.count("Ana_Scala"), 2);
    // Three units of staircase A plus two of B.
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 5);
    // Stopping does not undo the rest: the condominium, supplier and general meter rows are there
    // too, the meter linked to the two staircases that were reached.
    EXPECT_EQ(db.count("Ana_Condominio"), 1);
    EXPECT_EQ(db.count("Ana_Fornitore", "[Ragione sociale] = 'ACEA'"), 1);
    EXPECT_EQ(db.count("Hyd_Misuratore generale"), 1);
    EXPECT_EQ(db.count("Hyd_Misuratore generale/Scala"), 2);
}

namespace {

// FRAME's codes and what they import: every building, staircase and unit
// row, each named by its parent's names, and the report's rows from
// "Palazzine" on.
struct CasoCodici {
    // Also becomes the suffix of the test's name, so it must be unique in the suite and hold just
    // letters, digits or underscores.
    const char* nome;
    // The archive to write; the lists after it are the expected results, in row order.
    QList<PalazzinaD5> palazzine;
    QStringList Palazzine;  // "code|name|SysD5Key", a Null code as ""
    // A blank building code keeps its place in the key, as in "ABC/ /A", which keeps that
    // staircase apart from an "ABC/A/A".
    QStringList Scale;      // "building|code|name|SysD5Key"
    // The key ends in the position within the staircase, from 1: the unit with Interno 5, alone in
    // its staircase B, gives "ABC/A/B/1".
    QStringList Unita;      // "building|staircase|Interno|SysD5Key"
    QStringList report;
    // Replaces FRAME alone, so its codes must agree with those in palazzine, from which the other
    // files are written.
    QByteArray frame = {};  // written over the fixture's FRAME when not empty
    archive_fixture::Options opzioni = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoCodici. Failure messages then show the case's name instead of its raw bytes.
void PrintTo(const CasoCodici& c, std::ostream* out) { *out << c.nome; }

class CodiciTest : public Dorva5Test, public ::testing::WithParamInterface<CasoCodici> {};

// This form sets the owner too, so that units in the table below can differ in both.
UnitaD5 Unita(const QString& interno, const QString& nominativo) {
    return {.Interno = interno, .Proprietario = {.Nominativo = nominativo}};
}

}  // namespace

// A quoted codes item keeps every code in its place, a blank one too: the
// blank-coded building or staircase has no code (Null) but its own name,
// staircases and units, read from its SCALA- file with the blank in the name.
// A second blank code of one level, or any code given twice there, is not
// imported, and the report says so.
TEST_P(CodiciTest, EveryCodeKeepsItsPlaceAndItsOwnStaircasesAndUnits) {
    const CasoCodici& caso = GetParam();
    Scrivi(archive_fixture::Dorva5{.Condomini = {ConPalazzine(caso.palazzine)}}, caso.opzioni);
    // Must follow Scrivi, which creates the folder and its FRAME, and precede Importa. The file
    // closes at the end of this block, so its bytes are flushed before the import reads them.
    if (!caso.frame.isEmpty()) {
        QFile frame(QDir(home.path()).filePath("DORVA5/DATI/ABC/FRAME.ABC"));
        ASSERT_TRUE(frame.open(QIODevice::WriteOnly | QIODevice::Truncate));
        frame.write(caso.frame);
    }
    Importa({"ABC"});
    EXPECT_TRUE(dialogs.shown().empty());
    // Ordering by id makes the position of each row part of the comparison. Joining with & turns a
    // Null code into empty text instead of making the whole value Null.
    EXPECT_EQ(Righe("SELECT [Codice palazzina] & '|' & Palazzina & '|' & SysD5Key FROM Ana_Palazzina "
                    "ORDER BY [Id Palazzina]"),
              caso.Palazzine);
    // Both tables have a SysD5Key, hence the qualified name. A staircase attached to no building
    // drops out of the inner join and shows up as a missing row.
    EXPECT_EQ(Righe("SELECT Palazzina & '|' & [Codice scala] & '|' & Scala & '|' & Ana_Scala.SysD5Key FROM "
                    "Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina] "
                    "ORDER BY [Id Scala]"),
              caso.Scale);
    EXPECT_EQ(Righe("SELECT Palazzina & '|' & Scala & '|' & Interno & '|' & [Ana_Unità immobiliare].SysD5Key FROM "
                    "Ana_Palazzina INNER JOIN (Ana_Scala INNER JOIN [Ana_Unità immobiliare] ON Ana_Scala.[Id Scala] = "
                    "[Ana_Unità immobiliare].[Id Scala]) ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina] "
                    "ORDER BY [Id Unità immobiliare]"),
              caso.Unita);
    EXPECT_EQ(Report().mid(3), caso.report);
}

// In TwoBlanksOnEachLevel, Centro is the second blank building, so 2 of 3 buildings arrive. The
// staircases total 1 + 1 + 3 = 5; Centro's one and Terra fall away, leaving 3. Centro's unit is
// not even in the units total, hence 3 of 3. The refusal gives the item of the name: Centro's
// codes are item 5 and its name item 6. Its staircase gets no refusal row of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodiciTest,
    ::testing::Values(
        CasoCodici{"BlankThenA",
                   {{.Codice = ' ', .Scale = {{.Codice = 'A', .Unita = {Unita("1", "ROSSI Mario")}}}},
                    {.Codice = 'A', .Nome = "Sud",
                     .Scale = {{.Codice = 'B', .Nome = "Est", .Unita = {Unita("2", "VERDI Ugo"), Unita("3", "NERI Ada")}}}}},
                   {"|Palazzina|ABC/ ", "A|Sud|ABC/A"},
                   {"Palazzina|A|Scala A|ABC/ /A", "Sud|B|Est|ABC/A/B"},
                   {"Palazzina|Scala A|1|ABC/ /A/1", "Sud|Est|2|ABC/A/B/1", "Sud|Est|3|ABC/A/B/2"},
                   {"|ABC|Palazzine|2|2", "|ABC|Scale|2|2", "|ABC|Unità immobiliari|3|3"}},
        CasoCodici{"AThenBlank",
                   {{.Codice = 'A', .Nome = "Sud", .Scale = {{.Codice = 'B', .Nome = "Est", .Unita = {Unita("2", "VERDI Ugo")}}}},
                    {.Codice = ' ', .Nome = "Nord", .Scale = {{.Codice = 'A', .Nome = "Ovest", .Unita = {Unita("1", "ROSSI Mario")}}}}},
                   {"A|Sud|ABC/A", "|Nord|ABC/ "},
                   {"Sud|B|Est|ABC/A/B", "Nord|A|Ovest|ABC/ /A"},
                   {"Sud|Est|2|ABC/A/B/1", "Nord|Ovest|1|ABC/ /A/1"},
                   {"|ABC|Palazzine|2|2", "|ABC|Scale|2|2", "|ABC|Unità immobiliari|2|2"}},
        CasoCodici{"BlankStaircase",
                   {{.Codice = 'A', .Nome = "Sud",
                     .Scale = {{.Codice = ' ', .Unita = {Unita("1", "ROSSI Mario")}},
                               {.Codice = 'B', .Nome = "Est", .Unita = {Unita("2", "VERDI Ugo")}}}}},
                   {"A|Sud|ABC/A"},
                   {"Sud||Scala|ABC/A/ ", "Sud|B|Est|ABC/A/B"},
                   {"Sud|Scala|1|ABC/A/ /1", "Sud|Est|2|ABC/A/B/1"},
                   {"|ABC|Palazzine|1|1", "|ABC|Scale|2|2", "|ABC|Unità immobiliari|2|2"}},
        // Items: 1 the codes; Nord 2 to 4, Centro 5 to 7, Sud 8 to 12.
        CasoCodici{"TwoBlanksOnEachLevel",
                   {{.Codice = ' ', .Nome = "Nord", .Scale = {{.Codice = 'A', .Nome = "Ovest", .Unita = {Unita("1", "ROSSI Mario")}}}},
                    {.Codice = ' ', .Nome = "Centro", .Scale = {{.Codice = 'C', .Nome = "Alta", .Unita = {Unita("2", "BIANCHI Anna")}}}},
                    {.Codice = 'A', .Nome = "Sud",
                     .Scale = {{.Codice = ' ', .Nome = "Bassa", .Unita = {Unita("3", "VERDI Ugo")}},
                               {.Codice = ' ', .Nome = "Terra", .file = false},
                               {.Codice = 'B', .Nome = "Est", .Unita = {Unita("5", "NERI Ada")}}}}},
                   {"|Nord|ABC/ ", "A|Sud|ABC/A"},
                   {"Nord|A|Ovest|ABC/ /A", "Sud||Bassa|ABC/A/ ", "Sud|B|Est|ABC/A/B"},
                   {"Nord|Ovest|1|ABC/ /A/1", "Sud|Bassa|3|ABC/A/ /1", "Sud|Est|5|ABC/A/B/1"},
                   {"|ABC|Palazzine|2|3", "|ABC|Scale|3|5", "|ABC|Unità immobiliari|3|3",
                    "|ABC|Palazzina non importata: FRAME.ABC, voce 6: Centro è la seconda palazzina senza codice del "
                    "condominio|0|0",
                    "|ABC|Scala non importata: FRAME.ABC, voce 11: Terra è la seconda scala senza codice di Sud|0|0"}},
        // A code given twice on one level shares its unit file and origin key
        // with the first: the second is left out, with what it holds.
        // Items: 1 the codes; Nord 2 to 4, Sud 5 and 6.
        CasoCodici{"RepeatedBuildingCode",
                   {{.Codice = 'A', .Nome = "Nord", .Scale = {{.Codice = 'A', .Unita = {Unita("1", "ROSSI Mario")}}}},
                    {.Codice = 'A', .Nome = "Sud", .Scale = {{.Codice = 'A', .Nome = "Est", .file = false}}}},
                   {"A|Nord|ABC/A"},
                   {"Nord|A|Scala A|ABC/A/A"},
                   {"Nord|Scala A|1|ABC/A/A/1"},
                   {"|ABC|Palazzine|1|2", "|ABC|Scale|1|2", "|ABC|Unità immobiliari|1|1",
                    "|ABC|Palazzina non importata: FRAME.ABC, voce 6: Sud è la seconda palazzina con il codice A del "
                    "condominio|0|0"}},
        // Letter case aside, as the unit files are found.
        CasoCodici{"RepeatedStaircaseCodeInOtherCase",
                   {{.Codice = 'A', .Nome = "Sud",
                     .Scale = {{.Codice = 'A', .Nome = "Est", .Unita = {Unita("2", "VERDI Ugo")}},
                               {.Codice = 'a', .Nome = "Ovest", .file = false},
                               {.Codice = 'B', .Nome = "Nord", .Unita = {Unita("3", "NERI Ada")}}}}},
                   {"A|Sud|ABC/A"},
                   {"Sud|A|Est|ABC/A/A", "Sud|B|Nord|ABC/A/B"},
                   {"Sud|Est|2|ABC/A/A/1", "Sud|Nord|3|ABC/A/B/1"},
                   {"|ABC|Palazzine|1|1", "|ABC|Scale|2|3", "|ABC|Unità immobiliari|2|2",
                    "|ABC|Scala non importata: FRAME.ABC, voce 5: Ovest è la seconda scala con il codice a di Sud|0|0"}},
        // Without quotes the blanks around the codes drop, as ever.
        CasoCodici{"UnquotedBlanksAroundDrop",
                   {{.Codice = 'A', .Nome = "Sud", .Scale = {{.Codice = 'B', .Nome = "Est", .Unita = {Unita("2", "VERDI Ugo")}}}}},
                   {"A|Sud|ABC/A"},
                   {"Sud|B|Est|ABC/A/B"},
                   {"Sud|Est|2|ABC/A/B/1"},
                   {"|ABC|Palazzine|1|1", "|ABC|Scale|1|1", "|ABC|Unità immobiliari|1|1"},
                   "  A  \r\n B \r\nSud\r\nEst\r\n"}),
    [](const auto& info) { return std::string(info.param.nome); });
