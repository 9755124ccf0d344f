#include "game/ui/widgets/store_page.h"

#include "engine/platform/open_address.h"

namespace game {

std::string StorePage::Address(const std::string& packageIdentifier) {
    return kDetailsAddress + packageIdentifier;
}

bool StorePage::Open(const std::string& packageIdentifier) {
    // The identifier is scene data, but the platform still checks the whole address.
    return engine::OpenAddress::Open(Address(packageIdentifier));
}

}  // namespace game
