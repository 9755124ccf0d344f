/*
 * Runs the privacy consent on top of one stored flag, which IsApplied reads afresh each time.
 * Injection may replace the policy text with a remote one; Start then shows the look that fits the
 * flag, sets or releases the hold on play, and raises the matching start-up event. Accepting
 * stores the flag and refreshes look and hold, while declining reloads the scene so that the same
 * start-up path runs again. The look and the hold change together in ApplyLook.
 */
#include "game/privacy/privacy.h"

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/ui_text.h"
#include "game/economy/prefs_keys.h"
#include "game/level/play_holds.h"
#include "game/startup/i_current_screen.h"
#include "game/startup/screen_names.h"
#include "services/quorvel_remote/i_remote.h"

namespace game {

namespace {

// Not owned: Awake sets it and OnDestroy clears it, and the instance that woke last wins.
Privacy* instance = nullptr;

// Writes one code point as one to three UTF-8 bytes, which is enough because four hex digits end
// at 0xFFFF. For example 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void Show(const PrivacyLook& look) {
    for (const auto& o : look.activeObjects)
        if (auto* obj = o.Get()) obj->SetActive(true);
    for (const auto& o : look.disabledObjects)
        if (auto* obj = o.Get()) obj->SetActive(false);
}

}  // namespace

Privacy* Privacy::Instance() {
    return instance;
}

void Privacy::Construct(std::shared_ptr<ICurrentScreen> screenHandler,
                        std::shared_ptr<quorvel::remote::IRemote> remote) {
    screenHandler_ = std::move(screenHandler);
    remote_ = std::move(remote);
    if (!remote_) return;
    std::string text = remote_->GetPrivacyText();
    // The remote answers "base" to keep the local text.
    if (text == "base") return;
    // An empty text (what the do-nothing remote gives) would leave nothing to accept.
    if (text.empty()) {
        engine::Log::Info("Privacy: the remote policy text is empty, the local one stays");
        return;
    }
    if (auto* policy = PolicyText.Get()) policy->text = Unescape(text);
}

// Either service may be absent: Construct stops without a remote, and Start checks the screen
// handler before using it.
void Privacy::InjectFrom(engine::Container& c) {
    Construct(c.TryResolve<ICurrentScreen>(), c.TryResolve<quorvel::remote::IRemote>());
}

bool Privacy::IsApplied() const {
    return engine::Prefs::GetBool(PrefsKeys::PrivacyIsApplied);
}

void Privacy::SetIsApplied(bool applied) {
    // Stored before the events are raised, so a listener that asks IsApplied already gets the new
    // answer.
    engine::Prefs::Set(PrefsKeys::PrivacyIsApplied, applied);
    if (applied) {
        engine::Log::Info("Privacy: policy accepted");
        OnApplied.Raise();
        ApplyLook();
        return;
    }
    engine::Log::Info("Privacy: policy declined, asking again");
    OnDecline.Raise();
    engine::World& w = gameObject().world();
    w.LoadScene(w.ActiveSceneName());
}

void Privacy::AppliedExtraAction() {
    if (IsApplied()) {
        OnAppliedClose.Raise();
    } else {
        OnDeclineClose.Raise();
    }
}

void Privacy::LoadAtStartUp() {
    if (!instance) return;
    if (instance->IsApplied()) {
        instance->OnStartUpApplied.Raise();
    } else {
        instance->OnStartUp.Raise();
    }
}

std::string Privacy::Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash at the very end has nothing to escape and is copied like an ordinary
        // character.
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        char e = text[i + 1];
        switch (e) {
            case 'n':
                out += '\n';
                ++i;
                continue;
            case 't':
                out += '\t';
                ++i;
                continue;
            case 'r':
                out += '\r';
                ++i;
                continue;
            case '\\':
                out += '\\';
                ++i;
                continue;
            case '"':
                out += '"';
                ++i;
                continue;
            case '\'':
                out += '\'';
                ++i;
                continue;
            default:
                break;
        }
        if (e == 'u' && i + 6 <= text.size()) {
            std::uint32_t code = 0;
            bool ok = true;
            for (std::size_t k = i + 2; k < i + 6; ++k) {
                int d = HexDigit(text[k]);
                if (d < 0) ok = false;
                code = code * 16 + static_cast<std::uint32_t>(d < 0 ? 0 : d);
            }
            // A lone surrogate half is no character: keep the escape as written.
            if (ok && (code < 0xD800 || code > 0xDFFF)) {
                AppendUtf8(out, code);
                i += 5;
                continue;
            }
        }
        // Reached for an unknown or malformed escape. Only the backslash is copied; the next turn
        // copies what follows it as plain text.
        out += c;
    }
    return out;
}

void Privacy::Awake() {
    instance = this;
}

void Privacy::Start() {
    // The look and the hold are set before LoadAtStartUp raises its event, so listeners find the
    // scene already in its final state.
    ApplyLook();
    // Only the dialog itself is the privacy screen: a returning player starts on the start
    // screen, which has named itself already.
    if (!IsApplied() && screenHandler_) screenHandler_->SetCurrentScreen(ScreenNames::Privacy);
    LoadAtStartUp();
}

void Privacy::OnDestroy() {
    // Another instance may have woken before this one is destroyed; its registration must survive.
    if (instance == this) instance = nullptr;
    PlayHolds::Release(kHoldName);
}

void Privacy::ApplyLook() {
    Show(IsApplied() ? active : disabled);
    UpdateHold();
}

void Privacy::UpdateHold() {
    if (IsApplied()) {
        PlayHolds::Release(kHoldName);
    } else {
        PlayHolds::Hold(kHoldName);
    }
}

}  // namespace game
