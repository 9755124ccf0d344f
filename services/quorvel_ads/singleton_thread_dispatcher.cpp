/*
 * Runs queued callbacks, at most one per frame, on a single shared object. Launch starts the
 * coroutine that takes them from the queue; Detach stops it, drops the rest and destroys the
 * object.
 */
#include "services/quorvel_ads/singleton_thread_dispatcher.h"

#include "engine/core/game_object.h"

namespace quorvel::ads {

SingletonThreadDispatcher* SingletonThreadDispatcher::Create(engine::World& world) {
    return world.CreateObject(kObjectName)->AddComponent<SingletonThreadDispatcher>();
}

void SingletonThreadDispatcher::AddTask(std::function<void()> action) {
    queue_->Add(std::move(action));
}

void SingletonThreadDispatcher::Launch() {
    // A duplicate that destroyed itself on waking must not start a loop. running_ stays false, so
    // an object that was merely inactive can be launched later.
    if (gameObject().IsDestroying() || !gameObject().activeSelf()) return;
    if (running_) return;
    running_ = true;
    loop_ = StartRoutine(Loop());
}

void SingletonThreadDispatcher::Detach() {
    if (running_) StopRoutine(loop_);
    running_ = false;
    queue_->Clear();
    gameObject().world().Destroy(&gameObject());
}

void SingletonThreadDispatcher::OnDestroy() {
    queue_->Clear();
}

engine::Routine SingletonThreadDispatcher::Loop() {
    for (;;) {
        co_await engine::NextFrame{};
        if (IsDestroying() || gameObject().IsDestroying()) co_return;
        if (auto task = queue_->TakeFront(); task && *task) (*task)();
    }
}

}  // namespace quorvel::ads
