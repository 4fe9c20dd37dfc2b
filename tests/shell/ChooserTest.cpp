/*
 * Drives the condominium chooser against a test database and checks its texts, enabled buttons,
 * selection and effect on the rest of the program. A test inserts administrators and condominiums
 * first and then calls Load, because the dialog fills its lists in Form_Load. Answers to message
 * boxes are queued before the click that raises them, and the recorded messages are compared
 * afterwards. The current condominium is shared through registry::frmAnaCondominio(): the dialog
 * opens on it and empties it when that condominium is deleted. An immediate end is seen in
 * endedNow, a regular shutdown in main->Ended().
 */
#include "ShellFixture.h"

#include "data/Errore.h"
#include "platform/dao/Connection.h"
#include "data/frmDatabase.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"
#include "registry/state/CurrentIds.h"
#include "shell/frmSceltaCondominio.h"
#include "water/readings/frmHydWizard.h"

#include <QComboBox>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

using dialogs::Answer;
using Kind = dialogs::ScriptedDialogService::Kind;

namespace {

class ChooserTest : public ShellTest {
protected:
    // The chooser is constructed on *main, so the main window has to be loaded before a test body
    // runs.
    ChooserTest() { LoadMain(); }

    // Builds the chooser loaded but not shown; a test that closes or hides it calls show() itself.
    // The result of Form_Load is dropped here, so the test of a failing load makes its own chooser
    // and calls Form_Load directly.
    std::unique_ptr<shell::frmSceltaCondominio> Load() {
        auto chooser = std::make_unique<shell::frmSceltaCondominio>(*main);
        chooser->Form_Load();
        return chooser;
    }
    // The names come in the fixed order Apri, Elimina, Nuovo, which an expected list has to
    // follow. cmdChiudi is left out; tests check its caption instead.
    QStringList Enabled(const shell::frmSceltaCondominio& c) const {
        QStringList names;
        for (QPushButton* b : {c.cmdApri, c.cmdElimina, c.cmdNuovo})
            if (b->isEnabled()) names << b->objectName();
        return names;
    }
};

// With no administrator at all, closing ends the program at once: no backup is made and the list
// view is not stored. ExitRunsTheShutdown is the counterpart with data present.
TEST_F(ChooserTest, WithoutAdministratorsNothingCanBeDoneAndClosingEndsTheProgram) {
    auto chooser = Load();
    EXPECT_EQ(chooser->lblTestata->text(), "Inserire un nuovo amministratore");
    EXPECT_TRUE(Enabled(*chooser).isEmpty());
    EXPECT_EQ(chooser->cmdChiudi->text(), "&Esci");
    chooser->show();
    chooser->close();
    // Comparing the whole list also proves that the program was ended exactly once.
    EXPECT_EQ(endedNow.exitCodes, QList<int>({EXIT_SUCCESS}));
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_TRUE(settings::GetSetting(settings::keys::ElencoCondominioView).isEmpty());
}

// The list reads the chooser's query through the record-set model: every field
// but the ids, the picture on the first column only.
TEST_F(ChooserTest, TheDetailsShowTheQuerysFieldsButTheIdWithThePictureFirst) {
    // The inner call inserts the administrator and hands its id to the condominium row.
    AddCondominio(AddAdministrator("Rossi"), "C01", "Via Roma 1", "Condominio Roma");
    auto chooser = Load();
    const QAbstractItemModel* list = chooser->findChild<QTreeView*>()->model();
    QStringList headers, cells;
    // Reading all columns in order makes the two lists fail on a wrong order as well as on an
    // extra id column.
    for (int column = 0; column < list->columnCount(); ++column) {
        headers << list->headerData(column, Qt::Horizontal).toString();
        cells << list->index(0, column).data().toString();
    }
    EXPECT_EQ(headers, QStringList({"Codice condominio", "Condominio", "Indirizzo"}));
    EXPECT_EQ(cells, QStringList({"C01", "Condominio Roma", "Via Roma 1"}));
    EXPECT_FALSE(list->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    // The second column must give no decoration at all; an empty icon would still be a valid
    // variant and fail here.
    EXPECT_FALSE(list->index(0, 1).data(Qt::DecorationRole).isValid());
}

// Without a condominium there is nothing to open or delete. cmdNuovo is the default button, so
// Enter starts a new condominium.
TEST_F(ChooserTest, AdministratorWithoutCondominiumsOffersOnlyNew) {
    AddAdministrator("Rossi");
    auto chooser = Load();
    EXPECT_EQ(chooser->cmbAmministratore->currentText(), "Rossi");
    EXPECT_EQ(chooser->lblTestata->text(), "Inserire un nuovo condominio");
    EXPECT_EQ(Enabled(*chooser), QStringList({"cmdNuovo"}));
    EXPECT_TRUE(chooser->cmdNuovo->isDefault());
}

// The combo box does hold the blank entry and selects it at index 0, yet the dialog behaves as if
// there were no administrator. B01 belongs to that entry and still stays out of the list.
TEST_F(ChooserTest, ABlankAdministratorNameIsNoChoice) {
    AddCondominio(AddAdministrator(""), "B01", "Via Po 1");
    auto chooser = Load();
    EXPECT_EQ(chooser->cmbAmministratore->count(), 1);
    EXPECT_EQ(chooser->cmbAmministratore->currentIndex(), 0);
    EXPECT_EQ(chooser->lblTestata->text(), "Inserire un nuovo amministratore");
    EXPECT_TRUE(Enabled(*chooser).isEmpty());
    EXPECT_TRUE(chooser->ItemTexts().isEmpty());  // the condominiums without an administrator: none
}

TEST_F(ChooserTest, FixedBorderWithoutMinimiseOrMaximise) {
    auto chooser = Load();
    const Qt::WindowFlags flags = chooser->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(chooser->minimumSize(), chooser->maximumSize());
}

// The user sees the error number and the procedure name, while the engine's own wording goes to
// the log file only.
TEST_F(ChooserTest, AFailedListQueryGoesToTheErrorHandlerWithSqliteWordsOnlyInTheLog) {
    AddAdministrator("Rossi");
    // The rename goes straight to the connection and comes after AddAdministrator, which needs the
    // table under its old name. The chooser's first query then fails with "no such table".
    Db().connection().exec(QStringLiteral("ALTER TABLE [Ana_Amministratore] RENAME TO [Altro]"));
    // The error box appears inside Form_Load, so its answer has to be queued before Load.
    dialogs.answer(Answer::Abort);
    auto chooser = Load();
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString box = dialogs.messages().first();
    // The blank after 3078 keeps a longer number with the same first digits from matching; the
    // commas do the same for the log record below.
    EXPECT_TRUE(box.startsWith("ERRORE '3078 ")) << box.toStdString();
    EXPECT_TRUE(box.contains("Nel modulo 'Amministratori_Load'"));
    EXPECT_FALSE(box.contains("no such table"));
    QFile log(data::Errore::LogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString record = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(record.contains(",3078,")) << record.toStdString();
    EXPECT_TRUE(record.contains("no such table"));
    EXPECT_TRUE(record.contains("\"Amministratori_Load\""));
    // One administrator exists, but the aborted load leaves the combo box empty.
    EXPECT_EQ(chooser->cmbAmministratore->count(), 0);
}

// The button's caption names the view that the next click brings. At view 2 it reads "Visualizza
// dettagli"; the click gives view 3 and the caption "Visualizza icone grandi", which is view 0.
// After 3 the count goes back to 0, so four clicks return to 2.
TEST_F(ChooserTest, ViewButtonCyclesTheFourViews) {
    AddCondominio(AddAdministrator("Rossi"), "C01", "Via Roma 1");
    auto chooser = Load();
    EXPECT_EQ(chooser->lblTestata->text(), "Selezionare il condominio");
    EXPECT_EQ(chooser->View(), 2);
    // The first caption is taken before any click, hence five captions against four views.
    QStringList captions{chooser->cmdVisualizza->text()};
    QList<int> views;
    for (int i = 0; i < 4; ++i) {
        chooser->cmdVisualizza_Click();
        captions << chooser->cmdVisualizza->text();
        views << chooser->View();
    }
    EXPECT_EQ(views, QList<int>({3, 0, 1, 2}));
    EXPECT_EQ(captions, QStringList({"Visualizza dettagli", "Visualizza icone grandi", "Visualizza icone piccole",
                                     "Visualizza elenco", "Visualizza dettagli"}));
    EXPECT_EQ(chooser->ListToolTip(), "Codice del condominio");
}

// The administrator follows from the current condominium: R02 belongs to Rossi, so the list holds
// R01 and R02 without Bianchi's B01, and R02 is row 1.
TEST_F(ChooserTest, OpensWithTheCurrentCondominioSelectedAndCancelKeepsIt) {
    const QString rossi = AddAdministrator("Rossi");
    const QString bianchi = AddAdministrator("Bianchi");
    AddCondominio(bianchi, "B01", "Via Po 1");
    AddCondominio(rossi, "R01", "Via Roma 1");
    const QString r02 = AddCondominio(rossi, "R02", "Via Roma 2");
    // Set before Load, which picks the administrator and the row from it.
    registry::frmAnaCondominio().IdCondominio = r02;
    auto chooser = Load();
    EXPECT_EQ(chooser->cmbAmministratore->currentText(), "Rossi");
    EXPECT_EQ(chooser->ItemTexts(), QStringList({"R01", "R02"}));
    EXPECT_EQ(chooser->SelectedRow(), 1);
    EXPECT_EQ(chooser->lblTestata->text(), "R02");
    EXPECT_EQ(chooser->cmdChiudi->text(), "Ann&ulla");
    chooser->show();
    // With a current condominium the button cancels: the window hides, the id stays, the main
    // window's panel shows that condominium, and the unchanged view 2 is stored as text.
    chooser->cmdChiudi_Click();
    EXPECT_TRUE(chooser->isHidden());
    EXPECT_EQ(registry::frmAnaCondominio().IdCondominio, r02);
    EXPECT_EQ(main->Panel("Amministratore")->text(), "Rossi - R02 Via Roma 2");
    EXPECT_EQ(settings::GetSetting(settings::keys::ElencoCondominioView), "2");
}

// There is a condominium to choose but none is current, so the close box is refused with a message
// and the window stays open. With an empty database the same close ends the program.
TEST_F(ChooserTest, CloseBoxWithoutACurrentCondominioAsksForOne) {
    AddCondominio(AddAdministrator("Rossi"), "R01", "Via Roma 1");
    auto chooser = Load();
    chooser->show();
    dialogs.answer(Answer::Ok);
    chooser->close();
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(dialogs.messages(), QStringList({"Selezionare un condominio presente nella lista"}));
    EXPECT_EQ(endedNow.ends(), 0);
}

// The first round answers No to the first question, the second round Yes and then No. That makes 1
// + 2 = 3 boxes, where boxes[0] is the first question and boxes[2] the second one.
TEST_F(ChooserTest, DeleteAsksTwiceAndNoToEitherKeepsEverything) {
    const QString rossi = AddAdministrator("Rossi");
    AddCondominio(rossi, "r01", "Via Roma 1");
    for (Answer first : {Answer::No, Answer::Yes}) {
        auto chooser = Load();
        chooser->SelectRow(0);
        dialogs.answer(first);
        // The second question comes only after a Yes, so only then is a second answer queued.
        if (first == Answer::Yes) dialogs.answer(Answer::No);
        chooser->cmdElimina_Click();
        EXPECT_EQ(Count("Ana_Condominio"), 1);
        EXPECT_EQ(chooser->ItemTexts(), QStringList({"r01"}));
    }
    const auto boxes = dialogs.shown(Kind::Message);
    // The size is asserted because the lines below index into the list.
    ASSERT_EQ(boxes.size(), 3u);
    // The code is stored as "r01" and the list shows it so, but the warning writes it in capitals.
    EXPECT_EQ(boxes[0].text,
              "A T T E N Z I O N E !!!\n\nLa cancellazione del condominio R01 comporta la perdita definitiva di tutti i "
              "dati relativi ad esso, senza nessuna possibilità di recupero.\nPrima di proseguire accertarsi di aver "
              "selezionato il condominio giusto da cancellare.\n\nVuoi continuare?");
    EXPECT_EQ(boxes[0].buttons, dialogs::Buttons::YesNo);
    EXPECT_EQ(boxes[0].icon, dialogs::Icon::Information);
    EXPECT_EQ(boxes[0].defaultButton, 1);
    EXPECT_EQ(boxes[0].title, "Hydrova");
    EXPECT_EQ(boxes[2].text,
              "Sei sicuro di eliminare il condominio selezionato\n\n(non sarà possibile annullare questa cancellazione)");
    EXPECT_EQ(boxes[2].icon, dialogs::Icon::Question);
}

TEST_F(ChooserTest, DeleteRemovesEverythingUnderTheCondominioAndSelectsANeighbour) {
    const QString rossi = AddAdministrator("Rossi");
    const QString c01 = AddCondominio(rossi, "C01", "Via Roma 1");
    const QString c02 = AddCondominio(rossi, "C02", "Via Roma 2");
    AddCondominio(rossi, "C03", "Via Roma 3");
    // A building under C02, to show that the deletion also takes the rows that depend on the
    // condominium.
    Db().Execute(QStringLiteral("INSERT INTO [Ana_Palazzina] ([Id Condominio], [Codice palazzina]) VALUES (%1, 'A')")
                     .arg(c02));
    // C01 is current, so the first deletion leaves the current condominium alone and the second
    // one removes it.
    registry::frmAnaCondominio().IdCondominio = c01;
    auto chooser = Load();

    chooser->SelectRow(1);  // C02: the previous one is selected after it
    dialogs.answer(Answer::Yes).answer(Answer::Yes);
    chooser->cmdElimina_Click();
    EXPECT_EQ(chooser->ItemTexts(), QStringList({"C01", "C03"}));
    EXPECT_EQ(chooser->SelectedRow(), 0);
    EXPECT_EQ(Count("Ana_Palazzina"), 0);
    // C01 still exists, so the button still offers to go back to it.
    EXPECT_EQ(chooser->cmdChiudi->text(), "Ann&ulla");

    chooser->SelectRow(0);  // C01, the first and current: the next is selected, the current is gone
    dialogs.answer(Answer::Yes).answer(Answer::Yes);
    chooser->cmdElimina_Click();
    EXPECT_EQ(chooser->ItemTexts(), QStringList({"C03"}));
    // C03 was row 1 and moves up to row 0 when C01 goes, so the index stays the same while the
    // condominium changes.
    EXPECT_EQ(chooser->SelectedRow(), 0);
    EXPECT_EQ(chooser->lblTestata->text(), "C03");
    // The deleted id must not remain current. With none left to return to, the button turns from
    // cancel to exit.
    EXPECT_TRUE(registry::frmAnaCondominio().IdCondominio.isEmpty());
    EXPECT_EQ(chooser->cmdChiudi->text(), "&Esci");
    EXPECT_EQ(Count("Ana_Condominio"), 1);
}

TEST_F(ChooserTest, NewRunsTheWizardForTheChosenAdministrator) {
    const QString rossi = AddAdministrator("Rossi");
    AddCondominio(rossi, "C01", "Via Roma 1");
    auto chooser = Load();
    chooser->show();
    // The handler is registered before the click that opens the wizard. It cancels the wizard,
    // after which the chooser must still be open with its list unchanged.
    OnWindow<water::frmHydWizard>([&](water::frmHydWizard& wizard) {
        EXPECT_EQ(wizard.IdAmministratore, rossi);
        EXPECT_TRUE(wizard.txtAmministratore->isReadOnly());
        wizard.cmdAnnulla_Click();
    });
    chooser->cmdNuovo_Click();
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->ItemTexts(), QStringList({"C01"}));

    dialogs.answer(Answer::Yes);
    OnWindow<water::frmHydWizard>([](water::frmHydWizard& wizard) {
        wizard.txtCodiceCondominio->setText("C02");
        wizard.txtIndirizzo->setText("Via Po 2");
        wizard.cmdFine_Click();
    });
    chooser->cmdNuovo_Click();
    EXPECT_TRUE(chooser->isHidden());
    // The wizard adds C02 under the administrator it was given and creates no second one.
    EXPECT_EQ(Count("Ana_Amministratore"), 1);
    EXPECT_EQ(main->Panel("Amministratore")->text(), "Rossi - C02 Via Po 2");
}

// The exit button takes the regular shutdown, which makes one backup, and does not use the
// immediate end; endedNow therefore stays at 0.
TEST_F(ChooserTest, ExitRunsTheShutdown) {
    AddCondominio(AddAdministrator("Rossi"), "C01", "Via Roma 1");
    auto chooser = Load();
    chooser->show();
    chooser->cmdChiudi_Click();
    EXPECT_TRUE(main->Ended());
    EXPECT_TRUE(chooser->isHidden());
    EXPECT_EQ(Backups().size(), 1);
    EXPECT_EQ(endedNow.ends(), 0);
}

// The data closed under an open chooser, as after a failed open: the delete
// reports the engine's error and leaves the list; a new chooser loads nothing
// and says it once.
TEST_F(ChooserTest, WithoutTheDatabaseNothingIsDeletedAndNothingCrashes) {
    AddCondominio(AddAdministrator("Rossi"), "C01", "Via Roma 1");
    auto chooser = Load();
    data::DatabaseForm().CloseDb();
    // The list was filled before the database closed, so the row can still be selected.
    chooser->SelectRow(0);
    // Two answers for the questions and a third for the error box that follows them.
    dialogs.answer(Answer::Yes).answer(Answer::Yes).answer(Answer::Abort);
    chooser->cmdElimina_Click();
    const QStringList boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_TRUE(boxes[2].startsWith("ERRORE '3420 ")) << boxes[2].toStdString();
    EXPECT_TRUE(boxes[2].endsWith("Nel modulo 'cmdElimina_Click'."));
    EXPECT_EQ(chooser->ItemTexts(), QStringList({"C01"}));

    // The load stops at its first failure: the list's read would meet it again.
    dialogs.answer(Answer::Abort);
    auto empty = std::make_unique<shell::frmSceltaCondominio>(*main);
    // Called directly because the result matters here: a failed load returns false.
    EXPECT_FALSE(empty->Form_Load());
    // The messages add up over the test: three from the deletion and one from this load. A second
    // error box would make five.
    ASSERT_EQ(dialogs.messages().size(), 4);
    EXPECT_TRUE(dialogs.messages()[3].endsWith("Nel modulo 'Amministratori_Load'."));
    EXPECT_TRUE(empty->ItemTexts().isEmpty());
    EXPECT_EQ(empty->cmbAmministratore->count(), 0);
    EXPECT_TRUE(Enabled(*empty).isEmpty());
}

}  // namespace
