#pragma once
// The GoogleTest fixture of the tests that need the started core: each test starts from the core at its
// defaults (CoreState.h) and leaves it so.

#include <gtest/gtest.h>

#include "tests/support/CoreState.h"

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { StartCoreAtDefaults(); }
    void TearDown() override { ResetCoreState(); }
};
