#pragma once

#include <string_view>

#include "services/quorvel_remote/i_remote_logger.h"

namespace quorvel::remote {

/// Writes the package's lines to the debug log; silent until settings that enable it arrive.
class RemoteLogger : public IRemoteLogger {
public:
    [[noreturn]] void ThrowNotSetupException() override;
    void SetSettings(const RemoteSettings& settings) override {
        enabled_ = settings.IsLoggerEnabled;
    }
    void LogWithoutFormat(std::string_view text) override;

private:
    bool enabled_ = false;
};

}  // namespace quorvel::remote
