#include "support/ProgramFixture.h"

#include "data/Errore.h"
#include "data/ui/DataForm.h"
#include "data/ui/RecordCommands.h"
#include "platform/forms/DataControl.h"
#include "platform/dao/Connection.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"
#include "registry/frmAnaPalazzina.h"
#include "registry/frmAnaUnitaImmobiliare.h"
#include "registry/frmAnaUnitaImmobiliareFull.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/Label.h"
#include "shell/frmMain.h"
#include "support/BuildingWindow.h"
#include "support/AnswerNames.h"
#include "support/FailingDisk.h"

#include <QFile>
#include <QPushButton>

#include <memory>


namespace {

using registry::windows::frmAnaPalazzina;
using registry::windows::frmAnaUnitaImmobiliare;
using registry::windows::frmAnaUnitaImmobiliareFull;

// Two buildings; the first is renamed and saved with F3: the header names it
// as it was written.
TEST(HeaderAfterSaveTest, TheBuildingsHeaderShowsTheNameJustSaved) {
    ProgramFixture program;
    program.Load();
    const QString condominio = program.AddCondominioWithBuilding();
    program.Insert(QStringLiteral("Ana_Palazzina"),
                   {QStringLiteral("Id Condominio"), QStringLiteral("Codice palazzina"), QStringLiteral("Palazzina")},
                   {dao::Variant(condominio.toInt()), dao::Variant(QStringLiteral("B")), dao::Variant(QStringLiteral("Sud"))});
    shell::frmMain& main = program.Start();
    UserDriver user(main, program.dialogs);
    auto* window = user.Open<frmAnaPalazzina>(QStringLiteral("Anagrafiche > Palazzine"));
    ASSERT_TRUE(window);
    ASSERT_EQ(window->TestataParts(), QStringList({"A", "Palazzina A"}));

    UserDriver::Type(UserDriver::Field(*window, QStringLiteral("txtPalazzina")), QStringLiteral("Palazzina A 2"));
    UserDriver::Key(Qt::Key_F3);
    EXPECT_EQ(window->TestataParts(), QStringList({"A", "Palazzina A 2"}));
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

class UnitsHeaderTest : public ::testing::Test, public ProgramFixture {
protected:
    UnitsHeaderTest() {
        SeedCondominium();
        main = &Start();
        user = std::make_unique<UserDriver>(*main, dialogs);
    }
    frmAnaUnitaImmobiliare& openEditor() {
        EXPECT_TRUE(user->Menu(QStringLiteral("Anagrafiche > Unità immobiliari")));
        auto* editor = dynamic_cast<frmAnaUnitaImmobiliare*>(main->ActiveForm());
        EXPECT_TRUE(editor);
        return *editor;
    }

    shell::frmMain* main = nullptr;
    std::unique_ptr<UserDriver> user;
};

// The unit of the editor's first row opened with its "..." button; its
// Interno changed and saved: the unit's header and the editor behind it show
// the new Interno.
TEST_F(UnitsHeaderTest, TheUnitsHeaderAndTheEditorBehindItShowTheInternoJustSaved) {
    frmAnaUnitaImmobiliare& editor = openEditor();
    forms::DbGrid& rows = *editor.dbgUnitaImmobiliare;
    ASSERT_TRUE(UserDriver::ClickCell(rows, 0, QStringLiteral("Interno")));
    const QString interno = rows.CellText(0, frmAnaUnitaImmobiliare::ColInterno);
    ASSERT_FALSE(interno.isEmpty());
    ASSERT_TRUE(UserDriver::Click(editor.cmdApriUnitaImmobiliare));
    auto* unit = dynamic_cast<frmAnaUnitaImmobiliareFull*>(main->ActiveForm());
    ASSERT_TRUE(unit);
    ASSERT_EQ(unit->TestataParts().value(2), interno);

    UserDriver::Type(UserDriver::Field(*unit, QStringLiteral("txtInterno")), interno + QStringLiteral("bis"));
    ASSERT_TRUE(user->Toolbar(QStringLiteral("Salva")));
    EXPECT_EQ(unit->TestataParts().value(2), interno + "bis");
    EXPECT_EQ(rows.CellText(0, frmAnaUnitaImmobiliare::ColInterno), interno + "bis");
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}


// The building window opened from its menu over one building, its data opened
// through a disk that fails on demand, and the name "Palazzina A 2" typed.
class BuildingOnAFailingDisk : public ::testing::TestWithParam<dialogs::Answer>,
                               protected OnAFailingDisk,
                               protected BuildingWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenBuildingWindow());
        UserDriver::Type(dynamic_cast<QWidget*>(name), QStringLiteral("Palazzina A 2"));
    }
    QStringList Rows(const QString& sql) {
        QStringList rows;
        for (auto rs = program.Db().OpenRecordset(sql); !rs->Eof(); rs->MoveNext()) rows << rs->Fields(0).Value().toString();
        return rows;
    }
};

