#include "support/StartedProgram.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/ListView.h"
#include "platform/forms/DbGrid.h"
#include "registry/frmAnaUnitaImmobiliare.h"
#include "registry/suppliers/frmAnaFornitore.h"
#include "registry/suppliers/frmAnaFornitoreGenerale.h"
#include "shell/frmMain.h"
#include "support/FailingDisk.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using dialogs::Answer;
using registry::windows::frmAnaUnitaImmobiliare;

struct LeftRow {
    const char* name;
    void (FailingDisk::*arm)();
    QList<Answer> answers;
    const char* box;
    friend void PrintTo(const LeftRow& c, std::ostream* os) { *os << c.name; }
};

const char* const kFull = "ERRORE '3026 Spazio su disco insufficiente.'";
const char* const kIo = "ERRORE '3043 Errore di disco o di rete.'";

// A program started on the wizard's condominium with its data written
// through a disk that fails on demand.
class DiskProgramTest : public OnAFailingDisk, public StartedProgramTest {
protected:
    qint64 count(const QString& sql) { return program.Db().OpenRecordset(sql)->Fields(0).Value().toInt64(); }
    // The units editor opened from its menu item.
    frmAnaUnitaImmobiliare* OpenUnitsEditor() {
        return user.Open<frmAnaUnitaImmobiliare>(QStringLiteral("Anagrafiche > Unità immobiliari"));
    }
    // How many persons named as TypeNewSurname types.
    const QString stored = QStringLiteral("SELECT Count(*) FROM Ana_Anagrafica WHERE Cognome = 'Bianchi';");
    // The persons window opened from its menu item, "Bianchi" typed as a new surname.
    static QLineEdit* TypeNewSurname(UserDriver& user) {
        if (!user.Menu(QStringLiteral("Anagrafiche > Proprietari/inquilini"))) return nullptr;
        auto* surname = dynamic_cast<QLineEdit*>(UserDriver::Field(user.ActiveWindow(), QStringLiteral("Cognome")));
        if (surname) UserDriver::Type(surname, QStringLiteral("Bianchi"));
        return surname;
    }
    void expectBoxes(int boxes, const QString& procedure) {
        ASSERT_EQ(program.dialogs.messages().size(), boxes);
        for (const QString& box : program.dialogs.messages()) {
            EXPECT_TRUE(box.startsWith(QString::fromUtf8(kFull))) << box.toStdString();
            EXPECT_TRUE(box.contains(QStringLiteral("Nel modulo '") + procedure + QStringLiteral("'"))) << box.toStdString();
        }
        EXPECT_EQ(program.endedNow.ends(), 0);
    }
};

class FailedCommitTest : public DiskProgramTest, public ::testing::WithParamInterface<LeftRow> {};

