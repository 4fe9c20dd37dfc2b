/*
 * Starts the program on a condominium with a building and opens the buildings window through the
 * menu.
 */
#include "support/BuildingWindow.h"

#include "platform/forms/BoundControl.h"
#include "registry/frmAnaPalazzina.h"
#include "shell/frmMain.h"

void BuildingWindow::OpenBuildingWindow() {
    program.Load();
    program.AddCondominioWithBuilding();
    main = &program.Start();
    user = std::make_unique<UserDriver>(*main, program.dialogs);
    window = user->Open<registry::windows::frmAnaPalazzina>(QStringLiteral("Anagrafiche > Palazzine"));
    // A failed ASSERT leaves only this function; the caller runs on unless it checks.
    ASSERT_TRUE(window);
    name = dynamic_cast<forms::BoundControl*>(UserDriver::Field(*window, QStringLiteral("txtPalazzina")));
    ASSERT_TRUE(name);
}
