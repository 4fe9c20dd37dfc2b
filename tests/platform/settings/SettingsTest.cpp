/*
 * Checks the settings library from its version and path texts up to the options object, mostly
 * against real INI files. Values go in through SaveSetting or as raw bytes, and come back through
 * GetSetting, a plain read of the file or OptionValues. A test that touches the user's files
 * creates TempHome before its first settings call, because the paths it expects lie under that
 * home. The last suite checks which files are moved aside.
 */
#include "platform/settings/Keys.h"
#include "platform/settings/Options.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Program.h"
#include "platform/settings/Store.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include <functional>

using settings::OptionValues;

namespace {

// A missing file and an empty one both give an empty text, so a test that must tell them apart
// checks QFile::exists as well.
QString ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

OptionValues Loaded() {
    OptionValues v;
    v.Load();
    return v;
}

}  // namespace

TEST(Program, VersionTextAndNames) {
    // The second number is padded to two digits and the third picks a letter: 0 gives a, 1 gives
    // b.
    EXPECT_EQ(settings::VersionText(1, 0, 1), "1.00.b");
    EXPECT_EQ(settings::VersionText(2, 15, 0), "2.15.a");
    EXPECT_EQ(settings::ProgramVersion(), "1.00.b");
    EXPECT_EQ(settings::kProgramTitle, "Hydrova");
    EXPECT_EQ(settings::kMakerName, "calvira");
}

