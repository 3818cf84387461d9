/*
 * Each object makes its own temporary folder, seeds it with the built-in bundle and removes the
 * whole tree when destroyed. `writeFile` adds further files below that folder.
 */
#include "support/ScratchPackage.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace {

// mkdtemp makes a name no other process, test or benchmark holds.
std::filesystem::path newFolder() {
    // mkdtemp replaces the six X characters in place, so the string must be writable.
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot create a package folder from " + pattern);
    }
    return pattern;
}

}  // namespace

ScratchPackage::ScratchPackage() : folder_(newFolder()) {
    writeFile("main.jsbundle", bundleText);
}

ScratchPackage::~ScratchPackage() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
}

std::filesystem::path ScratchPackage::writeFile(const std::filesystem::path& name, std::string_view contents) {
    auto file = folder_ / name;
    // For a plain name such as "main.jsbundle" the parent is the folder itself, which already
    // exists.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out.flush()) {
        throw std::system_error(errno, std::generic_category(), "cannot write " + file.string());
    }
    return file;
}
