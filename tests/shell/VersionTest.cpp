/*
 * Checks the version text: two-digit minor, then a revision letter counted from "a".
 */
#include "shell/Version.h"

#include <gtest/gtest.h>

TEST(VersionText, MinorInTwoDigitsAndRevisionAsLetter) {
    EXPECT_EQ(shell::VersionText(1, 0, 1), "1.00.b");
    EXPECT_EQ(shell::VersionText(2, 15, 0), "2.15.a");
    EXPECT_EQ(shell::ProgramVersion(), "1.00.b");
}
