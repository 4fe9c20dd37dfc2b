/*
 * Checks the condominium window: the rules a save applies, the order in which they are reported,
 * the cutting of long pastes and the effect of a save on the main window. A test opens the window
 * on the current condominium, changes its controls, saves, and compares the messages with the row
 * read back through stored(). The current ids kept in the registry state tie this window to the
 * administrator window, so they are checked after loading and again after a save.
 */
#include "RegistryFixture.h"

#include "data/ui/RecordCommands.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/TextBox.h"
#include "registry/frmAnaCondominio.h"
#include "registry/frmAnaPalazzina.h"
#include "registry/state/CurrentIds.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {

using registry::windows::frmAnaCondominio;

class CondominiumTest : public RegistryTest {
protected:
    frmAnaCondominio& open() { return RegistryTest::open<frmAnaCondominio>(QStringLiteral("frmAnaCondominio")); }
    // Reads the database and not the window, so a test can tell what was written from what is
    // merely shown. The brackets allow field names with blanks.
    QString stored(const QString& field) {
        return database.value(QStringLiteral("SELECT [%1] FROM [Ana_Condominio] WHERE [Id Condominio] = %2")
                                  .arg(field, condominio))
            .toString();
    }
};

// With otherAdministrator set, the condominium is handed to Bianchi in the same save that changes
// its code.
struct CodeCase {
    const char* name;
    QString code;
    bool otherAdministrator;
    QString message;
};

void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.name; }

class CondominiumCodeTest : public CondominiumTest, public ::testing::WithParamInterface<CodeCase> {};

// A code is unique among the condominiums of one administrator, letter case apart.
TEST_P(CondominiumCodeTest, CodeIsUniquePerAdministrator) {
    // Rossi now has C01, the condominium shown, and AB, the one that the typed "ab" can clash
    // with.
    database.addCondominio(rossi, QStringLiteral("AB"));
    database.addAdministrator(2, QStringLiteral("Bianchi"));
    frmAnaCondominio& window = open();
    window.txtCodiceCondominio->setText(GetParam().code);
    if (GetParam().otherAdministrator) window.dbcmbAmministratore->setText(QStringLiteral("Bianchi"));
    expectMessage(GetParam().message);
    data::RecUpdate(window);
    EXPECT_EQ(firstMessage(), GetParam().message);
    // A refused save leaves C01 in place; an accepted code is stored as typed, so "ab" is not
    // raised to capitals.
    EXPECT_EQ(stored(QStringLiteral("Codice condominio")), GetParam().message.isEmpty() ? GetParam().code : "C01");
}

