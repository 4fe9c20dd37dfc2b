#pragma once
#include "support/ProgramFixture.h"
#include "support/UserDriver.h"

#include <gtest/gtest.h>

namespace shell {
class frmMain;
}

// A test of the program started on the seeded condominium (the wizard's two
// staircases of two units) as after the login, a user at its keys.
//
//   using CancelTest = StartedProgramTest;
//   TEST_F(CancelTest, ...) { auto* window = user.Open<frmAnaScala>("Anagrafiche > Scale"); ... program.dialogs ... }
//
// A fixture whose program writes through a FailingDisk names the disk's
// holder first among its bases, so that the disk is made before the program
// opens its data and goes after it closes them:
//
//   class DiskTest : public OnAFailingDisk, public StartedProgramTest {};
class StartedProgramTest : public ::testing::Test {
protected:
    StartedProgramTest();

    ProgramFixture program;
    shell::frmMain& main;
    UserDriver user;
};
