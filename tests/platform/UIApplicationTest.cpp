#include <gtest/gtest.h>

#include <memory>

#include "foundation/ObjCClass.h"
#include "support/DeviceFixture.h"
#include "uikit/UIApplicationDelegate.h"

namespace {

// A delegate whose launch callback gives the answer it was made with.
class AnsweringDelegate final : public ObjCClass<AnsweringDelegate, NSObject, UIApplicationDelegate> {
public:
    explicit AnsweringDelegate(bool answer) : answer_(answer) {}

    bool applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>&,
                                                  const std::shared_ptr<NSDictionary>&) override {
        return answer_;
    }

private:
    bool answer_;
};

// A delegate that implements none of the optional callbacks.
class SilentDelegate final : public ObjCClass<SilentDelegate, NSObject, UIApplicationDelegate> {};

using UIApplicationTest = DeviceFixture;

TEST_F(UIApplicationTest, LaunchReportsTheDelegatesOwnAnswer) {
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        boot()->setDelegate(std::make_shared<AnsweringDelegate>(answer));

        EXPECT_EQ(launch(), answer);
        EXPECT_NE(positionOf(answer ? "uikit: launch returned true" : "uikit: launch returned false"), -1);
    }
}

// Without a launch callback the launch goes on, and without an orientation
// callback every orientation is allowed, as on the platform.
TEST_F(UIApplicationTest, ADelegateWithoutCallbacksGetsThePlatformDefaults) {
    const auto& application = boot();
    application->setDelegate(std::make_shared<SilentDelegate>());

    EXPECT_TRUE(launch());
    EXPECT_EQ(application->supportedInterfaceOrientationsForWindow(nullptr), UIInterfaceOrientationMaskAll);
}

}  // namespace
