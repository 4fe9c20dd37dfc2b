#include "support/ProgramFixture.h"

#include "platform/settings/Keys.h"
#include "platform/settings/Options.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Store.h"
#include "shell/frmMain.h"
#include "shell/frmOpzioni.h"
#include "shell/frmSceltaCondominio.h"

#include <QDir>
#include <QFile>

// Both settings files as a user edited them by hand, in an editor that saves
// Latin-1, with a comment and Windows line ends: the program starts in the
// data folder whose name has an accent, and what it writes later (Strumenti >
// Opzioni... > Salva, the chooser's Apri) changes only the values it writes,
// in UTF-8; every other byte stays as the user left it.
namespace {

QByteArray Read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(SettingsBytes, ALatin1DataFolderIsFoundAndWritesKeepEveryByteTheyDoNotChange) {
    ProgramFixture program;
    program.SeedCondominium();
    const QString id = settings::GetSetting(settings::keys::UltimoCondominio, settings::App::Product);
    const QString folder = program.home.path() + QStringLiteral("/città");
    ASSERT_TRUE(QDir().rename(settings::DefaultDataFolder(), folder));
    const QString makers = settings::SettingsFile(settings::App::Maker);
    const QString products = settings::SettingsFile(settings::App::Product);
    const QByteArray makersHead = "; impostazioni scritte a mano\r\n[Hydrova]\r\nDBPath=";
    const QByteArray makersTail = "\r\nNote=caff\xE8\r\n";
    Write(makers, makersHead + folder.toLatin1() + makersTail);
    const QByteArray productsHead = "[Hydrova]\r\nNota=citt\xE0 d\xB4Italia\r\nUltimoCondominio = \"";
    const QByteArray productsTail = "\" ; l'ultimo aperto\r\n";
    Write(products, productsHead + id.toUtf8() + productsTail);
    settings::Options().Load();  // as a new process loads them: the file names none, all take their defaults

    QString dataFolder;
    QString condominium;
    EXPECT_EQ(program.RunProgram([&](shell::frmMain& main, UserDriver& user) {
                  dataFolder = program.DataPath();
                  condominium = main.IdCondominio();
                  UserDriver::WhenShown<shell::frmOpzioni>([](shell::frmOpzioni& options) {
                      UserDriver::Click(UserDriver::Button(options, QStringLiteral("Salva")));
                  });
                  ASSERT_TRUE(user.Menu(QStringLiteral("Strumenti > Opzioni...")));
                  UserDriver::WhenShown<shell::frmSceltaCondominio>([](shell::frmSceltaCondominio& chooser) {
                      UserDriver::Click(UserDriver::Button(chooser, QStringLiteral("Apri")));
                  });
                  ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Scelta condominio")));
              }),
              0);

    EXPECT_EQ(dataFolder, folder);
    EXPECT_EQ(condominium, id);
    EXPECT_EQ(Read(makers).toStdString(),
              (makersHead + folder.toUtf8() + makersTail +
               "DBBackupOk=True\r\nDBBackupBound=3\r\nMainBackColor=-2147483624\r\nDrawBackColor=\r\n"
               "WindowCascade=True\r\nWindowMaximized=False\r\nWindowResizeFonts=False\r\nReportRefresh=True\r\n"
               "ElencoCondominio.View=2\r\n")
                  .toStdString());
    EXPECT_EQ(Read(products).toStdString(), (productsHead.chopped(1) + id.toUtf8() + productsTail.sliced(1)).toStdString());
    EXPECT_TRUE(program.dialogs.messages().isEmpty()) << program.dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

}  // namespace
