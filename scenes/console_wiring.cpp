#include "scenes/console_wiring.h"

#include <cstdint>
#include <exception>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/debug/debug_overlay.h"
#include "engine/di/container.h"
#include "game/console/analytics_stream.h"
#include "game/console/console_model.h"
#include "game/startup/i_current_screen.h"
#include "services/quorvel_analytics/analytics.h"
#include "services/quorvel_remote/i_remote.h"

namespace scenes {

namespace {

/// Installs the console's source while enabled. The services are looked up the first time
/// the console is drawn, so a closed console changes nothing about when they are made.
class ConsoleFeed final : public engine::Component {
public:
    void InjectFrom(engine::Container& c) override { container_ = &c; }

    void OnEnable() override {
        token_ = engine::DebugOverlay::SetSource(
            [this](std::vector<engine::DebugPanel>& panels) { Feed(panels); });
    }

    void OnDisable() override { engine::DebugOverlay::ClearSource(token_); }

private:
    void Feed(std::vector<engine::DebugPanel>& panels) {
        if (!resolved_ && container_) {
            resolved_ = true;
            // The package's hub keeps a log of its sends; a do-nothing hub has none.
            analytics_ = std::dynamic_pointer_cast<quorvel::analytics::Analytics>(
                TryService<quorvel::analytics::IAnalytics>());
            screen_ = TryService<game::ICurrentScreen>();
            remote_ = TryService<quorvel::remote::IRemote>();
        }
        game::AnalyticsStream stream;
        if (analytics_) {
            const auto& sent = analytics_->SentEvents();
            const std::size_t listedFrom = sent.size() > game::AnalyticsStream::kKept
                                               ? sent.size() - game::AnalyticsStream::kKept
                                               : 0;
            std::size_t i = 0;
            for (const auto& e : sent)
                stream.Record(e.name, e.parameters, i++ >= listedFrom);
        }
        game::ConsoleSources sources;
        sources.analytics = analytics_ ? &stream : nullptr;
        sources.screen = screen_.get();
        sources.remote = remote_.get();
        game::ConsoleModel(std::move(sources)).Fill(panels);
    }

    // A service that cannot be made (a missing settings asset) leaves its panel empty: the
    // console must never be what stops the game.
    template <class I>
    std::shared_ptr<I> TryService() {
        try {
            return container_->TryResolve<I>();
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("Console: ") + e.what());
            return nullptr;
        }
    }

    engine::Container* container_ = nullptr;
    std::uint64_t token_ = 0;
    bool resolved_ = false;
    std::shared_ptr<quorvel::analytics::Analytics> analytics_;
    std::shared_ptr<game::ICurrentScreen> screen_;
    std::shared_ptr<quorvel::remote::IRemote> remote_;
};

}  // namespace

void WireConsole(engine::World& world) {
    world.CreateObject("Developer Console")->AddComponent<ConsoleFeed>();
}

}  // namespace scenes
