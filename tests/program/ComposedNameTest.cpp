#include "support/GridTyping.h"
#include "support/ProgramFixture.h"
#include "support/WizardSteps.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"
#include "water/readings/frmHydWizard.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using dialogs::Answer;

QString Notice(int taken) { return QStringLiteral("Testo troppo lungo: inseriti i primi %1 caratteri").arg(taken); }

const QString kAdministrator = QStringLiteral("Amministrazioni Condominiali Bianchi");
const QString kLongSurname = QString(252, QLatin1Char('C'));

// The seeded condominium, the program started on it.
class ComposedNameTest : public ::testing::Test, public ProgramFixture {
protected:
    ComposedNameTest() {
        SeedCondominium();
        Start();
        dialogs.clear();
    }

    int Count(const QString& table, const QString& field, const QString& value) const {
        auto rs = Db().OpenRecordset(QStringLiteral("SELECT Count(*) FROM [%1] WHERE [%2] = ?;").arg(table, field),
                                     {dao::Variant(value)});
        return int(rs->Fields(0).Value().toInt64());
    }
};

// A window that composes a short name from a surname and a first name, the
// way a user gets it to: `compose` types the names, does what makes the
// window compose the short name and notes the status line then; `save`
// stores it.
struct ComposedName {
    const char* name;
    const char* table;  // where the short name is stored
    const char* field;
    int length;         // the field's length
    QString cognome;
    QString nome;
    std::function<void(ProgramFixture&, UserDriver&, const ComposedName&, QString& status)> compose;
    std::function<void(ProgramFixture&, UserDriver&)> save;
};

void PrintTo(const ComposedName& c, std::ostream* out) { *out << c.name; }

// The short name as stored: the names cut to the field, with no blank at
// either end even where the cut falls just after the blank between them.
QString ShortName(const ComposedName& c) { return (c.cognome + QLatin1Char(' ') + c.nome).left(c.length).trimmed(); }

class ComposedNameTableTest : public ComposedNameTest, public ::testing::WithParamInterface<ComposedName> {};

// The short name is cut to its field's length before it is shown or
// written, the status line says how many characters went in, and the save
// stores it with no box from the engine.
TEST_P(ComposedNameTableTest, AShortNameLongerThanItsFieldIsCutWithTheNotice) {
    const ComposedName& c = GetParam();
    const QString expected = ShortName(c);
    ASSERT_GT((c.cognome + QLatin1Char(' ') + c.nome).size(), c.length);
    UserDriver user(Main(), dialogs);
    QString status;
    c.compose(*this, user, c, status);
    EXPECT_EQ(status, Notice(expected.size()));
    c.save(*this, user);
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("ERRORE")).isEmpty()) << dialogs.messages().join(" | ").toStdString();
    EXPECT_EQ(Count(QString::fromUtf8(c.table), QString::fromUtf8(c.field), expected), 1);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// The persons window's new record saved straight after the names: the save
