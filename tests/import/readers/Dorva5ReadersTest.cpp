/*
 * Tests the readers that load a DORVA5 archive: ReadPath takes the folders from CONF, ReadUser the
 * administrators and ReadCondo the condominiums. They fill one shared archive object and must run
 * in that order, since the folders found first are where the later readers look. The fixture
 * writes a small archive to disk for each test, and scripted dialogs answer and record the
 * messages shown. Administrator names are resolved last, by combining the condominiums with the
 * users read.
 */
#include "import/readers/Dorva5.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace imports::dorva5;
namespace fx = archive_fixture;
using dialogs::Answer;

namespace {

class Dorva5ReadersTest : public ::testing::Test {
protected:
    // Must stay declared before root, whose initializer calls home.path(); members are initialized
    // in order of declaration.
    TempHome home;
    ScriptedDialogs dialogs;
    QString root = QDir(home.path()).filePath("DORVA5");
    ArchivioDorva5 archivio;

    // Writes the archive and reads it as the list load does.
    void Load(const fx::Dorva5& a, const fx::Options& options = {}) {
        fx::Write(root, a, options);
        // ReadPath looks for CONF in this folder, so it has to be set before the first reader
        // runs.
        archivio.Percorsi.PathProgramma = root;
        ASSERT_TRUE(ReadPath(archivio, true));
        // The result is not asserted, so this helper does not itself demand that the
        // administrators were read.
        ReadUser(archivio, true);
        ASSERT_TRUE(ReadCondo(archivio));
    }
    void WriteFile(const QString& relative, const QByteArray& bytes) {
        QFile f(QDir(root).filePath(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList Codes() const {
        QStringList codes;
        for (const auto& c : archivio.Condomini) codes << c.Codice;
        return codes;
    }
};

}  // namespace

TEST_F(Dorva5ReadersTest, ConfOnOneLineOrThreeGivesTheSameFolders) {
    fx::Write(root, fx::Dorva5{});
    // The folder has to exist, because a configured absolute Windows path maps only to folders
    // found under the chosen one and otherwise falls back to it.
    QDir(root).mkpath("AUSILIARIO");
    // The two forms differ in separators, in which item is quoted and in the trailing backslash,
    // and all of that must make no difference.
    for (const QByteArray& conf : {QByteArray("C:\\DORVA5\\DATI\\\r\nC:\\DORVA5\r\n\"C:\\DORVA5\\AUSILIARIO\"\r\n"),
                                  QByteArray("\"C:\\DORVA5\\DATI\",C:\\DORVA5,C:\\DORVA5\\AUSILIARIO\r\n")}) {
        WriteFile("CONF", conf);
        // A new archive for each form, so the second pass cannot succeed with folders left by the
        // first.
        ArchivioDorva5 a;
        a.Percorsi.PathProgramma = root;
        EXPECT_TRUE(ReadPath(a, true));
        EXPECT_EQ(a.Percorsi.PathDati, QDir(root).filePath("DATI"));
        EXPECT_EQ(a.Percorsi.PathProgramma, root);
        EXPECT_EQ(a.Percorsi.PathAusiliario, QDir(root).filePath("AUSILIARIO"));
    }
}

// Each read starts from the chosen folder: what the file does not name is
// that folder, never a folder of the archive read before.
TEST_F(Dorva5ReadersTest, ConfWithFewerItemsLeavesTheRestAtTheChosenFolder) {
    fx::Write(root, fx::Dorva5{});
    // The first file names two folders and leaves out the auxiliary one; the second is empty, so
    // the data folder falls back to the root as well.
    for (const auto& [conf, dati] : {std::pair{QByteArray("C:\\DORVA5\\DATI\\,C:\\DORVA5\\\r\n"), QDir(root).filePath("DATI")},
                                     std::pair{QByteArray(), root}}) {
        WriteFile("CONF", conf);
        // Stale values are put in on purpose: a reader that only overwrote what CONF names would
        // leave them and fail the checks below.
        archivio.Percorsi = {"dati prima", root, "ausiliario prima"};
        EXPECT_TRUE(ReadPath(archivio, true));
        EXPECT_EQ(archivio.Percorsi.PathDati, dati);
        EXPECT_EQ(archivio.Percorsi.PathProgramma, root);
        EXPECT_EQ(archivio.Percorsi.PathAusiliario, root);
    }
}

TEST_F(Dorva5ReadersTest, AMissingConfIsReportedOnlyWhenAskedAndChangesNothing) {
    // The program folder exists but holds no CONF, so what is missing is the file and not the
    // folder.
    archivio.Percorsi = {"dati", home.path(), "aus"};
    EXPECT_FALSE(ReadPath(archivio, false));
    EXPECT_TRUE(dialogs.shown().empty());
    dialogs.answer(Answer::Ok);
    EXPECT_FALSE(ReadPath(archivio, true));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8("ATTENZIONE!\nNon è stato possibile individuare il file di configurazione del programma DORVA5"));
    EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Critical);
    EXPECT_EQ(dialogs.shown()[0].title, "Hydrova");
    // The data folder set before both failed reads is still there, so the failure came before any
    // reset to the chosen folder.
    EXPECT_EQ(archivio.Percorsi.PathDati, "dati");
}

TEST_F(Dorva5ReadersTest, SubfoldersAreTheCondominiumsAndTheirCodesGiveTheExtension) {
    fx::Dorva5 a;
    a.Condomini = {{.Codice = "AAA01", .Denominazione = "Primo"}, {.Codice = "BBB02", .Denominazione = "Secondo"},
                   {.Codice = "LUNGHISSIMO", .Denominazione = "Troppo lungo"}, {.Codice = "CCC03", .dordati = false}};
    Load(a, {.lowerCaseNames = true});
    // A plain file beside the subfolders must not become a condominium.
    QFile(QDir(root).filePath("DATI/file.txt")).open(QIODevice::WriteOnly);
    // Reading again into the same archive replaces the list: four codes follow, not eight.
    ASSERT_TRUE(ReadCondo(archivio));
    // Codes are fixed at eight characters, so short ones are padded and LUNGHISSIMO is cut to
    // LUNGHISS. Its data is then looked up under the cut name, which matches no folder.
    EXPECT_EQ(Codes(), QStringList({"AAA01   ", "BBB02   ", "CCC03   ", "LUNGHISS"}));
    EXPECT_EQ(archivio.Condomini[0].Denominazione.trimmed(), "Primo");
    EXPECT_EQ(archivio.Condomini[1].Denominazione.trimmed(), "Secondo");
    EXPECT_EQ(archivio.Condomini[2].Indirizzo, QString(40, ' ')) << "no DORDATI: the code alone";
    EXPECT_EQ(archivio.Condomini[3].Denominazione, QString(40, ' ')) << "a shortened name finds no folder";
}

TEST_F(Dorva5ReadersTest, DordatiFieldsAreCutThenLoseTheirQuotes) {
    fx::Dorva5 a;
    // Each value tests one side of its width: the address has 45 characters for 40, the tax code
    // 17 for 16, and the administrator number 1 for 2.
    a.Condomini = {{.Codice = "ABC01", .Denominazione = "Condominio \"Aurora\"", .Indirizzo = QString(45, 'x'),
                    .CapComuneProvincia = "20121 Milano MI", .CodiceFiscale = "80012345678901234", .NumeroAmministratore = "1"}};
    Load(a);
    // value(0) returns a default record when the list is empty, so a failed load shows up as
    // failed comparisons instead of an access outside the list.
    const CondominioDorva5& c = archivio.Condomini.value(0);
    EXPECT_EQ(c.Denominazione, QString("Condominio Aurora").leftJustified(40));
    EXPECT_EQ(c.Indirizzo, QString(40, 'x'));
    EXPECT_EQ(c.CodiceFiscale, "8001234567890123");
    EXPECT_EQ(c.NumeroAmministratore, "1 ");
}

// With two administrators only the numbers 1 and 2 give a name; 3 is beyond the list, 0 lies
// before the first and x is no number, so all three give a blank.
TEST_F(Dorva5ReadersTest, TheAdministratorColumnNamesOnlyAdministratorsRead) {
    fx::Dorva5 a;
    a.Amministratori = QStringList{"Studio Bianchi", "Rag. Verdi"};
    // The code ends in the same character as the number, so the order by folder name tells which
    // result belongs to which number.
    for (const char* n : {"1", "2", "3", "0", "x"}) a.Condomini << fx::CondominioD5{.Codice = QString("C0") + n, .NumeroAmministratore = n};
    Load(a);
    QStringList names;
    for (const auto& c : archivio.Condomini) names << Amministratore(archivio, c).trimmed();
    EXPECT_EQ(names, QStringList({"", "Studio Bianchi", "Rag. Verdi", "", ""}));  // C00, C01, C02, C03, C0x
}

TEST_F(Dorva5ReadersTest, WithoutUserEveryAdministratorIsBlank) {
    fx::Dorva5 a;
    // No list at all, as opposed to an empty one, makes the fixture leave out the user file.
    a.Amministratori = std::nullopt;
    a.Condomini = {{.Codice = "ABC01", .NumeroAmministratore = "1"}};
    fx::Write(root, a);
    archivio.Percorsi.PathProgramma = root;
    ASSERT_TRUE(ReadPath(archivio, false));
    EXPECT_FALSE(ReadUser(archivio, false));
    EXPECT_TRUE(dialogs.shown().empty());
    dialogs.answer(Answer::Ok);
    EXPECT_FALSE(ReadUser(archivio, true));
    EXPECT_EQ(dialogs.messages().value(0), QString::fromUtf8("ATTENZIONE!\nNon è stato possibile individuare il file degli utenti (amministratori)"));
    ASSERT_TRUE(ReadCondo(archivio));
    // The condominium names administrator 1, but with no users read the lookup gives an empty name
    // instead of failing.
    EXPECT_EQ(Amministratore(archivio, archivio.Condomini[0]), "");
}

TEST_F(Dorva5ReadersTest, AUserFileShortOfItsCountFailsOnTerminaAndReadsWhatIsThereOnIgnora) {
    fx::Dorva5 a;
    a.Amministratori = QStringList{"Studio Bianchi", "Rag. Verdi"};
    // The header counts one administrator more than the file holds, which the reader's count check
    // reports.
    fx::Write(root, a, {.extraCount = 1});
    archivio.Percorsi.PathProgramma = root;
    ASSERT_TRUE(ReadPath(archivio, false));

    dialogs.answer(Answer::Abort);
    // The false argument silences only the report of a missing file; the count error still raises
    // its dialog and needs an answer.
    EXPECT_FALSE(ReadUser(archivio, false)) << "a reader left by Termina reports failure";
    EXPECT_TRUE(dialogs.messages().value(0).contains("Nel modulo 'ReadUser'"));

    dialogs.answer(Answer::Ignore);
    EXPECT_TRUE(ReadUser(archivio, false));
    // Administrator n is stored at index n, so two records make a list of three, with index 0
    // ahead of the first.
    ASSERT_EQ(archivio.Utenti.size(), 3);
    EXPECT_EQ(archivio.Utenti[2].Nominativo.trimmed(), "Rag. Verdi");
}
