#include "support/DatabaseRows.h"
#include "support/ProgramFixture.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "registry/frmAnaUnitaImmobiliare.h"
#include "registry/frmAnaUnitaImmobiliareFull.h"
#include "shell/frmMain.h"
#include "support/FailingDisk.h"
#include "water/readings/FattureDiRiferimento.h"
#include "water/readings/frmHydLettura.h"

#include <QDate>
#include <QPushButton>
#include <QRegularExpression>

#include <functional>
#include <vector>

namespace {

using dialogs::Answer;
using registry::windows::frmAnaUnitaImmobiliare;
using registry::windows::frmAnaUnitaImmobiliareFull;

// The grid, opened as a user opens it; its first row is the one deleted.
using OpenGrid = std::function<forms::DbGrid*(ProgramFixture&, UserDriver&)>;

// A grid whose rows the window writes and deletes itself, and what a row's
// delete takes from the database.
struct DeletedRow {
    const char* name;
    std::function<void(ProgramFixture&)> prepare;  // rows the case needs besides the condominium's
    OpenGrid open;
    const char* failingWrite;  // the statement from which the disk fails
    const char* procedure;     // where the failure shows
    const char* key;           // the caption of the column that names a row
    const char* scope;         // the caption of the column that chooses the rows the grid shows
    const char* stored;        // the keys the grid shows, as stored, for the scope (%1)
    std::vector<const char*> whole;  // the rows the delete removes or unlinks, for the row's key (%1)
};

void PrintTo(const DeletedRow& row, std::ostream* out) { *out << row.name; }

struct Answered {
    const char* name;
    Answer answer;
};

void PrintTo(const Answered& answered, std::ostream* out) { *out << answered.name; }

frmAnaUnitaImmobiliare* OpenUnitsEditor(UserDriver& user) {
    return user.Open<frmAnaUnitaImmobiliare>(QStringLiteral("Anagrafiche > Unità immobiliari"));
}

forms::DbGrid* UnitsGrid(ProgramFixture&, UserDriver& user) {
    frmAnaUnitaImmobiliare* editor = OpenUnitsEditor(user);
    return editor ? editor->dbgUnitaImmobiliare : nullptr;
}

// The first unit's record, opened with the button beside its row in the units editor.
forms::DbGrid* OwnersGrid(ProgramFixture& program, UserDriver& user) {
    frmAnaUnitaImmobiliare* editor = OpenUnitsEditor(user);
    if (!editor || !UserDriver::ClickCell(*editor->dbgUnitaImmobiliare, 0, QStringLiteral("Interno")) ||
        !UserDriver::Click(editor->cmdApriUnitaImmobiliare))
        return nullptr;
    auto* unit = dynamic_cast<frmAnaUnitaImmobiliareFull*>(program.Main().ActiveForm());
    return unit ? unit->dbgProprietario : nullptr;
}

forms::DbGrid* MetersGrid(ProgramFixture& program, UserDriver& user) {
    if (!user.Menu(QStringLiteral("Acqua > Misuratori delle unità immobiliari"))) return nullptr;
    return UserDriver::Grid(*program.Main().ActiveForm(), QStringLiteral("dbgData"));
}

// A reading of the general meter with an invoice linked to it.
void LinkedInvoice(ProgramFixture& program) {
    const dao::Variant meter =
        program.Db().OpenRecordset(QStringLiteral("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale];"))
            ->Fields(0)
            .Value();
    const QString reading = program.Insert(QStringLiteral("Hyd_Lettura"),
                                           {QStringLiteral("Id Misuratore generale"), QStringLiteral("Lettura"),
                                            QStringLiteral("Data"), QStringLiteral("Costo del servizio")},
                                           {meter, dao::Variant(QStringLiteral("Lettura 1")),
                                            dao::Variant(QDate(2026, 1, 10)), dao::Variant(10.0)});
    program.Insert(QStringLiteral("Hyd_Fattura"),
                   {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Lettura"), QStringLiteral("Fattura"),
                    QStringLiteral("Data emissione"), QStringLiteral("Importo")},
                   {meter, dao::Variant(reading.toInt()), dao::Variant(QStringLiteral("F-1")),
                    dao::Variant(QDate(2026, 2, 1)), dao::Variant(100.0)});
}

forms::DbGrid* InvoicesGrid(ProgramFixture& program, UserDriver& user) {
    if (!user.Menu(QStringLiteral("Acqua > Lettura dei consumi"))) return nullptr;
    auto* readings = dynamic_cast<water::readings::frmHydLettura*>(program.Main().ActiveForm());
    if (!readings || !UserDriver::ClickTab(*readings, QStringLiteral("Fatture di riferimento"))) return nullptr;
    return readings->Fatture->dbgFatturaRiferimento;
}

const DeletedRow kRows[] = {
    {"UnitsEditor", {}, UnitsGrid, "DELETE FROM \"Ana_Unità immobiliare\"", "UnitàImmobiliare_DeleteRow",
     "Id Unità immobiliare", "Id Scala",
     "SELECT u.[Id Unità immobiliare] FROM [Ana_Unità immobiliare] u LEFT JOIN [Ana_Proprietario] p "
     "ON p.[Id Unità immobiliare] = u.[Id Unità immobiliare] WHERE u.[Id Scala] = %1;",
     {"[Ana_Unità immobiliare] WHERE [Id Unità immobiliare] = %1",
      "[Ana_Proprietario] WHERE [Id Unità immobiliare] = %1", "[Hyd_Misuratore] WHERE [Id Unità immobiliare] = %1"}},
    {"Owners", {}, OwnersGrid, "DELETE FROM \"Ana_Proprietario\"", "Proprietario_DeleteRow", "Id Proprietario",
     "Id Unità immobiliare", "SELECT [Id Proprietario] FROM [Ana_Proprietario] WHERE [Id Unità immobiliare] = %1;",
     {"[Ana_Proprietario] WHERE [Id Proprietario] = %1"}},
    {"UnitMeters", {}, MetersGrid, "DELETE FROM \"Hyd_Misuratore\"", "DbGridData_DeleteRow", "Id Misuratore",
     "Id Unità immobiliare",
     "SELECT m.[Id Misuratore] FROM [Hyd_Misuratore] m INNER JOIN [Ana_Unità immobiliare] u "
     "ON u.[Id Unità immobiliare] = m.[Id Unità immobiliare] WHERE u.[Id Scala] IN "
     "(SELECT [Id Scala] FROM [Ana_Unità immobiliare] WHERE [Id Unità immobiliare] = %1);",
     {"[Hyd_Misuratore] WHERE [Id Misuratore] = %1"}},
    // Only the link goes: the invoice stays, for no reading.
    {"LinkedInvoices", LinkedInvoice, InvoicesGrid, "UPDATE \"Hyd_Fattura\"", "FatturaRiferimento_DeleteRow",
     "Id Fattura", "Id Lettura", "SELECT [Id Fattura] FROM [Hyd_Fattura] WHERE [Id Lettura] = %1;",
     {"[Hyd_Fattura] WHERE [Id Fattura] = %1 AND [Id Lettura] IS NOT NULL"}},
};

const Answered kAnswers[] = {
    {"Riprova", Answer::Retry},
    {"Interrompi", Answer::Abort},
    {"Ignora", Answer::Ignore},
};

// The wizard's condominium (every unit with its owner and its meter), the
// program started on it and its data written through a disk that fails on demand.
class FailedDeleteTest : public ::testing::TestWithParam<std::tuple<DeletedRow, Answered>> {
protected:
    FailedDeleteTest() { program.SeedCondominium(); }

