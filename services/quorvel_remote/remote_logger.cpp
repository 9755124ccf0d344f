/*
 * Writes prefixed log lines once settings enable them, and reports a missing settings asset by
 * logging and throwing.
 */
#include "services/quorvel_remote/remote_logger.h"

#include <string>

#include "engine/core/log.h"
#include "services/quorvel_remote/quorvel_remote_exception.h"

namespace quorvel::remote {

void RemoteLogger::ThrowNotSetupException() {
    // Logged regardless of enabled_, because the settings that could switch logging on are the
    // very thing that is missing.
    engine::Log::Error(std::string("Remote configuration: ") + RemoteSettings::kFile +
                       " is not among the assets");
    throw QuorvelRemoteException(
        "File not found - Quorvel Remote Settings.asset\n"
        "Please, setup through Quorvel/Create Remote Settings menu\n");
}

void RemoteLogger::LogWithoutFormat(std::string_view text) {
    if (enabled_) engine::Log::Info("[IRemote] " + std::string(text));
}

}  // namespace quorvel::remote
