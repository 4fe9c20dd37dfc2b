/*
 * Writes a small archive with the fixture builder, then finds and reads its files with the
 * production readers and compares the fields. The path is the same for both programs: the
 * configuration file gives the data folder, that holds one folder per condominium, and the record
 * files inside are opened with the record length of their layout. Each read-back test runs once
 * per set of writing options, so padding, name case, quoting, line ends and path style must not
 * change what is read. A last test covers a file cut short.
 */
#include "support/ArchiveFixture.h"

#include "import/archive/ConfigPath.h"
#include "import/archive/Folders.h"
#include "import/archive/Layouts.h"
#include "import/archive/TextReader.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace archive;
namespace fx = archive_fixture;

// The readers and the fixture builder agree field by field: each places the
// fields from the file layouts on its own, so a wrong offset on either side
// reads another field's bytes.
namespace {

struct OptionsCase {
    const char* name;
    fx::Options options;
};

// Shows the case's name in failure output, where googletest would otherwise print raw bytes.
void PrintTo(const OptionsCase& c, std::ostream* out) { *out << c.name; }

class FixtureReadBackTest : public ::testing::TestWithParam<OptionsCase> {
protected:
    QTemporaryDir dir;

    QStringList Items(const QString& path) {
        TextReader reader(ReadArchiveFile(path));
        QStringList items;
        while (auto item = reader.NextItem()) items << *item;
        return items;
    }
};

// Lets a case change a few options within the parameter list below, starting from the defaults.
fx::Options With(auto change) {
    fx::Options o;
    change(o);
    return o;
}

}  // namespace

TEST_P(FixtureReadBackTest, Dorva5FilesReadBackThroughTheLayouts) {
    fx::Dorva5 a;
    a.Amministratori = QStringList{"Studio Bianchi", "Rag. Verdi"};
    fx::CondominioD5 c{.Codice = "ABC01", .Denominazione = "Condominio Aurora"};
    c.Fornitori = QList<fx::FornitoreD5>{{{"Acquedotto Lombardo dell'Alto Milanese", "Spett.le Societa'"}, "01234567890", "RSSMRA80A01H501U"}};
    fx::UnitaD5 u;
    // Nine characters, read back from two fields as ten with a closing blank. That holds in the
    // NUL padding case as well, so padding reads as blanks either way.
    u.Interno = "INT. 10B9";
    u.Proprietario.Nominativo = "ROSSI Mario";
    // The tail differs from the 40 letters before it, so a lost or shifted end of the 47
    // characters would show.
    u.Proprietario.Nota = QString(40, 'n') + "seguito";
    u.Inquilino = fx::Persona{"NERI Luca"};
    // Too large for 16 bits and negative, so it proves the width and the sign; an index far from 0
    // also proves the spacing of the elements.
    u.Millesimi[19] = -1234567;
    c.Palazzine = QList<fx::PalazzinaD5>{{'A', "Nord", {{'B', "Scala B", {u}}}}};
    a.Condomini = {c};
    const QString root = dir.filePath("DORVA5");
    fx::Write(root, a, GetParam().options);

    // One option set writes lower case names, so finding CONF there shows that the lookup ignores
    // case.
    const auto conf = FindFile(root, "CONF");
    ASSERT_TRUE(conf);
    const QStringList items = Items(*conf);
    ASSERT_EQ(items.size(), 3);
    const QString dati = ConfigFolder(items[0], root);
    // The path is written in Windows or Linux style depending on the options; both must resolve to
    // the same folder.
    EXPECT_EQ(dati, QDir(root).filePath("DATI"));
    EXPECT_EQ(ConfigFolder(items[1], root), root);
    EXPECT_EQ(Subfolders(dati), QStringList{"ABC01"});

    const RecordFile users = RecordFile::Open(*FindFile(root, "USER"), UserDorva5::Length);
    ASSERT_EQ(users.Readable(), 2);
    // Records are numbered from 1, so record 2 is the second administrator.
    EXPECT_EQ(RecordView<UserDorva5>(users.Record(2)).Text<UserDorva5::Nominativo>().trimmed(), "Rag. Verdi");

    const QString folder = *FindFolder(dati, "ABC01");
    // The extension is the first three characters of the condominium's code: ABC01 gives ABC, and
    // XYZ09 below gives XYZ.
    const RecordFile suppliers = RecordFile::Open(*FindFile(folder, "FORNITOR.ABC"), FornitoreDorva5::Length);
    ASSERT_EQ(suppliers.Readable(), 1);
    const RecordView<FornitoreDorva5> s(suppliers.Record(1));
    // The first part isn't trimmed, so padding left between the two fields would break the joined
    // name.
    EXPECT_EQ(s.Text<FornitoreDorva5::Nominativo>() + s.Text<FornitoreDorva5::NominativoSegue>().trimmed(),
              "Acquedotto Lombardo dell'Alto Milanese");
    EXPECT_EQ(s.Text<FornitoreDorva5::Titolo>() + s.Text<FornitoreDorva5::TitoloSegue>().trimmed(), "Spett.le Societa'");
    EXPECT_EQ(s.Text<FornitoreDorva5::PartitaIva>(), "01234567890");
    EXPECT_EQ(s.Text<FornitoreDorva5::CodiceFiscale>(), "RSSMRA80A01H501U");

    // The letters of building and staircase come first, then their names in the same order.
    EXPECT_EQ(Items(*FindFile(folder, "FRAME.ABC")), QStringList({"A", "B", "Nord", "Scala B"}));
    // The file name joins the building's A and the staircase's B.
    const RecordFile units = RecordFile::Open(*FindFile(folder, "SCALA-AB.ABC"), kUnitaDorva5Length);
    ASSERT_EQ(units.Readable(), 1);
    const auto owner = SchedaProprietario(units.Record(1));
    EXPECT_EQ(owner.Text<SchedaDorva5::Interno>() + owner.Text<SchedaDorva5::InternoSegue>(), "INT. 10B9 ");
    EXPECT_EQ(owner.Text<SchedaDorva5::Nota>() + owner.Text<SchedaDorva5::NotaSegue>().trimmed(), QString(40, 'n') + "seguito");
    EXPECT_EQ(owner.Int32<SchedaDorva5::Millesimi>(19), -1234567);
    EXPECT_EQ(owner.Int32<SchedaDorva5::Millesimi>(0), 0);
    // Owner and tenant lie in the same record and share one layout, each read from its own start.
    EXPECT_EQ(SchedaInquilino(units.Record(1)).Text<SchedaDorva5::Nominativo>().trimmed(), "NERI Luca");
}

