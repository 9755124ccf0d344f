#!/usr/bin/env bash
# Writes a PNG of every screen into build/screenshots (or the folder given): start, the skins
# window (both tabs, a purchase), game (also in bought skins), end (with its rewards, doubled,
# and the item offer), revive, pause, lost, a bonus level and its window, the rate window. Each
# comes from a scripted headless run on a fresh data folder. SHOT_LANG=ar (any language code)
# takes them in that language.
# Writes a PNG of every screen into build/screenshots (or the folder given): start, game,
# end (with its rewards, doubled, and the item offer), revive, pause, lost, a bonus level and
# its window, the rate window, the items window, and close-ups of the boost balls, a union
# effect and a score pop-up. Each comes from a scripted headless run on a fresh data folder.
# SHOT_LANG=ar (any language code) takes them in that language.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=./build/default/mergeline
out=${1:-build/screenshots}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A returning player, who answered the privacy dialog on an earlier day; FIRST_INSTALL=1 shot ...
# meets the dialog.
consent=(--set Privacy.IsApplied=1 --set FirstEnterSaveKey=1)
# ...who has also been through the tutorials; TUTORIAL=1 shot ... meets them.
taught=(--set Tutor.Step.=5 --set Tutorial.Boost.-2Apply=1 --set Tutorial.Boost.0Apply=1
  --set Tutorial.Boost.-1Apply=1 --set Tutorial.Boost.1Apply=1)

shot() {  # name, frames, script text, extra arguments...
  local name=$1 frames=$2 script=$3
  shift 3
  local first=("${consent[@]}" "${taught[@]}")
  [ -z "${TUTORIAL:-}" ] || first=("${consent[@]}")
  [ -z "${FIRST_INSTALL:-}" ] || first=()
  rm -rf "$work/data"
  printf '%s\n' "$script" >"$work/$name.txt"
  "$bin" --headless ${SHOT_LANG:+--lang "$SHOT_LANG"} --seed 3 --data-dir "$work/data" --frames "$frames" \
    --script "$work/$name.txt" --screenshot "$out/$name.png" "${first[@]}" "$@" 2>"$work/$name.log" || {
    echo "screenshots: $name failed:" >&2
    cat "$work/$name.log" >&2
    exit 1
  }
  echo "$out/$name.png"
}

# The splash takes two seconds; the start screen is up from then on.
shot start 200 ""
FIRST_INSTALL=1 shot privacy 200 ""
# The skins window on both tabs, a random purchase under way, and play in skins bought.
shot skins_balls 300 "1 set Money 1250
1 set 4 1
1 set 7 1
1 set CurrentSkin 4
1 tap Skins Button"
shot skins_guns 300 "1 set Money 1250
1 set 103 1
1 set CurrentGunSkin 103
1 tap Skins Button
2 tap Guns Tab"
shot skins_buying 330 "1 set Money 1250
1 tap Skins Button
260 tap Buy Random Button"
shot game_skinned 700 "1 set 2 1
1 set 104 1
1 set CurrentSkin 2
1 set CurrentGunSkin 104
200 tap Play Button"
# The day without ads: the offer with one video watched, then the congratulation.
shot disable_ads 280 "1 tap Disable Ads Button
200 tap Watch Ad Button"
shot congrats 330 "1 tap Disable Ads Button
200 tap Watch Ad Button
201 tap Watch Ad Button"
shot game 700 "200 tap Play Button"
shot pause 420 "200 tap Play Button
360 tap Pause Button"
# A level won at once: its only target is the first merge a scripted insertion makes.
mkdir -p "$work/assets/levels"
sed 's/"TargetBallsValues": \[[^]]*\]/"TargetBallsValues": [16]/' assets/levels/level_01.json \
  >"$work/assets/levels/level_01.json"
printf '{"testSequence": true, "testSequenceList": [16, 8, 4, 2]}' >"$work/assets/level_target.json"
shot end 600 "200 tap Play Button
330 insert 8 2 right" --assets "$work/assets"
# The same win with its coins doubled by the (do-nothing, always paying) advertisement.
shot end_doubled 640 "200 tap Play Button
330 insert 8 2 right
600 tap Double Coins Button" --assets "$work/assets"
# A win that fills the percent bar: the first item is offered for free.
shot item_offer 640 "5 set Exp 75
200 tap Play Button
330 insert 8 2 right" --assets "$work/assets"
# Once the free item has been taken, the next costs an advertisement, or no thanks.
shot item_offer_ads 640 "5 set Exp 75
5 set FirstSkinFirstTime 1
200 tap Play Button
330 insert 8 2 right" --assets "$work/assets"
# Nobody shoots, so the chain gets through and the revive is offered: a first run finds the
# frame, the second stops a second after it.
shot revive 20000 "200 tap Play Button" >/dev/null
frame=$(grep -o 'Chain reached the end at frame [0-9]*' "$work/data/mergeline.log" | head -1 | awk '{print $NF}' || true)
[ -n "$frame" ] || { echo "screenshots: the chain never got through" >&2; exit 1; }
shot revive $((frame + 60)) "200 tap Play Button"
# A loss: the revive declined, the end window without rewards.
shot lost 20000 "200 tap Play Button
201 tap No Thanks Button"
# A bonus level (every fifth): the pot and the shots left in the top bar.
shot bonus 700 "0 set Level. 4
200 tap Play Button"
# Its window: one shot, one merge in the pot, then the pot and its x5 offer.
sed 's/"BonusShots": [0-9]*/"BonusShots": 1/' assets/levels/level_05.json \
  >"$work/assets/levels/level_05.json"
