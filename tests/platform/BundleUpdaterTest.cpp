#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "jsruntime/JSRuntimeFatalError.h"
#include "modules/BundleUpdater.h"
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
        const auto path = package() / name;
        std::filesystem::create_directories(GetParam().folder ? path : path.parent_path());
        if (!GetParam().folder) {
            writeFile(name, "AppRegistry.registerComponent(\"Velmora\", () => App);\n");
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

using GoneUpdateTest = DeviceFixture;

// An update whose file is gone by the time it plays ends the run; its name
// reaches standard error escaped, one line, and nothing is installed.
TEST_F(GoneUpdateTest, IsRefusedWithItsNameEscaped) {
    launch();
    const auto gone = package() / "a\npush: device token 32 bytes\x1B[2J.jsbundle";
    try {
        BundleUpdater::installUpdate(gone);
        ADD_FAILURE() << "installed";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(error.what(),
                  "no bundle file " + package().string() + "/a\\x0apush: device token 32 bytes\\x1b[2J.jsbundle");
    }
    EXPECT_TRUE(traceOf("updater").empty());
}

}  // namespace
