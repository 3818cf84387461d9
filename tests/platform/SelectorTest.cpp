// The object model on a small delegate of two protocols: what the
// compile-time check behind respondsToSelector finds, what the delegate then
// answers, how an optional method is sent, and that the delegate holds one
// NSObjectProtocol however many protocols it adopts.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <typeinfo>

#include "foundation/Class.h"
#include "foundation/ObjCClass.h"
#include "foundation/OptionalMethod.h"

namespace {

// The delegates below hide protocol methods, the faults that the check must
// see through; the compiler rightly warns of them, at the hidden method.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class Pinging : public virtual NSObjectProtocol {
public:
    // The selector strings that implements and respondsToSelector compare against.
    static constexpr SEL pingSelector = "ping";
    static constexpr SEL pongSelector = "pong";

    virtual int ping() { return 0; }
    [[nodiscard]] virtual int pong() const { return 0; }

    // For class Self, maps each of this protocol's selectors to whether Self's member of that name
    // overrides the Pinging one, and implementsSelector answers for the selector asked.
    template <class Self>
    static bool implements(SEL selector) {
        // &Self::ping names whatever name lookup reaches from Self: Pinging's own method, an
        // inherited override or a hiding method. lookupFindsOverride is true only for an override,
        // as the first test checks.
        return implementsSelector(selector, {
                                                {pingSelector, lookupFindsOverride<&Self::ping, &Pinging::ping>()},
                                                {pongSelector, lookupFindsOverride<&Self::pong, &Pinging::pong>()},
                                            });
    }
};

class Counting : public virtual NSObjectProtocol {
public:
    static constexpr SEL countSelector = "count:";

    // A default that shows when it runs.
    virtual void count(int& counter) { counter += 100; }

    template <class Self>
    static bool implements(SEL selector) {
        // The same check for count; a static count in Self hides this one, and then the answer
        // must be false.
        return implementsSelector(selector, {{countSelector, lookupFindsOverride<&Self::count, &Counting::count>()}});
    }
};

// Overrides ping, hides the const pong with a method that is not const, and
// hides count with a static method of other parameters.
class Player : public ObjCClass<Player, NSObject, Pinging, Counting> {
public:
    int ping() override { return 1; }
    // This hides pong rather than overriding it, because it is not const, so Player does not
    // respond to pong.
    int pong() { return ++pongs_; }
    // A static count with no parameters hides Counting::count in lookup through Player, so Player
    // does not respond to count:.
    static void count() {}

    // self() gives the shared_ptr that owns this object; ObjCClassTest checks that it equals the
    // pointer made by make_shared.
    std::shared_ptr<Player> me() { return self(); }

private:
    int pongs_ = 0;
};

// Inherits Player's ping.
class Heir : public Player {};

// Overrides the const pong and count, and leaves ping alone.
class Quiet : public ObjCClass<Quiet, NSObject, Pinging, Counting> {
public:
    // Quiet overrides pong and count, but its ping is Pinging's own, so Quiet does not respond to
    // ping.
    [[nodiscard]] int pong() const override { return 1; }
    // Adds 1, against the default's 100, so the counter shows which of the two ran.
    void count(int& counter) override { ++counter; }
};

#pragma GCC diagnostic pop

// Every found value is worked out from template arguments alone; the loop only reports each case
// by name.
TEST(LookupFindsOverrideTest, FindsOverridesAndNothingElse) {
    const struct {
        const char* name;
        bool found;
        bool expected;
    } cases[] = {
        {"an override", lookupFindsOverride<&Player::ping, &Pinging::ping>(), true},
        {"an override of a const method", lookupFindsOverride<&Quiet::pong, &Pinging::pong>(), true},
        {"an override without a result", lookupFindsOverride<&Quiet::count, &Counting::count>(), true},
        {"an override inherited from a base class", lookupFindsOverride<&Heir::ping, &Pinging::ping>(), true},
        {"a method left alone", lookupFindsOverride<&Quiet::ping, &Pinging::ping>(), false},
        {"a method that hides a const one", lookupFindsOverride<&Player::pong, &Pinging::pong>(), false},
        {"a static method of the same name", lookupFindsOverride<&Player::count, &Counting::count>(), false},
    };
    for (const auto& [name, found, expected] : cases) {
        EXPECT_EQ(found, expected) << name;
    }
}

