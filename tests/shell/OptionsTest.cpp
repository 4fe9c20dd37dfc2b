/*
 * Checks how the options window turns its controls into running options, stored keys and a data
 * folder. A test opens the window over a loaded main window, changes controls and calls
 * cmdOption_Click: 0 discards, 1 applies to the running program only, 2 applies and also writes
 * the store. Results are read from three places that can differ, namely the global
 * settings::Options(), the settings file and the open database form. Since the options and the
 * field error flag are global, the fixture restores them after each test.
 */
#include "ShellFixture.h"

#include "data/frmDatabase.h"
#include "data/ui/FieldError.h"
#include "platform/Installable.h"
#include "platform/forms/Colors.h"
#include "platform/forms/TextBox.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Options.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Store.h"
#include "shell/Startup.h"
#include "shell/frmConvertiValuta.h"
#include "shell/frmOpzioni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

using Kind = dialogs::ScriptedDialogService::Kind;

// The main-menu panel as the options window reaches it: records the gradient it would be drawn with.
class RecordingPanel : public shell::MainMenuPanel {
public:
    // The gradient is read at the moment of the call, so a test also proves that the new options
    // were in force before the panel was asked to show.
    void Show(shell::frmMain&) override { shownWith.append(settings::Options().DrawBackColorCode()); }
    QList<int> shownWith;
};

// The options window over a loaded main window on a fresh settings store.
class OptionsTest : public ShellTest {
protected:
    OptionsTest() {
        // Options outlive a single test, so they are read again from the fresh store before the
        // main window is loaded with them.
        settings::Options().Load();
        LoadMain();
        dialogs.clear();  // the opening of the data at load is not the window's
    }
    // The window holds a reference to main and goes first. The file is removed before Load, so
    // that the global options return to their defaults instead of keeping what the test stored;
    // the error flag is global too and would mark a field in the next test.
    ~OptionsTest() override {
        window.reset();
        QFile::remove(settings::SettingsFile(settings::App::Maker));
        settings::Options().Load();
        data::flagFieldError = false;
    }
    // Each call builds a new window and then destroys the previous one, so a reference from an
    // earlier call is dead afterwards.
    shell::frmOpzioni& Open() {
        window = std::make_unique<shell::frmOpzioni>(*main);
        window->show();
        return *window;
    }
    // Reads the file's section directly, to tell a key that was never written from one that merely
    // has its default value in Options().
    QStringList StoredKeys() const {
        QSettings store(settings::SettingsFile(settings::App::Maker), QSettings::IniFormat);
        store.beginGroup(settings::kSection);
        return store.childKeys();
    }
    // Status windows appear while the data are being opened or moved, so 0 means that the database
    // was left alone.
    int StatusWindows() const { return static_cast<int>(dialogs.shown(Kind::Status).size()); }

    std::unique_ptr<shell::frmOpzioni> window;
    RecordingPanel panel;
    // Declared after panel so that it is undone first and the program never keeps a pointer to a
    // destroyed panel.
    platform::Installation<shell::MainMenuPanel> panelInstalled{shell::SetMainMenuPanel, &panel};
};

