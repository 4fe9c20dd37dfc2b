/*
 * Drives the reading window and checks its controls, its grid of register values and the rows
 * behind them. The window opens on the latest reading, and most tests step back to the one of
 * April, where M1 has a value and M2 has none. Answers to the dialogs are queued before the action
 * that raises them, in the order in which they will be asked, and the messages shown are compared
 * afterwards. A value typed in the grid stays pending until the row is left or Update is called,
 * which is when it is checked, perhaps confirmed, and written. Loops that open a new window for
 * each case first drop any edit still pending in the old one.
 */
#include "ReadingWindowFixture.h"

#include "support/GridTyping.h"
#include "data/ui/RecordCommands.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/TextBox.h"
#include "registry/state/CurrentIds.h"
#include "water/readings/FattureDiRiferimento.h"
#include "water/readings/core/Hyd.h"
#include "water/readings/frmHydLettura.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using dialogs::Answer;
using water::readings::frmHydLettura;

const QString kScalaA = QStringLiteral("Palazzina A - Scala A");
const QString kScalaB = QStringLiteral("Palazzina A - Scala B");
// The day fills the placeholder in the form in which it was typed, such as 10/01/2026.
const QString kDuplicate = QStringLiteral("Una lettura per questa data  -> %1 <-  è già presente");

// The window on the April reading of G1, staircase A.
frmHydLettura& OnApril(frmHydLettura& w) {
    // Relies on the window having just opened on the reading of May, the latest, with April right
    // before it. A reading added after May would make this land elsewhere.
    data::RecMovePrevious(w);
    return w;
}

TEST_F(ReadingWindowTest, ANewReadingTakesTheMeterShownTodayAndWaitsForItsSaveToOpenItsTabs) {
    frmHydLettura& w = window();
    ASSERT_EQ(w.IdLettura(), may);  // the latest reading
    data::RecAddNew(w);
    // The meter comes from the reading shown before, which is on G2. The header, in contrast, is
    // not carried over and is empty until the save.
    EXPECT_EQ(w.dbcmbMisuratoreGenerale->Text(), kG2);
    EXPECT_EQ(w.txtLettura->Text(), "Lettura");
    EXPECT_EQ(w.txtData->Text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(w.txtCostoDelServizio->Text(), "0");
    EXPECT_EQ(w.lblTestata()->text(), "");
    EXPECT_TRUE(w.dbcmbMisuratoreGenerale->isEnabled());
    // These controls need a stored reading to work on, so they are disabled while it is new and
    // enabled again by the save, without moving to another record.
    const QList<QWidget*> saved{w.cmdApriMisuratoreGenerale, w.dbcmbScala, w.cmdApriPalazzina, w.dbgConsumo,
                                w.cmdApriMisuratore, w.Fatture->dbgFatturaRiferimento, w.Fatture->cmdApriFattura};
    for (QWidget* control : saved) EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(w.dbgConsumo->RowCount(), 0);

    data::RecUpdate(w);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(w.IdLettura().isEmpty());
    // The reading of May and the one just saved.
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Lettura"), QStringLiteral("[Id Misuratore generale]=") + g2), 2);
    for (QWidget* control : saved) EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    // A is the one staircase that G2 serves, so the combo can fill itself after the save.
    EXPECT_EQ(w.dbcmbScala->Text(), kScalaA);
}

TEST_F(ReadingWindowTest, TheServiceCostTakesACommaForAPointAndNoLetters) {
    frmHydLettura& w = window();
    w.txtCostoDelServizio->clear();
    // The letter is dropped and the point turned into a comma, so five keys leave four characters.
    QTest::keyClicks(w.txtCostoDelServizio, QStringLiteral("1a2.5"));
    EXPECT_EQ(w.txtCostoDelServizio->Text(), "12,5");
}

TEST_F(ReadingWindowTest, InAnEmptyWindowANewReadingTakesTheFirstMeter) {
    // The condominium has to be switched before the window opens, since this is what makes it open
    // without any reading.
    registry::frmAnaCondominio().IdCondominio = database.addCondominio(rossi, QStringLiteral("C02"));
    addGeneralMeter(registry::frmAnaCondominio().IdCondominio, QStringLiteral("U7"));
    addGeneralMeter(registry::frmAnaCondominio().IdCondominio, QStringLiteral("U3"));
    frmHydLettura& w = window();
    // With no reading to show, the window is already adding one although RecAddNew was not called.
    // U3 wins over U7, which was inserted before it.
    EXPECT_EQ(w.Data()->EditMode(), dao::dbEditAdd);
    EXPECT_EQ(w.dbcmbMisuratoreGenerale->Text(), "ACEA UTENZA: U3 - ");
}

TEST_F(ReadingWindowTest, ACondominiumWithoutMetersCannotSaveAReading) {
    registry::frmAnaCondominio().IdCondominio = database.addCondominio(rossi, QStringLiteral("C02"));
    frmHydLettura& w = window();
    EXPECT_EQ(w.dbcmbMisuratoreGenerale->Text(), "");
    // The text given here stands for no particular message. The real one is compared as a whole
    // after the save.
    expectMessage(QStringLiteral("x"));
    data::RecUpdate(w);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(" Il campo DESCRIZIONE è obbligatorio")});
    // The three readings of the fixture, and no fourth.
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Lettura")), 3);
}

