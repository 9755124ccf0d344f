/*
 * Checks how a container builds, shares and hands out services, using small interfaces whose
 * results show which object was made and when. A binding is a class, a ready instance or a
 * factory; a factory receives the container and may resolve further services from it, which is how
 * chains and cycles arise. A world given a container also injects its components before they wake.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/di/container.h"

namespace engine {
namespace {

struct IClock {
    virtual ~IClock() = default;
    virtual int Now() = 0;
};
struct FixedClock : IClock {
    // Counts constructions across all tests in the program, so a test that reads it sets it to 0
    // first.
    static int made;
    FixedClock() { ++made; }
    int Now() override { return 42; }
};
int FixedClock::made = 0;

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};
struct ClockGreeter : IGreeter {
    explicit ClockGreeter(std::shared_ptr<IClock> c) : clock(std::move(c)) {}
    int Greet() override { return clock->Now() + 1; }
    std::shared_ptr<IClock> clock;
};

class NeedsClock : public Component {
public:
    std::shared_ptr<IClock> clock;
    // Tells three outcomes apart: -1 if Awake did not run, 0 if it ran without a clock, 42 if the
    // clock was injected first.
    int seenInAwake = -1;
    void Construct(std::shared_ptr<IClock> c) { clock = std::move(c); }
    void InjectFrom(Container& c) override { Construct(c.Resolve<IClock>()); }
    void Awake() override { seenInAwake = clock ? clock->Now() : 0; }
};

TEST(ContainerTest, OneInstancePerInterfaceCreatedOnFirstRequest) {
    FixedClock::made = 0;
    Container c;
    c.Bind<IClock, FixedClock>();
    c.Bind<IGreeter>(
        [](Container& k) { return std::make_shared<ClockGreeter>(k.Resolve<IClock>()); });
    EXPECT_EQ(FixedClock::made, 0) << "nothing is built before it is asked for";
    // The greeter's factory resolves the clock in turn, giving 42 + 1 = 43. The direct requests
    // below get that same clock, so made ends at 1.
    EXPECT_EQ(c.Resolve<IGreeter>()->Greet(), 43);
    EXPECT_EQ(c.Resolve<IClock>(), c.Resolve<IClock>());
    EXPECT_EQ(FixedClock::made, 1);
    EXPECT_THROW(Container().Resolve<IClock>(), std::logic_error);
}

TEST(ContainerTest, ComponentsReceiveServicesBeforeTheyWake) {
    Container c;
    c.BindInstance<IClock>(std::make_shared<FixedClock>());
    World world;
    // Must come before AddComponent, because injection and Awake have both happened by the time
    // that call returns.
    world.SetContainer(&c);
    auto* comp = world.CreateObject("o")->AddComponent<NeedsClock>();
    EXPECT_EQ(comp->seenInAwake, 42);
}

TEST(ContainerTest, FactoryThatThrewIsTriedAgainNotReportedAsCycle) {
    Container c;
    int calls = 0;
    c.Bind<IClock>([&calls](Container&) -> std::shared_ptr<IClock> {
        // Only the first call fails. The factory's own exception must come through, and the
        // service must not stay marked as being built, or the second request would look like a
        // cycle.
        if (++calls == 1) throw std::runtime_error("settings asset missing");
        return std::make_shared<FixedClock>();
    });
    EXPECT_THROW(c.Resolve<IClock>(), std::runtime_error);
    std::shared_ptr<IClock> clock;
    EXPECT_NO_THROW(clock = c.Resolve<IClock>());
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->Now(), 42);
    EXPECT_EQ(calls, 2);
}

struct IPing {
    virtual ~IPing() = default;
};
struct IPong {
    virtual ~IPong() = default;
};
struct Ping : IPing {};
struct Pong : IPong {};

TEST(ContainerTest, RealCycleIsReportedEveryTime) {
    Container c;
    c.Bind<IPing>([](Container& k) -> std::shared_ptr<IPing> {
        k.Resolve<IPong>();
        return std::make_shared<Ping>();
    });
    c.Bind<IPong>([](Container& k) -> std::shared_ptr<IPong> {
        k.Resolve<IPing>();
        return std::make_shared<Pong>();
    });
    // The second round shows that reporting a cycle leaves nothing behind that changes the next
    // answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            c.Resolve<IPing>();
            ADD_FAILURE() << "a cycle resolved";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("cycle"), std::string::npos) << e.what();
        }
    }
    // Breaking the cycle by rebinding works: nothing stayed marked.
    c.Bind<IPong, Pong>();
    EXPECT_NE(c.Resolve<IPing>(), nullptr);
}

TEST(ContainerTest, TryResolveGivesNothingForAnUnboundService) {
    Container c;
    // Resolve throws for an unbound service where TryResolve returns null; once bound, both give
    // the same instance.
    EXPECT_EQ(c.TryResolve<IClock>(), nullptr);
    c.Bind<IClock, FixedClock>();
    auto clock = c.TryResolve<IClock>();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock, c.Resolve<IClock>());
}

}  // namespace
}  // namespace engine