// An edited row of the units editor left while the disk refuses the commit:
// the failure is shown under the row writer's name (Riprova writes it again),
// nothing of the row is stored, the row stays pending as typed, the program
// goes on, and leaving the row once the disk takes writes again stores it.
TEST_P(FailedCommitTest, LeavingAnEditedUnitRowKeepsItPending) {
    const LeftRow& c = GetParam();
    auto* editor = OpenUnitsEditor();
    ASSERT_TRUE(editor);
    forms::DbGrid& rows = *editor->dbgUnitaImmobiliare;
    ASSERT_GT(rows.RowCount(), 1);
    const QString named = QStringLiteral("SELECT Count(*) FROM Ana_Anagrafica WHERE Nome = 'Luigi';");
    ASSERT_TRUE(UserDriver::TypeInCell(rows, 0, QStringLiteral("Nome"), QStringLiteral("Luigi")));

    (disk.*c.arm)();
    for (Answer answer : c.answers) program.dialogs.answer(answer);
    UserDriver::ClickCell(rows, 1, QStringLiteral("Interno"));

    ASSERT_EQ(program.dialogs.messages().size(), c.answers.size());
    for (const QString& box : program.dialogs.messages()) {
        EXPECT_TRUE(box.startsWith(QString::fromUtf8(c.box))) << box.toStdString();
        EXPECT_TRUE(box.contains(QStringLiteral("Nel modulo 'UnitàImmobiliare_UpdateRow'"))) << box.toStdString();
    }
    EXPECT_EQ(main.ActiveForm(), editor);
    EXPECT_TRUE(rows.DataChanged());
    EXPECT_EQ(rows.EditRow(), 0);
    EXPECT_EQ(rows.CellText(0, frmAnaUnitaImmobiliare::ColNome), "Luigi");
    EXPECT_EQ(program.endedNow.ends(), 0);
    disk.Heal();
    EXPECT_EQ(count(named), 0);

    UserDriver::ClickCell(rows, 1, QStringLiteral("Interno"));
    EXPECT_FALSE(rows.DataChanged());
    EXPECT_EQ(count(named), 1);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

// Riprova once the disk takes writes again, after a commit the disk refused
// on the database file itself (the file then reads nothing until it heals):
// the row is written whole and leaves nothing pending.
using FailedFileCommitTest = DiskProgramTest;

TEST_F(FailedFileCommitTest, RiprovaOnceTheDiskIsHealedStoresTheUnitRow) {
    auto* editor = OpenUnitsEditor();
    ASSERT_TRUE(editor);
    forms::DbGrid& rows = *editor->dbgUnitaImmobiliare;
    ASSERT_TRUE(UserDriver::TypeInCell(rows, 0, QStringLiteral("Nome"), QStringLiteral("Luigi")));

    disk.FailDatabaseFile();
    program.dialogs.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
        if (box.text.startsWith(QStringLiteral("ERRORE "))) disk.Heal();
    });
    program.dialogs.answer(Answer::Retry);
    UserDriver::ClickCell(rows, 1, QStringLiteral("Interno"));

    ASSERT_EQ(program.dialogs.messages().size(), 1) << program.dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(program.dialogs.messages().front().contains(QStringLiteral("Nel modulo 'UnitàImmobiliare_UpdateRow'")));
    EXPECT_FALSE(rows.DataChanged());
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Ana_Anagrafica WHERE Nome = 'Luigi';")), 1);
    EXPECT_EQ(program.Db().connection().transactionDepth(), 0);
    EXPECT_EQ(program.endedNow.ends(), 0);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FailedCommitTest,
    ::testing::Values(LeftRow{"FullDiskTermina", &FailingDisk::Fill, {Answer::Abort}, kFull},
                      LeftRow{"FullDiskIgnora", &FailingDisk::Fill, {Answer::Ignore}, kFull},
                      LeftRow{"FailingDiskRiprovaThenTermina", &FailingDisk::FailDatabaseWrites,
                              {Answer::Retry, Answer::Abort}, kIo},
                      LeftRow{"FailingFileTermina", &FailingDisk::FailDatabaseFile, {Answer::Abort}, kIo},
                      LeftRow{"FailingFileIgnora", &FailingDisk::FailDatabaseFile, {Answer::Ignore}, kIo},
                      LeftRow{"FailingFileRiprovaThenTermina", &FailingDisk::FailDatabaseFile,
                              {Answer::Retry, Answer::Abort}, kIo}),
    [](const ::testing::TestParamInfo<LeftRow>& info) { return std::string(info.param.name); });

}  // namespace

