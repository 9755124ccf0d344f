/*
 * Adds the session's components to the laid-out screens and windows and joins them by events, so
 * that clicks, finished animations and the chain's end move the player from one screen to the
 * next. Play goes from the button through the start screen's fade to GameManager::OnStart. A win
 * reaches the end window through the level's onComplete, while a chain that gets through goes to
 * the chain-end handler, which holds the revive window, the countdown and the way to a loss. One
 * tween object animates the start screen, the windows and the countdown.
 */
#include "scenes/game_flow.h"

#include <string>

#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/bot/autoplay_buttons.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/end_condition.h"
#include "game/chain/game_config.h"
#include "game/chain/object_activator.h"
#include "game/level/ads_helper.h"
#include "game/level/chain_end_handler.h"
#include "game/level/game_manager.h"
#include "game/level/level_target.h"
#include "game/level/no_thanks.h"
#include "game/level/player_connection_window.h"
#include "game/level/revive_window.h"
#include "game/level/ui_goals.h"
#include "game/level/ui_level.h"
#include "game/level/ui_target.h"
#include "game/merge/best_score_ui.h"
#include "game/merge/result_ball_preview.h"
#include "game/merge/score_ui.h"
#include "game/startup/i_current_screen.h"
#include "game/startup/screen_names.h"
#include "game/ui/end_window_content.h"
#include "game/ui/hardware_back.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/pause.h"
#include "game/ui/splash.h"
#include "game/ui/start_window.h"
#include "game/ui/switch_panel.h"
#include "game/ui/tween_base.h"
#include "game/ui/window.h"
#include "game/ui/window_end.h"
#include "scenes/game_ui.h"
#include "scenes/palette.h"
#include "scenes/shooting_rig.h"  // AutoplayEnabled

