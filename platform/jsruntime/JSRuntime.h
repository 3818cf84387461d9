#pragma once

// The JavaScript UI runtime's entry points for an application host.

#include <memory>

class UIApplication;

class JSRuntime {
public:
    // Prepares the runtime for the application. In this configuration it
    // prepares nothing, and the host relies on nothing of it.
    static void prepareApplication(const std::shared_ptr<UIApplication>& application);
};
