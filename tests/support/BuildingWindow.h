#pragma once
#include "support/ProgramFixture.h"
#include "support/UserDriver.h"

#include <memory>

namespace forms {
class BoundControl;
}
namespace registry::windows {
class frmAnaPalazzina;
}
namespace shell {
class frmMain;
}

// The building window opened from its menu, as a user opens it, over the
// program started on the condominium "C01" with its one building
// "Palazzina A"; the building's name box at hand. A base of a test's
// fixture, after OnAFailingDisk where the test fails the disk:
//
//   class SaveTest : public ::testing::TestWithParam<Way>, protected BuildingWindow {
//       void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenBuildingWindow()); ... }
//   };
class BuildingWindow {
protected:
    // Starts the program and opens the window; a fatal failure when the window or its name box is missing.
    void OpenBuildingWindow();

    ProgramFixture program;
    shell::frmMain* main = nullptr;
    std::unique_ptr<UserDriver> user;
    registry::windows::frmAnaPalazzina* window = nullptr;
    forms::BoundControl* name = nullptr;
};
