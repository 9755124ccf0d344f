#pragma once

namespace quorvel::ads {

/// Marker of the ads package's services; the package's service interfaces extend it.
class IService {
public:
    virtual ~IService() = default;
};

}  // namespace quorvel::ads
