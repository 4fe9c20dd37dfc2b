#include "data/ui/DataForm.h"
#include "data/ui/QuickSort.h"
#include "data/ui/RecordCommands.h"
#include "shell/ActiveWindow.h"
#include "shell/MenuShell.h"

namespace shell {

namespace {

// A command of the Record menu or of its quick sort, run on the main window's active child window.
using RecordCommand = void (*)(frmMain&);

template <void (*command)(data::DataForm&)>
void OnDataForm(frmMain& main) {
    if (auto* form = Active<data::DataForm>(main)) command(*form);
}

RecordCommand RecordCommandOf(Command command) {
    switch (command) {
    case Command::RecordNuovo: return OnDataForm<data::RecAddNew>;
    case Command::RecordSalva: return OnDataForm<data::RecUpdate>;
    case Command::RecordElimina: return OnDataForm<data::RecDelete>;
    case Command::RecordAnnulla: return OnDataForm<data::RecAnnulla>;
    case Command::RecordVaiAlPrimo: return OnDataForm<data::RecMoveFirst>;
    case Command::RecordVaiAlPrecedente: return OnDataForm<data::RecMovePrevious>;
    case Command::RecordVaiAlSuccessivo: return OnDataForm<data::RecMoveNext>;
    case Command::RecordVaiAllUltimo: return OnDataForm<data::RecMoveLast>;
    case Command::RecordTrova: return OnDataForm<data::RecTrova>;
    case Command::RecordVisualizzaElenco:
        return [](frmMain& main) {
            if (data::ChildForm* form = main.ActiveForm()) data::RecFoglioDati(*form);
        };
    case Command::RecordInviaAExcel: return [](frmMain&) { data::RecExcel(); };
    default: return nullptr;
    }
}

RecordCommand SortCommandOf(Command command) {
    switch (command) {
    case Command::OrdinamentoImpostaCampi: return [](frmMain&) { data::SortSettingField(); };
    case Command::OrdinamentoCrescente: return [](frmMain&) { data::SortRefresh(QStringLiteral("CRESCENTE")); };
    case Command::OrdinamentoDecrescente: return [](frmMain&) { data::SortRefresh(QStringLiteral("DECRESCENTE")); };
    default: return nullptr;
    }
}

// On a data window whose data could not be read every record command shows
// the box the window showed when it opened, and does nothing else.
bool WithoutRecordset(const frmMain& main) {
    const auto* form = Active<data::DataForm>(main);
    return form && data::DataUnreadable(*form);
}

bool Run(frmMain& main, RecordCommand command) {
    if (!command) return false;
    if (!WithoutRecordset(main)) command(main);
    return true;
}

}  // namespace

bool MenuShell_Record(frmMain& m, Command command) { return Run(m, RecordCommandOf(command)); }

bool MenuShell_OrdinamentoRapido(frmMain& m, Command command) { return Run(m, SortCommandOf(command)); }

}  // namespace shell
