#include "ImportFixture.h"

#include "data/ErrInfo.h"
#include "data/ui/ChildForm.h"
#include "import/archive/Folders.h"
#include "import/ui/Registrazione.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

using dialogs::Answer;
using dialogs::Icon;
using imports::Tipo;

namespace {

// Compared whole with the text shown. It goes through fromUtf8 because of the accented letter.
const QString kConfMancante = QString::fromUtf8("ATTENZIONE!\nNon è stato possibile individuare il file"
                                                " di configurazione del programma DORVA5");

// Makes the read of every archive file of that name fail as an unreadable file does.
class FailingRead : public archive::ArchiveFileReader {
public:
    // Takes a bare file name, without a folder.
    explicit FailingRead(QString name) : name_(std::move(name)) {}
    QByteArray Read(const QString& path) override {
        // The folder is ignored and so is letter case, so "conf" and "CONF" both fail wherever
        // they lie.
        if (QFileInfo(path).fileName().compare(name_, Qt::CaseInsensitive) == 0)
            data::Raise(data::errs::PathFileAccessError, path);
        // Other files are read normally. The qualified call is needed, since a plain Read would
        // call this override again without end.
        return ArchiveFileReader::Read(path);
    }

private:
    QString name_;
};

}  // namespace

TEST_F(ImportTest, TheWindowsOpenOnTheirDefaultFolderWithTheListSortedByCode) {
    // Written in reverse order, so that the sorted list cannot come from the order in the archive.
    ScriviDorva5({"BBB02", "AAA01"});
    ScriviHydrova5({"PIN07"});
    struct Caso {
        Tipo tipo;
        const char* caption;
        const char* folder;
        QStringList lista;
    };
    // Codes are listed padded to eight characters, "AAA01" with three blanks after it, so
    // comparisons with the list must include them.
    for (const Caso& caso : {Caso{Tipo::Dorva5, "Importa archivi da DORVA5", "DORVA5", {"AAA01   ", "BBB02   "}},
                             Caso{Tipo::Hydrova5, "Importa archivi da HYDROVA5", "HYDROVA5", {"PIN07   "}}}) {
        // Apri replaces the window made before, so this reference holds for one round, and after
        // the loop the fixture's window is the Hydrova5 one.
        imports::frmHydImporta& w = Apri(caso.tipo);
        EXPECT_EQ(w.windowTitle(), caso.caption);
        EXPECT_EQ(w.txtPath->text(), Home(caso.folder));
        EXPECT_EQ(Lista(), caso.lista);
        EXPECT_EQ(w.lvwCondominio->topLevelItem(0)->text(1).trimmed(), "Via " + caso.lista[0].trimmed());
        EXPECT_FALSE(w.cmdImporta->isEnabled());
        EXPECT_TRUE(w.fgReport->isHidden());
        // The supplier box exists in the Hydrova5 window alone; for Dorva5 the pointer is null and
        // must not be followed.
        EXPECT_EQ(w.txtFornitore != nullptr, caso.tipo == Tipo::Hydrova5);
    }
    EXPECT_EQ(window->txtFornitore->text(), "ACEA");
    // Selecting first lets the typing replace "ACEA". Of the 55 letters typed, the first 50 are
    // kept.
    window->txtFornitore->selectAll();
    QTest::keyClicks(window->txtFornitore, QString(55, QLatin1Char('F')));
    EXPECT_EQ(window->txtFornitore->text(), QString(50, QLatin1Char('F')));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ImportTest, AMissingConfigurationIsToldOnOpeningOnlyAndEmptiesTheList) {
    // The archive lies in another folder, so the default one has no configuration when the window
    // opens.
    ScriviDorva5({"AAA01"}, Home("ALTRO"));
    // Queued before Apri, because the message appears while the window loads.
    dialogs.answer(Answer::Ok);
    imports::frmHydImporta& w = Apri(Tipo::Dorva5);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, kConfMancante);
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Critical);
    EXPECT_EQ(dialogs.shown()[0].title, "Hydrova");
    EXPECT_TRUE(Lista().isEmpty());

    w.txtPath->setText(Home("ALTRO"));
    EXPECT_EQ(Lista(), QStringList{"AAA01   "});
    Spunta({"AAA01"});
    EXPECT_TRUE(w.cmdImporta->isEnabled());
    w.txtPath->setText(Home("NESSUNO"));  // typed: reloaded at every change, without messages
    EXPECT_TRUE(Lista().isEmpty());
    // A missing configuration disables the button, unlike an archive that is found but holds no
    // condominiums.
    EXPECT_FALSE(w.cmdImporta->isEnabled());
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

