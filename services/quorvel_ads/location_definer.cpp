/*
 * Fetches a page and cuts a language code out of its text. Launch sends the request, and its
 * response goes through CodeFromPage, or becomes the default code on failure, before Complete
 * hands it over. request_ is non-zero only while a request is pending, which is how Abandon knows
 * whether there is one to cancel.
 */
#include "services/quorvel_ads/location_definer.h"

#include <chrono>
#include <cmath>
#include <regex>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "engine/net/http.h"

namespace quorvel::ads {

namespace {

constexpr std::string_view kMarker = "google.kHL='";
// What every match holds at a fixed place: the search looks for it first, so that the regular
// expression only runs where a match can start, not at every byte of a large page.
constexpr std::string_view kAnchor = "kHL='";
constexpr std::size_t kAnchorOffset = 7;  // "google." before it

// `part` must not be empty: an empty one is found at every position and the loop would not end.
void EraseAll(std::string& text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void LocationDefiner::LoadSettings(const std::string& file) {
    const nlohmann::json json = engine::Assets::ReadJson(file);
    engine::JsonReader r(file, json);
    Url = r.String("Url");
    TimeLimit = r.Float("TimeLimit", TimeLimit, {0.1, 60, "seconds the page may take"});
    MaxBodyBytes = static_cast<std::size_t>(r.Int("MaxBodyBytes", static_cast<int>(MaxBodyBytes),
                                                  {1024, 16 << 20, "largest page read, bytes"}));
}

void LocationDefiner::Launch(std::function<void(const std::string&)> onComplete) {
    Abandon();
    onComplete_ = std::move(onComplete);
    engine::HttpRequest request = engine::HttpRequest::Get(Url);
    request.timeout = std::chrono::milliseconds(std::lround(TimeLimit * 1000.0f));
    request.maxBodyBytes = MaxBodyBytes;
    client_ = &engine::Http::Client();
    request_ = client_->Send(std::move(request), [this](const engine::HttpResponse& r) {
        // Cleared before Complete, so an Abandon from within the callback does not cancel a
        // request that has already finished.
        request_ = 0;
        if (!r.Ok()) {
            engine::Log::Info("Location page not read: " + r.error);
            Complete(kDefaultCode);
            return;
        }
        Complete(CodeFromPage(r.body));
    });
    // A client that is shut down takes no more requests: the answer is the failure's.
    if (request_ == 0) Complete(kDefaultCode);
}

void LocationDefiner::Abandon() {
    if (request_ != 0 && client_) client_->Cancel(request_);
    request_ = 0;
    onComplete_ = nullptr;
}

void LocationDefiner::Complete(const std::string& code) {
    // Moved to a local first, because the callback may launch again or destroy this component, and
    // either would clear onComplete_ while it runs.
    auto onComplete = std::move(onComplete_);
    onComplete_ = nullptr;
    if (onComplete) onComplete(code);
}

std::string LocationDefiner::CodeFromPage(std::string_view page) {
    static const std::regex pattern("google.kHL='[a-zA-Z]+'");
    for (std::size_t at = page.find(kAnchor); at != std::string_view::npos;
         at = page.find(kAnchor, at + 1)) {
        if (at < kAnchorOffset) continue;
        std::size_t end = at + kAnchor.size();
        while (end < page.size() && IsLetter(page[end]))
            ++end;
        // Only letters follow the anchor up to the end of the page, so there is no closing quote
        // and no room for another anchor.
        if (end >= page.size()) break;
        // The window runs from the prefix to the character after the letters. For
        // "google.kHL='en'" the anchor is at 7 and end stops at 14, giving 15 characters from 0;
        // the regular expression then checks them, and erasing the marker and the quote leaves
        // "en".
        std::string_view window = page.substr(at - kAnchorOffset, end + 1 - (at - kAnchorOffset));
        std::match_results<std::string_view::const_iterator> m;
        if (!std::regex_match(window.begin(), window.end(), m, pattern)) continue;
        std::string code = m.str(0);
        EraseAll(code, kMarker);
        EraseAll(code, "'");
        return code;
    }
    return {};
}

}  // namespace quorvel::ads
