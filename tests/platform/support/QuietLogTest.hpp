#pragma once

#include <gtest/gtest.h>

#include "engine/core/WallClock.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez::test {

/// A test whose log runs on a clock of its own and writes nothing to standard error; the log
/// goes back to the system clock afterwards.
class QuietLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::start(&_clock);
        ::testing::internal::CaptureStderr();
    }
    void TearDown() override {
        ::testing::internal::GetCapturedStderr();
        Logging::start();
    }

    ManualWallClock _clock;
};

}  // namespace rez::test
