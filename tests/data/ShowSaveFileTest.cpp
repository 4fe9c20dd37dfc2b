/*
 * Checks the save dialog's proposed name and filter, and the folder remembered for each extension.
 * ShowSaveFile returns the path answered by the scripted dialog, or an empty string on cancel; a
 * chosen path also stores its folder under a setting whose name ends in the extension, which the
 * next dialog of that extension opens in.
 */
#include "data/ShowSaveFile.h"
#include "platform/settings/Store.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

using Kind = dialogs::ScriptedDialogService::Kind;

class ShowSaveFileTest : public ::testing::Test {
protected:
    TempHome home;
    ScriptedDialogs dialogs;
};

TEST_F(ShowSaveFileTest, ProposesTheNameOrNuovoAndOffersOnlyTheExtension) {
    struct Case {
        const char* name;
        const char* extension;
        const char* proposed;
        const char* filter;
    };
    for (const Case& c : {Case{"Ripartizione", "rtf", "Ripartizione", "File (*.rtf)"},
                          Case{"", "htm", "Nuovo", "File (*.htm)"},
                          Case{"Bollette", "", "Bollette", "Tutti i file (*.*)"}}) {
        // Forgets the dialogs of the previous case, so exactly one is expected below.
        dialogs.clear();
        // An empty path stands for a cancelled dialog.
        dialogs.answerSaveFile("");
        EXPECT_EQ(data::ShowSaveFile(c.name, c.extension), "");
        const auto shown = dialogs.shown(Kind::SaveFile);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].defaultText, c.proposed);
        EXPECT_EQ(shown[0].filter, c.filter);
    }
}

TEST_F(ShowSaveFileTest, TheFolderOfTheChosenFileIsWhereTheNextDialogOfThatExtensionOpens) {
    const QString chosen = home.path() + "/Rapporti/x.rtf";
    dialogs.answerSaveFile(chosen);
    EXPECT_EQ(data::ShowSaveFile("x", "rtf"), chosen);
    EXPECT_EQ(settings::GetSetting("ShowSaveFilertf"), home.path() + "/Rapporti");
    // The setting is kept per extension, so a choice made for rtf leaves htm without a folder.
    EXPECT_EQ(settings::GetSetting("ShowSaveFilehtm"), "");

    // Cancelled: nothing answered, the remembered folder stays.
    dialogs.answerSaveFile("");
    EXPECT_EQ(data::ShowSaveFile("y", "rtf"), "");
    EXPECT_EQ(dialogs.shown(Kind::SaveFile).back().folder, home.path() + "/Rapporti");
    EXPECT_EQ(settings::GetSetting("ShowSaveFilertf"), home.path() + "/Rapporti");
}

}  // namespace
