#pragma once

#include <string>

namespace game::PrefsKeys {

// Every persistent key of the game, defined once. Keys are exact and never localised.

// Game keys.
inline constexpr const char* Money = "Money";
inline constexpr const char* Exp = "Exp";
inline constexpr const char* PlayerLevel = "PlayerLevel";
inline constexpr const char* Level = "Level.";
inline constexpr const char* BestScore = "BestScore";
inline constexpr const char* CurrentSkin = "CurrentSkin";
inline constexpr const char* PercentsManagerCurrent = "PercentsManager.Current.";
inline constexpr const char* PercentsChoosen = "Percents.Choosen.";
inline constexpr const char* FirstSkinFirstTime = "FirstSkinFirstTime";
inline constexpr const char* TutorStep = "Tutor.Step.";
inline constexpr const char* FirstEnterSaveKey = "FirstEnterSaveKey";
inline constexpr const char* PrivacyIsApplied = "Privacy.IsApplied";
inline constexpr const char* MusicOn = "MusicOn";  // 1 = muted, despite the name
inline constexpr const char* SoundOn = "SoundOn";  // 1 = muted, despite the name
inline constexpr const char* TimerControllerTimers = "TimerController.Timers";

// Service keys.
inline constexpr const char* AdsShowLogicAds = "AdsShowLogic.Ads";
inline constexpr const char* GoogleAdsPersonilizedAds = "GoogleAds.PersonilizedAds";
inline constexpr const char* PersonilizedAds = "PersonilizedAds";
inline constexpr const char* InterstitialCounter = "InterstitialCounter";
inline constexpr const char* RewardedCounter = "RewardedCounter";
inline constexpr const char* InterstitialTimer = "Interstitial_Timer";
inline constexpr const char* AnalyticsClientId = "Analytics.ClientId";
inline constexpr const char* AnalyticsIsFirstLaunch = "Analytics.IsFirstLaunch";
inline constexpr const char* RetentionTargetDateTime = "Retention.TargetDateTime";
inline constexpr const char* FbInit = "FbInit";
inline constexpr const char* UpdatedSession = "Updated.Session";
inline constexpr const char* UpdatedSessionTimer = "Updated.Session_Timer";
inline constexpr const char* UpgradeCount = "UpgradeCount";

// Built keys: prefix and decimal integer (invariant form, minus sign for negatives).

/// "Neccessery.Spawn." + index of the boost kind in the level's boost list.
std::string NeccesserySpawn(int boostIndex);
/// A ball skin item's unlock flag: the bare id, "12" for item 12.
std::string SkinItem(int itemId);
/// "Percent." + trick id: the progression item is unlocked.
std::string Percent(int trickId);
/// "Percent.Order." + trick id: unlock order, -1 while locked.
std::string PercentOrder(int trickId);
/// "Tutorial.Boost." + boost value + "Apply"; a negative value keeps its minus sign.
std::string TutorialBoostApply(int boostValue);

}  // namespace game::PrefsKeys
