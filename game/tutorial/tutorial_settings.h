#pragma once

namespace game {

/// The tutorials' timings, from assets/tutorial.json (every field optional).
struct TutorialSettings {
    /// The level (0 is the first) the frame tutorial runs on.
    int level = 0;
    /// Game seconds from the start of play to the first frame.
    float firstFrameDelay = 1.0f;
    /// Game seconds from the shot that ends a frame to the next frame (the merge plays out).
    float afterShotDelay = 1.6f;
    /// Game seconds the closing frame stays when no shot ends it first.
    float lastFrameSeconds = 4.0f;
    /// Real seconds a card is up before a tap may take it away.
    float minSeconds = 0.5f;
    /// Real seconds after which a card goes on by itself (0: only a tap).
    float autoContinueSeconds = 8.0f;
    /// Game seconds from a new boost ball's appearance to its explanation.
    float boostOpenDelay = 1.0f;

    static constexpr const char* kFile = "tutorial.json";

    /// The settings file, or the defaults without it. Throws engine::AssetError naming the
    /// file and the field for a bad value.
    static TutorialSettings Read();
};

}  // namespace game
