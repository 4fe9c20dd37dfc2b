/*
 * Tests the search at two levels: the criterion text built from a value and a mode, and the find
 * window driven through its own controls. The field searched is that of the calling window's
 * active control, so each window test sets it before calling RecTrova. The OnModal handler must
 * also be in place before that call, because it works the find window while the call is still
 * running and closes it at the end. The handler gathers what it sees, and the expectations follow
 * once the window is closed.
 */
#include "ToolsFixture.h"

#include "data/ui/RecordCommands.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "tools/FindCriteria.h"

#include <QComboBox>
#include <QRadioButton>

using dialogs::Answer;
using tools::Dove;

namespace {

// An empty text asks for Null instead of becoming a pattern of stars alone. A quote inside the
// text is doubled, because the pattern itself stands in quotes: a"b becomes "*a""b*". The ? and #
// pass through unchanged and so act as wildcards.
TEST(FindCriteria, TheModesQuoteTheTextAndKeepItsWildcards) {
    const struct {
        QString value;
        Dove mode;
        QString expected;
    } cases[] = {
        {"ros", Dove::ParteDelCampo, R"([Cognome] Like "*ros*")"},
        {"ros", Dove::InizioCampo, R"([Cognome] Like "ros*")"},
        {"ros", Dove::CampoIntero, R"([Cognome] Like "ros")"},
        {"", Dove::ParteDelCampo, "[Cognome] Is Null"},
        {R"(a"b)", Dove::ParteDelCampo, R"([Cognome] Like "*a""b*")"},
        {"r?s#", Dove::CampoIntero, R"([Cognome] Like "r?s#")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tools::FindCriteria("Cognome", c.value, c.mode), c.expected) << c.value.toStdString();
}

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

using FindTest = ToolsTest;

// The window holds Rossi, Bianchi and Rossi as Amm 01 to Amm 03. Searching "ros" finds Amm 01,
// then skips Bianchi to Amm 03, and a further step stays there. Backward it returns to Amm 01,
// where the failed search for Verdi also leaves it.
TEST_F(FindTest, ATextFieldIsSearchedForwardAndBackOverTheWindowsOwnRecords) {
    addAdministrators(5);
    const char* surnames[] = {"Rossi", "Bianchi", "Rossi", "Verdi", "Rosso"};
    for (int i = 0; i < 5; ++i)
        db->Execute(QString("UPDATE [Ana_Amministratore] SET [Cognome] = '%1' WHERE [Codice amministratore] = %2")
                        .arg(surnames[i])
                        .arg(i + 1));
    auto window = openWindow("SELECT * FROM [Ana_Amministratore] WHERE [Codice amministratore] < 4 "
                             "ORDER BY [Amministratore];");
    // From the last record the find window opens with that record's surname, Rossi, and the first
    // search has to go back to the top to reach Amm 01.
    window->Data()->MoveLast();
    // This choice decides the field, as the caption "Trova nel campo:  Cognome" confirms.
    window->setActiveControl(window->txtCognome);
    QString caption, shown;
    QStringList values, visited;
    bool openAfterNoMatch = false;
    dialogs.answer(Answer::Ok);
    auto run = OnModal([&](QWidget& find) {
        caption = find.windowTitle();
        auto* combo = find.findChild<forms::DbCombo*>("DBCmbTrova");
        values = Items(combo);
        shown = combo->Text();
        auto visit = [&](const char* button) {
            Button(find, button)->click();
            visited << current(*window);
        };
        combo->setText("ros");
        visit("CmdTrovaPrimo");
        visit("CmdTrovaSuccessivo");
        visit("CmdTrovaSuccessivo");  // past the last match: silent
        // The second radio button turns the search backward. It is picked by position among the
        // window's children, so reordering the buttons breaks this step.
        find.findChildren<QRadioButton*>()[1]->setChecked(true);
        visit("CmdTrovaSuccessivo");
        combo->setText("Verdi");  // a record outside the window
        visit("CmdTrovaPrimo");
        openAfterNoMatch = find.isVisible();
        Button(find, "cmdChiudi")->click();
    });
    data::RecTrova(*window);
    EXPECT_EQ(caption, "Trova nel campo:  Cognome");
    // Rossi occurs twice in the window but is listed once, and Verdi and Rosso, outside its WHERE,
    // are not offered.
    EXPECT_EQ(values, QStringList({"Bianchi", "Rossi"}));
    EXPECT_EQ(shown, "Rossi");
    EXPECT_EQ(visited, QStringList({"Amm 01", "Amm 03", "Amm 03", "Amm 01", "Amm 01"}));
    // Only the search for Verdi shows a box; running past the last match does not.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Impossibile trovare il testo di ricerca");
    EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::None);
    EXPECT_EQ(dialogs.shown()[0].title, "Hydrova");
    EXPECT_TRUE(openAfterNoMatch);
}

// A unit window with the category combo of the unit record: its query keeps
// the units of one building through a WHERE on the staircases, which the
// category lookup does not join.
class UnitWindow : public data::DataForm {
public:
    // The combo works with two data controls: its list comes from the lookup, while its value, the
    // key in the bound column, belongs to the field of the window's own record. The list field is
    // only the text shown for that key.
    UnitWindow(const QString& source, const QString& rowSource, const QString& listField)
        : source_(source), rowSource_(rowSource), categories(new forms::DataControl(this)),
          dbcmbCategoria(new forms::DbCombo(this)) {
        DataTableName = "Ana_Unità immobiliare";
        categories->setTag("Ana_Categoria catastale");
        RegisterDataControl(categories);
        dbcmbCategoria->setRowSource(categories);
        dbcmbCategoria->setListField(listField);
        dbcmbCategoria->setBoundColumn("Id Categoria catastale");
        dbcmbCategoria->setTag("Ana_Categoria catastale");
        dbcmbCategoria->setDataField("Id Categoria catastale");
        dbcmbCategoria->setDataSource(Data());
    }
    QString DataRecordSource() const override { return source_; }
    void DataSourceInitialize() override {
        // The base step runs first, because the lookup then takes over the database name of the
        // window's own data control. Refresh comes last, once both the name and the source are
        // set.
        DataForm::DataSourceInitialize();
        categories->setDatabaseName(Data()->DatabaseName());
        categories->setRecordSource(rowSource_);
        categories->Refresh();
    }

private:
    QString source_, rowSource_;

public:
    forms::DataControl* categories;
    forms::DbCombo* dbcmbCategoria;
};

// The parameter chooses the row source: "table" lists a field of the lookup table itself, "alias"
// a computed column named Voce, whose text such as "Cat. A/1" is stored nowhere.
class LookupFindTest : public ToolsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LookupFindTest, ALookupComboFindsByKeyAmongTheValuesInUse) {
    db->Execute("INSERT INTO [Ana_Amministratore] ([Amministratore]) VALUES ('Amm')");
    db->Execute("INSERT INTO [Ana_Condominio] ([Id Amministratore]) SELECT MAX([Id Amministratore]) FROM [Ana_Amministratore]");
    db->Execute("INSERT INTO [Ana_Gruppo catastale] ([Gruppo catastale]) VALUES ('A')");
    // The categories are entered out of alphabetical order, so the expected list A/1, A/2 must
    // come from sorting. No unit uses B/1, which must therefore stay out of the list.
    for (const char* category : {"A/2", "C/6", "B/1", "A/1"})
        db->Execute(QString("INSERT INTO [Ana_Categoria catastale] ([Id Gruppo catastale], [Categoria catastale]) "
                            "SELECT MAX([Id Gruppo catastale]), '%1' FROM [Ana_Gruppo catastale]").arg(category));
    // Building A holds units 1 (A/2) and 2 (A/1), building B unit 3 (C/6).
    for (const char* building : {"A", "B"}) {
        // Taking the highest key links each row to the parent entered just before it, so a
        // building's staircase has to be added in the same pass, before the next building exists.
        db->Execute(QString("INSERT INTO [Ana_Palazzina] ([Id Condominio], [Codice palazzina]) SELECT "
                            "MAX([Id Condominio]), '%1' FROM [Ana_Condominio]").arg(building));
        db->Execute("INSERT INTO [Ana_Scala] ([Id Palazzina], [Codice scala]) SELECT MAX([Id Palazzina]), '1' FROM [Ana_Palazzina]");
    }
    const struct {
        const char *building, *interno, *category;
    } units[] = {{"A", "1", "A/2"}, {"A", "2", "A/1"}, {"B", "3", "C/6"}};
    for (const auto& unit : units)
        db->Execute(QString("INSERT INTO [Ana_Unità immobiliare] ([Id Scala], [Interno], [Id Categoria catastale]) "
                            "SELECT [Id Scala], '%1', (SELECT [Id Categoria catastale] FROM [Ana_Categoria catastale] "
                            "WHERE [Categoria catastale] = '%2') FROM [Ana_Scala] INNER JOIN [Ana_Palazzina] ON "
                            "[Ana_Scala].[Id Palazzina] = [Ana_Palazzina].[Id Palazzina] WHERE [Codice palazzina] = '%3'")
                        .arg(unit.interno, unit.category, unit.building));
    const bool alias = QString(GetParam()) == "alias";
    const QString rowSource =
        alias ? "SELECT [Id Categoria catastale], 'Cat. ' & [Categoria catastale] AS Voce "
                "FROM [Ana_Categoria catastale] ORDER BY [Categoria catastale];"
              : "SELECT DISTINCTROW * From [Ana_Categoria catastale] Order By [Categoria catastale];";
    const QString prefix = alias ? "Cat. " : "";
    UnitWindow window(
        "SELECT [Ana_Unità immobiliare].* FROM [Ana_Unità immobiliare] INNER JOIN [Ana_Scala] "
        "ON [Ana_Unità immobiliare].[Id Scala] = [Ana_Scala].[Id Scala] WHERE [Ana_Scala].[Id Palazzina] = "
        "(SELECT MIN([Id Palazzina]) FROM [Ana_Palazzina]) ORDER BY [Interno];",
        rowSource, alias ? "Voce" : "Categoria catastale");
    main.ShowChild(window);
    main.active = &window;
    window.Form_Activate();
    window.setActiveControl(window.dbcmbCategoria);