std::string AnswerName(const ::testing::TestParamInfo<dialogs::Answer>& info) {
    switch (info.param) {
    case dialogs::Answer::Retry: return "Riprova";
    case dialogs::Answer::Abort: return "Interrompi";
    default: return "Ignora";
    }
}

// Saved with F3 while the disk refuses the commit, answered Interrompi or
// Ignora: nothing is stored, the name typed stays in its box to be saved
// again, and the header and the last-write label show the building as stored,
// not as the failed save had shown it; status panel 1 is empty: it says
// neither that a save is under way nor what an earlier save did.
using FailedSaveHeaderTest = BuildingOnAFailingDisk;

TEST_P(FailedSaveHeaderTest, TheHeaderShowsTheBuildingAsStored) {
    const auto* written = window->findChild<forms::Label*>(QStringLiteral("txtSysUtente"));
    ASSERT_TRUE(written);
    const QString lastWrite = written->Caption();

    disk.FailDatabaseWrites();
    program.dialogs.answer(GetParam());
    UserDriver::Key(Qt::Key_F3);
    disk.Heal();

    ASSERT_EQ(program.dialogs.messages().size(), 1);
    EXPECT_TRUE(program.dialogs.messages().front().startsWith("ERRORE '3043 Errore di disco o di rete.'"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Palazzina FROM Ana_Palazzina;")), QStringList({"Palazzina A"}));
    EXPECT_EQ(window->TestataParts(), QStringList({"A", "Palazzina A"}));
    EXPECT_EQ(written->Caption(), lastWrite);
    EXPECT_EQ(forms::TextOf(name->BoundValue()), "Palazzina A 2");
    EXPECT_TRUE(name->DataChanged());
    EXPECT_EQ(main->StatusMessage(), QString());
    EXPECT_EQ(program.endedNow.ends(), 0);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedSaveHeaderTest, ::testing::Values(dialogs::Answer::Abort, dialogs::Answer::Ignore),
                         AnswerName);

// Saved with F3 while the disk refuses every write to the database file
// itself, the rollback's included (the journal takes its own): the engine
// cannot put the file back and reads nothing until the disk heals. One box
// under the save's procedure; the window shows the building as stored and the
// name as typed, still to be saved. Riprova once the disk is healed stores
// it; after Interrompi or Ignora, Salva once it is healed stores it.
using FailingFileSaveTest = BuildingOnAFailingDisk;

TEST_P(FailingFileSaveTest, TheSaveIsRolledBackAndTheNameStaysTypedUntilItIsStored) {
    const auto* written = window->findChild<forms::Label*>(QStringLiteral("txtSysUtente"));
    ASSERT_TRUE(written);
    const QString lastWrite = written->Caption();
    const bool retried = GetParam() == dialogs::Answer::Retry;

    disk.FailDatabaseFile();
    program.dialogs.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
        if (retried && box.text.startsWith(QStringLiteral("ERRORE "))) disk.Heal();
    });
    program.dialogs.answer(GetParam());
    UserDriver::Key(Qt::Key_F3);

    ASSERT_EQ(program.dialogs.messages().size(), 1) << program.dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(program.dialogs.messages().front().startsWith("ERRORE '3043 Errore di disco o di rete.'"));
    EXPECT_TRUE(program.dialogs.messages().front().contains(QStringLiteral("Nel modulo 'DataUpdate'")));
    EXPECT_EQ(program.Db().connection().transactionDepth(), 0);
    EXPECT_EQ(forms::TextOf(name->BoundValue()), "Palazzina A 2");
    if (!retried) {
        EXPECT_EQ(window->TestataParts(), QStringList({"A", "Palazzina A"}));
        EXPECT_EQ(written->Caption(), lastWrite);
        EXPECT_TRUE(name->DataChanged());
        EXPECT_EQ(main->StatusMessage(), QString());
        disk.Heal();
        EXPECT_EQ(Rows(QStringLiteral("SELECT Palazzina FROM Ana_Palazzina;")), QStringList({"Palazzina A"}));
        ASSERT_TRUE(user->Toolbar(QStringLiteral("Salva")));
    }
    EXPECT_EQ(Rows(QStringLiteral("SELECT Palazzina FROM Ana_Palazzina;")), QStringList({"Palazzina A 2"}));
    EXPECT_EQ(window->TestataParts(), QStringList({"A", "Palazzina A 2"}));
    EXPECT_FALSE(name->DataChanged());
    EXPECT_EQ(program.dialogs.messages().size(), 1);
    EXPECT_EQ(program.endedNow.ends(), 0);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, FailingFileSaveTest,
                         ::testing::Values(dialogs::Answer::Retry, dialogs::Answer::Abort, dialogs::Answer::Ignore),
                         AnswerName);

