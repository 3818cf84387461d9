#pragma once

// A view controller: it holds its view.

#include <memory>

#include "uikit/UIResponder.h"
#include "uikit/UIView.h"

class UIViewController : public UIResponder {
public:
    [[nodiscard]] const std::shared_ptr<UIView>& view() const { return view_; }
    void setView(const std::shared_ptr<UIView>& view);

    // Has the framework settle the allowed orientations anew: it asks the
    // application delegate for them, as it does whenever they may have changed.
    static void attemptRotationToDeviceOrientation();

private:
    std::shared_ptr<UIView> view_;
};
