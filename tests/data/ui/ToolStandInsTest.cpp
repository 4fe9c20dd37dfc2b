/*
 * Runs the sort and pick windows from ToolStandIns as real modal windows and operates their
 * controls as a user would. A command does not return until its window closes, so WhenModal has to
 * queue the clicks before the command starts. The tests then check that the chosen order or record
 * reached the calling window.
 */
#include "EngineFixture.h"

#include "data/PrimaryKey.h"
#include "data/ui/QuickSort.h"
#include "data/ui/RecordCommands.h"
#include "data/ui/ToolStandIns.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// Runs the action on the modal window once it is up and its own start-up work is done.
void WhenModal(std::function<void(QWidget&)> action) {
    // The first timer fires once the modal loop handles events; the second lines up behind
    // whatever the window queued on opening. The action is captured by copy because this function
    // has returned by then.
    QTimer::singleShot(0, [action] {
        QTimer::singleShot(0, [action] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            action(*modal);
        });
    });
}

QPushButton* Button(QWidget& window, const QString& text) {
    // The text must match exactly, including the & that marks the shortcut key. Without a match
    // the result is null.
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

using StandInTest = EngineTest;

TEST_F(StandInTest, TheSortWindowListsTheFieldsAndWritesTheChosenOrder) {
    addAdministrators(3);
    auto window = openWindow();
    QStringList listed;
    WhenModal([&](QWidget& sort) {
        EXPECT_EQ(sort.windowTitle(), "Imposta Ordinamento - " + kAdminCaption);
        auto* list = sort.findChild<QListWidget*>();
        for (int i = 0; i < list->count(); ++i) {
            listed << list->item(i)->text();
            const bool wanted = list->item(i)->text() == "[Codice amministratore]";
            // Sets both states explicitly, so that boxes ticked beforehand cannot add fields to
            // the order.
            list->item(i)->setCheckState(wanted ? Qt::Checked : Qt::Unchecked);
        }
        Button(sort, "&OK")->click();
    });
    data::SortSettingField();
    EXPECT_TRUE(listed.contains("[Amministratore]"));
    // The two columns stamped by a save are not offered for sorting.
    EXPECT_FALSE(listed.contains("[SysUtente]"));
    EXPECT_FALSE(listed.contains("[SysDataOra]"));
    EXPECT_EQ(window->Data()->RecordSource(), "SELECT * FROM [Ana_Amministratore]  ORDER BY [Codice amministratore];");
    EXPECT_EQ(current(*window), "Amm 01");
}

TEST_F(StandInTest, ThePickListOpensOnTheCallersRecordAndReturnsTheChoice) {
    addAdministrators(3);
    auto window = openWindow();
    data::RecMoveNext(*window);
    QString shownOn;
    WhenModal([&](QWidget& pick) {
        // The cast to a reference throws if another kind of window is modal, instead of yielding
        // null.
        auto& list = dynamic_cast<data::PickListForm&>(pick);
        EXPECT_EQ(list.Caption(), "Elenco: " + kAdminCaption);
        // Read before MoveLast, since it must show where the list opened and not what was chosen.
        shownOn = list.Data()->Recordset()->Value("Amministratore").toString();
        list.Data()->MoveLast();
        Button(pick, "&Seleziona")->click();
    });
    data::RecFoglioDati(*window);
    EXPECT_EQ(shownOn, "Amm 02");
    EXPECT_EQ(current(*window), "Amm 03");
}

}  // namespace