TEST_F(ReadingWindowTest, OneReadingPerMeterAndDay) {
    // A day is taken per meter: 10 January is refused on G1 and accepted on G2, which has no
    // reading on that day. An edited reading must not be found as its own duplicate, so January
    // saved again on its own day passes, while moving it to 10 April meets the other reading of
    // G1.
    const struct {
        const char* name;
        bool adding;  // else the January reading is edited
        QString meter;
        QString day;
        bool refused;
    } cases[] = {
        {"SameMeterSameDay", true, kG1, QStringLiteral("10/01/2026"), true},
        {"OtherMeterSameDay", true, kG2, QStringLiteral("10/01/2026"), false},
        {"EditedWithItsOwnDay", false, kG1, QStringLiteral("10/01/2026"), false},
        {"EditedOntoAnotherReadingsDay", false, kG1, QStringLiteral("10/04/2026"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        frmHydLettura& w = window();
        if (c.adding) data::RecAddNew(w);
        else data::RecMoveFirst(w);
        w.SelectMisuratoreGenerale(c.meter);
        w.txtData->setText(c.day);
        // The note marks the reading being saved, so the count below finds it whether it was added
        // or edited.
        w.txtNota->setText(QStringLiteral("controllo"));
        if (c.refused) expectMessage(QStringLiteral("x"));
        data::RecUpdate(w);
        EXPECT_EQ(dialogs.messages(), c.refused ? QStringList{kDuplicate.arg(c.day)} : QStringList{});
        EXPECT_EQ(database.count(QStringLiteral("Hyd_Lettura"), QStringLiteral("[Nota]='controllo'")), c.refused ? 0 : 1);
        // Clears the mark, or the next case would count the reading of this one too.
        database.db().Execute(QStringLiteral("UPDATE Hyd_Lettura SET Nota = Null;"));
        delete windows.Loaded(QStringLiteral("frmHydLettura"));
    }
}

TEST_F(ReadingWindowTest, TheMeterStaysOnceTheReadingHasAValueOrAnInvoice) {
    // The three readings are dated after that of May, so the window opens on the last of them and
    // the loop can walk back through them to the fixture's own.
    const QString empty = addReading(g2, QDate(2026, 6, 1));
    const QString withNull = addReading(g2, QDate(2026, 6, 2));
    // A row without a value is enough to lock the meter.
    addValue(withNull, m1, std::nullopt);
    const QString withInvoice = addReading(g2, QDate(2026, 6, 3));
    addInvoice(g2, withInvoice);
    frmHydLettura& w = window();
    // Listed from the latest reading to the earliest, in step with the RecMovePrevious at the end
    // of the loop. The assert on the id stops the test if the two ever part. The reading of May
    // has neither values nor invoices and is free, while April is locked by M1's value.
    for (const auto& [reading, enabled] : {std::pair{withInvoice, false}, {withNull, false}, {empty, true},
                                           {may, true}, {apr, false}}) {
        ASSERT_EQ(w.IdLettura(), reading);
        EXPECT_EQ(w.dbcmbMisuratoreGenerale->isEnabled(), enabled) << reading.toStdString();
        data::RecMovePrevious(w);
    }
}

// Within the same visit: the first value typed on a reading without rows
// locks its meter at once, and the lock stays once the value is written.
TEST_F(ReadingWindowTest, TheMeterLocksAsSoonAsAValueIsTypedOnTheReading) {
    const QString empty = addReading(g1, QDate(2026, 6, 1));
    frmHydLettura& w = window();
    ASSERT_EQ(w.IdLettura(), empty);
    ASSERT_TRUE(w.dbcmbMisuratoreGenerale->isEnabled());
    // 160 is above 150, M1's previous value from April, so no roll-over question comes up and no
    // answer has to be queued.
    gridtyping::TypeKeys(*w.dbgConsumo, 0, frmHydLettura::ColLetturaAttuale, QStringLiteral("160"));
    auto* editor = w.dbgConsumo->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // Return closes the cell's editor without leaving the row. The lock is checked here, before
    // the value is written.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(w.dbcmbMisuratoreGenerale->isEnabled());
    // Leaving the row is what writes it, as the stored value then shows.
    QTest::keyClick(w.dbgConsumo, Qt::Key_Down);
    ASSERT_EQ(stored(empty, m1), "160");
    EXPECT_FALSE(w.dbcmbMisuratoreGenerale->isEnabled());
}

TEST_F(ReadingWindowTest, TheGridListsTheStaircasesMetersWithTheirOwnPreviousValues) {
    frmHydLettura& w = OnApril(window());
    EXPECT_EQ(w.lblTestata()->text(), "Lettura / 10 apr 2026");
    EXPECT_EQ(w.dbcmbScala->Text(), kScalaA);
    ASSERT_EQ(w.dbgConsumo->RowCount(), 2);
    // 150 - 100 = 50, the previous value being that of January.
    EXPECT_EQ(row(0), "100|150|50|");
    EXPECT_EQ(row(1), "9990|-||");  // not read yet: no roll-over figure
    w.SelectScala(kScalaB);
    ASSERT_EQ(w.dbgConsumo->RowCount(), 1);
    // M3 was never read, so it is listed with dashes and without a consumption.
    EXPECT_EQ(row(0), "-|-||");
    // G1 serves staircase B in January as well, so the choice made in April can be kept.
    data::RecMoveFirst(w);  // the staircase shown stays
    EXPECT_EQ(w.dbcmbScala->Text(), kScalaB);
    data::RecMoveLast(w);  // G2 does not serve staircase B
    EXPECT_EQ(w.dbcmbScala->Text(), kScalaA);
}

TEST_F(ReadingWindowTest, ATypedValueIsWrittenAndItsConsumptionShown) {
    frmHydLettura& w = OnApril(window());
    gridtyping::TypeKeys(*w.dbgConsumo, 1, frmHydLettura::ColLetturaAttuale, QStringLiteral("1a2"));
    EXPECT_EQ(w.dbgConsumo->CellText(1, frmHydLettura::ColLetturaAttuale), "12");  // letters cannot be typed
    // The question is raised inside Update, so the answer has to be waiting before the call.
    dialogs.answer(Answer::Yes);  // the roll-over from 9990, confirmed
    ASSERT_TRUE(w.dbgConsumo->Update());
    EXPECT_EQ(stored(apr, m2), "12");
    // 10000 - 9990 + 12 = 22 on four digits.
    EXPECT_EQ(row(1), "9990|12|22|");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("giro del contatore")));
}

