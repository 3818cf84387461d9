#pragma once

// Class objects. A class registers itself the first time classOf<T>() is
// asked for it, never at load time; from then on NSClassFromString finds it by
// the name taken from the type itself, and it can create an instance.

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "foundation/NSObject.h"
#include "foundation/NSString.h"

class ClassObject {
public:
    ClassObject(std::string name, std::function<std::shared_ptr<NSObject>()> create)
        : name_(std::move(name)), create_(std::move(create)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] std::shared_ptr<NSObject> createInstance() const { return create_(); }

private:
    const std::string name_;
    const std::function<std::shared_ptr<NSObject>()> create_;
};

using Class = const ClassObject*;

std::string demangledTypeName(const std::type_info& type);
Class registerClass(const std::type_info& type, std::function<std::shared_ptr<NSObject>()> create);

template <class T>
Class classOf() {
    static const Class cls =
        registerClass(typeid(T), [] { return std::static_pointer_cast<NSObject>(std::make_shared<T>()); });
    return cls;
}

std::shared_ptr<NSString> NSStringFromClass(Class cls);
Class NSClassFromString(const std::shared_ptr<NSString>& name);

// The name of an object's class, as object_getClassName gives it.
std::string classNameOf(const NSObjectProtocol& object);
