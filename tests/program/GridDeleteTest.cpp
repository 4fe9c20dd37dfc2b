#include "support/AnswerNames.h"
#include "support/DatabaseRows.h"
#include "support/ProgramFixture.h"

#include "data/ui/DataForm.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"
#include "water/readings/WizardRows.h"
#include "water/readings/frmHydWizard.h"
#include "support/GridTyping.h"
#include "support/Routes.h"
#include "support/SeededRows.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <vector>

namespace {

using dialogs::Answer;

const QString kQuestion = QStringLiteral("Eliminare i dati correnti\n\n(non sarà possibile annullare questa modifica)");

// One grid of a data window, a row of it, and what the row takes with it.
struct GridRow {
    const char* name;
    const char* menu;  // the menu item that opens the window
    const char* tab;   // the tab the grid lies on, "" for none
    const char* grid;
    const char* table;  // where the row is stored
    const char* key;    // its key field, bound to a column of the grid
    const char* where;  // the row's condition
    // Rows that hang on it and go with it, "" for none: table, then condition.
    const char* dependentTable;
    const char* dependentWhere;
};

void PrintTo(const GridRow& row, std::ostream* out) { *out << row.name; }

// The seeded condominium (building "A" with staircases "A" and "B", two units
// each, a water supplier and a general meter serving both staircases) with a
// band of the supplier holding a unit's minimum commitment, a fee, and a
// default band; the window opened from its menu item.
class GridDeleteTest : public ::testing::Test, public ProgramFixture {
protected:
    GridDeleteTest() {
        SeedCondominium();
        Load();
        const QString supplier = First(QStringLiteral("SELECT [Id Fornitore] FROM [Hyd_Fornitore];"));
        AddCommitment(*this);
        Insert(QStringLiteral("Hyd_Canone"),
               {QStringLiteral("Id Fornitore"), QStringLiteral("Progressivo"), QStringLiteral("Canone"),
                QStringLiteral("Costo canone")},
               {dao::Variant(supplier.toInt()), dao::Variant(90), dao::Variant(QStringLiteral("Depurazione")),
                dao::Variant(2.0)});
        for (const char* name : {"Base", "Eccedenza"})
            Insert(QStringLiteral("Hyd_Fascia (default)"), {QStringLiteral("Progressivo"), QStringLiteral("Fascia")},
                   {dao::Variant(NextDefaultBand()), dao::Variant(QString::fromUtf8(name))});
        Insert(QStringLiteral("Hyd_Canone (default)"), {QStringLiteral("Progressivo"), QStringLiteral("Canone")},
               {dao::Variant(1), dao::Variant(QStringLiteral("Depurazione"))});
        AddMillesimalValue(*this);
        AddCadastralCategory(*this, AddCadastralGroup(*this));
        Start();
        dialogs.clear();
    }

    int NextDefaultBand() const {
        return First(QStringLiteral("SELECT Nz(Max([Progressivo]), 0) + 1 FROM [Hyd_Fascia (default)];")).toInt();
    }

    int Count(const QString& table, const QString& where) const {
        return First(QStringLiteral("SELECT Count(*) FROM [%1] WHERE %2;").arg(table, where)).toInt();
    }

    data::DataForm& OpenWindow(UserDriver& user, const GridRow& row) {
        EXPECT_TRUE(user.Menu(QString::fromUtf8(row.menu)));
        auto* window = dynamic_cast<data::DataForm*>(Main().ActiveForm());
        if (!window) throw std::runtime_error("the menu item opened no data window");
        if (*row.tab) UserDriver::ClickTab(*window, QString::fromUtf8(row.tab));
        return *window;
    }

    // Follows a route (a menu item, then "Apri: ..." buttons, "tab:" tabs or
    // the tree's nodes) to the window, clicks its tab and finds its grid.
    forms::DbGrid* OpenGrid(UserDriver& user, const std::vector<const char*>& route, const char* tab, const char* gridName) {
        QWidget* window = Reach(Main(), user, route);
        if (!window) return nullptr;
        if (*tab) UserDriver::ClickTab(*window, QString::fromUtf8(tab));
        return UserDriver::Grid(*window, QString::fromUtf8(gridName));
    }

