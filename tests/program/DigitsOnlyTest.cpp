#include "support/GridTyping.h"
#include "support/ProgramFixture.h"
#include "support/Routes.h"
#include "support/SeededRows.h"
#include "support/WizardSteps.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"
#include "water/readings/frmHydWizard.h"

#include <QApplication>
#include <QLineEdit>

#include <vector>

namespace {

const QString kTyped = QStringLiteral("1234567890123");
const QString kPasted = QStringLiteral("9876543210987");

// A digits-only cell or box, the way a user reaches it, how many digits it
// takes, and where a cell's row stores them.
struct DigitsOnly {
    const char* name;
    std::vector<const char*> route;  // a menu item, then "Apri: ..." buttons and "tab:" tabs
    const char* grid;                // "" for a box
    const char* control;             // the cell's column caption, or the box's label or name
    const char* digits;              // a query of how many digits it takes
    const char* table;               // a cell's row: where it stores the number
    const char* field;
};

void PrintTo(const DigitsOnly& d, std::ostream* out) { *out << d.name; }

// The seeded condominium with a cadastral category, a reading of the general
// meter with a value for every unit meter, whose registers count nine digits.
class DigitsOnlyTest : public ::testing::Test, public ProgramFixture, public ::testing::WithParamInterface<DigitsOnly> {
protected:
    DigitsOnlyTest() {
        SeedCondominium();
        Load();
        AddCadastralCategory(*this, AddCadastralGroup(*this));
        const QString reading = AddReading(*this);
        Db().Execute(QStringLiteral("UPDATE [Hyd_Misuratore] SET [Numero di cifre intere] = 9;"));
        AddConsumptions(*this, reading);
        Start();
        dialogs.clear();
    }
    // Reaches the case's cell or box as a user does and types text into it;
    // grid is the cell's grid, none for a box.
    void TypeInto(const QString& text, forms::DbGrid*& grid) {
        const DigitsOnly& d = GetParam();
        UserDriver user(Main(), dialogs);
        QWidget* window = Reach(Main(), user, d.route);
        ASSERT_TRUE(window);
        grid = *d.grid ? UserDriver::Grid(*window, QString::fromUtf8(d.grid)) : nullptr;
        const QString control = QString::fromUtf8(d.control);
        if (grid) {
            ASSERT_TRUE(UserDriver::TypeInCell(*grid, 0, control, text));
        } else {
            UserDriver::Type(UserDriver::Field(*window, control), text);
        }
    }
};

// Typing stops at the digits the field always holds, a longer paste puts in
// those and the status line says so; a cell's row is stored when it is left,
// with no box from the engine.
TEST_P(DigitsOnlyTest, ANumberStopsAtTheDigitsItsFieldHolds) {
    const DigitsOnly& d = GetParam();
    const int digits = First(QString::fromUtf8(d.digits)).toInt();
    ASSERT_GT(digits, 0);
    forms::DbGrid* grid = nullptr;
    ASSERT_NO_FATAL_FAILURE(TypeInto(kTyped, grid));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "no box has the keyboard";
    EXPECT_EQ(editor->text(), kTyped.left(digits));
    gridtyping::PasteOver(editor, kPasted);
    EXPECT_EQ(editor->text(), kPasted.left(digits));
    EXPECT_EQ(Main().StatusMessage(), QStringLiteral("Testo troppo lungo: inseriti i primi %1 caratteri").arg(digits));
    if (grid) {
        gridtyping::ClickCell(*grid, 1, grid->Col());
        EXPECT_EQ(First(QStringLiteral("SELECT Count(*) FROM [%1] WHERE [%2] = %3;")
                            .arg(QString::fromUtf8(d.table), QString::fromUtf8(d.field), kPasted.left(digits))),
                  QStringLiteral("1"));
    }
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// A paste with anything but digits leaves the cell or box as it was: it
// never holds a text that one use reads as a number and another as none.
TEST_P(DigitsOnlyTest, APasteThatIsNotAllDigitsLeavesItAsItWas) {
    forms::DbGrid* grid = nullptr;
    ASSERT_NO_FATAL_FAILURE(TypeInto(QStringLiteral("1"), grid));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "no box has the keyboard";
    for (const QString& pasted : {QStringLiteral("1x"), QStringLiteral(" 2"), QStringLiteral("-3"), QStringLiteral("4,5")}) {
        gridtyping::PasteOver(editor, pasted);
        EXPECT_EQ(editor->text(), QStringLiteral("1")) << pasted.toStdString();
    }
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const char* const kUnits = "Anagrafiche > Unità immobiliari";
const char* const kUnitRecord = "Apri: UNITA' IMMOBILIARE";
const char* const kLong = "SELECT 9;";

const DigitsOnly kDigitsOnly[] = {
    {"CadastralCategoryCode", {kUnits, kUnitRecord, "tab:altri dati...", "Apri: CATEGORIA CATASTALE"}, "dbgData",
     "Codice", kLong, "Ana_Categoria catastale", "Codice Categoria catastale"},
    {"OwnerCode", {kUnits, kUnitRecord}, "dbgProprietario", "Codice", kLong, "Ana_Proprietario", "Codice proprietario"},
    {"CurrentReading", {"Acqua > Lettura dei consumi"}, "dbgConsumo", "Lettura attuale", kLong, "Hyd_Consumo",
     "Lettura attuale"},
    {"AdministratorCode", {"Anagrafiche > Amministratore"}, "", "Codice:", "SELECT 2;", "", ""},
    {"PersonCode", {"Anagrafiche > Proprietari/inquilini"}, "", "Codice:", "SELECT 5;", "", ""},
    {"UnitCode", {kUnits, kUnitRecord}, "", "Codice:", "SELECT 2;", "", ""},
    {"SupplierCode", {"Anagrafiche > Fornitori"}, "", "txtCodiceFornitore", "SELECT 5;", "", ""},
    // A text field whose box takes digits only from the keys.
    {"AdministratorPostCode", {"Anagrafiche > Amministratore"}, "", "CAP:", "SELECT 5;", "", ""},
    {"MeterDigits", {"Acqua > Misuratore generale"}, "", "Numero di cifre intere:", "SELECT 1;", "", ""},
    {"InvoiceFrom", {"Acqua > Fatture"}, "", "MC da:",
     "SELECT [Numero di cifre intere] FROM [Hyd_Misuratore generale];", "", ""},
    {"InvoiceTo", {"Acqua > Fatture"}, "", "txtLetturaAlMc",
     "SELECT [Numero di cifre intere] FROM [Hyd_Misuratore generale];", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Controls, DigitsOnlyTest, ::testing::ValuesIn(kDigitsOnly),
                         [](const auto& info) { return std::string(info.param.name); });

class WizardNumberTest : public ::testing::Test, public ProgramFixture {
protected:
    WizardNumberTest() {
        SeedCondominium();
        Start();
        dialogs.clear();
    }
    // The wizard's steps typed and clicked through to "Fine", the staircase's
    // number of units typed, then pasted over.
    void Steps(water::frmHydWizard& wizard);
};

// Principale > Nuovo condominio: "1x" pasted over the 2 typed as the number
// of units leaves the 2, and the units step lists two units, which Fine
// creates; the range check let "1x" through before while the units step read
// it as no unit, and Avanti then stopped on an empty grid.
TEST_F(WizardNumberTest, APasteWithALetterLeavesTheNumberOfUnitsTyped) {
    UserDriver user(Main(), dialogs);
    const int units = First(QStringLiteral("SELECT Count(*) FROM [Ana_Unità immobiliare];")).toInt();
    bool shown = false;
    UserDriver::WhenShown<water::frmHydWizard>([&](water::frmHydWizard& wizard) {
        shown = true;
        Steps(wizard);
        if (wizard.isVisible()) UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Annulla")));
    });
    ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Nuovo condominio")));
    EXPECT_TRUE(shown);
    EXPECT_EQ(First(QStringLiteral("SELECT Count(*) FROM [Ana_Unità immobiliare];")).toInt(), units + 2);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

void WizardNumberTest::Steps(water::frmHydWizard& wizard) {
    const auto next = [&] { UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Avanti >"))); };
    UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Nuovo amministratore")));
    UserDriver::Type(UserDriver::Field(wizard, QStringLiteral("Cognome:")), QStringLiteral("Verdi"));
    next();
    TypeCondominiumStep(wizard);
    next();
    forms::DbGrid* staircases = UserDriver::Grid(wizard);
    ASSERT_TRUE(staircases);
    ASSERT_TRUE(UserDriver::TypeInCell(*staircases, 0, QStringLiteral("Numero delle unità immobiliari"), QStringLiteral("2")));
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(cell);
    gridtyping::PasteOver(cell, QStringLiteral("1x"));
    EXPECT_EQ(cell->text(), QStringLiteral("2"));
    next();
    ASSERT_EQ(wizard.CurrentStep(), 3);
    forms::DbGrid* rows = UserDriver::Grid(wizard);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->RowCount(), 2);
    next();
    EXPECT_EQ(wizard.CurrentStep(), 4) << Main().StatusMessage().toStdString();
    dialogs.answer(dialogs::Answer::Yes);
    UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Fine")));
}

}  // namespace
