/*
 * Gives each derived test a freshly reset headless platform before it runs.
 */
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
