/*
 * Checks the rows that tie persons to a property unit, as typed in the owner grid of the unit
 * window. Each test stores units, persons and ties first, opens the window on a unit, enters or
 * deletes a row and commits it with Update() or DeleteRow(). A committed row may also create the
 * person it names, so the tests count persons as well as ties and check that the two are written
 * or dropped together. After a refusal the row must stay pending in the grid, with nothing stored.
 */
#include "UnitFixture.h"

#include "data/ui/FieldError.h"
#include "data/ui/RecordCommands.h"
#include "platform/dao/Connection.h"
#include "platform/forms/GridDropDown.h"
#include "platform/forms/TextBox.h"

#include <QDate>

namespace {

using dialogs::Answer;
using registry::windows::frmAnaUnitaImmobiliareFull;

// Members left out of a case are zero or false, and a date left out is a null QDate, meaning no
// limit on that side.
struct StoredTie {
    bool owner{};
    bool resident{};
    double share{};
    QDate start{};
    QDate end{};
};

// share and owner are the values expected in the stored row; what the user enters, a share or
// start date included, is in typed.
struct ShareCase {
    const char* name;
    std::vector<StoredTie> stored;
    Owner typed;
    double share;
    bool owner;
};

void PrintTo(const ShareCase& c, std::ostream* out) { *out << c.name; }

// Taken once, so that the cases for yesterday, today and tomorrow count from the same day.
const QDate kToday = QDate::currentDate();

class DefaultShareTest : public UnitTest, public ::testing::WithParamInterface<ShareCase> {};

// A new row committed in the grid takes the share the other current ties of
// its kind leave.
TEST_P(DefaultShareTest, TheNewTieIsStoredWithTheDefaultShare) {
    const QString unit = addUnit(1, QStringLiteral("AB1"));
    int code = 0;
    for (const StoredTie& stored : GetParam().stored) {
        // The counter gives each stored tie a person of its own, Gia1, Gia2 and so on, so the new
        // row never meets one of them by name.
        ++code;
        const QString person = database.addPerson(condominio, code, QStringLiteral("Gia%1").arg(code));
        database.addTie(unit, person, stored.owner, stored.resident, dao::Variant(stored.share), stored.start, stored.end);
    }
    frmAnaUnitaImmobiliareFull& window = open(unit);
    // The row is only typed here. The share is read after Update(), so the default may be filled
    // in as late as the commit.
    typeOwner(window, GetParam().typed);
    ASSERT_TRUE(window.dbgProprietario->Update()) << firstMessage().toStdString();
    EXPECT_DOUBLE_EQ(tie(unit, QStringLiteral("Nuovo"), QStringLiteral("Percentuale di possesso")).toDouble(),
                     GetParam().share);
    EXPECT_EQ(tie(unit, QStringLiteral("Nuovo"), QStringLiteral("Proprietario")).toBool(), GetParam().owner);
}

// The default is 100 less the shares of the current ties of the same kind, and not below 0: 30 +
// 20 leaves 50, 60 + 60 leaves 0. A row with neither flag becomes an owner, so 30 leaves 70; a
// resident looks at the resident's 40 alone and gets 60. The last day still counts: an owner
// ending today leaves 0, one ended yesterday leaves 100. The day compared is the new tie's start:
// from 01/07/2020 an owner who ended on 30/06/2020 no longer counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultShareTest,
    ::testing::Values(
        ShareCase{"OwnersAt30And20", {{true, false, 30}, {true, false, 20}}, {"Nuovo", "", true}, 50, true},
        ShareCase{"OwnersAt120", {{true, false, 60}, {true, false, 60}}, {"Nuovo", "", true}, 0, true},
        ShareCase{"NeitherFlagIsAnOwner", {{true, false, 30}}, {"Nuovo"}, 70, true},
        ShareCase{"AResidentCountsResidents", {{false, true, 40}, {true, false, 100}}, {"Nuovo", "", false, true}, 60,
                  false},
        ShareCase{"ATypedShareStays", {{true, false, 30}, {true, false, 20}}, {"Nuovo", "", true, false, "80"}, 80, true},
        ShareCase{"AnOwnerEndedYesterdayIsNotCounted", {{true, false, 100, {}, kToday.addDays(-1)}}, {"Nuovo", "", true},
                  100, true},
        ShareCase{"AnOwnerEndingTodayStillCounts", {{true, false, 100, {}, kToday}}, {"Nuovo", "", true}, 0, true},
        ShareCase{"StartingTheDayAfterTheOldOwnersEnd",
                  {{true, false, 100, {}, QDate(2020, 6, 30)}},
                  {"Nuovo", "", true, false, "", "01/07/2020"},
                  100,
                  true},
        ShareCase{"AnOwnerStartingLaterIsNotCounted", {{true, false, 100, kToday.addDays(1)}}, {"Nuovo", "", true}, 100,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitTest, TheSoleOwnersClearedShareIsSavedAs100) {
    const QString unit = addUnit(1, QStringLiteral("AB1"));
    database.addTie(unit, database.addPerson(condominio, 1, QStringLiteral("Rossi"), QStringLiteral("Mario")), true, false,
                    dao::Variant(100.0));
    frmAnaUnitaImmobiliareFull& window = open(unit);
    // An emptied share is filled in like that of a new row. The row's own former 100 is not
    // subtracted, so with no other owner the result is 100 and not 0.
    window.dbgProprietario->cellEdited(0, ColPossesso, dao::Variant(QString()));
    ASSERT_TRUE(window.dbgProprietario->Update());
    EXPECT_DOUBLE_EQ(tie(unit, QStringLiteral("Rossi"), QStringLiteral("Percentuale di possesso")).toDouble(), 100);
}

TEST_F(UnitTest, TheSamePersonTwiceOnAUnitIsRefused) {
    const QString unit = addUnit(1, QStringLiteral("AB1"));
    database.addTie(unit, database.addPerson(condominio, 1, QStringLiteral("Rossi"), QStringLiteral("Mario")), true, false,
                    dao::Variant(100.0));
    frmAnaUnitaImmobiliareFull& window = open(unit);
    // Typed in another letter case and as a resident instead of an owner: neither makes it a
    // different person, so the unit refuses the second tie.
    typeOwner(window, {QStringLiteral("rossi"), QStringLiteral("MARIO"), false, true});
    dialogs.answer(Answer::Ok);
    EXPECT_FALSE(window.dbgProprietario->Update());
    // The message shows the name as typed, not as stored.
    EXPECT_EQ(dialogs.messages(), QStringList{"Il NOMINATIVO  -> rossi MARIO <-   è già presente"});
    EXPECT_TRUE(window.dbgProprietario->DataChanged());
    EXPECT_EQ(database.count(QStringLiteral("Ana_Proprietario")), 1);
}

TEST_F(UnitTest, ARowNamingANewPersonCreatesItWithTheCondominiumsAddress) {
    // Filled in so that the null expected below proves that this field is not copied, and not
    // merely that it was empty.
    database.db().Execute(QStringLiteral("UPDATE Ana_Condominio SET [Indirizzo presso] = 'c/o Studio';"));
    // Sets the highest person code of the condominium to 41, from which the new person gets 42.
    database.addPerson(condominio, 41, QStringLiteral("Bianchi"));
    const QString unit = addUnit(1, QStringLiteral("AB1"));
    frmAnaUnitaImmobiliareFull& window = open(unit);
    typeOwner(window, {QStringLiteral("Rossi"), QStringLiteral("Mario")});
    ASSERT_TRUE(window.dbgProprietario->Update());
    const QString where = QStringLiteral("[Cognome] = 'Rossi'");
    // Exactly one match is required first, because the lookups below select by surname alone and
    // would otherwise be ambiguous.
    ASSERT_EQ(database.count(QStringLiteral("Ana_Anagrafica"), where), 1);
    const auto person = [&](const char* field) {
        return database.value(QStringLiteral("SELECT [%1] FROM Ana_Anagrafica WHERE %2;").arg(QString::fromUtf8(field), where));
    };
    EXPECT_EQ(person("Codice anagrafica").toLong(), 42);
    EXPECT_EQ(person("Nominativo").toString(), "Rossi Mario");
    EXPECT_EQ(person("Indirizzo").toString(), "Via Roma 1");
    EXPECT_EQ(person("CAP").toString(), "00100");
    EXPECT_EQ(person("Comune").toString(), "Roma");
    EXPECT_EQ(person("Provincia").toString(), "RM");
    EXPECT_EQ(person("Stato").toString(), "ITALIA");
    EXPECT_TRUE(person("Indirizzo presso").isNull());
    EXPECT_EQ(window.dbgProprietario->CellText(0, ColIdAnagrafica), person("Id Anagrafica").toString())
        << "later writes of the row name the same person";
}

// Surname and first name identify a person without regard to case, and
// exactly: a pattern sign is a letter of the name.
TEST_F(UnitTest, TheSameNameInAnyCaseIsTheSamePersonAndAPatternIsNone) {
    database.addPerson(condominio, 1, QStringLiteral("Rossi"), QStringLiteral("Mario"));
    const QString first = addUnit(1, QStringLiteral("AB1"));
    const QString second = addUnit(2, QStringLiteral("AB2"));
    frmAnaUnitaImmobiliareFull& window = open(first);
    // Differs from the stored person in letter case only, so the tie must reuse that person and
    // the count stays 1.
    typeOwner(window, {QStringLiteral("ROSSI"), QStringLiteral("mario")});
    ASSERT_TRUE(window.dbgProprietario->Update());
    EXPECT_EQ(database.count(QStringLiteral("Ana_Anagrafica")), 1);
    data::RecMoveNext(window);
    // Makes sure the window has reached the second unit, where the same person could be tied again
    // without being a duplicate.
    ASSERT_EQ(window.txtIdUnitaImmobiliare->Text(), second);
    // Read as a pattern, "Ross?" would match Rossi and reuse that person; read as plain text it
    // names nobody, so a second person is created.
    typeOwner(window, {QStringLiteral("Ross?"), QStringLiteral("Mario")});
    ASSERT_TRUE(window.dbgProprietario->Update());
    EXPECT_EQ(database.count(QStringLiteral("Ana_Anagrafica")), 2);
}

TEST_F(UnitTest, ARowWhosePersonIsNotOfThisCondominiumWritesNothing) {
    const QString other = database.addCondominio(rossi, QStringLiteral("C02"));
    // The person exists, but in the other condominium, so the id is a real one and only its owner
    // is wrong.
    const QString stranger = database.addPerson(other, 1, QStringLiteral("Verdi"));
    const QString unit = addUnit(1, QStringLiteral("AB1"));
    frmAnaUnitaImmobiliareFull& window = open(unit);
    typeOwner(window, {QStringLiteral("Verdi")});
    // Puts the id in the row by hand, since typing a name does not lead to a person of another
    // condominium. The commit must check the id itself.
    window.dbgProprietario->setCellValue(window.dbgProprietario->EditRow(), ColIdAnagrafica, dao::Variant(stranger));
    EXPECT_FALSE(window.dbgProprietario->Update());
    EXPECT_TRUE(window.dbgProprietario->DataChanged());
    EXPECT_EQ(database.count(QStringLiteral("Ana_Proprietario")), 0);
}

TEST_F(UnitTest, ATieThatFailsAfterItsPersonWasCreatedLeavesNoPerson) {
    const QString unit = addUnit(1, QStringLiteral("AB1"));
    frmAnaUnitaImmobiliareFull& window = open(unit);
    // Makes SQLite abort the insert of the tie, which comes after the insert of the person. This
    // is the point where half of the work is done.
    database.db().connection().exec(
        QStringLiteral("CREATE TRIGGER [refuse ties] BEFORE INSERT ON [Ana_Proprietario] BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    typeOwner(window, {QStringLiteral("Nuovo"), QStringLiteral("Arrivato")});
    dialogs.answer(Answer::Abort);
    EXPECT_FALSE(window.dbgProprietario->Update());
    // The person was inserted before the tie failed, so a count of 0 shows that both inserts are
    // undone together.
    EXPECT_EQ(database.count(QStringLiteral("Ana_Anagrafica")), 0);
    EXPECT_TRUE(window.dbgProprietario->DataChanged()) << "the row stays as typed";
    const int row = window.dbgProprietario->EditRow();
    // The ids go back to empty while the typed name stays. An id kept here would point to a person
    // who no longer exists, and the second attempt would try to use it.
    EXPECT_EQ(window.dbgProprietario->CellText(row, ColIdAnagrafica), "");
    EXPECT_EQ(window.dbgProprietario->CellText(row, ColIdProprietario), "");
    EXPECT_EQ(window.dbgProprietario->CellText(row, ColCognome), "Nuovo");

    // With the obstacle gone the same row is committed without retyping, and must create one
    // person and one tie, not a second copy of either.
    database.db().connection().exec(QStringLiteral("DROP TRIGGER [refuse ties];"));
    EXPECT_TRUE(window.dbgProprietario->Update());
    EXPECT_EQ(database.count(QStringLiteral("Ana_Proprietario")), 1);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Anagrafica")), 1);
}

}  // namespace

namespace {

// Two persons of the same name stay two: the one chosen is the one tied.
TEST_F(UnitTest, ThePersonChosenInTheDropDownFillsItsIdAndNames) {
    database.addPerson(condominio, 1, QStringLiteral("Rossi"), QStringLiteral("Mario"));
    const QString second = database.addPerson(condominio, 2, QStringLiteral("Rossi"), QStringLiteral("Mario"));
    const QString unit = addUnit(1, QStringLiteral("AB1"));
    frmAnaUnitaImmobiliareFull& window = open(unit);
    forms::DbGrid& grid = *window.dbgProprietario;
    const QVector<forms::GridDropDown::Item>& items = window.dbddAnagrafica->Items();
    // The second item is used below, so the test stops unless both persons of the same name are
    // listed.
    ASSERT_EQ(items.size(), 2);
    const int row = grid.RowCount();
    grid.setRow(row);
    // The second of two equal names is chosen on purpose: a lookup by name could just as well
    // return the first.
    grid.chooseFromDropDown(row, ColCognome, items[1]);
    EXPECT_EQ(grid.CellText(row, ColIdAnagrafica), second);
    EXPECT_EQ(grid.CellText(row, ColNome), "Mario");
    ASSERT_TRUE(grid.Update());
    // Compared by id, because surname and first name cannot tell the two persons apart.
    EXPECT_EQ(database.value(QStringLiteral("SELECT [Id Anagrafica] FROM Ana_Proprietario;")).toString(), second);
}

// ties is the number of ties left afterwards: 0 when the delete was confirmed, 1 when it was
// declined.
struct DeleteCase {
    const char* name;
    Answer answer;
    int ties;
};

void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }

class OwnerDeleteTest : public UnitTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(OwnerDeleteTest, DeletingARowTakesTheTieAloneOnceConfirmed) {
    const QString unit = addUnit(1, QStringLiteral("AB1"));
    database.addTie(unit, database.addPerson(condominio, 1, QStringLiteral("Rossi")), true, false, dao::Variant(100.0));
    frmAnaUnitaImmobiliareFull& window = open(unit);
    window.dbgProprietario->setRow(0);
    // Queued before DeleteRow(), which asks for confirmation while it runs.
    dialogs.answer(GetParam().answer);
    // DeleteRow() returns true only when the row was deleted; a declined prompt gives false.
    EXPECT_EQ(window.dbgProprietario->DeleteRow(), GetParam().ties == 0);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Eliminare i dati correnti\n\n(non sarà possibile annullare questa modifica)")});
    // The stored ties and the rows of the grid are checked separately, so that a row removed from
    // one but not from the other is noticed.
    EXPECT_EQ(database.count(QStringLiteral("Ana_Proprietario")), GetParam().ties);
    EXPECT_EQ(window.dbgProprietario->RowCount(), GetParam().ties);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Anagrafica")), 1) << "the person stays";
}

INSTANTIATE_TEST_SUITE_P(Answers, OwnerDeleteTest,
                         ::testing::Values(DeleteCase{"Yes", Answer::Yes, 0}, DeleteCase{"No", Answer::No, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
