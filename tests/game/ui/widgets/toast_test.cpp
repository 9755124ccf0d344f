#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/toast.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/ui/widgets/toast.h"
#include "game/ui/widgets/toast_message_script.h"
#include "game/ui/widgets/toast_view.h"

#include "tests/game/economy/economy_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

struct ToastTest : EconomyFixture {
    int made = 0;
    engine::Template MessageTemplate() {
        return engine::Template("Toast Message", [this](engine::World& w) {
            ++made;
            engine::GameObject* o = w.CreateObject("Toast Message");
            o->AddComponent<ToastMessageScript>();
            return o;
        });
    }
};

TEST_F(ToastTest, OneToastForTheGameMakesItsMessageOnceAndShowsTheText) {
    auto* first = Add<Toast>("Toast");
    first->messageTemplate = MessageTemplate();
    auto* second = Add<Toast>("Toast Copy");
    engine::WeakRef<engine::GameObject> copy(&second->gameObject());
    std::vector<std::string> shown;
    std::uint32_t id =
        engine::Toast::SetPresenter([&](const std::string& t) { shown.push_back(t); });
    Run();
    EXPECT_EQ(Toast::Instance(), first);
    EXPECT_EQ(copy.Get(), nullptr) << "the second copy goes";

    Toast::Instance()->CallToast("No video right now");
    Toast::Instance()->Test();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"No video right now", "Test"}));
    engine::Toast::ClearPresenter(id);
}

TEST_F(ToastTest, WithoutAPresenterTheMessageGoesToTheLog) {
    support::LogCapture log;
    engine::Toast::Show("Thank you for your rating!");
    EXPECT_TRUE(log.Contains("Toast: Thank you for your rating!"));
    EXPECT_FALSE(engine::Toast::HasPresenter());
}

// The in-game toast presents while it is enabled: in, up for the short time, out, on real
// time (a window may have stopped game time), never taking a tap.
TEST_F(ToastTest, TheViewShowsAMessageForTheShortTimeOnRealTime) {
    auto* text = Add<engine::UIText>("Text");
    auto* group = text->gameObject().AddComponent<engine::CanvasGroup>();
    auto* view = text->gameObject().AddComponent<ToastView>();
    view->text.Reset(text);
    view->group.Reset(group);
    Run();
    world->time().timeScale = 0;
    ASSERT_TRUE(engine::Toast::HasPresenter());
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);

    engine::Toast::Show("Thank you for your rating!");
    EXPECT_EQ(text->text, "Thank you for your rating!");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Seconds(engine::Toast::kShortSeconds);
    EXPECT_FLOAT_EQ(group->alpha, 0);

    text->gameObject().SetActive(false);
    EXPECT_FALSE(engine::Toast::HasPresenter());
}

// The banner strip at the foot of the screen must not cover the message: it rises by the
// strip's room while the banner is up and comes back down when it goes.
TEST_F(ToastTest, TheViewRisesAboveTheBannerWhileItIsUp) {
    auto* rect = Add<engine::RectTransform>("Toast");
    rect->anchoredPosition.y = 90;
    auto* view = rect->gameObject().AddComponent<ToastView>();
    float room = 0;
    view->footRoom = [&room] { return room; };
    Run();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 90);
    room = 150;
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 240);
    room = 0;
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 90);
}

}  // namespace
}  // namespace game