// A value typed under the meter's previous one stands for a roll-over of the
// register, which a slip of the keys would bill as thousands of cubic metres:
// it is written only once the user confirms it. Typed in the cell and left
// with the arrow key, as a user does.
TEST_F(ReadingWindowTest, AValueUnderThePreviousOneIsWrittenOnlyOnceTheRollOverIsConfirmed) {
    // Builds the expected question from the unit's number, the two register values and the
    // consumption. The figures are passed as text because they are written differently: the
    // consumption has a thousands separator, as in 9.990, and the register values have none.
    const auto giro = [](const char* interno, const char* precedente, const char* attuale, const char* consumo) {
        return QStringLiteral("Il misuratore dell'interno ") + QLatin1String(interno) + QStringLiteral(" è passato da ") +
               QLatin1String(precedente) + QStringLiteral(" a ") + QLatin1String(attuale) + QStringLiteral(": consumo ") +
               QLatin1String(consumo) + QStringLiteral(" m³ (giro del contatore). Confermi?");
    };
    // Going from 100 to 90 costs almost a full turn: 10000 - 100 + 90 = 9990. From 9990 to 12 it
    // is only 22, and the question is asked all the same, so it depends on the value being lower
    // and not on how large the consumption is. An equal value is no roll-over. In the last case
    // the stored 90 is already under 100, but only the note is typed, so nothing is asked again.
    const struct {
        const char* name;
        int storedBefore;                 // M1's value at April (150 in the fixture)
        int row;                          // 0: M1 (previous 100), 1: M2 (previous 9990, not read)
        int col;
        QString typed;
        QString question;  // empty: none asked
        Answer answer;
        QString storedAfter;  // the meter's value at April
    } cases[] = {
        {"OverAStoredValueConfirmed", 150, 0, frmHydLettura::ColLetturaAttuale, QStringLiteral("90"),
         giro("1", "100", "90", "9.990"), Answer::Yes, QStringLiteral("90")},
        {"OverAStoredValueRefused", 150, 0, frmHydLettura::ColLetturaAttuale, QStringLiteral("90"),
         giro("1", "100", "90", "9.990"), Answer::No, QStringLiteral("150")},
        {"FirstValueConfirmed", 150, 1, frmHydLettura::ColLetturaAttuale, QStringLiteral("12"),
         giro("2", "9990", "12", "22"), Answer::Yes, QStringLiteral("12")},
        {"FirstValueRefused", 150, 1, frmHydLettura::ColLetturaAttuale, QStringLiteral("12"),
         giro("2", "9990", "12", "22"), Answer::No, QString()},
        {"AboveThePrevious", 150, 0, frmHydLettura::ColLetturaAttuale, QStringLiteral("160"), QString(), Answer::Yes,
         QStringLiteral("160")},
        {"EqualToThePrevious", 150, 0, frmHydLettura::ColLetturaAttuale, QStringLiteral("100"), QString(), Answer::Yes,
         QStringLiteral("100")},
        {"OnlyTheNoteOfAStoredRollOver", 90, 0, frmHydLettura::ColNota, QStringLiteral("ok"), QString(), Answer::Yes,
         QStringLiteral("90")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // The cases before this one may have written M1 and added a row for M2. Both are put back
        // here, before the window loads them, so that each case starts from its own stored value
        // and from an unread M2.
        database.db().Execute(QStringLiteral("UPDATE Hyd_Consumo SET [Lettura attuale] = %1 WHERE [Id Lettura] = %2 AND "
                                             "[Id Misuratore] = %3;")
                                  .arg(c.storedBefore)
                                  .arg(apr, m1));
        database.db().Execute(QStringLiteral("DELETE FROM Hyd_Consumo WHERE [Id Lettura] = %1 AND [Id Misuratore] = %2;")
                                  .arg(apr, m2));
        frmHydLettura& w = OnApril(window());
        gridtyping::TypeKeys(*w.dbgConsumo, c.row, c.col, c.typed);
        if (!c.question.isEmpty()) dialogs.answer(c.answer);
        auto* editor = w.dbgConsumo->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // The staircase has two meters, so the first row can only be left downwards and the second
        // only upwards.
        QTest::keyClick(editor, c.row == 0 ? Qt::Key_Down : Qt::Key_Up);  // leaves the row
        const QStringList asked = c.question.isEmpty() ? QStringList() : QStringList{c.question};
        EXPECT_EQ(dialogs.messages(), asked);
        if (!c.question.isEmpty()) {
            EXPECT_EQ(dialogs.shown()[0].buttons, dialogs::Buttons::YesNo);
            EXPECT_EQ(dialogs.shown()[0].defaultButton, 1) << "a slip confirmed by Enter would be billed";
        }
        // When M2's first value is refused the expected text is empty, which means that no row was
        // added, not even one holding Null.
        EXPECT_EQ(stored(apr, c.row == 0 ? m1 : m2), c.storedAfter);
        const bool refused = !c.question.isEmpty() && c.answer == Answer::No;
        EXPECT_EQ(w.dbgConsumo->DataChanged(), refused);
        if (refused) {  // back on the cell, as typed
            EXPECT_EQ(w.dbgConsumo->Row(), c.row);
            EXPECT_EQ(w.dbgConsumo->Col(), int(frmHydLettura::ColLetturaAttuale));
            EXPECT_EQ(w.dbgConsumo->CellText(c.row, frmHydLettura::ColLetturaAttuale), c.typed);
            // The refused value is still pending, so it is dropped before the window is deleted.
            w.dbgConsumo->setDataChanged(false);
        }
        delete windows.Loaded(QStringLiteral("frmHydLettura"));
    }
}

TEST_F(ReadingWindowTest, ARowFailingItsChecksIsRefusedOnItsColumn) {
    // The last case types only a note, on M2. A note cannot be stored for a meter without a value,
    // so the message names the value's column and not the one that was edited.
    const struct {
        const char* name;
        int col;
        QString typed;
        QString message;
    } cases[] = {
        {"TooLong", frmHydLettura::ColLetturaAttuale, QStringLiteral("12345"),
         QStringLiteral(" Il campo LETTURA ATTUALE non può contenere più di 4 caratteri")},
        {"Cleared", frmHydLettura::ColLetturaAttuale, QString(), QStringLiteral(" Il campo LETTURA ATTUALE è obbligatorio")},
        {"OnlyTheNoteOfAnUnreadMeter", frmHydLettura::ColNota, QStringLiteral("guasto"),
         QStringLiteral(" Il campo LETTURA ATTUALE deve essere numerico")},
    };
    // One window serves all the cases, since each ends by giving its row back. That also lets the
    // checks after the loop cover whatever the three refusals might have left behind.
    frmHydLettura& w = OnApril(window());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // The note goes on M2, which is unread in April. The other two cases change M1, which has
        // a value to overwrite or clear.
        const int meter = c.col == frmHydLettura::ColNota ? 1 : 0;
        gridtyping::Paste(*w.dbgConsumo, meter, c.col, dao::Variant(c.typed));
        expectMessage(c.message);
        EXPECT_FALSE(w.dbgConsumo->Update());
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        // The grid moves to the failing column, even when the edit was made in the note.
        EXPECT_EQ(w.dbgConsumo->Col(), int(frmHydLettura::ColLetturaAttuale));
        EXPECT_TRUE(w.dbgConsumo->DataChanged());
        QTest::keyClick(w.dbgConsumo, Qt::Key_Escape);  // Esc gives the row back as loaded
        EXPECT_FALSE(w.dbgConsumo->DataChanged());
    }
    EXPECT_EQ(row(0), "100|150|50|");
    EXPECT_EQ(row(1), "9990|-||");
    EXPECT_EQ(stored(apr, m1), "150");
    EXPECT_EQ(stored(apr, m2), "");
}

