#include "device/Probes.h"

#include "foundation/Class.h"
#include "jsruntime/JSRootView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"

namespace {

std::string yesNo(bool value) {
    return value ? "yes" : "no";
}

std::string classNameOrNone(const NSObjectProtocol* object) {
    return object ? classNameOf(*object) : "none";
}

}  // namespace

std::string inspectViewChain(const UIApplication& application) {
    const auto& delegate = application.delegate();
    const auto window =
        delegate && delegate->respondsToSelector(UIApplicationDelegate::windowSelector) ? delegate->window() : nullptr;
    const auto controller = window ? window->rootViewController() : nullptr;
    const auto view = controller ? controller->view() : nullptr;
    const auto rootView = std::dynamic_pointer_cast<JSRootView>(view);
    const auto background = view ? view->backgroundColor() : nullptr;

    return "window=" + (window ? describeRect(window->frame()) : "none") +
           " key=" + yesNo(window && window->isKeyWindow()) + " visible=" + yesNo(window && !window->isHidden()) +
           " rootViewController=" + classNameOrNone(controller.get()) + " view=" + classNameOrNone(view.get()) +
           " module=" + (rootView ? rootView->moduleName() : "none") +
           " background=" + (background ? background->name() : "none") +
           " bridge=" + (rootView && rootView->bridge() ? "yes" : "none");
}

std::string probeOrientations(UIApplication& application) {
    const auto& delegate = application.delegate();
    if (!delegate || !delegate->respondsToSelector(UIApplicationDelegate::supportedOrientationsSelector)) {
        return "none";
    }
    const auto shared = std::static_pointer_cast<UIApplication>(application.shared_from_this());
    return std::to_string(
        delegate->applicationSupportedInterfaceOrientationsForWindow(shared, application.keyWindow()));
}