TEST_F(OptionsTest, AFreshStoreAppliesTheSystemColourAndSavesTheNineKeys) {
    shell::frmOpzioni& w = Open();
    // With no gradient stored the list has no selection, which is different from selecting its
    // first entry, index 0.
    EXPECT_EQ(w.cmbColorMenu->currentIndex(), -1);
    EXPECT_EQ(w.cmbDBBackupBound->currentText(), "3");
    EXPECT_TRUE(w.checkDBBackupOk->isChecked());
    EXPECT_TRUE(w.checkWindowCascade->isChecked());
    EXPECT_FALSE(w.checkWindowMaximized->isChecked());
    EXPECT_TRUE(w.checkReportRefresh->isChecked());
    w.cmdOption_Click(1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(settings::Options().MainBackColor.toInt(), -2147483624);
    EXPECT_TRUE(settings::OptionValues::StoredText(settings::Options().DrawBackColor).isEmpty());
    // Applying alone leaves the store without a single key, although the running colour has
    // already changed.
    EXPECT_TRUE(StoredKeys().isEmpty());
    EXPECT_TRUE(panel.shownWith.isEmpty());

    // The first window was hidden by its click and is replaced here, so w must not be used from
    // this line on.
    Open().cmdOption_Click(2);
    EXPECT_EQ(StoredKeys().size(), 9);
    EXPECT_EQ(settings::GetSetting(settings::keys::MainBackColor), "-2147483624");
    // The missing gradient is written as an empty text. Its key exists all the same and is one of
    // the nine counted above.
    EXPECT_EQ(settings::GetSetting(settings::keys::DrawBackColor), "");
    EXPECT_EQ(settings::GetSetting(settings::keys::DBBackupBound), "3");
    EXPECT_EQ(settings::GetSetting(settings::keys::WindowCascade), "True");
    EXPECT_EQ(settings::GetSetting(settings::keys::DBPath), data::DatabaseForm().DBPath);
}

TEST_F(OptionsTest, ABoundOutsideTheListSelectsNothingAndStays) {
    settings::SaveSetting(settings::keys::DBBackupBound, "12");
    settings::Options().Load();
    shell::frmOpzioni& w = Open();
    // The list has no entry for 12, so nothing is selected. Saving must not take the empty
    // selection for a value: the option and the key both stay at 12.
    EXPECT_EQ(w.cmbDBBackupBound->currentIndex(), -1);
    w.cmdOption_Click(2);
    EXPECT_EQ(settings::OptionValues::StoredText(settings::Options().DBBackupBound), "12");
    EXPECT_EQ(settings::GetSetting(settings::keys::DBBackupBound), "12");
}

TEST_F(OptionsTest, AnnullaAfterChangingEveryControlChangesNothing) {
    // Compared as stored texts, so that an empty value and a zero would not pass for each other.
    const QStringList before = {settings::OptionValues::StoredText(settings::Options().DBBackupOk),
                                settings::OptionValues::StoredText(settings::Options().DBBackupBound),
                                settings::OptionValues::StoredText(settings::Options().MainBackColor)};
    shell::frmOpzioni& w = Open();
    w.txtDBPath->setText(home.path() + "/altrove");
    w.checkDBBackupOk->setChecked(false);
    w.cmbDBBackupBound->setCurrentIndex(7);
    // The answer is queued before the click because the colour dialog is asked for inside it. The
    // value is alpha, red, green, blue, so 0xFFFF0000 is opaque red.
    dialogs.answerColor(0xFFFF0000);
    w.cmdColor0_Click();
    EXPECT_EQ(w.LabelColor(), forms::kColorRed);
    dialogs.answerColor(std::nullopt);
    w.cmdColor0_Click();
    EXPECT_EQ(w.LabelColor(), forms::kColorRed);  // a cancelled colour dialog changes nothing
    w.cmbColorMenu->setCurrentIndex(0);
    for (QCheckBox* box : {w.checkWindowCascade, w.checkWindowMaximized, w.checkWindowResizeFonts, w.checkReportRefresh})
        box->toggle();
    w.cmdOption_Click(0);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(QStringList({settings::OptionValues::StoredText(settings::Options().DBBackupOk),
                           settings::OptionValues::StoredText(settings::Options().DBBackupBound),
                           settings::OptionValues::StoredText(settings::Options().MainBackColor)}),
              before);
    EXPECT_TRUE(StoredKeys().isEmpty());
    EXPECT_EQ(StatusWindows(), 0);
    // A new window reads the options again, so leftovers of the discarded changes would show in
    // its controls.
    shell::frmOpzioni& again = Open();
    EXPECT_EQ(again.cmbColorMenu->currentIndex(), -1);
    EXPECT_TRUE(again.checkWindowCascade->isChecked());
}

TEST_F(OptionsTest, AnEmptiedFolderIsMarkedOnItsTabAndNothingIsApplied) {
    shell::frmOpzioni& w = Open();
    // Blanks only count as empty. The valid change to the maximized box is made as well, to show
    // that one bad field holds back all the others.
    w.txtDBPath->setText("   ");
    w.checkWindowMaximized->setChecked(true);
    // Leaves the tab of the folder box, so that the return to tab 0 checked below is the window's
    // own doing.
    w.SSTab->setCurrentIndex(2);
    w.cmdOption_Click(2);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.SSTab->currentIndex(), 0);
    EXPECT_EQ(main->StatusMessage(), " Il campo PERCORSO DATI è obbligatorio");
    EXPECT_EQ(data::FieldErrorControl.data(), w.txtDBPath);
    // The error goes to the status bar and the marked control; no message box is shown.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(settings::OptionValues::IsTrue(settings::Options().WindowMaximized));
    EXPECT_TRUE(StoredKeys().isEmpty());
}