// A row refused as the user leaves it shows its message while the grid
// still stands on it, and stays the current row on its failing cell, however
// it was left; nothing is written.
TEST_F(ReadingWindowTest, ARowRefusedAsItIsLeftStaysTheCurrentRow) {
    const QString tooLong = QStringLiteral(" Il campo LETTURA ATTUALE non può contenere più di 4 caratteri");
    // Each entry leaves the row in its own way, starting from the row that has a neighbour on that
    // side. Leaving by Tab needs a click on the note of the same row first, so that the key goes
    // out of the row and not to its next cell.
    const struct {
        const char* how;
        int row;
        std::function<void(forms::DbGrid&)> leave;
    } cases[] = {
        {"Down", 0, [](forms::DbGrid&) { gridtyping::Key(Qt::Key_Down); }},
        {"Up", 1, [](forms::DbGrid&) { gridtyping::Key(Qt::Key_Up); }},
        {"TabOutOfTheNote", 0,
         [](forms::DbGrid& grid) {
             gridtyping::ClickCell(grid, 0, frmHydLettura::ColNota);
             gridtyping::Key(Qt::Key_Tab);
         }},
        {"Click", 0, [](forms::DbGrid& grid) { gridtyping::ClickCell(grid, 1, frmHydLettura::ColNota); }},
    };
    frmHydLettura& w = OnApril(window());
    forms::DbGrid& grid = *w.dbgConsumo;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        dialogs.clear();
        gridtyping::TypeKeys(grid, c.row, frmHydLettura::ColLetturaAttuale, QStringLiteral("99999"));
        // The value -1 matches no row, so a message that never came up cannot pass for one shown
        // on the right row.
        int rowShown = -1;
        // The callback runs while the message is up, and so records where the grid stood at that
        // moment and not where it ended afterwards.
        dialogs.onMessage([&](const auto&) { rowShown = grid.Row(); });
        dialogs.answer(Answer::Ok);
        c.leave(grid);
        EXPECT_EQ(dialogs.messages(), QStringList{tooLong});
        EXPECT_EQ(rowShown, c.row) << "the message shows on the row it names";
        EXPECT_EQ(grid.Row(), c.row);
        EXPECT_EQ(grid.Col(), int(frmHydLettura::ColLetturaAttuale));
        EXPECT_EQ(grid.EditText(c.row, frmHydLettura::ColLetturaAttuale), "99999");
        EXPECT_TRUE(grid.hasFocus()) << "the keyboard stays on the grid";
        // The callback refers to rowShown, which ends with this round of the loop, so it is
        // removed before then.
        dialogs.onMessage({});
        gridtyping::Key(Qt::Key_Escape);
        gridtyping::Key(Qt::Key_Escape);
        // The next case types on the same grid and must find no row still pending from this one.
        ASSERT_FALSE(grid.DataChanged());
    }
    EXPECT_EQ(stored(apr, m1), "150");
    EXPECT_EQ(stored(apr, m2), "");
}

