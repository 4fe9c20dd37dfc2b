#include "RegistryFixture.h"

#include "registry/frmAnaCondominio.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>

namespace {

struct FitCase {
    const char* name;
    int clientHeight;
    bool scrolls;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class WindowFitTest : public RegistryTest, public ::testing::WithParamInterface<FitCase> {};

// The condominium window's fields need more height than a 900-pixel
// screen's client area: the window takes the client area, with its bottom bar
// inside also when the area shrinks later, and its fields scroll when even
// their least height does not fit.
TEST_P(WindowFitTest, TheWindowStaysInsideTheClientArea) {
    QMdiArea area;
    area.resize(1280, GetParam().clientHeight);
    area.show();
    auto* window = new registry::windows::frmAnaCondominio;
    QMdiSubWindow* frame = area.addSubWindow(window);
    window->Load();
    frame->show();
    QApplication::processEvents();
    EXPECT_GE(frame->y(), 0);
    EXPECT_LE(frame->geometry().bottom(), area.viewport()->height());
    const QScrollBar* bar = window->findChild<QScrollArea*>(QStringLiteral("scrBody"))->verticalScrollBar();
    EXPECT_EQ(bar->maximum() > 0, GetParam().scrolls);

    // The client area shrinks when the window's toolbar appears.
    area.resize(1280, GetParam().clientHeight - 40);
    QApplication::processEvents();
    EXPECT_GE(frame->y(), 0);
    EXPECT_LE(frame->geometry().bottom(), area.viewport()->height());
}

INSTANTIATE_TEST_SUITE_P(Rooms, WindowFitTest,
                         ::testing::Values(FitCase{"ScreenOf900", 780, false}, FitCase{"LowArea", 450, true},
                                           FitCase{"TallScreen", 1400, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
