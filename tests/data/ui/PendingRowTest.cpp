/*
 * Tests a grid row that has been typed but not yet written, beside the record of its window.
 * PendingRow gets two callbacks from the sample grid, one to check the row and one to write it,
 * and the tests reach them by leaving the row, refreshing, moving the record or saving. Two rules
 * run through them: a failing row is never written and stays as typed, and the window's record is
 * saved before the row is written.
 */
#include "data/ui/PendingRow.h"

#include "EngineFixture.h"
#include "data/ui/DataEvents.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/RecordCommands.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/XArray.h"

#include <optional>

using dialogs::Answer;

namespace {

inline const QString kNameRequired = QStringLiteral("Il campo CONDOMINIO è obbligatorio");

// A small unbound grid on the administrators' window: one row per condominium
// name, written by the window into a list of its own. A row without a name
// fails its check, which reads the current row through the column as the
// windows' checks do.
class SampleGrid {
    TestWindow& window_;

public:
    // The callbacks capture this, so a sample must stay where it was built; the fixture therefore
    // constructs it in place with emplace.
    explicit SampleGrid(TestWindow& window) : window_(window), grid(new forms::DbGrid(&window)) {
        grid->AddColumn("Condominio");
        grid->setArray(&array);
        rows = new data::PendingRow(
            window, *grid, [this](int row) { return check(row); }, [this](int row) { return write(row); });
    }

    // Types a name on the new-row line, which becomes the current row.
    void type(const QString& name) {
        // The new-row line comes right after the stored rows, so its index equals the row count: 0
        // in an empty grid, 1 after one stored row.
        grid->setRow(grid->RowCount());
        grid->Columns(0)->setValue(dao::Variant(name));
    }
    // Rebuilds the array from the written names alone, so a row that was typed but not written is
    // lost. The bounds are inclusive, so three names need rows 0 to 2 and the single column is 0
    // to 0.
    void load() {
        array.ReDim(0, int(written.size()) - 1, 0, 0);
        for (int i = 0; i < written.size(); ++i) array.setValue(i, 0, dao::Variant(written[i]));
        grid->ReBind();
        ++loads;
    }

    forms::XArray array{0, 1};
    forms::DbGrid* grid;
    data::PendingRow* rows;
    QStringList written;
    int loads = 0;
    // -1 means nothing has been written yet; 0 would mean that a row was written before its record
    // was saved.
    int savesBeforeWrite = -1;  // the window's saves when the last row was written

private:
    // True means the row fails, unlike write, where true means success. The row number goes unused
    // because the column already gives the value of the current row.
    bool check(int) {
        data::FieldRequired(grid->Columns(0), &window_, kNameRequired);
        return data::flagFieldError;
    }
    bool write(int row) {
        written << forms::TextOf(grid->CellValue(row, 0));
        savesBeforeWrite = window_.updateAfter;
        return true;
    }
};

class PendingRowTest : public EngineTest {
protected:
    // The order matters: the window loads the administrators when it opens, and the sample needs
    // the open window. The record starts on "Amm 01".
    PendingRowTest() {
        addAdministrators(3);
        window = openWindow();
        sample.emplace(*window);
    }

    std::unique_ptr<TestWindow> window;
    std::optional<SampleGrid> sample;
};

}  // namespace

TEST_F(PendingRowTest, LeavingTheRowChecksThenWritesAndAFailingRowStays) {
    // A single blank counts as no name. The one scripted answer closes the message that follows.
    sample->type(" ");
    dialogs.answer(Answer::Ok);
    EXPECT_FALSE(sample->grid->Update());
    EXPECT_EQ(dialogs.messages(), QStringList{kNameRequired});
    EXPECT_TRUE(sample->rows->Pending()) << "the row stays as typed";
    EXPECT_TRUE(sample->written.isEmpty()) << "never written unchecked";

    sample->type("Condominio Aurora");
    EXPECT_TRUE(sample->grid->Update());
    EXPECT_EQ(sample->written, QStringList{"Condominio Aurora"});
    EXPECT_FALSE(sample->rows->Pending());
    // The written row joins the array without a reload.
    EXPECT_EQ(sample->array.rows(), 1);
}

