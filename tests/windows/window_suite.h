#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/windows/running_window.h"

// One window for the tests of a suite, as starting one under Wine takes a
// second: each test sets what it reads. A window that a test ended, or left
// behind a box, is started afresh.
namespace kadenzor::windows {

class WindowSuite : public ::testing::Test {
public:
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    static RunningWindow& Window();
};

template <class Case>
class WindowCases : public WindowSuite, public ::testing::WithParamInterface<Case> {};

}  // namespace kadenzor::windows
