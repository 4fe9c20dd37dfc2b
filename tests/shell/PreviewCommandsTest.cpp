/*
 * Drives the preview menu of the main window against a report double and checks what reaches the
 * report and its document. The fixture loads the window, installs the commands and shows the
 * report as a child before a test begins. Input goes in through the percentage box, through
 * command names given to RunCommand or through menu actions, and results are read back from the
 * report's font percentage, its rebuild count and its document. The ReportRefresh option outlives
 * a test, so the fixture turns it off at both ends.
 */
#include "ShellFixture.h"

#include "platform/printer/Measure.h"
#include "platform/printer/Preview.h"
#include "platform/settings/Options.h"
#include "shell/Commands.h"
#include "shell/MenuTree.h"
#include "support/WindowDoubles.h"

#include <QAction>
#include <QLineEdit>

namespace {

// A report window that can be caught mid-build and records the searches asked of it.
class BuildingReport : public ReportDouble {
public:
    bool Building() const override { return building; }
    // Stores the text and looks for nothing, so the length of the list is the number of searches
    // that got through.
    void Anteprima_Trova(const QString& text) override { searches << text; }
    bool building = false;
    QStringList searches;
};

class PreviewCommandsTest : public ShellTest {
protected:
    PreviewCommandsTest() {
        // LoadMain creates the window that the lines below dereference, so it has to come first.
        LoadMain();
        shell::InstallCommands(*main);
        main->show();
        main->ShowChild(*report);
        settings::Options().ReportRefresh = false;
        // Done last, so that boxes from loading and showing the windows do not count in a test's
        // checks.
        dialogs.clear();
    }
    ~PreviewCommandsTest() override { settings::Options().ReportRefresh = false; }
    QLineEdit& percent() const { return *main->txtFontSizePerc(); }
    printer::Document& preview() const { return report->vspRpt()->document(); }
    QAction* item(const shell::MenuItems& items, int index) const { return items.item(index); }

    BuildingReport* report = new BuildingReport;
};

TEST_F(PreviewCommandsTest, PercentageBoxIsHeldToFiveHundredEitherWay) {
    // Beyond 500 either way both the text and the number are pulled to the limit. Text without a
    // number stores 0 but stays as typed, so a lone minus can still become a negative number.
    const struct {
        const char* typed;
        const char* shown;
        double stored;
    } cases[] = {{"600", "500", 500}, {"-700", "-500", -500}, {"12,5", "12,5", 12.5}, {"abc", "abc", 0}, {"-", "-", 0}};
    for (const auto& c : cases) {
        percent().setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(percent().text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_DOUBLE_EQ(report->FontSizePerc, c.stored) << c.typed;
    }
}

TEST_F(PreviewCommandsTest, BiggerAndSmallerMoveByFiveWithoutARebuild) {
    // 498 + 5 would be 503 and stops at 500.
    percent().setText(QStringLiteral("498"));
    main->RunCommand(QStringLiteral("Anteprima.Ingrandisci carattere"));
    EXPECT_EQ(percent().text(), QStringLiteral("500"));
    EXPECT_DOUBLE_EQ(report->FontSizePerc, 500);
    // The number is read up to the first text after it, with a point accepted: 3.9 - 5 gives -1.1,
    // written back with a comma.
    percent().setText(QStringLiteral("3.9 punti"));
    main->RunCommand(QStringLiteral("Anteprima.Riduci carattere"));
    EXPECT_EQ(percent().text(), QStringLiteral("-1,1"));
    EXPECT_EQ(report->rebuilds, 0);
}

TEST_F(PreviewCommandsTest, BorderAndPenChoicesSetThePreviewAndComeBackOnActivation) {
    const shell::MenuTree& menus = main->Menus();
    int borderEvents = 0;
    preview().setTableBorderHandler([&] { ++borderEvents; });
    item(menus.mnAnteprimaBordoTabellaItem, 4)->trigger();
    EXPECT_EQ(preview().TableBorder(), 4);
    EXPECT_EQ(borderEvents, 1) << "the user's choice raises the table-border event";
    item(menus.mnAnteprimaBordoPaginaItem, 3)->trigger();
    EXPECT_EQ(preview().PageBorder(), 3);
    item(menus.mnAnteprimaBordoStyleItem, 2)->trigger();
    EXPECT_EQ(preview().PenStyle(), 2);
    item(menus.mnAnteprimaBordoWidthItem, 1)->trigger();
    EXPECT_DOUBLE_EQ(preview().PenWidth(), printer::Measure("0.5 mm").twips());

    // Puts the check mark on entry 0 while the document keeps the width of entry 1, so the sync
    // has to fetch the mark back from the document.
    main->Menu_SetChecked(data::CheckedMenu::mnAnteprimaBordoWidthItem, 0);
    main->Anteprima_SyncMenu(*report);
    EXPECT_TRUE(item(menus.mnAnteprimaBordoWidthItem, 1)->isChecked()) << "S&ottile checked again";
    EXPECT_EQ(report->rebuilds, 0);

    // The four choices above left the count at 0 with the option off, so a count of 1 comes from
    // this one choice.
    settings::Options().ReportRefresh = true;
    item(menus.mnAnteprimaBordoTabellaItem, 7)->trigger();
    EXPECT_EQ(report->rebuilds, 1) << "rebuilt with the option on";
}

TEST_F(PreviewCommandsTest, GoToAPageOnlyWithinTheDocument) {
    preview().StartDoc();
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) preview().NewPage();
        preview().Paragraph(QStringLiteral("pagina"));
    }
    preview().EndDoc();
    // The page carries over from row to row: 2 moves there, then abc, 9 and 0 leave it at 2, 3
    // moves on, and an empty answer leaves it at 3.
    for (const auto& [answer, shown] : {std::pair{"2", 2}, {"abc", 2}, {"9", 2}, {"0", 2}, {"3", 3}, {"", 3}}) {
        dialogs.answerInput(QString::fromLatin1(answer));
        main->RunCommand(QStringLiteral("Anteprima.Vai a pagina..."));
        EXPECT_EQ(report->vspRpt()->PreviewPage(), shown) << answer;
    }
    EXPECT_EQ(dialogs.shown(dialogs::ScriptedDialogService::Kind::Input).back().text, QStringLiteral("Vai a pagina..."));
}

TEST_F(PreviewCommandsTest, FindAsksTheTextAndNoCommandActsMidBuild) {
    dialogs.answerInput(QStringLiteral("Totale"));
    main->RunCommand(QStringLiteral("Anteprima.Trova"));
    EXPECT_EQ(report->searches, QStringList{QStringLiteral("Totale")});
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("Trova nella stampa"));

    report->building = true;
    main->RunCommand(QStringLiteral("Anteprima.Aggiorna"));
    main->RunCommand(QStringLiteral("Anteprima.Trova"));
    item(main->Menus().mnAnteprimaBordoTabellaItem, 2)->trigger();
    percent().setText(QStringLiteral("50"));
    EXPECT_EQ(report->rebuilds, 0);
    EXPECT_EQ(report->searches.size(), 1);
    EXPECT_NE(preview().TableBorder(), 2);
    // trigger() flips a checkable action by itself, so a refused choice must also have its mark
    // taken back.
    EXPECT_FALSE(item(main->Menus().mnAnteprimaBordoTabellaItem, 2)->isChecked());
    EXPECT_DOUBLE_EQ(report->FontSizePerc, 0);
}

}  // namespace
