#include "StepsFixture.h"

#include "import/readers/Hydrova5.h"
#include "import/steps/Hydrova5.h"
#include "water/setup/writers/SetupWriters.h"

#include <QDir>
#include <QFile>

using archive_fixture::CondominioH5;
using archive_fixture::ScalaH5;
using archive_fixture::UnitaH5;

namespace {

UnitaH5 Unita(const QString& interno) { return {.Interno = interno, .NominativoProprietario = "ROSSI Mario"}; }

CondominioH5 ConScale(const QList<ScalaH5>& scale) { return {.Codice = "ABC", .Scale = scale}; }

// Each building with its staircases, "A:AB|B:A".
const char* kStruttura =
    "SELECT Ana_Palazzina.[Codice palazzina] & ':' & Ana_Scala.[Codice scala] FROM Ana_Palazzina INNER JOIN Ana_Scala "
    "ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina] ORDER BY Ana_Scala.[Id Scala]";

}  // namespace

TEST_F(Hydrova5Test, UnitFilesNameTheBuildingsAndStaircasesAndTheUnitsFollowTheirRecords) {
    Scrivi({ConScale({{.Palazzina = 'A', .Scala = 'A', .Unita = {Unita("1")}},
                      {.Palazzina = 'A', .Scala = 'B', .Unita = {Unita("1"), Unita("2B"), Unita("3")}},
                      {.Palazzina = 'B', .Scala = 'A', .Unita = {Unita("1")}}})});
    Importa({"ABC"});
    EXPECT_EQ(Valore("SELECT Palazzina & '|' & SysH5Key & '|' & SysD5Key FROM Ana_Palazzina WHERE [Codice palazzina] = 'A'"),
              "Palazzina A|ABC/A|");
    EXPECT_EQ(db.count("Ana_Palazzina"), 2);
    EXPECT_EQ(db.count("Ana_Scala"), 3);
    EXPECT_EQ(Valore("SELECT Scala & '|' & SysH5Key FROM Ana_Scala WHERE SysH5Key = 'ABC/A/B'"), "Scala B|ABC/A/B");
    const QString unita = "SELECT [Codice unità immobiliare] & '|' & Progressivo & '|' & Interno & '|' & SysH5Key & '|' & "
                          "SysD5Key FROM [Ana_Unità immobiliare] WHERE SysH5Key = ";
    EXPECT_EQ(Valore(unita + "'ABC/A/B/2'"), "2|2|2B   |ABC/A/B/2|");
    EXPECT_EQ(Valore(unita + "'ABC/A/B/1'"), "1|1|1    |ABC/A/B/1|");
    EXPECT_EQ(Report().mid(2), (QStringList{"|ABC|Palazzine|2|2", "|ABC|Scale|3|3", "|ABC|Unità immobiliari|5|5"}));
}

namespace {

struct CasoOrdine {
    const char* nome;
    QStringList FileArchivio;  // as the listing gave them
    QString struttura;         // kStruttura's rows joined by "|"
    QString palazzine;         // the report row
};

void PrintTo(const CasoOrdine& c, std::ostream* out) { *out << c.nome; }

class OrdineTest : public Hydrova5Test, public ::testing::WithParamInterface<CasoOrdine> {};

}  // namespace