// Salva on a full disk: the save is rolled back and shown, the record keeps
// what was typed, and Salva once the disk has room stores it.
TEST_F(DiskProgramTest, ARecordSavedOnAFullDiskKeepsWhatWasTyped) {
    QLineEdit* surname = TypeNewSurname(user);
    ASSERT_TRUE(surname);
    QWidget& persons = user.ActiveWindow();

    disk.Fill();
    program.dialogs.answer(Answer::Abort);
    ASSERT_TRUE(user.Toolbar(QStringLiteral("Salva")));
    expectBoxes(1, QStringLiteral("DataUpdate"));
    EXPECT_EQ(&user.ActiveWindow(), &persons);
    EXPECT_EQ(surname->text(), "Bianchi");
    disk.Heal();
    EXPECT_EQ(count(stored), 0);

    ASSERT_TRUE(user.Toolbar(QStringLiteral("Salva")));
    EXPECT_EQ(count(stored), 1);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

// Riprova to a save the disk refused, the disk having room again meanwhile:
// the whole save runs again and stores the record, whether it was asked with
// Salva or through the save question of a move.
struct RetriedSave {
    const char* name;
    bool byMove;
    friend void PrintTo(const RetriedSave& c, std::ostream* os) { *os << c.name; }
};

class RetriedSaveTest : public DiskProgramTest, public ::testing::WithParamInterface<RetriedSave> {};

TEST_P(RetriedSaveTest, RiprovaStoresTheRecord) {
    QLineEdit* surname = TypeNewSurname(user);
    ASSERT_TRUE(surname);
    QWidget& persons = user.ActiveWindow();

    disk.Fill();
    program.dialogs.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
        if (box.text.startsWith(QString::fromUtf8(kFull))) disk.Heal();
    });
    if (GetParam().byMove) {
        program.dialogs.answer(Answer::Yes).answer(Answer::Retry);
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Vai al primo")));
    } else {
        program.dialogs.answer(Answer::Retry);
        ASSERT_TRUE(user.Toolbar(QStringLiteral("Salva")));
    }

    QStringList boxes = program.dialogs.messages();
    if (GetParam().byMove && !boxes.isEmpty()) {
        EXPECT_EQ(boxes.takeFirst(), "Salvare le modifiche apportate ai dati?");
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front().startsWith(QString::fromUtf8(kFull))) << boxes.front().toStdString();
    EXPECT_TRUE(boxes.front().contains(QStringLiteral("Nel modulo 'DataUpdate'"))) << boxes.front().toStdString();
    EXPECT_EQ(count(stored), 1);
    EXPECT_EQ(&user.ActiveWindow(), &persons);
    EXPECT_EQ(program.endedNow.ends(), 0);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, RetriedSaveTest,
                         ::testing::Values(RetriedSave{"Salva", false}, RetriedSave{"LeavingTheRecord", true}),
                         [](const ::testing::TestParamInfo<RetriedSave>& info) { return std::string(info.param.name); });

