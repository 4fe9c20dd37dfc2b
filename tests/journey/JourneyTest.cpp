#include "support/PdfText.h"
#include "support/ProgramFixture.h"
#include "support/XlsxReadBack.h"

#include "data/frmDatabase.h"
#include "data/ui/ReportForm.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/printer/Document.h"
#include "support/PageText.h"
#include "platform/printer/Preview.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"
#include "shell/frmMain.h"
#include "shell/frmPassword.h"
#include "water/readings/frmHydWizard.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QRegularExpression>

#include <iterator>
#include <vector>

// An administrator's year of water billing, from the first start to the
// restart after Esci, done only with the menus, the toolbar, the keyboard and
// the mouse on the real windows; the database and the printed documents are
// checked on the way. Each stage rests on the ones before it.
namespace {

using dialogs::Answer;

// The owners typed in the wizard, unit by unit in its order (building and
// staircase, then Interno); the last one is left half-typed, its surname still
// in the cell's editor when Avanti and Fine are pressed.
struct Owner {
    const char* unit;
    const char* cognome;
    const char* nome;
};
const Owner kOwners[] = {{"AA1", "Rossi", "Mario"},     {"AA2", "Bianchi", "Luca"}, {"AA3", "Verdi", "Luca"},
                         {"AB1", "Russo", "Anna"},      {"AB2", "Ferrari", "Paolo"}, {"AB3", "Esposito", "Sara"},
                         {"BA1", "Romano", "Marco"},    {"BA2", "Neri", ""}};

// The staircases as the lists name them.
const QString kAA = QStringLiteral("Palazzina A - Scala A");
const QString kAB = QStringLiteral("Palazzina A - Scala B");
const QString kBA = QStringLiteral("Palazzina B - Scala A");

// The water bill of the half year.
const QString kInvoice = QStringLiteral("200,00");

// What each unit pays for the half year, worked out by hand. Tariff: 10 m3
// committed per invoice (one invoice) at 0,50, the rest at 1,00; a fee of
// 0,20 per m3. Consumption from the two readings: AA1 12, AA2 25, AA3 0,
// AB1 8, AB2 15 (9990 -> 5 on four digits: 10000 + 5 - 9990), AB3 30, BA1 40;
// BA2 not read: left out. Bands: 10 x 0,50 = 5,00 each, plus the m3 over 10:
// 7,00 20,00 5,00 5,00 10,00 25,00 35,00 = 107,00. Fees: 2,40 5,00 0 1,60 3,00
// 6,00 8,00 = 26,00. Difference 200,00 - 133,00 = 67,00 in 7 equal parts:
// 9,57 each. Bands + fee + part:
const QString kAmounts[] = {"18,97", "34,57", "14,57", "16,17", "22,57", "40,57", "52,57"};

// The reading after the apportioned one, and what its sheet and receipts
// show: each staircase as the pages name it, with each meter's last value
// read in the staircase's order.
const QString kNextDay = QStringLiteral("10/01/2027");
struct NextSheet {
    const char* caption;
    std::vector<const char*> previous;
};
const NextSheet kNextSheet[] = {{"Palazzina A Scala A (AA)", {"112", "225", "300"}},
                                {"Palazzina A Scala B (AB)", {"408", "5", "530"}},
                                {"Palazzina B Scala A (BA)", {"640", "700"}}};

const QString kPassword = QStringLiteral("Acqua2026");

class JourneyTest : public ProgramRunTest {
protected:
    static dao::Database& Db() { return *data::DatabaseForm().Db; }
    // Each row of the query as its fields' texts put together (Null as nothing), in the query's order.
    static QStringList Column(const QString& sql) {
        QStringList values;
        for (auto rs = Db().OpenRecordset(sql); !rs->Eof(); rs->MoveNext()) {
            QString row;
            for (int field = 0; field < rs->Fields().Count(); ++field)
                if (const dao::Variant value = rs->Fields(field).Value(); !value.isNull()) row += value.toString();
            values << row;
        }
        return values;
    }

