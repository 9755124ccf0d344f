#pragma once

namespace game {

class CongratsWindow;
class DisableAdsWindow;
class DisableButton;

/// Makes and removes the ad-free reward's UI objects.
class IDisableAdsFactory {
public:
    virtual ~IDisableAdsFactory() = default;
    virtual DisableAdsWindow* GetDisableAdsWindow() const = 0;
    virtual CongratsWindow* GetCongratsWindow() const = 0;
    virtual DisableButton* GetDisableButton() const = 0;
    /// Each Create replaces the object it makes; the result is empty when it cannot be made.
    virtual DisableAdsWindow* CreateDisableAdsWindow() = 0;
    virtual CongratsWindow* CreateCongratsWindow() = 0;
    virtual void ClearDisableAdsWindow() = 0;
    virtual void ClearCongratsWindow() = 0;
    virtual DisableButton* CreateDisableButton() = 0;
    virtual void ClearDisableButton() = 0;
    virtual void Clear() = 0;
};

}  // namespace game
