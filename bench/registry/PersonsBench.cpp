// The persons window over 5,000 persons of one condominium, opened and moved
// to the last person (its list of ties read at each move), against plain
// SQLite reading the same rows with the same queries; and the unit record over
// a staircase of 200 units with 3 ties each, opened and moved through every
// unit (its owners grid loaded at each move), against plain Qt widgets filled
// by plain SQLite with the same statements: the lists read at load and
// activation, each unit's values read when it becomes current, its building
// and the header's names looked up, its owners read into a table. The ratios
// are printed at the end.
#include "Ratios.h"
#include "RegistryWindows.h"
#include "data/ui/RecordCommands.h"
#include "registry/frmAnaAnagrafica.h"
#include "registry/frmAnaUnitaImmobiliareFull.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kPersons = 5000;
constexpr int kUnits = 200;
constexpr int kTiesPerUnit = 3;

// Copies of the shipped databases as the program's, with one condominium,
// its persons, and a staircase of units tied to them.
struct Fixture : BenchDatabases {
    QString scala;

    Fixture() {
        dao::Connection& c = connection();
        c.exec(QStringLiteral("BEGIN"));
        c.exec(QStringLiteral("INSERT INTO [Ana_Amministratore] ([Codice amministratore], [Cognome], [Amministratore]) "
                              "VALUES (1, 'Rossi', 'Rossi')"));
        c.exec(QStringLiteral("INSERT INTO [Ana_Condominio] ([Id Amministratore], [Codice condominio], [Condominio], "
                              "[Indirizzo], [CAP], [Comune], [Provincia], [Stato]) VALUES (1, 'C01', 'Condominio Uno', "
                              "'Via Roma 1', '00100', 'Roma', 'RM', 'ITALIA')"));
        for (int i = 1; i <= kPersons; ++i)
            c.exec(QStringLiteral("INSERT INTO [Ana_Anagrafica] ([Id Condominio], [Codice anagrafica], [Cognome], [Nome], "
                                  "[Nominativo], [Indirizzo], [CAP], [Comune]) VALUES (1, %1, 'Cognome%1', 'Nome', "
                                  "'Cognome%1 Nome', 'Via Roma 1', '00100', 'Roma')")
                       .arg(i));
        c.exec(QStringLiteral("INSERT INTO [Ana_Palazzina] ([Id Condominio], [Codice palazzina], [Palazzina]) "
                              "VALUES (1, 'A', 'Palazzina A')"));
        c.exec(QStringLiteral("INSERT INTO [Ana_Scala] ([Id Palazzina], [Codice scala], [Scala]) VALUES (1, 'B', 'Scala B')"));
        for (int u = 1; u <= kUnits; ++u) {
            c.exec(QStringLiteral("INSERT INTO [Ana_Unità immobiliare] ([Id Scala], [Codice unità immobiliare], [Interno], "
                                  "[Progressivo]) VALUES (1, %1, 'AB%1', %1)")
                       .arg(u));
            for (int t = 0; t < kTiesPerUnit; ++t)
                c.exec(QStringLiteral("INSERT INTO [Ana_Proprietario] ([Id Unità immobiliare], [Id Anagrafica], "
                                      "[Codice proprietario], [Proprietario], [Residente], [Percentuale di possesso]) "
                                      "VALUES (%1, %2, %3, %4, 0, %5)")
                           .arg(u)
                           .arg((u - 1) * kTiesPerUnit + t + 1)
                           .arg(t + 1)
                           .arg(t == 2 ? 0 : -1)
                           .arg(t == 2 ? 100 : 50));
        }
        c.exec(QStringLiteral("COMMIT"));
        registry::frmAnaCondominio().IdCondominio = QStringLiteral("1");
        scala = QStringLiteral("1");
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_Persons_Layer(benchmark::State& state) {
    Shared();
    for (auto _ : state)
        WithWindow<registry::windows::frmAnaAnagrafica>(
            QStringLiteral("frmAnaAnagrafica"), {{QStringLiteral("IdAnagrafica"), QStringLiteral("*")}},
            [](registry::windows::frmAnaAnagrafica& window) { data::RecMoveLast(window); });
}

void BM_Units_Layer(benchmark::State& state) {
    const QString scala = Shared().scala;
    for (auto _ : state)
        WithWindow<registry::windows::frmAnaUnitaImmobiliareFull>(
            QStringLiteral("frmAnaUnitaImmobiliareFull"),
            {{QStringLiteral("IdScala"), scala}, {QStringLiteral("IdUnitaImmobiliare"), QStringLiteral("*")}},
            [](registry::windows::frmAnaUnitaImmobiliareFull& window) {
                for (int i = 1; i < kUnits; ++i) data::RecMoveNext(window);
            });
}

const char* const kRawTies =
    "SELECT P.[Id Unità immobiliare], U.[Id Scala], Pa.Palazzina, S.Scala, U.Interno, P.Proprietario, P.Residente, "
    "P.[Percentuale di possesso], P.[Data di inizio], P.[Data di fine] FROM Ana_Palazzina Pa JOIN Ana_Scala S ON "
    "Pa.[Id Palazzina] = S.[Id Palazzina] JOIN [Ana_Unità immobiliare] U ON S.[Id Scala] = U.[Id Scala] JOIN "
    "Ana_Proprietario P ON U.[Id Unità immobiliare] = P.[Id Unità immobiliare] WHERE Pa.[Id Condominio] = 1 AND "
    "P.[Id Anagrafica] = ?1 ORDER BY Pa.[Codice palazzina], S.[Codice scala], U.Progressivo";

const char* const kRawOwners =
    "SELECT P.[Id Proprietario], P.[Id Unità immobiliare], P.[Id Anagrafica], A.Cognome, A.Nome, "
    "P.[Codice proprietario], P.Proprietario, P.Residente, P.[Percentuale di possesso], P.[Data di inizio], "
    "P.[Data di fine], P.Nota, P.SysUtente, P.SysDataOra FROM Ana_Anagrafica A JOIN Ana_Proprietario P ON A.[Id Anagrafica] = "
    "P.[Id Anagrafica] WHERE P.[Id Unità immobiliare] = ?1 ORDER BY P.[Data di fine], P.Proprietario, "
    "P.[Percentuale di possesso] DESC, A.Cognome, A.Nome";

void BM_Persons_Raw(benchmark::State& state) {
    Shared();
    const RawDatabase db;
    PlainStatement persons(db, "SELECT * FROM Ana_Anagrafica WHERE [Id Condominio] = 1 ORDER BY Nominativo");
    PlainStatement ties(db, kRawTies);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadAll(persons));
        for (int person : {1, kPersons}) benchmark::DoNotOptimize(ReadAll(ties, person));
    }
}

