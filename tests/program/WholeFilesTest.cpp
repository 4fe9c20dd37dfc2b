#include "support/FileSizeLimit.h"
#include "support/PrintedReports.h"
#include "support/ProgramFixture.h"
#include "support/XlsxReadBack.h"

#include "platform/settings/Keys.h"
#include "platform/settings/Options.h"
#include "platform/settings/Store.h"
#include "reports/ReportStyles.h"
#include "shell/frmMain.h"
#include "shell/frmOpzioni.h"
#include "shell/frmPassword.h"
#include "shell/frmSceltaCondominio.h"
#include "tools/KeptWorkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <functional>
#include <sys/stat.h>

// Every file the program writes beside the database, written while the disk
// takes no more bytes: the file already there keeps every byte and its mode,
// the user is told once, under the procedure that wrote, which file it was,
// and the program goes on as the user asked; nothing is opened or said to be
// written.
namespace {

using dialogs::Answer;
using Kind = dialogs::ScriptedDialogService::Kind;

QByteArray Read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& file, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

mode_t Mode(const QString& file) {
    struct stat info {};
    return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

void SetMode(const QString& file, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0); }

// The error box of a trapped error, as the user reads it.
QString ErrorBox(const QString& error, const QString& source, const QString& procedure) {
    return QStringLiteral("ERRORE '%1'\r\rGenerato da %2,\rNel modulo '%3'.").arg(error, source, procedure);
}

QString DiskFull(const QString& file, const QString& procedure) {
    return ErrorBox(QStringLiteral("61 Disco pieno: ") + file, QStringLiteral("Hydrova"), procedure);
}

// The spreadsheet library's own temporary files meet the full disk first.
const QString kBookNotWritten = ErrorBox(QStringLiteral("75 Errore di accesso al percorso/file"),
                                         QStringLiteral("XlsxWriter"), QStringLiteral("Invia a Excel"));

QString ExportFolder(const TempHome& home) { return QDir(home.path()).filePath(QStringLiteral("esportazioni")); }

// A report's preview built as the user asks for it: the window opened from
// its menu, Enter on its selection tree.
void BuildReport(UserDriver& user, const char* name) {
    QWidget* window = ReportNamed(name).Open(user);
    ASSERT_TRUE(window);
    ReportNamed(name).Answer(user);
    ASSERT_TRUE(EnterOnTree(*window));
}

struct Writer {
    const char* name;
    // The file the command writes, and what the user left there before.
    std::function<QString(const TempHome&)> file;
    QByteArray before;
    // What the user does first, with room on the disk; then the command the
    // full disk meets, its boxes answered in turn, the error box with Termina.
    std::function<void(ProgramFixture&, UserDriver&)> ready;
    std::function<void(ProgramFixture&, UserDriver&)> command;
    // The boxes the user sees, the error box first.
    std::function<QStringList(const TempHome&)> boxes;
    // How the program goes on.
    std::function<void(ProgramFixture&, UserDriver&)> after = {};
    // Whether it goes on to hand a file to the desktop.
    bool opens = false;
};

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

QString MakersFile(const TempHome&) { return settings::SettingsFile(settings::App::Maker); }

// A report built to be exported to the file, the save dialog's folder the
// file's already, so that the dialog itself writes no setting.
void ReadyToExport(UserDriver& user, const QString& file) {
    BuildReport(user, "Tabulato");
    settings::SaveSetting(settings::keys::ShowSaveFile + QFileInfo(file).suffix(), QFileInfo(file).path());
}

void Esporta(UserDriver& user, const QString& file, const char* item) {
    user.Dialogs().answerSaveFile(file).answer(Answer::Abort);
    ASSERT_TRUE(user.Menu(QStringLiteral("File > ") + QString::fromUtf8(item)));
}

const Writer kWriters[] = {
    {"OpzioniSalva", MakersFile, {},
     [](ProgramFixture&, UserDriver&) {},
     [](ProgramFixture&, UserDriver& user) {
         UserDriver::WhenShown<shell::frmOpzioni>([](shell::frmOpzioni& options) {
             ASSERT_TRUE(UserDriver::ClickTab(options, QStringLiteral("Stampa")));
             const QString refresh = QStringLiteral("Aggiorna automaticamente l'anteprima dopo ogni modifica");
             ASSERT_TRUE(UserDriver::Click(UserDriver::Button(options, refresh)));
             ASSERT_TRUE(UserDriver::Click(UserDriver::Button(options, QStringLiteral("Salva"))));
             // The window stays as the user left it, its options applied for this session.
             EXPECT_TRUE(options.isVisible());
             EXPECT_FALSE(settings::OptionValues::IsTrue(settings::Options().ReportRefresh));
             ASSERT_TRUE(UserDriver::Click(UserDriver::Button(options, QStringLiteral("Annulla"))));
         });
         user.Dialogs().answer(Answer::Abort);
         ASSERT_TRUE(user.Menu(QStringLiteral("Strumenti > Opzioni...")));
     },
     [](const TempHome& home) { return QStringList{DiskFull(MakersFile(home), "Opzioni_Save")}; }},
    {"SceltaCondominioApri", [](const TempHome&) { return settings::SettingsFile(settings::App::Product); }, {},
     [](ProgramFixture&, UserDriver&) {
         // As the user wrote it by hand: Apri writes the id again, unquoted.
         const QString id = settings::GetSetting(settings::keys::UltimoCondominio, settings::App::Product);
         Write(settings::SettingsFile(settings::App::Product),
               "[Hydrova]\nUltimoCondominio = \"" + id.toUtf8() + "\"\n");
     },
     [](ProgramFixture&, UserDriver& user) {
         UserDriver::WhenShown<shell::frmSceltaCondominio>([](shell::frmSceltaCondominio& chooser) {
             ASSERT_TRUE(UserDriver::Click(UserDriver::Button(chooser, QStringLiteral("Apri"))));
         });
         user.Dialogs().answer(Answer::Abort);
         ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Scelta condominio")));
     },
     [](const TempHome&) {
         return QStringList{DiskFull(settings::SettingsFile(settings::App::Product), "cmdApri_Click")};
     },
     [](ProgramFixture& program, UserDriver& user) {
         // The chooser opened the condominium all the same.
         EXPECT_EQ(dynamic_cast<shell::frmMain&>(user.Main()).IdCondominio(),
                   program.First(QStringLiteral("SELECT [Id Condominio] FROM Ana_Condominio")));
         EXPECT_EQ(UserDriver::ModalWindow(), nullptr);
     }},
    {"PasswordDiAccesso", MakersFile, {},
     [](ProgramFixture&, UserDriver&) {},
     [](ProgramFixture&, UserDriver& user) {
         UserDriver::WhenShown<shell::frmPassword>([](shell::frmPassword& window) {
             UserDriver::Type(UserDriver::Field(window, QStringLiteral("txtPassword")), QStringLiteral("segreta"));
             UserDriver::Type(UserDriver::Field(window, QStringLiteral("txtVerifica")), QStringLiteral("segreta"));
             ASSERT_TRUE(UserDriver::Click(UserDriver::Button(window, QStringLiteral("OK"))));
             EXPECT_TRUE(window.isVisible());
             ASSERT_TRUE(UserDriver::Click(UserDriver::Button(window, QStringLiteral("Annulla"))));
         });
         user.Dialogs().answer(Answer::Abort).answer(Answer::Ok);
         ASSERT_TRUE(user.Menu(QStringLiteral("Strumenti > Password di accesso")));
     },
     [](const TempHome& home) {
         return QStringList{DiskFull(MakersFile(home), "cmdOK_Click"), shell::kPasswordNonModificata};
     },
     [](ProgramFixture&, UserDriver&) { EXPECT_EQ(settings::GetSetting(settings::keys::Password), QString()); }},
    {"SalvataggioDellEsportazione", MakersFile, {},
     [](ProgramFixture& program, UserDriver& user) {
         BuildReport(user, "Tabulato");
         QDir().mkpath(ExportFolder(program.home));
     },
     [](ProgramFixture& program, UserDriver& user) {
         user.Dialogs()
             .answerSaveFile(QDir(ExportFolder(program.home)).filePath(QStringLiteral("tabulato.rtf")))
             .answer(Answer::Abort);
         ASSERT_TRUE(user.Menu(QStringLiteral("File > Esporta come RTF...")));
     },
     [](const TempHome& home) { return QStringList{DiskFull(MakersFile(home), "ShowSaveFile")}; },
     [](ProgramFixture& program, UserDriver&) {
         // The export went on with the file chosen, and opened it.
         const QString file = QDir(ExportFolder(program.home)).filePath(QStringLiteral("tabulato.rtf"));
         EXPECT_TRUE(Read(file).startsWith("{\\rtf"));
         ASSERT_EQ(program.desktop.requests().size(), 1u);
         EXPECT_EQ(program.desktop.requests()[0].target, file);
     },
     true},
    {"StiliDellaRipartizione", [](const TempHome&) { return reports::StyleFile(QStringLiteral("Ripartizione")); }, {},
     [](ProgramFixture&, UserDriver& user) {
         ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Stampe > Ripartizione...")));
         ASSERT_TRUE(user.Menu(QStringLiteral("File > Chiudi")));
         ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Stampe > Ripartizione...")));
     },
     [](ProgramFixture&, UserDriver& user) {
         user.Dialogs().answer(Answer::Abort);
         ASSERT_TRUE(user.Menu(QStringLiteral("File > Chiudi")));
     },
     [](const TempHome&) {
         return QStringList{DiskFull(reports::StyleFile(QStringLiteral("Ripartizione")), "StyleSave")};
     },
     [](ProgramFixture&, UserDriver& user) {
         // The next opening reads the styles kept, with no box.
         ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Stampe > Ripartizione...")));
         ASSERT_TRUE(user.Menu(QStringLiteral("File > Chiudi")));
     }},
    {"EsportaComeRtf", [](const TempHome& home) { return QDir(ExportFolder(home)).filePath("tabulato.rtf"); },
     "{\\rtf1 vecchio}\n",
     [](ProgramFixture& program, UserDriver& user) {
         ReadyToExport(user, QDir(ExportFolder(program.home)).filePath("tabulato.rtf"));
     },
     [](ProgramFixture& program, UserDriver& user) {
         Esporta(user, QDir(ExportFolder(program.home)).filePath("tabulato.rtf"), "Esporta come RTF...");
     },
     [](const TempHome& home) {
         return QStringList{DiskFull(QDir(ExportFolder(home)).filePath("tabulato.rtf"), "Anteprima")};
     }},
    {"EsportaComeHtml", [](const TempHome& home) { return QDir(ExportFolder(home)).filePath("tabulato.htm"); },
     "<html>vecchio</html>\n",
     [](ProgramFixture& program, UserDriver& user) {
         ReadyToExport(user, QDir(ExportFolder(program.home)).filePath("tabulato.htm"));
     },
     [](ProgramFixture& program, UserDriver& user) {
         Esporta(user, QDir(ExportFolder(program.home)).filePath("tabulato.htm"), "Esporta come HTML...");
     },
     [](const TempHome& home) {
         return QStringList{DiskFull(QDir(ExportFolder(home)).filePath("tabulato.htm"), "Anteprima")};
     }},
    {"StampaSuFilePdf", [](const TempHome& home) { return QDir(ExportFolder(home)).filePath("tabulato.pdf"); },
     "%PDF-1.4 vecchio\n", [](ProgramFixture&, UserDriver& user) { BuildReport(user, "Tabulato"); },
     [](ProgramFixture& program, UserDriver& user) {
         const QString file = QDir(ExportFolder(program.home)).filePath("tabulato.pdf");
         user.Dialogs().answerPrinter([file](QPrinter& printer) {
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(file);
         });
         user.Dialogs().answer(Answer::Abort);
         ASSERT_TRUE(user.Menu(QStringLiteral("File > Stampa")));
     },
     [](const TempHome& home) {
         return QStringList{DiskFull(QDir(ExportFolder(home)).filePath("tabulato.pdf"), "MenuShell_File")};
     }},
    {"InviaAExcel", [](const TempHome&) { return QDir(tools::DefaultExportFolder()).filePath("Hydrova-prima.xlsx"); },
     "PK vecchio\n",
     [](ProgramFixture&, UserDriver& user) { ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Palazzine"))); },
     [](ProgramFixture&, UserDriver& user) {
         user.Dialogs().answer(Answer::Abort);
         ASSERT_TRUE(user.Menu(QStringLiteral("Record > Invia a Excel")));
     },
     [](const TempHome&) {
         return QStringList{kBookNotWritten};
     },
     [](ProgramFixture&, UserDriver&) {
         // No half book is left beside the one already there.
         EXPECT_EQ(QDir(tools::DefaultExportFolder()).entryList(QDir::Files), QStringList{"Hydrova-prima.xlsx"});
     }},
};

class WholeFilesTest : public ProgramRunTest, public ::testing::WithParamInterface<Writer> {
protected:
    WholeFilesTest() {
        Seed(FillCondominiumWithOneBand);
        shell::frmPasswordState() = {};
    }
    ~WholeFilesTest() override { shell::frmPasswordState() = {}; }
};

TEST_P(WholeFilesTest, OnAFullDiskTheFileKeepsEveryByteAndTheUserIsToldOnce) {
    const Writer& writer = GetParam();
    const QString file = writer.file(home);
    // The user's own file: a settings file as the program left it with a
    // comment added by hand, any other as an earlier run wrote it.
    QByteArray before;
    FileSizeLimit disk;
    std::size_t from = 0;
    EXPECT_EQ(RunProgram([&](shell::frmMain&, UserDriver& user) {
                  writer.ready(*this, user);
                  if (!writer.before.isEmpty()) Write(file, writer.before);
                  if (file.endsWith(QStringLiteral(".ini"))) Write(file, Read(file) + "; scritto a mano\n");
                  ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
                  SetMode(file, 0640);
                  before = Read(file);
                  from = dialogs.shown().size();
                  // The disk has room again once the user reads the box.
                  dialogs.onMessage([&disk](const auto&) { disk.Lift(); });
                  disk.Set(0);
                  writer.command(*this, user);
                  disk.Lift();
                  EXPECT_EQ(Read(file).toStdString(), before.toStdString()) << "the file right after the command";
                  if (writer.after) writer.after(*this, user);
              }),
              0);
    EXPECT_EQ(Read(file).toStdString(), before.toStdString());
    EXPECT_EQ(Mode(file), 0640u);
    QStringList boxes;
    for (std::size_t i = from; i < dialogs.shown().size(); ++i)
        if (dialogs.shown()[i].kind == Kind::Message) boxes << dialogs.shown()[i].text;
    EXPECT_EQ(boxes, writer.boxes(home));
    if (!writer.opens) {
        EXPECT_TRUE(desktop.requests().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, WholeFilesTest, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

using WrittenFilesTest = ProgramRunTest;

// Invia a Excel on a full disk, answered Riprova once the user has freed
// room: the book is written and handed to the desktop.
TEST_F(WrittenFilesTest, InviaAExcelAnsweredRiprovaOnceThereIsRoomWritesTheBook) {
    SeedCondominium();
    FileSizeLimit disk;
    EXPECT_EQ(RunProgram([&](shell::frmMain&, UserDriver& user) {
                  ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Palazzine")));
                  dialogs.answer(Answer::Retry).onMessage([&disk](const auto&) { disk.Lift(); });
                  disk.Set(0);
                  ASSERT_TRUE(user.Menu(QStringLiteral("Record > Invia a Excel")));
              }),
              0);
    EXPECT_EQ(dialogs.messages(), QStringList{kBookNotWritten});
    ASSERT_EQ(desktop.requests().size(), 1u);
    const QString book = desktop.requests()[0].target;
    EXPECT_EQ(QFileInfo(book).path(), tools::DefaultExportFolder());
    const QList<ReadSheet> sheets = ReadXlsx(book);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_FALSE(sheets[0].cells.isEmpty());
}

// Esporta come RTF from the apportionment with nothing ticked, onto a file
// an earlier export left: the window says what is missing, and nothing is
// said to be saved or opened; the old file stays.
TEST_F(WrittenFilesTest, AnExportThatBuildsNothingOpensNothing) {
    SeedCondominium();  // no reading yet: nothing to tick
    const QString file = QDir(ExportFolder(home)).filePath(QStringLiteral("Ripartizione.rtf"));
    Write(file, "{\\rtf1 vecchio}\n");
    settings::SaveSetting(settings::keys::ShowSaveFile + QStringLiteral("rtf"), ExportFolder(home));
    EXPECT_EQ(RunProgram([&](shell::frmMain&, UserDriver& user) {
                  ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Stampe > Ripartizione...")));
                  dialogs.answerSaveFile(file).answer(Answer::Ok);
                  ASSERT_TRUE(user.Menu(QStringLiteral("File > Esporta come RTF...")));
              }),
              0);
    EXPECT_EQ(dialogs.messages(), QStringList{"Selezionare almeno una voce di ultimo livello"});
    EXPECT_TRUE(desktop.requests().empty());
    EXPECT_EQ(Read(file), "{\\rtf1 vecchio}\n");
}

// A settings file rewritten keeps its mode; a new calvira.ini, which holds
// the access password's hash, is its owner's only.
TEST_F(WrittenFilesTest, SettingsFilesKeepTheirModeAndANewMakersFileIsTheOwnersOnly) {
    SeedCondominium();
    const QString makers = settings::SettingsFile(settings::App::Maker);
    const QString products = settings::SettingsFile(settings::App::Product);
    QFile::remove(makers);
    SetMode(products, 0640);
    EXPECT_EQ(RunProgram([&](shell::frmMain&, UserDriver& user) {
                  UserDriver::WhenShown<shell::frmOpzioni>([](shell::frmOpzioni& options) {
                      ASSERT_TRUE(UserDriver::Click(UserDriver::Button(options, QStringLiteral("Salva"))));
                  });
                  ASSERT_TRUE(user.Menu(QStringLiteral("Strumenti > Opzioni...")));
                  UserDriver::WhenShown<shell::frmSceltaCondominio>([](shell::frmSceltaCondominio& chooser) {
                      ASSERT_TRUE(UserDriver::Click(UserDriver::Button(chooser, QStringLiteral("Apri"))));
                  });
                  ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Scelta condominio")));
              }),
              0);
    EXPECT_TRUE(Read(makers).contains("ReportRefresh=True"));
    EXPECT_EQ(Mode(makers), 0600u);
    EXPECT_EQ(Mode(products), 0640u);
}

// A database only its owner reads: File > Esci backs it up into a copy only
// its owner reads, and the database compacted on the way stays so.
TEST_F(WrittenFilesTest, TheBackupAndTheCompactedDatabaseAreNoWiderThanTheDatabase) {
    SeedCondominium();
    SetMode(MainDatabaseFile(), 0600);
    const auto esci = [](shell::frmMain&, UserDriver& user) { ASSERT_TRUE(user.Menu(QStringLiteral("File > Esci"))); };
    EXPECT_EQ(RunProgram(esci), 0);
    const QString backup = QDir(DataPath()).filePath(QStringLiteral("Backup/Hydrova.001"));
    ASSERT_TRUE(QFileInfo::exists(backup));
    EXPECT_EQ(Mode(backup), 0600u);
    EXPECT_EQ(Mode(MainDatabaseFile()), 0600u);
}

}  // namespace