    // Stage 1: the first start finds no condominium and opens the wizard; it
    // is filled by keyboard: administrator, condominium, two buildings with
    // three staircases, eight units and their owners.
    void FirstStart(water::frmHydWizard& wizard) {
        using user = UserDriver;
        // Administrator: Tab into the short name fills it from the names.
        user::Keys(QStringLiteral("Bianchi\tAnna\t\n"));
        ASSERT_EQ(wizard.CurrentStep(), 1) << "the administrator step did not go on";
        user::Keys(QStringLiteral("c01\tCondominio Aurora\tVia Verdi 3\t\tMilano\tmi\t20100\t"));
        user::Type(UserDriver::Field(wizard, QStringLiteral("Stato")), QStringLiteral("italia"));
        user::Keys(QStringLiteral("\n"));
        ASSERT_EQ(wizard.CurrentStep(), 2) << "the condominium step did not go on";
        forms::DbGrid* staircases = UserDriver::Grid(wizard);
        ASSERT_TRUE(staircases);
        // Tab out of a new row's last column writes it and starts the next;
        // the last row is still being typed when Avanti is clicked.
        ASSERT_TRUE(user::TypeInCell(*staircases, 0, QStringLiteral("Palazzina"), QStringLiteral("a\ta\t3\t\t")));
        user::Keys(QStringLiteral("a\tb\t3\t\tb\ta\t2"));
        ASSERT_TRUE(user::Click(UserDriver::Button(wizard, QStringLiteral("Avanti >"))));
        ASSERT_EQ(wizard.CurrentStep(), 3) << "the staircase step did not go on";
        forms::DbGrid* units = UserDriver::Grid(wizard);
        ASSERT_TRUE(units);
        ASSERT_EQ(units->RowCount(), 8);
        // A click on each row's surname, the first one already current, then typing replaces it.
        int row = 0;
        for (const Owner& owner : kOwners) {
            ASSERT_TRUE(user::ClickCell(*units, row, QStringLiteral("Cognome")));
            user::Keys(QString::fromUtf8(owner.cognome));
            if (++row < 8) user::Keys(QStringLiteral("\t") + QString::fromUtf8(owner.nome) + QStringLiteral("\n"));
        }
        ASSERT_TRUE(user::Click(UserDriver::Button(wizard, QStringLiteral("Avanti >"))));
        dialogs.answer(Answer::Yes);
        ASSERT_TRUE(user::Click(UserDriver::Button(wizard, QStringLiteral("Fine"))));
    }

    void CheckFirstStart(shell::frmMain& main) {
        EXPECT_EQ(Column(QStringLiteral("SELECT [Codice condominio] FROM [Ana_Condominio]")), QStringList{"C01"});
        EXPECT_EQ(Column(QStringLiteral("SELECT [Amministratore] FROM [Ana_Amministratore]")),
                  QStringList{"Bianchi Anna"});
        EXPECT_EQ(Column(QStringLiteral("SELECT [Codice palazzina] FROM [Ana_Palazzina] ORDER BY 1")),
                  QStringList({"A", "B"}));
        EXPECT_EQ(Column(QStringLiteral("SELECT p.[Codice palazzina], s.[Codice scala] FROM [Ana_Scala] s INNER JOIN "
                                        "[Ana_Palazzina] p ON s.[Id Palazzina] = p.[Id Palazzina] ORDER BY 1, 2")),
                  QStringList({"AA", "AB", "BA"}));
        // Every owner typed, the half-typed last one too.
        const QStringList stored = Column(QStringLiteral("SELECT [Nominativo] FROM [Ana_Anagrafica]"));
        EXPECT_EQ(stored.size(), 8);
        for (const Owner& owner : kOwners)
            EXPECT_TRUE(stored.contains(QStringList({QString::fromUtf8(owner.cognome), QString::fromUtf8(owner.nome)})
                                            .join(QLatin1Char(' '))
                                            .trimmed()))
                << owner.unit << ": " << stored.join(", ").toStdString();
        EXPECT_EQ(Column(QStringLiteral("SELECT Count(*) FROM [Hyd_Misuratore]")), QStringList{"8"})
            << "a meter per unit";
        EXPECT_EQ(Column(QStringLiteral("SELECT Count(*) FROM [Hyd_Misuratore generale]")), QStringList{"1"});
        EXPECT_TRUE(main.Panel(shell::kPanelAmministratore)->text().contains(QStringLiteral("C01")));
    }

