#include "support/FaultAnswers.h"
#include "support/InChildProcess.h"
#include "support/SeededOnAFailingDisk.h"
#include "support/Routes.h"
#include "support/WritePaths.h"

#include "data/ui/DataEvents.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/GridDropDown.h"
#include "shell/frmMain.h"

#include <QLineEdit>
#include <QPointer>

#include <tuple>
#include <vector>

namespace {

using dialogs::Answer;
using writepaths::Again;
using writepaths::WritePath;

using Case = std::tuple<const WritePath*, Again>;

// The writes of the data windows whose refusal the user meets again.
std::vector<const WritePath*> RefusedTwice() {
    return {&writepaths::BuildingSaved(), &writepaths::OwnerSavedWithItsUnit(), &writepaths::MeterNoteSaved(),
            &writepaths::MeterRowLeft(),  &writepaths::CommitmentLeft(),        &writepaths::ConsumptionLeft(),
            &writepaths::MillesimalValueLeft()};
}

// Each path under every second try it offers: the same key, and the save
// question of a move, a close and, where the window shows it, Nuovo.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const WritePath* path : RefusedTwice())
        for (Again again : {Again::SameKey, Again::Move, Again::Close, Again::Nuovo})
            if (again != Again::Nuovo || path->nuovo) cases.emplace_back(path, again);
    return cases;
}

class SecondRefusalTest : public ::testing::TestWithParam<Case> {};

// A write refused by the database file, Interrompi; tried again while the
// file still refuses, the same key answered Ignora then Interrompi, or Sì to
// the save question of a move, a close or Nuovo then Interrompi; the disk
// heals: the program still runs, the window stays with what was typed, drawn
// pending, its header counting only the records stored, and
// the next try stores it with no error box, the window showing it as stored.
// Each case runs in its own process: one that ends the program fails alone.
TEST_P(SecondRefusalTest, TheNextTryOnceHealedStoresWhatWasTyped) {
    if (!InChildProcess()) return;
    const auto& [path, again] = GetParam();
    ProgramOnAFailingDisk program(path->seeds);
    FaultAnswers answers;
    UserDriver user(program.Main(), answers);
    const QPointer<QWidget> window = writepaths::ReachAndType(program, user, *path);
    ASSERT_TRUE(window);
    ASSERT_EQ(program.Count(path->stored), 0);

    program.disk.FailDatabaseFile();
    answers.OnErrors({Answer::Abort});
    writepaths::Write(*window, *path);
    ASSERT_EQ(answers.Errors().size(), 1) << answers.messages().join('\n').toStdString();

    answers.clear();
    answers.OnErrors(again == Again::SameKey ? QList<Answer>{Answer::Ignore, Answer::Abort} : QList<Answer>{Answer::Abort});
    writepaths::WriteAgain(*window, *path, again);
    EXPECT_FALSE(answers.Errors().isEmpty()) << answers.messages().join('\n').toStdString();
    program.disk.Heal();
    ASSERT_EQ(program.endedNow.ends(), 0);
    ASSERT_TRUE(window && window->isVisible()) << "the window did not stay with what was typed";
    EXPECT_EQ(program.Count(path->stored), 0);
    writepaths::ExpectShownPending(program, *window, *path);

    answers.clear();
    writepaths::Write(*window, *path);
    EXPECT_EQ(answers.Errors(), QStringList());
    EXPECT_EQ(program.Count(path->stored), 1);
    writepaths::ExpectShownStored(program, window, *path);
    program.ExpectLeftWhole();
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Paths, SecondRefusalTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(std::get<0>(info.param)->name) + "_" + writepaths::Name(std::get<1>(info.param));
});

// The same writes refused once by the database file, the disk healed while
// the box shows, Riprova: what was typed is stored at once, with no other box,
// and the window shows it stored.
class RetryOnceHealed : public ::testing::TestWithParam<const WritePath*> {};

TEST_P(RetryOnceHealed, StoresWhatWasTyped) {
    if (!InChildProcess()) return;
    const WritePath& path = *GetParam();
    ProgramOnAFailingDisk program(path.seeds);
    FaultAnswers answers;
    UserDriver user(program.Main(), answers);
    const QPointer<QWidget> window = writepaths::ReachAndType(program, user, path);
    ASSERT_TRUE(window);

    program.disk.FailDatabaseFile();
    answers.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
        if (box.text.startsWith(QStringLiteral("ERRORE "))) program.disk.Heal();
    });
    answers.OnErrors({Answer::Retry});
    writepaths::Write(*window, path);
    program.disk.Heal();
    EXPECT_EQ(answers.Errors().size(), 1) << answers.messages().join('\n').toStdString();
    EXPECT_EQ(program.Count(path.stored), 1);
    writepaths::ExpectShownStored(program, window, path);
    program.ExpectLeftWhole();
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Paths, RetryOnceHealed, ::testing::ValuesIn(RefusedTwice()),
                         [](const auto& info) { return std::string(info.param->name); });