// The unit record's widgets as plain Qt: the header, the unit's fields in
// line edits on two tabs, the category combo, the note, the date of the last
// write, and the owners table over a model of the query's 14 columns, the
// three ids hidden and the two flags as check boxes.
struct PlainUnitWindow {
    QWidget window;
    QLabel* header = new QLabel(&window);
    QLabel* stamp = new QLabel(&window);
    QTabWidget* tabs = new QTabWidget(&window);
    QWidget* essentials = new QWidget;
    QWidget* others = new QWidget;
    QComboBox* category = new QComboBox(others);
    QPlainTextEdit* note = new QPlainTextEdit(others);
    QStandardItemModel owners{0, 14};
    QTableView* ownersView = new QTableView(essentials);
    std::vector<std::pair<QByteArray, QLineEdit*>> boxes;

    PlainUnitWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(header);
        layout->addWidget(tabs, 1);
        layout->addWidget(stamp);
        tabs->addTab(essentials, QStringLiteral("Dati essenziali"));
        tabs->addTab(others, QStringLiteral("altri dati..."));
        auto* first = new QFormLayout(essentials);
        auto* second = new QFormLayout(others);
        for (const char* field : {"Id Scala", "Id Unità immobiliare", "Progressivo"}) add(field, *first)->hide();
        for (const char* field : {"Codice unità immobiliare", "Interno"}) add(field, *first);
        ownersView->setModel(&owners);
        for (int hidden : {0, 1, 2}) ownersView->setColumnHidden(hidden, true);
        first->addRow(ownersView);
        for (const char* field : {"Data di inizio", "Data di fine"}) add(field, *first);
        second->addRow(QStringLiteral("Categoria catastale"), category);
        for (const char* field : {"Rendita catastale", "Zona censuaria", "Classe catastale", "Consistenza", "Sezione",
                                  "Foglio", "Numero", "Subalterno", "Data di registrazione", "Numero di registrazione",
                                  "Numero di repertorio", "Vani", "Superficie"})
            add(field, *second);
        second->addRow(QStringLiteral("Nota:"), note);
        window.resize(593, 371);
        window.show();
    }
    QLineEdit* add(const char* field, QFormLayout& form) {
        auto* box = new QLineEdit;
        form.addRow(QString::fromUtf8(field), box);
        boxes.emplace_back(field, box);
        return box;
    }
};

