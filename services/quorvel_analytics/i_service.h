#pragma once

namespace quorvel::analytics {

/// Marker of the analytics package's services; IAnalytics extends it.
class IService {
public:
    virtual ~IService() = default;
};

}  // namespace quorvel::analytics