    static int ColumnOf(forms::DbGrid& grid, const QString& caption) {
        for (forms::GridColumn* column : grid.AllColumns())
            if (column->Caption() == caption) return column->ColIndex();
        return -1;
    }

    // The grid's row that shows the stored row of the key, -1 with none.
    static int RowOf(forms::DbGrid& grid, const QString& field, const QString& key) {
        for (forms::GridColumn* column : grid.AllColumns())
            if (column->DataField().compare(field, Qt::CaseInsensitive) == 0)
                for (int row = 0; row < grid.RowCount(); ++row)
                    if (grid.CellValue(row, column->ColIndex()).toString() == key) return row;
        return -1;
    }
};

class GridRowDeleteTest : public GridDeleteTest,
                          public ::testing::WithParamInterface<std::tuple<GridRow, Answer>> {};

// Row selector and Delete: the grid asks the engine's question under the
// window's caption; No changes nothing in the database, Yes deletes the row
// and what hangs on it.
TEST_P(GridRowDeleteTest, TheRowSelectorAndDeleteAskFirst) {
    const auto& [case_, answer] = GetParam();
    const QString table = QString::fromUtf8(case_.table);
    const QString where = QString::fromUtf8(case_.where);
    const QString dependentTable = QString::fromUtf8(case_.dependentTable);
    const QString dependentWhere = QString::fromUtf8(case_.dependentWhere);
    ASSERT_EQ(Count(table, where), 1);
    const int dependents = dependentTable.isEmpty() ? 0 : Count(dependentTable, dependentWhere);
    ASSERT_TRUE(dependentTable.isEmpty() || dependents > 0);
    const QString key = First(QStringLiteral("SELECT [%1] FROM [%2] WHERE %3;").arg(QString::fromUtf8(case_.key), table, where));

    UserDriver user(Main(), dialogs);
    data::DataForm& window = OpenWindow(user, case_);
    forms::DbGrid* grid = UserDriver::Grid(window, QString::fromUtf8(case_.grid));
    ASSERT_TRUE(grid);
    const int row = RowOf(*grid, QString::fromUtf8(case_.key), key);
    ASSERT_GE(row, 0) << "the grid does not show the row";
    const int rows = grid->RowCount();
    const QStringList before = EveryRow(Db());

    ASSERT_TRUE(UserDriver::ClickRowHeader(*grid, row));
    dialogs.answer(answer);
    UserDriver::Key(Qt::Key_Delete);

    EXPECT_EQ(dialogs.shown().size(), 1u) << dialogs.messages().join(" | ").toStdString();
    if (!dialogs.shown().empty()) {
        EXPECT_EQ(dialogs.shown().front().text, kQuestion);
        EXPECT_EQ(dialogs.shown().front().title, QStringLiteral("Hydrova - ") + window.windowTitle());
    }
    if (answer == Answer::No) {
        EXPECT_EQ(RowsChanged(before, EveryRow(Db())), QString());
        EXPECT_EQ(grid->RowCount(), rows);
        EXPECT_EQ(RowOf(*grid, QString::fromUtf8(case_.key), key), row);
    } else {
        EXPECT_EQ(Count(table, where), 0);
        if (!dependentTable.isEmpty()) {
            EXPECT_EQ(Count(dependentTable, dependentWhere), 0);
        }
        EXPECT_EQ(grid->RowCount(), rows - 1);
        EXPECT_EQ(RowOf(*grid, QString::fromUtf8(case_.key), key), -1);
    }
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const GridRow kGrids[] = {
    {"Staircases", "Anagrafiche > Palazzine", "", "dbgScala", "Ana_Scala", "Id Scala", "[Codice scala]='B'",
     "Ana_Unità immobiliare",
     "[Id Scala] IN (SELECT [Id Scala] FROM [Ana_Scala] WHERE [Codice scala]='B')"},
    {"SupplierBands", "Acqua > Fornitore", "Fasce", "dbgFascia", "Hyd_Fascia", "Id Fascia", "[Fascia]='Eccedenza'",
     "Hyd_Impegno minimo",
     "[Id Fascia] IN (SELECT [Id Fascia] FROM [Hyd_Fascia] WHERE [Fascia]='Eccedenza')"},
    {"SupplierFees", "Acqua > Fornitore", "Canoni", "dbgCanone", "Hyd_Canone", "Id Canone", "[Canone]='Depurazione'",
     "", ""},
    {"DefaultBands", "Acqua > Impostazioni > Fasce", "", "dbgData", "Hyd_Fascia (default)", "Id Fascia default",
     "[Fascia]='Eccedenza'", "", ""},
    {"GeneralMeterStaircases", "Acqua > Misuratore generale", "", "dbgMisuratoreScala",
     "Hyd_Misuratore generale/Scala", "Id Scala",
     "[Id Scala] IN (SELECT [Id Scala] FROM [Ana_Scala] WHERE [Codice scala]='B')", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Grids, GridRowDeleteTest,
                         ::testing::Combine(::testing::ValuesIn(kGrids), ::testing::Values(Answer::Yes, Answer::No)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Answer::Yes ? "_Yes" : "_No");
                         });

// A grid with row checks, the way a user reaches it, a cell of its first
// row and what a user types there that the row's check refuses.
struct RefusedCell {
    const char* name;
    // A menu item, then the "..." buttons (by their tooltip, "Apri: ...") or
    // the tree's nodes chosen one after another.
    std::vector<const char*> route;
    const char* tab;
    const char* grid;
    const char* column;  // its caption
    const char* typed;
};

void PrintTo(const RefusedCell& cell, std::ostream* out) { *out << cell.name; }

// How the user leaves the row.
struct Leave {
    const char* name;
    std::function<void(forms::DbGrid&, int col)> move;
};

void PrintTo(const Leave& leave, std::ostream* out) { *out << leave.name; }

class GridRowRefusedTest : public GridDeleteTest,
                           public ::testing::WithParamInterface<std::tuple<RefusedCell, Leave>> {};

// A row whose check refuses it as the user leaves it stays the current row,
// on the failing cell, with the keyboard on the grid; nothing is written.
TEST_P(GridRowRefusedTest, ARefusedRowStaysTheCurrentRow) {
    const auto& [cell, leave] = GetParam();
    UserDriver user(Main(), dialogs);
    forms::DbGrid* grid = OpenGrid(user, cell.route, cell.tab, cell.grid);
    ASSERT_TRUE(grid);
    ASSERT_GE(grid->RowCount(), 1) << "the grid shows no row";
    const int col = ColumnOf(*grid, QString::fromUtf8(cell.column));
    ASSERT_GE(col, 0);
    const QStringList before = EveryRow(Db());
    dialogs.clear();

    ASSERT_TRUE(UserDriver::TypeInCell(*grid, 0, QString::fromUtf8(cell.column), QString::fromUtf8(cell.typed)));
    int rowShown = -1;
    dialogs.onMessage([&](const auto&) { rowShown = grid->Row(); });
    dialogs.answer(Answer::Ok);
    leave.move(*grid, col);
    dialogs.onMessage({});

    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(" | ").toStdString();
    EXPECT_EQ(rowShown, 0) << "the message shows on the row it names";
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->Col(), col);
    EXPECT_TRUE(grid->hasFocus()) << "the keyboard stays on the grid";
    EXPECT_EQ(RowsChanged(before, EveryRow(Db())), QString());
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const char* const kUnits = "Anagrafiche > Unità immobiliari";
const char* const kUnitRecord = "Apri: UNITA' IMMOBILIARE";
const char* const kOthers = "tab:altri dati...";
const char* const kCategories = "Apri: CATEGORIA CATASTALE";
const char* const kTree = "Anagrafiche > Vista ad albero per... > Condominio";
const char* const kUnitValue = "Palazzina A scala A interno 1: 250";

const RefusedCell kRefused[] = {
    {"UnitsPerStaircase", {kUnits}, "", "dbgUnitàImmobiliare", "Possesso (%)", "200"},
    {"Owners", {kUnits, kUnitRecord}, "", "dbgProprietario", "Possesso (%)", "200"},
    {"Staircases", {"Anagrafiche > Palazzine"}, "", "dbgScala", "Scala", " "},
    {"SupplierBands", {"Acqua > Fornitore"}, "Fasce", "dbgFascia", "Fascia", " "},
    {"SupplierFees", {"Acqua > Fornitore"}, "Canoni", "dbgCanone", "Canone", " "},
    {"DefaultBands", {"Acqua > Impostazioni > Fasce"}, "", "dbgData", "Fascia", " "},
    {"DefaultFees", {"Acqua > Impostazioni > Canoni"}, "", "dbgData", "Canone", " "},
    {"UnitMeters", {"Acqua > Misuratori delle unità immobiliari"}, "", "dbgData", "Numero di cifre intere", "0"},
    {"Commitments", {"Acqua > Impegni minimi"}, "", "dbgData", "Impegno minimo", "1-2"},
    {"MillesimalValues", {kTree, kUnitValue}, "", "dbgData", "Valore millesimale", "1-2"},
    {"MillesimalTables", {kTree, kUnitValue, "Apri: TABELLE MILLESIMALI"}, "", "dbgData", "Tabella millesimale", " "},
    {"CadastralCategories", {kUnits, kUnitRecord, kOthers, kCategories}, "", "dbgData", "Categoria catastale", " "},
    {"CadastralGroups", {kUnits, kUnitRecord, kOthers, kCategories, "Apri: GRUPPO CATASTALE"}, "", "dbgData",
     "Gruppo catastale", " "},
};

const Leave kLeaves[] = {
    {"Down", [](forms::DbGrid&, int) { gridtyping::Key(Qt::Key_Down); }},
    {"ClickOnTheNextRow", [](forms::DbGrid& grid, int col) { gridtyping::ClickCell(grid, 1, col); }},
};

INSTANTIATE_TEST_SUITE_P(Grids, GridRowRefusedTest,
                         ::testing::Combine(::testing::ValuesIn(kRefused), ::testing::ValuesIn(kLeaves)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// After a band is deleted in the default bands' grid, the header names the
// band now current and the position caption counts the bands that are left.
struct Deleted {
    const char* name;
    bool last;  // the last band, else the first
};

void PrintTo(const Deleted& deleted, std::ostream* out) { *out << deleted.name; }

class WhatIsLeftTest : public GridDeleteTest, public ::testing::WithParamInterface<Deleted> {};

TEST_P(WhatIsLeftTest, AfterADeleteTheWindowShowsWhatIsLeft) {
    UserDriver user(Main(), dialogs);
    data::DataForm& window = OpenWindow(user, kGrids[3]);
    forms::DbGrid* grid = UserDriver::Grid(window, QStringLiteral("dbgData"));
    ASSERT_TRUE(grid);
    const int rows = grid->RowCount();
    ASSERT_GE(rows, 2);
    const int col = grid->Columns(QStringLiteral("Fascia"))->ColIndex();
    const int deleted = GetParam().last ? rows - 1 : 0;
    const int current = GetParam().last ? rows - 2 : 0;
    const QString gone = grid->CellText(deleted, col);
    const QString left = grid->CellText(GetParam().last ? rows - 2 : 1, col);

    ASSERT_TRUE(UserDriver::ClickRowHeader(*grid, deleted));
    ASSERT_TRUE(window.lblTestata()->text().contains(gone)) << window.lblTestata()->text().toStdString();
    dialogs.answer(Answer::Yes);
    UserDriver::Key(Qt::Key_Delete);

    ASSERT_EQ(grid->RowCount(), rows - 1);
    EXPECT_EQ(grid->Row(), current);
    EXPECT_TRUE(window.lblTestata()->text().contains(left)) << window.lblTestata()->text().toStdString();
    EXPECT_FALSE(window.lblTestata()->text().contains(gone)) << window.lblTestata()->text().toStdString();
    const QString position = QStringLiteral("(%1 di %2)").arg(current + 1).arg(rows - 1);
    EXPECT_TRUE(window.Data()->Caption().endsWith(position)) << window.Data()->Caption().toStdString();
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Bands, WhatIsLeftTest,
                         ::testing::Values(Deleted{"TheFirst", false}, Deleted{"TheLast", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text cell of a grid, the way a user reaches it, and the field its row
// writes it to.
struct LongCell {
    const char* name;
    std::vector<const char*> route;
    const char* tab;
    const char* grid;
    const char* column;  // its caption
    const char* table;
    const char* field;
    // The new-condominium wizard's step the grid shows on, 0 for a data
    // window's grid; the wizard writes its rows when "Fine" is clicked.
    int wizardStep = 0;
};

void PrintTo(const LongCell& cell, std::ostream* out) { *out << cell.name; }

// The seeded windows, their rows complete: the default bands and fees with
// a cost, a location, a reading of the general meter with every unit
// meter's value and an invoice.
class GridCellLengthTest : public GridDeleteTest, public ::testing::WithParamInterface<LongCell> {
protected:
    GridCellLengthTest() {
        Db().Execute(QStringLiteral("UPDATE [Hyd_Fascia (default)] SET [Costo fascia] = 1;"));
        Db().Execute(QStringLiteral("UPDATE [Hyd_Canone (default)] SET [Costo canone] = 1;"));
        Insert(QStringLiteral("Hyd_Ambiente"), {QStringLiteral("Ambiente")}, {dao::Variant(QStringLiteral("Cantina"))});
        const QString meter = First(QStringLiteral("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale];"));
        const QString reading = Insert(QStringLiteral("Hyd_Lettura"),
                                       {QStringLiteral("Id Misuratore generale"), QStringLiteral("Lettura"),
                                        QStringLiteral("Data"), QStringLiteral("Costo del servizio")},
                                       {dao::Variant(meter.toInt()), dao::Variant(QStringLiteral("Lettura 1")),
                                        dao::Variant(QDate(2026, 1, 10)), dao::Variant(10.0)});
        Db().Execute(QStringLiteral("INSERT INTO [Hyd_Consumo] ([Id Lettura], [Id Misuratore], [Lettura attuale]) "
                                    "SELECT %1, [Id Misuratore], 100 FROM [Hyd_Misuratore];")
                         .arg(reading));
        Insert(QStringLiteral("Hyd_Fattura"),
               {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Lettura"), QStringLiteral("Fattura"),
                QStringLiteral("Data emissione"), QStringLiteral("Importo")},
               {dao::Variant(meter.toInt()), dao::Variant(reading.toInt()), dao::Variant(QStringLiteral("F-1")),
                dao::Variant(QDate(2026, 1, 5)), dao::Variant(100.0)});
    }

    // The length the database declares for the field.
    int Size(const QString& table, const QString& field) const {
        const dao::TableDef& def = Db().TableDefs()[table];
        const int index = def.FieldIndex(field);
        return index < 0 ? 0 : def.Fields[std::size_t(index)].Size;
    }

    // Typing past the length into row 0's cell stops there, a paste into the
    // full cell says that nothing went in, a paste over it is fitted and the
    // status line says so. The fitted text, which the cell holds.
    QString FillPastTheLength(forms::DbGrid& grid, const QString& caption, int length) {
        EXPECT_TRUE(UserDriver::TypeInCell(grid, 0, caption, QString(length + 5, QLatin1Char('W'))));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor) {
            ADD_FAILURE() << "no cell editor has the keyboard";
            return {};
        }
        EXPECT_EQ(editor->text(), QString(length, QLatin1Char('W')));
        QApplication::clipboard()->setText(QStringLiteral("XYZ"));
        UserDriver::Key(Qt::Key_End);
        UserDriver::Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(editor->text(), QString(length, QLatin1Char('W')));
        EXPECT_EQ(Main().StatusMessage(), QStringLiteral("Testo troppo lungo: nessun carattere inserito"));
        const QString fitted(length, QLatin1Char('P'));
        gridtyping::PasteOver(editor, fitted + QStringLiteral("PPPPPPPPPP"));
        EXPECT_EQ(editor->text(), fitted);
        EXPECT_EQ(Main().StatusMessage(), QStringLiteral("Testo troppo lungo: inseriti i primi %1 caratteri").arg(length));
        return fitted;
    }

    // The wizard opened from its menu item and walked to the step of the
    // grid, the staircase row A/A of one unit typed; the cell is filled past
    // its length, then "Fine" writes the new condominium.
    QString FillInTheWizard(UserDriver& user, const LongCell& cell, int length) {
        QString fitted;
        bool shown = false;
        UserDriver::WhenShown<water::frmHydWizard>([&](water::frmHydWizard& wizard) {
            shown = true;
            if (!wizard.txtCognome->isReadOnly()) UserDriver::Type(wizard.txtCognome, QStringLiteral("Verdi"));
            UserDriver::Click(wizard.cmdAvanti);
            const std::pair<QLineEdit*, const char*> boxes[] = {
                {wizard.txtCodiceCondominio, "NUOVO"}, {wizard.txtCondominio, "Condominio Po"},
                {wizard.txtIndirizzo, "Via Po 2"},     {wizard.txtComune, "Torino"},
                {wizard.txtProvincia, "TO"},           {wizard.txtCAP, "10100"},
                {wizard.txtStato, "ITALIA"}};
            for (const auto& [box, text] : boxes) UserDriver::Type(box, QString::fromUtf8(text));
            UserDriver::Click(wizard.cmdAvanti);
            gridtyping::TypeKeys(*wizard.dbgScale, 0, water::ColPalazzina, QStringLiteral("a\ta\t1\n"));
            if (cell.wizardStep > 2) UserDriver::Click(wizard.cmdAvanti);
            if (wizard.CurrentStep() == cell.wizardStep) {
                fitted = FillPastTheLength(*UserDriver::Grid(wizard), QString::fromUtf8(cell.column), length);
                UserDriver::Key(Qt::Key_Return);
                for (int step = cell.wizardStep; step < 4; ++step) UserDriver::Click(wizard.cmdAvanti);
                dialogs.answer(Answer::Yes);
                UserDriver::Click(wizard.cmdFine);
            }
            EXPECT_TRUE(wizard.Ok_NuovoCondominio) << "on step " << wizard.CurrentStep() << ": "
                                                   << Main().StatusMessage().toStdString();
            if (wizard.isVisible()) UserDriver::Click(wizard.cmdAnnulla);
        });
        EXPECT_TRUE(user.Menu(QStringLiteral("Principale > Nuovo condominio")));
        EXPECT_TRUE(shown);
        return fitted;
    }
};

// A cell stops typing at the length of its field and fits a paste to it,
// and the row is written with no box from the engine: a data window's when
// the row is left, the wizard's with the new condominium.
TEST_P(GridCellLengthTest, ACellTakesWhatItsFieldHolds) {
    const LongCell& cell = GetParam();
    const QString table = QString::fromUtf8(cell.table);
    const QString field = QString::fromUtf8(cell.field);
    const QString caption = QString::fromUtf8(cell.column);
    const int length = Size(table, field);
    ASSERT_GT(length, 0);
    UserDriver user(Main(), dialogs);
    QString fitted;
    if (cell.wizardStep) {
        fitted = FillInTheWizard(user, cell, length);
    } else {
        forms::DbGrid* grid = OpenGrid(user, cell.route, cell.tab, cell.grid);
        ASSERT_TRUE(grid);
        ASSERT_GE(grid->RowCount(), 1) << "the grid shows no row";
        const int col = ColumnOf(*grid, caption);
        ASSERT_GE(col, 0);
        // A grid its window fills itself names the field of every column a user types into.
        for (forms::GridColumn* column : grid->AllColumns()) {
            if (grid->DataMode() == 0 || !column->Visible() || column->Locked() || column->CheckBox()) continue;
            EXPECT_FALSE(column->WrittenTo().isEmpty()) << "column \"" << column->Caption().toStdString() << "\" names no field";
        }
        dialogs.clear();
        fitted = FillPastTheLength(*grid, caption, length);
        gridtyping::ClickCell(*grid, 1, col);
    }

    QStringList boxes = dialogs.messages();
    boxes.removeAll(water::kWizardConfirm);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(Count(table, QStringLiteral("[%1] = '%2'").arg(field, fitted)), 1);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const LongCell kLongCells[] = {
    {"UnitsInterno", {kUnits}, "", "dbgUnitàImmobiliare", "Interno", "Ana_Unità immobiliare", "Interno"},
    {"UnitsSurname", {kUnits}, "", "dbgUnitàImmobiliare", "Cognome", "Ana_Anagrafica", "Cognome"},
    {"OwnersSurname", {kUnits, kUnitRecord}, "", "dbgProprietario", "Cognome", "Ana_Anagrafica", "Cognome"},
    {"StaircaseCodes", {"Anagrafiche > Palazzine"}, "", "dbgScala", "Codice", "Ana_Scala", "Codice scala"},
    {"SupplierBands", {"Acqua > Fornitore"}, "Fasce", "dbgFascia", "Nota", "Hyd_Fascia", "Nota"},
    {"SupplierFees", {"Acqua > Fornitore"}, "Canoni", "dbgCanone", "Canone", "Hyd_Canone", "Canone"},
    {"DefaultBands", {"Acqua > Impostazioni > Fasce"}, "", "dbgData", "Fascia", "Hyd_Fascia (default)", "Fascia"},
    {"DefaultFees", {"Acqua > Impostazioni > Canoni"}, "", "dbgData", "Canone", "Hyd_Canone (default)", "Canone"},
    {"Locations", {"Acqua > Impostazioni > Ambienti"}, "", "dbgData", "Ambiente", "Hyd_Ambiente", "Ambiente"},
    {"UnitMeters", {"Acqua > Misuratori delle unità immobiliari"}, "", "dbgData", "Matricola", "Hyd_Misuratore",
     "Matricola"},
    {"Commitments", {"Acqua > Impegni minimi"}, "", "dbgData", "Nota", "Hyd_Impegno minimo", "Nota"},
    {"Consumptions", {"Acqua > Lettura dei consumi"}, "", "dbgConsumo", "Nota", "Hyd_Consumo", "Nota"},
    {"ReadingInvoices", {"Acqua > Lettura dei consumi"}, "Fatture di riferimento", "dbgFatturaRiferimento",
     "Numero fattura", "Hyd_Fattura", "Numero fattura"},
    {"MillesimalTables", {kTree, kUnitValue, "Apri: TABELLE MILLESIMALI"}, "", "dbgData", "Tabella millesimale",
     "Ana_Tabella millesimale", "Tabella millesimale"},
    {"CadastralCategories", {kUnits, kUnitRecord, kOthers, kCategories}, "", "dbgData", "Categoria catastale",
     "Ana_Categoria catastale", "Categoria catastale"},
    {"CadastralGroups", {kUnits, kUnitRecord, kOthers, kCategories, "Apri: GRUPPO CATASTALE"}, "", "dbgData",
     "Gruppo catastale", "Ana_Gruppo catastale", "Gruppo catastale"},
    {"WizardBuildingCodes", {}, "", "", "Palazzina", "Ana_Palazzina", "Codice palazzina", 2},
    {"WizardStaircaseCodes", {}, "", "", "Scala", "Ana_Scala", "Codice scala", 2},
    {"WizardUnitsName", {}, "", "", "Nome", "Ana_Anagrafica", "Nome", 3},
};

INSTANTIATE_TEST_SUITE_P(Grids, GridCellLengthTest, ::testing::ValuesIn(kLongCells),
                         [](const auto& info) { return std::string(info.param.name); });

// Text typed into a drop-down cell of a row, and how the window answers it
// when the row is left: its own message, or the text taken as a new entry.
struct TypedEntry {
    const char* name;
    std::vector<const char*> route;  // as OpenGrid takes it
    const char* grid;
    const char* column;  // its caption
    bool newRow;         // typed on the new-row line, else on the first row
    const char* keys;    // typed from that cell on
    const char* entry;   // clicked in the list after the keys, "" for none
    const char* message;  // the window's message, "" when the text is taken
    const char* taken;    // a condition on the database that holds once the text is taken
};

void PrintTo(const TypedEntry& c, std::ostream* out) { *out << c.name; }

class TypedEntryTest : public GridDeleteTest, public ::testing::WithParamInterface<TypedEntry> {};

// A column whose value is an entry of its list answers text typed and not
// picked there with the window's message, once, on the row and the cell it
// names, and nothing is written; where typed text names a new unit or person
// the row is written with it.
TEST_P(TypedEntryTest, TheWindowAnswersTextNotInTheList) {
    const TypedEntry& c = GetParam();
    UserDriver user(Main(), dialogs);
    forms::DbGrid* grid = OpenGrid(user, c.route, "", c.grid);
    ASSERT_TRUE(grid);
    ASSERT_GE(grid->RowCount(), c.newRow ? 1 : 2) << "no other row to click";
    const int row = c.newRow ? grid->RowCount() : 0;
    const int col = ColumnOf(*grid, QString::fromUtf8(c.column));
    ASSERT_GE(col, 0);
    const QStringList before = EveryRow(Db());
    dialogs.clear();

    ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QString::fromUtf8(c.column), QString::fromUtf8(c.keys)));
    if (*c.entry) gridtyping::ClickListEntry(QString::fromUtf8(c.entry));
    if (gridtyping::OpenList()) gridtyping::Key(Qt::Key_Return);  // closes the list: the text stays as typed
    gridtyping::Key(Qt::Key_Return);
    const bool refused = *c.message;
    int rowShown = -1;
    dialogs.onMessage([&](const auto&) { rowShown = grid->Row(); });
    if (refused) dialogs.answer(Answer::Ok);
    gridtyping::ClickCell(*grid, c.newRow ? 0 : 1, col);
    dialogs.onMessage({});

    if (refused) {
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(rowShown, row) << "the message shows on the row it names";
        EXPECT_EQ(grid->Row(), row);
        EXPECT_EQ(grid->Col(), col);
        EXPECT_TRUE(grid->DataChanged()) << "the row stays as typed";
        EXPECT_EQ(RowsChanged(before, EveryRow(Db())), QString());
    } else {
        EXPECT_EQ(dialogs.messages(), QStringList{});
        EXPECT_FALSE(grid->DataChanged());
        EXPECT_EQ(First(QStringLiteral("SELECT Count(*) FROM ") + QString::fromUtf8(c.taken) + QStringLiteral(";")), "1");
    }
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const char* const kGeneralMeter = "Acqua > Misuratore generale";
const char* const kUnitMeters = "Acqua > Misuratori delle unità immobiliari";

const TypedEntry kTypedEntries[] = {
    {"GeneralMeterStaircasePrefix", {kGeneralMeter}, "dbgMisuratoreScala", "Scala", true, "AA", "",
     "La voce digitata nell'elenco SCALA non esiste", ""},
    {"GeneralMeterStaircaseNoEntry", {kGeneralMeter}, "dbgMisuratoreScala", "Scala", true, "ZZ", "",
     "La voce digitata nell'elenco SCALA non esiste", ""},
    {"GeneralMeterStaircaseServedAlready", {kGeneralMeter}, "dbgMisuratoreScala", "Scala", true, "AA",
     "AA - Palazzina A/Scala A", "La SCALA  -> AA - Palazzina A/Scala A  <-   è già presente", ""},
    {"UnitMeterInterno", {kUnitMeters}, "dbgData", "Interno", true, "ZZ", "",
     "La voce digitata nell'elenco INTERNO non esiste", ""},
    {"UnitMeterUbicazione", {kUnitMeters}, "dbgData", "Ubicazione", false, "ZZ", "",
     "La voce digitata nell'elenco UBICAZIONE non esiste", ""},
    {"CadastralCategoryGruppo", {kUnits, kUnitRecord, kOthers, kCategories}, "dbgData", "Gruppo", true, "ZZ\t3\tVilla",
     "", "La voce digitata nell'elenco GRUPPO non esiste", ""},
    {"UnitsPerStaircaseNewUnitAndPerson", {kUnits}, "dbgUnitàImmobiliare", "Interno", true, "9\tBruni", "", "",
     "[Ana_Unità immobiliare] INNER JOIN ([Ana_Proprietario] INNER JOIN [Ana_Anagrafica] ON "
     "[Ana_Proprietario].[Id Anagrafica] = [Ana_Anagrafica].[Id Anagrafica]) ON [Ana_Unità immobiliare].[Id Unità "
     "immobiliare] = [Ana_Proprietario].[Id Unità immobiliare] WHERE [Interno] = '9' AND [Cognome] = 'Bruni'"},
    {"OwnersNewPerson", {kUnits, kUnitRecord}, "dbgProprietario", "Cognome", true, "Bruni", "", "",
     "[Ana_Proprietario] INNER JOIN [Ana_Anagrafica] ON [Ana_Proprietario].[Id Anagrafica] = "
     "[Ana_Anagrafica].[Id Anagrafica] WHERE [Cognome] = 'Bruni'"},
};

INSTANTIATE_TEST_SUITE_P(Columns, TypedEntryTest, ::testing::ValuesIn(kTypedEntries),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
