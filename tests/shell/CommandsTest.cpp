/*
 * Runs menu and toolbar commands through the main window and checks what reaches the active child
 * window, the dialogs or the desktop. The fixture loads the main window, installs the commands and
 * shows it. Tests then add a plain child, a TreeDouble or a ReportDouble with ShowChild, since
 * many commands act on the active window. Results are read from the doubles' counters, the
 * scripted dialogs and the requests of a recording desktop service. A test that needs its own
 * desktop service puts one in place for a limited scope.
 */
#include "ShellFixture.h"

#include "data/ui/ChildForm.h"
#include "platform/desktop/RecordingDesktopService.h"
#include "platform/forms/QtDesktopService.h"
#include "platform/printer/Preview.h"
#include "platform/settings/Options.h"
#include "platform/settings/Paths.h"
#include "shell/CommandKeys.h"
#include "shell/Commands.h"
#include "shell/Openers.h"
#include "support/WindowDoubles.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>

using shell::Command;
using Kind = dialogs::ScriptedDialogService::Kind;
using Request = desktop::RecordingDesktopService::Request;
using DesktopKind = desktop::RecordingDesktopService::Kind;

namespace {

// The loaded main window with its commands routed, on screen.
class CommandsTest : public ShellTest {
protected:
    CommandsTest() {
        LoadMain();
        shell::InstallCommands(*main);
        main->show();
        // Forgets whatever the start recorded, so that tests count only their own dialogs.
        dialogs.clear();
    }
    // A plain child window, shown.
    data::ChildForm& OpenChild(const QString& caption) {
        auto* form = new data::ChildForm;
        form->setCaption(caption);
        form->setMinimumSize(160, 90);
        main->ShowChild(*form);
        return *form;
    }
    // Subwindow geometry is relative to the viewport of the MDI area, so expected positions are
    // computed from its rectangle and not from the area's own.
    QRect ClientRect() const { return main->mdiArea()->viewport()->rect(); }

