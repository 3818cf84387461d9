/*
 * Hands the launch arguments and both class names straight to the device's main routine and
 * returns its result.
 */
#include "uikit/UIApplicationMain.h"

#include "device/Device.h"

int UIApplicationMain(int argc, char* argv[], const std::shared_ptr<NSString>& principalClassName,
                      const std::shared_ptr<NSString>& delegateClassName) {
    return Device::main(argc, argv, principalClassName, delegateClassName);
}
