#include "water/readings/frmHydWizard.h"

#include "support/FailingDisk.h"
#include "support/GridTyping.h"
#include "support/UserDriver.h"
#include "registry/RegistryFixture.h"

#include "data/ui/FieldError.h"
#include "platform/dao/Connection.h"
#include "platform/dao/SqlFunctions.h"
#include "platform/forms/Colors.h"
#include "platform/forms/DbGrid.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"
#include "registry/state/CurrentIds.h"
#include "water/readings/WizardRows.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <sqlite3.h>

namespace {

using dialogs::Answer;
using water::frmHydWizard;

class WizardWindowTest : public RegistryTest {
protected:
    frmHydWizard& load(const QString& idAmministratore) {
        wizard = std::make_unique<frmHydWizard>();
        wizard->IdAmministratore = idAmministratore;
        wizard->Form_Load();
        wizard->show();
        return *wizard;
    }
    // Types steps 0 and 1 and clicks on to step 2.
    void toStaircases(const QString& code = QStringLiteral("C02")) {
        if (!wizard->txtCognome->isReadOnly()) UserDriver::Type(wizard->txtCognome, QStringLiteral("Verdi"));
        UserDriver::Click(wizard->cmdAvanti);
        const std::pair<QLineEdit*, const char*> boxes[] = {
            {wizard->txtCodiceCondominio, nullptr}, {wizard->txtCondominio, "Condominio Po"}, {wizard->txtIndirizzo, "Via Po 2"},
            {wizard->txtComune, "Torino"},          {wizard->txtProvincia, "TO"},             {wizard->txtCAP, "10100"},
            {wizard->txtStato, "ITALIA"}};
        for (const auto& [box, text] : boxes) UserDriver::Type(box, text ? QString::fromUtf8(text) : code);
        UserDriver::Click(wizard->cmdAvanti);
    }
    void staircase(int row, const QString& palazzina, const QString& scala, const QString& units) {
        forms::DbGrid& grid = *wizard->dbgScale;
        if (row == grid.RowCount())
            gridtyping::NewRow(grid, {{water::ColPalazzina, dao::Variant(palazzina)}, {water::ColScala, dao::Variant(scala)},
                                      {water::ColNumeroUnita, dao::Variant(units)}});
        else
            for (const auto& [col, value] : {std::pair{water::ColPalazzina, palazzina}, std::pair{water::ColScala, scala},
                                             std::pair{water::ColNumeroUnita, units}})
                gridtyping::Paste(grid, row, col, dao::Variant(value));
    }
    // A new condominium of one staircase of one unit, clicked on to the units step.
    void toOneUnit() {
        load({});
        wizard->txtCognome->setText("Verdi");
        toStaircases();
        staircase(0, "A", "A", "1");
        QTest::mouseClick(wizard->cmdAvanti, Qt::LeftButton);
    }
    // The unit step's cell editor on the first row's surname, opened by typing its first letter.
    QLineEdit* surnameEditor(const QString& first) {
        gridtyping::TypeKeys(*wizard->dbgUnitaImmobiliari, 0, water::ColCognome, first);
        return wizard->dbgUnitaImmobiliari->findChild<QLineEdit*>();
    }
    QStringList units() const {
        QStringList rows;
        const forms::XArray& a = wizard->xarrUnitaImmobiliari;
        for (int row = 0; row < a.rows(); ++row)
            rows << a.Value(row, water::ColPalazzinaScala).toString() + a.Value(row, water::ColInterno).toString() + ' ' +
                        a.Value(row, water::ColCognome).toString();
        return rows;
    }

