#include "data/ui/DataForm.h"
#include "data/ui/QuickSort.h"
#include "data/ui/RecordCommands.h"
#include "shell/ActiveWindow.h"
#include "shell/MenuShell.h"

namespace shell {

namespace {

void OnDataForm(const frmMain& main, void (*command)(data::DataForm&)) {
    if (auto* form = Active<data::DataForm>(main)) command(*form);
}

}  // namespace

bool MenuShell_Record(frmMain& m, Command command) {
    switch (command) {
    case Command::RecordNuovo: OnDataForm(m, data::RecAddNew); break;
    case Command::RecordSalva: OnDataForm(m, data::RecUpdate); break;
    case Command::RecordElimina: OnDataForm(m, data::RecDelete); break;
    case Command::RecordAnnulla: OnDataForm(m, data::RecAnnulla); break;
    case Command::RecordVaiAlPrimo: OnDataForm(m, data::RecMoveFirst); break;
    case Command::RecordVaiAlPrecedente: OnDataForm(m, data::RecMovePrevious); break;
    case Command::RecordVaiAlSuccessivo: OnDataForm(m, data::RecMoveNext); break;
    case Command::RecordVaiAllUltimo: OnDataForm(m, data::RecMoveLast); break;
    case Command::RecordTrova: OnDataForm(m, data::RecTrova); break;
    case Command::RecordVisualizzaElenco:
        if (data::ChildForm* form = m.ActiveForm()) data::RecFoglioDati(*form);
        break;
    case Command::RecordInviaAExcel: data::RecExcel(); break;
    default: return false;
    }
    return true;
}

bool MenuShell_OrdinamentoRapido(frmMain&, Command command) {
    switch (command) {
    case Command::OrdinamentoImpostaCampi: data::SortSettingField(); break;
    case Command::OrdinamentoCrescente: data::SortRefresh(QStringLiteral("CRESCENTE")); break;
    case Command::OrdinamentoDecrescente: data::SortRefresh(QStringLiteral("DECRESCENTE")); break;
    default: return false;
    }
    return true;
}

}  // namespace shell
