#include "platform/desktop/RecordingDesktopService.h"

#include <QWidget>
#include <gtest/gtest.h>

using Kind = desktop::RecordingDesktopService::Kind;
using Request = desktop::RecordingDesktopService::Request;

TEST(InertDesktop, WithNoServiceInstalledEveryRequestIsRefused) {
    ASSERT_EQ(desktop::SetDesktop(nullptr), nullptr);
    QWidget window;
    EXPECT_FALSE(desktop::Desktop().openFile("/tmp/a.rtf"));
    EXPECT_FALSE(desktop::Desktop().startDetached("galculator", {}));
    EXPECT_FALSE(desktop::Desktop().printWidget(window));
    EXPECT_FALSE(desktop::Desktop().openHelp("index.html"));
}

TEST(RecordingDesktop, RecordsEveryRequestInOrderWhileItLives) {
    QWidget window;
    desktop::DesktopService* program = &desktop::Desktop();
    {
        desktop::RecordingDesktopService recorded;
        EXPECT_EQ(&desktop::Desktop(), &recorded);
        EXPECT_TRUE(desktop::Desktop().openFile("/tmp/a b.htm"));
        EXPECT_TRUE(desktop::Desktop().startDetached("galculator", {"--mode", "x; rm -rf ~"}));
        recorded.succeeds = false;
        EXPECT_FALSE(desktop::Desktop().printWidget(window));
        EXPECT_FALSE(desktop::Desktop().openHelp("index.html"));
        const std::vector<Request> expected = {{Kind::OpenFile, "/tmp/a b.htm", {}},
                                               {Kind::StartDetached, "galculator", {"--mode", "x; rm -rf ~"}},
                                               {Kind::PrintWidget, {}, {}, &window},
                                               {Kind::OpenHelp, "index.html", {}}};
        EXPECT_EQ(recorded.requests(), expected);
    }
    EXPECT_EQ(&desktop::Desktop(), program);
}
