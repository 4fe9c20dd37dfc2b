/*
 * Tests the text search of the print preview on a two-page document with three hits.
 * Anteprima_Trova starts a search from the string in a shared state, Anteprima_TrovaSuccessivo
 * moves that state to the next hit, and Anteprima_TrovaReset ends the search on a key press. The
 * state holds the string, page and rectangle of the current hit and outlives each test, so the
 * fixture resets it before and after. Frames are checked in the overlay of the page.
 */
#include "support/ScriptedDialogs.h"

#include "platform/printer/Preview.h"
#include "reports/PreviewFind.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

// A document of one paragraph per line; "\n" starts a new page.
void BuildLines(printer::Document& doc, const QStringList& lines) {
    doc.StartDoc();
    for (const QString& line : lines) {
        // The entry "\n" is only a marker for a page break and is not printed.
        if (line == QStringLiteral("\n")) doc.NewPage();
        else doc.Paragraph(line);
    }
    doc.EndDoc();
}

class PreviewFindTest : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    printer::Preview preview;

    void SetUp() override {
        // Two hits on the first page's second line, one on the second page.
        BuildLines(preview.document(), {QStringLiteral("Ripartizione"), QStringLiteral("Scala A - Scala B"),
                                        QStringLiteral("\n"), QStringLiteral("Totale scala")});
        Anteprima_Trova_State() = {};
    }
    void TearDown() override { Anteprima_Trova_State() = {}; }

    // The text is handed over through the shared state, so it must be set before the search is
    // started.
    void search(const QString& text) {
        Anteprima_Trova_State().Anteprima_TrovaStringa = text;
        Anteprima_Trova(preview);
    }
    // The search counts pages from 1 and the document from 0, hence the subtraction.
    const std::vector<printer::RectItem>& frames(int page) const { return preview.document().page(page - 1).overlay.rects; }
};

TEST_F(PreviewFindTest, AbsentTextIsNamedInTheMessage) {
    dialogs.answer(dialogs::Answer::Ok);
    search(QStringLiteral("xyz"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Impossibile trovare la stringa  <xyz> nel documento."));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Hydrova"));
    EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Information);
}

TEST_F(PreviewFindTest, NextFindsBothHitsOfALineThenTheNextPageThenEndsAndStartsAgain) {
    // The lower-case text must match "Scala" as well as "scala", so this also shows that case is
    // ignored.
    search(QStringLiteral("scala"));
    // A reference, so it follows each later step; the rectangle below is copied to keep the first
    // hit for comparison.
    const FindState& state = Anteprima_Trova_State();
    ASSERT_EQ(state.page, 1);
    const QRectF first = state.hit;

    Anteprima_TrovaSuccessivo(preview);
    ASSERT_EQ(state.page, 1) << "the second hit on the same line";
    // Same height but further right: the search continued within the line and did not skip to the
    // next one.
    EXPECT_DOUBLE_EQ(state.hit.top(), first.top());
    EXPECT_GT(state.hit.left(), first.left());

    Anteprima_TrovaSuccessivo(preview);
    EXPECT_EQ(state.page, 2);
    EXPECT_EQ(preview.PreviewPage(), 2);

    dialogs.answer(dialogs::Answer::Ok);
    Anteprima_TrovaSuccessivo(preview);
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral("La ricerca è terminata a fine documento")});
    // After the message at the end, the next call starts again from page 1 and does not repeat the
    // message.
    Anteprima_TrovaSuccessivo(preview);
    EXPECT_EQ(state.page, 1);
    EXPECT_EQ(state.hit, first) << "the first hit again";
}

TEST_F(PreviewFindTest, HitIsFramedInRedTheOldFrameClearedAndThePenRestored) {
    printer::Document& doc = preview.document();
    // The pen is set to values that differ from those of the frame, otherwise a pen left
    // unrestored would not show.
    doc.setPenColor(0x00FF00);
    doc.setPenStyle(2);
    search(QStringLiteral("scala"));
    ASSERT_EQ(frames(1).size(), 1u);
    EXPECT_EQ(frames(1)[0].pen.color, 255);
    EXPECT_EQ(frames(1)[0].pen.style, 0);
    EXPECT_EQ(frames(1)[0].brush.style, 1) << "transparent";
    EXPECT_EQ(frames(1)[0].rect, Anteprima_Trova_State().hit);
    EXPECT_EQ(doc.PenColor(), 0x00FF00);
    EXPECT_EQ(doc.PenStyle(), 2);

    Anteprima_TrovaSuccessivo(preview);
    // Both hits are on page 1, so a count of one proves that the old frame was removed before the
    // new one was drawn.
    ASSERT_EQ(frames(1).size(), 1u) << "the frame of the page shown is replaced";
    EXPECT_EQ(frames(1)[0].rect, Anteprima_Trova_State().hit);
}

// Any ordinary key, here 'a', empties the search string but leaves the frame; Esc, code 27,
// removes the frame too. With the string empty, asking for the next hit stays on page 1.
TEST_F(PreviewFindTest, AKeyEndsTheSearchAndEscAlsoRemovesTheFrame) {
    search(QStringLiteral("scala"));
    Anteprima_TrovaReset('a', preview);
    EXPECT_EQ(Anteprima_Trova_State().Anteprima_TrovaStringa, QString());
    EXPECT_EQ(frames(1).size(), 1u);
    Anteprima_TrovaSuccessivo(preview);
    EXPECT_EQ(Anteprima_Trova_State().page, 1) << "Trova successivo does nothing once the search ended";

    search(QStringLiteral("scala"));
    Anteprima_TrovaReset(27, preview);
    EXPECT_TRUE(frames(1).empty());
    EXPECT_EQ(Anteprima_Trova_State().Anteprima_TrovaStringa, QString());
}

}  // namespace