// A folder whose configuration names no data folder lists its own
// subfolders, never the condominiums of the archive listed before it.
TEST_F(ImportTest, EachFolderTypedListsOnlyItsOwnArchive) {
    ScriviDorva5({"AAA01"});
    // mkpath also creates the parent folder, which the configuration file below needs in order to
    // be opened for writing.
    QDir(Home("ALTRO")).mkpath("BBB02");
    QFile conf(QDir(Home("ALTRO")).filePath("CONF"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // Left with no content, the file exists but names no data folder.
    conf.close();
    imports::frmHydImporta& w = Apri(Tipo::Dorva5);
    EXPECT_EQ(Lista(), QStringList{"AAA01   "});
    w.txtPath->selectAll();
    // Each key reloads the list, so many incomplete paths are tried on the way. None of them may
    // show a message, nor leave AAA01 in the list.
    QTest::keyClicks(w.txtPath, Home("ALTRO"));
    EXPECT_EQ(Lista(), QStringList{"BBB02   "});
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ImportTest, AnEmptyListLeavesImportaAsItWasAndAsksForACondominium) {
    ScriviDorva5({"AAA01"});
    // This archive has a configuration but no condominiums, so the reload succeeds with an empty
    // list.
    ScriviDorva5({}, Home("VUOTO"));
    imports::frmHydImporta& w = Apri(Tipo::Dorva5);
    Spunta({"AAA01"});
    w.txtPath->setText(Home("VUOTO"));
    EXPECT_TRUE(Lista().isEmpty());
    // The tick has gone with its row, yet the button stays enabled. This has to hold before the
    // click, since clicking a disabled button does nothing.
    ASSERT_TRUE(w.cmdImporta->isEnabled());
    dialogs.answer(Answer::Ok);
    w.cmdImporta->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Selezionare almeno un condominio presente nella lista");
    EXPECT_EQ(dialogs.shown()[0].title, "Importa archivi da DORVA5");
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Information);
    EXPECT_TRUE(passi.chiamate.isEmpty());
}

TEST_F(ImportTest, TheAdministratorColumnIsBlankForANumberThatNamesNoAdministrator) {
    archive_fixture::Dorva5 a;
    // The number in a condominium counts from 1, so "2" gives Studio Verdi. With two names, "3" is
    // past the end, "0" before the start and "x" no number: all three leave the column blank.
    a.Amministratori = QStringList{"Studio Bianchi", "Studio Verdi"};
    using archive_fixture::CondominioD5;
    for (const auto& [codice, numero] : {std::pair{"AAA01", "2"}, std::pair{"BBB02", "3"}, std::pair{"CCC03", "0"}, std::pair{"DDD04", "x"}})
        a.Condomini.append(Record<CondominioD5>(codice, &CondominioD5::NumeroAmministratore, numero));
    archive_fixture::Write(Home("DORVA5"), a);
    imports::frmHydImporta& w = Apri(Tipo::Dorva5);
    QStringList nomi;
    // Rows are sorted by code, so rows 0 to 3 match the order of the pairs above.
    for (int i = 0; i < 4; ++i) nomi << w.lvwCondominio->topLevelItem(i)->text(2).trimmed();
    EXPECT_EQ(nomi, (QStringList{"Studio Verdi", "", "", ""}));
}

TEST_F(ImportTest, AColumnHeaderSortsTheListByThatColumnAsTextWithoutRegardToCase) {
    archive_fixture::Dorva5 a;
    using archive_fixture::CondominioD5;
    // A comparison by case would put the lower-case "via Roma" last. Without it, Appia comes
    // before Roma, and "Viale" follows both because a blank sorts before "l".
    for (const auto& [codice, indirizzo] : {std::pair{"AAA01", "via Roma"}, std::pair{"BBB02", "Via Appia"}, std::pair{"CCC03", "Viale Mazzini"}})
        a.Condomini.append(Record<CondominioD5>(codice, &CondominioD5::Indirizzo, indirizzo));
    archive_fixture::Write(Home("DORVA5"), a);
    imports::frmHydImporta& w = Apri(Tipo::Dorva5);
    w.lvwCondominio->header()->sectionClicked(1);
    EXPECT_EQ(Lista(), (QStringList{"BBB02   ", "AAA01   ", "CCC03   "}));
    // The added blank makes the text differ, as setting an equal text would signal no change and
    // reload nothing.
    w.txtPath->setText(w.txtPath->text() + " ");  // a reload keeps the order chosen
    EXPECT_EQ(Lista(), (QStringList{"BBB02   ", "AAA01   ", "CCC03   "}));
}

TEST_F(ImportTest, SelectAllAndNoneDecideImporta) {
    ScriviDorva5({"AAA01", "BBB02"});
    imports::frmHydImporta& w = Apri(Tipo::Dorva5);
    w.cmdSeleziona->click();
    EXPECT_EQ(w.Lista_ContaSelezionati(), 2);
    EXPECT_TRUE(w.cmdImporta->isEnabled());
    w.cmdDeseleziona->click();
    EXPECT_EQ(w.Lista_ContaSelezionati(), 0);
    EXPECT_FALSE(w.cmdImporta->isEnabled());
    w.lvwCondominio->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(w.cmdImporta->isEnabled());
    // Ticking a row also makes it the current one.
    EXPECT_EQ(w.lvwCondominio->currentItem(), w.lvwCondominio->topLevelItem(1));
}

TEST_F(ImportTest, TheChosenConfigurationFileSetsThePathToExactlyItsFolder) {
    // The parent folder's name begins with the same letters as the configuration file, so cutting
    // the path at their first occurrence would give the wrong folder.
    const QString folder = QDir(Home("Conferenze")).filePath("DORVA5");
    ScriviDorva5({"AAA01"}, folder);
    // The lower-case name checks that the file is found without regard to case.
    QFile::rename(QDir(folder).filePath("CONF"), QDir(folder).filePath("conf"));
    dialogs.answer(Answer::Ok);  // no CONF in the default folder
    imports::frmHydImporta& w = Apri(Tipo::Dorva5);
    dialogs.answerOpenFile(QDir(folder).filePath("conf"));
    w.cmdApri->click();
    EXPECT_EQ(w.txtPath->text(), folder);
    EXPECT_EQ(Lista(), QStringList{"AAA01   "});
    const auto asked = dialogs.shown(dialogs::ScriptedDialogService::Kind::OpenFile);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].defaultText, "CONF");

    dialogs.answerOpenFile(QString());  // cancelled: nothing changes
    w.cmdApri->click();
    EXPECT_EQ(w.txtPath->text(), folder);
}

