/*
 * Covers the sort dialog from two sides. The first tests check the text functions alone: how a
 * field name is normalised and how a query's ORDER BY is rewritten. The SortTest cases then open a
 * data window, which openTable makes the active one, and call data::SortSettingField on it. That
 * call blocks while the dialog is up, so the clicks are prepared beforehand with OnModal, and the
 * record source and current record are checked after it returns.
 */
#include "ToolsFixture.h"

#include "data/ui/QuickSort.h"
#include "platform/forms/DataControl.h"
#include "tools/SortSource.h"

#include <QKeyEvent>
#include <QListWidget>

namespace {

// A plain name is trimmed, loses a trailing ASC or DESC in either letter case, and gets brackets
// around each part on either side of a dot. A name that already opens with a bracket is not
// bracketed again, and a doubled pair is reduced by one. An empty result means the field is not
// offered for sorting; this holds for these two names, not for all that begin with Sys, as
// SysD5Key appears in the dialog.
TEST(SortSource, FieldNamesAreBracketedAndStrippedOfTheirDirection) {
    const struct {
        QString name, expected;
    } cases[] = {
        {"  Ana_Scala.Scala ", "[Ana_Scala].[Scala]"},
        {"[Codice palazzina] DESC", "[Codice palazzina]"},
        {"Codice scala asc", "[Codice scala]"},
        {"[Ana_Scala].Scala", "[Ana_Scala].Scala"},
        {"[[Scala]]", "[Scala]"},
        {"Id Scala", "[Id Scala]"},
        {"sysutente", ""},
        {"[SysDataOra] DESC", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(tools::NormalisedField(c.name), c.expected) << c.name.toStdString();
}

// The old ORDER BY is dropped together with its direction, and with no fields given none is
// written. Fields keep the order in which they are passed, so B comes before A. Whatever follows
// the semicolon is cut off.
TEST(SortSource, TheOrderIsRewrittenAscendingAndABareTableIsBracketed) {
    const struct {
        QString source;
        QStringList fields;
        QString expected;
    } cases[] = {
        {"Ana_Unità immobiliare", {"[Interno]"}, "SELECT * FROM [Ana_Unità immobiliare] ORDER BY [Interno];"},
        {"SELECT * FROM [Ana_Scala] ORDER BY [Codice scala] DESC;", {}, "SELECT * FROM [Ana_Scala];"},
        {"SELECT * FROM [T] WHERE [A] = 1; rest", {"[B]", "[A]"}, "SELECT * FROM [T] WHERE [A] = 1 ORDER BY [B], [A];"},
    };
    // The source is added to the failure text, since the loop would otherwise not tell which case
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(tools::SortedSource(c.source, c.fields), c.expected) << c.source.toStdString();
}

QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

class SortTest : public ToolsTest {
protected:
    // Two buildings with two staircases each.
    void addStaircases() {
        // Keys are not known in advance, so each insert finds its parent as the highest key so
        // far, which is the parent just added. This works only while parents and children are
        // inserted in this order.
        db->Execute("INSERT INTO [Ana_Amministratore] ([Amministratore]) VALUES ('Amm')");
        db->Execute("INSERT INTO [Ana_Condominio] ([Id Amministratore], [Condominio]) SELECT MAX([Id Amministratore]), "
                    "'C' FROM [Ana_Amministratore]");
        for (const char* building : {"A", "B"}) {
            db->Execute(QString("INSERT INTO [Ana_Palazzina] ([Id Condominio], [Codice palazzina]) SELECT "
                                "MAX([Id Condominio]), '%1' FROM [Ana_Condominio]").arg(building));
            for (const char* staircase : {"1", "2"})
                db->Execute(QString("INSERT INTO [Ana_Scala] ([Id Palazzina], [Codice scala], [Scala]) SELECT "
                                    "MAX([Id Palazzina]), '%1', '%2%1' FROM [Ana_Palazzina]")
                                .arg(staircase, building));
        }
    }
    QString scala(data::DataForm& window) { return window.Data()->Recordset()->Value("Scala").toString(); }
};

// Ends without an ORDER BY or semicolon, so that each test can add its own.
const QString kStaircases = QStringLiteral(
    "SELECT [Ana_Scala].*, [Codice palazzina] FROM [Ana_Scala] INNER JOIN [Ana_Palazzina] "
    "ON [Ana_Scala].[Id Palazzina] = [Ana_Palazzina].[Id Palazzina]");

// Building B comes first under the descending order, so the window starts on B1. The dialog shows
// the field without its DESC, and confirming without touching anything therefore turns the order
// ascending and brings the window to A1. Chosen fields are missing from the available list, so no
// field is in both.
TEST_F(SortTest, TheCurrentOrderShowsChosenAndOkWritesItAscending) {
    addStaircases();
    auto window = openTable("Ana_Scala", kStaircases + " ORDER BY [Codice palazzina] DESC, [Codice scala];");
    EXPECT_EQ(scala(*window), "B1");
    QStringList available, chosen;
    QString caption;
    // The handler only collects what it sees; the dialog is gone by the time the values are
    // compared.
    auto ok = OnModal([&](QWidget& sort) {
        caption = sort.windowTitle();
        available = Items(sort.findChild<QListWidget*>("LstCampiDisponibili"));
        chosen = Items(sort.findChild<QListWidget*>("LstCampiSelezionati"));
        Button(sort, "CmdOk")->click();
    });
    data::SortSettingField();
    EXPECT_EQ(caption, "Imposta Ordinamento - " + window->Caption());
    EXPECT_EQ(chosen, QStringList({"[Codice palazzina]", "[Codice scala]"}));
    EXPECT_EQ(available, QStringList({"[Id Scala]", "[Id Palazzina]", "[Scala]", "[SysD5Key]", "[SysH5Key]"}));
    EXPECT_EQ(window->Data()->RecordSource(), kStaircases + " ORDER BY [Codice palazzina], [Codice scala];");
    EXPECT_EQ(scala(*window), "A1");
    EXPECT_TRUE(dialogs.shown().empty());
}

// The record source is a table name, not a SELECT, and it has a blank and an accent, so the
// rewritten query runs only if the name is bracketed. B is inserted before A: finding A on the
// first record proves the sort took effect.
TEST_F(SortTest, ABareTableWithBlanksAndAccentsIsSortedAndRuns) {
    addStaircases();
    db->Execute("INSERT INTO [Ana_Unità immobiliare] ([Id Scala], [Interno]) SELECT MIN([Id Scala]), 'B' FROM [Ana_Scala]");
    db->Execute("INSERT INTO [Ana_Unità immobiliare] ([Id Scala], [Interno]) SELECT MIN([Id Scala]), 'A' FROM [Ana_Scala]");
    auto window = openTable("Ana_Unità immobiliare", "Ana_Unità immobiliare");
    auto ok = OnModal([&](QWidget& sort) {
        auto* available = sort.findChild<QListWidget*>("LstCampiDisponibili");
        available->findItems("[Interno]", Qt::MatchExactly)[0]->setSelected(true);
        Button(sort, "CmdSelField0")->click();
        Button(sort, "CmdOk")->click();
    });
    data::SortSettingField();
    EXPECT_EQ(window->Data()->RecordSource(), "SELECT * FROM [Ana_Unità immobiliare] ORDER BY [Interno];");
    EXPECT_EQ(window->Data()->Recordset()->Value("Interno").toString(), "A");
    EXPECT_TRUE(dialogs.shown().empty());
}

// Each snap adds two lists, so even steps are the available fields and odd ones the chosen: four
// snaps make eight.
TEST_F(SortTest, TheMiddleButtonsMoveFieldsAndBackToTheirPlaces) {
    addStaircases();
    auto window = openTable("Ana_Scala", "SELECT * FROM [Ana_Scala] ORDER BY [Scala];");
    const QStringList all = {"[Id Scala]", "[Id Palazzina]", "[Codice scala]", "[Scala]", "[SysD5Key]", "[SysH5Key]"};
    QList<QStringList> steps;
    auto ok = OnModal([&](QWidget& sort) {
        auto* available = sort.findChild<QListWidget*>("LstCampiDisponibili");
        auto* chosen = sort.findChild<QListWidget*>("LstCampiSelezionati");
        auto snap = [&] { steps << Items(available) << Items(chosen); };
        Button(sort, "CmdSelField0")->click();  // ">" with nothing selected
        snap();
        Button(sort, "CmdSelField1")->click();  // ">>"
        snap();
        // After ">>" the chosen list starts with Scala, Id Scala, Id Palazzina, because the others
        // were added behind the field already there. Items 0 and 2 are therefore Scala and Id
        // Palazzina.
        chosen->item(0)->setSelected(true);
        chosen->item(2)->setSelected(true);
        Button(sort, "CmdSelField2")->click();  // "<" of [Scala] and [Id Palazzina]
        snap();
        Button(sort, "CmdSelField3")->click();  // "<<"
        snap();
        Button(sort, "CmdOk")->click();
    });
    data::SortSettingField();
    ASSERT_EQ(steps.size(), 8);
    EXPECT_EQ(steps[0], QStringList({"[Id Scala]", "[Id Palazzina]", "[Codice scala]", "[SysD5Key]", "[SysH5Key]"}));
    EXPECT_EQ(steps[1], QStringList({"[Scala]"}));
    EXPECT_TRUE(steps[2].isEmpty());
    EXPECT_EQ(steps[3], QStringList({"[Scala]", "[Id Scala]", "[Id Palazzina]", "[Codice scala]", "[SysD5Key]",
                                     "[SysH5Key]"}));
    // Returned fields take their place in the table's order, not the order of the chosen list: Id
    // Palazzina comes before Scala although Scala stood first.
    EXPECT_EQ(steps[4], QStringList({"[Id Palazzina]", "[Scala]"}));
    EXPECT_EQ(steps[5], QStringList({"[Id Scala]", "[Codice scala]", "[SysD5Key]", "[SysH5Key]"}));
    EXPECT_EQ(steps[6], all);
    EXPECT_TRUE(steps[7].isEmpty());
    EXPECT_EQ(window->Data()->RecordSource(), "SELECT * FROM [Ana_Scala];");
}

// The window is moved to the second record, B2, so that a reload, which would go back to the
// first, could not pass unnoticed.
TEST_F(SortTest, EscAndAnnullaChangeNothing) {
    addStaircases();
    const QString source = kStaircases + " ORDER BY [Codice palazzina] DESC;";
    auto window = openTable("Ana_Scala", source);
    window->Data()->MoveNext();
    for (bool escape : {true, false}) {
        auto cancel = OnModal([&](QWidget& sort) {
            // Empties the chosen list first, so there is a pending change for the cancel to
            // discard.
            Button(sort, "CmdSelField3")->click();
            if (!escape) return Button(sort, "CmdAnnulla")->click();
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // The key goes to a list inside the dialog, not to the dialog itself, as it would when
            // the user has just been working in that list.
            QApplication::sendEvent(sort.findChild<QListWidget*>("LstCampiDisponibili"), &esc);
        });
        data::SortSettingField();
        EXPECT_EQ(window->Data()->RecordSource(), source);
        EXPECT_EQ(scala(*window), "B2");
        EXPECT_FALSE(windows.frmOrdinamento().SortOk);
    }
}

}  // namespace