    // A tariff as a user types it: a band with a committed minimum, the band
    // of the rest, and a fee.
    struct Tariff {
        QString committed, committedCost, minimum, rest, restCost, fee, feeCost;
    };
    // The bands on the grid's new-row line: the committed one's box ticked
    // with Space, Tab out of its last column writes it and starts the next.
    static void TypeBands(forms::DbGrid& bands, const Tariff& tariff) {
        ASSERT_TRUE(UserDriver::TypeInCell(bands, bands.RowCount(), QStringLiteral("Fascia"),
                                           tariff.committed + QStringLiteral("\t") + tariff.committedCost + QStringLiteral("\t")));
        UserDriver::Key(Qt::Key_Space);
        UserDriver::Keys(QStringLiteral("\t") + tariff.minimum + QStringLiteral("\t\t\t") + tariff.rest + QStringLiteral("\t") +
                         tariff.restCost);
    }
    static void TypeFee(forms::DbGrid& fees, const Tariff& tariff) {
        ASSERT_TRUE(UserDriver::TypeInCell(fees, fees.RowCount(), QStringLiteral("Canone"),
                                           tariff.fee + QStringLiteral("\t") + tariff.feeCost));
    }
    // The stored bands (name, cost, commitment asked, minimum) and fees (name, cost), in their order.
    static void ExpectTariff(const QString& bandTable, const QString& feeTable, const QStringList& bands,
                             const QStringList& fees) {
        EXPECT_EQ(Column(QStringLiteral("SELECT Fascia, ' ', [Costo fascia], ' ', [Richiesta di impegno], ' ', "
                                        "[Impegno minimo] FROM ") +
                         bandTable + QStringLiteral(" ORDER BY Progressivo")),
                  bands)
            << bandTable.toStdString();
        EXPECT_EQ(Column(QStringLiteral("SELECT Canone, ' ', [Costo canone] FROM ") + feeTable), fees)
            << feeTable.toStdString();
    }

    // Stage 2, the supplier's tariff typed in its window: a committed band,
    // the band of the rest and a fee, then saved.
    void SupplierTariff(UserDriver& user) {
        ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Fornitore")));
        QWidget& window = user.ActiveWindow();
        const Tariff tariff{"Agevolata", "0,50", "10", "Base", "1,00", "Depurazione", "0,20"};
        ASSERT_TRUE(UserDriver::ClickTab(window, QStringLiteral("Fasce")));
        forms::DbGrid* bands = UserDriver::Grid(window, QStringLiteral("dbgFascia"));
        ASSERT_TRUE(bands);
        TypeBands(*bands, tariff);
        ASSERT_TRUE(UserDriver::ClickTab(window, QStringLiteral("Canoni")));
        forms::DbGrid* fees = UserDriver::Grid(window, QStringLiteral("dbgCanone"));
        ASSERT_TRUE(fees);
        TypeFee(*fees, tariff);
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Salva")));
        ExpectTariff(QStringLiteral("Hyd_Fascia"), QStringLiteral("Hyd_Canone"),
                     {"Agevolata 0,5 True 10", "Base 1 False "}, {"Depurazione 0,2"});
    }

    // One reading of the general meter: a new record with its day, saved, then
    // the register value of every unit meter typed staircase by staircase
    // (an empty value is a meter not read), the last row written by the save.
    void TypeReading(UserDriver& user, const QString& day, const QList<std::pair<QString, QStringList>>& values) {
        // A window without readings opens on a new one.
        if (user.CanChoose(QStringLiteral("Record > Nuovo"))) {
            ASSERT_TRUE(user.Menu(QStringLiteral("Record > Nuovo")));
        }
        QWidget& window = user.ActiveWindow();
        UserDriver::Type(UserDriver::Field(window, QStringLiteral("Data")), day);
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Salva")));
        // A reading with nothing typed yet is saved with its day alone.
        if (values.isEmpty()) return;
        forms::DbGrid* meters = UserDriver::Grid(window, QStringLiteral("dbgConsumo"));
        ASSERT_TRUE(meters);
        for (const auto& [staircase, typed] : values) {
            ASSERT_TRUE(UserDriver::Choose(UserDriver::Field(window, QStringLiteral("dbcmbScala")), staircase));
            ASSERT_EQ(meters->RowCount(), typed.size()) << staircase.toStdString();
            for (qsizetype row = 0; row < typed.size(); ++row) {
                if (!typed[row].isEmpty()) {
                    ASSERT_TRUE(UserDriver::TypeInCell(*meters, int(row), QStringLiteral("Lettura attuale"), typed[row]));
                }
            }
        }
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Salva")));
    }