// A building is found again by its code whatever the order of the files, and
// keeps the code of the first file that named it.
TEST_P(OrdineTest, AFileOfABuildingSeenBeforeJoinsIt) {
    Scrivi({ConScale({{.Palazzina = 'A', .Scala = 'A'}, {.Palazzina = 'A', .Scala = 'B'}, {.Palazzina = 'B', .Scala = 'A'}})});
    imports::Importazione imp = Contesto("ABC");
    imp.Fornitore = QStringLiteral("ACEA");
    ASSERT_TRUE(imports::hydrova5::Importa_Condominio(imp));
    ASSERT_TRUE(water::setup::Importa_Fornitore(imp.Fornitore, imp.IdCondominio, imp.IdFornitore));
    ASSERT_TRUE(water::setup::Importa_MisuratoreGenerale(imp.IdCondominio, imp.IdFornitore, imp.IdMisuratoreGenerale));
    ASSERT_TRUE(imports::hydrova5::Importa_Lettura(imp));
    imp.Dati<imports::hydrova5::ArchivioHydrova5>().FileArchivio = GetParam().FileArchivio;
    ASSERT_TRUE(imports::hydrova5::Importa_PalazzinaScala_FileArchivio(imp));
    EXPECT_EQ(Righe(kStruttura).join('|'), GetParam().struttura);
    EXPECT_TRUE(Report().contains(GetParam().palazzine));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrdineTest,
    ::testing::Values(CasoOrdine{"AA_BA_AB", {"ARC1AA.ABC", "ARC1BA.ABC", "ARC1AB.ABC"}, "A:A|B:A|A:B", "|ABC|Palazzine|2|2"},
                      CasoOrdine{"LowerCaseAfterUpper", {"ARC1AA.ABC", "arc1ab.abc"}, "A:A|A:b", "|ABC|Palazzine|1|1"},
                      CasoOrdine{"TheFirstNameGivesTheCode", {"arc1ab.abc", "ARC1AA.ABC"}, "a:b|a:A", "|ABC|Palazzine|1|1"},
                      CasoOrdine{"QuoteIsACode", {"ARC1'A.ABC", "ARC1'B.ABC"}, "':A|':B", "|ABC|Palazzine|1|1"},
                      CasoOrdine{"StarIsNoPattern", {"ARC1*A.ABC", "ARC1BA.ABC", "ARC1?A.ABC"}, "*:A|B:A|?:A",
                                 "|ABC|Palazzine|3|3"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Hydrova5Test, AFileNamedInLowerCaseAmongOthersJoinsItsBuilding) {
    Scrivi({ConScale({{.Palazzina = 'A', .Scala = 'A', .Unita = {Unita("1")}},
                      {.Palazzina = 'A', .Scala = 'B', .Unita = {Unita("2")}}})});
    const QDir cartella(QDir(home.path()).filePath("HYDROVA5/DATI/ABC"));
    ASSERT_TRUE(QFile::rename(cartella.filePath("ARC1AB.ABC"), cartella.filePath("arc1ab.abc")));
    Importa({"ABC"});
    EXPECT_EQ(Righe(kStruttura), (QStringList{"A:A", "A:b"}));
    EXPECT_EQ(db.count("Ana_Palazzina"), 1);
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 2);
}

TEST_F(Hydrova5Test, ACountOfNoUnitsLeavesTheTotalAndNoUnitFileLeavesNoStructure) {
    Scrivi({ConScale({{.Palazzina = 'A', .Scala = 'A'}}), {.Codice = "DEF"}});
    Importa({"ABC", "DEF"});
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(db.count("Ana_Scala"), 1);
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 0);
    EXPECT_TRUE(Report().contains("|ABC|Unità immobiliari|0|0"));
    EXPECT_EQ(Report().mid(6), (QStringList{"|DEF|Fornitore|0|0", "|DEF|Palazzine|0|0", "|DEF|Scale|0|0",
                                            "|DEF|Unità immobiliari|0|0"}));
    EXPECT_EQ(db.count("Ana_Condominio"), 2);
    EXPECT_EQ(db.count("Hyd_Misuratore generale"), 2);
    EXPECT_EQ(db.count("Hyd_Lettura"), 4);
}

// A count below 0 promises no unit: nothing is read and the total stays.
TEST_F(Hydrova5Test, ACountBelowZeroReadsNoUnitAndLeavesTheTotal) {
    Scrivi(archive_fixture::Hydrova5{.Condomini = {ConScale({{.Palazzina = 'A', .Scala = 'A', .Unita = {Unita("1"), Unita("2")}}})}},
           {.extraCount = -5});
    Importa({"ABC"});
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 0);
    EXPECT_TRUE(Report().contains("|ABC|Unità immobiliari|0|0"));
}

// The run checks six times before the structure; then, for each file, before
// its building (7), its staircase (8), its units (9) and each unit: with three
// units a file, the second file's second unit meets the interruption at 17.
TEST_F(Hydrova5Test, AnInterruptionInTheSecondFileKeepsItsUnitsSoFarAndLinksNoStaircase) {
    const QList<UnitaH5> tre = {Unita("1"), Unita("2"), Unita("3")};
    Scrivi({ConScale({{.Palazzina = 'A', .Scala = 'A', .Unita = tre}, {.Palazzina = 'A', .Scala = 'B', .Unita = tre},
                      {.Palazzina = 'B', .Scala = 'A', .Unita = tre}})});
    primaDelControllo = [&](int n) {
        if (n == 17) interrotto = true;
    };
    Importa({"ABC"});
    EXPECT_EQ(db.count("Ana_Palazzina"), 1);
    EXPECT_EQ(db.count("Ana_Scala"), 2);
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 4);
    EXPECT_EQ(db.count("Hyd_Ripartizione"), 4);
    EXPECT_EQ(db.count("Hyd_Misuratore generale"), 1);
    EXPECT_EQ(db.count("Hyd_Misuratore generale/Scala"), 0);
}

