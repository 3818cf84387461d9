/*
 * Keeps one process-wide table from type name to class object, guarded by a mutex. registerClass
 * fills it and NSClassFromString reads it, so a name is found only after its type has registered.
 * Names are demangled when that succeeds and raw otherwise, so a lookup must use whichever form
 * registration stored.
 */
#include "foundation/Class.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace {

struct ClassTable {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<ClassObject>, std::less<>> classes;
};

// A function-local static is built on first use, so the table exists before any registration,
// whatever order statics are initialised in.
ClassTable& classTable() {
    static ClassTable table;
    return table;
}

}  // namespace

std::string demangledTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc; the unique_ptr frees that buffer with std::free on
    // every return path.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    // A nonzero status or a null result falls back to the implementation's raw name.
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

Class registerClass(const std::type_info& type, std::function<std::shared_ptr<NSObject>()> create) {
    auto& table = classTable();
    std::string name = demangledTypeName(type);
    const std::scoped_lock lock(table.mutex);
    // For a new name, operator[] inserts an empty entry. Only an empty entry gets a class object,
    // so registering a name again keeps the first factory and returns the same pointer.
    auto& entry = table.classes[name];
    if (!entry) {
        entry = std::make_unique<ClassObject>(name, std::move(create));
    }
    return entry.get();
}

std::shared_ptr<NSString> NSStringFromClass(Class cls) {
    return cls ? NSString::stringWithUTF8String(cls->name()) : nullptr;
}

Class NSClassFromString(const std::shared_ptr<NSString>& name) {
    if (!name) {
        return nullptr;
    }
    auto& table = classTable();
    const std::scoped_lock lock(table.mutex);
    const auto found = table.classes.find(name->UTF8String());
    return found == table.classes.end() ? nullptr : found->second.get();
}

std::string classNameOf(const NSObjectProtocol& object) {
    return demangledTypeName(typeid(object));
}
