/*
 * Guards the offer with two flags: the static one ends automatic opening for the run, the member
 * one ends all work on this component.
 */
#include "game/adfree/disable_ads_window_open_point.h"

#include "game/adfree/launch_disable_window.h"

namespace game {

void DisableAdsWindowOpenPoint::Call() {
    if (_oneTimeOnScene) return;
    LaunchDisableWindow* launcher = LaunchDisableWindow::Instance();
    if (launcher) {
        launcher->LaunchLogic(nullptr);
        launcher->Prepare();
    }
    if (_oneTimeInSession) return;
    // Leaving before the flags are set lets a later call ask again.
    if (mayOpen && !mayOpen()) return;
    if (launcher) launcher->Open(nullptr);
    _oneTimeInSession = true;
    _oneTimeOnScene = true;
}

}  // namespace game
