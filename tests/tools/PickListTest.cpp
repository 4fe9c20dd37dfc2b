/*
 * Drives the pick list that RecFoglioDati opens over a window's records: searching, interrupting a
 * search, closing, and choosing a record for the caller. The list is modal, so each test sets an
 * OnModal handler before the call, and the handler must close the list for the call to return. The
 * list has a current record of its own, which starts at the caller's and moves with each match.
 * Closing without a choice leaves the caller where it was. The tests share three buildings, known
 * by name as none, Nord and Sud.
 */
#include "ToolsFixture.h"

#include "data/ui/LongWork.h"
#include "data/ui/RecordCommands.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"
#include "support/GridTyping.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

using dialogs::Answer;

namespace {

// sendEvent delivers to the given widget before it returns, wherever the focus is, and takes no
// ownership, so the event can live on the stack.
void PressEscape(QWidget& target) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&target, &esc);
}

class PickListTest : public ToolsTest {
protected:
    // Buildings "A" (no name, no key), "B" (import key "K-55"), "C": search texts that only hidden fields hold.
    std::unique_ptr<TableWindow> openBuildings() {
        db->Execute("INSERT INTO [Ana_Amministratore] ([Amministratore]) VALUES ('Amm')");
        db->Execute("INSERT INTO [Ana_Condominio] ([Id Amministratore]) SELECT MAX([Id Amministratore]) FROM "
                    "[Ana_Amministratore]");
        // The strings go into the SQL as they stand, so text carries its own quotes and NULL does
        // not. The first row is null in all three fields, which leaves an empty search nothing to
        // stop at there.
        const char* rows[][3] = {{"NULL", "NULL", "NULL"}, {"'B'", "'Nord'", "'K-55'"}, {"'C'", "'Sud'", "NULL"}};
        for (const auto& row : rows)
            db->Execute(QString("INSERT INTO [Ana_Palazzina] ([Id Condominio], [Codice palazzina], [Palazzina], "
                                "[SysD5Key]) SELECT MAX([Id Condominio]), %1, %2, %3 FROM [Ana_Condominio]")
                            .arg(row[0], row[1], row[2]));
        return openTable("Ana_Palazzina", "SELECT * FROM [Ana_Palazzina] ORDER BY [Id Palazzina];");
    }
    static QString building(data::DataForm& form) {
        return forms::TextOf(form.Data()->Recordset()->Value("Palazzina"));
    }
    // Types the text, presses a search button and returns the building the list shows.
    static QString search(QWidget& list, const QString& text, const char* button) {
        list.findChild<QLineEdit*>("txtTrova")->setText(text);
        Button(list, button)->click();
        // The cast to a reference throws std::bad_cast if the modal window is not a data form.
        return building(dynamic_cast<data::DataForm&>(list));
    }
};

// "55" finds Nord through its key K-55, and an empty text stops at Nord too, since the first
// building has no searchable value. "2" finds nothing, so the list stays on Nord and the first box
// appears. "u" finds Sud, where the next search ends with the second box.
TEST_F(PickListTest, TheSearchLooksInImportKeysButNotInKeyFields) {
    auto window = openBuildings();
    // The list must open on the caller's current record, here Sud.
    window->Data()->MoveLast();
    QString shownOn, caption;
    QStringList found;
    QList<bool> hidden;
    dialogs.answer(Answer::Ok).answer(Answer::Ok);
    auto run = OnModal([&](QWidget& list) {
        auto& pick = dynamic_cast<data::PickListForm&>(list);
        caption = pick.Caption();
        shownOn = building(pick);
        // Visibility is recorded for every column because it does not decide what is searched:
        // SysD5Key is hidden, yet "55" is found in it.
        for (forms::GridColumn* column : pick.dbgData()->AllColumns()) hidden << !column->Visible();
        found << search(list, "55", "cmdTrova0");      // only in SysD5Key
        found << search(list, "", "cmdTrova0");        // the first record with a searchable value
        found << search(list, "2", "cmdTrova0");       // only in the "Id " fields: not found
        list.findChild<QLineEdit*>("txtTrova")->setText("u");
        Button(list, "cmdTrova0")->click();
        found << building(pick);
        Button(list, "cmdTrova1")->click();             // past the last match
        found << building(pick);
        Button(list, "cmdChiudi1")->click();
    });
    data::RecFoglioDati(*window);
    EXPECT_EQ(caption, "Elenco: " + window->Caption());
    EXPECT_EQ(shownOn, "Sud");
    // Id Palazzina, Id Condominio, Codice palazzina, Palazzina, SysD5Key, SysH5Key, SysUtente, SysDataOra.
    EXPECT_EQ(hidden, QList<bool>({true, true, false, false, true, true, true, true}));
    EXPECT_EQ(found, QStringList({"Nord", "Nord", "Nord", "Sud", "Sud"}));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].text, "Impossibile trovare il testo cercato");
    EXPECT_EQ(dialogs.shown()[0].title, caption);
    EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Information);
    EXPECT_EQ(dialogs.shown()[1].text, "Fine ricerca");
    EXPECT_EQ(building(*window), "Sud");  // closed without a choice
}

