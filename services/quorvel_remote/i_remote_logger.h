#pragma once

#include <string_view>

#include "services/quorvel_remote/remote_settings.h"

namespace quorvel::remote {

/// The package's log lines, written only when the settings enable them.
class IRemoteLogger {
public:
    virtual ~IRemoteLogger() = default;
    /// Throws QuorvelRemoteException: the settings asset is missing.
    [[noreturn]] virtual void ThrowNotSetupException() = 0;
    virtual void SetSettings(const RemoteSettings& settings) = 0;
    /// "[IRemote] " followed by `text`, when IsLoggerEnabled is set.
    virtual void LogWithoutFormat(std::string_view text) = 0;
};

}  // namespace quorvel::remote