    std::unique_ptr<frmHydWizard> wizard;
};

TEST_F(WizardWindowTest, AGivenAdministratorIsReadOnlyAnyOtherIdAsksForANewOne) {
    struct Case {
        QString id;
        bool known;
    } cases[] = {{rossi, true}, {"*", false}, {"999", false}, {"", false}};
    for (const Case& c : cases) {
        frmHydWizard& w = load(c.id);
        EXPECT_EQ(w.txtCognome->isReadOnly(), c.known) << c.id.toStdString();
        EXPECT_EQ(w.txtAmministratore->text(), c.known ? "Rossi" : "") << c.id.toStdString();
        EXPECT_EQ(w.IdAmministratore, c.known ? rossi : "") << c.id.toStdString();
        EXPECT_FALSE(w.cmdIndietro->isEnabled());
        EXPECT_FALSE(w.cmdFine->isEnabled());
        EXPECT_TRUE(w.cmdAvanti->isDefault());
        w.cmdAvanti_Click();
        EXPECT_EQ(w.CurrentStep(), c.known ? 1 : 0) << c.id.toStdString();
    }
}

TEST_F(WizardWindowTest, StepChecksStopOnTheFirstFailureWithTheirMessages) {
    frmHydWizard& w = load({});
    // The short name is made of the names when left empty.
    struct Name {
        const char* cognome;
        const char* nome;
        const char* shortName;
    } names[] = {{"Verdi", "Anna", "Verdi Anna"}, {"Verdi", "", "Verdi"}};
    for (const Name& n : names) {
        w.txtCognome->setText(n.cognome);
        w.txtNome->setText(n.nome);
        w.txtAmministratore->clear();
        EXPECT_FALSE(w.CheckFrame(0));
        EXPECT_EQ(w.txtAmministratore->text(), n.shortName);
    }
    w.txtAmministratore->setText("ROSSI");
    dialogs.answer(Answer::Ok);
    EXPECT_TRUE(w.CheckFrame(0));
    EXPECT_EQ(dialogs.messages().last(), "Il Nominativo  -> ROSSI <-   è già presente");

    // The existing administrator's code is refused; a new administrator has no codes yet.
    load(rossi);
    toStaircases("C01");
    EXPECT_EQ(wizard->CurrentStep(), 1);
    EXPECT_EQ(main.status, "Il CODICE CONDOMINIO   -> C01 <-   è già presente per l'AMMINISTRATORE: Rossi");
    wizard->cmdIndietro_Click();
    wizard->cmdNuovoAmministratore_Click();
    EXPECT_TRUE(wizard->IdAmministratore.isEmpty());
    EXPECT_TRUE(wizard->txtCognome->text().isEmpty());
    wizard->txtCognome->setText("Verdi");
    wizard->cmdAvanti_Click();
    wizard->txtCondominio->clear();
    EXPECT_TRUE(wizard->CheckFrame(1));
    EXPECT_EQ(main.status, "Il campo DENOMINAZIONE CONDOMINIO è obbligatorio");
    wizard->txtCondominio->setText("Condominio Po");
    wizard->cmdAvanti_Click();
    EXPECT_EQ(wizard->CurrentStep(), 2);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(WizardWindowTest, StaircaseRowsAreCheckedBeforeStepTwoIsLeft) {
    load(rossi);
    toStaircases();
    ASSERT_EQ(wizard->CurrentStep(), 2);
    struct Case {
        const char* units;
        const char* message;
    } cases[] = {{"0", " Il valore del campo NUMERO DELLE UNITÀ IMMOBILIARI deve essere compreso tra 1 e 99"},
                 {"", " Il campo NUMERO DELLE UNITÀ IMMOBILIARI è obbligatorio"}};
    for (const Case& c : cases) {
        staircase(0, "A", "A", c.units);
        wizard->cmdAvanti_Click();
        EXPECT_EQ(wizard->CurrentStep(), 2) << c.units;
        EXPECT_EQ(data::FieldErrorText, c.message);
    }
    gridtyping::TypeKeys(*wizard->dbgScale, 0, water::ColNumeroUnita, "1x00");
    EXPECT_EQ(wizard->dbgScale->EditText(0, water::ColNumeroUnita), "10");
    auto* editor = wizard->dbgScale->findChild<QLineEdit*>();
    QTest::keyClick(editor, Qt::Key_Return);  // not a character the digits filter drops: it ends the edit
    QCoreApplication::processEvents();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(wizard->dbgScale->EditText(0, water::ColNumeroUnita), "10");
    wizard->dbgScale->Update();
    staircase(1, "A", "A", "2");
    EXPECT_FALSE(wizard->dbgScale->Update());
    EXPECT_EQ(data::FieldErrorText, "Il CODICE DELLA SCALA  -> A  <-   è già presente");
    wizard->dbgScale->ReBind();
    for (int left = wizard->dbgScale->RowCount(); left > 0; --left) {
        wizard->dbgScale->setRow(0);
        ASSERT_TRUE(wizard->dbgScale->DeleteRow());
    }
    EXPECT_EQ(wizard->xarrScale.rows(), 0);
    wizard->cmdAvanti_Click();
    EXPECT_EQ(wizard->CurrentStep(), 2);
}

// The untouched new-row line is no row: with the cursor there "Avanti >"
// tests the last row, so filled rows are neither marked nor blamed.
TEST_F(WizardWindowTest, AvantiFromTheNewRowLineTestsTheLastRow) {
    load(rossi);
    toStaircases();
    ASSERT_EQ(wizard->CurrentStep(), 2);
    forms::DbGrid& grid = *wizard->dbgScale;
    gridtyping::TypeKeys(grid, 0, water::ColNumeroUnita, "2");
    gridtyping::TypeKeys(grid, 1, water::ColPalazzina, "a\tb\t3");
    gridtyping::Key(Qt::Key_Down);
    gridtyping::TypeKeys(grid, 2, water::ColPalazzina, "b\ta\t1");
    gridtyping::Key(Qt::Key_Down);  // leaves the new row: it is written, the cursor on the next new-row line
    ASSERT_EQ(wizard->xarrScale.rows(), 3);
    ASSERT_TRUE(grid.IsAddRow());
    QTest::mouseClick(wizard->cmdAvanti, Qt::LeftButton);
    EXPECT_EQ(wizard->CurrentStep(), 3);
    EXPECT_EQ(main.status, "");
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        EXPECT_NE(grid.model()->index(row, water::ColPalazzina).data(Qt::BackgroundRole).value<QColor>(),
                  forms::ColorFromBgr(forms::kColorRed))
            << "row " << row;
    EXPECT_EQ(units().size(), 6);
}

// A double click on a cell of the new row takes the keys there, and Tab
// takes the following ones to the next cell.
TEST_F(WizardWindowTest, ADoubleClickedCellTakesTheKeysAndTabMovesThemOn) {
    load(rossi);
    toStaircases();
    forms::DbGrid& grid = *wizard->dbgScale;
    const int row = grid.RowCount();
    gridtyping::DoubleClickCell(grid, row, water::ColPalazzina);
    gridtyping::Keys("c\td");
    EXPECT_EQ(grid.EditText(row, water::ColPalazzina), "C");
    EXPECT_EQ(grid.EditText(row, water::ColScala), "D");
    EXPECT_EQ(grid.Col(), water::ColScala);
}

// A failed check's message leaves the status bar once a check passes, and
// when the wizard ends.
TEST_F(WizardWindowTest, AFailedCheckMessageLeavesWithAPassOrTheWizard) {
    load(rossi);
    toStaircases();
    ASSERT_EQ(wizard->CurrentStep(), 2);
    QTest::mouseClick(wizard->cmdIndietro, Qt::LeftButton);
    UserDriver::Type(wizard->txtComune, QString());
    QTest::mouseClick(wizard->cmdAvanti, Qt::LeftButton);
    ASSERT_EQ(wizard->CurrentStep(), 1);
    ASSERT_EQ(main.status, "Il campo COMUNE è obbligatorio");
    QTest::mouseClick(wizard->cmdIndietro, Qt::LeftButton);
    QTest::mouseClick(wizard->cmdAvanti, Qt::LeftButton);
    EXPECT_EQ(wizard->CurrentStep(), 1);
    EXPECT_EQ(main.status, "");
    EXPECT_NE(wizard->txtComune->palette().color(QPalette::Base), forms::ColorFromBgr(forms::kColorRed));
    QTest::mouseClick(wizard->cmdAvanti, Qt::LeftButton);
    ASSERT_EQ(main.status, "Il campo COMUNE è obbligatorio");
    QTest::mouseClick(wizard->cmdAnnulla, Qt::LeftButton);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(main.status, "");
}

TEST_F(WizardWindowTest, UnitRowsFollowTheStaircasesAndKeepTypedNames) {
    forms::XArray scale;
    water::InitializeScale(scale);
    forms::XArray unita;
    const auto set = [&](int row, const char* b, const char* s, int n) {
        if (row == scale.rows()) scale.InsertRows(row);
        scale.setValue(row, water::ColPalazzina, dao::Variant(QString::fromUtf8(b)));
        scale.setValue(row, water::ColScala, dao::Variant(QString::fromUtf8(s)));
        scale.setValue(row, water::ColNumeroUnita, dao::Variant(QString::number(n)));
    };
    const auto rows = [&] {
        QStringList out;
        for (int row = 0; row < unita.rows(); ++row)
            out << unita.Value(row, water::ColPalazzinaScala).toString() + unita.Value(row, water::ColInterno).toString() +
                       ' ' + unita.Value(row, water::ColCognome).toString();
        return out;
    };
    set(0, "A", "B", 3);
    water::RebuildUnitaImmobiliari(scale, unita);
    EXPECT_EQ(rows(), QStringList({"AB1 Proprietario AB1", "AB2 Proprietario AB2", "AB3 Proprietario AB3"}));
    unita.setValue(0, water::ColCognome, dao::Variant(QStringLiteral("Bianchi")));
    set(0, "A", "B", 5);
    set(1, "A", "A", 1);
    water::RebuildUnitaImmobiliari(scale, unita);
    EXPECT_EQ(rows(), QStringList({"AA1 Proprietario AA1", "AB1 Bianchi", "AB2 Proprietario AB2", "AB3 Proprietario AB3",
                                   "AB4 Proprietario AB4", "AB5 Proprietario AB5"}));
    set(0, "A", "A", 1);  // the sorted rows: A/A first
    set(1, "A", "B", 2);
    water::RebuildUnitaImmobiliari(scale, unita);
    EXPECT_EQ(rows(), QStringList({"AA1 Proprietario AA1", "AB1 Bianchi", "AB2 Proprietario AB2"}));
    set(1, "A", "C", 2);
    water::RebuildUnitaImmobiliari(scale, unita);
    EXPECT_EQ(rows(), QStringList({"AA1 Proprietario AA1", "AC1 Proprietario AC1", "AC2 Proprietario AC2"}));
}

TEST_F(WizardWindowTest, AFailedCreationStaysOnTheLastStepAndARetrySucceeds) {
    load({});
    wizard->txtCognome->setText("Verdi");
    toStaircases();
    staircase(0, "A", "A", "2");
    wizard->cmdAvanti_Click();
    ASSERT_EQ(wizard->CurrentStep(), 3);
    EXPECT_EQ(units(), QStringList({"AA1 Proprietario AA1", "AA2 Proprietario AA2"}));
    wizard->cmdAvanti_Click();
    ASSERT_EQ(wizard->CurrentStep(), 4);
    const int condominiums = database.count("Ana_Condominio");
    database.db().connection().exec(
        "CREATE TRIGGER [refuse] BEFORE INSERT ON [Ana_Unità immobiliare] BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    dialogs.answer(Answer::Yes).answer(Answer::Abort);
    wizard->cmdFine_Click();
    EXPECT_FALSE(wizard->Ok_NuovoCondominio);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->CurrentStep(), 4);
    EXPECT_EQ(wizard->ProgressBar->value(), 0);
    EXPECT_TRUE(wizard->IdAmministratore.isEmpty());
    EXPECT_EQ(database.count("Ana_Amministratore"), 1);
    EXPECT_EQ(database.count("Ana_Condominio"), condominiums);

    database.db().connection().exec("DROP TRIGGER [refuse];");
    dialogs.answer(Answer::Yes);
    wizard->cmdFine_Click();
    EXPECT_TRUE(wizard->Ok_NuovoCondominio);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->ProgressBar->value(), 100);
    EXPECT_EQ(database.count("Ana_Amministratore"), 2);
    EXPECT_EQ(registry::frmAnaCondominio().IdCondominio,
              settings::GetSetting(settings::keys::UltimoCondominio, settings::App::Product));
    EXPECT_EQ(database.count("Ana_Unità immobiliare", "[Interno] In ('1', '2')"), 2);
}

// The last owner's surname typed and confirmed with Enter, its row still
// being edited, then "Avanti >" and "Fine" clicked: the row is written before
// the step changes, and the owner is created with the typed name.
TEST_F(WizardWindowTest, AnOwnerRowStillBeingEditedIsKeptThroughAvantiAndFine) {
    toOneUnit();
    ASSERT_EQ(wizard->CurrentStep(), 3);
    forms::DbGrid& grid = *wizard->dbgUnitaImmobiliari;
    gridtyping::TypeKeys(grid, 0, water::ColCognome, QStringLiteral("Bianchi"));
    QTest::keyClick(grid.findChild<QLineEdit*>(), Qt::Key_Return);
    ASSERT_TRUE(grid.DataChanged());
    QTest::mouseClick(wizard->cmdAvanti, Qt::LeftButton);
    ASSERT_EQ(wizard->CurrentStep(), 4);
    EXPECT_EQ(units(), QStringList({"AA1 Bianchi"}));
    dialogs.answer(Answer::Yes);
    QTest::mouseClick(wizard->cmdFine, Qt::LeftButton);
    EXPECT_TRUE(wizard->Ok_NuovoCondominio);
    EXPECT_EQ(database.count("Ana_Anagrafica", "[Cognome] = 'Bianchi'"), 1);
    EXPECT_EQ(database.count("Ana_Anagrafica", "[Cognome] Like 'Proprietario*'"), 0);
}

// A double click on the first unit's "Cognome", keys, Tab, keys: the keys go
// into the cell at the caret, after the surname the step proposes, and after
// Tab into "Nome", then the current cell; Fine creates the owner as typed.
TEST_F(WizardWindowTest, KeysAfterADoubleClickGoIntoTheOwnerCellAndTabMovesThemOn) {
    toOneUnit();
    ASSERT_EQ(wizard->CurrentStep(), 3);
    forms::DbGrid& grid = *wizard->dbgUnitaImmobiliari;
    ASSERT_EQ(grid.EditText(0, water::ColCognome), "Proprietario AA1");

    gridtyping::DoubleClickCell(grid, 0, water::ColCognome);
    gridtyping::Keys(QStringLiteral("Bis\tMarco"));

    EXPECT_EQ(grid.EditText(0, water::ColCognome), "Proprietario AA1Bis");
    EXPECT_EQ(grid.EditText(0, water::ColNome), "Marco");
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Col(), water::ColNome);
    QTest::mouseClick(wizard->cmdAvanti, Qt::LeftButton);
    ASSERT_EQ(wizard->CurrentStep(), 4);
    dialogs.answer(Answer::Yes);
    QTest::mouseClick(wizard->cmdFine, Qt::LeftButton);
    EXPECT_TRUE(wizard->Ok_NuovoCondominio);
    EXPECT_EQ(database.count("Ana_Anagrafica", "[Cognome] = 'Proprietario AA1Bis' AND [Nome] = 'Marco'"), 1);
}