// A search that reached the last record without a match shows its bar full
// while its message is read, not the value it held back at some record before.
TEST_F(PickListTest, ASearchThatFindsNothingShowsItsBarFullBehindItsMessage) {
    auto window = openBuildings();
    QList<int> behind;
    int full = -1;
    dialogs.answer(Answer::Ok).answer(Answer::Ok);
    auto run = OnModal([&](QWidget& list) {
        auto* bar = list.findChild<QProgressBar*>();
        ASSERT_TRUE(bar);
        full = bar->maximum();
        // The bar is read from inside the message callback, at the moment the user would see it
        // behind the box.
        dialogs.onMessage([&](const auto&) { behind << bar->value(); });
        search(list, "nessuno", "cmdTrova0");
        // Nord is found without a box; this gives the next button a match to go on from, and with
        // none left it ends in "Fine ricerca".
        search(list, "Nord", "cmdTrova0");
        Button(list, "cmdTrova1")->click();
        Button(list, "cmdChiudi1")->click();
    });
    data::RecFoglioDati(*window);
    EXPECT_EQ(dialogs.messages(), QStringList({"Impossibile trovare il testo cercato", "Fine ricerca"}));
    EXPECT_EQ(behind, QList<int>({full, full}));
}

// Answered No, the first search goes on and finds Sud. Answered Yes, the second stops with a third
// box, and the list still stands on Sud.
TEST_F(PickListTest, EscDuringASearchAsksAndYesStopsIt) {
    auto window = openBuildings();
    QStringList found;
    dialogs.answer(Answer::No).answer(Answer::Yes).answer(Answer::Ok);
    auto run = OnModal([&](QWidget& list) {
        for (int i = 0; i < 2; ++i) {
            // Each pass gets a new watcher, destroyed at the end of the pass, so one Esc goes to
            // each search.
            WhenModal esc([] { return data::LongWork::Running(); }, [&](QWidget&) { PressEscape(*list.findChild<QLineEdit*>("txtTrova")); });
            found << search(list, "Sud", "cmdTrova0");
        }
        PressEscape(list);  // no search running: closes
    });
    data::RecFoglioDati(*window);
    EXPECT_EQ(found, QStringList({"Sud", "Sud"}));
    EXPECT_EQ(dialogs.messages(), QStringList({"Vuoi interrompere l'elaborazione in corso?",
                                               "Vuoi interrompere l'elaborazione in corso?", "Ricerca interrotta"}));
    EXPECT_EQ(dialogs.shown()[0].title, "Interrompi");
}

// Esc closes the list also while its grid has the focus: the grid, which
// cannot be edited, has no edit for Esc to drop.
TEST_F(PickListTest, EscOnTheGridClosesTheList) {
    auto window = openBuildings();
    bool closedByEsc = false;
    auto run = OnModal([&](QWidget& list) {
        auto& pick = dynamic_cast<data::PickListForm&>(list);
        // Counted from zero, row 1 and column 3 are the name cell of the second building.
        gridtyping::ClickCell(*pick.dbgData(), 1, 3);
        gridtyping::Key(Qt::Key_Escape);
        closedByEsc = !list.isVisible();
        // If Esc did not close the list, the button does, so that RecFoglioDati returns and the
        // test fails instead of hanging.
        if (!closedByEsc) Button(list, "cmdChiudi1")->click();
    });
    data::RecFoglioDati(*window);
    EXPECT_TRUE(closedByEsc);
}

TEST_F(PickListTest, EnterAfterTypingSearchesOnceFromTheFirstRecord) {
    auto window = openBuildings();
    QString found;
    auto run = OnModal([&](QWidget& list) {
        auto* text = list.findChild<QLineEdit*>("txtTrova");
        text->setText("Su");
        // Without Shift the key adds a small d, which makes "Su" into "Sud".
        QTest::keyClick(text, Qt::Key_D);
        QTest::keyClick(text, Qt::Key_Return);
        found = building(dynamic_cast<data::DataForm&>(list));
        Button(list, "cmdChiudi1")->click();
    });
    data::RecFoglioDati(*window);
    EXPECT_EQ(found, "Sud");
    // Sud is the last record, so a second search going on from it would have ended in a box.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(PickListTest, SelezionaOrADoubleClickMovesTheCaller) {
    auto window = openBuildings();
    for (bool doubleClick : {false, true}) {
        // Both passes start on the first building, so reaching Nord proves that the choice moved
        // the caller.
        window->Data()->MoveFirst();
        auto run = OnModal([&](QWidget& list) {
            auto& pick = dynamic_cast<data::PickListForm&>(list);
            // This moves the list's own record only; the caller follows when the choice is made.
            pick.Data()->MoveNext();
            if (!doubleClick) return Button(list, "cmdChiudi0")->click();
            auto* grid = pick.dbgData();
            // The signal is emitted directly for the second building's name cell, with no mouse
            // event involved.
            emit grid->doubleClicked(grid->model()->index(1, 3));
        });
        data::RecFoglioDati(*window);
        EXPECT_EQ(building(*window), "Nord") << doubleClick;
    }
}

TEST_F(PickListTest, TheSearchTextIsKeptUnlessTheListClosesWithNone) {
    auto window = openBuildings();
    // The order matters: the first pass stores "Nord", and the second, closing with an empty text,
    // must leave that setting alone.
    for (const QString& text : {QString("Nord"), QString()}) {
        auto run = OnModal([&](QWidget& list) {
            list.findChild<QLineEdit*>("txtTrova")->setText(text);
            Button(list, "cmdChiudi1")->click();
        });
        data::RecFoglioDati(*window);
        EXPECT_EQ(settings::GetSetting(settings::keys::TrovaTesto), "Nord");
    }
    // A third opening shows that the kept setting also fills the search field again.
    QString shown;
    auto run = OnModal([&](QWidget& list) {
        shown = list.findChild<QLineEdit*>("txtTrova")->text();
        PressEscape(list);
    });
    data::RecFoglioDati(*window);
    EXPECT_EQ(shown, "Nord");
}

}  // namespace
