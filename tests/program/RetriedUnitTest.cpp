#include "support/ProgramFixture.h"

#include "import/run/Report.h"
#include "import/ui/frmHydImporta.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DbGrid.h"
#include "registry/frmAnaUnitaImmobiliare.h"
#include "registry/frmAnaUnitaImmobiliareFull.h"
#include "shell/frmMain.h"
#include "support/ArchiveFixture.h"
#include "support/FailingDisk.h"
#include "support/FilledCondominium.h"

#include <QDir>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

using dialogs::Answer;
using registry::windows::frmAnaUnitaImmobiliare;
using registry::windows::frmAnaUnitaImmobiliareFull;

const QString kFailure = QStringLiteral("ERRORE '3043 Errore di disco o di rete.'");

// The rows a query returns, each as its fields joined by "|".
QStringList Rows(ProgramFixture& program, const QString& sql) {
    QStringList rows;
    auto rs = program.Db().OpenRecordset(sql);
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList fields;
        for (int f = 0; f < rs->Fields().Count(); ++f) fields << rs->Fields(f).Value().toString();
        rows << fields.join('|');
    }
    return rows;
}

// One unit of work as a user reaches it, and what of it the database and the window hold.
class Unit {
public:
    virtual ~Unit() = default;
    // The data, before the program starts.
    virtual void Prepare(ProgramFixture& program) { program.SeedCondominium(); }
    // What the user does before the write: the disk fails from the write on.
    virtual void Open(ProgramFixture& program, UserDriver& user) = 0;
    // The user's action that writes the unit.
    virtual void Write(UserDriver& user) = 0;
    // The answers to the questions the action asks before it writes.
    virtual QList<Answer> Asked() const { return {}; }
    // What the database holds of the unit.
    virtual QStringList Stored(ProgramFixture& program) = 0;
    // What it holds once the unit is written whole, given what it held before.
    virtual QStringList Whole(const QStringList& before) = 0;
    // The window shows what the database holds.
    virtual void ExpectShown(ProgramFixture&) {}
};

// The apportionment of the filled condominium's reading, computed once
// before; then the band's cost changes, so that a computation made again
// gives other amounts. Made whole again, the reading holds the amounts of the
// new cost with the earlier log and type; left, the earlier amounts.
class Apportionment : public Unit {
public:
    // Without bands the computation run again stops before it writes anything.
    explicit Apportionment(bool bands, bool computedAgain = false) : bands_(bands), computedAgain_(computedAgain) {}
    void Prepare(ProgramFixture& program) override {
        program.Load();
        program.MakeCurrent(FillCondominium());
        // One band of the supplier's tariff, charging all the water, which a computation freezes for the reading.
        program.Insert(QStringLiteral("Hyd_Fascia"),
                       {QStringLiteral("Id Fornitore"), QStringLiteral("Progressivo"), QStringLiteral("Fascia"),
                        QStringLiteral("Costo fascia"), QStringLiteral("Richiesta di impegno"),
                        QStringLiteral("Impegno minimo"), QStringLiteral("Coefficiente")},
                       {program.Db().OpenRecordset(QStringLiteral("SELECT [Id Fornitore] FROM Hyd_Fornitore;"))->Fields(0).Value(),
                        dao::Variant(1), dao::Variant(QStringLiteral("Unica")), dao::Variant(kCost), dao::Variant(false),
                        dao::Variant(0.0), dao::Variant::Null()});
    }
    void Open(ProgramFixture& program, UserDriver& user) override {
        ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Stampe > Ripartizione...")));
        window_ = &user.ActiveWindow();
        ASSERT_TRUE(UserDriver::Click(UserDriver::Button(
            *window_, QStringLiteral("Differenza ripartita in parti uguali tra le unità immobiliari"))));
        if (computedAgain_) {
            // What a computation at the new cost stores, the disk sound.
            Compute(program, user, kNewCost);
            newAmounts_ = Stored(program).mid(0, amounts_);
        }
        Compute(program, user, kCost);
        ASSERT_FALSE(Rows(program, QStringLiteral("SELECT * FROM Hyd_Ripartizione;")).isEmpty());
        if (computedAgain_) {
            ASSERT_NE(Stored(program).mid(0, amounts_), newAmounts_);
        }
        if (!bands_) program.Db().Execute(QStringLiteral("DELETE FROM [Hyd_Fascia];"));
        SetCost(program, kNewCost);
    }
    void Write(UserDriver& user) override { ASSERT_TRUE(user.Menu(QStringLiteral("File > Anteprima di stampa"))); }
    // The reading was computed before: it is computed again.
    QList<Answer> Asked() const override { return {Answer::Yes}; }
    QStringList Stored(ProgramFixture& program) override {
        const QStringList amounts = Rows(program, QStringLiteral("SELECT [Id Unità immobiliare], Importo FROM "
                                                                 "Hyd_Ripartizione ORDER BY [Id Unità immobiliare];"));
        amounts_ = amounts.size();
        return amounts +
               Rows(program, QStringLiteral("SELECT Progressivo, Operazione FROM [Hyd_Lettura/Operazione] "
                                            "ORDER BY Progressivo;")) +
               Rows(program, QStringLiteral("SELECT [Id Tipo ripartizione] FROM Hyd_Lettura;"));
    }
    QStringList Whole(const QStringList& before) override {
        if (!bands_ || !computedAgain_) return before;
        return newAmounts_ + before.mid(amounts_);
    }

private:
    static constexpr double kCost = 1.25;
    static constexpr double kNewCost = 2.5;
    static void SetCost(ProgramFixture& program, double cost) {
        program.Db().Execute(QStringLiteral("UPDATE [Hyd_Fascia] SET [Costo fascia] = %1;").arg(cost));
    }
    void Compute(ProgramFixture& program, UserDriver& user, double cost) {
        SetCost(program, cost);
        for (Answer answer : Asked()) user.Dialogs().answer(answer);
        Write(user);
    }

