#include "shell/Commands.h"

#include "data/Steps.h"
#include "data/ui/DataForm.h"
#include "data/ui/RecordCommands.h"
#include "data/ui/WindowPredicates.h"
#include "platform/dao/DaoError.h"
#include "platform/dialogs/DialogService.h"
#include "platform/settings/Program.h"
#include "registry/CurrentIds.h"
#include "shell/frmMain.h"
#include "shell/frmSceltaCondominio.h"
#include "water/readings/frmHydWizard.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>

namespace shell {

namespace {

using Handler = std::function<void(frmMain&)>;

constexpr long kActionCancelled = 3426;

void OnDataForm(frmMain& main, void (*command)(data::DataForm&)) {
    if (auto* form = dynamic_cast<data::DataForm*>(main.ActiveForm())) command(*form);
}

void SceltaCondominio(frmMain& main) {
    // The main window alone, or with the main-menu panel beside it.
    const int visible = data::FormVisibleCount();
    if (visible != 1 && !(visible == 2 && main.MainMenuPanel())) {
        dialogs::MsgBox(QString::fromUtf8(kCloseOthers), dialogs::Buttons::Ok, dialogs::Icon::Information);
        return;
    }
    frmSceltaCondominio chooser(&main);
    chooser.ShowModal();
}

void NuovoCondominio(frmMain& main) {
    water::frmHydWizard wizard(&main);
    wizard.IdAmministratore = registry::frmAnaAmministratore().IdAmministratore;
    wizard.ShowModal();
}

void About(frmMain&) {
    dialogs::MsgBox(settings::kProgramTitle + QStringLiteral("\nVersione ") + settings::ProgramVersion() +
                      QStringLiteral("\n\n") + settings::kMakerName,
                  dialogs::Buttons::Ok, dialogs::Icon::Information);
}

const QHash<QString, Handler>& Handlers() {
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("file.chiudi"),
         [](frmMain& m) {
             if (QMdiSubWindow* sub = m.mdiArea()->activeSubWindow()) sub->close();
         }},
        {QStringLiteral("file.esci"), [](frmMain& m) { m.close(); }},
        {QStringLiteral("principale.scelta condominio"), SceltaCondominio},
        {QStringLiteral("principale.nuovo condominio"), NuovoCondominio},
        {QStringLiteral("record.nuovo"), [](frmMain& m) { OnDataForm(m, data::RecAddNew); }},
        {QStringLiteral("record.salva"), [](frmMain& m) { OnDataForm(m, data::RecUpdate); }},
        {QStringLiteral("record.elimina"), [](frmMain& m) { OnDataForm(m, data::RecDelete); }},
        {QStringLiteral("record.annulla"), [](frmMain& m) { OnDataForm(m, data::RecAnnulla); }},
        {QStringLiteral("record.vai al primo"), [](frmMain& m) { OnDataForm(m, data::RecMoveFirst); }},
        {QStringLiteral("record.vai al precedente"), [](frmMain& m) { OnDataForm(m, data::RecMovePrevious); }},
        {QStringLiteral("record.vai al successivo"), [](frmMain& m) { OnDataForm(m, data::RecMoveNext); }},
        {QStringLiteral("record.vai all'ultimo"), [](frmMain& m) { OnDataForm(m, data::RecMoveLast); }},
        {QStringLiteral("record.trova"), [](frmMain& m) { OnDataForm(m, data::RecTrova); }},
        {QStringLiteral("finestra.sovrapponi"), [](frmMain& m) { m.mdiArea()->cascadeSubWindows(); }},
        {QStringLiteral("finestra.disponi verticalmente"), [](frmMain& m) { m.mdiArea()->tileSubWindows(); }},
        {QStringLiteral("finestra.disponi orizzontalmente"), [](frmMain& m) { m.mdiArea()->tileSubWindows(); }},
        {QStringLiteral("?.informazioni su..."), About},
    };
    return handlers;
}

}  // namespace

void InstallCommands(frmMain& main) {
    main.CommandRouter = [&main](const QString& key) {
        const auto handler = Handlers().constFind(key.toLower());
        if (handler == Handlers().cend()) return;
        // A command the save prompt cancelled (3426) simply does not happen.
        data::RunSteps({QStringLiteral("Menu_Click")}, {[&] {
                           try {
                               (*handler)(main);
                           } catch (const dao::DaoError& error) {
                               if (error.Number() != kActionCancelled) throw;
                           }
                       }});
    };
}

}  // namespace shell