TEST_F(ImportTest, AReadThatFailsEndedWithTerminaEmptiesTheList) {
    // The failure is tried both in the configuration and in a data file; either way the whole list
    // goes, not just part of it.
    for (const char* file : {"CONF", "DORDATI.BBB"}) {
        SCOPED_TRACE(file);
        ScriviDorva5({"AAA01", "BBB02"});
        imports::frmHydImporta& w = Apri(Tipo::Dorva5);
        Spunta({"AAA01"});
        FailingRead failing{QString::fromLatin1(file)};
        // Installed after Apri, so that opening reads normally. Declared after the reader, it is
        // destroyed before it and ends with the round, which lets the next Apri succeed.
        platform::Installation<archive::ArchiveFileReader> installed{archive::SetArchiveFileReader, &failing};
        dialogs.answer(Answer::Abort);
        // The slash changes the text, which forces a reload, but still names the same folder.
        w.txtPath->setText(w.txtPath->text() + "/");
        EXPECT_TRUE(Lista().isEmpty());
        EXPECT_FALSE(w.cmdImporta->isEnabled());
        const auto boxes = dialogs.shown(dialogs::ScriptedDialogService::Kind::Message);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].buttons, dialogs::Buttons::AbortRetryIgnore);
        // Clears the record, so that the next round again counts exactly one box.
        dialogs.clear();
    }
}