    bool bands_;
    bool computedAgain_;
    qsizetype amounts_ = 0;
    QStringList newAmounts_;
    QWidget* window_ = nullptr;
};

// A new row of the units editor, written when the user clicks another row.
class UnitRow : public Unit {
public:
    void Open(ProgramFixture&, UserDriver& user) override {
        editor_ = user.Open<frmAnaUnitaImmobiliare>(QStringLiteral("Anagrafiche > Unità immobiliari"));
        ASSERT_TRUE(editor_);
        forms::DbGrid& rows = *editor_->dbgUnitaImmobiliare;
        row_ = rows.RowCount();
        ASSERT_TRUE(UserDriver::TypeInCell(rows, row_, QStringLiteral("Interno"), QStringLiteral("8")));
        ASSERT_TRUE(UserDriver::TypeInCell(rows, row_, QStringLiteral("Cognome"), QStringLiteral("Riprova")));
    }
    void Write(UserDriver&) override { UserDriver::ClickCell(*editor_->dbgUnitaImmobiliare, 0, QStringLiteral("Interno")); }
    QStringList Stored(ProgramFixture& program) override {
        return Rows(program, QStringLiteral("SELECT u.Interno, a.Cognome, p.Proprietario, m.[Id Misuratore] > 0 "
                                            "FROM (([Ana_Unità immobiliare] u LEFT JOIN Ana_Proprietario p "
                                            "ON p.[Id Unità immobiliare] = u.[Id Unità immobiliare]) "
                                            "LEFT JOIN Ana_Anagrafica a ON a.[Id Anagrafica] = p.[Id Anagrafica]) "
                                            "LEFT JOIN Hyd_Misuratore m ON m.[Id Unità immobiliare] = u.[Id Unità immobiliare] "
                                            "WHERE u.Interno = '8' OR a.Cognome = 'Riprova';"));
    }
    QStringList Whole(const QStringList&) override { return {QStringLiteral("8|Riprova|True|-1")}; }
    void ExpectShown(ProgramFixture&) override {
        forms::DbGrid& rows = *editor_->dbgUnitaImmobiliare;
        EXPECT_FALSE(rows.DataChanged());
        EXPECT_EQ(rows.CellText(row_, frmAnaUnitaImmobiliare::ColInterno), "8");
        EXPECT_EQ(rows.CellText(row_, frmAnaUnitaImmobiliare::ColCognome), "Riprova");
    }

private:
    frmAnaUnitaImmobiliare* editor_ = nullptr;
    int row_ = 0;
};

