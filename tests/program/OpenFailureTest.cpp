#include "support/ProgramFixture.h"

#include "support/FailingDisk.h"

#include "data/Errore.h"
#include "data/frmDatabase.h"
#include "platform/settings/Store.h"
#include "shell/frmMain.h"
#include "platform/forms/TextBox.h"
#include "shell/frmOpzioni.h"
#include "water/readings/frmHydWizard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// What a user is told when the data cannot be opened or backed up: one box
// for the failing step, then the program's own report, which names the folder
// where the backup copies really are; a backup that is not made says why; the
// wizard says once that the database is not open and names its fields.
namespace {

using dialogs::Answer;
using Kind = dialogs::ScriptedDialogService::Kind;
using Shown = dialogs::ScriptedDialogService::Shown;

std::vector<Shown> BoxesSince(const dialogs::ScriptedDialogService& dialogs, std::size_t from) {
    std::vector<Shown> boxes;
    for (std::size_t i = from; i < dialogs.shown().size(); ++i)
        if (dialogs.shown()[i].kind == Kind::Message) boxes.push_back(dialogs.shown()[i]);
    return boxes;
}

// The boxes shown from File > Esci on, chosen in the running program after
// `first` (nothing when empty).
std::vector<Shown> BoxesOfEsci(ProgramFixture& program, const std::function<void()>& first = {}) {
    std::size_t before = 0;
    EXPECT_EQ(program.RunProgram([&](shell::frmMain&, UserDriver& user) {
                  if (first) first();
                  before = program.dialogs.shown().size();
                  program.dialogs.answer(Answer::Ok);
                  ASSERT_TRUE(user.Menu(QStringLiteral("File > Esci")));
              }),
              0);
    return BoxesSince(program.dialogs, before);
}

QString Texts(const std::vector<Shown>& boxes) {
    QStringList texts;
    for (const Shown& box : boxes) texts << box.text;
    return texts.join(QStringLiteral("\n---\n"));
}

// A folder the program cannot make: a file stands where its parent should be.
QString UnreachableFolder(const TempHome& home) {
    const QString blocker = QDir(home.path()).filePath(QStringLiteral("un-file"));
    QFile file(blocker);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return QDir(blocker).filePath(QStringLiteral("dati"));
}

QString Backup(const QString& folder) { return QDir(folder).filePath(QStringLiteral("Backup")); }

// The answer given to the one trapped box of a failed open.
struct FirstAnswer {
    const char* name;
    Answer answer;
};

void PrintTo(const FirstAnswer& c, std::ostream* out) { *out << c.name; }

class OpenFailureTest : public ::testing::TestWithParam<FirstAnswer> {};

// Strumenti > Opzioni..., the data folder changed to one that cannot be
// reached, "Salva": the closing writes a copy into the old folder's Backup;
// the failed open shows one trapped box and its report, which names that
// Backup, not the unreachable one. Principale > Nuovo condominio then says
// once that the database is not open, and Avanti names the field it cannot check.
TEST_P(OpenFailureTest, AnUnreachableFolderFromTheOptionsNamesTheOldBackupsAndTheWizardSaysTheDatabaseIsNotOpen) {
    ProgramFixture program;
    program.SeedCondominium();
    const QString old = program.DataPath();
    const QString unreachable = UnreachableFolder(program.home);
    ScriptedDialogs& dialogs = program.dialogs;
    std::size_t before = 0;
    std::vector<Shown> atChange;
    EXPECT_EQ(program.RunProgram([&](shell::frmMain&, UserDriver& user) {
                  UserDriver::WhenShown<shell::frmOpzioni>([&](shell::frmOpzioni& options) {
                      UserDriver::Type(options.txtDBPath, unreachable);
                      UserDriver::Click(UserDriver::Button(options, QStringLiteral("Salva")));
                  });
                  before = dialogs.shown().size();
                  dialogs.answer(GetParam().answer).answer(Answer::Ok);
                  ASSERT_TRUE(user.Menu(QStringLiteral("Strumenti > Opzioni...")));
                  atChange = BoxesSince(dialogs, before);

                  before = dialogs.shown().size();
                  bool checked = false;
                  UserDriver::WhenShown<water::frmHydWizard>([&](water::frmHydWizard& wizard) {
                      UserDriver::Type(UserDriver::Field(wizard, QStringLiteral("Cognome:")), QStringLiteral("Rossi"));
                      dialogs.answer(Answer::Ok);
                      UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Avanti >")));
                      EXPECT_EQ(wizard.CurrentStep(), 0);
                      checked = true;
                      UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Annulla")));
                  });
                  dialogs.answer(Answer::Ok);
                  ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Nuovo condominio")));
                  EXPECT_TRUE(checked);
              }),
              0);

    ASSERT_EQ(atChange.size(), 2u) << Texts(atChange).toStdString();
    EXPECT_EQ(atChange[0].buttons, dialogs::Buttons::AbortRetryIgnore);
    const QString report = atChange[1].text;
    EXPECT_TRUE(report.startsWith(data::kOpenFailed)) << report.toStdString();
    EXPECT_TRUE(report.contains("nella cartella " + Backup(old) + ".")) << report.toStdString();
    EXPECT_FALSE(report.contains(Backup(unreachable))) << report.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(Backup(old)).filePath(QStringLiteral("Hydrova.001"))));

    const std::vector<Shown> atWizard = BoxesSince(dialogs, before);
    ASSERT_EQ(atWizard.size(), 2u) << Texts(atWizard).toStdString();
    EXPECT_EQ(atWizard[0].text, water::kWizardNoDatabase);
    EXPECT_EQ(atWizard[1].text, " Impossibile verificare se il valore nel campo NOMINATIVO BREVE esiste già");
    EXPECT_TRUE(dialogs.failures().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Answers, OpenFailureTest,
                         ::testing::Values(FirstAnswer{"Termina", Answer::Abort}, FirstAnswer{"Ignora", Answer::Ignore}),
                         [](const auto& info) { return std::string(info.param.name); });