// composes the short name, cut to its field, and stores it.
TEST_F(ComposedNameTest, APersonSavedStraightAfterTheNamesIsStoredWithItsShortNameCut) {
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Proprietari/inquilini")));
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Nuovo")));
    QWidget& window = *Main().ActiveForm();
    const QString cognome(255, QLatin1Char('C'));
    UserDriver::Type(UserDriver::Field(window, QStringLiteral("Cognome:")), QStringLiteral("C"));
    gridtyping::PasteOver(QApplication::focusWidget(), cognome);
    UserDriver::Type(UserDriver::Field(window, QStringLiteral("Nome:")), QStringLiteral("Luca"));
    UserDriver::Key(Qt::Key_F3);
    EXPECT_EQ(Count(QStringLiteral("Ana_Anagrafica"), QStringLiteral("Nominativo"), cognome), 1);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// A window whose save composes a short name from the names typed last:
// `type` opens it and types the surname and the first name as a user does,
// leaving the focus where the first name was typed.
struct SavedAfterTheNames {
    const char* name;
    std::function<void(UserDriver&, const QString& cognome, const QString& nome)> type;
};

void PrintTo(const SavedAfterTheNames& c, std::ostream* out) { *out << c.name; }

class ShortNameCutBySaveTest : public ComposedNameTest, public ::testing::WithParamInterface<SavedAfterTheNames> {};

// Salva pressed straight after the first name composes the short name inside
// the save: panel 1 says the record was saved and, after it, that the short
// name was cut.
TEST_P(ShortNameCutBySaveTest, SalvaStraightAfterTheFirstNameSaysTheShortNameWasCut) {
    const QString cognome(252, QLatin1Char('C'));
    const QString nome = QStringLiteral("Luca");
    UserDriver user(Main(), dialogs);
    GetParam().type(user, cognome, nome);
    const QString caption = user.ActiveWindow().windowTitle();
    UserDriver::Key(Qt::Key_F3);
    EXPECT_EQ(Main().Panel(shell::kPanelMessaggi)->text(),
              caption + QStringLiteral(": aggiornamento effettuato. ") + Notice(255));
    const QString cut = (cognome + QLatin1Char(' ') + nome).left(255);
    EXPECT_EQ(Count(QStringLiteral("Ana_Anagrafica"), QStringLiteral("Nominativo"), cut), 1);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const SavedAfterTheNames kSavedAfterTheNames[] = {
    {"Persons",
     [](UserDriver& user, const QString& cognome, const QString& nome) {
         ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Proprietari/inquilini")));
         ASSERT_TRUE(user.Menu(QStringLiteral("Record > Nuovo")));
         QWidget& window = user.ActiveWindow();
         UserDriver::Type(UserDriver::Field(window, QStringLiteral("Cognome:")), cognome);
         UserDriver::Type(UserDriver::Field(window, QStringLiteral("Nome:")), nome);
     }},
    {"OwnersOfAUnit",
     [](UserDriver& user, const QString& cognome, const QString& nome) {
         ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Unità immobiliari")));
         ASSERT_TRUE(
             UserDriver::Click(UserDriver::Button(user.ActiveWindow(), QStringLiteral("Apri: UNITA' IMMOBILIARE"))));
         forms::DbGrid* grid = UserDriver::Grid(user.ActiveWindow(), QStringLiteral("dbgProprietario"));
         ASSERT_TRUE(grid);
         const int row = grid->RowCount();
         ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QStringLiteral("Cognome"), cognome));
         ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QStringLiteral("Nome"), nome));
     }},
};

INSTANTIATE_TEST_SUITE_P(Windows, ShortNameCutBySaveTest, ::testing::ValuesIn(kSavedAfterTheNames),
                         [](const auto& info) { return std::string(info.param.name); });

// A cut and a box in the handling of one key or click: `act` opens the
// window, types, does what asks the box and cuts the short name, and notes
// the status line then; the box, answered after an event loop of its own as
// a real one runs, does not end the handling, and the message written after
// it keeps the notice.
struct CutAndBox {
    const char* name;
    std::function<void(ProgramFixture&, UserDriver&, QString& status)> act;
    QString table;  // where the short name is stored, when the handling stores it
    QString message;
    int length;
};

void PrintTo(const CutAndBox& c, std::ostream* out) { *out << c.name; }

class CutAndBoxInOneHandlingTest : public ComposedNameTest, public ::testing::WithParamInterface<CutAndBox> {};

TEST_P(CutAndBoxInOneHandlingTest, TheMessageAfterTheBoxKeepsTheNotice) {
    const CutAndBox& c = GetParam();
    dialogs.onMessage([](const auto&) {
        QEventLoop box;
        QTimer::singleShot(0, &box, &QEventLoop::quit);
        box.exec();
    });
    UserDriver user(Main(), dialogs);
    QString status;
    c.act(*this, user, status);
    EXPECT_EQ(status, c.message + QStringLiteral(". ") + Notice(c.length));
    if (!c.table.isEmpty()) {
        EXPECT_EQ(Count(c.table, QStringLiteral("Nominativo"), (kLongSurname + QStringLiteral(" Luca")).left(c.length)), 1);
    }
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// Types into a box found by its label, pasting what is long.
void Fill(QWidget& window, const char* label, const QString& text) {
    QWidget* box = UserDriver::Field(window, QString::fromUtf8(label));
    if (text.size() <= 40) return UserDriver::Type(box, text);
    UserDriver::Type(box, text.left(1));
    gridtyping::PasteOver(box, text);
}

// The first name typed before the surname: leaving the surname for the
// short name composes it from both.
void TypeNamesThenShortName(QWidget& window, const ComposedName& c, const char* shortName) {
    UserDriver::Type(UserDriver::Field(window, QString::fromUtf8(shortName)), QString());
    Fill(window, "Nome:", c.nome);
    Fill(window, "Cognome:", c.cognome);
    QTest::mouseClick(UserDriver::Field(window, QString::fromUtf8(shortName)), Qt::LeftButton);
    QApplication::processEvents();
    auto* box = qobject_cast<QLineEdit*>(UserDriver::Field(window, QString::fromUtf8(shortName)));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), ShortName(c)) << "the short name as shown";
}

void SaveRecord(ProgramFixture&, UserDriver& user) { EXPECT_TRUE(user.Menu(QStringLiteral("Record > Salva"))); }

