#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "foundation/NSBundle.h"

namespace {

// The executable's folder comes from the link to the executable or not at
// all: a link that cannot be read, or that names a path relative to some
// working directory, is an error that says why.
TEST(NSBundleTest, ExecutableFolderComesFromTheLinkOrIsAnError) {
    const auto folder = std::filesystem::temp_directory_path() / ("velmora-bundle-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink("/opt/app/velmora", folder / "absolute");
    std::filesystem::create_symlink("velmora", folder / "relative");
    std::ofstream(folder / "file") << "not a link\n";
    const struct {
        const char* link;
        const char* folder;  // none when the folder is unknown
        const char* why;
    } cases[] = {
        {"absolute", "/opt/app", ""},
        {"relative", nullptr, "relative: not an absolute path: velmora"},
        {"gone", nullptr, "gone: No such file or directory"},
        {"file", nullptr, "file: Invalid argument"},
    };
    for (const auto& [link, expected, why] : cases) {
        SCOPED_TRACE(link);
        if (expected != nullptr) {
            EXPECT_EQ(NSBundle::folderOfExecutable(folder / link), expected);
            continue;
        }
        try {
            NSBundle::folderOfExecutable(folder / link);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), ::testing::StartsWith("cannot find the executable's folder"));
            EXPECT_THAT(error.what(), ::testing::EndsWith(why));
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
