/*
 * Starts the application by handing UIApplicationMain the AppDelegate class's name, inside an
 * autorelease pool that ends before the status is returned.
 */
#include "AppDelegate.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Class.h"
#include "uikit/UIApplicationMain.h"

int main(int argc, char* argv[]) {
    int status = 0;
    {
        const AutoreleasePool pool;
        const std::shared_ptr<NSString> appDelegateClassName = NSStringFromClass(classOf<AppDelegate>());
        status = UIApplicationMain(argc, argv, nullptr, appDelegateClassName);
    }
    return status;
}