// A record deleted with Record > Elimina, Sì, while the database file refuses
// every write: the delete's box and the box of the records read again after
// it, Interrompi to each; the disk heals: Elimina, Sì deletes the record with
// no other box, the window still holding the records it read before.
class DeleteAfterARefusal : public ::testing::TestWithParam<const WritePath*> {};

TEST_P(DeleteAfterARefusal, DeletesOnceHealed) {
    if (!InChildProcess()) return;
    const WritePath& path = *GetParam();
    ProgramOnAFailingDisk program(path.seeds);
    FaultAnswers answers;
    UserDriver user(program.Main(), answers);
    const QPointer<QWidget> window = writepaths::ReachAndType(program, user, path);
    ASSERT_TRUE(window);

    program.disk.FailDatabaseFile();
    answers.OnErrors({Answer::Abort});
    writepaths::Write(*window, path);
    program.disk.Heal();
    ASSERT_FALSE(answers.Errors().isEmpty()) << answers.messages().join('\n').toStdString();
    ASSERT_EQ(program.Count(path.stored), 0);

    answers.clear();
    ASSERT_TRUE(window);
    writepaths::Write(*window, path);
    EXPECT_EQ(answers.messages(), QStringList{data::kDeletePrompt});
    EXPECT_EQ(program.Count(path.stored), 1);
    program.ExpectLeftWhole();
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Records, DeleteAfterARefusal, ::testing::ValuesIn([] {
                             std::vector<const WritePath*> paths;
                             for (const WritePath& path : writepaths::RecordsDeleted()) paths.push_back(&path);
                             return paths;
                         }()),
                         [](const auto& info) { return std::string(info.param->name); });

// How the user leaves the unit after the refused owner: Record > Nuovo and
// F8 first put back what the failed write could not, the persons list with
// it; the data control's own ">" moves at once, and only the move itself
// reads that list again.
enum class LeaveTheUnit { RecordNuovo, F8, NextButton };

class MoveAfterARefusedOwner : public ::testing::TestWithParam<LeaveTheUnit> {
protected:
    static bool Leave(QWidget& window, UserDriver& user, LeaveTheUnit how) {
        switch (how) {
        case LeaveTheUnit::RecordNuovo: return user.Menu(QStringLiteral("Record > Nuovo"));
        case LeaveTheUnit::F8: UserDriver::Key(Qt::Key_F8); return true;
        case LeaveTheUnit::NextButton: return UserDriver::Click(UserDriver::Button(window, QStringLiteral(">")));
        }
        return false;
    }
};

