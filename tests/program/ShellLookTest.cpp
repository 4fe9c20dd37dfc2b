#include "support/CutTexts.h"
#include "support/ProgramFixture.h"

#include "platform/dao/Database.h"
#include "shell/frmMain.h"
#include "tools/frmTrova.h"

#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWindow>

// What the shell's windows show in their frames and texts, as a user sees them.
namespace {

struct FixedWindow {
    const char* name;
    const char* menu;
};

class FixedWindowIconTest : public ::testing::TestWithParam<FixedWindow> {};

void PrintTo(const FixedWindow& row, std::ostream* out) { *out << row.name; }

// The pixels of the frame's icon, as its caption bar draws it.
QImage FrameIcon(QMdiSubWindow& frame) {
    QStyleOptionTitleBar option;
    option.initFrom(&frame);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = frame.windowFlags();
    option.rect = QRect(0, 0, frame.width(), frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame));
    const QRect icon = frame.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarSysMenu, &frame);
    return frame.grab(icon).toImage();
}

// How many pixels of the image are within a few steps of the colour.
int PixelsNear(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 12 && std::abs(pixel.green() - colour.green()) < 12 &&
                std::abs(pixel.blue() - colour.blue()) < 12)
                ++count;
        }
    return count;
}

// The main-menu panel and the converter show the program's water drop in
// their caption bar, as every other window, not the toolkit's green logo.
TEST_P(FixedWindowIconTest, ShowsTheProgramsIcon) {
    ProgramFixture program;
    program.SeedCondominium();
    shell::frmMain& main = program.Start();
    UserDriver user(main, program.dialogs);
    ASSERT_TRUE(user.Menu(GetParam().menu));
    QApplication::processEvents();
    auto* frame = qobject_cast<QMdiSubWindow*>(user.ActiveWindow().parentWidget());
    ASSERT_TRUE(frame);
    const QImage icon = FrameIcon(*frame);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(PixelsNear(icon, QColor(0x41, 0xcd, 0x52)), 0) << "the toolkit's logo";
    EXPECT_GT(PixelsNear(icon, QColor(0x40, 0xa0, 0xff)), 0) << "no water drop";
}

INSTANTIATE_TEST_SUITE_P(Windows, FixedWindowIconTest,
                         ::testing::Values(FixedWindow{"MainMenuPanel", "File > Menu principale"},
                                           FixedWindow{"Converter", "Strumenti > Converti valuta"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ModalWindow {
    const char* name;
    const char* menu;
    int boxes;  // the boxes its opening shows, each answered Ok
};

class ModalWindowIconTest : public ::testing::TestWithParam<ModalWindow> {};

void PrintTo(const ModalWindow& row, std::ostream* out) { *out << row.name; }

// The pixels of an icon at the size a frame draws it.
QImage IconPixels(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

// A window the tools menu opens modally hands the window system the
// program's water drop for its frame, not the system's generic icon; those
// made with no parent (the import windows) as well as the others.
TEST_P(ModalWindowIconTest, ShowsTheProgramsIcon) {
    ProgramFixture program;
    program.SeedCondominium();
    shell::frmMain& main = program.Start();
    program.dialogs.clear();
    for (int box = 0; box < GetParam().boxes; ++box) program.dialogs.answer(dialogs::Answer::Ok);
    UserDriver user(main, program.dialogs);
    QImage icon;
    QString opened;
    UserDriver::WhenShown([&main](QWidget& w) { return &w != &main && w.isModal(); },
                          [&](QWidget& modal) {
                              opened = modal.objectName();
                              if (QWindow* frame = modal.windowHandle()) icon = IconPixels(frame->icon());
                              modal.close();
                          });
    ASSERT_TRUE(user.Menu(GetParam().menu));
    ASSERT_FALSE(opened.isEmpty()) << "no modal window showed";
    const QImage drop = IconPixels(main.windowIcon());
    ASSERT_FALSE(drop.isNull());
    EXPECT_EQ(icon, drop) << opened.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ModalWindowIconTest,
    ::testing::Values(ModalWindow{"ImportaDorva5", "Strumenti > Importa archivi da DORVA5", 1},
                      ModalWindow{"ImportaHydrova5", "Strumenti > Importa archivi da HYDROVA5", 1},
                      ModalWindow{"Opzioni", "Strumenti > Opzioni...", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Record > Trova on a field of the condominium window whose value fills its
// 255 characters: the find window shows its texts whole, the direction's
// "Avanti" and "Indietro" among them.
TEST(FindWindow, ShowsItsTextsWhole) {
    ProgramFixture program;
    program.SeedCondominium();
    shell::frmMain& main = program.Start();
    program.Db().Execute(QStringLiteral("UPDATE Ana_Condominio SET Condominio = '%1';").arg(QString(255, u'W')));
    UserDriver user(main, program.dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Condominio")));
    UserDriver::Type(UserDriver::Field(user.ActiveWindow(), QStringLiteral("Denominazione")), QString());
    QStringList cut;
    bool shown = false;
    UserDriver::WhenShown<tools::frmTrova>([&](tools::frmTrova& find) {
        shown = true;
        cut = CutTexts(find);
        find.reject();
    });
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Trova")));
    EXPECT_TRUE(shown);
    EXPECT_EQ(cut.join(u'\n').toStdString(), "");
}

// Record > Trova: the find window, made with no parent and shown over the
// data window, hands the window system the program's water drop for its frame.
TEST(FindWindow, ShowsTheProgramsIcon) {
    ProgramFixture program;
    program.SeedCondominium();
    shell::frmMain& main = program.Start();
    UserDriver user(main, program.dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Condominio")));
    UserDriver::Type(UserDriver::Field(user.ActiveWindow(), QStringLiteral("Denominazione")), QString());
    QImage icon;
    UserDriver::WhenShown<tools::frmTrova>([&](tools::frmTrova& find) {
        if (QWindow* frame = find.windowHandle()) icon = IconPixels(frame->icon());
        find.reject();
    });
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Trova")));
    const QImage drop = IconPixels(main.windowIcon());
    ASSERT_FALSE(drop.isNull());
    EXPECT_EQ(icon, drop);
}

}  // namespace
