/*
 * Completes a cycle without a backend: listeners run inside Initialize, before the caller receives
 * the completed task.
 */
#include "services/quorvel_remote/remote_dummy.h"

namespace quorvel::remote {

Task RemoteDummy::Initialize() {
    onFetch_.Raise();
    return Task::Completed();
}

engine::Connection RemoteDummy::AddOnFetch(std::function<void()> callback) {
    if (!callback) return {};
    return onFetch_.Connect(std::move(callback));
}

}  // namespace quorvel::remote