// A NUL or another control byte pasted into a box of one line (the address,
// which every new owner takes too) or into a grid cell is stored as a blank,
// as the imports store it.
TEST_F(WizardWindowTest, ControlBytesPastedIntoABoxOrACellAreStoredAsBlanks) {
    load({});
    wizard->txtCognome->setText("Verdi");
    wizard->cmdAvanti_Click();
    const std::pair<QLineEdit*, const char*> boxes[] = {
        {wizard->txtCodiceCondominio, "C02"}, {wizard->txtCondominio, "Condominio Po"}, {wizard->txtComune, "Torino"},
        {wizard->txtProvincia, "TO"},         {wizard->txtCAP, "10100"},                {wizard->txtStato, "ITALIA"}};
    for (const auto& [box, text] : boxes) box->setText(QString::fromUtf8(text));
    QTest::mouseClick(wizard->txtIndirizzo, Qt::LeftButton);
    gridtyping::PasteOver(wizard->txtIndirizzo, QStringLiteral("Via") + QChar(0) + QStringLiteral("Po\x01") + QStringLiteral("2"));
    EXPECT_EQ(wizard->txtIndirizzo->text(), "Via Po 2");
    wizard->cmdAvanti_Click();
    staircase(0, "A", "A", "1");
    QTest::mouseClick(wizard->cmdAvanti, Qt::LeftButton);
    ASSERT_EQ(wizard->CurrentStep(), 3);
    auto* cell = surnameEditor(QStringLiteral("B"));
    ASSERT_NE(cell, nullptr);
    gridtyping::PasteOver(cell, QStringLiteral("Bian") + QChar(0) + QStringLiteral("chi\tRossi"));
    QTest::keyClick(cell, Qt::Key_Return);
    QTest::mouseClick(wizard->cmdAvanti, Qt::LeftButton);
    ASSERT_EQ(wizard->CurrentStep(), 4);
    dialogs.answer(Answer::Yes);
    QTest::mouseClick(wizard->cmdFine, Qt::LeftButton);
    ASSERT_TRUE(wizard->Ok_NuovoCondominio);
    EXPECT_EQ(database.count("Ana_Condominio", "[Indirizzo] = 'Via Po 2'"), 1);
    EXPECT_EQ(database.count("Ana_Anagrafica", "[Cognome] = 'Bian chi Rossi' AND [Indirizzo] = 'Via Po 2'"), 1);
}

