#pragma once

namespace quorvel::remote {

/// Marker of the remote configuration package's services; IRemote extends it.
class IService {
public:
    virtual ~IService() = default;
};

}  // namespace quorvel::remote
