#pragma once

// The view controller whose home-indicator preference the JavaScript
// application controls through the home-indicator module. Auto-hiding starts off.

#include <memory>

#include "uikit/UIViewController.h"

class HomeIndicatorViewController final : public UIViewController {
public:
    // The default initialiser; yields none while the view-controller fault is injected.
    static std::shared_ptr<HomeIndicatorViewController> init();

    [[nodiscard]] bool prefersHomeIndicatorAutoHidden() const { return prefersAutoHidden_; }

private:
    bool prefersAutoHidden_ = false;
};
