/*
 * Exercises the unit window against a test database: how a new unit gets its code, how the record
 * and its owners grid are saved together, which messages stop a save and what the window shows
 * afterwards. A typical test stores rows, opens the window, types through the fixture or through
 * key events, saves, and then compares messages, tables and controls. Answers to message boxes are
 * queued with dialogs.answer before the step that raises them, so that order must be kept. Two
 * pending states run through the tests: the edit mode of the record and DataChanged of the grid.
 */
#include "UnitFixture.h"

#include "data/ui/DataEvents.h"
#include "data/ui/RecordCommands.h"
#include "data/ui/ScambiaProgressivo.h"
#include "data/ui/ShellHelpers.h"
#include "platform/dao/Connection.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/TextBox.h"
#include "registry/state/RegistryPresets.h"
#include "support/GridTyping.h"
#include "support/WindowDoubles.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTabWidget>

namespace {

using dialogs::Answer;
using registry::windows::frmAnaUnitaImmobiliareFull;

TEST_F(UnitTest, TheFirstUnitOfAStaircaseIsCodeOneNamedAfterBuildingAndStaircase) {
    // The staircase has no units yet, so opening the window already starts an add. Tests with a
    // stored unit have to ask for the add themselves.
    frmAnaUnitaImmobiliareFull& window = open();
    ASSERT_EQ(window.Data()->EditMode(), dao::dbEditAdd);
    EXPECT_EQ(window.txtCodiceUnitaImmobiliare->Text(), "1");
    EXPECT_EQ(window.txtProgressivo->Text(), "1");
    // Building "A", staircase "B" and code 1 joined together.
    EXPECT_EQ(window.txtInterno->Text(), "AB1");
    EXPECT_FALSE(window.cmdApriOrdinamento->isEnabled());
    // A new unit is refused without an owner's surname, so tests that save one type at least this
    // much.
    typeOwner(window, {QStringLiteral("Rossi")});
    data::RecUpdate(window);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Unità immobiliare"),
                             QStringLiteral("[Interno] = 'AB1' AND [Progressivo] = 1 AND [Id Scala] = ") + scala),
              1);
}

TEST_F(UnitTest, AfterCode99TheNextUnitIs100) {
    // 99 is the highest code stored, so the proposal must be 99 + 1 = 100, the step from two
    // digits to three.
    addUnit(99, QStringLiteral("AB99"));
    frmAnaUnitaImmobiliareFull& window = open();
    data::RecAddNew(window);
    EXPECT_EQ(window.txtCodiceUnitaImmobiliare->Text(), "100");
    typeOwner(window, {QStringLiteral("Rossi")});
    data::RecUpdate(window);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Unità immobiliare"), QStringLiteral("[Codice unità immobiliare] = 100")), 1);
}

TEST_F(UnitTest, WithoutAStaircaseNoUnitIsStarted) {
    dialogs.answer(Answer::Ok);
    // The fixture's own open passes the stored staircase, so the base one is called here with "*"
    // in its place.
    RegistryTest::open<frmAnaUnitaImmobiliareFull>(
        QStringLiteral("frmAnaUnitaImmobiliareFull"), data::OpenKind::ShowDirect,
        {{QStringLiteral("IdScala"), QStringLiteral("*")}, {QStringLiteral("IdUnitaImmobiliare"), QStringLiteral("*")}});
    EXPECT_EQ(dialogs.messages(), QStringList{registry::windows::kScalaDaScegliere});
    EXPECT_EQ(database.count(QStringLiteral("Ana_Unità immobiliare")), 0);
}

