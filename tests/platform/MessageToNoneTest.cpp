/*
 * Checks that a message sent to an empty shared_ptr does nothing and returns a value-initialised
 * result, such as false, zero, an empty CGRect or nullptr. Also checks that an empty Block can be
 * called without effect, and that copies of a Block share one body and compare equal only to each
 * other.
 */
#include <gtest/gtest.h>

#include <memory>

#include "avfoundation/AVAudioSession.h"
#include "foundation/Block.h"
#include "foundation/MessageToNone.h"
#include "jsruntime/JSBridge.h"
#include "support/DeviceFixture.h"
#include "uikit/UIApplication.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace {

using MessageToNoneTest = DeviceFixture;

TEST_F(MessageToNoneTest, NoneReceiverHasNoEffectAndYieldsValueInitialisedResults) {
    boot();
    const std::shared_ptr<UIWindow> noWindow;

    // Calls without a result must just return; the trace and key-window checks at the end show
    // that nothing ran.
    msgSend(noWindow, &UIView::setBackgroundColor, UIColor::blackColor());
    msgSend(noWindow, &UIWindow::makeKeyAndVisible);
    EXPECT_FALSE(msgSend(noWindow, &UIWindow::isKeyWindow));
    EXPECT_EQ(msgSend(std::shared_ptr<UIScreen>(), &UIScreen::bounds), CGRect{});
    EXPECT_FALSE(msgSend(std::shared_ptr<AVAudioSession>(), &AVAudioSession::setCategoryError,
                         AVAudioSessionCategoryPlayback, nullptr));
    EXPECT_EQ(
        msgSend(std::shared_ptr<UIApplication>(), &UIApplication::supportedInterfaceOrientationsForWindow, nullptr),
        0U);
    EXPECT_EQ(msgSend(std::shared_ptr<JSBridge>(), &JSBridge::delegate), nullptr);

    EXPECT_TRUE(trace().empty());
    // makeKeyAndVisible went to no window, so the shared application still has no key window.
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), nullptr);
}

TEST(BlockTest, NoneCallHasNoEffect) {
    const Block<int> none;
    const Block<int> fromNone = nullptr;

    none(1);
    fromNone(2);

    EXPECT_FALSE(none);
    // A default Block and one made from nullptr are both empty and compare equal.
    EXPECT_EQ(none, fromNone);
}

TEST(BlockTest, CopiesShareOneBodyAndIdentity) {
    int calls = 0;
    const auto body = [&calls](int step) { calls += step; };
    const Block<int> handler(body);
    const Block<int> copy = handler;  // NOLINT(performance-unnecessary-copy-initialization): the copy is under test
    const Block<int> sameBodyElsewhere(body);

    copy(1);
    handler(10);

    // copy(1) and handler(10) run the same body on the same calls, so the total is 1 + 10 = 11.
    EXPECT_EQ(calls, 11);
    EXPECT_TRUE(handler);
    EXPECT_EQ(copy, handler);
    // Equality is by identity: a Block built separately from the same lambda is a different block,
    // while the copy is equal to the original.
    EXPECT_NE(sameBodyElsewhere, handler);
    EXPECT_NE(handler, Block<int>());
}

}  // namespace