// A new row of a grid that ties persons to units: the surname pasted into
// its cell, the first name typed; leaving the row writes the person.
void TypeOwnerRow(forms::DbGrid& grid, const ComposedName& c, const QString& interno) {
    const int row = grid.RowCount();
    if (!interno.isEmpty()) {
        ASSERT_TRUE(UserDriver::TypeInCell(grid, row, QStringLiteral("Interno"), interno));
    }
    ASSERT_TRUE(UserDriver::TypeInCell(grid, row, QStringLiteral("Cognome"), c.cognome.left(1)));
    gridtyping::PasteOver(QApplication::focusWidget(), c.cognome);
    ASSERT_TRUE(UserDriver::TypeInCell(grid, row, QStringLiteral("Nome"), c.nome));
    ASSERT_TRUE(UserDriver::ClickCell(grid, 0, QStringLiteral("Cognome")));
}

void LeaveRow(ProgramFixture&, UserDriver&) {}

// The wizard's steps after the administrator, typed and clicked through to
// "Fine": a condominium of its first staircase, A of building A, with one unit.
void CreateCondominium(ProgramFixture& program, QWidget& wizard) {
    const auto next = [&] { UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Avanti >"))); };
    next();
    TypeCondominiumStep(wizard);
    next();
    forms::DbGrid* staircases = UserDriver::Grid(wizard);
    ASSERT_TRUE(staircases);
    UserDriver::TypeInCell(*staircases, 0, QStringLiteral("Numero delle unità immobiliari"), QStringLiteral("1\n"));
    next();
    next();
    program.Dialogs().answer(Answer::Yes);
    UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Fine")));
}

void ComposeInAdministrators(ProgramFixture& program, UserDriver& user, const ComposedName& c, QString& status) {
    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Amministratore")));
    TypeNamesThenShortName(*program.Main().ActiveForm(), c, "Nominativo breve:");
    status = program.Main().StatusMessage();
}

void ComposeInPersons(ProgramFixture& program, UserDriver& user, const ComposedName& c, QString& status) {
    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Proprietari/inquilini")));
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Nuovo")));
    TypeNamesThenShortName(*program.Main().ActiveForm(), c, "Nominativo:");
    status = program.Main().StatusMessage();
}

void ComposeInUnitsPerStaircase(ProgramFixture& program, UserDriver& user, const ComposedName& c, QString& status) {
    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Unità immobiliari")));
    forms::DbGrid* grid = UserDriver::Grid(*program.Main().ActiveForm(), QStringLiteral("dbgUnitàImmobiliare"));
    ASSERT_TRUE(grid);
    TypeOwnerRow(*grid, c, QStringLiteral("9"));
    status = program.Main().StatusMessage();
}

void ComposeInOwnersOfAUnit(ProgramFixture& program, UserDriver& user, const ComposedName& c, QString& status) {
    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Unità immobiliari")));
    ASSERT_TRUE(UserDriver::Click(UserDriver::Button(*program.Main().ActiveForm(), QStringLiteral("Apri: UNITA' IMMOBILIARE"))));
    forms::DbGrid* grid = UserDriver::Grid(*program.Main().ActiveForm(), QStringLiteral("dbgProprietario"));
    ASSERT_TRUE(grid);
    TypeOwnerRow(*grid, c, QString());
    status = program.Main().StatusMessage();
}

void ComposeInTheWizard(ProgramFixture& program, UserDriver& user, const ComposedName& c, QString& status) {
    bool shown = false;
    UserDriver::WhenShown<water::frmHydWizard>([&](water::frmHydWizard& wizard) {
        shown = true;
        UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Nuovo amministratore")));
        TypeNamesThenShortName(wizard, c, "Nominativo breve:");
        status = program.Main().StatusMessage();
        CreateCondominium(program, wizard);
        if (wizard.isVisible()) {
            ADD_FAILURE() << "the wizard stays open on step " << wizard.CurrentStep();
            UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Annulla")));
        }
    });
    ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Nuovo condominio")));
    EXPECT_TRUE(shown);
}

// Surnames one letter shorter than the short name's field: the cut falls
// just after the blank that joins the first name.
const QString kSurnameOf39 = QString(39, QLatin1Char('B'));
const QString kSurnameOf254 = QString(254, QLatin1Char('C'));

const ComposedName kComposedNames[] = {
    {"Administrator", "Ana_Amministratore", "Amministratore", 40, kAdministrator, QStringLiteral("Giovanni"),
     ComposeInAdministrators, SaveRecord},
    {"Persons", "Ana_Anagrafica", "Nominativo", 255, kLongSurname, QStringLiteral("Luca"), ComposeInPersons, SaveRecord},
    {"UnitsPerStaircase", "Ana_Anagrafica", "Nominativo", 255, kLongSurname, QStringLiteral("Mario"),
     ComposeInUnitsPerStaircase, LeaveRow},
    {"OwnersOfAUnit", "Ana_Anagrafica", "Nominativo", 255, kLongSurname, QStringLiteral("Anna"), ComposeInOwnersOfAUnit,
     LeaveRow},
    {"Wizard", "Ana_Amministratore", "Amministratore", 40, kAdministrator, QStringLiteral("Giovanni"),
     ComposeInTheWizard, LeaveRow},
    {"AdministratorCutAtTheBlank", "Ana_Amministratore", "Amministratore", 40, kSurnameOf39,
     QStringLiteral("Giovanni"), ComposeInAdministrators, SaveRecord},
    {"PersonsCutAtTheBlank", "Ana_Anagrafica", "Nominativo", 255, kSurnameOf254, QStringLiteral("Luca"),
     ComposeInPersons, SaveRecord},
    {"UnitsPerStaircaseCutAtTheBlank", "Ana_Anagrafica", "Nominativo", 255, kSurnameOf254, QStringLiteral("Mario"),
     ComposeInUnitsPerStaircase, LeaveRow},
    {"OwnersOfAUnitCutAtTheBlank", "Ana_Anagrafica", "Nominativo", 255, kSurnameOf254, QStringLiteral("Anna"),
     ComposeInOwnersOfAUnit, LeaveRow},
    {"WizardCutAtTheBlank", "Ana_Amministratore", "Amministratore", 40, kSurnameOf39, QStringLiteral("Giovanni"),
     ComposeInTheWizard, LeaveRow},
};

INSTANTIATE_TEST_SUITE_P(Windows, ComposedNameTableTest, ::testing::ValuesIn(kComposedNames),
                         [](const auto& info) { return std::string(info.param.name); });

const CutAndBox kCutsAndBoxes[] = {
    // The box first: leaving a person whose short name was emptied and whose
    // names were typed anew asks to save them, and the save composes the
    // short name; the position of the record moved to follows.
    {"LeavingAPerson",
     [](ProgramFixture& program, UserDriver& user, QString& status) {
         ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Proprietari/inquilini")));
         QWidget& window = user.ActiveWindow();
         UserDriver::Type(UserDriver::Field(window, QStringLiteral("Nominativo:")), QString());
         UserDriver::Type(UserDriver::Field(window, QStringLiteral("Cognome:")), kLongSurname);
         UserDriver::Type(UserDriver::Field(window, QStringLiteral("Nome:")), QStringLiteral("Luca"));
         program.Dialogs().answer(Answer::Yes);
         ASSERT_TRUE(user.Menu(QStringLiteral("Record > Vai all'ultimo")));
         EXPECT_EQ(program.Dialogs().messages(), QStringList{QStringLiteral("Salvare le modifiche apportate ai dati?")});
         status = program.Main().Panel(shell::kPanelMessaggi)->text();
     },
     QStringLiteral("Ana_Anagrafica"), QStringLiteral("Ultimo"), 255},
    // The cut first: the wizard composes a short name that an administrator
    // already has, and its check says so in a box and on the status line.
    {"WizardsShortNameInUse",
     [](ProgramFixture& program, UserDriver& user, QString& status) {
         program.Db().Execute(QStringLiteral("INSERT INTO [Ana_Amministratore] ([Cognome], [Amministratore]) VALUES (?, ?);"),
                              {dao::Variant(kAdministrator), dao::Variant(kAdministrator + QStringLiteral(" Gio"))});
         bool shown = false;
         UserDriver::WhenShown<water::frmHydWizard>([&](water::frmHydWizard& wizard) {
             shown = true;
             UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Nuovo amministratore")));
             UserDriver::Type(UserDriver::Field(wizard, QStringLiteral("Cognome:")), kAdministrator);
             UserDriver::Type(UserDriver::Field(wizard, QStringLiteral("Nome:")), QStringLiteral("Giovanni"));
             program.Dialogs().answer(Answer::Ok);
             UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Avanti >")));
             EXPECT_EQ(wizard.CurrentStep(), 0);
             status = program.Main().Panel(shell::kPanelMessaggi)->text();
             UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Annulla")));
         });
         ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Nuovo condominio")));
         EXPECT_TRUE(shown);
     },
     QString(), QStringLiteral("Il Nominativo  -> Amministrazioni Condominiali Bianchi Gio <-   è già presente"), 40},
};

INSTANTIATE_TEST_SUITE_P(Windows, CutAndBoxInOneHandlingTest, ::testing::ValuesIn(kCutsAndBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
