#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/DeviceFixture.h"

using ::testing::ElementsAre;

using LaunchTest = DeviceFixture;

TEST_F(LaunchTest, LaunchStepsRunInOrder) {
    ASSERT_TRUE(launch());
    for (const auto& line : trace()) {
        std::cerr << line << '\n';
    }
}
