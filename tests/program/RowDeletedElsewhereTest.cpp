#include "support/ProgramFixture.h"

#include "data/ui/DataEvents.h"
#include "data/ui/RowVanished.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"
#include "support/GridTyping.h"
#include "support/Routes.h"
#include "support/SeededRows.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"

#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A grid's row typed in (and a list entry clicked) and left pending; in
// another window, reached from its menu (and a click on its grid's first
// row), a record is deleted with Elimina (or the row with Canc on its row
// selector) and Sì; then the grid's window chosen again in "Finestra", what
// it shows answered OK.
struct Steps {
    std::vector<const char*> route;  // to the grid's window
    const char* grid;
    const char* column;
    int row;                         // the row typed in, -1 for the new-row line
    const char* keys;
    const char* pick;                // "" for none
    std::vector<const char*> other;  // to the window that deletes
    const char* otherGrid;           // "" for none
    const char* otherColumn;         // "" for Canc on the row selector
    int yes;
};

// The seeded condominium with a reading of its general meter, every unit
// meter's value 100 in it and the invoice "F-1" of 100 linked to it; the
// millesimal table "GEN" with the value 250 for the first unit; the location
// "Garage", which no meter stores, and the person "Abate Ugo", tied to no
// unit; then the rows a case writes beside them.
class DeletedElsewhereFixture : public ProgramFixture {
protected:
    explicit DeletedElsewhereFixture(void (*seed)(const ProgramFixture&) = nullptr) {
        SeedCondominium();
        Load();
        const QString reading = AddReading(*this);
        AddReadingInvoice(*this, reading);
        AddConsumptions(*this, reading);
        AddMillesimalValue(*this);
        Insert(QStringLiteral("Hyd_Ambiente"), {QStringLiteral("Ambiente")}, {dao::Variant(QStringLiteral("Garage"))});
        Insert(QStringLiteral("Ana_Anagrafica"),
               {QStringLiteral("Id Condominio"), QStringLiteral("Cognome"), QStringLiteral("Nome"),
                QStringLiteral("Nominativo")},
               {dao::Variant(First(QStringLiteral("SELECT [Id Condominio] FROM [Ana_Condominio];")).toInt()),
                dao::Variant(QStringLiteral("Abate")), dao::Variant(QStringLiteral("Ugo")),
                dao::Variant(QStringLiteral("Abate Ugo"))});
        if (seed) seed(*this);
        Start();
        dialogs.clear();
    }

    // The steps; the boxes shown before the user is back are counted in `before`.
    void TypeThenDeleteElsewhere(const Steps& s) {
        UserDriver user(Main(), dialogs);
        window = Reach(Main(), user, s.route);
        ASSERT_TRUE(window);
        grid = UserDriver::Grid(*window, QString::fromUtf8(s.grid));
        ASSERT_TRUE(grid);
        const QString caption = window->windowTitle();
        row = s.row < 0 ? grid->RowCount() : s.row;
        ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QString::fromUtf8(s.column), QString::fromUtf8(s.keys)));
        if (*s.pick) gridtyping::ClickListEntry(QString::fromUtf8(s.pick));
        ASSERT_TRUE(grid->DataChanged());

        QWidget* other = Reach(Main(), user, s.other);
        ASSERT_TRUE(other);
        ASSERT_NE(other, window);
        forms::DbGrid* deleting = *s.otherGrid ? UserDriver::Grid(*other, QString::fromUtf8(s.otherGrid)) : nullptr;
        ASSERT_EQ(deleting != nullptr, *s.otherGrid != '\0');
        const bool byRow = deleting && !*s.otherColumn;
        if (deleting) {
            ASSERT_TRUE(byRow ? UserDriver::ClickRowHeader(*deleting, 0)
                              : UserDriver::ClickCell(*deleting, 0, QString::fromUtf8(s.otherColumn)));
        }
        for (int i = 0; i < s.yes; ++i) dialogs.answer(dialogs::Answer::Yes);
        if (byRow) {
            UserDriver::Key(Qt::Key_Delete);
        } else {
            ASSERT_TRUE(user.Menu(QStringLiteral("Record > Elimina")));
        }
        ASSERT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
        before = dialogs.messages().size();

        dialogs.answer(dialogs::Answer::Ok);
        ASSERT_TRUE(user.Window(caption));
        EXPECT_EQ(Main().ActiveForm(), window);
    }

    QWidget* window = nullptr;
    forms::DbGrid* grid = nullptr;
    int row = 0;
    qsizetype before = 0;
};

