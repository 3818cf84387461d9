#include <gtest/gtest.h>

#include <filesystem>

#include "device/Device.h"
#include "foundation/NSBundle.h"

namespace {

// A run without a package setting finds the main bundle where a new process
// finds it, never in the package of the run before.
TEST(PlatformResetTest, MainBundleIsTheExecutablesFolderAgainOnceARunInAPackageEnds) {
    DeviceSettings inPackage;
    inPackage.package = std::filesystem::temp_directory_path();
    {
        const Device device(inPackage);
        EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), *inPackage.package);
    }

    const Device withoutPackage(DeviceSettings{});
    EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
