/*
 * Builds windows, records their root controller and makes them key: making a window key and
 * visible hands it to the shared application as key window and only then has the allowed
 * orientations asked anew, so that query already sees this window.
 */
#include "uikit/UIWindow.h"

#include "foundation/Class.h"
#include "foundation/MessageToNone.h"
#include "foundation/PlatformFault.h"
#include "foundation/Trace.h"
#include "uikit/UIApplication.h"

std::shared_ptr<UIWindow> UIWindow::initWithFrame(const CGRect& frame) {
    if (PlatformFaults::active(PlatformFault::window)) {
        Trace::line("uikit", "window none (fault)");
        // Callers get none here and must carry on without a window.
        return nullptr;
    }
    Trace::line("uikit", "window frame " + describeRect(frame));
    return std::make_shared<UIWindow>(frame);
}

void UIWindow::setRootViewController(const std::shared_ptr<UIViewController>& controller) {
    rootViewController_ = controller;
    Trace::line("uikit", "window rootViewController " + (controller ? classNameOf(*controller) : "none"));
}

void UIWindow::makeKeyAndVisible() {
    hidden_ = false;
    msgSend(UIApplication::sharedApplication(), &UIApplication::setKeyWindow, self());
    Trace::line("uikit", "window key and visible");
    UIViewController::attemptRotationToDeviceOrientation();
}

bool UIWindow::isKeyWindow() const {
    const auto application = UIApplication::sharedApplication();
    // A window is key only when an application exists and its key window is this very object.
    return application && application->keyWindow().get() == this;
}