// The record a grid's row stands for, deleted elsewhere.
struct DeletedElsewhere {
    const char* name;
    Steps steps;  // typed in the first row
    int rowsLeft;                          // the rows the grid shows afterwards
    const char* firstShown;                // what the first row's cell shows then, as stored
};

void PrintTo(const DeletedElsewhere& c, std::ostream* out) { *out << c.name; }

class RowDeletedElsewhereTest : public ::testing::Test,
                                public DeletedElsewhereFixture,
                                public ::testing::WithParamInterface<DeletedElsewhere> {};

// The user is told once, the row is dropped and the grid shows what is
// stored: no engine error box, whatever is answered, and nothing pending.
TEST_P(RowDeletedElsewhereTest, TheRowIsDroppedAndTheGridReadAgain) {
    const DeletedElsewhere& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(TypeThenDeleteElsewhere(c.steps));
    EXPECT_EQ(dialogs.messages().last(), data::kRigaNonPiuPresente);
    EXPECT_FALSE(grid->DataChanged());
    ASSERT_EQ(grid->RowCount(), c.rowsLeft);
    if (c.rowsLeft > 0) {
        EXPECT_EQ(grid->CellText(0, grid->Columns(QString::fromUtf8(c.steps.column))->ColIndex()),
                  QString::fromUtf8(c.firstShown));
    }
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const DeletedElsewhere kDeletedElsewhere[] = {
    // The first unit meter of staircase A, deleted in the unit meters' window.
    {"Consumptions",
     {{"Acqua > Lettura dei consumi"}, "dbgConsumo", "Lettura attuale", 0, "1", "",
      {"Acqua > Misuratori delle unità immobiliari"}, "dbgData", "Matricola", 1},
     1, "100"},
    // The linked invoice, deleted in the invoices' window.
    {"ReadingInvoices",
     {{"Acqua > Lettura dei consumi", "tab:Fatture di riferimento"}, "dbgFatturaRiferimento", "Importo", 0, "120", "",
      {"Acqua > Fatture"}, "", "", 1},
     0, ""},
    // The first unit of staircase A, with its meter, deleted in its unit record.
    {"UnitMeters",
     {{"Acqua > Misuratori delle unità immobiliari"}, "dbgData", "Matricola", 0, "M1", "",
      {"Anagrafiche > Unità immobiliari", "Apri: UNITA' IMMOBILIARE"}, "", "", 1},
     1, ""},
    // The first unit of staircase A, deleted in its unit record.
    {"MillesimalValues",
     {{"Anagrafiche > Vista ad albero per... > Condominio", "Palazzina A scala A interno 1: 250"}, "dbgData",
      "Valore millesimale", 0, "5", "", {"Anagrafiche > Unità immobiliari", "Apri: UNITA' IMMOBILIARE"}, "", "", 1},
     1, "0"},
};

INSTANTIATE_TEST_SUITE_P(Grids, RowDeletedElsewhereTest, ::testing::ValuesIn(kDeletedElsewhere),
                         [](const auto& info) { return std::string(info.param.name); });

// A record a grid's row refers to, deleted elsewhere: the window's own
// record, or an entry picked from a cell's list.
struct ReferenceGone {
    const char* name;
    Steps steps;
    QString message;     // the one box the user sees back on the grid
    bool pending;        // the row stays as typed (else it is let go)
    const char* shown;   // what the cell shows then, "" not looked at
    const char* stored;  // a query over what is stored afterwards
    const char* answer;  // and its answer
    void (*seed)(const ProgramFixture&) = nullptr;  // rows the case needs beside the fixture's
};

void PrintTo(const ReferenceGone& c, std::ostream* out) { *out << c.name; }

QString NotInList(const char* list) {
    return QStringLiteral("La voce digitata nell'elenco ") + QString::fromUtf8(list) + QStringLiteral(" non esiste");
}

class ReferenceGoneTest : public ::testing::Test,
                          public DeletedElsewhereFixture,
                          public ::testing::WithParamInterface<ReferenceGone> {
protected:
    ReferenceGoneTest() : DeletedElsewhereFixture(GetParam().seed) {}
};

// "Abate Ugo" the first unit's second owner, with no share: its tie comes
// after the first owner's, in the unit's record and in the units' list, and
// the list deletes the first one alone.
void AbateSecondOwnerOfTheFirstUnit(const ProgramFixture& program) {
    const auto id = [&](const char* sql) { return dao::Variant(program.First(QString::fromUtf8(sql)).toInt()); };
    program.Insert(QStringLiteral("Ana_Proprietario"),
                   {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Anagrafica"),
                    QStringLiteral("Codice proprietario"), QStringLiteral("Proprietario"), QStringLiteral("Residente"),
                    QStringLiteral("Percentuale di possesso")},
                   {id("SELECT Min([Id Unità immobiliare]) FROM [Ana_Unità immobiliare];"),
                    id("SELECT [Id Anagrafica] FROM Ana_Anagrafica WHERE Cognome = 'Abate';"), dao::Variant(2),
                    dao::Variant(true), dao::Variant(false), dao::Variant(0)});
}

// One plain box and no engine error, whatever the record gone; the row is
// let go and the window shows what is stored, or the row stays as the user
// typed it with the entry's name, refused until another is picked.
TEST_P(ReferenceGoneTest, OnePlainBoxAndNothingWrittenOntoTheRecordGone) {
    const ReferenceGone& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(TypeThenDeleteElsewhere(c.steps));
    EXPECT_EQ(dialogs.messages().mid(before), QStringList{c.message});
    EXPECT_EQ(grid->DataChanged(), c.pending);
    if (*c.shown) {
        EXPECT_EQ(grid->CellText(row, grid->Columns(QString::fromUtf8(c.steps.column))->ColIndex()),
                  QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(First(QString::fromUtf8(c.stored)), QString::fromUtf8(c.answer));
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const ReferenceGone kReferenceGone[] = {
    // The general meter deleted, and its reading with it.
    {"ReadingUnderAConsumptionRow",
     {{"Acqua > Lettura dei consumi"}, "dbgConsumo", "Lettura attuale", 0, "150", "", {"Acqua > Misuratore generale"},
      "", "", 1},
     data::kRecordNonPiuPresente, false, "", "SELECT Count(*) FROM [Hyd_Consumo];", "0"},
    // A new invoice typed on the reading's linked invoices.
    {"ReadingUnderALinkedInvoiceRow",
     {{"Acqua > Lettura dei consumi", "tab:Fatture di riferimento"}, "dbgFatturaRiferimento", "Importo", -1, "120", "",
      {"Acqua > Misuratore generale"}, "", "", 1},
     data::kRecordNonPiuPresente, false, "", "SELECT Count(*) FROM [Hyd_Fattura];", "0"},
    // The location picked for the first unit meter, deleted in the locations' list.
    {"LocationUnderAUnitMeterRow",
     {{"Acqua > Misuratori delle unità immobiliari"}, "dbgData", "Ubicazione", 0, "Ga", "Garage",
      {"Acqua > Impostazioni > Ambienti"}, "", "", 1},
     NotInList("UBICAZIONE"), true, "Garage", "SELECT Count(*) FROM [Hyd_Misuratore] WHERE [Id Ambiente] Is Not Null;",
     "0"},
    // The person picked as the first unit's owner, deleted in the persons' window.
    {"PersonUnderAUnitRow",
     {{"Anagrafiche > Unità immobiliari"}, "dbgUnitàImmobiliare", "Cognome", 0, "Ab", "Abate",
      {"Anagrafiche > Proprietari/inquilini"}, "", "", 1},
     NotInList("COGNOME"), true, "Abate", "SELECT Count(*) FROM [Ana_Anagrafica] WHERE [Cognome] = 'Abate';", "0"},
    // The millesimal table of the value typed, deleted in the tables' window.
    {"MillesimalTableUnderAValueRow",
     {{"Anagrafiche > Vista ad albero per... > Condominio", "Palazzina A scala A interno 1: 250"}, "dbgData",
      "Valore millesimale", 0, "5", "", {"Anagrafiche > Vista ad albero per... > Condominio", "Tabelle millesimali"}, "",
      "", 1},
     data::kRigaNonPiuPresente, false, "", "SELECT Count(*) FROM [Ana_Millesimo];", "0"},
    // The staircase picked on the general meter's new row, deleted in the buildings' staircases grid.
    {"StaircaseUnderAGeneralMeterRow",
     {{"Acqua > Misuratore generale"}, "dbgMisuratoreScala", "Scala", -1, "AA", "AA - Palazzina A/Scala A",
      {"Anagrafiche > Palazzine"}, "dbgScala", "", 1},
     NotInList("SCALA"), true, "AA - Palazzina A/Scala A",
     "SELECT Count(*) FROM [Hyd_Misuratore generale/Scala] WHERE [Id Scala] NOT IN (SELECT [Id Scala] FROM Ana_Scala);",
     "0"},
    // The unit whose owner is typed in its record, deleted in the units' list.
    {"UnitUnderAnOwnerRow",
     {{"Anagrafiche > Unità immobiliari", "Apri: UNITA' IMMOBILIARE"}, "dbgProprietario", "Possesso (%)", 0, "50", "",
      {"Anagrafiche > Unità immobiliari"}, "dbgUnitàImmobiliare", "", 1},
     data::kRecordNonPiuPresente, false, "", "SELECT Count(*) FROM [Ana_Proprietario] WHERE [Percentuale di possesso] = 50;",
     "0"},
    // The first owner's tie, whose share is typed in the unit's record, deleted alone in the units' list.
    {"TieUnderAnOwnerRow",
     {{"Anagrafiche > Unità immobiliari", "Apri: UNITA' IMMOBILIARE"}, "dbgProprietario", "Possesso (%)", 0, "50", "",
      {"Anagrafiche > Unità immobiliari"}, "dbgUnitàImmobiliare", "", 1},
     data::kRigaNonPiuPresente, false, "0",
     "SELECT Count(*) FROM [Ana_Proprietario] WHERE [Percentuale di possesso] = 50;", "0",
     AbateSecondOwnerOfTheFirstUnit},
    // The staircase the units are typed in, deleted with its units.
    {"StaircaseUnderAUnitRow",
     {{"Anagrafiche > Unità immobiliari"}, "dbgUnitàImmobiliare", "Interno", 0, "9", "", {"Anagrafiche > Scale"}, "",
      "", 1},
     data::kRecordNonPiuPresente, false, "", "SELECT Count(*) FROM [Ana_Unità immobiliare] WHERE [Interno] = '9';", "0"},
};

INSTANTIATE_TEST_SUITE_P(Grids, ReferenceGoneTest, ::testing::ValuesIn(kReferenceGone),
                         [](const auto& info) { return std::string(info.param.name); });

// A grid's row typed in and left (or deleted: its row selector, Canc, Sì),
// while another copy of the program on the same data folder has deleted what
// the row stands for, or the record of the window the row belongs to.
struct GoneInAnotherCopy {
    const char* name;
    std::vector<const char*> route;  // to the grid's window
    const char* grid;
    const char* column;
    const char* shows;   // what the row shows in the column, "" for the first row
    const char* typed;   // "" deletes the row
    const char* deleted;  // what the other copy deletes
    QString message;      // the one box the user sees, empty for none
    const char* stored;   // a query over what is stored afterwards
    const char* answer;   // and its answer
    void (*seed)(const ProgramFixture&) = nullptr;
    // The statement (its start, as SQLite is given it) of the row's write at
    // which the other copy deletes, once every look-up before the write found
    // the row there; "" for before the row is left.
    const char* at = "";
};

void PrintTo(const GoneInAnotherCopy& c, std::ostream* out) { *out << c.name; }

// The other copy of the program deleting as the program starts the first
// statement on its connection whose SQL begins with `at`.
class DeletedAtStatement {
public:
    DeletedAtStatement(sqlite3* program, std::function<void()> deleting, const char* at)
        : program_(program), deleting_(std::move(deleting)), at_(at) {
        sqlite3_trace_v2(program_, SQLITE_TRACE_STMT, &Traced, this);
    }
    ~DeletedAtStatement() { sqlite3_trace_v2(program_, 0, nullptr, nullptr); }
    DeletedAtStatement(const DeletedAtStatement&) = delete;
    DeletedAtStatement& operator=(const DeletedAtStatement&) = delete;

    // The delete ran, and what it failed with.
    bool Ran() const { return ran_; }
    const std::string& Error() const { return error_; }

private:
    static int Traced(unsigned, void* context, void*, void* statement) {
        auto& self = *static_cast<DeletedAtStatement*>(context);
        if (self.ran_ || std::strncmp(static_cast<const char*>(statement), self.at_.c_str(), self.at_.size()) != 0)
            return 0;
        self.ran_ = true;
        try {
            self.deleting_();
        } catch (const std::exception& e) {
            self.error_ = e.what();
        }
        return 0;
    }

    sqlite3* program_;
    std::function<void()> deleting_;
    std::string at_;
    bool ran_ = false;
    std::string error_;
};

class GoneInAnotherCopyTest : public ::testing::Test,
                              public DeletedElsewhereFixture,
                              public ::testing::WithParamInterface<GoneInAnotherCopy> {
protected:
    GoneInAnotherCopyTest() : DeletedElsewhereFixture(GetParam().seed) {}

    // The other copy's own connection to the same database file, each statement committed.
    void DeleteInAnotherCopy(const char* sql) const {
        const std::shared_ptr<dao::Database> other = dao::Database::Open(MainDatabaseFile());
        for (const QString& statement : QString::fromUtf8(sql).split(';', Qt::SkipEmptyParts))
            if (!statement.trimmed().isEmpty()) other->Execute(statement, dao::dbFailOnError);
    }
};

void SupplierFeeSettingsAndCadastre(const ProgramFixture& program) {
    AddFee(program);
    AddCommitment(program);
    AddSettingsRows(program);
    AddCadastralCategory(program, AddCadastralGroup(program));
}

// One plain box and no engine error: the row is let go and the grid, or the
// window, shows what is stored; nothing of the row is written anywhere. The
// millesimal value, which the window writes as its unit's in its table
// whether or not it was stored, is written again.
TEST_P(GoneInAnotherCopyTest, OneAnswerForEveryGrid) {
    const GoneInAnotherCopy& c = GetParam();
    UserDriver user(Main(), dialogs);
    QWidget* window = Reach(Main(), user, c.route);
    ASSERT_TRUE(window);
    forms::DbGrid* grid = UserDriver::Grid(*window, QString::fromUtf8(c.grid));
    ASSERT_TRUE(grid);
    const forms::GridColumn* column = grid->Columns(QString::fromUtf8(c.column));
    ASSERT_TRUE(column);
    int row = 0;
    if (*c.shows) {
        for (row = 0; row < grid->RowCount() && grid->CellText(row, column->ColIndex()) != QString::fromUtf8(c.shows);)
            ++row;
        ASSERT_LT(row, grid->RowCount()) << "the grid does not show the row";
    }
    const bool deleting = !*c.typed;
    if (deleting) {
        ASSERT_TRUE(UserDriver::ClickRowHeader(*grid, row));
    } else {
        ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QString::fromUtf8(c.column), QString::fromUtf8(c.typed)));
        ASSERT_TRUE(grid->DataChanged());
    }
    std::optional<DeletedAtStatement> atTheWrite;
    if (*c.at) atTheWrite.emplace(Db().connection().handle(), [&] { DeleteInAnotherCopy(c.deleted); }, c.at);
    else ASSERT_NO_FATAL_FAILURE(DeleteInAnotherCopy(c.deleted));
    const qsizetype shown = dialogs.messages().size();

    if (deleting) dialogs.answer(dialogs::Answer::Yes);
    if (!c.message.isEmpty()) dialogs.answer(dialogs::Answer::Ok);
    if (deleting) {
        UserDriver::Key(Qt::Key_Delete);
    } else {
        ASSERT_TRUE(UserDriver::ClickCell(*grid, row == 0 ? 1 : 0, QString::fromUtf8(c.column)));
    }

    QStringList expected;
    if (deleting) expected << data::kDeletePrompt;
    if (!c.message.isEmpty()) expected << c.message;
    if (atTheWrite) {
        EXPECT_TRUE(atTheWrite->Ran()) << "the write never ran " << c.at;
        EXPECT_EQ(atTheWrite->Error(), std::string());
    }
    EXPECT_EQ(dialogs.messages().mid(shown), expected);
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_EQ(First(QString::fromUtf8(c.stored)), QString::fromUtf8(c.answer));
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const GoneInAnotherCopy kGoneInAnotherCopy[] = {
    {"StaircaseRowLeft", {"Anagrafiche > Palazzine"}, "dbgScala", "Scala", "Scala B", "Scala Z",
     "DELETE FROM Ana_Scala WHERE [Codice scala] = 'B';", data::kRigaNonPiuPresente,
     "SELECT Count(*) FROM Ana_Scala WHERE Scala = 'Scala Z';", "0"},
    {"StaircaseRowDeleted", {"Anagrafiche > Palazzine"}, "dbgScala", "Scala", "Scala B", "",
     "DELETE FROM Ana_Scala WHERE [Codice scala] = 'B';", data::kRigaNonPiuPresente, "SELECT Count(*) FROM Ana_Scala;",
     "1"},
    {"BuildingUnderAStaircaseRow", {"Anagrafiche > Palazzine"}, "dbgScala", "Scala", "Scala B", "Scala Z",
     "DELETE FROM Ana_Scala; DELETE FROM Ana_Palazzina;", data::kRecordNonPiuPresente,
     "SELECT Count(*) FROM Ana_Scala;", "0"},
    {"SupplierBandRowLeft", {"Acqua > Fornitore", "tab:Fasce"}, "dbgFascia", "Fascia", "Eccedenza", "Eccedenza Z",
     "DELETE FROM Hyd_Fascia WHERE Fascia = 'Eccedenza';", data::kRigaNonPiuPresente,
     "SELECT Count(*) FROM Hyd_Fascia WHERE Fascia = 'Eccedenza Z';", "0", SupplierFeeSettingsAndCadastre},
    {"SupplierFeeRowLeft", {"Acqua > Fornitore", "tab:Canoni"}, "dbgCanone", "Canone", "Depurazione", "Depurazione Z",
     "DELETE FROM Hyd_Canone WHERE Canone = 'Depurazione';", data::kRigaNonPiuPresente,
     "SELECT Count(*) FROM Hyd_Canone WHERE Canone = 'Depurazione Z';", "0", SupplierFeeSettingsAndCadastre},
    {"SupplierUnderAFeeRow", {"Acqua > Fornitore", "tab:Canoni"}, "dbgCanone", "Canone", "Depurazione", "Depurazione Z",
     "DELETE FROM Hyd_Canone; DELETE FROM Hyd_Fascia; DELETE FROM Hyd_Fornitore;", data::kRecordNonPiuPresente,
     "SELECT Count(*) FROM Hyd_Canone;", "0", SupplierFeeSettingsAndCadastre},
    {"GeneralMeterStaircaseRowDeleted", {"Acqua > Misuratore generale"}, "dbgMisuratoreScala", "Scala",
     "AB - Palazzina A/Scala B", "",
     "DELETE FROM [Hyd_Misuratore generale/Scala] WHERE [Id Scala] IN "
     "(SELECT [Id Scala] FROM Ana_Scala WHERE [Codice scala] = 'B');",
     data::kRigaNonPiuPresente, "SELECT Count(*) FROM [Hyd_Misuratore generale/Scala];", "1"},
    {"DefaultBandRowLeft", {"Acqua > Impostazioni > Fasce"}, "dbgData", "Fascia", "Soglia 1", "Soglia Z",
     "DELETE FROM [Hyd_Fascia (default)] WHERE Fascia = 'Soglia 1';", data::kRigaNonPiuPresente,
     "SELECT Count(*) FROM [Hyd_Fascia (default)] WHERE Fascia = 'Soglia Z';", "0", SupplierFeeSettingsAndCadastre},
    {"DefaultFeeRowLeft", {"Acqua > Impostazioni > Canoni"}, "dbgData", "Canone", "Lettura 1", "Lettura Z",
     "DELETE FROM [Hyd_Canone (default)] WHERE Canone = 'Lettura 1';", data::kRigaNonPiuPresente,
     "SELECT Count(*) FROM [Hyd_Canone (default)] WHERE Canone = 'Lettura Z';", "0", SupplierFeeSettingsAndCadastre},
    {"DefaultFeeRowDeleted", {"Acqua > Impostazioni > Canoni"}, "dbgData", "Canone", "Lettura 1", "",
     "DELETE FROM [Hyd_Canone (default)] WHERE Canone = 'Lettura 1';", data::kRigaNonPiuPresente,
     "SELECT Count(*) FROM [Hyd_Canone (default)];", "1", SupplierFeeSettingsAndCadastre},
    {"LocationRowLeft", {"Acqua > Impostazioni > Ambienti"}, "dbgData", "Ambiente", "Garage", "Garage Z",
     "DELETE FROM Hyd_Ambiente WHERE Ambiente = 'Garage';", data::kRigaNonPiuPresente,
     "SELECT Count(*) FROM Hyd_Ambiente WHERE Ambiente = 'Garage Z';", "0"},
    {"MillesimalTableRowLeft", {"Anagrafiche > Vista ad albero per... > Condominio", "Tabelle millesimali"}, "dbgData",
     "Tabella millesimale", "Generale", "Generale Z", "DELETE FROM [Ana_Tabella millesimale];", data::kRigaNonPiuPresente,
     "SELECT Count(*) FROM [Ana_Tabella millesimale];", "0"},
    {"CadastralCategoryRowLeft",
     {"Anagrafiche > Unità immobiliari", "Apri: UNITA' IMMOBILIARE", "tab:altri dati...", "Apri: CATEGORIA CATASTALE"},
     "dbgData", "Categoria catastale", "Abitazione civile", "Abitazione Z",
     "DELETE FROM [Ana_Categoria catastale] WHERE [Categoria catastale] = 'Abitazione civile';",
     data::kRigaNonPiuPresente, "SELECT Count(*) FROM [Ana_Categoria catastale] WHERE [Categoria catastale] = 'Abitazione Z';",
     "0", SupplierFeeSettingsAndCadastre},
    {"CadastralGroupRowLeft",
     {"Anagrafiche > Unità immobiliari", "Apri: UNITA' IMMOBILIARE", "tab:altri dati...", "Apri: CATEGORIA CATASTALE",
      "Apri: GRUPPO CATASTALE"},
     "dbgData", "Gruppo catastale", "Abitazioni", "Abitazioni Z",
     "DELETE FROM [Ana_Categoria catastale]; DELETE FROM [Ana_Gruppo catastale] WHERE [Gruppo catastale] = 'Abitazioni';",
     data::kRigaNonPiuPresente,
     "SELECT Count(*) FROM [Ana_Gruppo catastale] WHERE [Gruppo catastale] = 'Abitazioni Z';", "0",
     SupplierFeeSettingsAndCadastre},
    // The windows' own writers of unbound grids.
    {"UnitMeterRowLeft", {"Acqua > Misuratori delle unità immobiliari"}, "dbgData", "Matricola", "", "M9",
     "DELETE FROM Hyd_Misuratore WHERE [Id Misuratore] = (SELECT Min([Id Misuratore]) FROM Hyd_Misuratore);",
     data::kRigaNonPiuPresente, "SELECT Count(*) FROM Hyd_Misuratore WHERE Matricola = 'M9';", "0"},
    {"LinkedInvoiceRowLeft", {"Acqua > Lettura dei consumi", "tab:Fatture di riferimento"}, "dbgFatturaRiferimento",
     "Importo", "", "120", "DELETE FROM Hyd_Fattura;", data::kRigaNonPiuPresente, "SELECT Count(*) FROM Hyd_Fattura;",
     "0"},
    {"UnitRowLeft", {"Anagrafiche > Unità immobiliari"}, "dbgUnitàImmobiliare", "Interno", "", "9",
     "DELETE FROM [Ana_Unità immobiliare] WHERE [Id Unità immobiliare] = "
     "(SELECT Min([Id Unità immobiliare]) FROM [Ana_Unità immobiliare]);",
     data::kRigaNonPiuPresente, "SELECT Count(*) FROM [Ana_Unità immobiliare] WHERE Interno = '9';", "0"},
    // The row's record deleted as its write begins, after the look-ups before it found it stored.
    {"StaircaseRowLeftDeletedAtItsWrite", {"Anagrafiche > Palazzine"}, "dbgScala", "Scala", "Scala B", "Scala Z",
     "DELETE FROM Ana_Scala WHERE [Codice scala] = 'B';", data::kRigaNonPiuPresente,
     "SELECT Count(*) FROM Ana_Scala WHERE Scala = 'Scala Z';", "0", nullptr, "UPDATE \"Ana_Scala\""},
    {"UnitMeterRowLeftDeletedAtItsWrite", {"Acqua > Misuratori delle unità immobiliari"}, "dbgData", "Matricola", "",
     "M9", "DELETE FROM Hyd_Misuratore WHERE [Id Misuratore] = (SELECT Min([Id Misuratore]) FROM Hyd_Misuratore);",
     data::kRigaNonPiuPresente, "SELECT Count(*) FROM Hyd_Misuratore WHERE Matricola = 'M9';", "0", nullptr,
     "BEGIN"},
    {"MillesimalValueWrittenAgain",
     {"Anagrafiche > Vista ad albero per... > Condominio", "Palazzina A scala A interno 1: 250"}, "dbgData",
     "Valore millesimale", "", "5", "DELETE FROM Ana_Millesimo;", QString(),
     "SELECT Count(*) FROM Ana_Millesimo WHERE Valore = 5;", "1"},
};

INSTANTIATE_TEST_SUITE_P(Grids, GoneInAnotherCopyTest, ::testing::ValuesIn(kGoneInAnotherCopy),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