// An empty message marks a case whose save must succeed; the test derives the queued answer and
// the expected number of units from it.
struct SaveCase {
    const char* name;
    QString code;
    QString interno;
    QString message;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// reports instead of the raw bytes of the struct.
void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

// GoogleTest builds a new fixture for each case, so the building and staircase are created again
// and no unit is carried over from the case before.
class UnitSaveTest : public UnitTest, public ::testing::WithParamInterface<SaveCase> {};

// A new unit beside the stored "7" / "AB7".
TEST_P(UnitSaveTest, CodeAndInternoAreUniqueInTheStaircase) {
    addUnit(7, QStringLiteral("AB7"));
    frmAnaUnitaImmobiliareFull& window = open();
    // With a unit stored the window does not open in an add, so one is started here; the next two
    // lines overwrite the code and "Interno" it proposes.
    data::RecAddNew(window);
    window.txtCodiceUnitaImmobiliare->setText(GetParam().code);
    window.txtInterno->setText(GetParam().interno);
    // The surname is filled in each case, so a refusal can only come from the code or the
    // "Interno".
    typeOwner(window, {QStringLiteral("Rossi")});
    if (!GetParam().message.isEmpty()) dialogs.answer(Answer::Ok);
    data::RecUpdate(window);
    EXPECT_EQ(firstMessage(), GetParam().message);
    // The stored unit counts too: 1 + 1 = 2 after a successful save, still 1 after a refusal.
    EXPECT_EQ(database.count(QStringLiteral("Ana_Unità immobiliare")), GetParam().message.isEmpty() ? 2 : 1);
}

// Each refused case breaks one rule only. "ab7" comes with the free code 8 and shows that case is
// ignored in the comparison, while the message quotes the text as typed; code 7 comes with the
// free "AB8".
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitSaveTest,
    ::testing::Values(SaveCase{"InternoInOtherCase", "8", "ab7", "L'INTERNO   -> ab7 <-   è già presente nella relativa scala"},
                      SaveCase{"CodeTwice", "7", "AB8", "Il CODICE UNITA' IMMOBILIARE   -> 7 <-   è già presente"},
                      SaveCase{"NoInterno", "8", "", " Il campo INTERNO è obbligatorio"},
                      SaveCase{"NewCodeAndInterno", "8", "AB8", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A new unit is saved together with its first owner: Salva with no owner
// typed is refused on the owners grid; the owner typed then goes with the
// unit, and the window shows the unit just saved. Beside a stored unit, the
// save's move onto the new unit asks nothing about the owner it writes.
class FirstOwnerTest : public UnitTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstOwnerTest, ANewUnitIsSavedOnlyWithItsFirstOwner) {
    const bool afterAStoredUnit = GetParam();
    if (afterAStoredUnit) addUnit(1, QStringLiteral("AB1"));
    frmAnaUnitaImmobiliareFull& window = open();
    if (afterAStoredUnit) main.mnRecItem(main.iRecAddNew)->trigger();
    // Read before the save because it is the key by which the stored unit is looked up further
    // down, whichever code the window proposed.
    const QString code = window.txtCodiceUnitaImmobiliare->Text();
    // Starts away from the tab of the owners grid, so that finding tab 0 after the refusal proves
    // the save switched to it.
    window.SSTab->setCurrentIndex(1);
    dialogs.answer(Answer::Ok);
    main.mnRecItem(main.iRecUpdate)->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList{" Il campo COGNOME è obbligatorio"});
    EXPECT_EQ(database.count(QStringLiteral("Ana_Unità immobiliare")), afterAStoredUnit ? 1 : 0);
    EXPECT_EQ(window.SSTab->currentIndex(), 0);

    forms::DbGrid& grid = *window.dbgProprietario;
    gridtyping::TypeKeys(grid, grid.RowCount(), ColCognome, QStringLiteral("Verdi"));
    if (gridtyping::OpenList()) gridtyping::Key(Qt::Key_Return);  // closes the list: the text stays as typed
    // When the list was open, the first Return went to closing it, so the cell gets a Return of
    // its own.
    gridtyping::Key(Qt::Key_Return);
    main.mnRecItem(main.iRecUpdate)->trigger();
    // The message log is not cleared in between: the one entry is the earlier refusal, and a
    // question during this save would make it two.
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(" | ").toStdString();
    const QString unit = database
                             .value(QStringLiteral("SELECT [Id Unità immobiliare] FROM [Ana_Unità immobiliare] WHERE "
                                                   "[Codice unità immobiliare] = ") +
                                    code)
                             .toString();
    ASSERT_FALSE(unit.isEmpty());
    // The tie is the first of its unit, so its code is 1 in both variants, even when another unit
    // is already stored.
    EXPECT_EQ(tie(unit, QStringLiteral("Verdi"), QStringLiteral("Codice proprietario")).toLong(), 1);
    EXPECT_EQ(window.txtCodiceUnitaImmobiliare->Text(), code);
    EXPECT_FALSE(grid.DataChanged());
}

INSTANTIATE_TEST_SUITE_P(Units, FirstOwnerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AfterAStoredUnit" : "FirstOfTheStaircase"; });

TEST_F(UnitTest, AnUnchangedStoredUnitWithOwnersSavesWithoutMessages) {
    const QString unit = addUnit(7, QStringLiteral("AB7"));
    database.addTie(unit, database.addPerson(condominio, 1, QStringLiteral("Rossi")), true, false, dao::Variant(100.0));
    frmAnaUnitaImmobiliareFull& window = open(unit);
    EXPECT_EQ(window.dbgProprietario->Row(), 0) << "the first tie is current, not the new-row line";
    // Nothing has been changed, yet the save runs to its end and reports an update. No answer is
    // queued, as no check may raise a message here.
    data::RecUpdate(window);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << firstMessage().toStdString();
    EXPECT_EQ(main.status, "Unità immobiliare: aggiornamento effettuato");
}

// A unit without a category, left untouched, has nothing to save: its
// reload at activation does not count as a change.
TEST_F(UnitTest, MovingOffAnUntouchedUnitAsksNothing) {
    const QString first = addUnit(7, QStringLiteral("AB7"));
    addUnit(8, QStringLiteral("AB8"));
    frmAnaUnitaImmobiliareFull& window = open(first);
    // Moving off a record with changes would ask whether to save them; the empty message list
    // shows that opening alone left nothing pending.
    data::RecMoveNext(window);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << firstMessage().toStdString();
    EXPECT_EQ(window.txtInterno->Text(), "AB8");
}

TEST_F(UnitTest, ThePeriodFrameNamesTheUnitsLifetime) {
    frmAnaUnitaImmobiliareFull& window = open(addUnit(7, QStringLiteral("AB7")));
    QStringList frames;
    // The whole widget tree is searched, so the check holds wherever the frame sits; on failure
    // all the titles found are listed.
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) frames << frame->title();
    EXPECT_TRUE(frames.contains(QStringLiteral("Periodo di vita dell'unità immobiliare"))) << frames.join(", ").toStdString();
}

TEST_F(UnitTest, TheFailingFieldsTabIsShown) {
    const QString unit = addUnit(7, QStringLiteral("AB7"));
    frmAnaUnitaImmobiliareFull& window = open(unit);
    // txtVani is on the other tab, so starting from tab 0 makes the switch to tab 1 visible.
    window.SSTab->setCurrentIndex(0);
    window.txtVani->setText(QStringLiteral("tre"));
    dialogs.answer(Answer::Ok);
    data::RecUpdate(window);
    EXPECT_EQ(window.SSTab->currentIndex(), 1);

    // A valid number removes the first error, so the next save gets as far as the owner row, which
    // has a name but no surname. The tab must then go back from 1 to 0.
    window.txtVani->setText(QStringLiteral("3"));
    typeOwner(window, {QString(), QStringLiteral("Mario")});
    dialogs.answer(Answer::Ok);
    data::RecUpdate(window);
    EXPECT_EQ(window.SSTab->currentIndex(), 0);
    // Both refusals are in the log by now, so only the last one is compared.
    EXPECT_EQ(dialogs.messages().last(), " Il campo COGNOME è obbligatorio");
}

// The first owner of a new unit waits for the unit, then goes with its save.
TEST_F(UnitTest, AnOwnerRowOfAnUnsavedUnitIsWrittenWithTheUnit) {
    frmAnaUnitaImmobiliareFull& window = open();
    typeOwner(window, {QStringLiteral("Rossi"), QStringLiteral("Mario")});
    dialogs.answer(Answer::Ok);
    // The grid cannot write the row alone: a tie carries the id of its unit, and this unit is not
    // stored yet. The refusal must leave the row pending, or the save below would have no owner to
    // write.
    EXPECT_FALSE(window.dbgProprietario->Update());
    EXPECT_EQ(dialogs.messages(), QStringList{registry::windows::kUnitaDaSalvare});
    EXPECT_TRUE(window.dbgProprietario->DataChanged());
    EXPECT_EQ(database.count(QStringLiteral("Ana_Proprietario")), 0);

    data::RecUpdate(window);
    const QString unit = database.value(QStringLiteral("SELECT [Id Unità immobiliare] FROM [Ana_Unità immobiliare];")).toString();
    ASSERT_FALSE(unit.isEmpty());
    EXPECT_EQ(tie(unit, QStringLiteral("Rossi"), QStringLiteral("Codice proprietario")).toLong(), 1);
    // Neither the share nor the owner flag was typed. The first owner of a unit is stored with 100
    // and True all the same.
    EXPECT_DOUBLE_EQ(tie(unit, QStringLiteral("Rossi"), QStringLiteral("Percentuale di possesso")).toDouble(), 100);
    EXPECT_TRUE(tie(unit, QStringLiteral("Rossi"), QStringLiteral("Proprietario")).toBool());
    EXPECT_FALSE(window.dbgProprietario->DataChanged());
    // Only the stored tie counts, since the new-row line lies after the last counted row.
    EXPECT_EQ(window.dbgProprietario->RowCount(), 1);
}

TEST_F(UnitTest, AFailingOwnerRowTakesTheNewUnitBackWithIt) {
    frmAnaUnitaImmobiliareFull& window = open();
    typeOwner(window, {QStringLiteral("Rossi"), QStringLiteral("Mario")});
    // RAISE(ABORT) makes SQLite undo only the failing statement and leaves an open transaction as
    // it is. A unit and a person inserted earlier in the save therefore disappear only if the save
    // itself takes them back, which the two counts of 0 check.
    database.db().connection().exec(
        QStringLiteral("CREATE TRIGGER [refuse ties] BEFORE INSERT ON [Ana_Proprietario] BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    dialogs.answer(Answer::Abort);
    data::RecUpdate(window);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Unità immobiliare")), 0);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Anagrafica")), 0);
    // The record is still an add and the row still pending, so the same typing can be saved again
    // without entering it anew.
    EXPECT_EQ(window.Data()->EditMode(), dao::dbEditAdd);
    EXPECT_TRUE(window.dbgProprietario->DataChanged());

