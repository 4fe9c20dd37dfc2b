#include "support/ProgramFixture.h"

#include "platform/settings/Paths.h"
#include "platform/settings/Store.h"
#include "shell/frmMain.h"
#include "shell/frmSceltaCondominio.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <random>

// The settings file garbled (random bytes, as a damaged disk leaves it): the
// program keeps it aside before anything reads it as missing or writes over
// it, says so once, and goes on in the data folder used when none is set.
namespace {

QByteArray Garbage() {
    std::mt19937 bytes(68);
    QByteArray garbage(4096, '\0');
    for (char& byte : garbage) byte = static_cast<char>(bytes() & 0xFF);
    return garbage;
}

QByteArray Read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(UnreadableSettings, AreKeptAsideAndToldOnceAndTheProgramGoesOnInTheDefaultDataFolder) {
    ProgramFixture program;
    program.SeedCondominium();
    const QString file = settings::SettingsFile(settings::App::Maker);
    const QByteArray garbage = Garbage();
    {
        QFile garbled(file);
        ASSERT_TRUE(garbled.open(QIODevice::WriteOnly));
        garbled.write(garbage);
    }
    program.dialogs.answer(dialogs::Answer::Ok);
    bool running = false;
    EXPECT_EQ(program.RunProgram([&](shell::frmMain& main, UserDriver&) { running = !main.Ended(); }), 0);

    const QStringList aside = QFileInfo(file).dir().entryList({QStringLiteral("calvira-illeggibile-*.ini")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1) << aside.join(' ').toStdString();
    const QString copy = QFileInfo(file).dir().filePath(aside.first());
    EXPECT_EQ(Read(copy), garbage);
    EXPECT_NE(Read(file), garbage);
    ASSERT_FALSE(program.dialogs.messages().isEmpty());
    EXPECT_EQ(program.dialogs.messages().first(),
              QStringLiteral("Il file delle impostazioni %1 non si legge: è stato conservato come %2. I dati vengono "
                             "cercati nella cartella %3.")
                  .arg(file, copy, settings::DefaultDataFolder()));
    EXPECT_TRUE(running);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

// The product's settings file garbled the same way: it is kept aside with one
// box before the chooser's Apri writes a new one, and the chooser opens, since
// the last condominium is no longer known.
TEST(UnreadableSettings, TheProductsFileIsKeptAsideAndToldOnceBeforeTheChooserWritesANewOne) {
    ProgramFixture program;
    program.SeedCondominium();
    const QString id = settings::GetSetting(QStringLiteral("UltimoCondominio"), settings::App::Product);
    const QString file = settings::SettingsFile(settings::App::Product);
    const QByteArray garbage = Garbage();
    {
        QFile garbled(file);
        ASSERT_TRUE(garbled.open(QIODevice::WriteOnly));
        garbled.write(garbage);
    }
    program.dialogs.answer(dialogs::Answer::Ok);
    UserDriver::WhenShown<shell::frmSceltaCondominio>([](shell::frmSceltaCondominio& chooser) {
        for (QAbstractItemView* list : chooser.findChildren<QAbstractItemView*>())
            if (list->isVisible()) UserDriver::ClickListRow(*list, chooser.ItemTexts().value(0));
        UserDriver::Click(UserDriver::Button(chooser, QStringLiteral("Apri")));
    });
    QString condominium;
    EXPECT_EQ(program.RunProgram([&](shell::frmMain& main, UserDriver&) { condominium = main.IdCondominio(); }), 0);

    const QStringList aside = QFileInfo(file).dir().entryList({QStringLiteral("Hydrova-illeggibile-*.ini")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1) << aside.join(' ').toStdString();
    const QString copy = QFileInfo(file).dir().filePath(aside.first());
    EXPECT_EQ(Read(copy), garbage);
    EXPECT_EQ(Read(file), "[Hydrova]\nUltimoCondominio=" + id.toUtf8() + "\n");
    EXPECT_EQ(condominium, id);
    EXPECT_EQ(program.dialogs.messages(),
              QStringList(QStringLiteral("Il file delle impostazioni %1 non si legge: è stato conservato come %2. "
                                         "L'ultimo condominio aperto non è noto.")
                              .arg(file, copy)));
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

// A settings file edited by hand and saved in Latin-1 ("caffè" in a note of
// the user's) reads as settings: the program starts in the data folder it
// names, with no box, and leaves the file where it is.
TEST(UnreadableSettings, AValueSavedInLatin1IsReadAndTheDataFolderKept) {
    ProgramFixture program;
    program.SeedCondominium();
    const QString folder = program.home.path() + QStringLiteral("/Condomini");
    ASSERT_TRUE(QDir().rename(settings::DefaultDataFolder(), folder));
    const QString file = settings::SettingsFile(settings::App::Maker);
    const QByteArray edited = "[Hydrova]\r\nDBPath=" + folder.toUtf8() + "\r\nNote=caff\xE8\r\n";
    {
        QFile settingsFile(file);
        ASSERT_TRUE(settingsFile.open(QIODevice::WriteOnly));
        settingsFile.write(edited);
    }
    QString dataFolder;
    QString condominium;
    EXPECT_EQ(program.RunProgram([&](shell::frmMain& main, UserDriver&) {
                  dataFolder = program.DataPath();
                  condominium = main.IdCondominio();
              }),
              0);
    EXPECT_EQ(dataFolder, folder);
    EXPECT_FALSE(condominium.isEmpty());
    EXPECT_TRUE(QFileInfo(file).dir().entryList({QStringLiteral("calvira-illeggibile-*.ini")}, QDir::Files).isEmpty());
    EXPECT_TRUE(Read(file).startsWith(edited));
    EXPECT_TRUE(program.dialogs.messages().isEmpty()) << program.dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

}  // namespace
