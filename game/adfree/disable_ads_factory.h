#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/adfree/i_disable_ads_factory.h"

namespace engine {
class GameObject;
}

namespace game {

/// Makes the offer window, the congratulation window and the start-screen button from the
/// templates of those names, as children of the scene objects at the parent paths ("A/B/C":
/// names from a root object down). A parent missing from the scene means the object is not
/// made.
class DisableAdsFactory : public IDisableAdsFactory {
public:
    static constexpr const char* WindowPath = "UI/Disable Ads Window";
    static constexpr const char* CongratsWindowPath = "UI/Congrats Window";
    static constexpr const char* DisableButtonPath = "UI/Disable Button";
    static constexpr const char* CanvasPath = "Canvas/Windows";
    static constexpr const char* CanvasButtonPath = "Canvas/Start Screen/Base/Skins";

    /// Where the windows and the button go; a scene laid out otherwise names its own.
    std::string canvasPath = CanvasPath;
    std::string canvasButtonPath = CanvasButtonPath;

    DisableAdsFactory() = default;
    DisableAdsFactory(std::string windowsParent, std::string buttonParent)
        : canvasPath(std::move(windowsParent)), canvasButtonPath(std::move(buttonParent)) {}

    DisableAdsWindow* GetDisableAdsWindow() const override { return window_.Get(); }
    CongratsWindow* GetCongratsWindow() const override { return congrats_.Get(); }
    DisableButton* GetDisableButton() const override { return button_.Get(); }
    /// Made hidden.
    DisableAdsWindow* CreateDisableAdsWindow() override;
    /// Made shown (the caller opens it).
    CongratsWindow* CreateCongratsWindow() override;
    void ClearDisableAdsWindow() override;
    void ClearCongratsWindow() override;
    DisableButton* CreateDisableButton() override;
    void ClearDisableButton() override;
    void Clear() override;

    /// The object at `path` in the current world, inactive ones too; null when absent.
    static engine::GameObject* FindPath(const std::string& path);

private:
    engine::GameObject* CreateFromTemplate(const std::string& templateName,
                                           const std::string& parentPath);

    engine::WeakRef<DisableAdsWindow> window_;
    engine::WeakRef<CongratsWindow> congrats_;
    engine::WeakRef<DisableButton> button_;
};

}  // namespace game
