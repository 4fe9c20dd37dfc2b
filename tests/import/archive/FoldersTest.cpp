/*
 * Tests the lookup of archive files and folders by name, and the mapping of a configured Windows
 * path onto a folder the user chose. Each fixture test builds a small tree of empty files and
 * folders in its own temporary directory, then compares the returned paths and lists with that
 * tree. The path cases reuse the same fixture through a parameter table, while the last two tests
 * work on strings alone.
 */
#include "import/archive/ConfigPath.h"
#include "import/archive/Folders.h"

#include "data/ErrInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Shared by the lookup tests and the path cases; the temporary directory belongs to one test
// instance, so the names made by one test are not seen by another.
class ArchiveFolder : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString Path(const QString& relative) const { return dir.filePath(relative); }
    void File(const QString& relative) const {
        // Opening a file for writing does not create its parent folders, so they are made first; a
        // file such as ABC01/dordati.abc then also creates ABC01.
        QDir().mkpath(QFileInfo(Path(relative)).path());
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    void Folder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(Path(relative))); }
};

using FoldersTest = ArchiveFolder;

}  // namespace

TEST_F(FoldersTest, AFileIsFoundByItsNameInAnyCase) {
    File("ABC01/dordati.abc");
    EXPECT_EQ(archive::FindFile(Path("ABC01"), "DORDATI.ABC"), Path("ABC01/dordati.abc"));
    EXPECT_EQ(archive::FindFile(Path("abc01"), "DORDATI.ABC"), std::nullopt) << "the folder itself is a path, not a name";
    EXPECT_EQ(archive::FindFile(Path("ABC01"), "DORDATI.AB"), std::nullopt);
}

// The three names differ only in case, so this test needs a file system that keeps them apart.
TEST_F(FoldersTest, TheExactCaseWinsThenTheFirstInNameOrder) {
    File("Conf");
    File("cONF");
    File("CONF");
    EXPECT_EQ(archive::FindFile(dir.path(), "cONF"), Path("cONF"));
    // No file is spelled "conf", so the first in name order is taken: CONF comes before Conf and
    // cONF because capitals sort before small letters.
    EXPECT_EQ(archive::FindFile(dir.path(), "conf"), Path("CONF"));
}

TEST_F(FoldersTest, WildcardCharactersAreOrdinaryInNames) {
    for (const char* name : {"*", "AB#", "A[B", "AB1", "ABC"}) Folder(name);
    File("A?C");
    EXPECT_EQ(archive::FindFolder(dir.path(), "*"), Path("*"));
    EXPECT_EQ(archive::FindFolder(dir.path(), "AB#"), Path("AB#"));
    EXPECT_EQ(archive::FindFolder(dir.path(), "A[B"), Path("A[B"));
    // Read as a pattern, "A*" would match AB#, A[B, AB1 and ABC; finding nothing shows that the
    // name is compared literally.
    EXPECT_EQ(archive::FindFolder(dir.path(), "A*"), std::nullopt);
    EXPECT_EQ(archive::FindFolder(dir.path(), "AB?"), std::nullopt);
    EXPECT_EQ(archive::FindFile(dir.path(), "ABC"), std::nullopt) << "a folder is not a file";
    EXPECT_EQ(archive::FindFolder(dir.path(), "A?C"), std::nullopt) << "a file is not a folder";
}

TEST_F(FoldersTest, SubfoldersInNameOrderWithoutFilesOrHiddenFolders) {
    for (const char* name : {"bbb02", "AAA01", "CCC03", ".nascosta"}) Folder(name);
    File("readme.txt");
    EXPECT_EQ(archive::Subfolders(dir.path()), QStringList({"AAA01", "bbb02", "CCC03"}));
    EXPECT_TRUE(archive::Subfolders(Path("missing")).isEmpty());
}

TEST_F(FoldersTest, UnitFilesAreArc1WithTwoCodesAndTheExtension) {
    // The first two names fit. ARC1A1.abc differs from ARC1A1.ABC only in case and is not listed a
    // second time. The others fail by one code too few, an extension too long, one code too many
    // and a letter before ARC1.
    for (const char* name : {"ARC1A1.ABC", "arc1b2.abc", "ARC1A1.abc", "ARC1A.ABC", "ARC1A1.ABCD", "ARC1A12.ABC", "XARC1A1.ABC"})
        File(QString::fromLatin1(name));
    // This name fits the pattern in full, so only its being a folder keeps it off the list.
    Folder("ARC1ZZ.ABC");
    EXPECT_EQ(archive::UnitFiles(dir.path(), "ABC"), QStringList({"ARC1A1.ABC", "arc1b2.abc"}));
    EXPECT_TRUE(archive::UnitFiles(dir.path(), "XYZ").isEmpty());
}