    database.db().connection().exec(QStringLiteral("DROP TRIGGER [refuse ties];"));
    // Nothing is retyped: with the trigger gone, the second save must write unit and owner from
    // what the window kept, once each.
    data::RecUpdate(window);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Unità immobiliare")), 1);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Proprietario")), 1);
}

// A reload (here the activation) first writes a pending row, checked; a row
// that fails stays as typed and nothing is reloaded over it.
TEST_F(UnitTest, ActivationWithAPendingRowWithoutSurnameWritesNothing) {
    const QString unit = addUnit(7, QStringLiteral("AB7"));
    frmAnaUnitaImmobiliareFull& window = open(unit);
    // The null surname leaves a row with only a name: it is pending, but cannot pass the surname
    // check.
    typeOwner(window, {QString(), QStringLiteral("Mario")});
    dialogs.answer(Answer::Ok);
    window.Form_Activate();
    EXPECT_EQ(dialogs.messages(), QStringList{" Il campo COGNOME è obbligatorio"});
    EXPECT_EQ(database.count(QStringLiteral("Ana_Proprietario")), 0);
    // The person is counted as well as the tie, because a person written before the check would
    // stay behind without a unit.
    EXPECT_EQ(database.count(QStringLiteral("Ana_Anagrafica")), 0);
    EXPECT_TRUE(window.dbgProprietario->DataChanged());
    EXPECT_EQ(window.dbgProprietario->CellText(window.dbgProprietario->EditRow(), ColNome), "Mario");
}

