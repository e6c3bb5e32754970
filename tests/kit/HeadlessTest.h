// Tests on the simulated platform: every test starts with no windows, no messages, the clock
// at 0 and no desktop requests.
#pragma once

#include "platform/Platform.h"

#include <gtest/gtest.h>

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::UseHeadless(true);
        platform::test::ResetHeadless();
    }
};