    // The row of the grid whose cell under the caption reads the text; -1 when none does.
    static int RowReading(const forms::DbGrid& grid, const QString& caption, const QString& text) {
        for (int col = 0; col < grid.ColumnCount(); ++col)
            if (grid.Columns(col)->Caption() == caption)
                for (int row = 0; row < grid.RowCount(); ++row)
                    if (grid.CellText(row, col) == text) return row;
        return -1;
    }

    // Stage 2, a person with an existing surname: in the units window a new
    // row ties "Rossi Franco" to AA1, which "Rossi Mario" owns, as a tenant
    // (Space on the resident box, the owner box left empty): a new person,
    // the existing one unchanged. The tie is then deleted with the row
    // selector and Delete.
    void TenantTie(UserDriver& user) {
        const QString ties = QStringLiteral("SELECT a.Nominativo, ' ', p.Proprietario FROM Ana_Proprietario p INNER JOIN "
                                            "Ana_Anagrafica a ON a.[Id Anagrafica] = p.[Id Anagrafica] INNER JOIN "
                                            "[Ana_Unità immobiliare] u ON u.[Id Unità immobiliare] = p.[Id Unità immobiliare] "
                                            "WHERE a.Cognome = 'Rossi' AND u.[Codice unità immobiliare] = 1 ORDER BY 1");
        ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Unità immobiliari")));
        QWidget& window = user.ActiveWindow();
        forms::DbGrid* grid = UserDriver::Grid(window);
        ASSERT_TRUE(grid);
        ASSERT_TRUE(UserDriver::TypeInCell(*grid, grid->RowCount(), QStringLiteral("Interno"),
                                           QStringLiteral("1\tRossi\tFranco\t\t")));
        UserDriver::Key(Qt::Key_Space);
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Salva")));
        QStringList rossi = Column(QStringLiteral("SELECT Nominativo FROM Ana_Anagrafica WHERE Cognome = 'Rossi'"));
        rossi.sort();
        EXPECT_EQ(rossi, QStringList({"Rossi Franco", "Rossi Mario"}));
        QStringList tied = Column(ties);
        tied.sort();
        EXPECT_EQ(tied, QStringList({"Rossi Franco False", "Rossi Mario True"}));

        const int added = RowReading(*grid, QStringLiteral("Nome"), QStringLiteral("Franco"));
        ASSERT_GE(added, 0);
        ASSERT_TRUE(UserDriver::ClickRowHeader(*grid, added));
        dialogs.answer(Answer::Yes);  // delete the row
        UserDriver::Key(Qt::Key_Delete);
        EXPECT_EQ(Column(ties), QStringList{"Rossi Mario True"});
    }

    // Stage 2, the program's default tariff, kept for the suppliers created
    // later: typed in the windows of Acqua > Impostazioni, a committed band
    // and the band of the rest, then a fee.
    void DefaultTariff(UserDriver& user) {
        const Tariff tariff{"Minima", "0,40", "12", "Eccedenza", "0,90", "Fognatura", "0,15"};
        ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Impostazioni > Fasce")));
        forms::DbGrid* bands = UserDriver::Grid(user.ActiveWindow(), QStringLiteral("dbgData"));
        ASSERT_TRUE(bands);
        TypeBands(*bands, tariff);
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Salva")));
        ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Impostazioni > Canoni")));
        forms::DbGrid* fees = UserDriver::Grid(user.ActiveWindow(), QStringLiteral("dbgData"));
        ASSERT_TRUE(fees);
        TypeFee(*fees, tariff);
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Salva")));
        ExpectTariff(QStringLiteral("[Hyd_Fascia (default)]"), QStringLiteral("[Hyd_Canone (default)]"),
                     {"Minima 0,4 True 12", "Eccedenza 0,9 False "}, {"Fognatura 0,15"});
    }

    // The record of a unit of the first staircase, opened from the units
    // window with the button beside the unit's row.
    QWidget* OpenUnitRecord(UserDriver& user, const QString& interno) {
        if (!user.Menu(QStringLiteral("Anagrafiche > Unità immobiliari"))) return nullptr;
        QWidget& units = user.ActiveWindow();
        forms::DbGrid* grid = UserDriver::Grid(units);
        const int row = grid ? RowReading(*grid, QStringLiteral("Interno"), interno) : -1;
        EXPECT_GE(row, 0) << "no unit " << interno.toStdString();
        if (row < 0 || !UserDriver::ClickCell(*grid, row, QStringLiteral("Cognome"))) return nullptr;
        if (!UserDriver::Click(UserDriver::Button(units, QStringLiteral("Apri: UNITA' IMMOBILIARE")))) return nullptr;
        QWidget& record = user.ActiveWindow();
        EXPECT_NE(&record, &units) << "the unit record did not open";
        return &record;
    }