TEST_P(FixtureReadBackTest, Hydrova5FilesReadBackThroughTheLayouts) {
    fx::Hydrova5 a;
    a.Amministratore = QStringList{"Studio Bianchi"};
    // The comma is deliberate: without quotes it splits the name into two items.
    fx::CondominioH5 c{.Codice = "XYZ09", .Denominazione = "Condominio, I Pini", .Indirizzo = "Via dei Pini 7"};
    c.Scale = {{'A', 'B', {{"1", "ROSSI Mario", "", 30, -1, 1200, 1350, 185000.5f}, {"2", "BIANCHI Anna", "NERI Luca"}}}};
    a.Condomini = {c};
    const QString root = dir.filePath("HYDROVA5");
    fx::Write(root, a, GetParam().options);

    const QString dati = ConfigFolder(Items(*FindFile(root, "CONF.YH")).value(0), root);
    const QString folder = *FindFolder(dati, "XYZ09");
    const QStringList dorva = Items(*FindFile(folder, "DORVA.XYZ"));
    if (GetParam().options.quoteItems) {
        EXPECT_EQ(dorva.value(0), "Condominio, I Pini");
    }
    // Searched by content, not position, since a split name moves the later items along.
    EXPECT_EQ(dorva.contains("Via dei Pini 7"), true);

    ASSERT_EQ(UnitFiles(folder, "XYZ").size(), 1);
    const RecordFile file = RecordFile::Open(QDir(folder).filePath(UnitFiles(folder, "XYZ")[0]), UnitaHydrova5::Length);
    ASSERT_EQ(file.Readable(), 2);
    const RecordView<UnitaHydrova5> first(file.Record(1));
    EXPECT_EQ(first.Text<UnitaHydrova5::Interno>(), "1    ");
    EXPECT_EQ(first.Text<UnitaHydrova5::NominativoProprietario>().trimmed(), "ROSSI Mario");
    // The numbers follow the order of the initialiser above, and the -1 shows that the field is
    // read as signed.
    EXPECT_EQ(first.Int16<UnitaHydrova5::ImpegnoMinimo1>(), 30);
    EXPECT_EQ(first.Int16<UnitaHydrova5::ImpegnoMinimo2>(), -1);
    EXPECT_EQ(first.Int16<UnitaHydrova5::LetturaPrecedente>(), 1200);
    EXPECT_EQ(first.Int16<UnitaHydrova5::LetturaAttuale>(), 1350);
    // 185000.5 has an exact value as a float, so plain equality is enough.
    EXPECT_EQ(first.Float32<UnitaHydrova5::Importo>(), 185000.5f);
    EXPECT_EQ(RecordView<UnitaHydrova5>(file.Record(2)).Text<UnitaHydrova5::NominativoInquilino>().trimmed(), "NERI Luca");
}

INSTANTIATE_TEST_SUITE_P(
    ArchiveFixture, FixtureReadBackTest,
    ::testing::Values(OptionsCase{"AsWritten", {}},
                      OptionsCase{"NulPaddingAndLowerCaseNames", With([](fx::Options& o) { o.pad = '\0'; o.lowerCaseNames = true; })},
                      OptionsCase{"UnquotedItemsLineFeedsAndLinuxPaths",
                                  With([](fx::Options& o) { o.quoteItems = false; o.lineEnd = "\n"; o.windowsPaths = false; })}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveFixture, ACutFileHoldsFewerRecordsThanItsCount) {
    fx::Options cut;
    cut.extraCount = 1;
    cut.cutBytes = 10;
    // The count claims 2 + 1 = 3 records. Ten bytes cut from the end leave 57 of the second
    // record's 67, so one whole record is present, and Readable follows that rather than the
    // count.
    const RecordFile file(fx::RecordFileBytes(67, {fx::UnitaH5Record({"1"}), fx::UnitaH5Record({"2"})}, cut), 67);
    EXPECT_EQ(file.Count(), 3);
    EXPECT_EQ(file.Present(), 1);
    EXPECT_EQ(file.Readable(), 1);
}
