/*
 * Turns repeated platform reports into single notifications by means of two flags, paused and
 * quit. After Quit, Pause and Resume do nothing until ResetState.
 */
#include "engine/platform/application_events.h"

namespace engine {

namespace {

bool paused = false;
bool quit = false;

}  // namespace

Notification<>& ApplicationEvents::OnPause() {
    static Notification<> n;
    return n;
}

Notification<>& ApplicationEvents::OnResume() {
    static Notification<> n;
    return n;
}

Notification<>& ApplicationEvents::OnQuit() {
    static Notification<> n;
    return n;
}

void ApplicationEvents::Pause() {
    if (paused || quit) return;
    // Set before raising, so a listener that calls Pause again returns at once.
    paused = true;
    OnPause().Raise();
}

void ApplicationEvents::Resume() {
    if (!paused || quit) return;
    paused = false;
    OnResume().Raise();
}

void ApplicationEvents::Quit() {
    if (quit) return;
    quit = true;
    OnQuit().Raise();
}

bool ApplicationEvents::IsPaused() {
    return paused;
}

void ApplicationEvents::ResetState() {
    paused = false;
    quit = false;
}

}  // namespace engine