    // The ties of a unit of the first staircase: name, owner and resident
    // flags, share, start and end, by name.
    static QStringList TiesOf(int interno) {
        return Column(QStringLiteral("SELECT a.Nominativo, ' ', p.Proprietario, ' ', p.Residente, ' ', "
                                     "p.[Percentuale di possesso], ' ', p.[Data di inizio], ' ', p.[Data di fine] "
                                     "FROM (Ana_Proprietario p INNER JOIN Ana_Anagrafica a ON a.[Id Anagrafica] = "
                                     "p.[Id Anagrafica]) INNER JOIN [Ana_Unità immobiliare] u ON "
                                     "u.[Id Unità immobiliare] = p.[Id Unità immobiliare] WHERE u.Interno = %1 AND "
                                     "u.[Id Scala] = (SELECT Min([Id Scala]) FROM Ana_Scala) ORDER BY a.Nominativo")
                          .arg(interno));
    }

    // Stage 2, the unit record's owners grid: AA2 gets a second owner, the
    // shares 60 and 40; AA3 a tenant (only the resident box ticked); then AA3
    // is sold: its owner's tie ends on 31/03/2026 and the buyer's starts the
    // next day with the share left free. The units pay as before: the
    // apportionment goes by unit, not by owner.
    void UnitOwners(UserDriver& user) {
        QWidget* record = OpenUnitRecord(user, QStringLiteral("2"));
        ASSERT_TRUE(record);
        forms::DbGrid* owners = UserDriver::Grid(*record, QStringLiteral("dbgProprietario"));
        ASSERT_TRUE(owners);
        ASSERT_EQ(owners->RowCount(), 1);
        ASSERT_TRUE(UserDriver::TypeInCell(*owners, 0, QStringLiteral("Possesso (%)"), QStringLiteral("60")));
        ASSERT_TRUE(UserDriver::TypeInCell(*owners, 1, QStringLiteral("Cognome"), QStringLiteral("Bianchi\tGiulia\t\t")));
        UserDriver::Key(Qt::Key_Space);
        UserDriver::Keys(QStringLiteral("\t\t40"));
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Salva")));
        EXPECT_EQ(TiesOf(2), QStringList({"Bianchi Giulia True False 40  ", "Bianchi Luca True True 60  "}));

        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Vai al successivo")));
        ASSERT_EQ(owners->RowCount(), 1);
        ASSERT_EQ(owners->CellText(0, owners->Columns(QStringLiteral("Cognome"))->ColIndex()), QStringLiteral("Verdi"));
        ASSERT_TRUE(UserDriver::TypeInCell(*owners, 1, QStringLiteral("Cognome"), QStringLiteral("Gallo\tElena\t\t\t")));
        UserDriver::Key(Qt::Key_Space);  // Residente
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Salva")));
        EXPECT_EQ(TiesOf(3), QStringList({"Gallo Elena False True 0  ", "Verdi Luca True True 100  "}));

        const int seller = RowReading(*owners, QStringLiteral("Cognome"), QStringLiteral("Verdi"));
        ASSERT_GE(seller, 0);
        ASSERT_TRUE(UserDriver::TypeInCell(*owners, seller, QStringLiteral("Data di fine"), QStringLiteral("31/03/2026")));
        ASSERT_TRUE(UserDriver::TypeInCell(*owners, owners->RowCount(), QStringLiteral("Cognome"),
                                           QStringLiteral("Marino\tPaolo\t\t")));
        UserDriver::Key(Qt::Key_Space);
        UserDriver::Keys(QStringLiteral("\t\t\t01/04/2026"));
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Salva")));
        EXPECT_EQ(TiesOf(3), QStringList({"Gallo Elena False True 0  ", "Marino Paolo True False 100 01/04/2026 ",
                                          "Verdi Luca True True 100  31/03/2026"}));
    }

