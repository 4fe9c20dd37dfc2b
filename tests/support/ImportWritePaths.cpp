#include "support/ImportWritePaths.h"

#include "support/ArchiveFixture.h"
#include "support/FaultAnswers.h"
#include "support/ImportSteps.h"
#include "support/ProgramFixture.h"
#include "support/UserDriver.h"

#include "import/run/Report.h"
#include "import/ui/frmHydImporta.h"
#include "platform/Installable.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "registry/state/CurrentIds.h"
#include "shell/frmMain.h"
#include "shell/frmSceltaCondominio.h"

#include <QAbstractItemView>
#include <QDir>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>

namespace writepaths {

namespace {

// The chooser's Elimina.

const QString kSecond = QStringLiteral("C02");

// The administrator's second condominium "C02", with its building and staircase.
void AddSecondCondominium(const ProgramFixture& program) {
    const QString condominium = program.Insert(
        QStringLiteral("Ana_Condominio"),
        {QStringLiteral("Id Amministratore"), QStringLiteral("Codice condominio"), QStringLiteral("Condominio")},
        {dao::Variant(program.First(QStringLiteral("SELECT [Id Amministratore] FROM Ana_Condominio;")).toInt()),
         dao::Variant(kSecond), dao::Variant(QStringLiteral("Condominio C02"))});
    const QString building = program.Insert(
        QStringLiteral("Ana_Palazzina"),
        {QStringLiteral("Id Condominio"), QStringLiteral("Codice palazzina"), QStringLiteral("Palazzina")},
        {dao::Variant(condominium.toInt()), dao::Variant(QStringLiteral("A")),
         dao::Variant(QStringLiteral("Palazzina A"))});
    program.Insert(
        QStringLiteral("Ana_Scala"),
        {QStringLiteral("Id Palazzina"), QStringLiteral("Codice scala"), QStringLiteral("Scala")},
        {dao::Variant(building.toInt()), dao::Variant(QStringLiteral("A")), dao::Variant(QStringLiteral("Scala A"))});
}

// C02 with its building and staircase, each counted: all of them, or none once deleted.
const char* const kSecondRows[] = {
    "SELECT Count(*) FROM Ana_Condominio WHERE [Codice condominio] = 'C02';",
    "SELECT Count(*) FROM Ana_Palazzina INNER JOIN Ana_Condominio ON Ana_Palazzina.[Id Condominio] = "
    "Ana_Condominio.[Id Condominio] WHERE [Codice condominio] = 'C02';",
    "SELECT Count(*) FROM (Ana_Scala INNER JOIN Ana_Palazzina "
    "ON Ana_Scala.[Id Palazzina] = Ana_Palazzina.[Id Palazzina]) "
    "INNER JOIN Ana_Condominio ON Ana_Palazzina.[Id Condominio] = Ana_Condominio.[Id Condominio] "
    "WHERE [Codice condominio] = 'C02';",
};

// The list of condominiums the chooser shows in its current view.
QAbstractItemView* ShownList(QWidget& chooser) {
    for (QAbstractItemView* list : chooser.findChildren<QAbstractItemView*>())
        if (list->isVisible() && (qobject_cast<QListView*>(list) || qobject_cast<QTreeView*>(list))) return list;
    return nullptr;
}

QStringList Texts(const QAbstractItemView& list) {
    QStringList texts;
    for (int row = 0; row < list.model()->rowCount(); ++row) texts << list.model()->index(row, 0).data().toString();
    return texts;
}

// The list the chooser drew once Elimina was done last; none before.
std::optional<QStringList>& DrawnList() {
    static std::optional<QStringList> drawn;
    return drawn;
}

// The chooser showed no condominium at all: the seeded database holds two, so
// its list could not be read (another program holding the file exclusively)
// and Elimina was out of reach.
bool& ListUnread() {
    static bool unread = false;
    return unread;
}

// "Principale > Scelta condominio", a click on C02, Elimina and Sì to both
// questions, then Annulla. A chooser whose lists could not be read (the disk
// failing its reads after a failed commit) says so and does not open. The
// list drawn is kept: the database is read once the disk heals.
void DeleteSecondCondominium(QWidget& main) {
    UserDriver user = UserAt(main);
    bool shown = false;
    const QPointer<QTimer> watch = UserDriver::WhenShown<shell::frmSceltaCondominio>([&](shell::frmSceltaCondominio& chooser) {
        shown = true;
        QAbstractItemView* list = ShownList(chooser);
        if (!list || Texts(*list).isEmpty()) ListUnread() = true;
        if (list && Texts(*list).contains(kSecond) && UserDriver::ClickListRow(*list, kSecond)) {
            user.Dialogs().answer(dialogs::Answer::Yes).answer(dialogs::Answer::Yes);
            UserDriver::Click(chooser.cmdElimina);
            DrawnList() = Texts(*list);
        }
        UserDriver::Click(chooser.cmdChiudi);
    });
    EXPECT_TRUE(user.Menu(QStringLiteral("Principale > Scelta condominio")));
    if (shown) return;
    UserDriver::StopWatching(watch);
    ListUnread() = true;
}

// C02 whole or gone, and drawn in the chooser's list as stored; the program
// still works for the administrator of its current condominium, whatever the
// chooser could read as it closed.
void ExpectSecondCondominium(const ProgramFixture& program, bool deleted) {
    EXPECT_EQ(registry::frmAnaAmministratore().IdAmministratore,
              program.First(QStringLiteral("SELECT [Id Amministratore] FROM Ana_Condominio WHERE [Id Condominio] = %1;")
                                .arg(registry::frmAnaCondominio().IdCondominio)))
        << "the current administrator changed";
    for (const char* count : kSecondRows)
        EXPECT_EQ(program.First(QString::fromUtf8(count)).toInt(), deleted ? 0 : 1) << "not whole: " << count;
    if (!deleted && !DrawnList() && ListUnread()) return;
    ASSERT_TRUE(DrawnList()) << "Elimina was never clicked";
    EXPECT_EQ(DrawnList()->contains(kSecond), !deleted) << "the chooser drew " << DrawnList()->join(", ").toStdString();
}

// The imports.

// The rows an import writes for a condominium, each counted under its name; %1 is the condominium's id.
const char* const kUnitsOf =
    "(SELECT u.[Id Unità immobiliare] FROM ([Ana_Unità immobiliare] u "
    "INNER JOIN Ana_Scala s ON u.[Id Scala] = s.[Id Scala]) "
    "INNER JOIN Ana_Palazzina p ON s.[Id Palazzina] = p.[Id Palazzina] WHERE p.[Id Condominio] = %1)";
const char* const kGeneralMetersOf =
    "(SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale] WHERE [Id Condominio] = %1)";

struct Counted {
    const char* name;
    QString sql;
};

const std::vector<Counted>& Contents() {
    const QString units = QString::fromUtf8(kUnitsOf);
    const QString meters = QString::fromUtf8(kGeneralMetersOf);
    static const std::vector<Counted> counted{
        {"Palazzine", QStringLiteral("SELECT Count(*) FROM Ana_Palazzina WHERE [Id Condominio] = %1;")},
        {"Scale", QStringLiteral("SELECT Count(*) FROM Ana_Scala WHERE [Id Palazzina] IN "
                                 "(SELECT [Id Palazzina] FROM Ana_Palazzina WHERE [Id Condominio] = %1);")},
        {"Unità",
         QStringLiteral("SELECT Count(*) FROM [Ana_Unità immobiliare] WHERE [Id Unità immobiliare] IN ") + units + ';'},
        {"Persone", QStringLiteral("SELECT Count(*) FROM Ana_Anagrafica WHERE [Id Condominio] = %1;")},
        {"Proprietari",
         QStringLiteral("SELECT Count(*) FROM Ana_Proprietario WHERE [Id Unità immobiliare] IN ") + units + ';'},
        {"Millesimi",
         QStringLiteral("SELECT Count(*) FROM Ana_Millesimo WHERE [Id Unità immobiliare] IN ") + units + ';'},
        {"Tabelle", QStringLiteral("SELECT Count(*) FROM [Ana_Tabella millesimale] WHERE [Id Condominio] = %1;")},
        {"Fornitori", QStringLiteral("SELECT Count(*) FROM [Ana_Fornitore/Condominio] WHERE [Id Condominio] = %1;")},
        {"Misuratori",
         QStringLiteral("SELECT Count(*) FROM Hyd_Misuratore WHERE [Id Unità immobiliare] IN ") + units + ';'},
        {"Misuratori generali",
         QStringLiteral("SELECT Count(*) FROM [Hyd_Misuratore generale] WHERE [Id Condominio] = %1;")},
        {"Scale servite",
         QStringLiteral("SELECT Count(*) FROM [Hyd_Misuratore generale/Scala] WHERE [Id Misuratore generale] IN ") +
             meters + ';'},
        {"Letture",
         QStringLiteral("SELECT Count(*) FROM Hyd_Lettura WHERE [Id Misuratore generale] IN ") + meters + ';'},
        {"Consumi",
         QStringLiteral("SELECT Count(*) FROM Hyd_Consumo WHERE [Id Misuratore] IN (SELECT [Id Misuratore] FROM "
                        "Hyd_Misuratore WHERE [Id Unità immobiliare] IN ") +
             units + ");"},
        {"Impegni",
         QStringLiteral("SELECT Count(*) FROM [Hyd_Impegno minimo] WHERE [Id Unità immobiliare] IN ") + units + ';'},
        {"Importi",
         QStringLiteral("SELECT Count(*) FROM Hyd_Ripartizione WHERE [Id Unità immobiliare] IN ") + units + ';'},
    };
    return counted;
}

// What the database holds of the condominium of that code: its address, then
// each count of Contents that is not 0; nothing when there is no such condominium.
QStringList Held(const ProgramFixture& program, const QString& code) {
    QStringList held;
    auto rs = program.Db().OpenRecordset(
        QStringLiteral("SELECT [Id Condominio], Indirizzo FROM Ana_Condominio WHERE [Codice condominio] = '%1';")
            .arg(code));
    for (; !rs->Eof(); rs->MoveNext()) {
        held << rs->Value(QStringLiteral("Indirizzo")).toString();
        const QString id = rs->Value(QStringLiteral("Id Condominio")).toString();
        for (const Counted& counted : Contents())
            if (const int n = program.First(counted.sql.arg(id)).toInt(); n > 0)
                held << QStringLiteral("%1 %2").arg(QString::fromUtf8(counted.name)).arg(n);
    }
    return held;
}

// The older archive of a path: the tools menu's item that imports it, its
// folder in the home (the one the window proposes), its writer, and what an
// import of each of its condominiums holds once whole.
struct Archive {
    const char* item;
    const char* folder;
    void (*write)(const QString& root);
    std::map<QString, QStringList> whole;
};

// A condominium imported before, as the re-import finds it: under the current
// administrator, its address another, one building.
const QString kEarlier = QStringLiteral("ABC01");
const QStringList kEarlierHeld = {QStringLiteral("Via Vecchia 9"), QStringLiteral("Palazzine 1")};

void AddEarlierImport(const ProgramFixture& program) {
    const QString condominium = program.Insert(
        QStringLiteral("Ana_Condominio"),
        {QStringLiteral("Id Amministratore"), QStringLiteral("Codice condominio"), QStringLiteral("Condominio"),
         QStringLiteral("Indirizzo")},
        {dao::Variant(program.First(QStringLiteral("SELECT [Id Amministratore] FROM Ana_Condominio;")).toInt()),
         dao::Variant(kEarlier), dao::Variant(QStringLiteral("Condominio Aurora")),
         dao::Variant(kEarlierHeld.front())});
    program.Insert(QStringLiteral("Ana_Palazzina"),
                   {QStringLiteral("Id Condominio"), QStringLiteral("Codice palazzina"), QStringLiteral("Palazzina")},
                   {dao::Variant(condominium.toInt()), dao::Variant(QStringLiteral("V")),
                    dao::Variant(QStringLiteral("Palazzina Vecchia"))});
}

void WriteDorva5(const QString& root) {
    using namespace archive_fixture;
    const auto unit = [](const QString& interno, const QString& owner) {
        UnitaD5 u;
        u.Interno = interno;
        u.Proprietario.Nominativo = owner;
        u.Millesimi[0] = 1000;
        return u;
    };
    Dorva5 archive;
    archive.Amministratori = QStringList{QStringLiteral("Studio Bianchi")};
    CondominioD5 aurora{.Codice = kEarlier,
                        .Denominazione = "Condominio Aurora",
                        .Indirizzo = "Via Roma 1",
                        .CapComuneProvincia = "20121 Milano MI",
                        .CodiceFiscale = "",
                        .NumeroAmministratore = "1"};
    aurora.Tabelle = QStringList{QStringLiteral("Generale")} + QStringList(19, QString());
    aurora.Palazzine = QList<PalazzinaD5>{{'A', "Palazzina Nord", {{'A', "Scala A", {unit("1", "ROSSI Mario")}}}}};
    CondominioD5 querce{.Codice = "DEF02",
                        .Denominazione = "Residenza Le Querce",
                        .Indirizzo = "Viale dei Tigli 8",
                        .CapComuneProvincia = "40121 Bologna BO",
                        .CodiceFiscale = "",
                        .NumeroAmministratore = "1"};
    querce.Palazzine = QList<PalazzinaD5>{{'A', "", {{'A', "", {unit("1", "DE LUCA Anna")}}}}};
    archive.Condomini = {aurora, querce};
    archive_fixture::Write(root, archive);
}

void WriteHydrova5(const QString& root) {
    using namespace archive_fixture;
    Hydrova5 archive;
    archive.Amministratore = QStringList{"Studio Bianchi", "Via Manzoni 5", "20121", "Milano", ""};
    CondominioH5 aurora{.Codice = kEarlier,
                        .Denominazione = "Condominio Aurora",
                        .Indirizzo = "Via Roma 1",
                        .CapComuneProvincia = "20121 Milano MI",
                        .CodiceFiscale = ""};
    aurora.Scale = {{'A', 'A', {{"1", "ROSSI Mario", "", 30, 0, 1200, 1350, 185000.0f}}}};
    CondominioH5 pini{.Codice = "DEF02",
                      .Denominazione = "Condominio I Pini",
                      .Indirizzo = "Via dei Pini 7",
                      .CapComuneProvincia = "00135 Roma RM",
                      .CodiceFiscale = ""};
    pini.Scale = {{'A', 'A', {{"1", "ESPOSITO Gennaro", "", 0, 0, 10, 42, 51000.0f}}}};
    archive.Condomini = {aurora, pini};
    archive_fixture::Write(root, archive);
}

// What an import run drew in its report: the condominiums it began, each
// with whether its rows are marked undone.
using Drawn = std::map<QString, bool>;

// The runs of the case, in order: the database is read once the disk heals
// (a disk that failed a commit may fail its reads too).
std::vector<Drawn>& Runs() {
    static std::vector<Drawn> runs;
    return runs;
}

bool DrawnImported(const Drawn& run, const QString& code) {
    const auto found = run.find(code);
    return found != run.end() && !found->second;
}

// The tools menu's item, "Seleziona tutti", "Importa" (Sì to a re-import's
// question), then "Chiudi"; the run asks at most once for each condominium it began.
void Import(QWidget& main, const Archive& archive) {
    UserDriver user = UserAt(main);
    Drawn begun;
    bool shown = false;
    UserDriver::WhenShown<imports::frmHydImporta>([&](imports::frmHydImporta& window) {
        shown = true;
        UserDriver::Click(window.cmdSeleziona);
        const std::size_t before = user.Dialogs().shown().size();
        UserDriver::Click(window.cmdImporta);
        if (!window.isVisible()) return;
        const QAbstractItemModel& report = *window.fgReport->model();
        for (int row = 0; row < report.rowCount(); ++row) {
            bool& marked = begun[report.index(row, imports::Report::Condominio).data().toString().trimmed()];
            marked = marked || report.index(row, imports::Report::Segno).data().toString() == imports::Report::kFallito;
        }
        // Ignora goes on with the condominium's next step, which may fail in
        // its turn; a run that began no condominium asked before it began.
        std::size_t asked = 0;
        bool ignored = false;
        for (std::size_t index = before; index < user.Dialogs().shown().size(); ++index) {
            const dialogs::ScriptedDialogService::Shown& box = user.Dialogs().shown()[index];
            if (!box.text.startsWith(QStringLiteral("ERRORE "))) continue;
            ++asked;
            ignored = ignored || box.answer == dialogs::Answer::Ignore;
        }
        EXPECT_TRUE(ignored || begun.empty() || asked <= begun.size())
            << asked << " boxes for " << begun.size() << " condominiums";
        UserDriver::Click(window.cmdChiudi);
    });
    EXPECT_TRUE(user.Menu(QString::fromUtf8(archive.item)));
    EXPECT_TRUE(shown);
    Runs().push_back(begun);
}

// Each condominium of the archive as the runs drew it: imported whole when
// the last run or an earlier one drew it imported (a later run undone keeps
// it), else as it was before any import; once stored, every one imported
// whole and drawn so by the last run.
void ExpectImported(const ProgramFixture& program, const Archive& archive, bool stored) {
    for (const auto& [code, whole] : archive.whole) {
        const bool last = !Runs().empty() && DrawnImported(Runs().back(), code);
        bool earlierRun = false;
        for (std::size_t run = 0; run + 1 < Runs().size(); ++run)
            earlierRun = earlierRun || DrawnImported(Runs()[run], code);
        const QStringList before = code == kEarlier ? kEarlierHeld : QStringList();
        EXPECT_EQ(Held(program, code), last || earlierRun ? whole : before)
            << code.toStdString() << (last ? ": drawn imported" : ": drawn not imported");
        EXPECT_TRUE(last || !stored) << code.toStdString() << ": stored, but not drawn imported";
    }
}

// The pause after each condominium's earlier copy is looked for, made instant.
void WithoutThePause() {
    static CountingSleeper instant;
    static const platform::Installation<imports::Attesa> installed(imports::SetAttesa, &instant);
}

Driver ImportDriver(const Archive& archive) {
    return {
        [](ProgramFixture& program, UserDriver& user) -> QWidget* {
            WithoutThePause();
            dynamic_cast<FaultAnswers&>(user.Dialogs()).YesTo(QStringLiteral("VUOI IMPORTARE IL CONDOMINIO?"));
            return &program.Main();
        },
        [&archive](QWidget& main) { Import(main, archive); },
        [&archive](const ProgramFixture& program, QWidget&) { ExpectImported(program, archive, true); },
        [&archive](const ProgramFixture& program, QWidget&) { ExpectImported(program, archive, false); },
    };
}

// Every unit of a small archive brings its building, staircase, owner and
// water meter; the condominium its supplier and general meter.
const QStringList kStructure = {"Palazzine 1", "Scale 1", "Unità 1", "Persone 1", "Proprietari 1"};
const QStringList kWater = {"Fornitori 1", "Misuratori 1", "Misuratori generali 1", "Scale servite 1"};

const Archive& Dorva5() {
    static const Archive archive{
        "Strumenti > Importa archivi da DORVA5",
        "DORVA5",
        WriteDorva5,
        {{kEarlier, QStringList{"Via Roma 1"} + kStructure + QStringList{"Millesimi 1", "Tabelle 1"} + kWater},
         {QStringLiteral("DEF02"), QStringList{"Viale dei Tigli 8"} + kStructure + kWater}}};
    return archive;
}

// The readings, consumptions and amounts of each unit besides.
const QStringList kReadings = {"Letture 2", "Consumi 2", "Importi 1"};

const Archive& Hydrova5() {
    static const Archive archive{
        "Strumenti > Importa archivi da HYDROVA5",
        "HYDROVA5",
        WriteHydrova5,
        {{kEarlier, QStringList{"Via Roma 1"} + kStructure + kWater + kReadings},
         {QStringLiteral("DEF02"), QStringList{"Via dei Pini 7"} + kStructure + kWater + kReadings}}};
    return archive;
}

// Some 260 writes (DORVA5) and 320 (HYDROVA5): every N to 10, the first
// condominium's deletion of its earlier copy among them, then every 25th up to 350.
const std::vector<int> kImportSample = {1,  2,   3,   4,   5,   6,   7,   8,   9,   10,  25,  50,
                                        75, 100, 125, 150, 175, 200, 225, 250, 275, 300, 325, 350};

const char* const kImported =
    "SELECT Abs(Count(*) = 2) FROM Ana_Condominio WHERE [Codice condominio] IN ('ABC01', 'DEF02') AND Indirizzo <> "
    "'Via Vecchia 9';";

// A path its driver reaches and asks.
WritePath Driven(const char* name, std::vector<Seed> seeds, const char* stored, const Driver& driver,
                 std::vector<int> sample = {}) {
    return {name, std::move(seeds), {}, "", "", 0, {}, Asked::Save, false, stored, "", false, &driver, std::move(sample)};
}

WritePath Imported(const char* name, std::vector<Seed> seeds, const Driver& driver) {
    WritePath path = Driven(name, std::move(seeds), kImported, driver, kImportSample);
    path.unitsOfItsOwn = true;
    return path;
}

}  // namespace

const std::vector<WritePath>& ChooserAndImportPaths() {
    static const Driver chooser{
        [](ProgramFixture& program, UserDriver&) -> QWidget* { return &program.Main(); },
        DeleteSecondCondominium,
        [](const ProgramFixture& program, QWidget&) { ExpectSecondCondominium(program, true); },
        [](const ProgramFixture& program, QWidget&) { ExpectSecondCondominium(program, false); },
    };
    static const Driver dorva5 = ImportDriver(Dorva5());
    static const Driver hydrova5 = ImportDriver(Hydrova5());
    const auto archiveIn = [](const Archive& archive) {
        return [&archive](const ProgramFixture&) {
            archive.write(QDir(QDir::homePath()).filePath(QString::fromUtf8(archive.folder)));
        };
    };
    static const std::vector<WritePath> paths{
        Driven("ChooserDeleted", {AddSecondCondominium},
               "SELECT 1 - Count(*) FROM Ana_Condominio WHERE [Codice condominio] = 'C02';", chooser),
        Imported("Dorva5Imported", {AddEarlierImport, archiveIn(Dorva5())}, dorva5),
        Imported("Hydrova5Imported", {AddEarlierImport, archiveIn(Hydrova5())}, hydrova5),
    };
    return paths;
}

}  // namespace writepaths
