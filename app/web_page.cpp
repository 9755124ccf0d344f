#include "app/web_page.h"

#ifdef __EMSCRIPTEN__

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "app/dump.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/prefs/sqlite_preferences_store.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

#include <emscripten.h>

// web/library_mergeline.js
extern "C" void mergeline_web_helpers();
extern "C" void mergeline_http_answer(int ticket, const char* json);

namespace app {

namespace {

engine::World* pageWorld = nullptr;
engine::SqlitePreferencesStore* pageStore = nullptr;
std::uint64_t syncedChanges = 0;
std::chrono::steady_clock::time_point lastSync;
constexpr std::chrono::seconds kSyncEvery{1};

}  // namespace

void WebPage::Install(engine::World& world, engine::SqlitePreferencesStore& store) {
    mergeline_web_helpers();
    pageWorld = &world;
    pageStore = &store;
    syncedChanges = store.SavedChanges();
    lastSync = std::chrono::steady_clock::now();
    // The page's own script (web/index.html) mounted the data folder before main ran.
    EM_ASM({
        Module.dump = function() {
            return JSON.parse(UTF8ToString(Module._mergeline_dump()));
        };
        Module.back = function() {
            Module._mergeline_back();
        };
        // Sends a GET through the game's HTTP client; the answer ({status, body, error}) comes
        // from a later frame's Drain, as the game's own requests do.
        Module.httpGet = function(url) {
            return new Promise(function(resolve) {
                Module.httpWaiting = Module.httpWaiting || {next : 0};
                var ticket = ++Module.httpWaiting.next;
                Module.httpWaiting[ticket] = resolve;
                var n = lengthBytesUTF8(url) + 1;
                var p = _malloc(n);
                stringToUTF8(url, p, n);
                Module._mergeline_http_get(p, ticket);
                _free(p);
            });
        };
        // Where a named UI object is, in the game's screen pixels; null while it is not shown.
        Module.uiCenter = function(name) {
            var n = lengthBytesUTF8(name) + 1;
            var p = _malloc(n);
            stringToUTF8(name, p, n);
            var text = UTF8ToString(Module._mergeline_ui_center(p));
            _free(p);
            return text ? JSON.parse(text) : null;
        };
    });
}

void WebPage::AfterFrame() {
    if (!pageStore) return;
    std::uint64_t saved = pageStore->SavedChanges();
    // Only a finished batch: a copy taken mid-commit could hold half a transaction.
    if (saved == syncedChanges || saved != pageStore->QueuedChanges()) return;
    auto now = std::chrono::steady_clock::now();
    if (now - lastSync < kSyncEvery) return;
    lastSync = now;
    syncedChanges = saved;
    Sync();
}

void WebPage::Sync() {
    EM_ASM({
        if (Module.syncData) Module.syncData();
    });
}

}  // namespace app

extern "C" {

/// The game state as --dump writes it, as JSON text (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* mergeline_dump() {
    static std::string text;
    text = app::pageWorld ? app::BuildDump(*app::pageWorld).dump() : "{}";
    return text.c_str();
}

/// The centre of a named UI object and the screen's size, as JSON ({"x","y","width","height"});
/// empty when no such object is shown, or when it is a button that cannot be tapped yet.
EMSCRIPTEN_KEEPALIVE const char* mergeline_ui_center(const char* name) {
    static std::string text;
    text.clear();
    engine::EventSystem* events =
        app::pageWorld ? engine::EventSystem::Find(*app::pageWorld) : nullptr;
    engine::GameObject* target = events ? events->FindUiObject(name) : nullptr;
    auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return text.c_str();
    if (auto* button = target->GetComponent<engine::Button>()) {
        std::vector<engine::Button*> tappable = events->ClickableButtons();
        if (std::find(tappable.begin(), tappable.end(), button) == tappable.end())
            return text.c_str();
    }
    engine::Vector2 at = rect->ScreenCenter();
    text = "{\"x\":" + std::to_string(at.x) + ",\"y\":" + std::to_string(at.y) +
           ",\"width\":" + std::to_string(engine::Screen::width()) +
           ",\"height\":" + std::to_string(engine::Screen::height()) + "}";
    return text.c_str();
}

/// Sends a GET through engine::Http; its answer goes to Module.httpWaiting[ticket].
EMSCRIPTEN_KEEPALIVE void mergeline_http_get(const char* url, int ticket) {
    engine::Http::Client().Send(
        engine::HttpRequest::Get(url), [ticket](const engine::HttpResponse& r) {
            std::string json =
                nlohmann::json{{"status", r.status}, {"body", r.body}, {"error", r.error}}.dump();
            mergeline_http_answer(ticket, json.c_str());
        });
}

/// The phone's back key (Escape, or the browser's history back).
EMSCRIPTEN_KEEPALIVE void mergeline_back() {
    if (app::pageWorld) app::pageWorld->input().BackKey();
}
}

#endif  // __EMSCRIPTEN__
