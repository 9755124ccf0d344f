#pragma once

#include "engine/core/template.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

/// The merge effects the chain owner plays, as templates for its `mergeAnimationTemplates`
/// (index 0 the default merge, index 1 the boost merge), the glow burst they share and the
/// score pop-up.
class MergeEffectTemplates {
public:
    static constexpr const char* kDefaultName = "Merge Effect";
    static constexpr const char* kBoostName = "Boost Merge Effect";
    static constexpr const char* kGlowName = "Merge Glow";
    static constexpr const char* kScorePopupName = "Score Pop-up";
    static constexpr const char* kRotationUnionName = "Rotation Union Effect";
    static constexpr const char* kUnionBurstName = "Union Burst";
    static constexpr const char* kRadialSliceName = "Radial Slice";
    static constexpr const char* kShineName = "Union Shine";

    /// The staged merge effect: a MergeAnimation whose `glow` is the burst below.
    static engine::GameObject* BuildDefault(engine::World& world);
    /// The boost merge's ring effect: a BoostUnionVisual with the union burst below.
    static engine::GameObject* BuildBoost(engine::World& world);
    /// The boost merge's rotating effect: a RotationUnionVisual with its slice and shine.
    static engine::GameObject* BuildRotationUnion(engine::World& world);
    /// A golden burst closing each ring of the ring effect; removes itself once played.
    static engine::GameObject* BuildUnionBurst(engine::World& world);
    /// One slice of the rotating effect: an oval orbit that turns into a soft streak.
    static engine::GameObject* BuildRadialSlice(engine::World& world);
    /// The spreading shine that ends the rotating effect.
    static engine::GameObject* BuildShine(engine::World& world);
    /// A short, non-looping burst of glow particles that removes itself once played.
    static engine::GameObject* BuildGlowBurst(engine::World& world);

    static engine::Template Default();
    static engine::Template Boost();
    /// A "+N" label with a puff of particles, for the score pop-up pool.
    static engine::GameObject* BuildScorePopup(engine::World& world);

    static engine::Template GlowBurst();
    static engine::Template ScorePopup();
    static engine::Template RotationUnion();
    static engine::Template UnionBurst();
};

}  // namespace game