// A paste longer than a box or a grid cell puts in the characters that fit,
// where the box used to cut it without a word.
TEST_F(WizardWindowTest, APasteLongerThanABoxOrACellFillsItToItsLength) {
    const QString notice = QStringLiteral("Testo troppo lungo: inseriti i primi 255 caratteri");
    load({});
    UserDriver::Type(wizard->txtCognome, QStringLiteral("Verdi"));
    UserDriver::Click(wizard->cmdAvanti);
    ASSERT_EQ(wizard->CurrentStep(), 1);
    main.status.clear();
    QTest::mouseClick(wizard->txtComune, Qt::LeftButton);
    gridtyping::PasteOver(wizard->txtComune, QString(300, QLatin1Char('T')));
    EXPECT_EQ(wizard->txtComune->text(), QString(255, QLatin1Char('T')));
    EXPECT_EQ(main.status, notice);
    UserDriver::Click(wizard->cmdIndietro);
    ASSERT_EQ(wizard->CurrentStep(), 0);
    toStaircases();
    ASSERT_EQ(wizard->CurrentStep(), 2);
    gridtyping::TypeKeys(*wizard->dbgScale, 0, water::ColNumeroUnita, QStringLiteral("1\n"));
    QTest::mouseClick(wizard->cmdAvanti, Qt::LeftButton);
    ASSERT_EQ(wizard->CurrentStep(), 3);
    auto* cell = surnameEditor(QStringLiteral("B"));
    ASSERT_NE(cell, nullptr);
    main.status.clear();
    gridtyping::PasteOver(cell, QString(300, QLatin1Char('B')));
    EXPECT_EQ(cell->text(), QString(255, QLatin1Char('B')));
    EXPECT_EQ(main.status, notice);
    QTest::keyClick(cell, Qt::Key_Return);
    QTest::mouseClick(wizard->cmdAvanti, Qt::LeftButton);
    ASSERT_EQ(wizard->CurrentStep(), 4);
    EXPECT_EQ(units(), QStringList({"AA1 " + QString(255, QLatin1Char('B'))}));
}

