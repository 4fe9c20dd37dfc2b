#include "support/CutTexts.h"
#include "support/FilledCondominium.h"
#include "support/ProgramFixture.h"

#include "data/ui/WindowRegistry.h"
#include "platform/forms/QtDialogService.h"
#include "registry/state/CurrentIds.h"
#include "shell/Openers.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Looks at every modal window as soon as it shows, then closes it as a user
// who does not go on: its own cancel first, hidden when it stays.
class ModalLooker {
public:
    ModalLooker(QStringList& cut, QString& opening) {
        QObject::connect(&timer_, &QTimer::timeout, [this, &cut, &opening] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            // A window of the next opening may take the place of one closed before.
            if (opening != lookedFor_) looked_.clear();
            lookedFor_ = opening;
            if (!looked_.contains(modal)) {
                looked_ << modal;
                for (const QString& text : CutTexts(*modal)) cut << opening + QStringLiteral(": ") + text;
            }
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            else modal->close();
            if (modal->isVisible()) modal->hide();
        });
        timer_.start(10);
    }

private:
    QTimer timer_;
    QList<QWidget*> looked_;
    QString lookedFor_;
};

class TextsWholeTest : public LoadedProgramTest {
protected:
    TextsWholeTest() {
        QString administrator;
        const QString condominio = FillCondominium(&administrator);
        registry::frmAnaAmministratore().IdAmministratore = administrator;
        MakeCurrent(condominio);
        // A supplier of another condominium, with a long name, in the suppliers' general list.
        Insert(QStringLiteral("Ana_Fornitore"), {QStringLiteral("Ragione sociale"), QStringLiteral("Fornitore")},
               {dao::Variant(QStringLiteral("Consorzio intercomunale per la gestione delle acque della valle del Tevere")),
                dao::Variant(QStringLiteral("Consorzio Tevere"))});
        dialogs.acceptNotices();
    }

    // The window just opened: the registry's instance, else the client
    // window in front, else the top window shown last.
    QWidget* Opened(const QString& name) const {
        if (QWidget* loaded = data::Windows().Loaded(name, data::Instance::Second)) return loaded;
        if (QWidget* loaded = data::Windows().Loaded(name)) return loaded;
        if (QMdiSubWindow* front = Main().mdiArea()->activeSubWindow()) return front->widget();
        return nullptr;
    }

    void CloseAll() {
        Main().mdiArea()->closeAllSubWindows();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &Main() && window->isVisible() && !qobject_cast<QMenu*>(window)) window->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Look(const QString& what, const std::function<void()>& open, const QString& name) {
        opening = what;
        open();
        QApplication::processEvents();
        if (QWidget* window = Opened(name))
            for (const QString& text : CutTexts(*window)) cut << what + QStringLiteral(": ") + text;
        CloseAll();
    }

    QStringList cut;
    QString opening;
};

TEST_F(TextsWholeTest, EveryWindowShowsItsTextsWholeOnAFilledCondominium) {
    ModalLooker modal(cut, opening);
    QStringList opened;
    for (const shell::Opener& opener : shell::OpenerTable()) {
        if (opened.contains(opener.Key)) continue;
        opened << opener.Key << opener.Window;
        Look(opener.Key, [&] { shell::Open(opener); }, opener.Window);
    }
    for (const QString& name : data::Windows().Names())
        if (!opened.contains(name, Qt::CaseInsensitive))
            Look(name, [&] { data::Windows().Open(name, data::OpenKind::ShowDirect); }, name);
    // The list that reorders the units opens, modal, from the unit record's button.
    Look(QStringLiteral("frmAnaUnitaImmobiliareFull > cmdApriOrdinamento"), [&] {
        data::Windows().Open(QStringLiteral("frmAnaUnitaImmobiliareFull"), data::OpenKind::ShowDirect);
        QApplication::processEvents();
        QWidget* unit = data::Windows().Loaded(QStringLiteral("frmAnaUnitaImmobiliareFull"));
        auto* order = unit ? unit->findChild<QPushButton*>(QStringLiteral("cmdApriOrdinamento")) : nullptr;
        ASSERT_TRUE(order && order->isEnabled()) << "no reordering button on the unit record";
        QTest::mouseClick(order, Qt::LeftButton);
    }, QStringLiteral("frmAnaUnitaImmobiliareFull"));
    // The suppliers' general list opens, modal, from the supplier window's button.
    Look(QStringLiteral("frmAnaFornitore > cmdApriFornitoreGenerale"), [&] {
        data::Windows().Open(QStringLiteral("frmAnaFornitore"), data::OpenKind::ShowDirect);
        QApplication::processEvents();
        QWidget* supplier = data::Windows().Loaded(QStringLiteral("frmAnaFornitore"));
        auto* general = supplier ? supplier->findChild<QPushButton*>(QStringLiteral("cmdApriFornitoreGenerale")) : nullptr;
        ASSERT_TRUE(general && general->isEnabled()) << "no general list button on the supplier window";
        QTest::mouseClick(general, Qt::LeftButton);
    }, QStringLiteral("frmAnaFornitore"));
    // The pick list opens, modal, from Record > Visualizza elenco; its caption
    // names the window's data and the position.
    for (const QString& name : {QStringLiteral("frmAnaAmministratore"), QStringLiteral("frmAnaAnagrafica")})
        Look(name + QStringLiteral(" > Visualizza elenco"), [&] {
            data::Windows().Open(name, data::OpenKind::ShowDirect);
            QApplication::processEvents();
            Click({QStringLiteral("Record"), QStringLiteral("Visualizza elenco")});
        }, name);
    // Every message box the sweep met, and a short question under a long
    // title, as the program shows them: their titles whole too.
    std::vector<dialogs::Message> boxes = {{QStringLiteral("Eliminare i dati correnti?"), dialogs::Buttons::YesNo,
                                            dialogs::Icon::Question, 1,
                                            QStringLiteral("Hydrova - Amministratore di condominio")}};
    for (const auto& box : dialogs.shown(dialogs::ScriptedDialogService::Kind::Message))
        boxes.push_back({box.text, box.buttons, box.icon, box.defaultButton, box.title});
    for (const dialogs::Message& box : boxes) {
        const auto shown = forms::QtDialogService::BuildMessageBox(box);
        shown->show();
        QApplication::processEvents();
        for (const QString& text : CutTexts(*shown)) cut << QStringLiteral("box ") + box.title + QStringLiteral(": ") + text;
    }
    EXPECT_EQ(cut.join(QLatin1Char('\n')).toStdString(), "");
}

}  // namespace
