/*
 * Views keep their frame as given and start with the shared white colour; only the colour can
 * change afterwards, through a setter that also writes a trace line.
 */
#pragma once

// A view: a frame and a background colour. New views are white.

#include <memory>

#include "foundation/NSObject.h"
#include "uikit/CGGeometry.h"
#include "uikit/UIColor.h"
#include "uikit/UIResponder.h"

class UIView : public UIResponder {
public:
    UIView() = default;
    explicit UIView(const CGRect& frame) : frame_(frame) {}

    [[nodiscard]] const CGRect& frame() const { return frame_; }
    [[nodiscard]] const std::shared_ptr<UIColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const std::shared_ptr<UIColor>& color);

private:
    CGRect frame_;
    // Every view, however it is built, points at the one shared white instance until a colour is
    // set.
    std::shared_ptr<UIColor> backgroundColor_ = UIColor::whiteColor();
};
