#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"

namespace engine {
class Container;
class GameObject;
class UIText;
}  // namespace engine
namespace quorvel::remote {
class IRemote;
}

namespace game {

class ICurrentScreen;

/// Objects one look of the dialog shows and hides.
struct PrivacyLook {
    std::vector<engine::WeakRef<engine::GameObject>> activeObjects;
    std::vector<engine::WeakRef<engine::GameObject>> disabledObjects;
};

/// The privacy consent: the policy text, the stored choice, and the looks of both states.
/// One live instance is reachable through Instance().
class Privacy : public engine::Component {
public:
    /// Name of the hold on play while the dialog asks.
    static constexpr const char* kHoldName = "Privacy";

    engine::WeakRef<engine::UIText> PolicyText;
    PrivacyLook active;    // the policy is applied
    PrivacyLook disabled;  // the policy is not applied yet

    engine::SceneEvent<> OnStartUp;         // a scene began, policy not applied
    engine::SceneEvent<> OnStartUpApplied;  // a scene began, policy applied
    engine::SceneEvent<> OnApplied;
    engine::SceneEvent<> OnDecline;
    engine::SceneEvent<> OnAppliedClose;
    engine::SceneEvent<> OnDeclineClose;

    static Privacy* Instance();

    void Construct(std::shared_ptr<ICurrentScreen> screenHandler,
                   std::shared_ptr<quorvel::remote::IRemote> remote);
    void InjectFrom(engine::Container& c) override;

    bool IsApplied() const;
    /// Stores the choice. True: OnApplied, then the applied look. False: OnDecline, then the
    /// scene loads again, so the dialog asks again.
    void SetIsApplied(bool applied);
    /// The closing action: OnAppliedClose when applied, else OnDeclineClose.
    void AppliedExtraAction();

    /// Announces the state to the scene: OnStartUpApplied or OnStartUp. Called on every scene
    /// start; nothing without an instance.
    static void LoadAtStartUp();

    /// "\n", "\t", "\\", "\"" and "\uXXXX" become the characters they stand for (the remote
    /// text arrives escaped); anything else after a backslash is kept as written.
    static std::string Unescape(const std::string& text);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyLook();
    void UpdateHold();

    std::shared_ptr<ICurrentScreen> screenHandler_;
    std::shared_ptr<quorvel::remote::IRemote> remote_;
};

}  // namespace game
