/*
 * Each named colour is made once, on first use, and that same instance is returned to every
 * caller.
 */
#include "uikit/UIColor.h"

std::shared_ptr<UIColor> UIColor::blackColor() {
    static const auto black = std::make_shared<UIColor>("black");
    return black;
}

std::shared_ptr<UIColor> UIColor::whiteColor() {
    static const auto white = std::make_shared<UIColor>("white");
    return white;
}