TEST_F(OptionsTest, TheMainWindowTakesTheChosenColourAtOnce) {
    shell::frmOpzioni& w = Open();
    dialogs.answerColor(0xFF00FF00);
    w.cmdColor0_Click();
    w.cmdOption_Click(1);
    EXPECT_EQ(main->BackColor(), QColor(0, 255, 0));
    // The alpha byte is dropped: 0xFF00FF00 leaves 0x00FF00, which is 0xFF00.
    EXPECT_EQ(settings::Options().MainBackColorValue(), 0xFF00);
}

TEST_F(OptionsTest, ANewGradientOpensTheClosedPanelWithIt) {
    shell::frmOpzioni& w = Open();
    w.cmbColorMenu->setCurrentIndex(w.cmbColorMenu->findText("Verde"));
    w.cmdOption_Click(1);
    // The list holds one entry, so the panel was shown exactly once, with the code for Verde
    // already applied.
    EXPECT_EQ(panel.shownWith, QList<int>{2});
}

// The data folder typed in its box and applied: another spelling of the folder
// in use changes nothing; a name that differs only in letter case is another
// folder, where the data are opened.
struct TypedFolder {
    const char* name;
    // Receives the folder in use and returns the text to type. It runs inside the test, once that
    // folder exists, and may prepare the disk as the link case does.
    std::function<QString(const QString& current)> typed;
    bool moves;
};

// GoogleTest finds this by its name and argument types, and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const TypedFolder& c, std::ostream* out) { *out << c.name; }

class TypedFolderTest : public OptionsTest, public ::testing::WithParamInterface<TypedFolder> {};

