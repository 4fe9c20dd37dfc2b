/*
 * Drives the supplier window through the add, update and delete commands, then compares the
 * database rows, the window's fields, the message boxes and the status text with what is expected.
 * Suppliers are seeded before the window is opened, so that its list is loaded with them. Answers
 * to message boxes are queued before the command that raises them. The tests tell a seeded link
 * from one stamped by the window by the user stored on it.
 */
#include "SupplierFixture.h"

#include "data/ui/RecordCommands.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/TextBox.h"
#include "registry/state/CurrentIds.h"
#include "registry/suppliers/frmAnaFornitore.h"

#include <QLabel>
#include <QTabWidget>

namespace {

using dialogs::Answer;
using registry::windows::frmAnaFornitore;

class SupplierWindowTest : public SupplierTest {
protected:
    // The qualified call is needed: this open hides the base's template of the same name.
    frmAnaFornitore& open() { return RegistryTest::open<frmAnaFornitore>(QStringLiteral("frmAnaFornitore")); }
    // Reads the user on the supplier's link to the current condominium only: "seed" as the fixture
    // wrote it, "admin" once the window has saved.
    QString linkUser(const QString& id) const {
        return database
            .value(QStringLiteral("SELECT [SysUtente] FROM [Ana_Fornitore/Condominio] WHERE [Id Fornitore] = ") + id +
                   QStringLiteral(" AND [Id Condominio] = ") + condominio)
            .toString();
    }
};

struct CodeCase {
    const char* name;
    int highestElsewhere;  // 0: an empty registry
    QString proposed;
};

void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.name; }

class SupplierCodeTest : public SupplierWindowTest, public ::testing::WithParamInterface<CodeCase> {};