TEST_F(FoldersTest, AMissingArchiveFileIsError53) {
    try {
        archive::ReadArchiveFile(Path("CONF"));
        // Without this line a call that returned normally would skip the catch block and the test
        // would pass.
        FAIL() << "read a missing file";
    } catch (const data::ProgramError& e) {
        EXPECT_EQ(e.Info().Number, data::errs::FileNotFound);
    }
}

namespace {

// One row of the path table: the folders that exist, the path as the configuration writes it and
// the folder it must map to.
struct PathCase {
    const char* name;
    QStringList folders;  // made under the chosen folder
    QString configured;
    QString expected;     // under the chosen folder; "" is the chosen folder itself
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class ConfigPathTest : public ArchiveFolder, public ::testing::WithParamInterface<PathCase> {};

}  // namespace

TEST_P(ConfigPathTest, MapsTheConfiguredFolderUnderTheChosenOne) {
    // A row without folders leaves even DORVA5 uncreated, so those rows also show that the result
    // does not depend on the chosen folder existing.
    for (const QString& f : GetParam().folders) Folder("DORVA5/" + f);
    const QString chosen = Path("DORVA5");
    const QString expected = GetParam().expected.isEmpty() ? chosen : chosen + "/" + GetParam().expected;
    EXPECT_EQ(archive::ConfigFolder(GetParam().configured, chosen), expected);
}

// The rows fix the order of the search: drive, share and dot parts drop, then the longest
// remaining tail that exists under the chosen folder wins. For C:\DORVA5\DATI that is DORVA5/DATI
// if present, otherwise DATI; if no tail exists the result is the chosen folder. A plain relative
// path such as DATI is placed under the chosen folder even when no such folder exists.
INSTANTIATE_TEST_SUITE_P(
    Paths, ConfigPathTest,
    ::testing::Values(
        PathCase{"DriveAndFolder", {"DATI"}, "C:\\DORVA5\\DATI\\", "DATI"},
        PathCase{"AnyCase", {"dati"}, "C:\\DORVA5\\DATI", "dati"},
        PathCase{"TheArchiveFolderItself", {"DATI"}, "C:\\DORVA5\\", ""},
        PathCase{"NestedBeatsShorter", {"DATI", "DORVA5/DATI"}, "C:\\DORVA5\\DATI", "DORVA5/DATI"},
        PathCase{"NothingFoundIsTheChosenFolder", {"DATI"}, "D:\\ALTRO\\ARCHIVIO", ""},
        PathCase{"ShareDrops", {"DATI", "server/share/DATI"}, "\\\\server\\share\\DATI", "DATI"},
        PathCase{"DotsDropAndNeverClimb", {"DATI"}, "C:\\..\\..\\DATI\\.", "DATI"},
        PathCase{"DriveRelative", {"DATI"}, "C:DATI", "DATI"},
        PathCase{"BackslashWithoutDrive", {"DATI"}, "\\DORVA5\\DATI", "DATI"},
        PathCase{"RelativeIsUnderTheChosenFolder", {}, "DATI", "DATI"},
        PathCase{"EmptyIsTheChosenFolder", {}, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigPath, AnAbsolutePathIsUsedAsItIs) {
    EXPECT_EQ(archive::ConfigFolder("/srv/archivi/DATI", "/home/u/DORVA5"), "/srv/archivi/DATI");
}

// Trimming comes before the cut: cutting " ABC01 " first would give " AB". Codes shorter than
// three characters come back whole, and a blank code gives an empty extension.
TEST(ConfigPath, TheExtensionIsTheFirstThreeCharactersOfTheTrimmedCode) {
    EXPECT_EQ(archive::Estensione(" ABC01 "), "ABC");
    EXPECT_EQ(archive::Estensione("AB"), "AB");
    EXPECT_EQ(archive::Estensione("  "), "");
}