// A unit's record saved with F3 together with an owner typed in its grid,
// which the save writes after the record.
class UnitRecord : public Unit {
public:
    void Open(ProgramFixture& program, UserDriver& user) override {
        auto* editor = user.Open<frmAnaUnitaImmobiliare>(QStringLiteral("Anagrafiche > Unità immobiliari"));
        ASSERT_TRUE(editor);
        ASSERT_TRUE(UserDriver::ClickCell(*editor->dbgUnitaImmobiliare, 0, QStringLiteral("Interno")));
        unit_ = forms::TextOf(editor->dbgUnitaImmobiliare->CellValue(0, frmAnaUnitaImmobiliare::ColIdUnita));
        ASSERT_TRUE(UserDriver::Click(editor->cmdApriUnitaImmobiliare));
        window_ = dynamic_cast<frmAnaUnitaImmobiliareFull*>(program.Main().ActiveForm());
        ASSERT_TRUE(window_);
        UserDriver::Type(UserDriver::Field(*window_, QStringLiteral("txtInterno")), QStringLiteral("9bis"));
        forms::DbGrid& owners = *window_->dbgProprietario;
        ASSERT_TRUE(UserDriver::TypeInCell(owners, owners.RowCount(), QStringLiteral("Cognome"), QStringLiteral("Riprova")));
    }
    void Write(UserDriver&) override { UserDriver::Key(Qt::Key_F3); }
    QStringList Stored(ProgramFixture& program) override {
        return Rows(program, QStringLiteral("SELECT u.Interno FROM [Ana_Unità immobiliare] u "
                                            "WHERE u.[Id Unità immobiliare] = %1;").arg(unit_)) +
               Rows(program, QStringLiteral("SELECT a.Cognome FROM Ana_Proprietario p INNER JOIN Ana_Anagrafica a "
                                            "ON a.[Id Anagrafica] = p.[Id Anagrafica] "
                                            "WHERE p.[Id Unità immobiliare] = %1 AND a.Cognome = 'Riprova';").arg(unit_));
    }
    QStringList Whole(const QStringList&) override { return {QStringLiteral("9bis"), QStringLiteral("Riprova")}; }
    void ExpectShown(ProgramFixture&) override {
        EXPECT_EQ(window_->TestataParts().value(2), "9bis");
        EXPECT_FALSE(window_->dbgProprietario->DataChanged());
    }

private:
    frmAnaUnitaImmobiliareFull* window_ = nullptr;
    QString unit_;
};

// A condominium of a DORVA5 archive imported from its window.
class ImportedCondominium : public Unit {
public:
    void Prepare(ProgramFixture& program) override {
        Unit::Prepare(program);
        archive_fixture::Dorva5 archive;
        archive_fixture::CondominioD5 aurora;
        aurora.Codice = QStringLiteral("ABC01");
        aurora.Denominazione = QStringLiteral("Condominio Aurora");
        aurora.Indirizzo = QStringLiteral("Via Roma 1");
        aurora.CapComuneProvincia = QStringLiteral("20121 Milano MI");
        aurora.NumeroAmministratore = QStringLiteral("1");
        aurora.Palazzine = QList<archive_fixture::PalazzinaD5>{
            {'A', "Palazzina Nord", {{'A', "Scala A", {Owner("1", "ROSSI Mario"), Owner("2", "BIANCHI Anna")}},
                                     {'B', "", {Owner("3", "VERDI Giulia")}}}}};
        archive.Condomini = {aurora};
        archive_fixture::Write(QDir(QDir::homePath()).filePath(QStringLiteral("DORVA5")), archive);
    }
    void Open(ProgramFixture&, UserDriver&) override {}
    void Write(UserDriver& user) override {
        UserDriver::WhenShown<imports::frmHydImporta>([&](imports::frmHydImporta& window) {
            // The list shows the code as the archive holds it, in 8 characters.
            UserDriver::ClickListCheckBox(*window.lvwCondominio, QStringLiteral("ABC01   "));
            UserDriver::Click(window.cmdImporta);
            imports::Report& report = window.report();
            for (int row = 0; row < report.rowCount(); ++row) marks_ << report.Testo(row, imports::Report::Segno);
            UserDriver::Click(window.cmdChiudi);
        });
        ASSERT_TRUE(user.Menu(QStringLiteral("Strumenti > Importa archivi da DORVA5")));
    }
    QStringList Stored(ProgramFixture& program) override {
        return Rows(program, QStringLiteral("SELECT c.[Codice condominio], p.[Codice palazzina], s.[Codice scala], "
                                            "u.Interno FROM ((Ana_Condominio c INNER JOIN Ana_Palazzina p "
                                            "ON p.[Id Condominio] = c.[Id Condominio]) INNER JOIN Ana_Scala s "
                                            "ON s.[Id Palazzina] = p.[Id Palazzina]) INNER JOIN [Ana_Unità immobiliare] u "
                                            "ON u.[Id Scala] = s.[Id Scala] WHERE c.[Codice condominio] = 'ABC01' "
                                            "ORDER BY 2, 3, 4;"));
    }
    QStringList Whole(const QStringList&) override {
        return {QStringLiteral("ABC01|A|A|1"), QStringLiteral("ABC01|A|A|2"), QStringLiteral("ABC01|A|B|3")};
    }
    void ExpectShown(ProgramFixture&) override {
        EXPECT_FALSE(marks_.isEmpty());
        EXPECT_FALSE(marks_.contains(imports::Report::kFallito)) << marks_.join(',').toStdString();
    }

private:
    static archive_fixture::UnitaD5 Owner(const QString& interno, const QString& name) {
        archive_fixture::UnitaD5 unit;
        unit.Interno = interno;
        unit.Proprietario.Nominativo = name;
        return unit;
    }
    QStringList marks_;
};

