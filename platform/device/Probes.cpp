#include "device/Probes.h"

#include "device/ViewChain.h"
#include "foundation/Class.h"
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
    const auto chain = viewChainOf(application.delegate());
    const auto& window = chain.window;
    const auto background = chain.view ? chain.view->backgroundColor() : nullptr;

    return "window=" + (window ? describeRect(window->frame()) : "none") +
           " key=" + yesNo(window && window->isKeyWindow()) + " visible=" + yesNo(window && !window->isHidden()) +
           " rootViewController=" + classNameOrNone(chain.rootViewController.get()) +
           " view=" + classNameOrNone(chain.view.get()) +
           " module=" + (chain.rootView ? chain.rootView->moduleName() : "none") +
           " background=" + (background ? background->name() : "none") + " bridge=" + (chain.bridge ? "yes" : "none");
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
