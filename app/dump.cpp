/*
 * Collects a snapshot of the running game into one JSON object and writes it to a file as indented
 * text. The values come from four places: the game's static state, the preferences store, objects
 * looked up in the world, and services resolved from its container. Objects a scene may lack are
 * tested first and replaced by a neutral value, so a dump works in scenes without a chain or a
 * bonus level. It has to run while the world and the store are still alive, which is why RunGame
 * calls it after the last frame but before teardown.
 */
#include "app/dump.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/whole_file.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/preferences_store.h"
#include "game/bonus/bonus_control.h"
#include "game/boosts/boosts_adapter.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/economy/prefs_keys.h"
#include "game/level/game_manager.h"
#include "game/level/play_holds.h"
#include "game/skins/content_manager.h"
#include "game/skins/skin_keys.h"
#include "game/skins/skins_ui_window.h"
#include "game/startup/i_current_screen.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/start_window.h"
#include "game/ui/window.h"
#include "scenes/adfree_wiring.h"
#include "scenes/ads_wiring.h"
#include "scenes/notifications_wiring.h"
#include "scenes/scene_registry.h"
#include "services/quorvel_analytics/analytics.h"
#include "services/quorvel_analytics/typed_json.h"

namespace app {

namespace {
// Progress as a short decimal: dumps are compared and read by people.
double Round4(float v) {
    // 0.123456 becomes 1234.56, then 1235, then 0.1235. Widening to double before rounding
    // matters: a float 0.1 converted directly would print as 0.10000000149011612.
    return std::round(static_cast<double>(v) * 10000.0) / 10000.0;
}
}  // namespace

nlohmann::json BuildDump(engine::World& world) {
    // nlohmann::json keeps object keys sorted by name, so the order of the assignments below does
    // not show in the file.
    nlohmann::json d;
    d["frame"] = world.time().frameCount;
    std::string screen;
    if (engine::Container* c = world.container()) {
        // Without a container or a registered screen service the field stays an empty string.
        if (auto s = c->TryResolve<game::ICurrentScreen>()) screen = s->GetCurrentScreen();
    }
    d["screen"] = screen;
    d["stopped"] = game::GameManager::IsGameStopped;
    d["score"] = game::GameManager::Score();
    d["bestScore"] = game::GameManager::BestScore();
    d["level"] = engine::Prefs::GetInt(game::PrefsKeys::Level);
    d["coins"] = engine::Prefs::GetInt(game::PrefsKeys::Money);
    d["exp"] = engine::Prefs::GetInt(game::PrefsKeys::Exp);
    d["playerLevel"] = engine::Prefs::GetInt(game::PrefsKeys::PlayerLevel);
    d["holds"] = game::PlayHolds::Names();
    // Null in a scene without a chain; the speed and the ball list below both depend on it.
    auto* owner = game::BallsMovementAndGenerator::instance.Get();
    // Without a chain nothing is slowed: the coefficient it would start from.
    d["speedCoefficient"] = owner ? Round4(owner->AllBallsSpeedCoefficient()) : 1.0;
    auto* boosts = world.FindObjectOfType<game::BoostsAdapter>();
    d["boostActive"] = boosts && boosts->someBoostActive;
    d["tutorialActive"] = game::Tutorial::IsTutorActive;

    // Made an array explicitly, since a default json value is null and an empty chain should read
    // as [].
    nlohmann::json chain = nlohmann::json::array();
    if (owner) {
        for (const game::Ball* b : owner->Objects) {
            nlohmann::json ball = {{"value", b->CurrentValue()},
                                   {"progress", Round4(b->CurrentProgress())},
                                   {"moving", b->IsMoving()},
                                   {"inMerge", b->inMerge}};
            auto* params = b->gameObject().GetComponent<game::BoostsExtraParameters>();
            // The value from the extra parameters can differ from the ball's current one; a ball
            // without that component reports the current value in both fields.
            ball["rawValue"] = params ? params->BallValue() : b->CurrentValue();
            chain.push_back(ball);
        }
    }
    d["chain"] = chain;

    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& entry : engine::Prefs::Store().All()) {
        // The visitor receives the stored alternative itself, so a number stays a number in the
        // JSON and a string stays a string.
        std::visit([&](const auto& v) { prefs[entry.first] = v; }, entry.second);
    }
    d["preferences"] = prefs;
    // What is up on screen: the start screen and every open window, bottom first.
    nlohmann::json windows = nlohmann::json::array();
    if (auto* start = world.FindObjectOfType<game::StartWindow>()) {
        windows.push_back(start->gameObject().name);
    }
    for (game::Window* w : world.FindObjectsOfType<game::Window>()) {
        windows.push_back(w->gameObject().name);
    }
    for (auto* w : world.FindObjectsOfType<game::SkinsUI::Window>()) {
        // Unlike the windows above, a skins window can be found while closed, so it has to be
        // asked.
        if (w->IsOpen()) windows.push_back(w->gameObject().name);
    }
    d["windows"] = windows;
    // Skins: the worn ball and gun skin ids and every owned id, ascending.
    d["skin"] = engine::Prefs::GetInt(game::PrefsKeys::CurrentSkin);
    // Stays null unless a content manager for gun skins is found below.
    d["gunSkin"] = nullptr;
    std::vector<std::int32_t> owned;
    for (auto* content : world.FindObjectsOfType<game::ContentManager>(true)) {
        bool gun = content->currentKey == game::SkinKeys::CurrentGunSkin;
        // The manager's key tells guns from balls. A ball manager overwrites the preference value
        // stored above, which remains only when no such manager exists.
        d[gun ? "gunSkin" : "skin"] = content->GetCurrentSkin();
        for (std::int32_t id : content->OwnedIds())
            owned.push_back(id);
    }
    // Ids from several managers were appended one after another; a single sort makes the list
    // independent of the order in which they were found.
    std::sort(owned.begin(), owned.end());
    d["ownedSkins"] = owned;
    d["timeScale"] = world.time().timeScale;
    // The key is absent, not false, when the scene has no GameManager.
    if (auto* manager = world.FindObjectOfType<game::GameManager>()) d["lost"] = manager->isLose;
    d["shots"] = scenes::Stats().shots;
    // The bonus level: whether this level is one, its coin pot and the shots left.
    auto* bonus = world.FindObjectOfType<game::BonusControl>();
    // Each inner pair starts with a string, so the library builds an object here rather than an
    // array of arrays.
    d["bonus"] = {{"isBonusLevel", bonus && bonus->isBonus},
                  {"pot", bonus ? bonus->coins : 0},
                  {"shotsLeft", bonus ? bonus->currentShots : 0}};
    d["merges"] = scenes::Stats().merges;
    // The analytics events sent in this run, as the hub handed them to the providers.
    nlohmann::json events = nlohmann::json::array();
    if (engine::Container* c = world.container()) {
        // SentEvents is called on the concrete hub, not the interface. An unregistered service or
        // another implementation gives a null pointer, and the event list stays empty.
        auto hub = std::dynamic_pointer_cast<quorvel::analytics::Analytics>(
            c->TryResolve<quorvel::analytics::IAnalytics>());
        if (hub) {
            for (const auto& e : hub->SentEvents()) {
                events.push_back({{"name", e.name},
                                  {"parameters", quorvel::analytics::TypedJson(e.parameters)}});
            }
        }
    }
    d["analyticsEvents"] = events;
    d["adsDisabledUntil"] = scenes::AdsDisabledUntil();
    d["bannerShown"] = scenes::BannerShown(world);
    d["reminders"] = scenes::ScheduledReminders();
    return d;
}

bool WriteDump(const std::string& path, engine::World& world, std::string& why) {
    // The full text is built in memory before WriteWholeFile is called, so a failure while
    // collecting the state leaves the target file untouched.
    return WriteWholeFile(path, BuildDump(world).dump(2) + "\n", why);
}

}  // namespace app