struct LostUnit {
    const char* name;
    std::function<std::unique_ptr<Unit>()> make;
    const char* failingWrite;  // the statement from which the disk fails
    const char* procedure;     // where the failure shows
    QStringList laterBoxes;    // the boxes after it, each answered Termina
    Answer answer = Answer::Retry;
    friend void PrintTo(const LostUnit& c, std::ostream* os) { *os << c.name; }
};

// A unit of work whose write the disk fails halfway: the engine drops the
// unit's transaction with everything written so far. The failure shows once,
// the disk heals meanwhile, and Riprova runs the whole unit again from its
// start: the database holds the unit whole (the earlier results, the new
// ones, the row once), never a part of it, and the window shows it so.
class RetriedUnitTest : public ::testing::TestWithParam<LostUnit> {
protected:
    FailingDisk disk;  // first, so that the data are opened through it
    ProgramFixture program;
};

TEST_P(RetriedUnitTest, RiprovaWritesTheWholeUnit) {
    const LostUnit& c = GetParam();
    const std::unique_ptr<Unit> unit = c.make();
    unit->Prepare(program);
    UserDriver user(program.Start(), program.dialogs);
    unit->Open(program, user);
    ASSERT_FALSE(HasFailure());
    const QStringList before = unit->Stored(program);
    program.dialogs.clear();

    disk.FailWritesFrom(program.Db().connection().handle(), c.failingWrite);
    program.dialogs.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
        if (box.text.startsWith(kFailure)) disk.Heal();
    });
    for (Answer answer : unit->Asked()) program.dialogs.answer(answer);
    program.dialogs.answer(c.answer);
    for (qsizetype later = 0; later < c.laterBoxes.size(); ++later) program.dialogs.answer(Answer::Abort);
    unit->Write(user);

    QStringList errors = program.dialogs.messages().filter(QRegularExpression(QStringLiteral("^ERRORE ")));
    ASSERT_EQ(errors.size(), 1 + c.laterBoxes.size()) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors.front().startsWith(kFailure)) << errors.front().toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("Nel modulo '%1'").arg(QString::fromUtf8(c.procedure))))
        << errors.front().toStdString();
    for (qsizetype later = 0; later < c.laterBoxes.size(); ++later)
        EXPECT_TRUE(errors[later + 1].contains(c.laterBoxes[later])) << errors[later + 1].toStdString();
    EXPECT_EQ(unit->Stored(program), unit->Whole(before));
    EXPECT_EQ(program.Db().connection().transactionDepth(), 0);
    EXPECT_EQ(program.endedNow.ends(), 0);
    unit->ExpectShown(program);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

template <class U, class... Args>
std::function<std::unique_ptr<Unit>()> Make(Args... args) {
    return [=] { return std::make_unique<U>(args...); };
}

INSTANTIATE_TEST_SUITE_P(
    Units, RetriedUnitTest,
    ::testing::Values(
        LostUnit{"ApportionmentComputedAgain", Make<Apportionment>(true, true), "UPDATE \"Hyd_Lettura\"",
                 "Ripartizione_ScriviTipoRipartizione", {}},
        LostUnit{"ApportionmentInterruptedKeepsTheEarlierAmounts", Make<Apportionment>(true, false),
                 "UPDATE \"Hyd_Lettura\"", "Ripartizione_ScriviTipoRipartizione", {}, Answer::Abort},
        LostUnit{"ApportionmentStoppedKeepsTheEarlierAmounts", Make<Apportionment>(false),
                 "DELETE FROM \"Hyd_Lettura/Operazione\"", "Ripartizione_Lettura",
                 {QStringLiteral("La lettura non ha fasce tariffarie: ripartizione non eseguita.")}},
        LostUnit{"ImportedCondominium", Make<ImportedCondominium>(), "INSERT INTO \"Ana_Scala\"",
                 "Importa_PalazzinaScala_ScriviScala", {}},
        LostUnit{"UnitsEditorRow", Make<UnitRow>(), "INSERT INTO \"Ana_Anagrafica\"", "DBGrid_GetIdAnagrafica", {}},
        LostUnit{"RecordWithItsOwnerRow", Make<UnitRecord>(), "INSERT INTO \"Ana_Proprietario\"",
                 "Proprietario_UpdateRow", {}}),
    [](const ::testing::TestParamInfo<LostUnit>& info) { return std::string(info.param.name); });

}  // namespace