namespace scenes {

namespace {

// Every window opens and closes with the standard animations and shows its object only
// between the two: Open() alone brings a window up (the back key relies on that).
template <class W>
W* AttachWindow(GameUi::WindowParts& parts, game::TweenBase* tweens) {
    auto* window = parts.root->AddComponent<W>();
    window->background.Reset(parts.background);
    window->main.Reset(parts.main);
    engine::GameObject* root = parts.root;
    // The root is switched on in the same listener that starts the animation, and before it, so
    // the tween works on a visible window.
    window->onOpenStart.Connect(
        {root, tweens},
        [root, tweens](engine::CanvasGroup* g, engine::RectTransform* m, game::Window* win) {
            root->SetActive(true);
            tweens->OpenWindow(g, m, win);
        });
    // Closing only starts the animation here; the root stays on until onCloseEnd, or the window
    // would vanish before its closing was seen.
    window->onCloseStart.Connect(tweens, &game::TweenBase::CloseWindow);
    window->onCloseEnd.Connect(root, [root] { root->SetActive(false); });
    return window;
}

// `owners` are the objects the action touches: a click after one of them is gone does nothing.
void OnClick(engine::Button* button, engine::ListenerOwners owners, std::function<void()> action) {
    button->onClick.Connect(std::move(owners), std::move(action));
}

}  // namespace

void WireGameFlow(engine::World& w, GameUi& ui, const FlowRefs& refs) {
    // Components below keep this object's address, so it has to outlive the scene; a local copy
    // would leave them pointing at nothing.
    const game::GameConfig& config = game::GameConfig::Shared();
    // Listeners capture pointers like these by value, not `refs` or `ui`, which belong to the
    // caller and may be gone when an event fires.
    game::GameManager* manager = refs.manager;
    game::LevelTarget* level = refs.level;

    auto* tweens = w.CreateObject("Tween Base")->AddComponent<game::TweenBase>();

    // Game screen: level, every goal with its state, and the score.
    auto* target = ui.hud->AddComponent<game::UITarget>();
    target->target.Reset(level);
    target->config = &config;
    target->level.Reset(ui.hudLevel);
    target->test = level->test;
    auto* hudGoals = ui.hud->AddComponent<game::UIGoals>();
    hudGoals->target.Reset(level);
    hudGoals->config = &config;
    hudGoals->slots = ui.hudGoals.slots;
    hudGoals->spacing = ui.hudGoals.spacing;
    hudGoals->unbuiltAlpha = 1;  // the goals still to build are what the player reads
    auto* score = ui.hudScore->gameObject().AddComponent<game::ScoreUI>();
    score->text.Reset(ui.hudScore);
    manager->ScoreRecievers.emplace_back(score);
    // Hidden until beginPlay switches it on; the back key is also given this object as its game
    // screen.
    ui.hud->SetActive(false);

    // Enabled when play begins: objects that wait for it (ActivateOnGameStart) show then.
    engine::GameObject* activatorObj = w.CreateObject("Game Start Activator");
    // Switched off before the component is added, so the activator is not enabled until beginPlay
    // turns its object on.
    activatorObj->SetActive(false);
    activatorObj->AddComponent<game::ObjectActivator>();

    // Start screen: holds play while it is up; Play hides it (once) and play begins.
    engine::GameObject* startObj = ui.startScreen;
    startObj->AddComponent<game::Pause>();
    auto* startLevel = startObj->AddComponent<game::UILevel>();
    startLevel->target.Reset(level);
    startLevel->level.Reset(ui.startLevel);
    auto* best = ui.startBest->gameObject().AddComponent<game::BestScoreUI>();
    best->text.Reset(ui.startBest);
    auto* start = startObj->AddComponent<game::StartWindow>();
    start->startscreenGroup.Reset(ui.startGroup);
    start->startscreenRectTransform.Reset(ui.startRect);
    engine::GameObject* hud = ui.hud;
    std::shared_ptr<game::ICurrentScreen> screen;
    // Both the container and the screen tracker are optional: without either, `screen` stays null
    // and beginPlay skips the report.
    if (engine::Container* c = w.container()) screen = c->TryResolve<game::ICurrentScreen>();
    // Both ways into play share this step. The start screen goes first, which gives back its hold
    // on play, and the HUD and activator are on before OnStart is raised, so its listeners find
    // the game screen already up.
    auto beginPlay = [startObj, hud, activatorObj, screen] {
        if (screen) screen->SetCurrentScreen(game::ScreenNames::Game);
        startObj->SetActive(false);
        hud->SetActive(true);
        activatorObj->SetActive(true);
        game::GameManager::OnStart.Raise();
    };
    // The fade is a round trip: the start window's onStartClicked starts the tween, the tween's
    // end calls onPlayCompleted, and the window's onFadeComplete then runs beginPlay. Dropping any
    // one link leaves the player on the start screen.
    start->onStartClicked.Connect(tweens, &game::TweenBase::StartScreenHide);
    tweens->onStartScreenHide.Connect(start, &game::StartWindow::onPlayCompleted);
    start->onFadeComplete.Connect({startObj, hud, activatorObj}, beginPlay);
    // A restart goes straight to beginPlay, with no fade in between.
    start->onRestart.Connect({startObj, hud, activatorObj}, beginPlay);
    OnClick(ui.playButton, start, [start] { start->Play(); });

    // End window: the level won or lost.
    auto* end = AttachWindow<game::WindowEnd>(ui.end, tweens);
    end->Score.Reset(ui.endScore);
    end->BestScore.Reset(ui.endBest);
    auto* preview = ui.endBall->AddComponent<game::ResultBallPreview>();
    preview->config = &config;
    preview->target.Reset(level);
    preview->value.Reset(ui.endBallValue);
    preview->ball.Reset(ui.endBallImage);
    preview->glow.Reset(ui.endBallGlow);
    auto* endGoals = ui.end.root->AddComponent<game::UIGoals>();
    endGoals->target.Reset(level);
    endGoals->config = &config;
    endGoals->slots = ui.endGoals.slots;
    endGoals->spacing = ui.endGoals.spacing;
    endGoals->hideSingleGoal = true;  // the result ball, or the missed goal, shows it
    // One component fills the end window for both results: Show(true) comes from the level's
    // completion, Show(false) from the chain-end handler.
    auto* content = ui.end.root->AddComponent<game::EndWindowContent>();
    content->window.Reset(end);
    content->target.Reset(level);
    content->config = &config;
    content->title.Reset(ui.endTitle->gameObject().GetComponent<game::LocalizedText>());
    content->wonTitleColor = Palette::Title;
    content->lostTitleColor = Palette::TextMuted;
    content->resultBall.Reset(ui.endBall);
    content->missedGoal.Reset(ui.endGoal);
    content->missedImage.Reset(ui.endGoalImage);
    content->missedGlow.Reset(ui.endGoalGlow);
    content->missedValue.Reset(ui.endGoalValue);
    content->goals.Reset(endGoals);
    content->nextButton.Reset(&ui.nextButton->gameObject());
    content->retryButton.Reset(&ui.retryButton->gameObject());
    // The economy listens to this event too and is wired first, so the rewards are paid and the
    // panel is at its won height before the window is shown.
    level->onComplete.Connect(content, [content] { content->Show(true); });
    // Next and Retry do the same here, and neither picks the level that comes up. What sets Next
    // apart is the economy's listener on it, which reports the payout.
    OnClick(ui.nextButton, {manager, end}, [manager, end] {
        end->Close();
        manager->Reload();
    });
    OnClick(ui.retryButton, {manager, end}, [manager, end] {
        end->Close();
        manager->Reload();
    });
    OnClick(ui.endHomeButton, {manager, end}, [manager, end] {
        end->Close();
        manager->Home();
    });

    // The 3, 2, 1, "GO!" that hands play back after a revive; it holds play while it runs.
    auto* connection =
        w.CreateObject("Player Connection")->AddComponent<game::PlayerConnectionWindow>();
    connection->obj.Reset(ui.countdown);
    connection->countGroup.Reset(ui.countGroup);
    connection->countRect.Reset(ui.countRect);
    connection->countText.Reset(ui.countText);
    // Count and fade drive each other: every count asks for a fade through this event, and the
    // tween's onStartCounted calls OnCount for the next step. Cutting either connection stops the
    // countdown.
    connection->OnRepeatCount.Connect(
        tweens,
        [tweens](engine::CanvasGroup* g, engine::RectTransform* r) { tweens->CountFade(g, r); });
    tweens->onStartCounted.Connect(connection, &game::PlayerConnectionWindow::OnCount);

    // Revive window: offered once per level when the chain gets through.
    auto* revive = AttachWindow<game::ReviveWindow>(ui.revive, tweens);
    revive->fill.Reset(ui.reviveFill);
    revive->no.Reset(&ui.noThanksButton->gameObject());
    revive->maxTime = 7;
    revive->noAppearTime = 4.5f;
    engine::GameObject* endRoot = ui.end.root;
    // True from the start of the end window's opening to the end of its closing animation, since
    // AttachWindow switches the root at those two points.
    revive->endWindowExists = [endRoot] { return endRoot->activeSelf(); };
    auto* chainEnd = w.CreateObject("Chain End")->AddComponent<game::ChainEndHandler>();
    chainEnd->level.Reset(level);
    chainEnd->manager.Reset(manager);
    chainEnd->chain.Reset(refs.chain);
    chainEnd->revive.Reset(revive);
    chainEnd->connection.Reset(connection);
    chainEnd->onLost.Connect(content, [content] { content->Show(false); });
    // Giving up the revive goes back to the handler instead of straight to the end window, so its
    // onLost stays the one road to Show(false).
    revive->onLose.Connect(chainEnd, &game::ChainEndHandler::Lose);
    auto* noThanks = ui.noThanksButton->gameObject().AddComponent<game::NoThanks>();
    noThanks->btn.Reset(ui.noThanksButton);
    noThanks->group.Reset(ui.noThanksGroup);
    noThanks->realTime = true;  // the open window has stopped game time
    // Hiding the button takes both lines: alpha changes only how it looks, so it is also made
    // unclickable until NoThanks brings it in.
    ui.noThanksGroup->alpha = 0;
    ui.noThanksButton->interactable = false;
    auto* ads = ui.revive.root->AddComponent<game::AdsHelper>();
    // The revive button only asks for the ad. The chain is restored from the revive callback, and
    // a skipped ad goes to the revive window, so the click alone never revives.
    ads->onReviveCallback.Connect(chainEnd, &game::ChainEndHandler::Revive);
    ads->onSkipReviveCallback.Connect(revive, &game::ReviveWindow::SkipAd);
    OnClick(ui.reviveButton, ads, [ads] { ads->ShowReviveReward(); });
    OnClick(ui.noThanksButton, revive, [revive] { revive->No(); });
    // Reaching the hole and outgrowing the path call the same method, so both ways of losing lead
    // to the same handling.
    refs.reachedEnd->onCallGameEnd.Connect(chainEnd, &game::ChainEndHandler::OnChainGotThrough);
    refs.manyBalls->onCallGameEnd.Connect(chainEnd, &game::ChainEndHandler::OnChainGotThrough);

    // Pause window: holds play while it is up, whatever else comes and goes under it.
    auto* pauseWindow = AttachWindow<game::Window>(ui.pause, tweens);
    // Play is held before the window starts to open. Of the window's three buttons, Continue alone
    // calls UnPauseGame; Restart and Home close the window and leave the rest to the manager.
    OnClick(ui.pauseButton, {manager, pauseWindow}, [manager, pauseWindow] {
        manager->PauseGame();
        pauseWindow->Open();
    });
    OnClick(ui.continueButton, {manager, pauseWindow}, [manager, pauseWindow] {
        pauseWindow->Close();
        manager->UnPauseGame();
    });
    OnClick(ui.restartButton, {manager, pauseWindow}, [manager, pauseWindow] {
        pauseWindow->Close();
        manager->Reload();
    });
    OnClick(ui.homeButton, {manager, pauseWindow}, [manager, pauseWindow] {
        pauseWindow->Close();
        manager->Home();
    });
    // `parts` is used only during the call; what outlives it is the knob's pointer, copied into
    // `place`.
    auto makeSwitch = [](GameUi::SwitchParts& parts, const char* key) {
        auto* panel = parts.root->AddComponent<game::SwitchPanel>();
        panel->saveKey = key;
        panel->button.Button.Reset(parts.track);
        panel->button.Icon.Reset(parts.icon);
        panel->on = {Palette::Good, engine::Color::White(), engine::Sprite("circle"), {76, 76}};
        panel->off = {Palette::Off, engine::Color::Hex(0xc9cde0), engine::Sprite("ring"), {76, 76}};
        parts.button->onClick.Connect(panel, &game::SwitchPanel::Switch);
        // The knob sits right when on, left when off.
        engine::Image* knob = parts.icon;
        auto place = [knob](bool on) {
            knob->rectTransform()->anchoredPosition = {on ? 48.f : -48.f, 0};
        };
        // onTurnChange reports only changes, so the knob is placed once by hand for the state the
        // switch starts in: x is 48 when on and -48 when off. The key is set earlier, before the
        // state is asked for.
        place(panel->IsActive());
        panel->onTurnChange.Connect(knob, place);
    };
    // The two keys must differ, or both switches would share one setting; renaming a key cuts it
    // off from what was stored under the old name.
    makeSwitch(ui.sound, "Switch.Sound");
    makeSwitch(ui.music, "Switch.Music");

    // Exit window and the back key: back waits for the splash and the Play fade, and closes
    // the pause window (resuming) before anything else.
    auto* exitWindow = AttachWindow<game::Window>(ui.exit, tweens);
    auto* back = w.CreateObject("Hardware Back")->AddComponent<game::HardwareBack>();
    back->exitWindow.Reset(exitWindow);
    // The back key's settings window is this scene's pause window, which is also listed in
    // closeOnBack below.
    back->settingsWindow.Reset(pauseWindow);
    back->gameScreen.Reset(ui.hud);
    // The end window is listed by its root, the object AttachWindow switches on and off, so its
    // active state tells whether the window is up.
    back->reloadSceneForObjects.emplace_back(ui.end.root);
    back->closeOnBack.emplace_back(pauseWindow);
    // These are the names of play holds, taken from the classes that own them so that both sides
    // stay in step.
    back->ignoreWhileHeld = {game::Splash::kHoldName, game::StartWindow::kPlayFadeHold};
    // Yes goes through the back-key component, which owns the exit, while No just closes the
    // window.
    OnClick(ui.exitYes, back, [back] { back->Exit(); });
    OnClick(ui.exitNo, exitWindow, [exitWindow] { exitWindow->Close(); });

    // The button presser exists only in autoplay runs; in normal play nothing is created for it.
    if (AutoplayEnabled())
        w.CreateObject("Autoplay Buttons")->AddComponent<game::AutoplayButtons>();
}

}  // namespace scenes