// A row whose write fails (the database refuses it) stays the current row,
// in edit as typed, once the user answers "Termina".
TEST_F(ReadingWindowTest, ARowWhoseWriteFailsStaysTheCurrentRowOnTermina) {
    frmHydLettura& w = OnApril(window());
    forms::DbGrid& grid = *w.dbgConsumo;
    // 9995 is above 9990, so the roll-over question stays out of the way and the error box is the
    // only message.
    gridtyping::TypeKeys(grid, 1, frmHydLettura::ColLetturaAttuale, QStringLiteral("9995"));
    // M2 has no row in April, so writing its value is an insert, which the trigger aborts. The
    // value itself passes the checks of the grid, and the failure comes from the database alone.
    database.db().connection().exec(
        QStringLiteral("CREATE TRIGGER [refuse values] BEFORE INSERT ON [Hyd_Consumo] BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    int rowShown = -1;
    dialogs.onMessage([&](const auto&) { rowShown = grid.Row(); });
    dialogs.answer(Answer::Abort);
    gridtyping::Key(Qt::Key_Up);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("ERRORE '")));
    // The error box names the routine in which the write failed.
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("'Consumo_UpdateRow'")));
    EXPECT_EQ(rowShown, 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(grid.DataChanged());
    EXPECT_EQ(grid.EditText(1, frmHydLettura::ColLetturaAttuale), "9995");
    EXPECT_EQ(stored(apr, m2), "");
}

