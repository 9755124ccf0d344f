#pragma once

#include <cstdint>
#include <string>

#include "engine/prefs/pref_key.h"

namespace game::PrefsKeys {

// Every persistent key of the game, defined once with its type and the value it reads as while
// absent (a fresh install). Keys are exact and never localised. Read them through the typed
// accessors (`engine::Prefs::GetInt(PrefsKeys::PlayerLevel)`) so that no caller passes a
// default of its own.

using IntKey = engine::PrefKey<std::int32_t>;
using BoolKey = engine::PrefKey<bool>;  // stored as 1 and 0; reads true only for 1
using StringKey = engine::PrefKey<std::string>;

/// The minimum date, in the text form the date keys are written in.
inline constexpr const char* MinimumDate = "01/01/0001 00:00:00";

// Game keys.
inline const IntKey Money{"Money", 0};
/// Percent (0 to 99) earned towards the next progression item.
inline const IntKey Exp{"Exp", 0};
inline const IntKey PlayerLevel{"PlayerLevel", 1};
/// Index of the current level.
inline const IntKey Level{"Level.", 0};
inline const IntKey BestScore{"BestScore", 0};
/// Item id of the chosen ball skin.
inline const IntKey CurrentSkin{"CurrentSkin", 0};
/// Index of the progression item being earned.
inline const IntKey PercentsManagerCurrent{"PercentsManager.Current.", 0};
/// Id of the chosen progression item; 1000 while none is chosen.
inline const IntKey PercentsChoosen{"Percents.Choosen.", 1000};
/// Zero or non-zero: the first free item offer has been used.
inline const IntKey FirstSkinFirstTime{"FirstSkinFirstTime", 0};
/// Index of the next tutorial frame.
inline const IntKey TutorStep{"Tutor.Step.", 0};
/// Zero or non-zero: the first entry is over.
inline const IntKey FirstEnterSaveKey{"FirstEnterSaveKey", 0};
inline const BoolKey PrivacyIsApplied{"Privacy.IsApplied", false};
/// 1 when music is muted, despite the name.
inline const IntKey MusicOn{"MusicOn", 0};
/// 1 when sound effects are muted, despite the name.
inline const IntKey SoundOn{"SoundOn", 0};
/// The stars the player last gave in the rate window; 0 until they rate.
inline const IntKey RateWindowRated{"RateWindow.Rated", 0};
/// Every active persistent timer, as JSON; "" for none.
inline const StringKey TimerControllerTimers{"TimerController.Timers", ""};

// Service keys.
inline const BoolKey AdsShowLogicAds{"AdsShowLogic.Ads", true};
/// "1" when personalised advertising is allowed.
inline const StringKey GoogleAdsPersonilizedAds{"GoogleAds.PersonilizedAds", "0"};
/// Sent as the "npa" extra of ad requests; nothing writes it.
inline const StringKey PersonilizedAds{"PersonilizedAds", "0"};
inline const IntKey InterstitialCounter{"InterstitialCounter", 0};
inline const IntKey RewardedCounter{"RewardedCounter", 0};
/// When the last interstitial started.
inline const StringKey InterstitialTimer{"Interstitial_Timer", MinimumDate};
/// "" until the analytics create the client id on its first read.
inline const StringKey AnalyticsClientId{"Analytics.ClientId", ""};
inline const BoolKey AnalyticsIsFirstLaunch{"Analytics.IsFirstLaunch", true};
/// First open plus 24 hours, in universal time; the minimum date when nothing is due.
inline const StringKey RetentionTargetDateTime{"Retention.TargetDateTime", MinimumDate};
/// Only its presence is tested.
inline const IntKey FbInit{"FbInit", 0};
inline const IntKey UpdatedSession{"Updated.Session", 0};
/// Local time of the last pause or quit; absent at first.
inline const StringKey UpdatedSessionTimer{"Updated.Session_Timer", ""};
inline const IntKey UpgradeCount{"UpgradeCount", 0};

// Built keys: prefix and decimal integer (invariant form, minus sign for negatives), or a name
// chosen per component or per event.

/// "Neccessery.Spawn." + index of the boost kind in the level's boost list; zero or non-zero.
IntKey NeccesserySpawn(int boostIndex);
/// A ball skin item's unlock flag: the bare id, "12" for item 12.
BoolKey SkinItem(int itemId);
/// "Percent." + trick id: the progression item is unlocked.
BoolKey Percent(int trickId);
/// "Percent.Order." + trick id: unlock order, -1 while locked.
IntKey PercentOrder(int trickId);
/// "Tutorial.Boost." + boost value + "Apply"; a negative value keeps its minus sign.
IntKey TutorialBoostApply(int boostValue);
/// A switch panel's save key, set per panel in the scene: on until switched off.
BoolKey SwitchPanel(const std::string& saveKey);
/// A toggle's key, set per toggle in the scene: on until switched off.
BoolKey CustomToogle(const std::string& key);
/// How many times an analytics event has been sent: the event name is the key.
IntKey AnalyticsEventCount(const std::string& eventName);

}  // namespace game::PrefsKeys