// Unit files with a blank building letter ("ARC1 A", "ARC1 B") are the
// staircases of one building, which has no code: stored as Null, it is found
// again as Null, so the second file joins it.
TEST_F(Hydrova5Test, UnitFilesWithABlankBuildingLetterAreOneBuildingWithoutCode) {
    Scrivi({ConScale({{.Palazzina = ' ', .Scala = 'A', .Unita = {Unita("1")}},
                      {.Palazzina = ' ', .Scala = 'B', .Unita = {Unita("2")}}})});
    Importa({"ABC"});
    EXPECT_EQ(db.count("Ana_Palazzina"), 1);
    EXPECT_EQ(db.count("Ana_Palazzina", "[Codice palazzina] Is Null"), 1);
    EXPECT_EQ(db.count("Ana_Scala"), 2);
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 2);
    EXPECT_TRUE(Report().contains("|ABC|Palazzine|1|1"));
    EXPECT_TRUE(Report().contains("|ABC|Scale|2|2"));
}

namespace {

struct CasoNomeFile {
    const char* nome;
    QList<ScalaH5> scale;   // one unit file each
    QStringList unita;      // "building:staircase|Interno", a Null code as ""
    QStringList report;     // from "Palazzine" on
};

void PrintTo(const CasoNomeFile& c, std::ostream* out) { *out << c.nome; }

class NomeFileTest : public Hydrova5Test, public ::testing::WithParamInterface<CasoNomeFile> {};

const QChar kControllo(1);

}  // namespace

// A control character where a unit file's name holds a code reads as a
// blank, as in the archives' texts: a code stored as Null, told of in the
// report. A second file that so reads with the codes of another would give
// its staircase its units twice: it is left out, and the report says so.
TEST_P(NomeFileTest, AControlCharacterInAFileNameIsABlankCodeAndIsTold) {
    Scrivi({ConScale(GetParam().scale)});
    Importa({"ABC"});
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(Righe("SELECT Ana_Palazzina.[Codice palazzina] & ':' & Ana_Scala.[Codice scala] & '|' & Trim(Interno) "
                    "FROM Ana_Palazzina INNER JOIN (Ana_Scala INNER JOIN [Ana_Unità immobiliare] ON "
                    "Ana_Scala.[Id Scala] = [Ana_Unità immobiliare].[Id Scala]) ON Ana_Palazzina.[Id Palazzina] = "
                    "Ana_Scala.[Id Palazzina] ORDER BY [Id Unità immobiliare]"),
              GetParam().unita);
    EXPECT_EQ(Report().mid(2), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NomeFileTest,
    ::testing::Values(
        CasoNomeFile{"InTheBuildingCode",
                 {{.Palazzina = kControllo, .Scala = 'A', .Unita = {Unita("1"), Unita("2")}},
                  {.Palazzina = 'B', .Scala = 'A', .Unita = {Unita("3")}}},
                 {":A|1", ":A|2", "B:A|3"},
                 {"|ABC|Palazzine|2|2", "|ABC|Scale|2|2", "|ABC|Unità immobiliari|3|3",
                  "|ABC|File danneggiato: ARC1\\x01A.ABC, nome del file: codice con il carattere di controllo 1|0|0"}},
        CasoNomeFile{"InTheStaircaseCode",
                 {{.Palazzina = 'A', .Scala = QChar(31), .Unita = {Unita("1")}}},
                 {"A:|1"},
                 {"|ABC|Palazzine|1|1", "|ABC|Scale|1|1", "|ABC|Unità immobiliari|1|1",
                  "|ABC|File danneggiato: ARC1A\\x1F.ABC, nome del file: codice con il carattere di controllo 31|0|0"}},
        // The listing gives the control character first; the sound name is
        // imported all the same, and the two names are told apart.
        CasoNomeFile{"BeforeABlankOfTheSameCodes",
                 {{.Palazzina = ' ', .Scala = 'A', .Unita = {Unita("1")}},
                  {.Palazzina = kControllo, .Scala = 'A', .Unita = {Unita("2")}}},
                 {":A|1"},
                 {"|ABC|Palazzine|1|1", "|ABC|Scale|1|2", "|ABC|Unità immobiliari|1|1",
                  "|ABC|File danneggiato: ARC1\\x01A.ABC, nome del file: codice con il carattere di controllo 1|0|0",
                  "|ABC|Scala non importata: ARC1\\x01A.ABC: ha gli stessi codici di ARC1 A.ABC|0|0"}},
        // DEL comes after the blank in the listing.
        CasoNomeFile{"AfterABlankOfTheSameCodes",
                 {{.Palazzina = QChar(127), .Scala = 'A', .Unita = {Unita("2")}},
                  {.Palazzina = ' ', .Scala = 'A', .Unita = {Unita("1")}}},
                 {":A|1"},
                 {"|ABC|Palazzine|1|1", "|ABC|Scale|1|2", "|ABC|Unità immobiliari|1|1",
                  "|ABC|File danneggiato: ARC1\\x7FA.ABC, nome del file: codice con il carattere di controllo 127|0|0",
                  "|ABC|Scala non importata: ARC1\\x7FA.ABC: ha gli stessi codici di ARC1 A.ABC|0|0"}}),
    [](const auto& info) { return std::string(info.param.nome); });