// A column of the current row by name, as text: dates as dd/mm/yyyy, the
// cadastral income with thousands separators and 0 blank.
QString Shown(sqlite3_stmt* row, const QByteArray& field) {
    for (int c = 0; c < sqlite3_column_count(row); ++c) {
        if (field != sqlite3_column_name(row, c)) continue;
        if (sqlite3_column_type(row, c) == SQLITE_NULL) return {};
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, c)));
        if (field.startsWith("Data di")) return QDate::fromString(text.left(10), Qt::ISODate).toString(u"dd/MM/yyyy");
        if (field == "Rendita catastale") {
            const qlonglong income = qRound64(sqlite3_column_double(row, c));
            return income == 0 ? QString() : QLocale().toString(income);
        }
        return text;
    }
    return {};
}

// The first column of a one-row lookup by key, empty when none.
QString LookUp(PlainStatement& lookup, const QString& key) {
    const PlainStatement::Run run = lookup.run();
    sqlite3_bind_int64(run, 1, key.toLongLong());
    if (sqlite3_step(run) != SQLITE_ROW) return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(run, 0)));
}

void FillOwners(PlainUnitWindow& window, PlainStatement& statement, sqlite3_int64 unit) {
    window.owners.setRowCount(0);
    {
        const PlainStatement::Run owners = statement.run();
        sqlite3_bind_int64(owners, 1, unit);
        while (sqlite3_step(owners) == SQLITE_ROW) {
            QList<QStandardItem*> row;
            for (int c = 0; c < 14; ++c) {
                auto* item = new QStandardItem(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(owners, c))));
                if (c == 6 || c == 7) item->setCheckState(sqlite3_column_int(owners, c) ? Qt::Checked : Qt::Unchecked);
                row.append(item);
            }
            window.owners.appendRow(row);
        }
    }
    if (window.owners.rowCount() > 0) window.ownersView->setCurrentIndex(window.owners.index(0, 3));
}

// The statements of the plain unit record, prepared once.
const char* const kRawUnits =
    "SELECT Pa.Palazzina, S.Scala, U.* FROM Ana_Palazzina Pa JOIN Ana_Scala S ON Pa.[Id Palazzina] = "
    "S.[Id Palazzina] JOIN [Ana_Unità immobiliare] U ON S.[Id Scala] = U.[Id Scala] WHERE Pa.[Id Condominio] = 1 "
    "AND U.[Id Scala] = 1";
