#pragma once

// The runtime's fatal error: the application cannot go on. The operating
// system reports it and ends the process.

#include <stdexcept>

class JSRuntimeFatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
