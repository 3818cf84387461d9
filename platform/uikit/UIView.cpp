/*
 * Stores a view's background colour and traces the view's class name with the colour's name, or
 * none.
 */
#include "uikit/UIView.h"

#include "foundation/Class.h"
#include "foundation/Trace.h"

void UIView::setBackgroundColor(const std::shared_ptr<UIColor>& color) {
    backgroundColor_ = color;
    Trace::line("uikit", classNameOf(*this) + " background " + (color ? color->name() : "none"));
}
