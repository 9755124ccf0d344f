/*
 * Runs queued callbacks on the engine's loop, at most one per frame, while its scene object lives.
 * Launch starts the coroutine that takes them from the shared queue; Detach stops it, drops what
 * is left and destroys the object.
 */
#include "services/quorvel_ads/main_thread_dispatcher.h"

#include "engine/core/game_object.h"

namespace quorvel::ads {

MainThreadDispatcher* MainThreadDispatcher::Create(engine::World& world, const std::string& name) {
    return world.CreateObject(name)->AddComponent<MainThreadDispatcher>();
}

void MainThreadDispatcher::AddTask(std::function<void()> action) {
    queue_->Add(std::move(action));
}

void MainThreadDispatcher::Launch() {
    if (running_) return;
    running_ = true;
    loop_ = StartRoutine(Loop());
}

void MainThreadDispatcher::Detach() {
    if (running_) StopRoutine(loop_);
    running_ = false;
    queue_->Clear();
    gameObject().world().Destroy(&gameObject());
}

// Also covers an object destroyed without Detach: holders of the shared queue can outlive it, so
// leftover tasks are dropped here.
void MainThreadDispatcher::OnDestroy() {
    queue_->Clear();
}

engine::Routine MainThreadDispatcher::Loop() {
    for (;;) {
        co_await engine::NextFrame{};
        if (IsDestroying() || gameObject().IsDestroying()) co_return;
        // A burst spreads over frames: three queued tasks take three passes of the loop.
        if (auto task = queue_->TakeFront(); task && *task) (*task)();
    }
}

}  // namespace quorvel::ads