// As with the save cases, an empty message means that the row is accepted and written.
struct ShareCheckCase {
    const char* name;
    QString share;
    QString message;
};

void PrintTo(const ShareCheckCase& c, std::ostream* out) { *out << c.name; }

class ShareCheckTest : public UnitTest, public ::testing::WithParamInterface<ShareCheckCase> {};

TEST_P(ShareCheckTest, TheShareIsAPercentage) {
    const QString unit = addUnit(7, QStringLiteral("AB7"));
    frmAnaUnitaImmobiliareFull& window = open(unit);
    typeOwner(window, {QStringLiteral("Rossi"), QString(), true, false, GetParam().share});
    if (!GetParam().message.isEmpty()) dialogs.answer(Answer::Ok);
    // The unit is already stored, so the grid can write its row on its own, without a save of the
    // record. Update returns true exactly in the cases that expect no message.
    EXPECT_EQ(window.dbgProprietario->Update(), GetParam().message.isEmpty());
    EXPECT_EQ(firstMessage(), GetParam().message);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Proprietario")), GetParam().message.isEmpty() ? 1 : 0);
}

// Shares are typed with a decimal comma: "100,5" is just over the limit, while "100" passes, so
// the upper bound belongs to the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShareCheckTest,
    ::testing::Values(ShareCheckCase{"Over100", "100,5", " Il valore del campo POSSESSO (%) deve essere compreso tra 0 e 100"},
                      ShareCheckCase{"Negative", "-1", " Il valore del campo POSSESSO (%) deve essere compreso tra 0 e 100"},
                      ShareCheckCase{"All", "100", ""}, ShareCheckCase{"AHalf", "33,5", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitTest, CodeTakesDigitsAndTheShareADecimalComma) {
    frmAnaUnitaImmobiliareFull& window = open(addUnit(7, QStringLiteral("AB7")));
    // Emits the grid's KeyPress directly and returns what its handler leaves in KeyAscii. The
    // handler changes the variable in place: 0 swallows the key, and another code replaces the one
    // typed.
    const auto typed = [&](int column, QChar key) {
        window.dbgProprietario->setCol(column);
        int KeyAscii = key.unicode();
        emit window.dbgProprietario->KeyPress(KeyAscii);
        return KeyAscii;
    };
    EXPECT_EQ(typed(ColCodice, QLatin1Char('a')), 0);
    EXPECT_EQ(typed(ColCodice, QLatin1Char('4')), '4');
    // A point becomes a comma, so a share typed as 33.5 reaches the cell as 33,5.
    EXPECT_EQ(typed(ColPossesso, QLatin1Char('.')), ',');
    EXPECT_EQ(typed(ColPossesso, QLatin1Char('x')), 0);
    // The surname column is the counterexample: its letters pass unchanged, so the filter depends
    // on the current column.
    EXPECT_EQ(typed(ColCognome, QLatin1Char('x')), 'x');
}

// Residents who own nothing are italic; a tie outside its period is red.
TEST_F(UnitTest, RowsShowTheKindAndPeriodOfTheirTies) {
    const QString unit = addUnit(7, QStringLiteral("AB7"));
    // The periods are counted from the current day, so each tie keeps its place before, in or
    // after its period whenever the test runs.
    const QDate today = QDate::currentDate();
    const auto person = [&](int code, const char* name) {
        return database.addPerson(condominio, code, QString::fromUtf8(name));
    };
    database.addTie(unit, person(1, "Attuale"), true, false, dao::Variant(100.0), today);
    database.addTie(unit, person(2, "Inquilino"), false, true, dao::Variant(100.0));
    // These two miss their period by a single day, one starting tomorrow and one ended yesterday,
    // which pins the boundary together with the tie that starts today.
    database.addTie(unit, person(3, "Futuro"), true, false, dao::Variant(0.0), today.addDays(1));
    database.addTie(unit, person(4, "Passato"), true, false, dao::Variant(0.0), {}, today.addDays(-1));
    frmAnaUnitaImmobiliareFull& window = open(unit);
    const QColor red(255, 0, 0);
    // Styles are kept by surname, so the test does not depend on the order in which the grid lists
    // the ties.
    QHash<QString, forms::RowStyle> styles;
    for (int row = 0; row < window.dbgProprietario->RowCount(); ++row)
        styles.insert(window.dbgProprietario->CellText(row, ColCognome), window.dbgProprietario->styleOf(row));
    // Must come before the lookups: operator[] of QHash gives a default style for a missing name,
    // and the checks that expect no italic and no colour would then pass without a row.
    ASSERT_EQ(styles.size(), 4);
    EXPECT_FALSE(styles["Attuale"].Italic);
    EXPECT_FALSE(styles["Attuale"].ForeColor.isValid()) << "a tie starting today is current";
    EXPECT_TRUE(styles["Inquilino"].Italic);
    EXPECT_EQ(styles["Futuro"].ForeColor, red);
    EXPECT_EQ(styles["Passato"].ForeColor, red);
}

// Dates show as dd/mm/yyyy and the income with its thousands; the income is
// read back the Italian way.
TEST_F(UnitTest, TheIncomeShowsItsThousandsAndIsReadBackAsANumber) {
    const QString unit = addUnit(7, QStringLiteral("AB7"));
    // A date between # signs is read month first, so #3/5/2001# is 5 March and the window shows
    // 05/03/2001.
    database.db().Execute(QStringLiteral("UPDATE [Ana_Unità immobiliare] SET [Rendita catastale] = 1234, "
                                         "[Data di inizio] = #3/5/2001#;"));
    frmAnaUnitaImmobiliareFull& window = open(unit);
    EXPECT_EQ(window.txtRenditaCatastale->Text(), "1.234");
    EXPECT_EQ(window.txtDataDiInizio->Text(), "05/03/2001");
    // Filling the box with the formatted text must not count as typing.
    EXPECT_FALSE(window.txtRenditaCatastale->DataChanged());
    // The changed note gives the save something to write. The income box still holds "1.234", and
    // reading its point as a decimal one would turn 1234 into 1.234.
    window.txtNota->setPlainText(QStringLiteral("nota"));
    data::RecUpdate(window);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << firstMessage().toStdString();
    EXPECT_DOUBLE_EQ(database.value(QStringLiteral("SELECT [Rendita catastale] FROM [Ana_Unità immobiliare];")).toDouble(),
                     1234);
}

TEST_F(UnitTest, ATreeLinkLandsOnItsUnit) {
    addUnit(7, QStringLiteral("AB7"));
    const QString second = addUnit(8, QStringLiteral("AB8"));
    // The link carries the name of the window and a criterion for the second unit; landing on the
    // first record would show "AB7" instead.
    const data::TreeNodeLink node{QStringLiteral("frmAnaUnitaImmobiliareFull"),
                                  QStringLiteral("[Id Unità immobiliare]=") + second};
    data::Tvw_ShowLinkForm(&node);
    // The link opens the window without handing it back, so it is looked up by name among the
    // loaded ones.
    auto* window = dynamic_cast<frmAnaUnitaImmobiliareFull*>(windows.Loaded(QStringLiteral("frmAnaUnitaImmobiliareFull")));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->txtInterno->Text(), "AB8");
    // The link names only the unit, yet the staircase must be set as well. The call is to a
    // function that gives the window's shared state, not to the window class of the same name.
    EXPECT_EQ(registry::frmAnaUnitaImmobiliareFull().IdScala, scala);
}