shot bonus_window 640 "0 set Level. 4
200 tap Play Button
330 insert 8 2 right
420 press 270 700
425 release 270 600" --assets "$work/assets"
# The rate window over the end window of the level that asks for a rating, four stars chosen.
sed 's/"TargetBallsValues": \[[^]]*\]/"TargetBallsValues": [16]/' assets/levels/level_06.json \
  >"$work/assets/levels/level_06.json"
shot rate 600 "0 set Level. 5
200 tap Play Button
330 insert 8 2 right
500 tap Star 4" --assets "$work/assets"
# The first level's tutorial: the hand shows a shot at a ball of the same number; after the
# shot, the cards (play held until each is tapped away): the goals, then the end hole.
TUTORIAL=1 shot tutorial 420 "200 tap Play Button"
TUTORIAL=1 shot tutorial_card 800 "200 tap Play Button
420 press 245 170
425 release 245 170
500 tap Tutorial Button"
# A kind of boost ball seen for the first time: its window (the first level's tutorial done).
mkdir -p "$work/boost_assets"
printf '{"testSequence": true, "testSequenceList": [2, 4, -2, 8, 2, 4, 2, 8, 4, 2]}' \
  >"$work/boost_assets/level_target.json"
TUTORIAL=1 shot boost_tutorial 330 "0 set Tutor.Step. 5
1 tap Play Button" --assets "$work/boost_assets"
# The simulated ad networks: the rewarded card of the revive, the interstitial after the revive
# is declined (a first open paces none for 30 s, and wants two taps: one under the splash, then
# Play; the decline itself counts only after its show was asked for), the banner under the
# lost level's window.
shot ad_rewarded $((frame + 240)) "200 tap Play Button
201 tap Revive Button" --ads on
shot ad_interstitial $((frame + 330)) "100 press 270 480
101 release 270 480
200 tap Play Button
201 tap No Thanks Button" --ads on
shot ad_banner $((frame + 800)) "200 tap Play Button
201 tap No Thanks Button" --ads on
# The items window: two items taken (the second chosen), one earned and waiting for an
# advertisement, one being earned at 40 %, the rest to come.
shot items 300 "0 set Percent.0 1
0 set Percent.Order.0 0
0 set Percent.1 1
0 set Percent.Order.1 1
0 set Percents.Choosen. 1
0 set PercentsManager.Current. 3
0 set Exp 40
1 tap Items Button"
# Close-ups (--screenshot-crop shows a rectangle of the field, enlarged to its width). Every
# kind of boost ball on the path: slow-down, stop, roll-back and the merge boost, with icons.
mkdir -p "$work/kinds_assets" "$work/union_assets"
printf '{"testSequence": true, "testSequenceList": [4, -2, 8, 0, 16, -1, 32, 1]}' \
  >"$work/kinds_assets/level_target.json"
shot boost_closeup 420 "1 tap Play Button" --assets "$work/kinds_assets" \
  --screenshot-crop 190,260,300,100
# A merge boost at work: a 2 shot beside a 2 makes a 4 next to the boost ball, which gathers
# its neighbours (the union effect running), then pops "+256" in the merged ball's colour.
printf '{"testSequence": true, "testSequenceList": [4, 64, 1, 2, 128]}' \
  >"$work/union_assets/level_target.json"
shot union 375 "1 tap Play Button
330 insert 2 3 left" --assets "$work/union_assets" --screenshot-crop 180,220,240,135
shot score_popup 430 "1 tap Play Button
330 insert 2 3 left" --assets "$work/union_assets" --screenshot-crop 180,220,240,135
# The developer console (F1 or the backquote in the window) over a level a few shots in.
shot console 700 "200 tap Play Button
420 press 270 700
425 release 270 600" --console --ads on
shot console_pause 420 "200 tap Play Button
360 tap Pause Button" --console
# The start screen and a level as the browser shows them, from the last `make test-web`.
for f in build/web-screenshots/web_*.png; do
  [ -f "$f" ] || continue
  cp "$f" "$out/" && echo "$out/$(basename "$f")"
done
# The banner after a win: under the end window of a won level (while a level is played the
# banner is hidden). A low rating's toast there rises above the banner strip.
shot ad_banner_won 600 "200 tap Play Button
330 insert 8 2 right" --assets "$work/assets" --ads on
shot toast_banner 560 "0 set Level. 5
200 tap Play Button
330 insert 8 2 right
500 tap Star 2
501 tap Rate Button" --assets "$work/assets" --ads on
