#pragma once

#include <memory>

#include "engine/core/component.h"

namespace quorvel::ads {
class IAdsService;
}
namespace quorvel::remote {
class IRemote;
}

namespace game {

/// The settings window's component: it keeps the services it is given; closing does nothing
/// of its own (the switches and the window base do the work).
class Settings : public engine::Component {
public:
    void Construct(std::shared_ptr<quorvel::remote::IRemote> remote,
                   std::shared_ptr<quorvel::ads::IAdsService> ads);
    void InjectFrom(engine::Container& c) override;
    void Close() {}

private:
    std::shared_ptr<quorvel::remote::IRemote> _remote;
    std::shared_ptr<quorvel::ads::IAdsService> _ads;
};

}  // namespace game