QStringList LogLines() {
    QFile log(data::Errore::LogFile());
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// A new staircase row typed under the renamed building, its editor still
// open, then F3: the building is written, and the disk fails at the
// staircase's write. The failure shows once, in the error box and the log,
// under the window and the grid that met it; Riprova (the disk healed meanwhile)
// stores the building and the staircase together; Interrompi and Ignora
// store neither, leave both as typed and status panel 1 empty.
using FailedStaircaseRowTest = BuildingOnAFailingDisk;

TEST_P(FailedStaircaseRowTest, TheFailureIsShownOnceAndTheAnswerActsOnTheWholeSave) {
    forms::DbGrid& grid = *window->dbgScala;
    const int row = grid.RowCount();
    ASSERT_TRUE(UserDriver::TypeInCell(grid, row, QStringLiteral("Codice"), QStringLiteral("E")));
    ASSERT_TRUE(UserDriver::TypeInCell(grid, row, QStringLiteral("Scala"), QStringLiteral("Scala E")));
    const qsizetype logged = LogLines().size();

    disk.FailWritesFrom(program.Db().connection().handle(), "INSERT INTO \"Ana_Scala\"");
    program.dialogs.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
        if (box.text.startsWith(QStringLiteral("ERRORE "))) disk.Heal();
    });
    program.dialogs.answer(GetParam());
    UserDriver::Key(Qt::Key_F3);
    disk.Heal();

    ASSERT_EQ(program.dialogs.messages().size(), 1) << program.dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(program.dialogs.messages().front().startsWith(QStringLiteral("ERRORE '3246 ")))
        << program.dialogs.messages().front().toStdString();
    EXPECT_TRUE(program.dialogs.messages().front().contains(QStringLiteral("Nel modulo 'Palazzina - dbgScala'")));
    EXPECT_EQ(LogLines().size(), logged + 1);
    const bool retried = GetParam() == dialogs::Answer::Retry;
    EXPECT_EQ(Rows(QStringLiteral("SELECT Palazzina FROM Ana_Palazzina;")),
              QStringList({retried ? "Palazzina A 2" : "Palazzina A"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Scala FROM Ana_Scala WHERE [Codice scala] = 'E';")),
              retried ? QStringList({"Scala E"}) : QStringList());
    EXPECT_EQ(forms::TextOf(name->BoundValue()), "Palazzina A 2");
    EXPECT_EQ(name->DataChanged(), !retried);
    EXPECT_EQ(grid.DataChanged(), !retried);
    if (!retried) {
        EXPECT_EQ(main->StatusMessage(), QString());
    }
    EXPECT_EQ(program.Db().connection().transactionDepth(), 0);
    EXPECT_EQ(program.endedNow.ends(), 0);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedStaircaseRowTest,
                         ::testing::Values(dialogs::Answer::Retry, dialogs::Answer::Abort, dialogs::Answer::Ignore),
                         AnswerName);

// A list edited in its grid alone, and the row a user adds on its last line.
struct ListRow {
    const char* name;
    const char* menu;
    const char* table;
    const char* field;    // the name's column, by its caption and field
    const char* more;     // keys typed after a Tab, "" for none
    bool storedBefore;    // a row is stored already
};

void PrintTo(const ListRow& c, std::ostream* out) { *out << c.name; }

class NewListRowTest : public ::testing::TestWithParam<ListRow>, public ProgramFixture {};

// The row typed on the last line and saved with F3: the header, the position
// and panel 1 show the row written, and Elimina then deletes that row.
TEST_P(NewListRowTest, SavedWithF3ItIsTheCurrentRecord) {
    const ListRow& c = GetParam();
    const QString table = QString::fromUtf8(c.table);
    const QString field = QString::fromUtf8(c.field);
    SeedCondominium();
    Load();
    if (c.storedBefore) Insert(table, {field}, {dao::Variant(QStringLiteral("Prima"))});
    shell::frmMain& main = Start();
    dialogs.clear();
    UserDriver user(main, dialogs);
    ASSERT_TRUE(user.Menu(QString::fromUtf8(c.menu)));
    auto* window = dynamic_cast<data::DataForm*>(main.ActiveForm());
    ASSERT_TRUE(window);
    forms::DbGrid* grid = UserDriver::Grid(*window, QStringLiteral("dbgData"));
    ASSERT_TRUE(grid);
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, grid->RowCount(), field, QStringLiteral("Nuova")));
    if (*c.more) UserDriver::Keys(QStringLiteral("\t") + QString::fromUtf8(c.more));
    UserDriver::Key(Qt::Key_F3);

    const auto count = [&] {
        return First(QStringLiteral("SELECT Count(*) FROM [%1] WHERE [%2]='Nuova';").arg(table, field)).toInt();
    };
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(window->TestataParts(), QStringList{QStringLiteral("Nuova")});
    EXPECT_EQ(window->Data()->Caption(),
              window->Caption() + QStringLiteral(" (%1 di %1)").arg(c.storedBefore ? 2 : 1));
    EXPECT_EQ(main.StatusMessage(), window->Caption() + data::kUpdated);

    dialogs.answer(dialogs::Answer::Yes);
    UserDriver::Key(Qt::Key_F5);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const ListRow kListRows[] = {
    {"FirstLocation", "Acqua > Impostazioni > Ambienti", "Hyd_Ambiente", "Ambiente", "", false},
    {"FirstBand", "Acqua > Impostazioni > Fasce", "Hyd_Fascia (default)", "Fascia", "1", false},
    {"FirstFee", "Acqua > Impostazioni > Canoni", "Hyd_Canone (default)", "Canone", "1", false},
    {"AnotherBand", "Acqua > Impostazioni > Fasce", "Hyd_Fascia (default)", "Fascia", "1", true},
};

INSTANTIATE_TEST_SUITE_P(Lists, NewListRowTest, ::testing::ValuesIn(kListRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

