#include <gtest/gtest.h>

#include <array>
#include <memory>

#include <nlohmann/json.hpp>

#include "device/ViewChain.h"
#include "foundation/Class.h"
#include "foundation/NSDictionary.h"
#include "support/DeviceFixture.h"
#include "support/NamedCase.h"
#include "usernotifications/UNUserNotificationCenter.h"

namespace {

using OwnershipTest = DeviceFixture;

// The chain's links from the window down; a link below the one a test keeps
// must stay alive through it alone, a link above it must go.
enum Link : std::size_t { window, rootViewController, rootView, bridge, noLink };

struct KeptLinkCase : NamedCase {
    Link kept;
};

class ChainOwnershipTest : public DeviceFixture, public ::testing::WithParamInterface<KeptLinkCase> {};

TEST_P(ChainOwnershipTest, EachLinkIsHeldByTheLinkBeforeItAlone) {
    // The launch options, which may carry a notification's payload, are held
    // by the bridge alone.
    std::weak_ptr<NSDictionary> launchOptions;
    {
        const auto options = NSDictionary::dictionaryWithJSON({{"UIApplicationLaunchOptionsURLKey", "velmora://1"}});
        launchOptions = options;
        ASSERT_TRUE(launch(options));
    }
    const auto kept = GetParam().kept;

    std::array<std::weak_ptr<NSObject>, noLink> links;
    std::shared_ptr<NSObject> keptLink;
    {
        const auto chain = viewChainOf(appDelegate());
        const std::array<std::shared_ptr<NSObject>, noLink> strong{chain.window, chain.rootViewController,
                                                                   chain.rootView, chain.bridge};
        for (std::size_t link = 0; link < noLink; ++link) {
            ASSERT_NE(strong[link], nullptr) << "link " << link;
            links[link] = strong[link];
        }
        if (kept != noLink) {
            keptLink = strong[kept];
        }
    }

    appDelegate()->setWindow(nullptr);

    for (std::size_t link = 0; link < noLink; ++link) {
        EXPECT_EQ(links[link].expired(), link < kept) << "link " << link;
    }
    EXPECT_EQ(launchOptions.expired(), kept == noLink);
    keptLink.reset();
    for (std::size_t link = 0; link < noLink; ++link) {
        EXPECT_TRUE(links[link].expired()) << "link " << link;
    }
    EXPECT_TRUE(launchOptions.expired());
}

INSTANTIATE_TEST_SUITE_P(Launch, ChainOwnershipTest,
                         ::testing::Values(KeptLinkCase{{"Nothing"}, noLink}, KeptLinkCase{{"Window"}, window},
                                           KeptLinkCase{{"RootViewController"}, rootViewController},
                                           KeptLinkCase{{"RootView"}, rootView}, KeptLinkCase{{"Bridge"}, bridge}),
                         caseName);

// The host is the bridge's delegate, and the notification centre's too when
// the remote-messaging part is off (on, the part stands in front of it): none
// of them holds it, so that once the application lets go of it the host and
// the chain it holds go.
class DelegateOwnershipTest : public DeviceFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(DelegateOwnershipTest, LettingGoOfTheHostLetsGoOfTheWholeChain) {
    const bool messaging = GetParam();
    ASSERT_TRUE(launchWithMessaging(messaging));
    const std::weak_ptr<AppDelegate> delegate = appDelegate();
    EXPECT_EQ(UNUserNotificationCenter::currentNotificationCenter()->delegate() == delegate.lock(), !messaging);
    std::weak_ptr<UIWindow> launchWindow;
    std::weak_ptr<JSBridge> launchBridge;
    {
        const auto chain = viewChainOf(appDelegate());
        ASSERT_NE(chain.bridge, nullptr);
        launchWindow = chain.window;
        launchBridge = chain.bridge;
    }

    UIApplication::sharedApplication()->setDelegate(nullptr);

    EXPECT_TRUE(delegate.expired());
    EXPECT_TRUE(launchWindow.expired());
    EXPECT_TRUE(launchBridge.expired());
}

INSTANTIATE_TEST_SUITE_P(Messaging, DelegateOwnershipTest, ::testing::Bool(), messagingOnOrOff);

// Storing the window it already holds is given a reference to its own field.
TEST_F(OwnershipTest, StoringTheWindowItHoldsKeepsIt) {
    ASSERT_TRUE(launch());
    const auto delegate = appDelegate();
    const std::weak_ptr<UIWindow> launchWindow = delegate->window();

    delegate->setWindow(delegate->window());

    EXPECT_FALSE(launchWindow.expired());
    EXPECT_EQ(delegate->window(), launchWindow.lock());
}

}  // namespace