TEST_F(PendingRowTest, MovingOffTheRowInTheGridChecksThatRow) {
    sample->written = {"Esistente"};
    sample->load();
    // The list only served to fill the grid; emptied, it will hold just the rows written from here
    // on.
    sample->written.clear();
    sample->type("");
    dialogs.answer(Answer::Ok);
    // The grid has one stored row, so the new line is row 1. The move to row 0 is refused and the
    // grid still reports 1.
    sample->grid->setRow(0);
    EXPECT_EQ(sample->grid->Row(), 1) << "a failing row keeps the grid on it";
    EXPECT_TRUE(sample->written.isEmpty());
    EXPECT_EQ(dialogs.messages(), QStringList{kNameRequired});

    sample->type("Aurora");
    sample->grid->setRow(0);
    EXPECT_EQ(sample->grid->Row(), 0);
    EXPECT_EQ(sample->written, QStringList{"Aurora"});
    EXPECT_EQ(sample->array.rows(), 2);
}

// The reload runs only once the row is out of the way. When the check fails, Refresh returns false
// without calling it; otherwise the row is written first, so the reload already finds it and the
// grid ends with one row.
TEST_F(PendingRowTest, ARefreshWritesThePendingRowFirstOrDoesNotHappen) {
    sample->type("");
    dialogs.answer(Answer::Ok);
    EXPECT_FALSE(sample->rows->Refresh([&] { sample->load(); }));
    EXPECT_EQ(sample->loads, 0) << "the reload would drop the row";
    EXPECT_TRUE(sample->rows->Pending());
    EXPECT_EQ(dialogs.messages(), QStringList{kNameRequired});

    sample->type("Condominio Aurora");
    EXPECT_TRUE(sample->rows->Refresh([&] { sample->load(); }));
    EXPECT_EQ(sample->loads, 1);
    EXPECT_EQ(sample->written, QStringList{"Condominio Aurora"});
    EXPECT_EQ(sample->grid->RowCount(), 1);
}

// One move to the next record, tried with each answer and from the grid. A move that succeeds ends
// on "Amm 02"; a cancelled one stays on "Amm 01" with the row still pending. The failing row needs
// two answers, Yes to the save question and Ok to the message about the name. With the grid as
// active control no question comes and the row is saved at once.
TEST_F(PendingRowTest, AMoveOfTheRecordCountsThePendingRowAsAChange) {
    const QString prompt = data::kSavePrompt;
    struct Case {
        const char* name;
        QString typed;
        bool gridActive;
        std::vector<Answer> answers;
        QStringList messages;
        QString recordAfter;
        QStringList written;
        bool pending;
    };
    const Case cases[] = {
        {"Yes writes the row after the record", "Aurora", false, {Answer::Yes}, {prompt}, "Amm 02", {"Aurora"}, false},
        {"a failing row cancels the move", "", false, {Answer::Yes, Answer::Ok}, {prompt, kNameRequired}, "Amm 01", {}, true},
        {"Cancel keeps the row", "Aurora", false, {Answer::Cancel}, {prompt}, "Amm 01", {}, true},
        {"No drops the row", "Aurora", false, {Answer::No}, {prompt}, "Amm 02", {}, false},
        {"from the grid it saves without asking", "Aurora", true, {}, {}, "Amm 02", {"Aurora"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh window back on the first record and a fresh sample, so no written
        // name or save count carries over.
        window.reset();
        dialogs.clear();
        window = openWindow();
        sample.emplace(*window);
        sample->type(c.typed);
        if (c.gridActive) window->setActiveControl(sample->grid);
        for (Answer answer : c.answers) dialogs.answer(answer);
        data::RecMoveNext(*window);
        EXPECT_EQ(dialogs.messages(), c.messages);
        EXPECT_EQ(current(*window), c.recordAfter);
        EXPECT_EQ(sample->written, c.written);
        EXPECT_EQ(sample->rows->Pending(), c.pending);
        if (!c.written.isEmpty()) {
            EXPECT_EQ(sample->savesBeforeWrite, 1) << "the record is saved first";
        }
    }
}

// The row is checked before the record is saved, so a failing row leaves the save count at 0. With
// a valid name the record goes first and the row follows, which is why the count is already 1 when
// the row is written.
TEST_F(PendingRowTest, TheSaveCommandChecksTheRowWithTheRecordAndWritesItAfter) {
    sample->type("");
    dialogs.answer(Answer::Ok);
    data::RecUpdate(*window);
    EXPECT_EQ(dialogs.messages(), QStringList{kNameRequired});
    EXPECT_EQ(window->updateAfter, 0) << "a failing row refuses the save";
    EXPECT_TRUE(sample->rows->Pending());

    sample->type("Aurora");
    data::RecUpdate(*window);
    EXPECT_EQ(window->updateAfter, 1);
    EXPECT_EQ(sample->written, QStringList{"Aurora"});
    EXPECT_EQ(sample->savesBeforeWrite, 1);
    EXPECT_FALSE(sample->rows->Pending());
}
