#include "support/DatabaseRows.h"
#include "support/FaultAnswers.h"
#include "support/Routes.h"
#include "support/SeededOnAFailingDisk.h"
#include "support/SeededRows.h"

#include "data/ui/DataForm.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"

#include <QPointer>

#include <functional>
#include <ostream>
#include <vector>

namespace {

using dialogs::Answer;

// A record that is not the window's first one, whose Elimina the database refuses.
struct Meant {
    const char* name;
    std::vector<std::function<void(const ProgramFixture&)>> seeds;
    const char* window;  // its menu item
    const char* move;    // the menu item that leaves the first record
    const char* key;     // the field of the window's records that tells them apart
    const char* grid;    // the grid whose first row Elimina deletes; "" for the record itself
    const char* rowKey;  // the caption of that grid's column with the row's key
    const char* table;   // where the row deleted is stored, its key in its first field
};

void PrintTo(const Meant& meant, std::ostream* out) { *out << meant.name; }

class DeleteRefusedThenAgainTest : public ::testing::TestWithParam<Meant> {};

QString KeyShown(QWidget& window, const char* key) {
    auto* form = dynamic_cast<data::DataForm*>(&window);
    dao::Recordset* rs = form ? form->Data()->Recordset().get() : nullptr;
    return rs && !rs->Eof() && !rs->Bof() ? rs->Value(QString::fromUtf8(key)).toString() : QString();
}

// Record > Elimina, Sì, the database refusing the delete, Interrompi: the
// window stands on the record it failed to delete, with nothing changed;
// once the disk heals, Elimina again with Sì deletes that one and no other.
TEST_P(DeleteRefusedThenAgainTest, TheWindowStaysOnTheRecordSoThatTheNextEliminaDeletesIt) {
    const Meant& c = GetParam();
    ProgramOnAFailingDisk program(c.seeds);
    FaultAnswers answers;
    UserDriver user(program.Main(), answers);
    const QPointer<QWidget> window = Reach(program.Main(), user, {c.window});
    ASSERT_TRUE(window);
    const QString first = KeyShown(*window, c.key);
    ASSERT_TRUE(user.Menu(QString::fromUtf8(c.move)));
    const QString meant = KeyShown(*window, c.key);
    ASSERT_NE(meant, first);
    // The key of the row Elimina deletes: the record's, or the grid row's.
    QString deleted = meant;
    forms::DbGrid* grid = *c.grid ? UserDriver::Grid(*window, QString::fromUtf8(c.grid)) : nullptr;
    const int rows = grid ? grid->RowCount() : 0;
    if (*c.grid) {
        ASSERT_TRUE(grid);
        ASSERT_GT(grid->RowCount(), 0);
        deleted = grid->CellText(0, grid->Columns(QString::fromUtf8(c.rowKey))->ColIndex());
        ASSERT_FALSE(deleted.isEmpty());
        ASSERT_TRUE(UserDriver::ClickRowHeader(*grid, 0));
    }
    const QStringList before = EveryRow(program.Db());
    answers.clear();

    program.disk.FailWrites();
    answers.OnErrors({Answer::Abort});
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Elimina")));
    program.disk.Heal();
    ASSERT_FALSE(answers.Errors().isEmpty()) << answers.messages().join('\n').toStdString();
    EXPECT_EQ(RowsChanged(before, EveryRow(program.Db())), QString());
    ASSERT_TRUE(window);
    EXPECT_EQ(program.Main().ActiveForm(), window.data());
    EXPECT_EQ(KeyShown(*window, c.key), meant) << "the window left the record it failed to delete";
    if (grid) {
        EXPECT_EQ(grid->RowCount(), rows) << "the row not deleted is not shown";
    }

    answers.clear();
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Elimina")));
    EXPECT_EQ(answers.Errors(), QStringList());
    const QStringList changed = RowsChanged(before, EveryRow(program.Db())).split(u'\n');
    ASSERT_EQ(changed.size(), 1) << changed.join('\n').toStdString();
    EXPECT_TRUE(changed.front().startsWith(QStringLiteral("- %1: %2 | ").arg(QString::fromUtf8(c.table), deleted)))
        << changed.front().toStdString();
    program.ExpectLeftWhole();
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DeleteRefusedThenAgainTest,
    ::testing::Values(Meant{"Building", {AddLastBuilding}, "Anagrafiche > Palazzine", "Record > Vai all'ultimo",
                            "Id Palazzina", "", "", "Ana_Palazzina"},
                      Meant{"Person", {AddLastPerson}, "Anagrafiche > Proprietari/inquilini", "Record > Vai all'ultimo",
                            "Id Anagrafica", "", "", "Ana_Anagrafica"},
                      // The window's records are the staircases; Elimina deletes the meter row chosen.
                      Meant{"UnitMeter", {}, "Acqua > Misuratori delle unità immobiliari", "Record > Vai al successivo",
                            "Id Scala", "dbgData", "Id Misuratore", "Hyd_Misuratore"}),
    [](const ::testing::TestParamInfo<Meant>& info) { return std::string(info.param.name); });

}  // namespace
