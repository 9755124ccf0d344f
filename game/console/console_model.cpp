/*
 * Turns the state of the running game into text panels for the debug overlay. Fill appends them in
 * a fixed order: play, analytics, one panel per ad network, then remote configuration. The panel
 * builders read their source at the moment of the call and keep nothing between calls. A missing
 * source gives a line of text in its place, so the panel is still shown. Only the buttons of the
 * ad panels change anything, by setting how a network's next load ends.
 */
#include "game/console/console_model.h"

#include <string>

#include "game/console/analytics_stream.h"
#include "game/level/play_holds.h"
#include "game/startup/i_current_screen.h"
#include "services/quorvel_ads/placement_type.h"
#include "services/quorvel_remote/i_remote.h"
#include "services/sdk_ads/ad_network.h"

namespace game {

namespace {

// A privacy text runs to pages: the console shows its start.
constexpr std::size_t kTextShown = 60;

// Plain text for each format; a value outside the three listed falls through to "?".
const char* FormatName(sdk::ads::AdFormat format) {
    switch (format) {
        case sdk::ads::AdFormat::Banner:
            return "Banner";
        case sdk::ads::AdFormat::Interstitial:
            return "Interstitial";
        case sdk::ads::AdFormat::Rewarded:
            return "Rewarded";
    }
    return "?";
}

// Drawn leaves the switch for the shared return at the end, so the function returns a text on
// every path.
const char* NextLoadText(sdk::ads::AdNetwork::NextLoad next) {
    switch (next) {
        case sdk::ads::AdNetwork::NextLoad::Fail:
            return "fails";
        case sdk::ads::AdNetwork::NextLoad::Fill:
            return "fills";
        case sdk::ads::AdNetwork::NextLoad::Drawn:
            break;
    }
    return "drawn from the fill rate";
}

std::string YesNo(bool value) {
    return value ? "yes" : "no";
}

}  // namespace

ConsoleModel::ConsoleModel(ConsoleSources sources) : sources_(std::move(sources)) {
    // Fill calls `networks` without a check, and calling an empty std::function throws, so the
    // default is put in here once.
    if (!sources_.networks) sources_.networks = sdk::ads::AdNetwork::Live;
}

void ConsoleModel::Fill(std::vector<engine::DebugPanel>& panels) const {
    panels.push_back(PlayPanel());
    panels.push_back(AnalyticsPanel());
    const std::vector<sdk::ads::AdNetwork*> networks = sources_.networks();
    // With no networks the loop below adds nothing, so this panel keeps the ads section visible.
    if (networks.empty()) panels.push_back({"Ads", {"No ad network in this run."}, {}});
    for (sdk::ads::AdNetwork* network : networks)
        panels.push_back(AdsPanel(*network));
    panels.push_back(RemotePanel());
}

engine::DebugPanel ConsoleModel::PlayPanel() const {
    engine::DebugPanel panel{"Screen and play", {}, {}};
    panel.lines.push_back("Screen: " +
                          (sources_.screen ? sources_.screen->GetCurrentScreen() : "(unknown)"));
    const std::vector<std::string>& holds = PlayHolds::Names();
    std::string held;
    // The separator goes in front of each name but the first: holds "a" and "b" read "a, b".
    for (const std::string& name : holds)
        held += (held.empty() ? "" : ", ") + name;
    panel.lines.push_back("Holds on play: " + (held.empty() ? "none (play runs)" : held));
    return panel;
}

engine::DebugPanel ConsoleModel::AnalyticsPanel() const {
    engine::DebugPanel panel{"Analytics", {}, {}};
    // The stream is dereferenced below, so a run without one has to leave here.
    if (!sources_.analytics) {
        panel.lines.push_back("The hub of this run keeps no log of its sends.");
        return panel;
    }
    const AnalyticsStream& stream = *sources_.analytics;
    panel.title = "Analytics (" + std::to_string(stream.Total()) + " sent)";
    if (stream.Latest().empty()) panel.lines.push_back("Nothing sent yet.");
    for (const AnalyticsStream::Entry& e : stream.Latest()) {
        // The number is the count stored with that send, not its place in the list: the third send
        // of an event stays "#3" however many others follow. The braces are left out when no
        // parameters were recorded.
        std::string line = "#" + std::to_string(e.count) + " " + e.event;
        if (!e.parameters.empty()) line += "  {" + e.parameters + "}";
        panel.lines.push_back(std::move(line));
    }
    return panel;
}

engine::DebugPanel ConsoleModel::AdsPanel(sdk::ads::AdNetwork& network) const {
    engine::DebugPanel panel{"Ads: " + network.Name(), {}, {}};
    panel.lines.push_back(std::string("Next load: ") + NextLoadText(network.PendingNextLoad()));
    const std::vector<sdk::ads::AdNetwork::AdState> ads = network.Ads();
    if (ads.empty()) panel.lines.push_back("No ad block made yet.");
    for (const auto& ad : ads) {
        // FormatName returns a plain C string, so it is wrapped in std::string before the other
        // parts can be added to it.
        panel.lines.push_back(std::string(FormatName(ad.format)) + " " + ad.unitId + ": " +
                              (ad.loaded ? "loaded" : "not loaded") + " (" +
                              std::to_string(ad.loadCount) +
                              (ad.loadCount == 1 ? " load)" : " loads)"));
    }
    const std::vector<std::string> callbacks = network.LastCallbacks();
    if (!callbacks.empty()) panel.lines.push_back("Last callbacks:");
    for (const std::string& callback : callbacks)
        panel.lines.push_back("  " + callback);
    using Next = sdk::ads::AdNetwork::NextLoad;
    // The buttons keep a plain pointer to the network, so a panel must not be used after its
    // network is gone. Filling the panels anew on each draw keeps that span short.
    sdk::ads::AdNetwork* target = &network;
    panel.buttons.push_back({"Next load fails", [target] { target->SetNextLoad(Next::Fail); }});
    panel.buttons.push_back({"Next load fills", [target] { target->SetNextLoad(Next::Fill); }});
    panel.buttons.push_back({"As drawn", [target] { target->SetNextLoad(Next::Drawn); }});
    return panel;
}

engine::DebugPanel ConsoleModel::RemotePanel() const {
    engine::DebugPanel panel{"Remote configuration", {}, {}};
    if (!sources_.remote) {
        panel.lines.push_back("No remote configuration in this run.");
        return panel;
    }
    const quorvel::remote::IRemote& remote = *sources_.remote;
    panel.lines.push_back("Placement type: " +
                          std::string(quorvel::ads::PlacementTypeName(remote.GetPlacementType())));
    panel.lines.push_back("Feature test: " + YesNo(remote.ShouldEnableFeatureTest()) +
                          ", feature test 2: " + YesNo(remote.ShouldEnableFeatureTest2()));
    std::string text = remote.GetPrivacyText();
    // The size counts bytes, not characters, so a cut at 60 can land inside a UTF-8 character.
    // Bytes of the form 10xxxxxx continue a character and are removed from the end first.
    if (text.size() > kTextShown) {
        text.resize(kTextShown);
        // Never cut a UTF-8 character in two.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.pop_back();
        // What is left may end in the lead byte of the character just stripped, which goes too.
        // ASCII text keeps all 60 bytes; thirty two-byte letters end as twenty-nine, since the
        // last one is stripped even though it was whole.
        if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
        text += "...";
    }
    panel.lines.push_back("Privacy text: " + (text.empty() ? std::string("(none)") : text));
    return panel;
}

}  // namespace game