    QStringList values;
    QString mode, shown;
    bool modeLocked = false;
    auto run = OnModal([&](QWidget& find) {
        auto* combo = find.findChild<forms::DbCombo*>("DBCmbTrova");
        values = Items(combo);
        shown = combo->Text();
        auto* dove = find.findChild<QComboBox*>("CmbDove");
        mode = dove->currentText();
        modeLocked = !dove->isEnabled();
        // The text typed is the one the list shows, with the prefix in the alias case, though the
        // unit stores only the category's key.
        combo->setText(prefix + "A/1");
        Button(find, "CmdTrovaPrimo")->click();
        Button(find, "cmdChiudi")->click();
    });
    data::RecTrova(window);
    EXPECT_TRUE(dialogs.shown().empty());
    // C/6 is missing because only building B uses it: the list follows the window's WHERE on the
    // staircases.
    EXPECT_EQ(values, QStringList({prefix + "A/1", prefix + "A/2"}));
    EXPECT_EQ(shown, prefix + "A/2");
    EXPECT_EQ(mode, "Campo Intero");
    // A key matches whole or not at all, so the mode stays fixed on the entire field.
    EXPECT_TRUE(modeLocked);
    // The window opened on unit 1, which holds A/2; finding A/1 moved it to unit 2.
    EXPECT_EQ(window.Data()->Recordset()->Value("Interno").toString(), "2");
}

INSTANTIATE_TEST_SUITE_P(RowSources, LookupFindTest, ::testing::Values("table", "alias"));

}  // namespace