TEST_F(WizardWindowTest, CancelWritesNothing) {
    for (int step = 0; step < 5; ++step) {
        load(rossi);
        toStaircases();
        staircase(0, "A", "A", "2");
        wizard->cmdAvanti_Click();
        wizard->cmdAvanti_Click();
        ASSERT_EQ(wizard->CurrentStep(), 4);
        while (wizard->CurrentStep() > step) wizard->cmdIndietro_Click();
        wizard->cmdAnnulla_Click();
        EXPECT_FALSE(wizard->Ok_NuovoCondominio);
        EXPECT_FALSE(wizard->isVisible());
    }
    EXPECT_EQ(database.count("Ana_Condominio"), 1);
}

// The disk first, so that the database is opened through it.
struct DiskFirst {
    FailingDisk disk;
};

// What fails when "Fine" writes the new condominium, where the box shows
// it, the answer, and whether the answer ends with the condominium created.
struct FailedCreation {
    const char* name;
    const char* failingWrite;  // the statement from which the disk fails; none: the disk is full at the commit
    const char* procedure;
    Answer answer;
    bool created;
    friend void PrintTo(const FailedCreation& c, std::ostream* os) { *os << c.name; }
};

// The wizard filled in as a user does, up to its last step, with the disk
// failing when "Fine" writes the new condominium C02. While the failure shows
// the disk heals and another workstation stores a condominium of its own, so
// that a creation run again after the answer gets other counters than the
// failed one had. Riprova runs the whole creation again when a procedure the
// wizard calls was failing, and the wizard closes on C02, created whole and
// made current; any other answer, and any answer to a failure of the
// wizard's own commit, leaves nothing of C02 and the wizard on its last step,
// where "Fine" pressed again creates everything.
class WizardFullDiskWindowTest : protected DiskFirst,
                                 public WizardWindowTest,
                                 public ::testing::WithParamInterface<FailedCreation> {
protected:
    void typeUpToTheLastStep() {
        QTest::keyClicks(wizard->txtCognome, "Verdi");
        QTest::mouseClick(wizard->cmdAvanti, Qt::LeftButton);
        const std::pair<QLineEdit*, const char*> boxes[] = {
            {wizard->txtCodiceCondominio, "C02"}, {wizard->txtCondominio, "Condominio Po"},
            {wizard->txtIndirizzo, "Via Po 2"},   {wizard->txtComune, "Torino"},
            {wizard->txtProvincia, "TO"},         {wizard->txtCAP, "10100"},
            {wizard->txtStato, "ITALIA"}};
        for (const auto& [box, text] : boxes) {
            box->selectAll();
            QTest::keyClicks(box, QString::fromUtf8(text));
        }
        QTest::mouseClick(wizard->cmdAvanti, Qt::LeftButton);
        gridtyping::TypeKeys(*wizard->dbgScale, 0, water::ColPalazzina, "a\ta\t2");
        QTest::mouseClick(wizard->cmdAvanti, Qt::LeftButton);
        QTest::mouseClick(wizard->cmdAvanti, Qt::LeftButton);
    }
    // The condominium another workstation stores through a connection of its own.
    void storeElsewhere() {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(database.path()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        dao::RegisterSqlFunctions(other);
        const QByteArray insert = QStringLiteral("INSERT INTO [Ana_Condominio] ([Id Amministratore], [Codice condominio], "
                                                 "[Condominio]) VALUES (%1, 'C09', 'Condominio Dora');")
                                      .arg(rossi)
                                      .toUtf8();
        EXPECT_EQ(sqlite3_exec(other, insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        sqlite3_close(other);
    }
    // The condominium's id, "" when none has the code.
    QString idOf(const QString& code) const {
        const dao::Variant id = database.value(
            QStringLiteral("SELECT [Id Condominio] FROM [Ana_Condominio] WHERE [Codice condominio] = '%1';").arg(code));
        return id.isNull() ? QString() : id.toString();
    }
    // C02 is stored once and whole, the program's current condominium, and C09 is untouched.
    void expectCreated(int condominiums, int administrators, int links) {
        EXPECT_TRUE(wizard->Ok_NuovoCondominio);
        EXPECT_FALSE(wizard->isVisible());
        EXPECT_EQ(database.count("Ana_Condominio"), condominiums + 2);
        EXPECT_EQ(database.count("Ana_Amministratore"), administrators + 1);
        const QString c02 = idOf("C02");
        ASSERT_FALSE(c02.isEmpty());
        EXPECT_EQ(registry::frmAnaCondominio().IdCondominio, c02);
        EXPECT_EQ(database.count("Ana_Palazzina", "[Id Condominio] = " + c02), 1);
        EXPECT_EQ(database.count("Ana_Palazzina", "[Id Condominio] = " + idOf("C09")), 0);
        EXPECT_EQ(database.count("Ana_Unità immobiliare", "[Interno] In ('1', '2')"), 2);
        EXPECT_EQ(database.count("Hyd_Misuratore generale", "[Id Condominio] = " + c02), 1);
        EXPECT_EQ(database.count("Hyd_Misuratore generale/Scala"), links + 1);
    }
};

TEST_P(WizardFullDiskWindowTest, FineOnAFailingDiskCreatesTheCondominiumWholeOrLeavesNothing) {
    const FailedCreation& c = GetParam();
    load({});
    typeUpToTheLastStep();
    ASSERT_EQ(wizard->CurrentStep(), 4);
    const int condominiums = database.count("Ana_Condominio");
    const int administrators = database.count("Ana_Amministratore");
    const int links = database.count("Hyd_Misuratore generale/Scala");

    if (c.failingWrite)
        disk.FailWritesFrom(database.db().connection().handle(), c.failingWrite);
    else
        disk.Fill();
    dialogs.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
        if (!box.text.startsWith("ERRORE ")) return;
        disk.Heal();
        storeElsewhere();
    });
    dialogs.answer(Answer::Yes).answer(c.answer);
    QTest::mouseClick(wizard->cmdFine, Qt::LeftButton);
    dialogs.onMessage({});
    const QStringList errors = dialogs.messages().filter(QRegularExpression("^ERRORE "));
    ASSERT_EQ(errors.size(), 1) << dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(errors.front().startsWith(c.failingWrite ? "ERRORE '3043 Errore di disco o di rete.'"
                                                         : "ERRORE '3026 Spazio su disco insufficiente.'"))
        << errors.front().toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("Nel modulo '%1'").arg(c.procedure))) << errors.front().toStdString();
    EXPECT_EQ(database.db().connection().transactionDepth(), 0);
    if (c.created) {
        expectCreated(condominiums, administrators, links);
        return;
    }
    EXPECT_FALSE(wizard->Ok_NuovoCondominio);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->CurrentStep(), 4);
    EXPECT_EQ(wizard->ProgressBar->value(), 0);
    EXPECT_EQ(database.count("Ana_Condominio"), condominiums + 1);
    EXPECT_TRUE(idOf("C02").isEmpty());
    EXPECT_EQ(database.count("Ana_Amministratore"), administrators);
    EXPECT_EQ(units(), QStringList({"AA1 Proprietario AA1", "AA2 Proprietario AA2"}));

    dialogs.answer(Answer::Yes);
    QTest::mouseClick(wizard->cmdFine, Qt::LeftButton);
    expectCreated(condominiums, administrators, links);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WizardFullDiskWindowTest,
    ::testing::Values(FailedCreation{"CommitRiprova", nullptr, "Wizard_AddNew", Answer::Retry, false},
                      FailedCreation{"CommitInterrompi", nullptr, "Wizard_AddNew", Answer::Abort, false},
                      FailedCreation{"CondominiumRiprova", "INSERT INTO \"Ana_Condominio\"", "AddNewCondominio",
                                     Answer::Retry, true},
                      FailedCreation{"CondominiumInterrompi", "INSERT INTO \"Ana_Condominio\"", "AddNewCondominio",
                                     Answer::Abort, false},
                      FailedCreation{"GeneralMeterRiprova", "INSERT INTO \"Hyd_Misuratore generale\"",
                                     "Importa_MisuratoreGenerale", Answer::Retry, true},
                      FailedCreation{"GeneralMeterInterrompi", "INSERT INTO \"Hyd_Misuratore generale\"",
                                     "Importa_MisuratoreGenerale", Answer::Abort, false}),
    [](const ::testing::TestParamInfo<FailedCreation>& info) { return std::string(info.param.name); });

}  // namespace
