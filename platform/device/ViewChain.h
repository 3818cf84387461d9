#pragma once

// The view chain as platform modules walk it: the application delegate's
// window (when the delegate answers `window`), its root view controller, that
// controller's view, that view as the runtime's root view, and the bridge it
// holds. A link is none when the one before it is missing or of another kind.
// The struct holds every link strongly while it lives.

#include <memory>

#include "foundation/MessageToNone.h"
#include "foundation/OptionalMethod.h"
#include "jsruntime/JSRootView.h"
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIWindow.h"

struct ViewChain {
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> rootViewController;
    std::shared_ptr<UIView> view;
    std::shared_ptr<JSRootView> rootView;
    std::shared_ptr<JSBridge> bridge;
};

inline ViewChain viewChainOf(const std::shared_ptr<UIApplicationDelegate>& delegate) {
    ViewChain chain;
    chain.window = msgSendIfResponds(delegate, UIApplicationDelegate::windowSelector, &UIApplicationDelegate::window)
                       .value_or(nullptr);
    chain.rootViewController = msgSend(chain.window, &UIWindow::rootViewController);
    chain.view = msgSend(chain.rootViewController, &UIViewController::view);
    chain.rootView = std::dynamic_pointer_cast<JSRootView>(chain.view);
    chain.bridge = msgSend(chain.rootView, &JSRootView::bridge);
    return chain;
}