TEST_F(ReadingWindowTest, ARowEditedBeforeAMoveIsWrittenForItsOwnReading) {
    frmHydLettura& w = OnApril(window());
    // The row is left pending on purpose: nothing is written until the move asks whether to save.
    gridtyping::Paste(*w.dbgConsumo, 1, frmHydLettura::ColLetturaAttuale, dao::Variant(QStringLiteral("20")));
    // The order of the two answers matters, as saving is asked first and the roll-over only once
    // the row is being written.
    dialogs.answer(Answer::Yes);  // "Salvare le modifiche apportate ai dati?"
    dialogs.answer(Answer::Yes);  // the roll-over from 9990, confirmed
    data::RecMovePrevious(w);
    EXPECT_EQ(w.IdLettura(), jan);
    // The value must go to April, the reading it was typed on, although the window is on January
    // by the time this is checked. January's own value for the same meter stays at 9990.
    EXPECT_EQ(stored(apr, m2), "20");
    EXPECT_EQ(stored(jan, m2), "9990");
    // January is the first reading, so M2 has no previous value and its whole 9990 counts as
    // consumption.
    EXPECT_EQ(row(1), "-|9990|9990|");
}

TEST_F(ReadingWindowTest, AFailingPendingRowStopsWhatWouldLeaveItAndWritesNothing) {
    const QString tooLong = QStringLiteral(" Il campo LETTURA ATTUALE non può contenere più di 4 caratteri");
    // Four ways of leaving a row whose value is one digit too long. Whatever the way, the window
    // must stay on the same reading and staircase with the value as typed.
    for (const char* then : {"StaircaseChosen", "Activated", "Moved", "NewReading"}) {
        SCOPED_TRACE(then);
        dialogs.clear();
        frmHydLettura& w = OnApril(window());
        gridtyping::Paste(*w.dbgConsumo, 0, frmHydLettura::ColLetturaAttuale, dao::Variant(QStringLiteral("12345")));
        const QString what = QString::fromUtf8(then);
        if (what == QStringLiteral("Activated")) {
            // Another window has to be in front before the reading window can be activated again.
            // Messages raised by opening it are cleared, so they do not mix with those of the
            // test.
            open<QWidget>(QStringLiteral("frmAnaPalazzina"));
            dialogs.clear();
        } else if (what != QStringLiteral("StaircaseChosen")) {
            // Only the move and the new reading ask whether to save. Yes leads on to the check
            // that fails.
            dialogs.answer(Answer::Yes);  // "Salvare le modifiche apportate ai dati?"
        }
        expectMessage(tooLong);
        if (what == QStringLiteral("StaircaseChosen")) w.SelectScala(kScalaB);
        else if (what == QStringLiteral("Activated")) main.ShowChild(w);
        else if (what == QStringLiteral("Moved")) data::RecMovePrevious(w);
        else data::RecAddNew(w);
        // The last message is the one compared because the question about saving may come before
        // it.
        EXPECT_EQ(dialogs.messages().last(), tooLong);
        EXPECT_EQ(w.IdLettura(), apr);
        // For NewReading this shows that the refusal came before the window began to add a record.
        EXPECT_NE(w.Data()->EditMode(), dao::dbEditAdd);
        EXPECT_EQ(w.dbcmbScala->Text(), kScalaA);
        EXPECT_EQ(w.dbgConsumo->CellText(0, frmHydLettura::ColLetturaAttuale), "12345");
        EXPECT_TRUE(w.dbgConsumo->DataChanged());
        EXPECT_EQ(stored(apr, m1), "150");
        // The failing value would otherwise still be pending when the window is deleted.
        w.dbgConsumo->setDataChanged(false);
        delete windows.Loaded(QStringLiteral("frmHydLettura"));
        delete windows.Loaded(QStringLiteral("frmAnaPalazzina"));
    }
}

