#pragma once

// The view chain as platform modules walk it: the application delegate's
// window, its root view controller, that controller's view as the runtime's
// root view, and the bridge that view holds. A link is none when the one
// before it is missing or of another kind. The struct holds every link
// strongly; tests that look at ownership keep weak copies and let it go.

#include <memory>

#include "jsruntime/JSRootView.h"
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIWindow.h"

struct ViewChain {
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> rootViewController;
    std::shared_ptr<JSRootView> rootView;
    std::shared_ptr<JSBridge> bridge;
};

inline ViewChain viewChainOf(const std::shared_ptr<UIApplicationDelegate>& delegate) {
    ViewChain chain;
    chain.window = delegate ? delegate->window() : nullptr;
    chain.rootViewController = chain.window ? chain.window->rootViewController() : nullptr;
    chain.rootView =
        std::dynamic_pointer_cast<JSRootView>(chain.rootViewController ? chain.rootViewController->view() : nullptr);
    chain.bridge = chain.rootView ? chain.rootView->bridge() : nullptr;
    return chain;
}