// The building and staircase codes typed in the units editor on a full disk:
// nothing is created, Riprova tries the whole again, and the editor stays.
TEST_F(DiskProgramTest, CodesTypedOnAFullDiskCreateNothing) {
    auto* editor = OpenUnitsEditor();
    ASSERT_TRUE(editor);
    const QString created = QStringLiteral("SELECT Count(*) FROM Ana_Palazzina WHERE [Codice palazzina] = 'C';");

    disk.Fill();
    program.dialogs.answer(Answer::Retry).answer(Answer::Abort);
    UserDriver::Type(UserDriver::Field(*editor, QStringLiteral("txtCodicePalazzina")), QStringLiteral("C"));
    UserDriver::Type(UserDriver::Field(*editor, QStringLiteral("txtCodiceScala")), QStringLiteral("Z"));
    UserDriver::Keys(QStringLiteral("\n"));
    expectBoxes(2, QStringLiteral("PalazzinaScala_AddNew"));
    EXPECT_EQ(main.ActiveForm(), editor);
    disk.Heal();
    EXPECT_EQ(count(created), 0);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

// Suppliers of the general list linked with Ok on a full disk: Riprova tries
// the whole again, after Termina nothing is linked and the list stays open
// with the user's picks, and Ok once the disk has room links them.
TEST_F(DiskProgramTest, SuppliersLinkedFromTheGeneralListOnAFullDiskStayPicked) {
    using registry::suppliers::frmAnaFornitoreGenerale;
    program.Insert(QStringLiteral("Ana_Fornitore"),
                   {QStringLiteral("Codice fornitore"), QStringLiteral("Ragione sociale"), QStringLiteral("Fornitore")},
                   {dao::Variant(2), dao::Variant(QStringLiteral("Forn 002")), dao::Variant(QStringLiteral("Forn 002"))});
    auto* suppliers = user.Open<registry::windows::frmAnaFornitore>(QStringLiteral("Anagrafiche > Fornitori"));
    ASSERT_TRUE(suppliers);
    const int before = suppliers->Data()->Recordset()->RecordCount();
    const QString linked = QStringLiteral(
        "SELECT Count(*) FROM [Ana_Fornitore/Condominio] INNER JOIN Ana_Fornitore"
        " ON [Ana_Fornitore/Condominio].[Id Fornitore] = Ana_Fornitore.[Id Fornitore]"
        " WHERE Ana_Fornitore.[Ragione sociale] = 'Forn 002';");
    bool openAfterFailure = false;
    QStringList pickedAfterFailure;
    qint64 linkedAfterFailure = -1;

    UserDriver::WhenShown<frmAnaFornitoreGenerale>([&](frmAnaFornitoreGenerale& general) {
        UserDriver::ClickListCheckBox(*general.lvwGenerale, QStringLiteral("Forn 002"));
        UserDriver::Click(general.cmdAggiungi);
        disk.Fill();
        program.dialogs.answer(Answer::Retry).answer(Answer::Abort);
        UserDriver::Click(general.cmdOk);
        openAfterFailure = general.isVisible();
        for (int i = 1; i <= general.lvwNuovi->Count(); ++i) pickedAfterFailure << general.lvwNuovi->Text(i);
        disk.Heal();
        linkedAfterFailure = count(linked);
        UserDriver::Click(general.cmdOk);
    });
    ASSERT_TRUE(UserDriver::Click(suppliers->cmdApriFornitoreGenerale));

    expectBoxes(2, QStringLiteral("InserisciNuoviFornitori"));
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(pickedAfterFailure, QStringList({"Forn 002"}));
    EXPECT_EQ(linkedAfterFailure, 0);
    EXPECT_EQ(count(linked), 1);
    EXPECT_EQ(suppliers->Data()->Recordset()->RecordCount(), before + 1);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

// A save while every write fails, asked with Salva or with the save question
// of a move: the record's write fails and the engine drops the save's
// transaction with it. The failure is shown once under the save's procedure;
// Riprova, the disk having room again, runs the whole save again and stores
// the record once, in a transaction of its own; Termina stores nothing and
// leaves the record as typed, which Salva then stores.
struct FailedWrite {
    const char* name;
    bool byMove;
    Answer answer;
    const char* procedure;
    friend void PrintTo(const FailedWrite& c, std::ostream* os) { *os << c.name; }
};

class FailedWriteTest : public DiskProgramTest, public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(FailedWriteTest, ASaveWhoseWriteFailed) {
    const FailedWrite& c = GetParam();
    QLineEdit* surname = TypeNewSurname(user);
    ASSERT_TRUE(surname);
    QWidget& persons = user.ActiveWindow();
    const bool retried = c.answer == Answer::Retry;

    disk.FailWrites();
    program.dialogs.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
        if (box.text.startsWith(QString::fromUtf8(kIo))) disk.Heal();
    });
    if (c.byMove) {
        program.dialogs.answer(Answer::Yes).answer(c.answer);
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Vai al primo")));
    } else {
        program.dialogs.answer(c.answer);
        ASSERT_TRUE(user.Toolbar(QStringLiteral("Salva")));
    }

    QStringList boxes = program.dialogs.messages();
    if (c.byMove && !boxes.isEmpty()) {
        EXPECT_EQ(boxes.takeFirst(), "Salvare le modifiche apportate ai dati?");
    }
    ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes.front().startsWith(QString::fromUtf8(kIo))) << boxes.front().toStdString();
    EXPECT_TRUE(boxes.front().contains(QStringLiteral("Nel modulo '%1'").arg(QString::fromUtf8(c.procedure))))
        << boxes.front().toStdString();
    EXPECT_EQ(count(stored), retried ? 1 : 0);
    EXPECT_EQ(program.Db().connection().transactionDepth(), 0);
    EXPECT_FALSE(program.Db().connection().InTransaction());
    EXPECT_EQ(&user.ActiveWindow(), &persons);
    EXPECT_EQ(program.endedNow.ends(), 0);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
    if (retried) return;

    EXPECT_EQ(surname->text(), "Bianchi");
    ASSERT_TRUE(user.Toolbar(QStringLiteral("Salva")));
    EXPECT_EQ(count(stored), 1);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FailedWriteTest,
    ::testing::Values(FailedWrite{"SalvaRiprova", false, Answer::Retry, "RecUpdate"},
                      FailedWrite{"SalvaTermina", false, Answer::Abort, "RecUpdate"},
                      FailedWrite{"LeavingRiprova", true, Answer::Retry, "DataUpdate"},
                      FailedWrite{"LeavingTermina", true, Answer::Abort, "DataUpdate"}),
    [](const ::testing::TestParamInfo<FailedWrite>& info) { return std::string(info.param.name); });
