/*
 * Stores a controller's view with a trace line, and asks the shared application anew for the
 * orientations allowed in its key window.
 */
#include "uikit/UIViewController.h"

#include <string>

#include "foundation/Class.h"
#include "foundation/Trace.h"
#include "uikit/UIApplication.h"

void UIViewController::setView(const std::shared_ptr<UIView>& view) {
    view_ = view;
    Trace::line("uikit", classNameOf(*this) + " view " + (view ? classNameOf(*view) : "none"));
}

void UIViewController::attemptRotationToDeviceOrientation() {
    const auto application = UIApplication::sharedApplication();
    // Before an application exists there is no one to ask, so nothing is traced.
    if (!application) {
        return;
    }
    const auto mask = application->supportedInterfaceOrientationsForWindow(application->keyWindow());
    // The mask is traced in decimal, so all orientations but upside-down show as 26.
    Trace::line("uikit", "supported orientations " + std::to_string(mask));
}