TEST_P(TypedFolderTest, AnotherSpellingIsNoChangeAndAnotherFolderMovesTheData) {
    const QString current = data::DatabaseForm().DBPath;
    const QString typed = GetParam().typed(current);
    shell::frmOpzioni& w = Open();
    w.activateWindow();
    QTest::mouseClick(w.txtDBPath, Qt::LeftButton);
    // Selects the whole text so that the keys replace the old path; otherwise they would be
    // inserted into it.
    QTest::keyClick(w.txtDBPath, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.txtDBPath, typed);
    // Stops here if the box altered the typed text, since the checks below would then be about
    // another folder.
    ASSERT_EQ(w.txtDBPath->text(), typed);
    QTest::mouseClick(w.cmdOption[1], Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    if (!GetParam().moves) {
        EXPECT_EQ(StatusWindows(), 0);
        // The path keeps its first spelling: a trailing separator or a link does not replace it,
        // even though it leads to the same place.
        EXPECT_EQ(data::DatabaseForm().DBPath, current);
        return;
    }
    EXPECT_EQ(StatusWindows(), 2);
    EXPECT_EQ(data::DatabaseForm().DBPath, typed);
    EXPECT_TRUE(data::DatabaseForm().Db);
    EXPECT_TRUE(QFile::exists(QDir(typed).filePath("Hydrova.MDB")));
    // The old folder keeps its database file: the data are opened in the new folder without being
    // taken away from the old one.
    EXPECT_TRUE(QFile::exists(QDir(current).filePath("Hydrova.MDB")));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, TypedFolderTest,
    ::testing::Values(
        TypedFolder{"OnlyTheCaseDiffers",
                    [](const QString& current) {
                        // Only the last part changes: /x/dati becomes /x/DATI. The parent must
                        // keep its case, or the path would lead into a parent that does not exist.
                        const QFileInfo folder(current);
                        return folder.path() + '/' + folder.fileName().toUpper();
                    },
                    true},
        TypedFolder{"WithATrailingSeparator", [](const QString& current) { return current + '/'; }, false},
        TypedFolder{"ThroughItsParent",
                    [](const QString& current) { return current + "/../" + QFileInfo(current).fileName(); }, false},
        TypedFolder{"ThroughALink",
                    [](const QString& current) {
                        // The link is placed beside the folder, not in it, so the data folder
                        // itself gains no extra entry.
                        const QString link = QFileInfo(current).path() + "/collegamento";
                        QFile::link(current, link);
                        return link;
                    },
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, ANewFolderMovesTheDataUntilTheProgramEnds) {
    const QString old = data::DatabaseForm().DBPath;
    const QString moved = home.path() + "/nuovi dati";
    shell::frmOpzioni& w = Open();
    w.txtDBPath->setText(moved);
    w.cmdOption_Click(1);
    EXPECT_EQ(StatusWindows(), 2);
    EXPECT_EQ(data::DatabaseForm().DBPath, moved);
    EXPECT_TRUE(data::DatabaseForm().Db);
    EXPECT_TRUE(QFile::exists(data::DatabaseForm().NameDb()));
    // The move leaves one backup, in the old folder: Hydrova.001 is its only file.
    EXPECT_EQ(QDir(old + "/Backup").entryList(QDir::Files), QStringList{"Hydrova.001"});
    // Option 1 did not store the path, so a newly built form starts from the old folder while the
    // open one uses the new.
    EXPECT_EQ(data::frmDatabase().DBPath, old);  // the next start reads the stored folder
}

TEST_F(OptionsTest, TheFolderIsLockedWhileAnotherWindowIsOpen) {
    main->show();
    main->ShowChild(*new shell::frmConvertiValuta);
    shell::frmOpzioni& w = Open();
    EXPECT_TRUE(w.txtDBPath->Locked());
    dialogs.answer(dialogs::Answer::Ok);
    w.cmdDBPath_Click();
    // A locked box makes the button explain itself with the help text; no folder chooser is
    // opened.
    EXPECT_EQ(dialogs.messages(), QStringList{shell::kDBPathHelp});
    EXPECT_EQ(dialogs.shown().back().title, "Hydrova - Percorso dati");
    EXPECT_EQ(dialogs.shown().back().icon, dialogs::Icon::Information);
}

// The reordering list is kept, hidden, once it has been used: it is no open window.
TEST_F(OptionsTest, AWindowKeptHiddenAfterItsUseDoesNotLockTheFolder) {
    main->show();
    // Created as a child of main but never shown, which is the state of a dialog hidden after use.
    // As a local it is destroyed before the fixture's main, so it is not deleted twice.
    QDialog used(main.get());
    used.setObjectName(QStringLiteral("frmScambiaProgressivo"));
    shell::frmOpzioni& w = Open();
    EXPECT_FALSE(w.txtDBPath->Locked());
}

TEST_F(OptionsTest, BesideTheMainMenuPanelTheFolderChooserOpens) {
    main->show();
    auto* menuPanel = new data::ChildForm;
    // The name must be set before the panel is shown: it is what sets this child apart from the
    // ordinary one that locks the folder in the test above.
    menuPanel->setObjectName(shell::kMainMenuPanel);
    main->ShowChild(*menuPanel);
    shell::frmOpzioni& w = Open();
    EXPECT_FALSE(w.txtDBPath->Locked());
    dialogs.answerFolder(home.path() + "/scelta");
    w.cmdDBPath_Click();
    ASSERT_EQ(dialogs.shown(Kind::Folder).size(), 1u);
    EXPECT_EQ(dialogs.shown(Kind::Folder).front().title, "Percorso dati");
    EXPECT_EQ(w.txtDBPath->text(), home.path() + "/scelta");
    EXPECT_EQ(StatusWindows(), 0);  // nothing applied yet
}

}  // namespace
