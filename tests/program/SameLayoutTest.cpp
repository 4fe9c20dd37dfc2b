#include "support/PrintedReports.h"
#include "support/ProgramFixture.h"

#include "data/ui/ReportForm.h"
#include "platform/printer/Preview.h"

namespace {

// Where page 1 puts each text of its body: "text at x, y" in twips. The
// page header and footer, which give the time of the build, are left out.
QStringList FirstPage(QWidget& window) {
    const printer::Document& doc = dynamic_cast<data::ReportForm&>(window).vspRpt()->document();
    QStringList texts;
    if (doc.PageCount() == 0) return texts;
    const printer::Page& page = doc.page(0);
    for (const printer::TextRun& run : page.texts)
        if (run.origin.y() > page.area.top() && run.origin.y() < page.area.bottom())
            texts << QStringLiteral("%1 at %2, %3").arg(run.text).arg(qRound(run.origin.x())).arg(qRound(run.origin.y()));
    return texts;
}

class SameLayoutTest : public ProgramRunTest, public ::testing::WithParamInterface<MenuReport> {
protected:
    SameLayoutTest() { Seed(FillCondominiumWithOneBand); }
};

}  // namespace

// What a build sets for one paragraph or table of a report (its spacing,
// alignment, font, border) holds for it only: Enter again on the same window
// lays page 1 out as the first build did, the listing's title after a
// summary block included.
TEST_P(SameLayoutTest, EnterAgainLaysPageOneOutAsTheFirstBuild) {
    RunProgram([&](shell::frmMain&, UserDriver& user) {
        QWidget* window = GetParam().Open(user);
        ASSERT_NE(window, nullptr);
        GetParam().Answer(user);
        ASSERT_TRUE(EnterOnTree(*window));
        const QStringList first = FirstPage(*window);
        ASSERT_FALSE(first.isEmpty());
        GetParam().Answer(user);
        ASSERT_TRUE(EnterOnTree(*window));
        EXPECT_EQ(user.Dialogs().pending(), 0);
        EXPECT_EQ(FirstPage(*window), first);
    });
}

INSTANTIATE_TEST_SUITE_P(Reports, SameLayoutTest, ::testing::ValuesIn(EveryReport()),
                         [](const auto& info) { return std::string(info.param.name); });

