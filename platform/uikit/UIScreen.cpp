/*
 * The main screen lives in one slot, made on first use at 390 by 844; setting a size swaps in a
 * new screen, leaving screens already handed out unchanged.
 */
#include "uikit/UIScreen.h"

namespace {

std::shared_ptr<UIScreen>& mainScreenSlot() {
    static std::shared_ptr<UIScreen> screen = std::make_shared<UIScreen>(CGSize{390, 844});
    return screen;
}

}  // namespace

std::shared_ptr<UIScreen> UIScreen::mainScreen() {
    return mainScreenSlot();
}

void UIScreen::setMainScreenSize(const CGSize& size) {
    mainScreenSlot() = std::make_shared<UIScreen>(size);
}
