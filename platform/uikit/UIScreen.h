#pragma once

// The device's screen. Its size is a device setting.

#include <memory>

#include "foundation/NSObject.h"
#include "uikit/CGGeometry.h"

class UIScreen final : public NSObject {
public:
    explicit UIScreen(const CGSize& size) : bounds_{{0, 0}, size} {}

    static std::shared_ptr<UIScreen> mainScreen();
    static void setMainScreenSize(const CGSize& size);

    [[nodiscard]] CGRect bounds() const { return bounds_; }

private:
    const CGRect bounds_;
};
