/*
 * Gives the tutorial tests a fresh world and puts the process-wide state they touch into a known
 * condition. SetUp installs the store and the texts, binds the analytics recorder in the container
 * and only then builds the world, so components created later find all of it. Make then wires up a
 * tutorial and runs the frame that starts it. TearDown takes the world down first and clears the
 * shared state after it.
 */
#pragma once
// Shared by the tutorial tests: a world with a recording analytics hub, a memory store and a
// small table of texts, and a frame tutorial whose frames note their starts and ends.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/ui_text.h"
#include "game/level/play_holds.h"
#include "game/tutorial/custom_tutorial.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/localization/localizator.h"
#include "services/quorvel_analytics/i_analytics.h"

namespace game::testing_tutorial {

using quorvel::analytics::IAnalytics;
using quorvel::analytics::Parameters;

/// Every event sent, as "name" or "name step=N".
class RecordingAnalytics : public IAnalytics {
public:
    // Lines in the order they were sent; tests compare the whole list, so an extra event fails
    // them too.
    std::vector<std::string> sent;
    void Initialize() override {}
    // Appends every parameter as " key=value", so "ev_tut_start" with step 1 becomes "ev_tut_start
    // step=1".
    void Send(const std::string& s, Parameters p, bool) override {
        std::string line = s;
        for (const auto& [k, v] : p)
            line += " " + k + "=" + v.ToString();
        sent.push_back(line);
    }
    void Send(const std::string& s, bool) override { sent.push_back(s); }
    bool ShouldSendSessionStart() const override { return false; }
    bool GetIsFirstLaunch() const override { return false; }
    void SetIsFirstLaunch(bool) override {}
    engine::Connection AddOnInitialize(std::function<void()>) override { return {}; }
    void RemoveOnInitialize(engine::Connection&) override {}
};

// "Gap" is English only; nobody has "Missing".
inline constexpr const char* kTexts = R"({
  "en": {"First": "First frame", "Second": "Second frame", "Third": "Third frame",
         "Gap": "Only in English"},
  "ru": {"First": "Первый", "Second": "Второй", "Third": "Третий"}
})";

// Preferences, texts, play holds and IsTutorActive are shared by the whole process, so both SetUp
// and TearDown reset what a test could leave behind.
struct TutorialFixture : ::testing::Test {
    static constexpr float kFrame = 1.0f / 60.0f;

    // The store and the container are declared before the world and so outlive it, which matters
    // because the world holds a pointer to the container.
    engine::MemoryPreferencesStore store;
    engine::Container container;
    // Shared with the container, so a test can read the events that injected components send.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::unique_ptr<engine::World> world;
    engine::GameObject* overlay = nullptr;
    engine::UIText* text = nullptr;
    std::vector<std::string> notes;  // frame starts and ends, tutorial start and end

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        Localizator::Clear();
        Localizator::LoadFromText(kTexts, "locales.json");
        // Not English, so a translated text can be told apart from the English fallback.
        Localizator::activeLanguage = "ru";
        container.BindInstance<IAnalytics>(analytics);
        world = std::make_unique<engine::World>();
        // Set before the first object is created.
        world->SetContainer(&container);
        overlay = world->CreateObject("Overlay");
        text = overlay->AddComponent<engine::UIText>();
        // Starts hidden; a test sees that a frame is up by the overlay becoming active.
        overlay->SetActive(false);
        Tutorial::IsTutorActive = false;
    }
    void TearDown() override {
        // Destroyed before the rest is cleared, so none of its objects is left running without a
        // store or texts.
        world.reset();
        Tutorial::IsTutorActive = false;
        PlayHolds::ReleaseAll();
        Localizator::Clear();
        // The store is a member of this fixture, so the global pointer must not outlast the test.
        engine::Prefs::SetStore(nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world->Step(kFrame);
    }

    /// A tutorial of T over `keys`, one frame each, started (its first frame has run).
    template <class T = Tutorial>
    T* Make(std::vector<std::string> keys, bool relaunchable = true) {
        // The object is created and configured without running a frame; the tutorial starts only
        // in the step at the end.
        auto* t = world->CreateObject("Tutorial")->template AddComponent<T>();
        t->Relauchable = relaunchable;
        // All frames share this one overlay and text, so the text shows which frame is up.
        t->frameObjects.TutorialObject.Reset(overlay);
        t->frameObjects.TutorialText.Reset(text);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            t->frames.emplace_back();
            t->frames.back().TutorialText = keys[i];
            std::string n = std::to_string(i);
            // The number is captured by value: with two keys the notes read "start 0", "end 0",
            // "start 1", "end 1".
            t->frames.back().onFrameStart.AddListener([this, n] { notes.push_back("start " + n); });
            t->frames.back().onFrameEnd.AddListener([this, n] { notes.push_back("end " + n); });
        }
        t->onTutorialStart.AddListener([this] { notes.push_back("tutorial start"); });
        // The tutorial starts in this frame, so the keys, listeners and Relauchable must be set
        // above it; "tutorial start" is noted here unless a stored index says it is finished.
        Frames(1);
        return t;
    }
};

}  // namespace game::testing_tutorial
