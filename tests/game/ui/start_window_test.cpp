/*
 * Follows the start of a level scene through its window: the start screen is announced, then the
 * scene either waits for play or, on a restart, begins the level at once. Window listeners and the
 * analytics double write to one shared journal, so the tests compare order across both. Two static
 * flags carry the restart from one scene to the next, which is why the fixture resets them around
 * its tests.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/level/level_target.h"
#include "game/startup/screen_manager.h"
#include "game/ui/start_window.h"
#include "services/quorvel_analytics/i_analytics.h"

namespace game {
namespace {

using quorvel::analytics::IAnalytics;
using quorvel::analytics::Parameters;

class RecordingAnalytics : public IAnalytics {
public:
    // Not owned. Both Send forms use it unchecked, so it must be set before the first event; SetUp
    // points it at the fixture's journal.
    std::vector<std::string>* journal = nullptr;
    Parameters lastParameters;
    void Initialize() override {}
    void Send(const std::string& s, Parameters p, bool) override {
        journal->push_back(s);
        // Keeps the latest parameters only. A Send without parameters leaves the earlier ones in
        // place.
        lastParameters = std::move(p);
    }
    void Send(const std::string& s, bool) override { journal->push_back(s); }
    bool ShouldSendSessionStart() const override { return false; }
    bool GetIsFirstLaunch() const override { return false; }
    void SetIsFirstLaunch(bool) override {}
    engine::Connection AddOnInitialize(std::function<void()>) override { return {}; }
    void RemoveOnInitialize(engine::Connection&) override {}
};

// The level scene as far as the start screen goes: the window with its hide animation left
// to the test, and the scene's own start-level step.
struct StartWindowTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    engine::Container container;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // Starts at "splash" so that a test can tell whether the window changed the current screen.
    std::shared_ptr<ScreenManager> screens = std::make_shared<ScreenManager>("splash");
    engine::World world;
    // Filled by the scene builder, so it is null before the first Load and points to a new window
    // after another one.
    StartWindow* window = nullptr;
    std::vector<std::string> journal;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        // Statics outlive the fixture, so a restart left over from another test would send this
        // one down the wrong path.
        StartWindow::QuickLaunch = false;
        StartWindow::WasRestart = false;
        LevelTarget::SetCurrentLevel(3);
        analytics->journal = &journal;
        container.BindInstance<IAnalytics>(analytics);
        container.BindInstance<ICurrentScreen>(screens);
        world.SetContainer(&container);
        // Only registers the builder. It runs on loading, so a second Load gets a new window with
        // its own listeners.
        world.RegisterScene("Game", [this](engine::World& w) {
            auto* o = w.CreateObject("StartScreen");
            window = o->AddComponent<StartWindow>();
            window->startscreenGroup = o->AddComponent<engine::CanvasGroup>();
            window->startscreenRectTransform = o->AddComponent<engine::RectTransform>();
            // Makes a listener that appends one fixed word. Keeping the bare pointer is fine
            // because the words are string literals.
            auto note = [this](const char* what) {
                return [this, what] { journal.push_back(what); };
            };
            window->onStartAppear.AddListener(note("appear"));
            window->onRestart.AddListener(note("restart"));
            window->onSimpleStart.AddListener(note("simple"));
            window->onFadeComplete.AddListener(note("faded"));
            window->startLevel.AddListener(note("play"));
        });
    }
    void TearDown() override {
        StartWindow::QuickLaunch = false;
        StartWindow::WasRestart = false;
        // The store is a member of the fixture, so it is detached before it is destroyed.
        engine::Prefs::SetStore(nullptr);
    }
    void Load() {
        // Cleared first, so the journal covers one scene start.
        journal.clear();
        world.LoadScene("Game");
        world.Step(1.0f / 60);
    }
};

TEST_F(StartWindowTest, AFreshSceneWaitsOnTheStartScreenUntilPlayAndItsAnimation) {
    Load();
    EXPECT_EQ(journal, (std::vector<std::string>{"appear", "simple"}));
    EXPECT_EQ(screens->GetCurrentScreen(), "startscreen");
    EXPECT_FALSE(StartWindow::WasRestart);

    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* rect = nullptr;
    window->onStartClicked.AddListener([&](engine::CanvasGroup* g, engine::RectTransform* r) {
        group = g;
        rect = r;
    });
    window->Play();
    EXPECT_EQ(group, window->startscreenGroup.Get());
    EXPECT_EQ(rect, window->startscreenRectTransform.Get());
    EXPECT_EQ(journal.size(), 2u) << "the level starts when the hide animation ends";

    // The test stands in for the hide animation and reports its end by hand.
    window->onPlayCompleted();
    // The order matters: the fade end is announced, then the level starts, and the analytics event
    // follows with the level number 3 from SetUp.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"appear", "simple", "faded", "play", "ev_level_start"}));
    EXPECT_EQ(analytics->lastParameters.at("level"), quorvel::analytics::ParameterValue(3));
}

TEST_F(StartWindowTest, ARestartSkipsTheStartScreenOnceAndIsRememberedForThatScene) {
    StartWindow::QuickLaunch = true;
    Load();
    EXPECT_EQ(journal, (std::vector<std::string>{"appear", "restart", "play", "ev_level_start"}));
    // The request is used up by the start it caused, while WasRestart keeps the answer for the
    // rest of the scene.
    EXPECT_FALSE(StartWindow::QuickLaunch);
    EXPECT_TRUE(StartWindow::WasRestart);
    EXPECT_EQ(screens->GetCurrentScreen(), "splash") << "the restart path leaves the screen";
    world.Step(1.0f / 60);
    EXPECT_TRUE(StartWindow::WasRestart);

    Load();  // the next scene start is a plain one again
    EXPECT_EQ(journal, (std::vector<std::string>{"appear", "simple"}));
    EXPECT_FALSE(StartWindow::WasRestart);
}

TEST_F(StartWindowTest, EveryEnableAnnouncesTheStartScreen) {
    Load();
    window->gameObject().SetActive(false);
    window->gameObject().SetActive(true);
    // Enabling again adds "appear" but no second "simple": the choice of path belongs to the scene
    // start, not to the enable.
    EXPECT_EQ(journal, (std::vector<std::string>{"appear", "simple", "appear"}));
}

TEST_F(StartWindowTest, WithoutServicesTheLevelStillStarts) {
    // With no container there is no analytics, so the journal matches the restart case except for
    // "ev_level_start".
    world.SetContainer(nullptr);
    StartWindow::QuickLaunch = true;
    Load();
    EXPECT_EQ(journal, (std::vector<std::string>{"appear", "restart", "play"}));
}

}  // namespace
}  // namespace game
