#include "services/quorvel_remote/remote_dummy.h"

namespace quorvel::remote {

Task RemoteDummy::Initialize() {
    onFetch_.Raise();
    return Task::Completed();
}

engine::ListenerId RemoteDummy::AddOnFetch(std::function<void()> callback) {
    if (!callback) return 0;
    return onFetch_.Add(std::move(callback));
}

}  // namespace quorvel::remote
