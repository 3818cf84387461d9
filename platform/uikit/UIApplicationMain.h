#pragma once

// Creates the application object (of the principal class, or UIApplication
// when none is named) and one instance of the delegate class, launches the
// application and runs the main loop on the calling thread. On this device
// the loop plays the device script named by the first argument, if any, and
// the operating system ends the application when the script ends.

#include <memory>

#include "foundation/NSString.h"

int UIApplicationMain(int argc, char* argv[], const std::shared_ptr<NSString>& principalClassName,
                      const std::shared_ptr<NSString>& delegateClassName);
