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

using UIApplicationTest = DeviceFixture;

TEST_F(UIApplicationTest, LaunchReportsTheDelegatesOwnAnswer) {
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        boot()->setDelegate(std::make_shared<AnsweringDelegate>(answer));

        EXPECT_EQ(launch(), answer);
        EXPECT_NE(positionOf(answer ? "uikit: launch returned true" : "uikit: launch returned false"), -1);
    }
}

}  // namespace
