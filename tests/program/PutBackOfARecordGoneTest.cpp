#include "support/DatabaseRows.h"
#include "support/FaultAnswers.h"
#include "support/Routes.h"
#include "support/SeededOnAFailingDisk.h"
#include "support/SeededRows.h"

#include "data/ui/DataEvents.h"
#include "data/ui/DataForm.h"
#include "data/ui/RowVanished.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"

#include <QPointer>

#include <functional>
#include <tuple>
#include <vector>

namespace {

using dialogs::Answer;

const char* const kUnits = "Anagrafiche > Unità immobiliari";
const char* const kUnitRecord = "Apri: UNITA' IMMOBILIARE";

// Where the user types, and how the record typed on is then deleted elsewhere.
struct TypedOn {
    const char* name;
    std::vector<std::function<void(const ProgramFixture&)>> seeds;
    std::vector<const char*> route;
    const char* first;  // a menu item chosen before typing; "" for none
    const char* grid;   // the grid typed in; "" for the record's own fields
    int row;            // the grid's row, -1 its new-row line
    std::vector<std::pair<const char*, const char*>> typed;
    bool onLast;  // the window stands on its last record: a move goes back (F7)
    // The other window, reached from its menu, and its grid whose row is
    // deleted (row selector, Canc, Sì), or Record > Elimina, Sì, when none.
    // With no window, the statement that deletes it in the database: no
    // window deletes buildings or persons but their own.
    std::vector<const char*> other;
    const char* otherGrid;
    int otherRow;
    const char* deleted;
    // What the user is told without a refusal, from F3 and from leaving the
    // record (F7 or F8, Ctrl+F4, Sì to the save question). A window that
    // reads its rows again as it comes to the front writes its pending row
    // first, and answers there: nothing typed is left for the keys after.
    QStringList saved;
    QStringList left;
    // The table of such a window's records and its key field: F3 then saves
    // the record read again with nothing typed, as it is, and stamps the
    // record shown, and no other, with the user and time.
    const char* restamped = "";
    const char* restampedKey = "";
    // What is typed on the other grid's new row before the delete: another
    // record added where the one typed on goes.
    std::vector<std::pair<const char*, const char*>> added = {};
    // The window stands on its only record: a move does nothing there, a new record leaves it.
    bool only = false;
    // The field of the record's key, typed over as a box saying the key is taken invites.
    const char* key = "";
};

// The rows, without the user and time a save stamps on one record, the
// table's row whose first field, its key, is `id`.
QStringList Unstamped(QStringList rows, const char* table, const QString& id) {
    if (!*table) return rows;
    const QString prefix = QString::fromUtf8(table) + QStringLiteral(": ") + id + QStringLiteral(" | ");
    for (QString& row : rows)
        if (row.startsWith(prefix)) row = row.section(QStringLiteral(" | "), 0, -3);
    return rows;
}

// Staircase A with one unit, its first: the other goes with its owners and meter.
void LeaveOneUnitInA(const ProgramFixture& program) {
    program.Db().Execute(QStringLiteral(
        "DELETE FROM [Ana_Unità immobiliare] WHERE [Id Unità immobiliare] = (SELECT Max([Id Unità immobiliare]) FROM "
        "[Ana_Unità immobiliare] INNER JOIN [Ana_Scala] ON [Ana_Unità immobiliare].[Id Scala] = [Ana_Scala].[Id Scala] "
        "WHERE [Codice scala] = 'A');"));
}

// The key of the record the window stands on; empty where it stands on none,
// or on one deleted meanwhile.
QString ShownKey(const data::DataForm& form, const char* field) {
    const dao::RecordsetPtr& rs = form.Data()->Recordset();
    if (!*field || !rs) return {};
    try {
        return rs->Value(QString::fromUtf8(field)).toString();
    } catch (const dao::DaoError&) {
        return {};
    }
}

// The condominium's only staircase, A: B goes with its units and meters.
void LeaveOnlyStaircaseA(const ProgramFixture& program) {
    program.Db().Execute(QStringLiteral("DELETE FROM [Ana_Scala] WHERE [Codice scala] = 'B';"));
}

const QStringList kRecordGone{data::kRecordNonPiuPresente};
const QStringList kLeftRecordGone{data::kSavePrompt, data::kRecordNonPiuPresente};

const TypedOn kTypedOn[] = {
    {"Staircase", {AddEmptyStaircase}, {"Anagrafiche > Scale"}, "Record > Vai all'ultimo", "", 0,
     {{"txtScala", "Scala C y"}}, true, {"Anagrafiche > Palazzine"}, "dbgScala", 2, "", kRecordGone, kLeftRecordGone},
    {"Building", {AddLastBuilding}, {"Anagrafiche > Palazzine"}, "Record > Vai all'ultimo", "", 0,
     {{"txtPalazzina", "Palazzina Z y"}}, true, {}, "", 0,
     "DELETE FROM [Ana_Palazzina] WHERE [Codice palazzina] = 'Z';", kRecordGone, kLeftRecordGone},
    {"Person", {AddLastPerson}, {"Anagrafiche > Proprietari/inquilini"}, "Record > Vai all'ultimo", "", 0,
     {{"Cognome", "Zanelli"}}, true, {}, "", 0, "DELETE FROM [Ana_Anagrafica] WHERE [Cognome] = 'Zanella';",
     kRecordGone, kLeftRecordGone},
    {"UnitOwnerRow", {}, {kUnits, kUnitRecord}, "", "dbgProprietario", -1, {{"Cognome", "Sesto"}, {"Nome", "Druso"}},
     false, {kUnits}, "dbgUnitàImmobiliare", 0, "", kRecordGone, kRecordGone, "Ana_Unità immobiliare",
     "Id Unità immobiliare"},
    // The meter goes with its unit.
    {"UnitMeterNote", {}, {"Acqua > Misuratori delle unità immobiliari"}, "", "dbgData", 0, {{"Nota", "Rivisto"}}, false,
     {kUnits, kUnitRecord}, "", 0, "", {data::kRigaNonPiuPresente}, {data::kRigaNonPiuPresente}, "Ana_Scala",
     "Id Scala"},
    // Windows over their only record, which a save reads again as it writes.
    {"OnlyStaircase", {LeaveOnlyStaircaseA}, {"Anagrafiche > Scale"}, "", "", 0, {{"txtScala", "Scala A y"}}, false,
     {"Anagrafiche > Palazzine"}, "dbgScala", 0, "", kRecordGone, kLeftRecordGone, "", "", {}, true, "txtCodiceScala"},
    {"OnlyStaircaseReplaced", {LeaveOnlyStaircaseA}, {"Anagrafiche > Scale"}, "", "", 0, {{"txtScala", "Scala A y"}},
     false, {"Anagrafiche > Palazzine"}, "dbgScala", 0, "", kRecordGone, kLeftRecordGone, "", "",
     {{"Codice", "Q"}, {"Scala", "Scala Q"}}, true, "txtCodiceScala"},
    {"OnlyUnitReplaced", {LeaveOneUnitInA}, {kUnits, kUnitRecord}, "", "", 0, {{"txtInterno", "Interno 9"}}, false,
     {kUnits}, "dbgUnitàImmobiliare", 0, "", kRecordGone, kLeftRecordGone, "", "", {{"Interno", "8"}, {"Cognome", "Sesto"}},
     true, "txtCodiceUnitaImmobiliare"},
    // The meter goes with its supplier.
    {"OnlyGeneralMeter", {}, {"Acqua > Misuratore generale"}, "", "", 0, {{"txtNota", "Rivisto"}}, false,
     {"Acqua > Fornitore"}, "", 0, "", kRecordGone, kLeftRecordGone, "", "", {}, true, "txtMatricola"},
};

// The first save before the record is deleted elsewhere: none, or refused by
// the database file and answered.
enum class Refused { No, Interrompi, Ignora };
// How the user writes what was typed once the record is gone.
// How the user writes what was typed once the record is gone: F3 (and, as
// a box saying the key is taken invites, another key typed and F3 again), a
// move (F7 or F8) or a new record (F2) with Sì to the save question, or Ctrl+F4 and Sì.
enum class Way { F3, Move, New, Close };

const char* Name(Refused refused) {
    switch (refused) {
    case Refused::No: return "NotRefused";
    case Refused::Interrompi: return "RefusedInterrompi";
    case Refused::Ignora: return "RefusedIgnora";
    }
    return "";
}

const char* Name(Way way) {
    switch (way) {
    case Way::F3: return "F3";
    case Way::Move: return "MoveSi";
    case Way::New: return "NewSi";
    case Way::Close: return "CtrlF4Si";
    }
    return "";
}

using Case = std::tuple<const TypedOn*, Refused, Way>;

class PutBackOfARecordGoneTest : public ::testing::TestWithParam<Case> {};

// What was typed, F3 refused by the database file and answered (or no F3);
// the disk heals and the record typed on is deleted elsewhere; back in the
// window, F3, a move or Ctrl+F4 with Sì to the save question: the user is
// told what he is told had nothing been refused, and not one stored row
// changes, above all no other record takes what was typed.
TEST_P(PutBackOfARecordGoneTest, AnswersAsWithoutTheRefusalAndWritesNoOtherRecord) {
    const auto& [on, refused, way] = GetParam();
    ProgramOnAFailingDisk program(on->seeds);
    FaultAnswers answers;
    UserDriver user(program.Main(), answers);
    const QPointer<QWidget> window = Reach(program.Main(), user, on->route);
    ASSERT_TRUE(window);
    const QString caption = PlainCaption(window->windowTitle());
    const auto* form = dynamic_cast<const data::DataForm*>(window.data());
    ASSERT_TRUE(form);
    if (*on->first) {
        ASSERT_TRUE(user.Menu(QString::fromUtf8(on->first)));
    }
    forms::DbGrid* grid = *on->grid ? UserDriver::Grid(*window, QString::fromUtf8(on->grid)) : nullptr;
    ASSERT_EQ(grid != nullptr, *on->grid != '\0');
    const int row = grid && on->row < 0 ? grid->RowCount() : on->row;
    for (const auto& [where, text] : on->typed) {
        if (grid) {
            ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QString::fromUtf8(where), QString::fromUtf8(text)));
        } else {
            QWidget* field = UserDriver::Field(*window, QString::fromUtf8(where));
            ASSERT_TRUE(field) << where;
            UserDriver::Type(field, QString::fromUtf8(text));
        }
    }

    if (refused != Refused::No) {
        program.disk.FailDatabaseFile();
        answers.OnErrors({refused == Refused::Interrompi ? Answer::Abort : Answer::Ignore});
        UserDriver::Key(Qt::Key_F3);
        program.disk.Heal();
        ASSERT_FALSE(answers.Errors().isEmpty()) << answers.messages().join('\n').toStdString();
        ASSERT_TRUE(window && window->isVisible());
        answers.clear();
    }

    // What is stored once the record is gone, and what the user is told from
    // then on: a window that reads its rows again when it comes to the front
    // writes its pending row first, and answers there.
    QStringList stored;
    if (*on->deleted) {
        ASSERT_EQ(program.Db().Execute(QString::fromUtf8(on->deleted)), 1);
        stored = EveryRow(program.Db());
        answers.clear();
    } else {
        QWidget* other = Reach(program.Main(), user, on->other);
        ASSERT_TRUE(other);
        ASSERT_NE(other, window.data());
        if (*on->otherGrid) {
            forms::DbGrid* deleting = UserDriver::Grid(*other, QString::fromUtf8(on->otherGrid));
            ASSERT_TRUE(deleting);
            const int added = deleting->RowCount();
            for (const auto& [column, text] : on->added)
                ASSERT_TRUE(UserDriver::TypeInCell(*deleting, added, QString::fromUtf8(column), QString::fromUtf8(text)));
            ASSERT_TRUE(UserDriver::ClickRowHeader(*deleting, on->otherRow));
            UserDriver::Key(Qt::Key_Delete);
        } else {
            // The supplier's window asks again, telling what goes with it.
            answers.YesTo(QStringLiteral("Vuoi ELIMINARE IL FORNITORE in questo condominio?"));
            ASSERT_TRUE(user.Menu(QStringLiteral("Record > Elimina")));
        }
        ASSERT_TRUE(answers.Errors().isEmpty()) << answers.messages().join('\n').toStdString();
        stored = EveryRow(program.Db());
        answers.clear();
        ASSERT_TRUE(user.Window(caption));
        ASSERT_TRUE(UserDriver::ClickCaption(*window));
    }
    ASSERT_EQ(program.Main().ActiveForm(), window.data());

    const QString shown = ShownKey(*form, on->restampedKey);
    switch (way) {
    case Way::F3:
        UserDriver::Key(Qt::Key_F3);
        if (*on->key && window && answers.messages().join('\n').contains(QStringLiteral("già presente"))) {
            UserDriver::Type(UserDriver::Field(*window, QString::fromUtf8(on->key)), QStringLiteral("Z"));
            UserDriver::Key(Qt::Key_F3);
        }
        break;
    case Way::Move: UserDriver::Key(on->onLast ? Qt::Key_F7 : Qt::Key_F8); break;
    case Way::New: UserDriver::Key(Qt::Key_F2); break;
    case Way::Close: UserDriver::Key(Qt::Key_F4, Qt::ControlModifier); break;
    }

    EXPECT_EQ(answers.messages(), way == Way::F3 ? on->saved : on->left);
    const char* restamped = way == Way::F3 ? on->restamped : "";
    EXPECT_EQ(RowsChanged(Unstamped(stored, restamped, shown), Unstamped(EveryRow(program.Db()), restamped, shown)),
              QString());
    program.ExpectLeftWhole();
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const TypedOn& on : kTypedOn)
        for (Refused refused : {Refused::No, Refused::Interrompi, Refused::Ignora})
            for (Way way : {Way::F3, on.only ? Way::New : Way::Move, Way::Close}) cases.emplace_back(&on, refused, way);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Paths, PutBackOfARecordGoneTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(std::get<0>(info.param)->name) + "_" + Name(std::get<1>(info.param)) + "_" +
           Name(std::get<2>(info.param));
});

}  // namespace
