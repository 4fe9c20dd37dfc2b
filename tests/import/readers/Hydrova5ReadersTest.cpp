/*
 * Writes small HYDROVA5 archives into a temporary home and checks what the readers make of them:
 * the condominium list, the administrator's name, the program's configuration and the unit files
 * of a condominium. Load runs the readers in the order ReadPath, ReadUser, ReadCondo on one shared
 * ArchivioHydrova5, and the tests then compare its fields or call a reader again. Message boxes go
 * through ScriptedDialogs, so a test can queue answers and read the texts shown.
 */
#include "import/readers/Hydrova5.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace imports::hydrova5;
namespace fx = archive_fixture;

namespace {

class Hydrova5ReadersTest : public ::testing::Test {
protected:
    TempHome home;
    ScriptedDialogs dialogs;
    QString root = QDir(home.path()).filePath("HYDROVA5");
    ArchivioHydrova5 archivio;

    void Load(const fx::Hydrova5& a, const fx::Options& options = {}) {
        fx::Write(root, a, options);
        archivio.Percorsi.PathProgramma = root;
        ASSERT_TRUE(ReadPath(archivio, true));
        ReadUser(archivio, true);
        ASSERT_TRUE(ReadCondo(archivio));
    }
};

}  // namespace

TEST_F(Hydrova5ReadersTest, DorvaItemsOnOneLineKeepAQuotedComma) {
    fx::Hydrova5 a;
    a.Condomini = {{.Codice = "ABC01"}};
    Load(a);
    // The file is overwritten after Load, so only the second ReadCondo sees this one-line form;
    // its extension is the first three characters of the code.
    QFile f(QDir(root).filePath("DATI/ABC01/DORVA.ABC"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"Condominio, I Pini\",Via dei Pini 7,00135 Roma RM,80012345678\r\n");
    f.close();
    ASSERT_TRUE(ReadCondo(archivio));
    const CondominioHydrova5& c = archivio.Condomini.value(0);
    // The 18 characters are padded with 7 blanks to the fixed width of 25.
    EXPECT_EQ(c.Denominazione, QString("Condominio, I Pini").leftJustified(25));
    EXPECT_EQ(c.Indirizzo.trimmed(), "Via dei Pini 7");
    EXPECT_EQ(c.CapComuneProvincia.trimmed(), "00135 Roma RM");
    EXPECT_EQ(c.CodiceFiscale.trimmed(), "80012345678");
}

TEST_F(Hydrova5ReadersTest, LongNamesAreCutTo25AndAFolderWithoutDorvaKeepsItsCode) {
    fx::Hydrova5 a;
    a.Condomini = {{.Codice = "ABC01", .Denominazione = "Supercondominio Residenziale Aurora"}, {.Codice = "XYZ02", .dorva = false}};
    Load(a);
    ASSERT_EQ(archivio.Condomini.size(), 2);
    // Supercondominio (15), a blank and Residenzi (9) make 25.
    EXPECT_EQ(archivio.Condomini[0].Denominazione, "Supercondominio Residenzi");
    EXPECT_EQ(archivio.Condomini[0].Denominazione.size(), 25);
    EXPECT_EQ(archivio.Condomini[1].Codice, "XYZ02   ");
    EXPECT_EQ(archivio.Condomini[1].Indirizzo, QString(25, ' '));
}

TEST_F(Hydrova5ReadersTest, AOneLineConfOpGivesTheNameWithoutAMessage) {
    fx::Hydrova5 a;
    a.Amministratore = QStringList{"\"Studio\" Bianchi"};
    Load(a);
    EXPECT_EQ(archivio.AmministratoreArchivio.Nominativo, QString("Studio Bianchi").leftJustified(40));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Hydrova5ReadersTest, AMissingConfOpKeepsTheAdministrator) {
    fx::Hydrova5 a;
    a.Amministratore = std::nullopt;
    fx::Write(root, a);
    archivio.Percorsi.PathProgramma = root;
    // A value set beforehand shows whether the failed ReadUser touches the field.
    archivio.AmministratoreArchivio.Nominativo = "prima";
    ASSERT_TRUE(ReadPath(archivio, false));
    EXPECT_FALSE(ReadUser(archivio, false));
    EXPECT_EQ(archivio.AmministratoreArchivio.Nominativo, "prima");
}

TEST_F(Hydrova5ReadersTest, AMissingConfYhNamesTheProgram) {
    // No archive is written here, so the configuration file cannot be found.
    archivio.Percorsi.PathProgramma = home.path();
    dialogs.answer(dialogs::Answer::Ok);
    EXPECT_FALSE(ReadPath(archivio, true));
    EXPECT_EQ(dialogs.messages().value(0),
              QString::fromUtf8("ATTENZIONE!\nNon è stato possibile individuare il file di configurazione del programma HYDROVA5"));
}

TEST_F(Hydrova5ReadersTest, ScanListsTheUnitFilesOfTheCondominium) {
    fx::Hydrova5 a;
    a.Condomini = {{.Codice = "ABC01", .Scale = {{'A', '1', {}}, {'B', '2', {}}}}, {.Codice = "DEF02"}};
    Load(a, {.lowerCaseNames = true});
    EXPECT_TRUE(ScanArchivioUI(archivio, "ABC01"));
    EXPECT_EQ(archivio.FileArchivio, QStringList({"arc1a1.abc", "arc1b2.abc"}));
    // The second scan must also drop the two names that the first one left in FileArchivio.
    EXPECT_FALSE(ScanArchivioUI(archivio, "DEF02"));
    EXPECT_TRUE(archivio.FileArchivio.isEmpty());
}
