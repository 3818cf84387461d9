#include <gtest/gtest.h>

#include <filesystem>

#include "jsruntime/JSRuntimeFatalError.h"
#include "support/DeviceFixture.h"
#include "support/NamedCase.h"

namespace {

struct PackageCase : NamedCase {
    const char* file;
    bool folder;
};

class PackageWithoutBuiltInBundleTest : public DeviceFixture, public ::testing::WithParamInterface<PackageCase> {};

TEST_P(PackageWithoutBuiltInBundleTest, LaunchFailsFatally) {
    std::filesystem::remove(package() / "main.jsbundle");
    if (const auto* name = GetParam().file) {
        if (GetParam().folder) {
            std::filesystem::create_directories(package() / name);
        } else {
            writeFile(name, ScratchPackage::bundleText);
        }
    }

    EXPECT_THROW(launch(), JSRuntimeFatalError);
    EXPECT_EQ(positionOf("uikit: launch returned true"), -1);
}

INSTANTIATE_TEST_SUITE_P(Launch, PackageWithoutBuiltInBundleTest,
                         ::testing::Values(PackageCase{{"Empty"}, nullptr, false},
                                           PackageCase{{"OnlyInASubfolder"}, "assets/main.jsbundle", false},
                                           PackageCase{{"OtherExtension"}, "main.js", false},
                                           PackageCase{{"FolderNamedLikeTheBundle"}, "main.jsbundle", true}),
                         caseName);

}  // namespace
