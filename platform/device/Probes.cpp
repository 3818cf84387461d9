/*
 * Renders two probes of the application as trace text: one line describing the view chain, and the
 * supported-orientation mask.
 */
#include "device/Probes.h"

#include "device/ViewChain.h"
#include "foundation/Class.h"
#include "foundation/OptionalMethod.h"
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

std::string inspectViewChain(const std::shared_ptr<UIApplication>& application) {
    const auto chain = viewChainOf(application->delegate());
    const auto& window = chain.window;
    // The background is none when the view or its color is missing.
    const auto background = chain.view ? chain.view->backgroundColor() : nullptr;

    // With no window every field reads none or no: 'window=none key=no visible=no
    // rootViewController=none view=none module=none background=none bridge=none'.
    return "window=" + (window ? describeRect(window->frame()) : "none") +
           " key=" + yesNo(window && window->isKeyWindow()) + " visible=" + yesNo(window && !window->isHidden()) +
           " rootViewController=" + classNameOrNone(chain.rootViewController.get()) +
           " view=" + classNameOrNone(chain.view.get()) +
           " module=" + (chain.rootView ? chain.rootView->moduleName() : "none") +
           " background=" + (background ? background->name() : "none") + " bridge=" + (chain.bridge ? "yes" : "none");
}

std::string probeOrientations(const std::shared_ptr<UIApplication>& application) {
    // Gives 'none' when the delegate does not answer the selector; otherwise the mask is printed
    // in decimal.
    const auto mask = msgSendIfResponds(application->delegate(), UIApplicationDelegate::supportedOrientationsSelector,
                                        &UIApplicationDelegate::applicationSupportedInterfaceOrientationsForWindow,
                                        application, application->keyWindow());
    return mask ? std::to_string(*mask) : "none";
}
