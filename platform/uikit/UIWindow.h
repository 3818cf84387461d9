#pragma once

// A window: a view that holds its root view controller and can become the
// application's key window.

#include <memory>

#include "foundation/ObjCClass.h"
#include "uikit/UIView.h"
#include "uikit/UIViewController.h"

class UIWindow final : public ObjCClass<UIWindow, UIView> {
public:
    using ObjCClass::ObjCClass;

    // Yields none while the window fault is injected.
    static std::shared_ptr<UIWindow> initWithFrame(const CGRect& frame);

    [[nodiscard]] const std::shared_ptr<UIViewController>& rootViewController() const { return rootViewController_; }
    void setRootViewController(const std::shared_ptr<UIViewController>& controller);

    void makeKeyAndVisible();
    [[nodiscard]] bool isKeyWindow() const;
    [[nodiscard]] bool isHidden() const { return hidden_; }

private:
    std::shared_ptr<UIViewController> rootViewController_;
    bool hidden_ = true;
};