TEST_F(ImportTest, TheHourAndMinuteBytesReadAsText) {
    ScriviDorva5({});
    // Each character's code is the number itself: 8 and 30 give "8:30", with no leading zero on
    // the hour.
    EXPECT_EQ(Apri(Tipo::Dorva5).Importa_CnvOraHMInHHMM(QString(QChar(8)) + QChar(30)), "8:30");
}

TEST_F(ImportTest, OnlyAnImportWithEveryStepRegistersAndOpensAloneOverTheMainWindow) {
    ScriviDorva5({"AAA01"});
    imports::PassiImportazione incompleti = passi.Passi();
    // One set of steps with a single step removed serves both calls, so the different results come
    // from the type alone.
    incompleti.Passi.erase(imports::Passo::Importa_Lettura);
    EXPECT_TRUE(imports::RegistraImportazione(Tipo::Dorva5, incompleti));  // DORVA5 calls no reading step
    EXPECT_FALSE(imports::RegistraImportazione(Tipo::Hydrova5, incompleti));
    EXPECT_FALSE(windows.IsRegistered("frmHydImportaHydrova5"));

    data::ChildForm other;
    other.show();
    dialogs.answer(Answer::Ok);
    // Open returns true here although the window is refused with a message, and true again when it
    // opens. The result therefore cannot tell the two apart, which is why the flag below is
    // needed.
    EXPECT_TRUE(windows.Open("frmHydImportaDorva5", data::OpenKind::Modal));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Chiudere le altre finestre attive");
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Information);
    EXPECT_EQ(dialogs.shown()[0].title, "Hydrova");

    other.hide();
    bool shown = false;
    // A modal Open does not return until its window closes. The timer, queued beforehand, fires
    // inside that wait, notes which window is modal and closes it; without it the test would hang.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        shown = modal && modal->objectName() == "frmHydImportaDorva5";
        if (modal) modal->close();
    });
    EXPECT_TRUE(windows.Open("frmHydImportaDorva5", data::OpenKind::Modal));
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(ImportTest, WithoutACurrentAdministratorNothingRuns) {
    ScriviDorva5({"AAA01"});
    imports::frmHydImporta& w = Apri(Tipo::Dorva5);
    // No id, an asterisk and an id without an administrator must all be refused in the same way.
    for (const QString& id : {QString(), QStringLiteral("*"), QStringLiteral("999")}) {
        // Changed while the window is open, which works because the administrator is looked up at
        // the click.
        registry::frmAnaAmministratore().IdAmministratore = id;
        dialogs.answer(Answer::Ok);
        Importa({"AAA01"});
        ASSERT_EQ(dialogs.shown().size(), 1u) << id.toStdString();
        EXPECT_EQ(dialogs.shown()[0].text, "ATTENZIONE! Nessun amministratore corrente: aprire prima un condominio.");
        EXPECT_EQ(dialogs.shown()[0].icon, Icon::Information);
        dialogs.clear();
    }
    // The refusal comes before the first step and before the report is shown, and the window can
    // still be closed.
    EXPECT_TRUE(passi.chiamate.isEmpty());
    EXPECT_TRUE(w.fgReport->isHidden());
    EXPECT_TRUE(w.cmdChiudi->isEnabled());
}