    // Stage 3: two readings half a year apart; a meter rolls over (the
    // question answered Sì), one meter is not read the second time.
    void Readings(UserDriver& user) {
        ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Lettura dei consumi")));
        TypeReading(user, QStringLiteral("10/01/2026"),
                    {{kAA, {"100", "200", "300"}}, {kAB, {"400", "9990", "500"}}, {kBA, {"600", "700"}}});
        dialogs.answer(Answer::Yes);  // 9990 -> 5: the meter went round
        TypeReading(user, QStringLiteral("10/07/2026"),
                    {{kAA, {"112", "225", "300"}}, {kAB, {"408", "5", "530"}}, {kBA, {"640", ""}}});
        EXPECT_EQ(Column(QStringLiteral("SELECT c.[Lettura attuale] FROM Hyd_Consumo c INNER JOIN Hyd_Lettura l ON "
                                        "c.[Id Lettura] = l.[Id Lettura] ORDER BY l.Data, c.[Id Misuratore]")),
                  QStringList({"100", "200", "300", "400", "9990", "500", "600", "700",
                               "112", "225", "300", "408", "5", "530", "640"}));
    }

    // Stage 3, the invoice: entered in its window, then linked to the second
    // reading from the list of the invoices not linked yet.
    void Invoice(UserDriver& user) {
        ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Fatture")));
        QWidget& invoice = user.ActiveWindow();
        if (user.CanChoose(QStringLiteral("Record > Nuovo"))) {
            ASSERT_TRUE(user.Menu(QStringLiteral("Record > Nuovo")));
        }
        UserDriver::Type(UserDriver::Field(invoice, QStringLiteral("Num fattura")), QStringLiteral("F-1"));
        UserDriver::Type(UserDriver::Field(invoice, QStringLiteral("Importo")), kInvoice);
        UserDriver::Type(UserDriver::Field(invoice, QStringLiteral("Emissione")), QStringLiteral("15/07/2026"));
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Salva")));
        ASSERT_EQ(Column(QStringLiteral("SELECT [Numero fattura], [Id Lettura] FROM Hyd_Fattura")), QStringList{"F-1"});

        ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Lettura dei consumi")));
        QWidget& reading = user.ActiveWindow();
        ASSERT_TRUE(UserDriver::ClickTab(reading, QStringLiteral("Fatture di riferimento")));
        forms::DbGrid* linked = UserDriver::Grid(reading, QStringLiteral("dbgFatturaRiferimento"));
        ASSERT_TRUE(linked);
        UserDriver::WhenShown([](QWidget& w) { return w.isModal(); }, [](QWidget& list) {
            UserDriver::Click(UserDriver::Button(list, QStringLiteral("Seleziona")));
        });
        ASSERT_TRUE(UserDriver::ClickCellButton(*linked, linked->RowCount(), QStringLiteral("Fattura")));
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Salva")));
        EXPECT_EQ(Column(QStringLiteral("SELECT f.[Numero fattura], ' ', f.Importo, ' ', l.Data FROM Hyd_Fattura f "
                                        "INNER JOIN Hyd_Lettura l ON f.[Id Lettura] = l.[Id Lettura]")),
                  QStringList{"F-1 200 10/07/2026"});
    }

    // Stage 4: the second reading apportioned with the difference in equal
    // parts, its listing built in the preview; every unit's amount is stored
    // and drawn whole on the pages.
    void Apportionment(UserDriver& user) {
        ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Stampe > Ripartizione...")));
        QWidget& window = user.ActiveWindow();
        ASSERT_TRUE(UserDriver::Click(
            UserDriver::Button(window, QStringLiteral("Differenza ripartita in parti uguali tra le unità immobiliari"))));
        dialogs.answer(Answer::Yes);  // BA2, not read, stays out of the apportionment
        ASSERT_TRUE(user.Menu(QStringLiteral("File > Anteprima di stampa")));
        EXPECT_EQ(Column(QStringLiteral("SELECT p.[Codice palazzina], s.[Codice scala], u.[Codice unità immobiliare], ' ', "
                                        "r.Importo FROM Hyd_Ripartizione r "
                                        "INNER JOIN [Ana_Unità immobiliare] u ON u.[Id Unità immobiliare] = r.[Id Unità immobiliare] "
                                        "INNER JOIN Ana_Scala s ON s.[Id Scala] = u.[Id Scala] "
                                        "INNER JOIN Ana_Palazzina p ON p.[Id Palazzina] = s.[Id Palazzina] ORDER BY 1, 2, 3")),
                  QStringList({"AA1 " + kAmounts[0], "AA2 " + kAmounts[1], "AA3 " + kAmounts[2], "AB1 " + kAmounts[3],
                               "AB2 " + kAmounts[4], "AB3 " + kAmounts[5], "BA1 " + kAmounts[6]}));
        auto* report = dynamic_cast<data::ReportForm*>(&window);
        ASSERT_TRUE(report);
        const printer::Document& pages = report->vspRpt()->document();
        QStringList drawn;
        for (int page = 0; page < pages.PageCount(); ++page) drawn << pagetext::texts(pages, page);
        for (const QString& amount : kAmounts) EXPECT_TRUE(drawn.contains(amount)) << amount.toStdString();
    }

