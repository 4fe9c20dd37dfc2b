#include "support/GridTyping.h"
#include "support/ProgramFixture.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"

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
        const QString group = Insert(QStringLiteral("Ana_Gruppo catastale"),
                                     {QStringLiteral("Codice Gruppo catastale"), QStringLiteral("Gruppo catastale")},
                                     {dao::Variant(QStringLiteral("A")), dao::Variant(QStringLiteral("Abitazioni"))});
        Insert(QStringLiteral("Ana_Categoria catastale"),
               {QStringLiteral("Id Gruppo catastale"), QStringLiteral("Codice Categoria catastale"),
                QStringLiteral("Categoria catastale")},
               {dao::Variant(group.toInt()), dao::Variant(2), dao::Variant(QStringLiteral("Abitazione civile"))});
        const QString meter = First(QStringLiteral("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale];"));
        const QString reading = Insert(QStringLiteral("Hyd_Lettura"),
                                       {QStringLiteral("Id Misuratore generale"), QStringLiteral("Lettura"),
                                        QStringLiteral("Data"), QStringLiteral("Costo del servizio")},
                                       {dao::Variant(meter.toInt()), dao::Variant(QStringLiteral("Lettura 1")),
                                        dao::Variant(QDate(2026, 1, 10)), dao::Variant(10.0)});
        Db().Execute(QStringLiteral("UPDATE [Hyd_Misuratore] SET [Numero di cifre intere] = 9;"));
        Db().Execute(QStringLiteral("INSERT INTO [Hyd_Consumo] ([Id Lettura], [Id Misuratore], [Lettura attuale]) "
                                    "SELECT %1, [Id Misuratore], 100 FROM [Hyd_Misuratore];")
                         .arg(reading));
        Start();
        dialogs.clear();
    }

    QString First(const QString& sql) const { return Db().OpenRecordset(sql)->Fields(0).Value().toString(); }

    // Follows the route to the window and returns it.
    QWidget* Reach(UserDriver& user, const std::vector<const char*>& route) {
        if (!user.Menu(QString::fromUtf8(route.front()))) return nullptr;
        for (auto step = route.begin() + 1; step != route.end(); ++step) {
            const QString text = QString::fromUtf8(*step);
            QWidget& window = *Main().ActiveForm();
            const bool done = text.startsWith(QStringLiteral("tab:")) ? UserDriver::ClickTab(window, text.mid(4))
                                                                      : UserDriver::Click(UserDriver::Button(window, text));
            if (!done) return nullptr;
        }
        return Main().ActiveForm();
    }
};

// Typing stops at the digits the field always holds, a longer paste puts in
// those and the status line says so; a cell's row is stored when it is left,
// with no box from the engine.
TEST_P(DigitsOnlyTest, ANumberStopsAtTheDigitsItsFieldHolds) {
    const DigitsOnly& d = GetParam();
    const int digits = First(QString::fromUtf8(d.digits)).toInt();
    ASSERT_GT(digits, 0);
    UserDriver user(Main(), dialogs);
    QWidget* window = Reach(user, d.route);
    ASSERT_TRUE(window);
    forms::DbGrid* grid = *d.grid ? UserDriver::Grid(*window, QString::fromUtf8(d.grid)) : nullptr;
    const QString control = QString::fromUtf8(d.control);
    if (grid) {
        ASSERT_TRUE(UserDriver::TypeInCell(*grid, 0, control, kTyped));
    } else {
        UserDriver::Type(UserDriver::Field(*window, control), kTyped);
    }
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
    {"MeterDigits", {"Acqua > Misuratore generale"}, "", "Numero di cifre intere:", "SELECT 1;", "", ""},
    {"InvoiceFrom", {"Acqua > Fatture"}, "", "MC da:",
     "SELECT [Numero di cifre intere] FROM [Hyd_Misuratore generale];", "", ""},
    {"InvoiceTo", {"Acqua > Fatture"}, "", "txtLetturaAlMc",
     "SELECT [Numero di cifre intere] FROM [Hyd_Misuratore generale];", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Controls, DigitsOnlyTest, ::testing::ValuesIn(kDigitsOnly),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
