/*
 * Drives the pointer through presses, moves and releases and checks who receives it: the top-most
 * raycast target, the world behind the UI, a button or a dragging parent. Two helper components
 * record what reaches them, one as a list of event names and one as the decision visible from its
 * own Update. Most positions are screen pixels with y downwards, while ToScreen converts from
 * canvas units with y upwards. The tests step frame by frame, since a gesture's owner is settled
 * at its press and kept until its release.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

using EventSystemTest = UiFixture;

// Notes every pointer event it receives.
class Journal : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
public:
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& d) override {
        // The cast drops any fraction, so tests move by whole pixels to get exact text such as
        // "drag 7".
        events.push_back("drag " + std::to_string(static_cast<int>(d.delta.y)));
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

TEST_F(EventSystemTest, TopMostTargetTakesThePointer) {
    EventSystem& events = EventSystem::Get(world);
    Image* back = AddImage("Back", {0, 0}, {600, 600});
    Image* front = AddImage("Front", {100, 0}, {200, 200});
    Image* label = AddImage("Label", {}, {100, 100}, &front->transform());
    // The label lies over the centre of Front, at the very point tested below, and would win the
    // raycast if it were a target.
    label->raycastTarget = false;
    Frame();
    // Back spans x 240 to 840 and Front 540 to 740, so x = 640 hits both and x = 300 hits Back
    // alone.
    Vector2 onFront = ToScreen({640, 960}), onBackOnly = ToScreen({300, 960});
    EXPECT_EQ(events.Raycast(onFront).gameObject, &front->gameObject());
    EXPECT_EQ(events.Raycast(onBackOnly).gameObject, &back->gameObject());
    EXPECT_FALSE(events.Raycast(ToScreen({100, 100})));

    // A canvas with a higher order is on top of this one, whatever its creation order.
    auto* overlay = world.CreateObject("Overlay")->AddComponent<Canvas>();
    overlay->SetOrder(5);
    auto* top = world.CreateObject("Top", &overlay->transform());
    top->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    top->AddComponent<Image>();
    // x = 500 is left of Front's edge at 540, so just Top and Back compete here and the canvas
    // order decides between them.
    EXPECT_EQ(events.Raycast(ToScreen({500, 960})).gameObject, top);
    overlay->SetOrder(-5);
    EXPECT_EQ(events.Raycast(ToScreen({500, 960})).gameObject, &back->gameObject());

    Move(onFront);
    EXPECT_TRUE(events.IsPointerOverUI());
    Move(ToScreen({100, 100}));
    EXPECT_FALSE(events.IsPointerOverUI());
}

TEST_F(EventSystemTest, AGestureThatStartsOnTheUiIsConsumedUntilItsRelease) {
    EventSystem& events = EventSystem::Get(world);
    int clicks = 0;
    AddButton("Play", {}, {300, 150}, &clicks);
    // The button covers y 442.5 to 517.5 on the screen, so 480 is on it and 900 is well below it.
    Vector2 onButton{270, 480}, empty{270, 900};

    Press(onButton);
    EXPECT_TRUE(events.PointerConsumedThisFrame());
    Move(empty);
    EXPECT_TRUE(events.PointerConsumedThisFrame()) << "dragged off, still the UI's gesture";
    EXPECT_FALSE(events.IsPointerOverUI());
    Release(empty);
    EXPECT_TRUE(events.PointerConsumedThisFrame()) << "the release frame too";
    // The release frame still counts as consumed, so one more frame has to pass before the flag
    // drops.
    Frame();
    EXPECT_FALSE(events.PointerConsumedThisFrame());

    // Starting on empty space, the gesture stays the world's even over the button.
    Press(empty);
    EXPECT_FALSE(events.PointerConsumedThisFrame());
    Move(onButton);
    EXPECT_FALSE(events.PointerConsumedThisFrame());
    Release(onButton);
    EXPECT_FALSE(events.PointerConsumedThisFrame());
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, AFingerAimingOnThePlayFieldNeverHoversTheUi) {
    Button* button = AddButton("Play", {}, {300, 150}, nullptr);
    Vector2 onButton{270, 480}, empty{270, 900};
    Move(onButton);
    EXPECT_EQ(button->CurrentState(), Button::State::Normal) << "no touch, no hover";
    Press(empty);
    Move(onButton);
    EXPECT_EQ(button->CurrentState(), Button::State::Normal) << "the world's gesture";
    // Ends the world's gesture. Without this release the next press would not begin a new gesture
    // that the button can own.
    Release(onButton);
    Press(onButton);
    EXPECT_EQ(button->CurrentState(), Button::State::Pressed);
    Release(onButton);
    EXPECT_EQ(button->CurrentState(), Button::State::Normal);
}

TEST_F(EventSystemTest, KindBitsFindTheUiComponentsAndTheirSubclasses) {
    Image* image = AddImage("Picture", {}, {100, 100});
    GameObject& o = image->gameObject();
    auto* group = o.AddComponent<CanvasGroup>();
    // Asking for the base class Graphic must find the Image, and asking for a type that was not
    // added must give null.
    EXPECT_EQ(o.GetComponent<Graphic>(), image);
    EXPECT_EQ(o.GetComponent<Image>(), image);
    EXPECT_EQ(o.GetComponent<CanvasGroup>(), group);
    EXPECT_EQ(o.GetComponent<RectTransform>(), image->rectTransform());
    EXPECT_EQ(o.GetComponent<Button>(), nullptr);
    EXPECT_EQ(o.GetComponents<Graphic>(), (std::vector<Graphic*>{image}));
    world.Destroy(group);
    Frame();
    EXPECT_EQ(o.GetComponent<CanvasGroup>(), nullptr);
}

// Reads the UI's decision from its own Update; created before any canvas, so its Update
// runs before the EventSystem's.
class ShooterProbe : public Component {
public:
    // Gets one entry per Update, so index 0 belongs to the first Step and the vectors can be
    // compared frame by frame.
    std::vector<bool> consumed;
    // Borrowed from the test, and must be set before the first Step because Update reads through
    // it.
    int* clicks = nullptr;
    std::vector<int> clicksSeen;
    void Update() override {
        // Looked up at each Update because the probe is created before the canvas; an event system
        // must exist by the first Step.
        EventSystem* events = EventSystem::current();
        consumed.push_back(events->PointerConsumedThisFrame());
        clicksSeen.push_back(*clicks);
    }
};

// Uses a plain TEST with its own World because UiFixture already comes with a canvas, and the
// probe has to be created before any canvas for the order to matter.
TEST(EventSystemOrder, ReadersBeforeTheEventSystemSeeThisFramesDecision) {
    Screen::SetSize(540, 960);
    World world;
    auto* probe = world.CreateObject("Shooter")->AddComponent<ShooterProbe>();
    int clicks = 0;
    probe->clicks = &clicks;
    auto* canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
    auto* button = world.CreateObject("Play", &canvas->transform());
    button->AddComponent<RectTransform>()->sizeDelta = {300, 150};
    button->AddComponent<Image>();
    button->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    // An idle first frame, which accounts for the leading false and 0 in the expected lists.
    world.Step(1.0f / 60);

    world.input().PointerDown({270, 480});
    world.Step(1.0f / 60);
    world.input().PointerUp({270, 480});
    world.Step(1.0f / 60);
    world.input().PointerDown({270, 900});
    world.Step(1.0f / 60);
    // The four entries are the idle frame, the press on the button, its release, and a press on
    // empty space. The count is already 1 in the third, so the click was delivered before the
    // probe's Update of that same frame.
    EXPECT_EQ(probe->consumed, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(probe->clicksSeen, (std::vector<int>{0, 0, 1, 1})) << "the click ran first";
}

TEST_F(EventSystemTest, DragEventsFollowTheThresholdAndADragElsewhereCancelsTheClick) {
    RectTransform* area = Rect("Area", {}, {800, 800});
    area->gameObject().AddComponent<Image>();
    auto* dragger = area->gameObject().AddComponent<Journal>();
    auto* item = AddImage("Item", {}, {200, 200}, &area->transform());
    auto* pressed = item->gameObject().AddComponent<Journal>();
    // Item handles drags too, so strip those: only the area should drag.
    pressed->SetEnabled(false);
    int clicks = 0;
    item->gameObject().AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });

    Press({270, 480});
    Move({270, 483});  // under the threshold: no drag yet
    Move({270, 490});
    Move({270, 500});
    // The item covers y 430 to 530 on the screen, so this release is still over the button. The
    // click is lost to the drag, not to leaving the button.
    Release({270, 500});
    // The 3 pixel move leaves no entry and is not added to the first delta: 490 − 483 = 7, then
    // 500 − 490 = 10.
    EXPECT_EQ(dragger->events, (std::vector<std::string>{"begin", "drag 7", "drag 10", "end"}));
    EXPECT_EQ(clicks, 0) << "the area took the drag, so the button only saw its press end";

    dragger->events.clear();
    // With no movement there is no drag, so the click comes through again on the same objects.
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(dragger->events.empty()) << "the button takes down, up and click itself";
}

TEST_F(EventSystemTest, BotsFindAndPressButtonsByNameOrPath) {
    EventSystem& events = EventSystem::Get(world);
    int play = 0, next = 0, hidden = 0;
    RectTransform* window = Rect("Start Window", {}, {1000, 1000});
    AddButton("Play", {0, 200}, {300, 150}, &play, &window->transform());
    AddButton("Next", {0, -200}, {300, 150}, &next, &window->transform());
    Button* covered = AddButton("Covered", {0, -400}, {100, 100}, &hidden, &window->transform());
    // A later sibling, 200 units wide over a 100 unit button at the same place, so it hides
    // Covered fully. It spans y -500 to -300 from the centre and stays clear of Next, which ends
    // at -275.
    AddImage("Cover", {0, -400}, {200, 200}, &window->transform());
    Button* off = AddButton("Off", {300, 0}, {100, 100}, nullptr, &window->transform());
    off->interactable = false;

    EXPECT_TRUE(events.Click("Play"));
    EXPECT_TRUE(events.Click("Start Window/Next"));
    EXPECT_TRUE(events.Click("Canvas/Start Window/Next"));
    EXPECT_FALSE(events.Click("Window/Next")) << "a path matches whole names only";
    EXPECT_FALSE(events.Click("Missing"));
    EXPECT_EQ(play, 1);
    // Two of the paths above name the same button, one starting at the window and one at the
    // canvas, so it was pressed twice.
    EXPECT_EQ(next, 2);

    std::vector<std::string> names;
    // Covered is left out because something lies on top of it, and Off because it is not
    // interactable. Next comes before Play as the later sibling.
    for (Button* b : events.ClickableButtons())
        names.push_back(b->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Next", "Play"})) << "top-most first";
    EXPECT_TRUE(events.Click(covered->gameObject())) << "Click presses directly, covered or not";
}

}  // namespace
}  // namespace engine::testing_ui