    // Stage 5, the persons list sent to Excel from its window and read back
    // as another program reads the file: every surname typed is in it.
    void PersonsToExcel(UserDriver& user) {
        ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Proprietari/inquilini")));
        const std::size_t before = desktop.requests().size();
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Invia a Excel")));
        ASSERT_EQ(desktop.requests().size(), before + 1) << "no file handed to the desktop";
        const QList<ReadSheet> sheets = ReadXlsx(desktop.requests().back().target);
        ASSERT_FALSE(sheets.isEmpty());
        QStringList texts;
        for (const ReadCell& cell : sheets[0].cells) texts << cell.value.toString();
        for (const Owner& owner : kOwners) EXPECT_TRUE(texts.contains(QString::fromUtf8(owner.cognome))) << owner.unit;
    }

    // Stage 4, the bills: their window opens on the apportionment just
    // stored, the preview is built and printed to a PDF file chosen in the
    // printer dialog; the file, read back, holds every unit's amount whole.
    void BillsToPdf(UserDriver& user) {
        ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Stampe > Bollette di ripartizione")));
        dialogs.answer(Answer::Yes);  // BA2 again: the bills recompute from the stored tariff
        ASSERT_TRUE(user.Menu(QStringLiteral("File > Anteprima di stampa")));
        const QString file = QDir(home.path()).filePath(QStringLiteral("bollette.pdf"));
        dialogs.answerPrinter([&file](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
        });
        ASSERT_TRUE(user.Menu(QStringLiteral("File > Stampa")));
        const QString text = ReadPdfText(file);
        // Two bills a page, each staircase from a new page: AA and AB two pages each, BA one.
        EXPECT_EQ(text.count(QLatin1Char('\f')), 5) << "pages";
        const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const QString& amount : kAmounts) EXPECT_TRUE(words.contains(amount)) << amount.toStdString();
    }

    // The texts drawn on each page of a report window's preview, page by page.
    static QList<QStringList> DrawnPages(QWidget& window) {
        auto* report = dynamic_cast<data::ReportForm*>(&window);
        if (!report) return {};
        const printer::Document& doc = report->vspRpt()->document();
        QList<QStringList> pages;
        for (int page = 0; page < doc.PageCount(); ++page) pages << pagetext::texts(doc, page);
        return pages;
    }

    // A report window opened from the menus and its preview built.
    QList<QStringList> Report(UserDriver& user, const QString& menu) {
        if (!user.Menu(menu)) return {};
        QWidget& window = user.ActiveWindow();
        if (!user.Menu(QStringLiteral("File > Anteprima di stampa"))) return {};
        return DrawnPages(window);
    }