TEST_F(ReadingWindowTest, ARowWhoseWriteIsGivenUpStaysPending) {
    frmHydLettura& w = OnApril(window());
    database.db().connection().exec(
        QStringLiteral("CREATE TRIGGER Guasto BEFORE INSERT ON Hyd_Consumo BEGIN SELECT RAISE(ABORT, 'guasto'); END;"));
    // 20 is under 9990, so the roll-over is asked before the write is tried. The error box is
    // therefore the second message, unlike in the test with 9995, where it is the only one.
    gridtyping::Paste(*w.dbgConsumo, 1, frmHydLettura::ColLetturaAttuale, dao::Variant(QStringLiteral("20")));
    dialogs.answer(Answer::Yes);    // the roll-over from 9990, confirmed
    dialogs.answer(Answer::Abort);  // the error box: Termina
    EXPECT_FALSE(w.dbgConsumo->Update());
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[1].contains(QStringLiteral("Consumo_UpdateRow")));
    // Confirming the roll-over does not settle the row. It stays pending with the value as typed
    // because the write itself failed.
    EXPECT_TRUE(w.dbgConsumo->DataChanged());
    EXPECT_EQ(w.dbgConsumo->CellText(1, frmHydLettura::ColLetturaAttuale), "20");
    EXPECT_EQ(stored(apr, m2), "");
}

