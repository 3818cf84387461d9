/*
 * Tests two things: a launch fails fatally when the package has no top-level main.jsbundle file,
 * and BundleUpdater::installUpdate accepts only paths that open as files. A refused update throws
 * std::invalid_argument naming the path, and the bundle URL from before stays in place. Each test
 * runs in a DeviceFixture, whose package() folder and launch() stand for the device.
 * traceOf("updater") shows which installs reached the trace.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "jsruntime/JSRuntimeFatalError.h"
#include "modules/BundleUpdater.h"
#include "support/DeviceFixture.h"
#include "support/NamedCase.h"

namespace {

// One way to leave the package without its bundle. file is a path to create under the package, or
// null to create nothing; folder makes that path a directory instead of a file holding bundle
// text.
struct PackageCase : NamedCase {
    const char* file;
    bool folder;
};

class PackageWithoutBuiltInBundleTest : public DeviceFixture, public ::testing::WithParamInterface<PackageCase> {};

TEST_P(PackageWithoutBuiltInBundleTest, LaunchFailsFatally) {
    // Removed first so every case starts without the built-in bundle. The entry created next
    // checks that only a file at exactly this path counts.
    std::filesystem::remove(package() / "main.jsbundle");
    if (const auto* name = GetParam().file) {
        if (GetParam().folder) {
            std::filesystem::create_directories(package() / name);
        } else {
            writeFile(name, ScratchPackage::bundleText);
        }
    }

    EXPECT_THROW(launch(), JSRuntimeFatalError);
    // The launch must not get as far as reporting success, so that line is expected at position
    // -1.
    EXPECT_EQ(positionOf("uikit: launch returned true"), -1);
}

// caseName is the gtest name generator, so each instance is named by its case.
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
    // The name holds a newline and an escape byte. The message below must show them as \x0a and
    // \x1b, so the refusal stays on one line.
    const auto gone = package() / "a\npush: device token 32 bytes\x1B[2J.jsbundle";
    try {
        BundleUpdater::installUpdate(gone);
        ADD_FAILURE() << "installed";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(error.what(),
                  "no bundle file " + package().string() + "/a\\x0apush: device token 32 bytes\\x1b[2J.jsbundle");
    }
    // A refused update is never traced.
    EXPECT_TRUE(traceOf("updater").empty());
}

using BundleUpdaterTest = DeviceFixture;

// Only a file the system opens as one becomes the update; anything else is
// refused by name and the bundle in use stays.
TEST_F(BundleUpdaterTest, RefusesAnUpdateThatIsNotAFile) {
    ASSERT_TRUE(launch());
    // An empty file is enough to be accepted. It becomes the bundle in use that every refusal
    // below must leave in place.
    const auto inUse = writeFile("update-1.jsbundle", "");
    BundleUpdater::installUpdate(inUse);
    std::filesystem::create_directories(package() / "folder.jsbundle");
    // The link points at a path that is never created, so it exists as a link but opens nothing.
    std::filesystem::create_symlink(package() / "gone.jsbundle", package() / "dangling.jsbundle");
    for (const auto* name : {"missing.jsbundle", "folder.jsbundle", "dangling.jsbundle"}) {
        SCOPED_TRACE(name);
        const auto update = package() / name;
        try {
            BundleUpdater::installUpdate(update);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "no bundle file " + update.string());
        }
        const auto url = BundleUpdater::bundleURL();
        ASSERT_NE(url, nullptr);
        EXPECT_EQ(url->path(), inUse);
    }
    // Only the first, accepted install reaches the trace; the three refusals add nothing.
    EXPECT_EQ(traceOf("updater"), std::vector<std::string>{"updater: update installed " + inUse.string()});
}

// An update is answered by its absolute path, however it was named.
TEST_F(BundleUpdaterTest, AnswersAnUpdateByItsAbsolutePath) {
    ASSERT_TRUE(launch());
    const auto update = writeFile("update-2.jsbundle", "");
    std::filesystem::create_directories(package() / "sub");
    // A path relative to the current folder and one with a '..' step both name update-2.jsbundle,
    // and the URL must give the same path, update, for either.
    for (const auto& named : {std::filesystem::relative(update), package() / "sub" / ".." / "update-2.jsbundle"}) {
        SCOPED_TRACE(named);
        BundleUpdater::installUpdate(named);
        const auto url = BundleUpdater::bundleURL();
        ASSERT_NE(url, nullptr);
        EXPECT_EQ(url->path(), update);
    }
}

}  // namespace