// Anagrafiche > Unità immobiliari, the unit's record: a new owner typed,
// F3 while the database file refuses every write, Interrompi; the user opens
// the persons list, which cannot be read again yet; the disk heals, Esc drops
// the row typed, and the user leaves the unit: the list offers the persons
// stored, and none whose insert was rolled back (its id is the next new
// person's, so a pick would tie another person). The same person typed on the
// unit then shown and F3: one person, tied to that unit.
TEST_P(MoveAfterARefusedOwner, TheSamePersonTypedOnTheNextUnitIsOnePersonTiedToIt) {
    if (!InChildProcess()) return;
    ProgramOnAFailingDisk program({});
    FaultAnswers answers;
    UserDriver user(program.Main(), answers);
    const WritePath& path = writepaths::OwnerSavedWithItsUnit();
    const QPointer<QWidget> window = writepaths::ReachAndType(program, user, path);
    ASSERT_TRUE(window);
    // The unit shown, as the window's hidden key field holds it.
    auto* unit = window->findChild<QLineEdit*>(QStringLiteral("txtIdUnitaImmobiliare"));
    ASSERT_TRUE(unit);
    const QString first = unit->text();

    program.disk.FailDatabaseFile();
    answers.OnErrors({Answer::Abort});
    writepaths::Write(*window, path);
    // The user looks for the person in the list, which cannot be read yet.
    forms::DbGrid& owners = *writepaths::Grid(*window, path);
    ASSERT_TRUE(UserDriver::ClickCellButton(owners, owners.EditRow(), QStringLiteral("Cognome")));
    program.disk.Heal();
    ASSERT_EQ(answers.Errors().size(), 1) << answers.messages().join('\n').toStdString();

    answers.clear();
    UserDriver::Keys(QStringLiteral("\x1b\x1b"));
    ASSERT_FALSE(owners.DataChanged());
    ASSERT_TRUE(Leave(*window, user, GetParam()));
    // The bar's ">" moves from where the record set stands, which is on no
    // record until what the refused write could not put back is put back:
    // it shows the first unit again.
    if (GetParam() != LeaveTheUnit::NextButton) {
        ASSERT_NE(unit->text(), first);
    }
    const forms::GridDropDown* persons = owners.Columns(QStringLiteral("Cognome"))->DropDown();
    ASSERT_TRUE(persons);
    EXPECT_EQ(persons->CountShowing(QStringLiteral("Sesto")), 0) << "the list offers the person rolled back";
    EXPECT_EQ(persons->Items().size(), program.Count("SELECT Count(*) FROM Ana_Anagrafica;"))
        << "the list offers other persons than those stored";

    ASSERT_TRUE(writepaths::Type(*window, user, path));
    writepaths::Write(*window, path);
    const QString next = unit->text();

    EXPECT_EQ(answers.Errors(), QStringList());
    EXPECT_EQ(program.Count("SELECT Count(*) FROM Ana_Anagrafica WHERE Cognome = 'Sesto' AND Nome = 'Druso';"), 1);
    EXPECT_EQ(program.First(QStringLiteral("SELECT Ana_Proprietario.[Id Unità immobiliare] FROM Ana_Proprietario "
                                           "INNER JOIN Ana_Anagrafica ON Ana_Proprietario.[Id Anagrafica] = "
                                           "Ana_Anagrafica.[Id Anagrafica] WHERE Cognome = 'Sesto' AND Nome = 'Druso';")),
              next);
    EXPECT_EQ(program.Count(path.stored), 1);
    program.ExpectLeftWhole();
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveAfterARefusedOwner,
                         ::testing::Values(LeaveTheUnit::RecordNuovo, LeaveTheUnit::F8, LeaveTheUnit::NextButton),
                         [](const auto& info) {
                             switch (info.param) {
                             case LeaveTheUnit::RecordNuovo: return std::string("RecordNuovo");
                             case LeaveTheUnit::F8: return std::string("F8");
                             case LeaveTheUnit::NextButton: return std::string("NextButton");
                             }
                             return std::string();
                         });

// How the user moves back, before and after the disk heals.
enum class MoveBack { F7, PreviousRecord };

class MoveAfterARefusedSave : public ::testing::TestWithParam<MoveBack> {
protected:
    static void Move(UserDriver& user, MoveBack how) {
        if (how == MoveBack::F7) {
            UserDriver::Key(Qt::Key_F7);
        } else {
            EXPECT_TRUE(user.Menu(QStringLiteral("Record > Vai al precedente")));
        }
    }
};

// Anagrafiche > Palazzine, Vai all'ultimo, the building's name typed; a move
// back, Sì to the save question while the database file refuses every write,
// Interrompi; the disk healed, the same move: whether it can be made is read
// once what was typed stands again on its record, so the save question comes,
// Sì stores the name and the window shows the building before it.
TEST_P(MoveAfterARefusedSave, TheMoveAsksToSaveAndStores) {
    if (!InChildProcess()) return;
    const WritePath& path = writepaths::RecordsLeft()[0];
    ProgramOnAFailingDisk program(path.seeds);
    FaultAnswers answers;
    UserDriver user(program.Main(), answers);
    const QPointer<QWidget> window = Reach(program.Main(), user, path.route);
    ASSERT_TRUE(window);
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Vai all'ultimo")));
    ASSERT_TRUE(writepaths::Type(*window, user, path));
    auto* name = window->findChild<QLineEdit*>(QStringLiteral("txtPalazzina"));
    ASSERT_TRUE(name);
    const QString typed = name->text();

    program.disk.FailDatabaseFile();
    answers.OnErrors({Answer::Abort});
    Move(user, GetParam());
    program.disk.Heal();
    ASSERT_FALSE(answers.Errors().isEmpty()) << answers.messages().join('\n').toStdString();
    ASSERT_EQ(program.Count(path.stored), 0);

    answers.clear();
    Move(user, GetParam());
    EXPECT_EQ(answers.messages(), QStringList{data::kSavePrompt});
    EXPECT_EQ(program.Count(path.stored), 1);
    ASSERT_TRUE(window);
    EXPECT_NE(name->text(), typed) << "the window did not move";
    program.ExpectLeftWhole();
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveAfterARefusedSave, ::testing::Values(MoveBack::F7, MoveBack::PreviousRecord),
                         [](const auto& info) {
                             return std::string(info.param == MoveBack::F7 ? "F7" : "PreviousRecord");
                         });

}  // namespace
