#include "support/DatabaseRows.h"
#include "support/StartedProgram.h"

#include "data/ui/DataEvents.h"
#include "platform/forms/Colors.h"
#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"
#include "water/setup/frmHydMisuratore.h"

#include <QColor>
#include <QPointer>

namespace {

using dialogs::Answer;
using water::setup::frmHydMisuratore;

const QString kInterno = QStringLiteral(" Il campo INTERNO è obbligatorio");
const QString kRed = forms::ColorFromBgr(forms::kColorRed).name();
const QString kWhite = forms::ColorFromBgr(forms::kColorWhite).name();

// The unit meters of the seeded condominium's first staircase (two stored
// meters), a new row with only its Matricola typed, Salva (F3) refused with
// the Interno message.
class RefusedMeterRowTest : public StartedProgramTest {
protected:
    void SetUp() override {
        window = user.Open<frmHydMisuratore>(QStringLiteral("Acqua > Misuratori delle unità immobiliari"));
        ASSERT_TRUE(window);
        grid = UserDriver::Grid(*window, QStringLiteral("dbgData"));
        ASSERT_TRUE(grid);
        ASSERT_EQ(grid->RowCount(), 2);
        before = EveryRow(program.Db());
        newRow = grid->RowCount();
        ASSERT_TRUE(UserDriver::TypeInCell(*grid, newRow, QStringLiteral("Matricola"), QStringLiteral("x1")));
        program.dialogs.answer(Answer::Ok);
        UserDriver::Key(Qt::Key_F3);
        ASSERT_EQ(program.dialogs.messages(), QStringList{kInterno});
        program.dialogs.clear();
    }
    void TearDown() override {
        EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
    }

    QString Back(int row) const {
        return grid->model()->index(row, frmHydMisuratore::ColInterno).data(Qt::BackgroundRole).value<QColor>().name();
    }
    QString Fore(int row) const {
        return grid->model()->index(row, frmHydMisuratore::ColInterno).data(Qt::ForegroundRole).value<QColor>().name();
    }
    // The row as typed, still to be written, and nothing of it stored.
    void ExpectRowKept() const {
        EXPECT_TRUE(grid->DataChanged());
        EXPECT_EQ(grid->CellText(grid->EditRow(), frmHydMisuratore::ColMatricola), QStringLiteral("X1"));
        EXPECT_EQ(RowsChanged(before, EveryRow(program.Db())), QString());
    }

    QPointer<frmHydMisuratore> window;
    forms::DbGrid* grid = nullptr;
    QStringList before;
    int newRow = 0;
};

// Only the Interno of the row at fault is marked: the stored meters passed
// their checks when they were written. The next key in the grid gives the
// cell its colours back.
TEST_F(RefusedMeterRowTest, OnlyTheRowAtFaultIsMarkedUntilTheNextKey) {
    EXPECT_EQ(Back(newRow), kRed);
    EXPECT_EQ(Fore(newRow), kWhite);
    for (int row = 0; row < newRow; ++row) {
        EXPECT_NE(Back(row), kRed) << "stored row " << row;
        EXPECT_NE(Fore(row), kWhite) << "stored row " << row;
    }

    ASSERT_TRUE(UserDriver::TypeInCell(*grid, newRow, QStringLiteral("Matricola"), QStringLiteral("2")));
    for (int row = 0; row <= newRow; ++row) EXPECT_NE(Back(row), kRed) << "row " << row;
    EXPECT_EQ(program.dialogs.messages(), QStringList());
}

// What the close box asks, and where each answer leaves the window and the row.
struct CloseAnswer {
    const char* name;
    Answer answer;
    bool closes;
};

void PrintTo(const CloseAnswer& c, std::ostream* out) { *out << c.name; }

class RefusedMeterRowDeleteTest : public RefusedMeterRowTest, public ::testing::WithParamInterface<CloseAnswer> {};

// Elimina answered No leaves the new row as typed and asks nothing more; the
// close box then asks to save it: Sì refuses it with the Interno message and
// the window stays, No drops it and the window closes, Annulla keeps it and
// the window stays. Never an error box.
TEST_P(RefusedMeterRowDeleteTest, EliminaAnsweredNoThenTheCloseBox) {
    program.dialogs.answer(Answer::No);
    ASSERT_TRUE(user.Toolbar(QStringLiteral("Elimina")));
    ASSERT_EQ(program.dialogs.messages(), QStringList{data::kDeletePrompt});
    ExpectRowKept();
    EXPECT_NE(Back(newRow), kRed) << "the command gave the cell its colours back";

    const CloseAnswer& c = GetParam();
    program.dialogs.answer(c.answer);
    if (c.answer == Answer::Yes) program.dialogs.answer(Answer::Ok);
    ASSERT_TRUE(UserDriver::ClickCloseBox(*window));

    QStringList boxes{data::kDeletePrompt, data::kSavePrompt};
    if (c.answer == Answer::Yes) boxes << kInterno;
    EXPECT_EQ(program.dialogs.messages(), boxes);
    EXPECT_EQ(!window || !window->isVisible(), c.closes) << "the window closed";
    if (c.closes) {
        EXPECT_EQ(RowsChanged(before, EveryRow(program.Db())), QString());
        return;
    }
    ExpectRowKept();
    // Sì checked the row again: its cell alone is marked.
    for (int row = 0; row <= newRow; ++row)
        EXPECT_EQ(Back(row) == kRed, row == newRow && c.answer == Answer::Yes) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(Answers, RefusedMeterRowDeleteTest,
                         ::testing::Values(CloseAnswer{"Si", Answer::Yes, false}, CloseAnswer{"No", Answer::No, true},
                                           CloseAnswer{"Annulla", Answer::Cancel, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