// Codes are numbered across every condominium.
TEST_P(SupplierCodeTest, ANewSupplierTakesTheNextCodeOfTheWholeRegistry) {
    // The highest code belongs to a supplier linked only to the other condominium, so it is not in
    // this window's list. Seeding 41 must still give 42; with 0 nothing is seeded and the proposal
    // is 1.
    if (GetParam().highestElsewhere) addSupplier(GetParam().highestElsewhere, QStringLiteral("Altrove Srl"), {altro});
    frmAnaFornitore& window = open();
    // A window whose list is empty opens on a new record already, so a new one is asked for only
    // when it is not in add mode.
    if (window.Data()->EditMode() != dao::dbEditAdd) data::RecAddNew(window);
    EXPECT_EQ(window.txtCodiceFornitore->Text(), GetParam().proposed);
    EXPECT_EQ(window.SSTab->currentIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, SupplierCodeTest,
                         ::testing::Values(CodeCase{"EmptyRegistry", 0, "1"}, CodeCase{"HighestInAnotherCondominium", 41, "42"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CheckCase {
    const char* name;
    QString code;
    QString partitaIva;
    QString codiceFiscale;
    QString message;  // "" when the save goes through
    // Index of the tab in front after the save: 1 when the PARTITA IVA is refused, 0 for a refused
    // code and for a save that goes through.
    int tab;
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class SupplierCheckTest : public SupplierWindowTest, public ::testing::WithParamInterface<CheckCase> {};

// The EmptyCode case also carries a wrong PARTITA IVA, the same number that is refused on tab 1 in
// the next case. Getting the message about the code shows that tab 0 is checked first and that the
// save stops at its first failure.
TEST_P(SupplierCheckTest, ChecksRunTab0First) {
    addSupplier(7, QStringLiteral("Altrove Srl"), {altro});
    frmAnaFornitore& window = open();
    window.txtCodiceFornitore->setText(GetParam().code);
    window.txtRagioneSociale->setText(QStringLiteral("Acque Srl"));
    window.txtPartitaIva->setText(GetParam().partitaIva);
    window.txtCodiceFiscale->setText(GetParam().codiceFiscale);
    expectMessage(GetParam().message);
    data::RecUpdate(window);
    EXPECT_EQ(firstMessage(), GetParam().message);
    EXPECT_EQ(window.SSTab->currentIndex(), GetParam().tab);
    // The seeded supplier has another name, so this counts only the row the save should have
    // added: one without a message, none after a refusal.
    EXPECT_EQ(database.count(QStringLiteral("Ana_Fornitore"), QStringLiteral("[Ragione sociale] = 'Acque Srl'")),
              GetParam().message.isEmpty() ? 1 : 0);
}

// The two numbers differ only in the final check digit. For 1234567890 the odd places add up to
// 25; the even ones doubled, less 9 when above 9, give 4 + 8 + 3 + 7 + 0 = 22. The sum is 47, and
// 50 - 47 = 3, so the number ending in 3 passes and the one ending in 1 does not. The last case
// also shows that a valid PARTITA IVA is accepted as CODICE FISCALE.
INSTANTIATE_TEST_SUITE_P(
    Checks, SupplierCheckTest,
    ::testing::Values(
        CheckCase{"CodeOfAnotherCondominiumsSupplier", "7", "", "", "Il CODICE FORNITORE   -> 7 <-   è già presente", 0},
        CheckCase{"EmptyCode", "", "12345678901", "", " Il campo CODICE FORNITORE è obbligatorio", 0},
        CheckCase{"WrongPartitaIva", "8", "12345678901", "", "La PARITA IVA non è esatta", 1},
        CheckCase{"PartitaIvaAsCodiceFiscale", "8", "12345678903", "12345678903", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A new supplier is linked here in the save, gets its company name as short
// name when none was typed, and is the current one of the list.
TEST_F(SupplierWindowTest, SavingANewSupplierLinksItAndMakesItCurrent) {
    addSupplier(3, QStringLiteral("Zeta Spa"), {condominio});
    frmAnaFornitore& window = open();
    // The list already holds Zeta Spa, so the window opens on that record; without this call the
    // save would rename it.
    data::RecAddNew(window);
    window.txtRagioneSociale->setText(QStringLiteral("Acque Srl"));
    window.txtNome->setText(QStringLiteral("Mario"));
    window.txtCognome->setText(QStringLiteral("Neri"));
    data::RecUpdate(window);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Searches by the short name, which was never typed: finding the row proves it was filled from
    // the company name.
    const QString id =
        database.value(QStringLiteral("SELECT [Id Fornitore] FROM [Ana_Fornitore] WHERE [Fornitore] = 'Acque Srl'")).toString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(links(id), 1);
    EXPECT_EQ(linkUser(id), "admin");
    EXPECT_FALSE(database
                     .value(QStringLiteral("SELECT [SysDataOra] FROM [Ana_Fornitore/Condominio] WHERE [Id Fornitore] = ") + id)
                     .isNull());
    EXPECT_EQ(window.Data()->Recordset()->RecordCount(), 2);
    EXPECT_EQ(window.IdFornitore, id);
    EXPECT_EQ(window.lblTestata()->text(), "Acque Srl di Mario Neri");
    EXPECT_TRUE(main.status.contains(QStringLiteral("aggiornamento effettuato")));
}

// Both links start with user "seed". After the save only the one to the current condominium reads
// "admin"; the other keeps its mark, and neither a link nor a supplier row has been added.
TEST_F(SupplierWindowTest, SavingAnExistingSupplierOnlyRestampsItsLink) {
    const QString id = addSupplier(3, QStringLiteral("Zeta Spa"), {condominio, altro});
    frmAnaFornitore& window = open();
    window.txtRagioneSociale->setText(QStringLiteral("Zeta Spa Roma"));
    data::RecUpdate(window);
    EXPECT_EQ(links(id), 2);
    EXPECT_EQ(linkUser(id), "admin");
    EXPECT_EQ(database.value(QStringLiteral("SELECT [SysUtente] FROM [Ana_Fornitore/Condominio] WHERE [Id Condominio] = ") +
                             altro)
                  .toString(),
              "seed");
    EXPECT_EQ(database.count(QStringLiteral("Ana_Fornitore")), 1);
}

// The supplier and its link are one unit of work.
TEST_F(SupplierWindowTest, AFailedLinkLeavesNeitherSupplierNorLinkAndKeepsWhatWasTyped) {
    // The trigger makes SQLite refuse any new link, so the save breaks at that step. A supplier
    // count of 0 then means that its row was rolled back too.
    database.db().connection().exec(QStringLiteral(
        "CREATE TRIGGER [refuse] BEFORE INSERT ON [Ana_Fornitore/Condominio] BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    frmAnaFornitore& window = open();
    window.txtRagioneSociale->setText(QStringLiteral("Acque Srl"));
    dialogs.answer(Answer::Abort);
    data::RecUpdate(window);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().contains(QStringLiteral("DataUpdateAfter_Fornitore")));
    EXPECT_EQ(database.count(QStringLiteral("Ana_Fornitore")), 0);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Fornitore/Condominio")), 0);
    // Still in add mode with the typed name in place, the record can be saved again without
    // retyping.
    EXPECT_EQ(window.Data()->EditMode(), dao::dbEditAdd);
    EXPECT_EQ(window.txtRagioneSociale->Text(), "Acque Srl");
    EXPECT_FALSE(main.status.contains(QStringLiteral("aggiornamento effettuato")));
}

struct DeleteCase {
    const char* name;
    bool elsewhere;
    // The supplier also has a water record, which makes the window refuse the deletion.
    bool water;
};

void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }

class SupplierDeleteTest : public SupplierWindowTest, public ::testing::WithParamInterface<DeleteCase> {};

// Every deletion goes through the window's own removal; the data control never
// deletes again, no error follows, and no water row ever goes from here.
TEST_P(SupplierDeleteTest, RemovesTheLinkAndTheSupplierWithItsLastLink) {
    const QString id = addSupplier(7, QStringLiteral("Acque Srl"), {condominio});
    // A second supplier of the same condominium gives the window a record to move to, and shows
    // that the deletion stays with the one selected.
    const QString other = addSupplier(8, QStringLiteral("Zeta Spa"), {condominio});
    if (GetParam().elsewhere) link(altro, id);
    if (GetParam().water) makeWaterSupplier(id);
    frmAnaFornitore& window = open();
    // The deletion acts on the window's current record, so the test stops here if that is not the
    // supplier of code 7.
    ASSERT_EQ(window.IdFornitore, id);
    dialogs.answer(Answer::Yes);
    // The Yes confirms the deletion; a water supplier then brings a second, informational box that
    // needs its own answer.
    if (GetParam().water) dialogs.answer(Answer::Ok);
    data::RecDelete(window);

    const bool removed = !GetParam().water;
    const auto boxes = dialogs.shown(dialogs::ScriptedDialogService::Kind::Message);
    ASSERT_EQ(boxes.size(), GetParam().water ? 2u : 1u);
    if (GetParam().water) {
        EXPECT_EQ(boxes[1].text, registry::windows::kGestoreAcqua);
        EXPECT_EQ(boxes[1].icon, dialogs::Icon::Information);
    }
    EXPECT_EQ(links(id, condominio), removed ? 0 : 1);
    EXPECT_EQ(links(id, altro), GetParam().elsewhere ? 1 : 0);
    // The row survives a refusal or a link elsewhere. LinkedHereAndElsewhere: removed is true and
    // elsewhere is true, so it stays; LinkedOnlyHere: both parts are false, so it is gone.
    EXPECT_EQ(exists(id), !removed || GetParam().elsewhere);
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Fornitore")), GetParam().water ? 1 : 0);
    EXPECT_EQ(links(other), 1);
    // The list holds the current condominium's suppliers only, so it shrinks from 2 to 1 even when
    // the supplier's row lives on through its other link.
    EXPECT_EQ(window.Data()->Recordset()->RecordCount(), removed ? 1 : 2);
    EXPECT_EQ(window.IdFornitore, removed ? other : id);
    EXPECT_EQ(main.status.contains(QStringLiteral(": eliminazione effettuata")), removed);
}

INSTANTIATE_TEST_SUITE_P(Deletes, SupplierDeleteTest,
                         ::testing::Values(DeleteCase{"LinkedHereAndElsewhere", true, false},
                                           DeleteCase{"LinkedOnlyHere", false, false},
                                           DeleteCase{"WaterSupplier", false, true},
                                           DeleteCase{"WaterSupplierLinkedElsewhere", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SupplierWindowTest, WithoutACurrentCondominiumTheListIsEmpty) {
    addSupplier(7, QStringLiteral("Acque Srl"), {condominio});
    // Cleared before the window opens, because the list is loaded for the condominium current at
    // that time. The seeded supplier is then not found, and the window starts on a new record.
    registry::frmAnaCondominio().IdCondominio.clear();
    frmAnaFornitore& window = open();
    EXPECT_EQ(window.Data()->EditMode(), dao::dbEditAdd);
}

}  // namespace