TEST_F(ReadingWindowTest, DeletingAReadingUnlinksItsInvoicesInOneGo) {
    const QString question = QStringLiteral("ATTENZIONE!\r\nLa lettura corrente è collegata ad una o più fatture\r\n\r\n"
                                            "Vuoi continuare l'eliminazione?");
    // The case that deletes comes last, since it removes the April reading that the others need.
    // In InjectedFailure the user agrees but the database refuses to delete the reading. The
    // invoice's link, the register value and the logged operation must then all still be there, so
    // the deletion is carried out as a whole or not at all.
    const struct {
        const char* name;
        std::optional<Answer> answer;  // none: the failure is injected and Yes given
        bool deleted;
    } cases[] = {{"No", Answer::No, false}, {"InjectedFailure", std::nullopt, false}, {"Yes", Answer::Yes, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // Invoice and operation are added anew in each round, as both tables are emptied at its
        // end.
        const QString invoice = addInvoice(g1, apr);
        water::readings::ScriviOperazione(apr, QStringLiteral("Ripartizione"));
        if (!c.answer)
            database.db().connection().exec(QStringLiteral("CREATE TRIGGER Guasto BEFORE DELETE ON Hyd_Lettura "
                                                           "BEGIN SELECT RAISE(ABORT, 'guasto'); END;"));
        frmHydLettura& w = OnApril(window());
        // The general question about deleting comes first, then the one about the linked invoices,
        // then the error box if the trigger fires.
        dialogs.answer(Answer::Yes);  // "Eliminare i dati correnti"
        dialogs.answer(c.answer.value_or(Answer::Yes));
        if (!c.answer) dialogs.answer(Answer::Abort);  // the error box: Termina
        data::RecDelete(w);
        // Using value(1) gives an empty string when the second question was never asked, so the
        // test fails on the comparison instead of reading past the end of the list.
        EXPECT_EQ(dialogs.messages().value(1), question);
        EXPECT_EQ(database.count(QStringLiteral("Hyd_Lettura"), QStringLiteral("[Id Lettura]=") + apr), c.deleted ? 0 : 1);
        // April has a single register value, that of M1, so one row stands for all its values.
        EXPECT_EQ(database.count(QStringLiteral("Hyd_Consumo"), QStringLiteral("[Id Lettura]=") + apr), c.deleted ? 0 : 1);
        EXPECT_EQ(database.count(QStringLiteral("Hyd_Lettura/Operazione"), QStringLiteral("[Id Lettura]=") + apr),
                  c.deleted ? 0 : 1);
        // The invoice itself survives in each case. When the reading is deleted it only loses its
        // link, as the next check shows.
        EXPECT_EQ(database.count(QStringLiteral("Hyd_Fattura"), QStringLiteral("[Id Fattura]=") + invoice), 1);
        EXPECT_EQ(database.count(QStringLiteral("Hyd_Fattura"), QStringLiteral("[Id Lettura] Is Null")), c.deleted ? 1 : 0);
        // After the deletion the window moves on to May, the next reading. Otherwise it stays on
        // April.
        EXPECT_EQ(w.IdLettura(), c.deleted ? may : apr);
        delete windows.Loaded(QStringLiteral("frmHydLettura"));
        // The trigger lives in the shared database and would make the deletion of the next case
        // fail too.
        database.db().connection().exec(QStringLiteral("DROP TRIGGER IF EXISTS Guasto;"));
        database.db().Execute(QStringLiteral("DELETE FROM Hyd_Fattura;"));
        database.db().Execute(QStringLiteral("DELETE FROM [Hyd_Lettura/Operazione];"));
    }
}

TEST_F(ReadingWindowTest, TheLogListsTheReadingsOperationsInOrderAndCannotBeEdited) {
    // The same operation is logged twice, with another in between, to show that repeated entries
    // are kept and listed in the order in which they were written.
    for (const char* operation : {"Ripartizione", "Stampa bollette", "Ripartizione"})
        water::readings::ScriviOperazione(apr, QString::fromUtf8(operation));
    // Logged last and on another reading, so it would show up in April's list if the log were not
    // limited to its own reading.
    water::readings::ScriviOperazione(jan, QStringLiteral("Altra lettura"));
    frmHydLettura& w = OnApril(window());
    ASSERT_EQ(w.dbgOperazioni->RowCount(), 3);
    QStringList shown;
    for (int r = 0; r < 3; ++r) shown << w.dbgOperazioni->CellText(r, 2);
    EXPECT_EQ(shown, QStringList({"Ripartizione", "Stampa bollette", "Ripartizione"}));
    // The grid as a whole refuses adding, changing and deleting, and each of its columns is locked
    // as well.
    EXPECT_FALSE(w.dbgOperazioni->AllowAddNew() || w.dbgOperazioni->AllowUpdate() || w.dbgOperazioni->AllowDelete());
    for (forms::GridColumn* column : w.dbgOperazioni->AllColumns()) EXPECT_TRUE(column->Locked());
    // May has no operations, so the move must also clear the rows of April.
    data::RecMoveNext(w);
    EXPECT_EQ(w.dbgOperazioni->RowCount(), 0);
}

}  // namespace
