#include "support/PrintedReports.h"
#include "support/ProgramFixture.h"

#include "data/ui/ReportForm.h"
#include "support/PageText.h"
#include "platform/printer/Preview.h"
#include "shell/frmMain.h"

#include <QLineEdit>

namespace {

struct Caso {
    MenuReport report;
    const char* percent;  // typed in the toolbar's font-size box, "" for none
};

void PrintTo(const Caso& caso, std::ostream* out) {
    *out << caso.report.name << " at " << (*caso.percent ? caso.percent : "0") << " %";
}

class WholeWordsTest : public ProgramRunTest, public ::testing::WithParamInterface<Caso> {
protected:
    WholeWordsTest() { Seed(FillCondominiumWithOneBand); }
};

std::vector<Caso> Casi() {
    std::vector<Caso> casi;
    for (const MenuReport& report : EveryReport())
        for (const char* percent : {"", "100"}) casi.push_back({report, percent});
    return casi;
}

}  // namespace

// Every table of every report, headings and rows, at the window's font size
// and enlarged from the toolbar: a cell whose text does not fit its column
// breaks between words, a letter-spaced heading ("C o n s u m i   p e r
// f a s c i a") between its words, and a word wider than the column is drawn
// smaller; no line of a cell holds part of a word.
TEST_P(WholeWordsTest, NoCellBreaksAWord) {
    RunProgram([&](shell::frmMain& main, UserDriver& user) {
        QWidget* window = GetParam().report.Open(user);
        ASSERT_NE(window, nullptr);
        if (*GetParam().percent) UserDriver::Type(main.txtFontSizePerc(), QString::fromUtf8(GetParam().percent));
        GetParam().report.Answer(user);
        ASSERT_TRUE(EnterOnTree(*window));
        EXPECT_EQ(user.Dialogs().pending(), 0);
        const printer::Document& doc = dynamic_cast<data::ReportForm&>(*window).vspRpt()->document();
        ASSERT_GT(doc.PageCount(), 0);
        for (int page = 0; page < doc.PageCount(); ++page)
            EXPECT_EQ(pagetext::brokenWords(doc, page), QStringList()) << "page " << page + 1;
    });
}

INSTANTIATE_TEST_SUITE_P(Reports, WholeWordsTest, ::testing::ValuesIn(Casi()), [](const auto& info) {
    return std::string(info.param.report.name) + (*info.param.percent ? "_Larger" : "_Default");
});