// Started on a folder that cannot be made, with no backup anywhere: one
// trapped box, then the report, which says that there is no copy.
TEST(OpenFailure, AnUnreachableStartShowsOneTrappedBoxAndSaysThereIsNoCopy) {
    ProgramFixture program(DataFolder::Unreachable);
    program.dialogs.answer(Answer::Ignore).answer(Answer::Ok);
    program.Start();
    const std::vector<Shown> boxes = BoxesSince(program.dialogs, 0);
    ASSERT_EQ(boxes.size(), 2u) << Texts(boxes).toStdString();
    EXPECT_TRUE(boxes[0].text.contains("OpenDb_Initialize")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[1].text.endsWith("Nella cartella " + Backup(program.DataPath()) +
                                       " non c'è alcuna copia di backup dei dati."))
        << boxes[1].text.toStdString();
    // The steps that failed after the answered one are in the log, as not shown.
    const QString log = [] {
        QFile file(data::Errore::LogFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    EXPECT_TRUE(log.contains(R"("OpenDb",0,"calvira")")) << log.toStdString();
    EXPECT_TRUE(log.contains(R"("Non visualizzato","Ignora")")) << log.toStdString();
}

// Started on a folder that cannot be made, "Riprova" runs the failing step
// again: while the folder is still out of reach that same failure shows one
// box more, and the steps after it then go by in silence; once the user has
// cleared the way, the data open with no report.
TEST(OpenFailure, RiprovaRunsTheFailingStepAgainAndOneFailureShowsOneBox) {
    {
        ProgramFixture program(DataFolder::Unreachable);
        program.dialogs.answer(Answer::Retry).answer(Answer::Ignore).answer(Answer::Ok);
        program.Start();
        const std::vector<Shown> boxes = BoxesSince(program.dialogs, 0);
        ASSERT_EQ(boxes.size(), 3u) << Texts(boxes).toStdString();
        EXPECT_TRUE(boxes[0].text.startsWith("ERRORE '76 ")) << boxes[0].text.toStdString();
        EXPECT_EQ(boxes[1].text, boxes[0].text);
        EXPECT_TRUE(boxes[2].text.startsWith(data::kOpenFailed)) << boxes[2].text.toStdString();
    }
    ProgramFixture program(DataFolder::Unreachable);
    const QString blocker = QFileInfo(program.DataPath()).absolutePath();
    program.dialogs.onMessage([&](const Shown&) {
        QFile::remove(blocker);
        QDir().mkpath(blocker);
    });
    program.dialogs.answer(Answer::Retry);
    program.Load();
    EXPECT_EQ(BoxesSince(program.dialogs, 0).size(), 1u) << Texts(BoxesSince(program.dialogs, 0)).toStdString();
    EXPECT_TRUE(QFileInfo::exists(program.MainDatabaseFile()));
    EXPECT_TRUE(data::DatabaseForm().Db);
}

// Started on a damaged database, then File > Esci: the backup is not made, and
// its box says why and that the copies made before are kept.
TEST(OpenFailure, EsciOnADamagedDatabaseSaysWhyNoCopyWasMade) {
    ProgramFixture program(DataFolder::Damaged);
    program.dialogs.answer(Answer::Abort).answer(Answer::Ok);
    const std::vector<Shown> boxes = BoxesOfEsci(program);
    ASSERT_EQ(boxes.size(), 1u) << Texts(boxes).toStdString();
    EXPECT_EQ(boxes[0].text, data::kBackupFailed + "\n\nIl database " + program.MainDatabaseFile() +
                                 " non si è aperto: non ne è stata fatta alcuna copia e le copie precedenti restano "
                                 "come erano.\n\nNella cartella " + Backup(program.DataPath()) +
                                 " non c'è alcuna copia di backup dei dati.");
    EXPECT_TRUE(program.dialogs.failures().isEmpty());
}

// The main database on a disk that lets the program read it but not write it:
// the start shows the trapped box under 'OpenDb' and the report that names the
// file and says why, before the user can type anything; the program then
// stays up with no condominium open, and File > Esci says no copy was made.
// The file is left as it was.
TEST(OpenFailure, ADatabaseThatCannotBeWrittenSaysSoAtTheStart) {
    FailingDisk disk;
    ProgramFixture program;
    program.SeedCondominium();
    const auto bytes = [&] {
        QFile file(program.MainDatabaseFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray stored = bytes();
    disk.OpenReadOnly("/Hydrova.MDB");
    program.dialogs.answer(Answer::Abort).answer(Answer::Ok);
    std::vector<Shown> atStart;
    std::vector<Shown> atEsci;
    EXPECT_EQ(program.RunProgram([&](shell::frmMain& main, UserDriver& user) {
                  atStart = BoxesSince(program.dialogs, 0);
                  EXPECT_TRUE(main.IdCondominio().isEmpty());
                  const std::size_t before = program.dialogs.shown().size();
                  program.dialogs.answer(Answer::Ok);
                  ASSERT_TRUE(user.Menu(QStringLiteral("File > Esci")));
                  atEsci = BoxesSince(program.dialogs, before);
              }),
              0);

    ASSERT_EQ(atStart.size(), 2u) << Texts(atStart).toStdString();
    EXPECT_EQ(atStart[0].buttons, dialogs::Buttons::AbortRetryIgnore);
    EXPECT_TRUE(atStart[0].text.startsWith("ERRORE '3027 ")) << atStart[0].text.toStdString();
    EXPECT_TRUE(atStart[0].text.contains("'OpenDb'")) << atStart[0].text.toStdString();
    EXPECT_TRUE(atStart[1].text.startsWith(data::kOpenFailed + "\n\nFile: " + program.MainDatabaseFile() +
                                           "\nErrore: 3027 "))
        << atStart[1].text.toStdString();
    ASSERT_EQ(atEsci.size(), 1u) << Texts(atEsci).toStdString();
    EXPECT_TRUE(atEsci[0].text.startsWith(data::kBackupFailed + "\n\nIl database " + program.MainDatabaseFile() +
                                          " non si è aperto"))
        << atEsci[0].text.toStdString();
    EXPECT_EQ(bytes(), stored);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

// A data folder on a file system of its own, of a few hundred kilobytes:
// filled while the program runs, then File > Esci. The backup box names the
// disk, and so does the log. The test runs itself again in a mount namespace
// of its own, where it may mount that file system; where the system allows
// none it is skipped.
TEST(OpenFailure, EsciOnAFullDiskSaysTheDiskIsFull) {
    const QString disk = qEnvironmentVariable("HYDROVA_FULL_DISK");
    if (disk.isEmpty()) {
        QTemporaryDir mountPoint;
        QProcess again;
        again.setProcessChannelMode(QProcess::MergedChannels);
        // The run again is this one case, whatever share of the cases this run takes.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        again.setProcessEnvironment(environment);
        again.start(QStringLiteral("unshare"),
                    {"-rm", "sh", "-c",
                     "mount -t tmpfs -o size=1m none \"$0\" || exit 77; HYDROVA_FULL_DISK=\"$0\" exec \"$1\" "
                     "--gtest_filter=OpenFailure.EsciOnAFullDiskSaysTheDiskIsFull",
                     mountPoint.path(), QCoreApplication::applicationFilePath()});
        if (!again.waitForFinished(120000) || again.exitStatus() != QProcess::NormalExit || again.exitCode() == 77 ||
            again.error() == QProcess::FailedToStart)
            GTEST_SKIP() << "no file system of its own can be mounted here";
        EXPECT_EQ(again.exitCode(), 0) << again.readAll().toStdString();
        return;
    }
    ProgramFixture program;
    program.SeedCondominium();
    const QString folder = QDir(disk).filePath(QStringLiteral("dati"));
    ASSERT_TRUE(QDir().mkpath(Backup(folder)));
    ASSERT_TRUE(QFile::copy(program.MainDatabaseFile(), QDir(folder).filePath(QStringLiteral("Hydrova.MDB"))));
    settings::SaveSetting(data::DatabaseForm().keyDBPath, folder);
    const std::vector<Shown> boxes = BoxesOfEsci(program, [&] {
        QFile filler(QDir(disk).filePath(QStringLiteral("riempitivo")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {}
    });
    ASSERT_EQ(boxes.size(), 1u) << Texts(boxes).toStdString();
    EXPECT_TRUE(boxes[0].text.startsWith(data::kBackupFailed + "\n\nErrore: 3026 Spazio su disco insufficiente.\n"
                                         "Le copie precedenti restano come erano."))
        << boxes[0].text.toStdString();
    QFile log(data::Errore::LogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString records = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(records.contains(R"(,3026,"Spazio su disco insufficiente.)")) << records.toStdString();
    EXPECT_FALSE(records.contains(R"(,75,")")) << records.toStdString();
}

}  // namespace