    QString Cell(forms::DbGrid& grid, int row, const char* caption) {
        forms::GridColumn* column = grid.Columns(QString::fromUtf8(caption));
        if (!column) ADD_FAILURE() << "no column " << caption;
        return column ? grid.CellValue(row, column->ColIndex()).toString() : QString();
    }
    QStringList Shown(forms::DbGrid& grid, const char* key) {
        QStringList keys;
        for (int row = 0; row < grid.RowCount(); ++row) keys << Cell(grid, row, key);
        keys.sort();
        return keys;
    }
    QStringList Stored(const QString& sql) {
        QStringList keys;
        for (auto rs = program.Db().OpenRecordset(sql); !rs->Eof(); rs->MoveNext())
            keys << rs->Fields(0).Value().toString();
        keys.sort();
        return keys;
    }
    qint64 Count(const QString& rows) {
        return program.Db().OpenRecordset(QStringLiteral("SELECT Count(*) FROM ") + rows)->Fields(0).Value().toInt64();
    }

    FailingDisk disk;  // first, so that the data are opened through it
    ProgramFixture program;
};

// The row is selected with its row selector and deleted with the Delete key,
// and the user confirms; the disk fails in the delete and is freed while its
// box shows. Riprova deletes the row whole, Interrompi and Ignora leave the
// database as it was and status panel 1 empty (the question's Sì had said the
// row was deleted); in every case the grid shows what is stored.
TEST_P(FailedDeleteTest, TheGridShowsWhatTheDeleteLeftStored) {
    const auto& [c, answered] = GetParam();
    if (c.prepare) {
        program.Load();
        c.prepare(program);
    }
    UserDriver user(program.Start(), program.dialogs);
    forms::DbGrid* grid = c.open(program, user);
    ASSERT_TRUE(grid);
    ASSERT_GT(grid->RowCount(), 0);
    const QString key = Cell(*grid, 0, c.key);
    const QString stored = QString::fromUtf8(c.stored).arg(Cell(*grid, 0, c.scope));
    ASSERT_FALSE(key.isEmpty());
    ASSERT_EQ(Shown(*grid, c.key), Stored(stored));
    for (const char* rows : c.whole) ASSERT_GT(Count(QString::fromUtf8(rows).arg(key)), 0) << rows;
    const QStringList before = EveryRow(program.Db());
    ASSERT_TRUE(UserDriver::ClickRowHeader(*grid, 0));
    program.dialogs.clear();

    disk.FailWritesFrom(program.Db().connection().handle(), c.failingWrite);
    program.dialogs.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
        if (box.text.startsWith(QStringLiteral("ERRORE "))) disk.Heal();
    });
    program.dialogs.answer(Answer::Yes);
    program.dialogs.answer(answered.answer);
    UserDriver::Key(Qt::Key_Delete);
    disk.Heal();

    const QStringList errors = program.dialogs.messages().filter(QRegularExpression(QStringLiteral("^ERRORE ")));
    ASSERT_EQ(errors.size(), 1) << program.dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("Nel modulo '%1'").arg(QString::fromUtf8(c.procedure))))
        << errors.front().toStdString();
    const QString changed = RowsChanged(before, EveryRow(program.Db()));
    if (answered.answer == Answer::Retry) {
        QStringList tables;
        for (const char* rows : c.whole) {
            EXPECT_EQ(Count(QString::fromUtf8(rows).arg(key)), 0) << rows;
            tables << QString::fromUtf8(rows).section(u']', 0, 0).mid(1);
        }
        // Nothing else is written.
        for (const QString& line : changed.split(u'\n'))
            EXPECT_TRUE(tables.contains(line.mid(2).section(QStringLiteral(": "), 0, 0))) << line.toStdString();
    } else {
        EXPECT_EQ(changed, QString());
        // Nothing says the row was deleted once its delete failed.
        EXPECT_EQ(program.Main().StatusMessage(), QString());
    }
    EXPECT_EQ(Shown(*grid, c.key), Stored(stored));
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_EQ(program.Db().connection().transactionDepth(), 0);
    EXPECT_EQ(program.endedNow.ends(), 0);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Grids, FailedDeleteTest,
                         ::testing::Combine(::testing::ValuesIn(kRows), ::testing::ValuesIn(kAnswers)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