TEST(Paths, JoinAddsOneSeparatorOnlyWhenMissing) {
    struct Case { const char* folder; const char* name; const char* joined; };
    // Blanks around both parts are dropped, and a folder ending in a slash or a backslash gets no
    // further separator, so the root / gives /Errori.Txt.
    const Case cases[] = {
        {"/home/u/calvira", "Errori.Txt", "/home/u/calvira/Errori.Txt"},
        {"/home/u/calvira/", "Errori.Txt", "/home/u/calvira/Errori.Txt"},
        {"/", "Errori.Txt", "/Errori.Txt"},
        {"  /data  ", "  Hydrova.MDB ", "/data/Hydrova.MDB"},
        {"C:\\", "Errori.Txt", "C:\\Errori.Txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings::JoinPath(c.folder, c.name), c.joined) << c.folder;
}

TEST(Paths, FoldersFollowTheUsersHome) {
    TempHome home;
    EXPECT_EQ(settings::ProgramFolder(), home.path() + "/.local/share/calvira/Hydrova");
    EXPECT_EQ(settings::DefaultDataFolder(), home.path() + "/calvira");
    // The environment belongs to the whole process, so the variable is removed again at the end;
    // left set, it would reach the tests that run after this one.
    qputenv("HYDROVA_SHARE_DIR", "/opt/shipped");
    EXPECT_EQ(settings::ShareFolder(), "/opt/shipped");
    qunsetenv("HYDROVA_SHARE_DIR");
}

TEST(Store, LastCondominiumUnderTheProductEveryOtherKeyUnderTheMaker) {
    TempHome home;
    EXPECT_EQ(settings::GetSetting(settings::keys::DBPath), "");
    settings::SaveSetting(settings::keys::UltimoCondominio, "17", settings::App::Product);
    settings::SaveSetting(settings::keys::DBPath, "/srv/dati");
    settings::SaveSetting(settings::keys::ElencoCondominioView, "2");

    EXPECT_EQ(settings::SettingsFile(settings::App::Maker), home.path() + "/.config/calvira.ini");
    EXPECT_EQ(settings::SettingsFile(settings::App::Product), home.path() + "/.config/Hydrova.ini");
    const QString maker = ReadFile(home.path() + "/.config/calvira.ini");
    const QString product = ReadFile(home.path() + "/.config/Hydrova.ini");
    EXPECT_TRUE(maker.startsWith("[Hydrova]\n")) << maker.toStdString();
    EXPECT_TRUE(maker.contains("DBPath=/srv/dati\n"));
    EXPECT_TRUE(maker.contains("ElencoCondominio.View=2\n"));
    EXPECT_FALSE(maker.contains("UltimoCondominio"));
    EXPECT_EQ(product, "[Hydrova]\nUltimoCondominio=17\n");

    // Without a second argument the maker's file is read, and a key held only by the product's
    // file reads as empty: there is no fallback between the two.
    EXPECT_EQ(settings::GetSetting(settings::keys::UltimoCondominio), "");
    EXPECT_EQ(settings::GetSetting(settings::keys::UltimoCondominio, settings::App::Product), "17");
    settings::DeleteSetting(settings::keys::DBPath);
    EXPECT_EQ(settings::GetSetting(settings::keys::DBPath), "");
}

TEST(Options, FreshStoreGivesTheDefaults) {
    TempHome home;
    const OptionValues v = Loaded();
    EXPECT_EQ(v.keyDBBackupOk, "DBBackupOk");
    EXPECT_EQ(v.keyReportRefresh, "ReportRefresh");
    EXPECT_TRUE(v.BackupOn());
    EXPECT_EQ(v.BackupBound(), 3);
    EXPECT_TRUE(OptionValues::IsTrue(v.WindowCascade));
    EXPECT_FALSE(OptionValues::IsTrue(v.WindowMaximized));
    EXPECT_FALSE(OptionValues::IsTrue(v.WindowResizeFonts));
    EXPECT_TRUE(OptionValues::IsTrue(v.ReportRefresh));
    // The field stays empty when nothing is stored; the default, 4 here, comes in when the number
    // is asked for.
    EXPECT_EQ(v.DrawBackColor.toString(), "");
    EXPECT_EQ(v.DrawBackColorCode(), 4);
    EXPECT_EQ(v.MainBackColor.toString(), "");
    // Bit 31 is set, so as a signed 32-bit number 0x80000018 is 2147483672 - 4294967296 =
    // -2147483624, the decimal form in which the colour is also saved.
    EXPECT_EQ(v.MainBackColorValue(), static_cast<qint32>(0x80000018u));
    EXPECT_EQ(v.MainBackColorValue(), -2147483624);
}

TEST(Options, StoredTextsAreReadByTheReadersRules) {
    TempHome home;
    settings::SaveSetting("DBBackupOk", "false");
    settings::SaveSetting("DBBackupBound", "5");
    settings::SaveSetting("WindowMaximized", "true");
    settings::SaveSetting("DrawBackColor", "32");
    settings::SaveSetting("MainBackColor", "-2147483633");
    const OptionValues v = Loaded();
    EXPECT_FALSE(v.BackupOn());
    EXPECT_EQ(v.BackupBound(), 5);
    EXPECT_TRUE(OptionValues::IsTrue(v.WindowMaximized));
    EXPECT_EQ(v.DrawBackColorCode(), 32);
    EXPECT_EQ(v.MainBackColorValue(), -2147483633);
}

TEST(Options, FlagsAreTrueAsFlagOrAsTheTextTrue) {
    struct Case { QVariant value; bool flag; };
    // The number -1 is true because it is not zero, while among the texts only the word true
    // counts, in whatever case, so the text 1 is false.
    const Case cases[] = {
        {QVariant(true), true}, {QVariant(false), false}, {QVariant("True"), true},
        {QVariant("TRUE"), true}, {QVariant("true"), true}, {QVariant("False"), false},
        {QVariant("1"), false}, {QVariant(""), false}, {QVariant(), false}, {QVariant(-1), true},
    };
    for (const Case& c : cases) EXPECT_EQ(OptionValues::IsTrue(c.value), c.flag) << c.value.toString().toStdString();
}

TEST(Options, BackupBoundIsTheLeadingNumberRoundedAndHeldInRange) {
    struct Case { QVariant value; int bound; };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The result is held between
    // 1 and 10: 0, -3 and a text without a number give 1, and 99999999999999, which does not fit
    // an int, gives 10 rather than a wrapped value.
    const Case cases[] = {
        {QVariant("5"), 5}, {QVariant(" 7 copie"), 7}, {QVariant("2.6"), 3}, {QVariant("2.5"), 2},
        {QVariant("3.5"), 4}, {QVariant(4), 4}, {QVariant("0"), 1}, {QVariant("copie"), 1},
        {QVariant("15"), 10}, {QVariant("99999999999999"), 10}, {QVariant("-3"), 1},
    };
    OptionValues v;
    for (const Case& c : cases) {
        v.DBBackupBound = c.value;
        EXPECT_EQ(v.BackupBound(), c.bound) << c.value.toString().toStdString();
    }
}

TEST(Options, SaveWritesTextsTheNextLoadReadsBack) {
    TempHome home;
    OptionValues v = Loaded();
    v.DBBackupOk = false;
    v.DBBackupBound = 7;
    v.MainBackColor = static_cast<qint32>(-2147483624);
    v.WindowCascade = true;
    settings::SaveSettings(v.AsSettings());
    EXPECT_EQ(settings::GetSetting("DBBackupOk"), "False");
    EXPECT_EQ(settings::GetSetting("DBBackupBound"), "7");
    EXPECT_EQ(settings::GetSetting("MainBackColor"), "-2147483624");
    EXPECT_EQ(settings::GetSetting("WindowCascade"), "True");
    // A second object is filled from the store, so these checks cannot pass on the fields set
    // above.
    const OptionValues again = Loaded();
    EXPECT_FALSE(again.BackupOn());
    EXPECT_EQ(again.BackupBound(), 7);
}

namespace {

// What the maker's settings file holds, and whether it is kept aside as unreadable.
struct SettingsFileCase {
    const char* name;
    std::function<void(const QString& file)> write;
    bool aside;
};

void PrintTo(const SettingsFileCase& c, std::ostream* out) { *out << c.name; }

class UnreadableTest : public ::testing::TestWithParam<SettingsFileCase> {};

std::function<void(const QString&)> Bytes(const QByteArray& bytes) {
    // The bytes are captured by value because the writer runs long after the argument of Bytes is
    // gone. QFile closes when the lambda ends, so the file is complete before the test reads it. A
    // failed ASSERT_TRUE leaves the lambda, not the test that called it.
    return [bytes](const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
}

}  // namespace

// A file the program wrote, or one edited by hand, is left where it is,
// whatever its values hold; one that is not settings text is moved aside
// whole under a dated name, and reading goes on as with no file.
TEST_P(UnreadableTest, OnlyAFileThatIsNotSettingsTextIsKeptAside) {
    TempHome home;
    const QString file = settings::SettingsFile(settings::App::Maker);
    // QFile does not create folders, so in a fresh home the writers made by Bytes need this one to
    // be there already.
    QDir().mkpath(QFileInfo(file).path());
    GetParam().write(file);
    const QString before = ReadFile(file);
    const QString aside = settings::SetAsideUnreadable(settings::App::Maker);
    if (!GetParam().aside) {
        EXPECT_EQ(aside, QString());
        EXPECT_EQ(ReadFile(file), before);
        return;
    }
    EXPECT_TRUE(QFileInfo(aside).fileName().startsWith("calvira-illeggibile-")) << aside.toStdString();
    EXPECT_TRUE(aside.endsWith(".ini"));
    EXPECT_EQ(QFileInfo(aside).path(), QFileInfo(file).path());
    EXPECT_EQ(ReadFile(aside), before);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(settings::GetSetting(settings::keys::DBPath), "");
}

// A byte that is not UTF-8 is accepted in a value, as in the Note row, but control bytes in a key
// or section name, a NUL, or a line of plain prose mark the file as unreadable. WithNul passes a
// length because a QByteArray made from the bare literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableTest,
    ::testing::Values(
        SettingsFileCase{"WrittenByTheProgram",
                         [](const QString&) {
                             // These values hold characters that mean something in an INI file,
                             // such as a semicolon, an equals sign, brackets, quotes, a line break
                             // and a closing backslash; the check must not take them for damage.
                             settings::SaveSetting(settings::keys::DBPath, "/srv/dati è; a=b [x]");
                             settings::SaveSetting(settings::keys::TrovaTesto, "due\nrighe \"tra virgolette\"  ");
                             settings::SaveSetting(settings::keys::ShowSaveFile + "rtf", "C:\\Documenti\\");
                         },
                         false},
        SettingsFileCase{"Empty", Bytes({}), false},
        SettingsFileCase{"EditedByHand", Bytes("; note\r\n\r\n[Hydrova]\r\nDBPath = /srv/dati\r\n# fine\r\n"), false},
        SettingsFileCase{"AValueInLatin1", Bytes("[Hydrova]\r\nDBPath=/srv/dati\r\nNote=caff\xe8\r\n"), false},
        SettingsFileCase{"AKeyThatIsNoText", Bytes("[Hydrova]\nDBPath=/srv/dati\n\x01\xfe\x92=\x13\n"), true},
        SettingsFileCase{"ASectionThatIsNoText", Bytes("[\xe8\x07]\nDBPath=/srv/dati\n"), true},
        SettingsFileCase{"WithNul", Bytes(QByteArray("[Hydrova]\nDBPath=/srv\0/dati\n", 27)), true},
        SettingsFileCase{"PlainText", Bytes("questo non è un file di impostazioni\n"), true}),
    [](const auto& info) { return std::string(info.param.name); });