    desktop::RecordingDesktopService desktop;
};

// Walks the menu arrays and asks for each item's key either a command or an opener; one of the two
// is enough. A new item without a route fails here with its key as the message.
TEST_F(CommandsTest, EveryItemRunsACommandOrOpensAWindow) {
    // The preview's menus, with their own handlers, are not counted here.
    const shell::MenuTree& m = main->Menus();
    for (const shell::MenuItems* items :
         {&m.mnFileItem, &m.mnAlberoItem, &m.mnMainItem, &m.mnDvnItem, &m.mnDvnImpostazioniItem, &m.mnDvnStampeItem,
          &m.mnDvnTreeViewItem, &m.mnHydItem, &m.mnHydImpostazioniItem, &m.mnHydStampeItem,
          &m.mnHydStampeRiepilogoItem, &m.mnHydTreeViewItem, &m.mnRecItem, &m.mnSortItem, &m.mnStrumentiItem,
          &m.mnFinestraItem, &m.mnInfoItem})
        for (QAction* item : items->items) {
            // The hidden placeholders of two hidden submenus carry no command.
            if (item->isSeparator() || item->text() == "...") continue;
            const QString key = m.ItemKey(*items, item);
            EXPECT_TRUE(shell::ResolveCommand(key) != Command::None || shell::FindOpener(key)) << key.toStdString();
        }
}

// Most menus put their name before the caption, as in "Record.Vai all'ultimo", but the tools and
// help items use the caption alone, and a prefixed key for them resolves to nothing. ItemKey drops
// the mnemonic mark, while ResolveCommand accepts a key with or without it.
TEST_F(CommandsTest, KeysOfTheToolsAndHelpItemsAreTheirCaptionsAlone) {
    const std::pair<const char*, Command> cases[] = {
        {"Sommario", Command::InfoSommario},
        {"C&erca argomento", Command::InfoCercaArgomento},
        {"Uso della guida", Command::InfoUsoDellaGuida},
        {"Informazioni &su...", Command::InfoInformazioniSu},
        {"Stampa finestra attiva", Command::StrumentiStampaFinestraAttiva},
        {"?.Sommario", Command::None},
        {"Strumenti.Stampa finestra attiva", Command::None},
    };
    for (const auto& [key, command] : cases) EXPECT_EQ(shell::ResolveCommand(key), command) << key;
    const shell::MenuTree& m = main->Menus();
    EXPECT_EQ(m.ItemKey(m.mnInfoItem, m.mnInfoItem.item(4)), "Informazioni su...");
    EXPECT_EQ(m.ItemKey(m.mnRecItem, m.mnRecItem.item(10)), "Record.Vai all'ultimo");
    EXPECT_EQ(m.ItemKey(m.mnSortItem, m.mnSortItem.item(2)), "Ordinamento rapido.Crescente");
}

// The first case is the one that runs; the next two each take away one condition. The last is
// visible and enabled but carries another command, so the tree is not rebuilt either.
TEST_F(CommandsTest, AToolbarButtonRunsOnlyWhenVisibleAndEnabled) {
    auto* tree = new TreeDouble;
    main->ShowChild(*tree);
    struct Case {
        const char* key;
        bool visible;
        bool enabled;
        int reloads;
    };
    for (const Case& c : {Case{"Albero.Ricostruisci", true, true, 1}, Case{"Albero.Ricostruisci", false, true, 0},
                          Case{"Albero.Ricostruisci", true, false, 0}, Case{"Albero.Taglia", true, true, 0}}) {
        // All cases share one tree, so its counter starts again at zero for each.
        tree->reloads = 0;
        QAction* button = main->Button(c.key);
        button->setVisible(c.visible);
        button->setEnabled(c.enabled);
        main->Toolbar_ButtonClick(button);
        EXPECT_EQ(tree->reloads, c.reloads) << c.key << " visible " << c.visible << " enabled " << c.enabled;
        button->setEnabled(true);
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

// The tree is root > scala > unita > Rossi, with a second top-level branch beside it. The deepest
// nodes are there to give their parents something to expand.
TEST_F(CommandsTest, TreeCommandsActOnTheSelectedNode) {
    auto* tree = new TreeDouble;
    QTreeWidgetItem* scala = tree->root->child(0);
    QTreeWidgetItem* unita = new QTreeWidgetItem(scala, {QStringLiteral("Interno 1")});
    new QTreeWidgetItem(unita, {QStringLiteral("Rossi")});
    auto* other = new QTreeWidgetItem(tree->TreeView(), {QStringLiteral("Palazzina B")});
    new QTreeWidgetItem(other, {QStringLiteral("Scala B")});
    main->ShowChild(*tree);
    // The states come in the order root, scala, unita, other, which the lists in the cases follow.
    const auto expanded = [&] {
        return QList<bool>{tree->root->isExpanded(), scala->isExpanded(), unita->isExpanded(), other->isExpanded()};
    };
    struct Case {
        const char* key;
        bool selectRoot;
        QList<bool> after;
    };
    // With the root selected, one level opens only the root, and the branch opens root, scala and
    // unita but not the other building. Without a selection the branch command does nothing, while
    // expanding everything needs none.
    const Case cases[] = {
        {"Albero.Espandi ramo", false, {false, false, false, false}},
        {"Albero.Espandi un livello", true, {true, false, false, false}},
        {"Albero.Espandi ramo", true, {true, true, true, false}},
        {"Albero.Comprimi un livello", true, {false, false, false, false}},
        {"Albero.Espandi Tutto", false, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        // Each case starts from a collapsed tree with nothing selected, so no result depends on
        // the case before.
        tree->TreeView()->collapseAll();
        tree->TreeView()->clearSelection();
        tree->root->setSelected(c.selectRoot);
        main->RunCommand(c.key);
        EXPECT_EQ(expanded(), c.after) << c.key;
    }
}

TEST_F(CommandsTest, ACancelledExportRebuildsNothingAndWritesNothing) {
    auto* report = new ReportDouble;
    main->ShowChild(*report);
    // An empty path is how the save dialog reports that the user cancelled.
    dialogs.answerSaveFile("");
    main->RunCommand("File.Esporta come RTF...");
    EXPECT_EQ(report->rebuilds, 0);
    EXPECT_TRUE(desktop.requests().empty());
    EXPECT_EQ(report->vspRpt()->document().ExportFile(), "");
    // The dialog was shown once with the report's name as the suggested file.
    EXPECT_EQ(dialogs.shown(Kind::SaveFile).at(0).defaultText, "Ripartizione");
}

// An export sets a target file on the document and rebuilds the report once, and that rebuild
// writes the file. The target must be cleared afterwards, or the next rebuild would write it
// again.
TEST_F(CommandsTest, AnExportWritesTheFileOnceAndOpensIt) {
    struct Case {
        const char* key;
        const char* file;
        const char* starts;
    };
    for (const Case& c : {Case{"File.Esporta come RTF...", "rip.rtf", "{\\rtf"},
                          Case{"File.Esporta come HTML...", "rip.htm", "<"}}) {
        // Declared inside the loop so that it holds only this case's request.
        desktop::RecordingDesktopService recorder;
        auto* report = new ReportDouble;
        main->ShowChild(*report);
        const QString path = home.path() + "/" + c.file;
        dialogs.answerSaveFile(path);
        main->RunCommand(c.key);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        EXPECT_TRUE(file.readAll().trimmed().startsWith(c.starts)) << c.file;
        EXPECT_EQ(report->rebuilds, 1);
        EXPECT_EQ(recorder.requests(), std::vector<Request>({{DesktopKind::OpenFile, path, {}, nullptr}}));
        EXPECT_EQ(report->vspRpt()->document().ExportFile(), "");
        // A later rebuild writes nothing.
        file.remove();
        // The file has been removed, so the preview's rebuild, the second one, would bring it back
        // if the export were still set.
        main->RunCommand("File.Anteprima di stampa");
        EXPECT_EQ(report->rebuilds, 2);
        EXPECT_FALSE(QFile::exists(path));
        // Closes this report so that the next case works on its own window.
        report->parentWidget()->close();
    }
}

TEST_F(CommandsTest, AConfirmedSetUpLoadsThePrintersFontsAndRebuildsOnlyWithTheOption) {
    struct Case {
        const char* key;
        Kind dialog;
        bool confirmed;
        bool reportRefresh;
        int fontLoads;
        int rebuilds;
    };
    // A confirmed dialog loads the fonts once; the rebuild also needs ReportRefresh. The last case
    // has the option on but cancels the dialog, and neither happens.
    const Case cases[] = {
        {"File.Imposta margini", Kind::PageSetup, true, false, 1, 0},
        {"File.Imposta margini", Kind::PageSetup, true, true, 1, 1},
        {"File.Imposta stampante", Kind::Printer, true, true, 1, 1},
        {"File.Imposta stampante", Kind::Printer, false, true, 0, 0},
    };
    auto* report = new ReportDouble;
    main->ShowChild(*report);
    for (const Case& c : cases) {
        dialogs.clear();
        settings::Options().ReportRefresh = c.reportRefresh;
        if (c.dialog == Kind::PageSetup) dialogs.answerPageSetup(c.confirmed);
        else dialogs.answerPrinter(c.confirmed);
        // The counters run on over all cases of the one report, so each case compares the
        // difference from here.
        const int fontLoads = report->fontLoads, rebuilds = report->rebuilds;
        main->RunCommand(c.key);
        EXPECT_EQ(dialogs.shown(c.dialog).size(), 1u) << c.key;
        EXPECT_EQ(report->fontLoads - fontLoads, c.fontLoads) << c.key << " confirmed " << c.confirmed;
        EXPECT_EQ(report->rebuilds - rebuilds, c.rebuilds) << c.key << " refresh " << c.reportRefresh;
    }
}

// The dialog is answered with a cancel and the fonts are loaded all the same, unlike after a
// cancelled "File.Imposta stampante".
TEST_F(CommandsTest, PrintingShowsThePrinterDialogThenLoadsThePrintersFonts) {
    auto* report = new ReportDouble;
    main->ShowChild(*report);
    // Counted from here, because showing the report may already have loaded fonts.
    const int fontLoads = report->fontLoads;
    dialogs.answerPrinter(false);
    main->RunCommand("File.Stampa");
    EXPECT_EQ(dialogs.shown(Kind::Printer).size(), 1u);
    EXPECT_EQ(report->fontLoads, fontLoads + 1);
}

TEST_F(CommandsTest, CheckMarksOfAMenuArray) {
    using data::CheckedMenu;
    main->Menu_SetChecked(CheckedMenu::mnAnteprimaBordoTabellaItem, 0);
    EXPECT_EQ(main->Menu_GetChecked(CheckedMenu::mnAnteprimaBordoTabellaItem), 0);
    main->Menu_SetChecked(CheckedMenu::mnAnteprimaBordoTabellaItem, 4);
    EXPECT_EQ(main->Menu_GetChecked(CheckedMenu::mnAnteprimaBordoTabellaItem), 4);
    // An index of -1 clears all the marks. Menu_GetChecked returns 0 for that as well as for a
    // checked first item, so the loop below looks at the items themselves.
    main->Menu_SetChecked(CheckedMenu::mnAnteprimaBordoTabellaItem, -1);
    EXPECT_EQ(main->Menu_GetChecked(CheckedMenu::mnAnteprimaBordoTabellaItem), 0);
    for (QAction* item : main->Menus().mnAnteprimaBordoTabellaItem.items) EXPECT_FALSE(item->isChecked());
}

TEST_F(CommandsTest, ACancelledColourDialogChoosesNothing) {
    // One answer for the call with a starting colour and one for the call without; an empty
    // optional stands for a cancelled dialog.
    dialogs.answerColor(std::nullopt).answerColor(std::nullopt);
    EXPECT_FALSE(main->DialogColor(0x0000FF));
    EXPECT_FALSE(main->DialogColor());
    EXPECT_EQ(dialogs.shown(Kind::Color).size(), 2u);
}

TEST_F(CommandsTest, ThreeWindowsAreTiledAcrossTheWholeClientArea) {
    for (const char* caption : {"Uno", "Due", "Tre"}) OpenChild(caption);
    const QRect client = ClientRect();
    main->RunCommand("Finestra.Disponi verticalmente");
    QList<QMdiSubWindow*> windows = main->mdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 3);
    // Each edge is computed from the full height, so rounding leaves no gap at the bottom. With a
    // height of 100 the tops are 0, 33 and 66 and the heights 33, 33 and 34.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(windows[i]->geometry(),
                  QRect(0, client.height() * i / 3, client.width(),
                        client.height() * (i + 1) / 3 - client.height() * i / 3))
            << i;
    // The same windows again, now side by side with the remainder of the width shared out in the
    // same way.
    main->RunCommand("Finestra.Disponi orizzontalmente");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(windows[i]->geometry(),
                  QRect(client.width() * i / 3, 0, client.width() * (i + 1) / 3 - client.width() * i / 3,
                        client.height()))
            << i;
}

TEST_F(CommandsTest, MinimisedWindowsAreLinedUpAlongTheBottom) {
    for (const char* caption : {"Uno", "Due", "Tre"}) OpenChild(caption);
    QList<QMdiSubWindow*> windows = main->mdiArea()->subWindowList();
    windows[0]->showMinimized();
    windows[2]->showMinimized();
    // The first window is moved to the right of the third, yet it must end up leftmost: the order
    // is that of creation and not of position.
    windows[0]->move(200, 10);
    windows[2]->move(20, 100);
    main->RunCommand("Finestra.Disponi icone");
    const int bottom = ClientRect().height();
    // QRect counts its last row as inside, so a window that touches the bottom edge ends at height
    // - 1. The second icon starts where the first one's width ends.
    EXPECT_EQ(windows[0]->geometry().bottomLeft(), QPoint(0, bottom - 1));
    EXPECT_EQ(windows[2]->geometry().bottomLeft(), QPoint(windows[0]->width(), bottom - 1));
}

TEST_F(CommandsTest, PrintingTheActiveWindowMakesOnePageAndWithoutOneNothing) {
    const QString pdf = home.path() + "/finestra.pdf";
    forms::QtDesktopService printer(pdf);
    // Puts the PDF printer in place of the fixture's recorder. It is declared after the printer
    // and so is destroyed before it.
    const platform::Installation<desktop::DesktopService> installed{desktop::SetDesktop, &printer};
    main->RunCommand("Stampa finestra attiva");
    // With no child window open the command must not create a file.
    EXPECT_FALSE(QFile::exists(pdf));
    OpenChild("Converti valuta");
    main->RunCommand("Stampa finestra attiva");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The pattern counts page objects; the word boundary keeps the "/Pages" node of the PDF from
    // counting as one. Latin-1 maps each byte to one character, so binary content does no harm to
    // the search.
    EXPECT_EQ(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page\\b")), 1);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(CommandsTest, EachHelpItemOpensAShippedPage) {
    for (const char* item : {"Sommario", "Cerca argomento", "Uso della guida"}) {
        desktop::RecordingDesktopService recorder;
        main->RunCommand(item);
        ASSERT_EQ(recorder.requests().size(), 1u) << item;
        EXPECT_EQ(recorder.requests()[0].kind, DesktopKind::OpenHelp);
        // The request carries a name relative to the help folder, and the file must exist there,
        // so a renamed or forgotten page fails the test.
        const QString page = settings::JoinPath(settings::ShareFolder() + "/help", recorder.requests()[0].target);
        EXPECT_TRUE(QFile::exists(page)) << page.toStdString();
    }
}

// The items that hand something to the desktop say so when it is refused.
TEST_F(CommandsTest, AHandOverTheDesktopRefusesIsSaid) {
    struct Case {
        const char* item;
        QString message;
    };
    // Printing needs an active window; without one the command would do nothing and there would be
    // no refusal to report.
    OpenChild("Converti valuta");
    desktop.succeeds = false;
    const shell::MenuTree& m = main->Menus();
    for (const Case& c : {Case{"&Stampa finestra attiva", QString::fromUtf8(shell::kNotPrinted)},
                          Case{"&Sommario", QString::fromUtf8(shell::kHelpMissing).arg("sommario.html")},
                          Case{"&Uso della guida", QString::fromUtf8(shell::kHelpMissing).arg("uso-della-guida.html")}}) {
        dialogs.clear();
        dialogs.answer(dialogs::Answer::Ok);
        QAction* item = nullptr;
        // The items are looked up by their caption with its mnemonic mark and triggered as menu
        // actions, so the connection from the menu to the command is tested as well.
        for (const shell::MenuItems* items : {&m.mnStrumentiItem, &m.mnInfoItem})
            for (QAction* action : items->items)
                if (action->text() == c.item) item = action;
        ASSERT_NE(item, nullptr) << c.item;
        item->trigger();
        EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << c.item;
    }
}

TEST_F(CommandsTest, TheAboutBoxNamesTheProgramAndItsVersion) {
    main->RunCommand("Informazioni su...");
    const auto shown = dialogs.shown(Kind::About);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Hydrova");
    EXPECT_EQ(shown[0].text, "Hydrova 1.00.b");
    EXPECT_FALSE(main->windowIcon().isNull());
}

// The child is a plain window without data, so the list tools answer with their message; its
// appearance shows that the command got through to them.
TEST_F(CommandsTest, RecordCommandsReachTheListToolsOfTheActiveWindow) {
    OpenChild("Converti valuta");
    dialogs.answer(dialogs::Answer::Ok);
    main->RunCommand("Record.Visualizza elenco");
    EXPECT_EQ(dialogs.messages(), QStringList{"Nessun dato da visualizzare"});
}

}  // namespace
