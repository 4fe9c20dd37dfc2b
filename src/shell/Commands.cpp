/*
 * Gives the main window a router that offers each command to the menu dispatchers in turn, inside
 * RunSteps, and drops a cancelled action quietly.
 */
#include "shell/Commands.h"

#include "data/Steps.h"
#include "platform/dao/DaoError.h"
#include "shell/MenuShell.h"
#include "shell/frmMain.h"

namespace shell {

namespace {

constexpr long kActionCancelled = 3426;

// The first dispatcher to return true ends the chain; a command none accepts does nothing.
void Dispatch(frmMain& m, Command c) {
    MenuShell_File(m, c) || MenuShell_Record(m, c) || MenuShell_OrdinamentoRapido(m, c) || MenuShell_Albero(m, c) ||
        MenuShell_Anteprima(m, c) || MenuShell_Principale(m, c) || MenuShell_Strumenti(m, c) ||
        MenuShell_Finestra(m, c) || MenuShell_Info(m, c);
}

}  // namespace

void InstallCommands(frmMain& main) {
    // The router holds a reference to the window it is stored in.
    main.CommandRouter = [&main](Command command) {
        data::RunSteps({QStringLiteral("Menu_Click")}, {[&] {
                           try {
                               Dispatch(main, command);
                           } catch (const dao::DaoError& error) {
                               // Any other DAO error is rethrown to RunSteps.
                               if (error.Number() != kActionCancelled) throw;
                           }
                       }});
    };
}

}  // namespace shell
