// RegisterWindowMessage: one id per name for the process, in the registered range.

#include "platform/win/WinRegisteredMessage.h"

#include <gtest/gtest.h>

TEST(RegisterWindowMessage, GivesOneIdPerNameInTheRegisteredRange)
{
    const UINT first = RegisterWindowMessage("a registered message of the tests");
    const UINT second = RegisterWindowMessage("another registered message of the tests");
    EXPECT_GE(first, 0xC000u);
    EXPECT_LE(first, 0xFFFFu);
    EXPECT_NE(first, second);
    EXPECT_EQ(RegisterWindowMessage("a registered message of the tests"), first);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}
