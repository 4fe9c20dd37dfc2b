#include "support/DatabaseRows.h"
#include "support/StartedProgram.h"

#include "data/ui/DataEvents.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/TextBox.h"
#include "registry/frmAnaUnitaImmobiliare.h"
#include "registry/frmAnaUnitaImmobiliareFull.h"
#include "shell/frmMain.h"

#include <QPointer>
#include <QPushButton>

namespace {

using dialogs::Answer;
using registry::windows::frmAnaUnitaImmobiliare;
using registry::windows::frmAnaUnitaImmobiliareFull;

const QString kCognome = QStringLiteral(" Il campo COGNOME è obbligatorio");

// What the save question asks of the owner row still typed once its unit is gone.
struct SaveAnswer {
    const char* name;
    Answer answer;
};

void PrintTo(const SaveAnswer& a, std::ostream* out) { *out << a.name; }

// The seeded condominium's first unit, opened from the units editor, a new
// owner row with only its Nome typed, then Elimina answered Sì: the unit goes,
// and finding the next one asks to save the row.
class DeletedUnitTypedOwnerTest : public StartedProgramTest, public ::testing::WithParamInterface<SaveAnswer> {
protected:
    void SetUp() override {
        auto* editor = user.Open<frmAnaUnitaImmobiliare>(QStringLiteral("Anagrafiche > Unità immobiliari"));
        ASSERT_TRUE(editor);
        ASSERT_TRUE(UserDriver::ClickCell(*editor->dbgUnitaImmobiliare, 0, QStringLiteral("Interno")));
        ASSERT_TRUE(UserDriver::Click(editor->cmdApriUnitaImmobiliare));
        window = dynamic_cast<frmAnaUnitaImmobiliareFull*>(main.ActiveForm());
        ASSERT_TRUE(window);
        unit = window->txtIdUnitaImmobiliare->Text();
        ASSERT_FALSE(unit.isEmpty());
        grid = window->dbgProprietario;
        newRow = grid->RowCount();
        before = EveryRow(program.Db());
        ASSERT_TRUE(UserDriver::TypeInCell(*grid, newRow, QStringLiteral("Nome"), QStringLiteral("x")));
    }
    void TearDown() override {
        EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
    }

    qint64 Stored(const QString& table) {
        return program.Db()
            .OpenRecordset(QStringLiteral("SELECT Count(*) FROM [%1] WHERE [Id Unità immobiliare]=%2;").arg(table, unit))
            ->Fields(0)
            .Value()
            .toInt64();
    }
    // The unit went whole, and nothing else was written or removed.
    void ExpectOnlyTheUnitGone() {
        for (const char* table : {"Ana_Unità immobiliare", "Ana_Proprietario", "Hyd_Misuratore"})
            EXPECT_EQ(Stored(QString::fromUtf8(table)), 0) << table;
        const QStringList changed = RowsChanged(before, EveryRow(program.Db())).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(changed.size(), 3) << changed.join('\n').toStdString();
        for (const QString& line : changed) EXPECT_TRUE(line.startsWith(QStringLiteral("- "))) << line.toStdString();
    }

    QPointer<frmAnaUnitaImmobiliareFull> window;
    forms::DbGrid* grid = nullptr;
    QString unit;
    QStringList before;
    int newRow = 0;
};

// Annulla, or Sì refused by the row's own check, keeps the row as typed and
// the window where it stands, with no error box; closing it then with No
// writes nothing more.
TEST_P(DeletedUnitTypedOwnerTest, TheSaveQuestionAfterTheDeleteKeepsTheRowWithoutAnErrorBox) {
    const SaveAnswer& a = GetParam();
    program.dialogs.answer(Answer::Yes).answer(a.answer);
    if (a.answer == Answer::Yes) program.dialogs.answer(Answer::Ok);
    ASSERT_TRUE(user.Toolbar(QStringLiteral("Elimina")));

    QStringList boxes{data::kDeletePrompt, data::kSavePrompt};
    if (a.answer == Answer::Yes) boxes << kCognome;
    EXPECT_EQ(program.dialogs.messages(), boxes);
    ExpectOnlyTheUnitGone();
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(main.ActiveForm(), window.data());
    EXPECT_TRUE(grid->DataChanged());
    EXPECT_EQ(grid->CellText(grid->EditRow(), grid->Columns(QStringLiteral("Nome"))->ColIndex()), QStringLiteral("x"));
    EXPECT_EQ(window->txtIdUnitaImmobiliare->Text(), unit);
    if (a.answer == Answer::Cancel) {
        EXPECT_EQ(main.StatusMessage(), window->Caption() + data::kDeleted);
    }

    program.dialogs.clear();
    program.dialogs.answer(Answer::No);
    ASSERT_TRUE(UserDriver::ClickCloseBox(*window));
    EXPECT_EQ(program.dialogs.messages(), QStringList{data::kSavePrompt});
    EXPECT_TRUE(!window || !window->isVisible());
    ExpectOnlyTheUnitGone();
}

INSTANTIATE_TEST_SUITE_P(Answers, DeletedUnitTypedOwnerTest,
                         ::testing::Values(SaveAnswer{"Si", Answer::Yes}, SaveAnswer{"Annulla", Answer::Cancel}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