INSTANTIATE_TEST_SUITE_P(
    Checks, CondominiumCodeTest,
    ::testing::Values(
        CodeCase{"SameAdministrator", "ab", false, "Il CODICE CONDOMINIO   -> ab <-   è già presente per l'AMMINISTRATORE: Rossi"},
        CodeCase{"OtherAdministrator", "ab", true, ""}, CodeCase{"Unchanged", "C01", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// tab is the index of the tab expected in front after the refusal, the one holding the field at
// fault.
struct TabCase {
    const char* name;
    QString comune;
    QString codiceFiscale;
    QString message;
    int tab;
};

void PrintTo(const TabCase& c, std::ostream* out) { *out << c.name; }

class CondominiumTabTest : public CondominiumTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(CondominiumTabTest, TheChecksOfTheFirstTabComeFirst) {
    frmAnaCondominio& window = open();
    // Starts on the other of the two tabs: for an expected tab 0 the window stands on 1, and the
    // reverse. The refusal itself has to bring the right tab forward.
    window.SSTab->setCurrentIndex(1 - GetParam().tab);
    window.Indirizzo.txtComune->setText(GetParam().comune);
    window.txtCodiceFiscale->setText(GetParam().codiceFiscale);
    expectMessage(GetParam().message);
    data::RecUpdate(window);
    // One message even when both fields are wrong: the missing comune on tab 0 stops the checks
    // before the tax code on tab 1 is reached.
    EXPECT_EQ(dialogs.messages(), QStringList{GetParam().message});
    EXPECT_EQ(window.SSTab->currentIndex(), GetParam().tab);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, CondominiumTabTest,
    ::testing::Values(TabCase{"MissingComuneWins", "", "XYZ", " Il campo COMUNE è obbligatorio", 0},
                      TabCase{"WrongTaxCodeAlone", "Roma", "XYZ", "Il CODICE FISCALE non è esatto", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// pasted is the length of the clipboard text, shown the length of the box afterwards, typed text
// included. With "Roma " typed, 5 characters, a box of 255 has room for 250, and that is the
// number the status gives.
struct PasteCase {
    const char* name;
    const char* field;
    QString typed;  // what the box holds before the paste, which goes after it
    int pasted;
    int shown;
    QString status;
};

void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }

class CondominiumPasteTest : public CondominiumTest, public ::testing::WithParamInterface<PasteCase> {};

// A paste longer than the box puts in the characters that fit and says how
// many, where the box used to drop it without a word; the record stores what
// the box shows.
TEST_P(CondominiumPasteTest, APasteLongerThanTheBoxFillsItToItsLength) {
    const PasteCase& c = GetParam();
    frmAnaCondominio& window = open();
    // The field name serves twice, to choose the box here and to read the stored column at the
    // end.
    forms::TextBox* box = QString(c.field) == "Comune" ? window.Indirizzo.txtComune : window.Indirizzo.txtIndirizzoPresso;
    box->setText(c.typed);
    // Drops what loading the window wrote, so that the case where the paste fits whole can expect
    // an empty status.
    main.status.clear();
    // Each piece carries the offset at which it starts: "Via Garibaldi 0, " is 17 characters long,
    // so the next one reads "Via Garibaldi 17, ". A paste cut or joined at the wrong place
    // therefore differs from the expected text. The result is then trimmed to the exact length.
    QString pasted;
    while (pasted.size() < c.pasted) pasted += QStringLiteral("Via Garibaldi %1, ").arg(pasted.size());
    pasted.truncate(c.pasted);
    QApplication::clipboard()->setText(pasted);
    QTest::mouseClick(box, Qt::LeftButton);
    // The click gives the box the focus but may put the cursor inside the typed text; End moves it
    // behind, where the paste is expected.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // Only the room left is filled: 255 - 5 = 250 characters after "Roma ", and 255 - 255 = 0 when
    // the box is already full.
    const QString shown = c.typed + pasted.left(c.shown - c.typed.size());
    EXPECT_EQ(box->Text(), shown);
    EXPECT_EQ(main.status, c.status);
    // Saves through the menu item, so that the path from the menu to the stored record is covered
    // too.
    main.mnRecItem(main.iRecUpdate)->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(stored(QString::fromUtf8(c.field)), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Paste, CondominiumPasteTest,
    ::testing::Values(
        PasteCase{"Comune260", "Comune", "", 260, 255, "Testo troppo lungo: inseriti i primi 255 caratteri"},
        PasteCase{"Presso300", "Indirizzo presso", "", 300, 255, "Testo troppo lungo: inseriti i primi 255 caratteri"},
        PasteCase{"Comune10000", "Comune", "", 10000, 255, "Testo troppo lungo: inseriti i primi 255 caratteri"},
        PasteCase{"AfterTypedText", "Comune", "Roma ", 300, 255, "Testo troppo lungo: inseriti i primi 250 caratteri"},
        PasteCase{"FullBox", "Comune", QString(255, QLatin1Char('R')), 300, 255,
                  "Testo troppo lungo: nessun carattere inserito"},
        PasteCase{"FitsWhole", "Indirizzo presso", "", 50, 50, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CondominiumTest, ATypedAdministratorMustBeInTheList) {
    frmAnaCondominio& window = open();
    window.dbcmbAmministratore->setText(QStringLiteral("Nessuno"));
    // Just the opening words are given here; the full text is compared after the save.
    expectMessage(QStringLiteral("La voce"));
    data::RecUpdate(window);
    EXPECT_EQ(firstMessage(), "La voce digitata nell'elenco AMMINISTRATORE non esiste");
}

// The main window's caption and status panel are rebuilt from the stored row
// as soon as it is saved, and the administrator shown becomes the current one.
TEST_F(CondominiumTest, ASavedRecordRefreshesTheCaptionAndTheCurrentAdministrator) {
    const QString bianchi = database.addAdministrator(2, QStringLiteral("Bianchi"));
    frmAnaCondominio& window = open();
    // Written while the window loads, the header is fitted again to the window shown.
    EXPECT_EQ(window.lblTestata()->text(), "C01 - Condominio C01");
    // Loading the window has already made its administrator current; the save below has to change
    // that to Bianchi.
    EXPECT_EQ(registry::frmAnaAmministratore().IdAmministratore, rossi);
    window.Indirizzo.txtIndirizzo->setText(QStringLiteral("Via Verdi 2"));
    window.dbcmbAmministratore->setText(QStringLiteral("Bianchi"));
    data::RecUpdate(window);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("Indirizzo")), "Via Verdi 2");
    // Nothing was counted while the window loaded, so the single rebuild belongs to the save.
    EXPECT_EQ(main.captions, 1);
    EXPECT_EQ(registry::frmAnaAmministratore().IdAmministratore, bianchi);
    EXPECT_EQ(registry::frmAnaCondominio().IdCondominio, condominio);
}

// Only the chooser creates or deletes a condominium: this window offers
// neither, and another window gets the items back.
TEST_F(CondominiumTest, NeitherNuovoNorEliminaHere) {
    frmAnaCondominio& window = open();
    EXPECT_FALSE(main.RecordItemVisible(main.iRecAddNew));
    EXPECT_FALSE(main.RecordItemVisible(main.iRecDelete));
    // Hiding the menu item is not the sole guard: the window's own hook also refuses a new record.
    EXPECT_FALSE(window.DataAddNewBefore());
    // Opening the building window makes it the active one, and the menu must follow that window
    // instead of keeping the items hidden.
    RegistryTest::open<registry::windows::frmAnaPalazzina>(QStringLiteral("frmAnaPalazzina"), data::OpenKind::OpenOrFocus,
                                                           {{QStringLiteral("IdPalazzina"), QStringLiteral("*")}});
    EXPECT_TRUE(main.RecordItemVisible(main.iRecDelete));
    EXPECT_TRUE(main.RecordItemVisible(main.iRecAddNew));
}

TEST_F(CondominiumTest, TheAdministratorButtonOpensTheAdministratorShown) {
    frmAnaCondominio& window = open();
    // The handler is called directly, so no mouse event or visible button is needed.
    window.cmdApriAmministratore_Click();
    // Looked up by name among the loaded windows; null would mean that the button opened nothing.
    QWidget* administrator = windows.Loaded(QStringLiteral("frmAnaAmministratore"));
    ASSERT_NE(administrator, nullptr);
    EXPECT_EQ(main.active, administrator);
    EXPECT_EQ(registry::frmAnaAmministratore().IdAmministratore, rossi);
}

}  // namespace