struct UnitStatements {
    explicit UnitStatements(sqlite3* db) : db(db) {}
    sqlite3* db;
    PlainStatement categories{db,
                              "SELECT C.[Id Categoria catastale], G.[Codice Gruppo catastale] || '/' || "
                              "C.[Codice Categoria catastale] || ' - ' || C.[Categoria catastale] FROM [Ana_Gruppo catastale] "
                              "G JOIN [Ana_Categoria catastale] C ON G.[Id Gruppo catastale] = C.[Id Gruppo catastale] ORDER "
                              "BY G.[Codice Gruppo catastale], C.[Codice Categoria catastale]"};
    PlainStatement persons{db, "SELECT * FROM Ana_Anagrafica WHERE [Id Condominio] = 1 ORDER BY Nominativo"};
    PlainStatement units{db, (std::string(kRawUnits) + " ORDER BY U.Progressivo").c_str()};
    PlainStatement unit{db, (std::string(kRawUnits) + " AND U.[Id Unità immobiliare] = ?1").c_str()};
    PlainStatement building{db, "SELECT [Id Palazzina] FROM Ana_Scala WHERE [Id Scala] = ?1"};
    PlainStatement buildingName{db, "SELECT Palazzina FROM Ana_Palazzina WHERE [Id Palazzina] = ?1"};
    PlainStatement staircaseName{db, "SELECT Scala FROM Ana_Scala WHERE [Id Scala] = ?1"};
    PlainStatement owners{db, kRawOwners};
};

// The record set keeps the units' keys and reads a unit's values when it
// becomes current; the unit's fields go into their boxes, its building is
// looked up from its staircase, the header names building, staircase and
// Interno, and the unit's owners fill the table.
void ShowUnit(PlainUnitWindow& window, UnitStatements& sql, sqlite3_int64 id) {
    {
        const PlainStatement::Run unit = sql.unit.run();
        sqlite3_bind_int64(unit, 1, id);
        if (sqlite3_step(unit) == SQLITE_ROW) {
            for (const auto& [field, box] : window.boxes) box->setText(Shown(unit, field));
            const QString category = Shown(unit, "Id Categoria catastale");
            window.category->setCurrentIndex(window.category->findData(category));
            window.note->setPlainText(Shown(unit, "Nota"));
            window.stamp->setText(Shown(unit, "SysDataOra"));
        }
    }
    const QString staircase = window.boxes[0].second->text();
    const QString building = LookUp(sql.building, staircase);
    QStringList header;
    for (const QString& part :
         {LookUp(sql.buildingName, building), LookUp(sql.staircaseName, staircase), window.boxes[4].second->text()})
        if (!part.trimmed().isEmpty()) header << part;
    window.header->setText(header.join(u" / "));
    FillOwners(window, sql.owners, id);
}

// The window opened as the program opens it: its widgets built and shown, the
// category list read into the combo and the condominium's persons read for
// the owners' drop-down (both read at load and again when the window is
// activated), the units' keys read, then each unit shown in turn.
void BM_Units_Raw(benchmark::State& state) {
    Shared();
    const RawDatabase db;
    UnitStatements sql(db);
    for (auto _ : state) {
        PlainUnitWindow window;
        for (int read = 0; read < 2; ++read) {
            window.category->clear();
            {
                const PlainStatement::Run categories = sql.categories.run();
                while (sqlite3_step(categories) == SQLITE_ROW)
                    window.category->addItem(
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(categories, 1))),
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(categories, 0))));
            }
            benchmark::DoNotOptimize(ReadAll(sql.persons));
        }
        std::vector<sqlite3_int64> units;
        {
            const PlainStatement::Run rows = sql.units.run();
            while (sqlite3_step(rows) == SQLITE_ROW) units.push_back(sqlite3_column_int64(rows, 2));
        }
        for (const sqlite3_int64 unit : units) ShowUnit(window, sql, unit);
    }
}

BENCHMARK(BM_Persons_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Persons_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Units_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Units_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitializeTakingTurns(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const RealCpu persons = RatioOf("Persons_Layer", "Persons_Raw"))
        std::printf("persons window over 5,000 persons, opened and moved to the last: windows / plain SQLite = real "
                    "%.2f, CPU %.2f\n",
                    persons.real, persons.cpu);
    if (const RealCpu units = RatioOf("Units_Layer", "Units_Raw"))
        PrintAgainstGoal("unit record over 200 units with 3 ties each, moved through every unit: windows / plain SQLite",
                         units.real, units.cpu, 3.0);
    benchmark::Shutdown();
    return 0;
}
