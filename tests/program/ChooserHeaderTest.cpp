/*
 * Drives the condominium chooser with simulated mouse and key events and compares what its header
 * and its delete question name after each selection. The fixture stores three condominiums before
 * the program starts; the test then hands over a callback to run when the chooser shows. The
 * callback notes the header after each step and has each Elimina answered No, and the collected
 * texts are compared after the menu call has returned.
 */
#include "support/ProgramFixture.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Variant.h"
#include "shell/frmMain.h"
#include "shell/frmSceltaCondominio.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

using dialogs::Answer;
using Kind = dialogs::ScriptedDialogService::Kind;

// The administrator "Rossi" with three condominiums, C01 the current one.
class ChooserHeaderTest : public ::testing::Test, public ProgramFixture {
protected:
    ChooserHeaderTest() {
        Load();
        const QString c01 = AddCondominio();
        const QString rossi =
            Db().OpenRecordset(QStringLiteral("SELECT [Id Amministratore] FROM [Ana_Amministratore];"))->Fields(0).Value().toString();
        // Both rows take the id read back from the stored administrator, so all three condominiums
        // belong to the same one.
        for (const char* code : {"C02", "C03"})
            Insert(QStringLiteral("Ana_Condominio"),
                   {QStringLiteral("Id Amministratore"), QStringLiteral("Codice condominio"), QStringLiteral("Condominio")},
                   {dao::Variant(rossi.toInt()), dao::Variant(QString::fromUtf8(code)),
                    dao::Variant(QStringLiteral("Condominio ") + QString::fromUtf8(code))});
        // Set before Start, so that the program comes up with C01 as its last condominium.
        SetUltimoCondominio(c01);
        Start();
        dialogs.clear();
    }

    // The list the chooser shows in its current view.
    static QAbstractItemView* ShownList(shell::frmSceltaCondominio& chooser) {
        // Other item views can be children of the window too, so only a visible list or tree
        // counts; null if there is none.
        for (QAbstractItemView* list : chooser.findChildren<QAbstractItemView*>())
            if (list->isVisible() && (qobject_cast<QListView*>(list) || qobject_cast<QTreeView*>(list))) return list;
        return nullptr;
    }

    // A mouse click on the item of the list that shows the code.
    static bool ClickItem(QAbstractItemView& list, const QString& code) {
        const QModelIndexList found =
            list.model()->match(list.model()->index(0, 0), Qt::DisplayRole, code, 1, Qt::MatchExactly);
        if (found.isEmpty()) return false;
        // Scrolled first, because visualRect gives the item's place in the viewport as it is
        // scrolled now, and the click goes to that place.
        list.scrollTo(found.front());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualRect(found.front()).center());
        return true;
    }

    static QString FirstQuestion(const QString& code) {
        return QStringLiteral("A T T E N Z I O N E !!!\n\nLa cancellazione del condominio ") + code +
               QStringLiteral(" comporta la perdita definitiva di tutti i dati relativi ad esso, senza nessuna "
                              "possibilità di recupero.\nPrima di proseguire accertarsi di aver selezionato il "
                              "condominio giusto da cancellare.\n\nVuoi continuare?");
    }
};

// A click on another condominium, in the list and in the details alike, puts
// its code in the header as the arrow keys do, and Elimina then names the
// condominium the header names.
TEST_F(ChooserHeaderTest, AClickOnACondominiumPutsItInTheHeaderAndElimina) {
    UserDriver user(Main(), dialogs);
    QStringList headers;
    QStringList questions;
    bool shown = false;
    UserDriver::WhenShown<shell::frmSceltaCondominio>([&](shell::frmSceltaCondominio& chooser) {
        // Set before the first assertion: a failed ASSERT leaves only this callback, not the test.
        shown = true;
        headers << chooser.lblTestata->text();
        QAbstractItemView* list = ShownList(chooser);
        ASSERT_TRUE(list);
        ASSERT_TRUE(ClickItem(*list, QStringLiteral("C03")));
        headers << chooser.lblTestata->text();
        // One row up from C03, so C02 is expected.
        QTest::keyClick(list, Qt::Key_Up);
        headers << chooser.lblTestata->text();
        // The answer has to be waiting before the click that raises the question.
        dialogs.answer(Answer::No);
        UserDriver::Click(UserDriver::Button(chooser, QStringLiteral("Elimina")));

        UserDriver::Click(UserDriver::Button(chooser, QStringLiteral("Visualizza dettagli")));
        // Looked up again, since the details may be shown by another view than the one clicked
        // before.
        list = ShownList(chooser);
        ASSERT_TRUE(list);
        ASSERT_TRUE(ClickItem(*list, QStringLiteral("C01")));
        headers << chooser.lblTestata->text();
        dialogs.answer(Answer::No);
        UserDriver::Click(UserDriver::Button(chooser, QStringLiteral("Elimina")));
        UserDriver::Click(UserDriver::Button(chooser, QStringLiteral("Annulla")));
    });
    ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Scelta condominio")));
    ASSERT_TRUE(shown);

    // C01 on opening, C03 clicked, C02 by the arrow key, C01 clicked in the details.
    EXPECT_EQ(headers, QStringList({"C01", "C03", "C02", "C01"}));
    for (const auto& box : dialogs.shown(Kind::Message)) questions << box.text;
    EXPECT_EQ(questions, QStringList({FirstQuestion(QStringLiteral("C02")), FirstQuestion(QStringLiteral("C01"))}));
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

}  // namespace