TEST_F(UnitTest, TheReorderAndCategoryButtonsWaitForTheirWindows) {
    frmAnaUnitaImmobiliareFull& window = open(addUnit(7, QStringLiteral("AB7")));
    EXPECT_FALSE(window.cmdApriOrdinamento->isEnabled());
    EXPECT_FALSE(window.cmdApriCategoriaCatastale->isEnabled());
    int opened = 0;
    // The window is already open when the reorder window is registered, so its button has to be
    // enabled at that moment and not only on loading.
    windows.Register(data::kScambiaProgressivo, {[&](data::Instance) -> QWidget* { return new ModalDouble(opened); }, {}});
    EXPECT_TRUE(window.cmdApriOrdinamento->isEnabled());
    window.cmdApriOrdinamento->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(data::frmScambiaProgressivo().DataTableName, "Ana_Unità immobiliare");
    // Units are put in order within their staircase, so the shared state names the staircase id as
    // the field that groups them.
    EXPECT_EQ(data::frmScambiaProgressivo().RootFieldName, "Id Scala");
    EXPECT_EQ(window.txtInterno->Text(), "AB7") << "the same unit stays current";
    // This state outlives the window, so it is reset to keep the table and field names out of
    // later tests.
    data::frmScambiaProgressivo() = {};
}

