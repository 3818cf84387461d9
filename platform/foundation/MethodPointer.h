#pragma once

// The two halves of a pointer to a method: the class that declares the method
// it points to, and the method's signature (a function type, const included).
// Anything else, such as a pointer to a static method, has neither.

template <class Pointer>
struct MethodPointer {
    using Class = void;
    using Signature = void;
};

template <class MethodSignature, class DeclaringClass>
struct MethodPointer<MethodSignature DeclaringClass::*> {
    using Class = DeclaringClass;
    using Signature = MethodSignature;
};
