#include "import/run/Passi.h"
#include "import/steps/Dorva5.h"

#include <gtest/gtest.h>

// The window registers only with every step its run calls: one missing would
// leave the tools menu's item disabled without a word.
TEST(Dorva5PassiTest, EveryStepTheRunCallsIsThere) {
    EXPECT_TRUE(imports::Completi(imports::Tipo::Dorva5, imports::dorva5::Passi()));
}