    // Stage 5, the next reading: a new reading of the general meter, dated
    // half a year on, then its reading sheet: a page a staircase, every meter
    // with its last value read (BA2 the one of January: it was not read in July).
    void ReadingSheet(UserDriver& user) {
        ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Lettura dei consumi")));
        TypeReading(user, kNextDay, {});
        const QList<QStringList> pages = Report(user, QStringLiteral("Acqua > Stampe > Tabulato per il letturista"));
        ASSERT_EQ(pages.size(), std::size(kNextSheet));
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const NextSheet& staircase = kNextSheet[i];
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Lettura del ") + kNextDay)) << staircase.caption;
            EXPECT_TRUE(pages[i].contains(QString::fromUtf8(staircase.caption))) << staircase.caption;
            for (const char* value : staircase.previous)
                EXPECT_TRUE(pages[i].contains(QString::fromUtf8(value))) << staircase.caption << ": " << value;
        }
    }

    // Stage 5, the receipts of the next reading: one a unit, two a page, each
    // staircase from a new page, each with the meter's last value read.
    void Receipts(UserDriver& user) {
        const QList<QStringList> pages = Report(user, QStringLiteral("Acqua > Stampe > Ricevute di avvenuta lettura"));
        qsizetype page = 0;
        for (const NextSheet& staircase : kNextSheet) {
            QStringList texts;
            for (int units = 0; units < std::ssize(staircase.previous); units += 2) {
                ASSERT_LT(page, pages.size()) << staircase.caption;
                EXPECT_TRUE(pages[page].contains(QString::fromUtf8(staircase.caption))) << staircase.caption;
                texts << pages[page++];
            }
            EXPECT_EQ(texts.count(QStringLiteral("Ricevuta della lettura dell'acqua")), std::ssize(staircase.previous))
                << staircase.caption;
            for (const char* value : staircase.previous)
                EXPECT_TRUE(texts.contains(QString::fromUtf8(value))) << staircase.caption << ": " << value;
        }
        EXPECT_EQ(page, pages.size()) << "pages";
    }

    // Stage 5, the yearly summary: every unit's amount of the year, and the
    // year's total, the sum of those amounts, on every staircase's page.
    void YearlySummary(UserDriver& user) {
        const QList<QStringList> pages =
            Report(user, QStringLiteral("Acqua > Stampe > Riepilogo delle ripartizioni > Per anno"));
        ASSERT_FALSE(pages.isEmpty());
        const QLocale italian(QLocale::Italian, QLocale::Italy);
        double sum = 0;
        for (const QString& amount : kAmounts) sum += italian.toDouble(amount);
        QStringList drawn;
        for (const QStringList& page : pages) {
            EXPECT_TRUE(page.contains(QStringLiteral("Anno: 2026")));
            const qsizetype total = page.indexOf(QStringLiteral("TOTALI GENERALI"));
            ASSERT_GE(total, 0);
            EXPECT_EQ(page.value(total + 1), italian.toString(sum, 'f', 2)) << "the year's total";
            drawn << page;
        }
        for (const QString& amount : kAmounts) EXPECT_TRUE(drawn.contains(amount)) << amount.toStdString();
    }

    // Stage 6, first half: an access password set in the tools menu, then
    // File > Esci, which writes the backup.
    void SetPasswordAndQuit(UserDriver& user) {
        UserDriver::WhenShown<shell::frmPassword>([](shell::frmPassword& window) {
            UserDriver::Type(UserDriver::Field(window, QStringLiteral("Nuova")), kPassword);
            UserDriver::Type(UserDriver::Field(window, QStringLiteral("Verifica")), kPassword);
            UserDriver::Keys(QStringLiteral("\n"));
        });
        ASSERT_TRUE(user.Menu(QStringLiteral("Strumenti > Password di accesso")));
        ASSERT_TRUE(user.Menu(QStringLiteral("File > Esci")));
    }
};

TEST_F(JourneyTest, AYearOfWaterBillingThroughTheMenusAndTheKeyboard) {
    UserDriver::WhenShown<water::frmHydWizard>([this](water::frmHydWizard& wizard) {
        FirstStart(wizard);
        // A stage that stopped halfway gives up the wizard, which ends the program.
        if (wizard.isVisible()) UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Annulla")));
    });
    bool quit = false;
    EXPECT_EQ(RunProgram([&](shell::frmMain& main, UserDriver& user) {
                  CheckFirstStart(main);
                  DefaultTariff(user);
                  SupplierTariff(user);
                  TenantTie(user);
                  UnitOwners(user);
                  Readings(user);
                  Invoice(user);
                  Apportionment(user);
                  BillsToPdf(user);
                  PersonsToExcel(user);
                  ReadingSheet(user);
                  Receipts(user);
                  YearlySummary(user);
                  SetPasswordAndQuit(user);
                  quit = main.Ended();
              }),
              0);
    ASSERT_TRUE(quit) << "File > Esci did not end the program";
    const QDir backups(QDir(settings::DefaultDataFolder()).filePath(QStringLiteral("Backup")));
    EXPECT_FALSE(backups.entryList(QDir::Files).isEmpty()) << "no backup written on Esci";

    // Stage 6, second half: the restart asks the password, then opens on the same condominium.
    UserDriver::WhenShown<shell::frmPassword>([](shell::frmPassword& window) {
        UserDriver::Type(UserDriver::Field(window, QStringLiteral("Password")), kPassword);
        UserDriver::Keys(QStringLiteral("\n"));
    });
    EXPECT_EQ(RunProgram([&](shell::frmMain& main, UserDriver&) {
                  EXPECT_TRUE(main.Panel(shell::kPanelAmministratore)->text().contains(QStringLiteral("C01")));
              }),
              0);
}

}  // namespace
