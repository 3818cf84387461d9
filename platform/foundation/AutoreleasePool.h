#pragma once

// An autorelease scope. Objects here are released by reference counting, so
// the scope has nothing to drain; it is kept so that the entry point reads as
// on the platform.

class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool() = default;
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;
    AutoreleasePool(AutoreleasePool&&) = delete;
    AutoreleasePool& operator=(AutoreleasePool&&) = delete;
};