// An "Interno" typed and not saved, then "..." of the order: the window asks
// as its close would before the reordering re-reads the units; "Sì" saves
// it, "No" drops it, "Annulla" stays on the typed record without reordering.
TEST_F(UnitTest, ReorderingAsksForTheTypedChangesFirst) {
    // For each answer: the "Interno" in the table afterwards, the text left in the window, and how
    // many times the reorder window opened. Only "Cancel" has the two texts differ, with "AB7"
    // stored and "AB9" still shown.
    const struct {
        const char* name;
        Answer answer;
        QString stored;
        QString shown;
        int opened;
    } cases[] = {
        {"Yes", Answer::Yes, QStringLiteral("AB9"), QStringLiteral("AB9"), 1},
        {"No", Answer::No, QStringLiteral("AB7"), QStringLiteral("AB7"), 1},
        {"Cancel", Answer::Cancel, QStringLiteral("AB7"), QStringLiteral("AB9"), 0},
    };
    // Declared outside the loop because the registered factory keeps a reference to it through all
    // the cases; each case sets it back to 0.
    int opened = 0;
    windows.Register(data::kScambiaProgressivo, {[&](data::Instance) -> QWidget* {
                                                     // Reports a changed order, so that the unit window
                                                     // re-reads its units on return. That is the path on
                                                     // which typed text could be lost.
                                                     data::frmScambiaProgressivo().OrderChanged = true;
                                                     return new ModalDouble(opened);
                                                 },
                                                 {}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        opened = 0;
        const QString unit = addUnit(7, QStringLiteral("AB7"));
        frmAnaUnitaImmobiliareFull& window = open(unit);
        // Mouse and key events are used instead of setText, so focus and change tracking behave as
        // they do for a user.
        QTest::mouseClick(window.txtInterno, Qt::LeftButton);
        window.txtInterno->selectAll();
        QTest::keyClicks(window.txtInterno, QStringLiteral("AB9"));
        // Queued before the click because the question is raised and answered while mouseClick is
        // still running.
        dialogs.answer(c.answer);
        QTest::mouseClick(window.cmdApriOrdinamento, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages(), QStringList({"Salvare le modifiche apportate ai dati?"}));
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(database.value("SELECT Interno FROM [Ana_Unità immobiliare] WHERE [Id Unità immobiliare]=" + unit)
                      .toString(),
                  c.stored);
        EXPECT_EQ(window.txtInterno->Text(), c.shown);
        if (c.answer == Answer::Cancel) {
            // After "Annulla" the typed "AB9" is still pending, so closing asks again; "No" drops
            // it and lets the window close. In the other cases nothing is pending and no answer is
            // needed.
            dialogs.answer(Answer::No);
            EXPECT_TRUE(window.CloseWindow());
        } else {
            EXPECT_TRUE(window.CloseWindow());
        }
        // Each case stores code 7 with "AB7" again, so the unit of the case before has to go
        // first.
        database.db().Execute("DELETE FROM [Ana_Unità immobiliare]");
    }
    data::frmScambiaProgressivo() = {};
}

struct TenantCase {
    const char* name;
    QString keys;   // typed from the surname cell of the new row
    QString entry;  // clicked in the persons' list, "" for none
};

void PrintTo(const TenantCase& c, std::ostream* out) { *out << c.name; }

class SavedTenantTest : public UnitTest, public ::testing::WithParamInterface<TenantCase> {};

// Beside the owner Rossi, the resident Bianchi Anna typed on the new row of
// the owners grid and saved with the unit (one of two of its staircase): the
// row then shows the tie as stored, with its names, its code and its writer.
TEST_P(SavedTenantTest, TheSavedRowShowsTheStoredTie) {
    const QString unit = addUnit(7, QStringLiteral("AB7"));
    addUnit(8, QStringLiteral("AB8"));
    database.addTie(unit, database.addPerson(condominio, 1, QStringLiteral("Rossi")), true, false, dao::Variant(100.0));
    // The person exists before the typing starts, with code 2. The saved tie is expected to point
    // to this person, which the code shown in the row confirms.
    database.addPerson(condominio, 2, QStringLiteral("Bianchi"), QStringLiteral("Anna"));
    frmAnaUnitaImmobiliareFull& window = open(unit);
    forms::DbGrid& grid = *window.dbgProprietario;
    // Taken before typing, while Rossi's tie in row 0 is the only one, so the new row is row 1.
    const int row = grid.RowCount();
    // A tab among the keys moves on to the next cell: "Bianchi\tAnna" fills the surname and then
    // the name.
    gridtyping::TypeKeys(grid, row, ColCognome, GetParam().keys);
    if (!GetParam().entry.isEmpty()) gridtyping::ClickListEntry(GetParam().entry);
    if (gridtyping::OpenList()) gridtyping::Key(Qt::Key_Return);
    gridtyping::Key(Qt::Key_Return);
    // A space switches the check box of the cell, here from empty to resident.
    gridtyping::TypeKeys(grid, row, ColResidente, QStringLiteral(" "));
    main.mnRecItem(main.iRecUpdate)->trigger();
    ASSERT_TRUE(dialogs.messages().isEmpty()) << firstMessage().toStdString();
    // Turns the stored value into text, so that it can be compared with what CellText returns.
    const auto stored = [&](const char* field) { return forms::TextOf(tie(unit, QStringLiteral("Bianchi"), QString::fromUtf8(field))); };
    ASSERT_FALSE(stored("Id Proprietario").isEmpty()) << "the tie is stored";
    EXPECT_TRUE(tie(unit, QStringLiteral("Bianchi"), QStringLiteral("Residente")).toBool());
    // The row is searched by the id of its tie, since the position after the save may differ from
    // the one typed in. -1 means that it was not found.
    int shown = -1;
    for (int r = 0; r < grid.RowCount(); ++r)
        if (grid.CellText(r, ColIdProprietario) == stored("Id Proprietario")) shown = r;
    ASSERT_GE(shown, 0) << "the tenant's row shows";
    EXPECT_EQ(grid.CellText(shown, ColIdAnagrafica), stored("Id Anagrafica"));
    EXPECT_EQ(grid.CellText(shown, ColCognome), "Bianchi");
    EXPECT_EQ(grid.CellText(shown, ColNome), "Anna");
    EXPECT_EQ(grid.CellText(shown, ColCodice), "2");
    EXPECT_EQ(grid.CellText(shown, ColSysUtente), stored("SysUtente"));
    EXPECT_FALSE(grid.CellValue(shown, ColProprietario).toBool());
    EXPECT_TRUE(grid.CellValue(shown, ColResidente).toBool());
    EXPECT_FALSE(grid.DataChanged());
}

// Both ways must end in the same stored tie: one types the two names in full, the other types only
// "Bia" and clicks the entry, so the first name has to come from the chosen person.
INSTANTIATE_TEST_SUITE_P(Cases, SavedTenantTest,
                         ::testing::Values(TenantCase{"TypedNames", QStringLiteral("Bianchi\tAnna"), {}},
                                           TenantCase{"ClickedEntry", QStringLiteral("Bia"), QStringLiteral("Bianchi")}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
