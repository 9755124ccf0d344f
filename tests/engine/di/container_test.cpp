#include <memory>
#include <stdexcept>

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
    EXPECT_EQ(c.Resolve<IGreeter>()->Greet(), 43);
    EXPECT_EQ(c.Resolve<IClock>(), c.Resolve<IClock>());
    EXPECT_EQ(FixedClock::made, 1);
    EXPECT_THROW(Container().Resolve<IClock>(), std::logic_error);
}

TEST(ContainerTest, ComponentsReceiveServicesBeforeTheyWake) {
    Container c;
    c.BindInstance<IClock>(std::make_shared<FixedClock>());
    World world;
    world.SetContainer(&c);
    auto* comp = world.CreateObject("o")->AddComponent<NeedsClock>();
    EXPECT_EQ(comp->seenInAwake, 42);
}

}  // namespace
}  // namespace engine
