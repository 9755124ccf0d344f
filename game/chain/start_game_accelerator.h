#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

/// The two global speed factors of the chain: a start-of-level burst that decays to 1, and
/// the hold factor the shooter sets. Every chain ball multiplies both into its speed.
///
/// The burst starts again when play starts (GameManager::OnStart, after the start screen)
/// and decays only while play runs, so a player who taps Play sees the whole of it.
class StartGameAccelerator : public engine::Component {
public:
    /// The accelerator of the running scene; set when it wakes.
    static engine::WeakRef<StartGameAccelerator> instance;

    /// Start-of-level factor; never below 1.
    float AccelerateSpeed() const { return accelerateSpeed_; }
    void SetAccelerateSpeed(float value);
    /// Hold factor; kept in [0.2, 2].
    float HoldSpeed() const { return holdSpeed_; }
    void SetHoldSpeed(float value);

    /// HoldSpeed x AccelerateSpeed of the current accelerator, or 1 without one.
    static float SpeedFactor();

    /// Units of AccelerateSpeed lost per second: 12 falls to 1 in 2.75 s.
    static constexpr float kDecayPerSecond = 4;
    /// The factor the burst starts from.
    static constexpr float kBurst = 12;

    /// Starts the burst again from kBurst: for the moment play starts, when something other
    /// than the stopped flag held the level until then.
    void StartBurst();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float accelerateSpeed_ = 1;
    float holdSpeed_ = 1;
};

}  // namespace game