// Player also responds to respondsToSelector itself through NSObject, while a selector that no
// protocol lists, such as "bounce", gets false.
TEST(RespondsToSelectorTest, AnswersFromWhatTheClassOverridesInEveryProtocol) {
    const std::shared_ptr<NSObjectProtocol> player = std::make_shared<Player>();
    const std::shared_ptr<NSObjectProtocol> heir = std::make_shared<Heir>();
    const std::shared_ptr<NSObjectProtocol> quiet = std::make_shared<Quiet>();
    const struct {
        const char* name;
        const std::shared_ptr<NSObjectProtocol>& object;
        SEL selector;
        bool expected;
    } cases[] = {
        {"player", player, Pinging::pingSelector, true},
        {"player", player, Pinging::pongSelector, false},
        {"player", player, Counting::countSelector, false},
        {"player", player, NSObject::respondsToSelectorSelector, true},
        {"player", player, "bounce", false},
        {"heir", heir, Pinging::pingSelector, true},
        {"quiet", quiet, Pinging::pingSelector, false},
        {"quiet", quiet, Pinging::pongSelector, true},
        {"quiet", quiet, Counting::countSelector, true},
    };
    for (const auto& [name, object, selector, expected] : cases) {
        EXPECT_EQ(object->respondsToSelector(selector), expected) << name << " " << selector;
    }
}

TEST(OptionalMethodTest, SentOnlyToAReceiverThatResponds) {
    const std::shared_ptr<Pinging> player = std::make_shared<Player>();
    const std::shared_ptr<Pinging> quiet = std::make_shared<Quiet>();
    const std::shared_ptr<Pinging> none;

    // Player's ping is an override, so it is sent and returns 1. Its pong is only hidden, so
    // nothing is sent.
    EXPECT_EQ(msgSendIfResponds(player, Pinging::pingSelector, &Pinging::ping), std::optional(1));
    EXPECT_EQ(msgSendIfResponds(player, Pinging::pongSelector, &Pinging::pong), std::nullopt);
    EXPECT_EQ(msgSendIfResponds(quiet, Pinging::pingSelector, &Pinging::ping), std::nullopt);
    // An empty receiver sends nothing and returns nullopt.
    EXPECT_EQ(msgSendIfResponds(none, Pinging::pingSelector, &Pinging::ping), std::nullopt);

    // Without a result, whether it was sent.
    int counter = 0;
    // Only Quiet's count runs, adding 1. Player's is not sent and the empty pointer is skipped, so
    // the counter ends at 1 and not 101 or more.
    EXPECT_TRUE(msgSendIfResponds(std::dynamic_pointer_cast<Counting>(quiet), Counting::countSelector, &Counting::count,
                                  counter));
    EXPECT_FALSE(msgSendIfResponds(std::dynamic_pointer_cast<Counting>(player), Counting::countSelector,
                                   &Counting::count, counter));
    EXPECT_FALSE(msgSendIfResponds(std::shared_ptr<Counting>(), Counting::countSelector, &Counting::count, counter));
    EXPECT_EQ(counter, 1);
}

TEST(ObjCClassTest, HoldsOneNSObjectProtocolReachedFromEveryRole) {
    auto player = std::make_shared<Player>();
    // Casting through each role reaches the same NSObjectProtocol subobject, since each protocol
    // inherits it virtually.
    const NSObjectProtocol* fromObject = static_cast<NSObject*>(player.get());
    const NSObjectProtocol* fromPinging = static_cast<Pinging*>(player.get());
    const NSObjectProtocol* fromCounting = static_cast<Counting*>(player.get());
    EXPECT_EQ(fromPinging, fromObject);
    EXPECT_EQ(fromCounting, fromObject);

    std::shared_ptr<Pinging> asPinging = player;
    EXPECT_EQ(player->me(), player);
    // The class name comes from the dynamic type, Player, even when the object is reached through
    // a Pinging pointer.
    EXPECT_EQ(classNameOf(*asPinging), demangledTypeName(typeid(Player)));
    EXPECT_EQ(std::dynamic_pointer_cast<Counting>(asPinging), std::shared_ptr<Counting>(player));
    EXPECT_EQ(std::dynamic_pointer_cast<Player>(asPinging), player);

    // The weak pointer made through the Counting role shares ownership tracking with player, so it
    // expires only when asPinging, the last owner, is reset.
    const std::weak_ptr<Counting> weak = player;
    player.reset();
    EXPECT_FALSE(weak.expired());
    asPinging.reset();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
