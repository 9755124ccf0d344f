#pragma once

#include <cstdint>

namespace game {

/// Told which page of a paged view is shown.
class IPageAcceptor {
public:
    virtual ~IPageAcceptor() = default;

    virtual void SetPage(std::int32_t currentPage) = 0;
    virtual void SetPageCount(std::int32_t pageCount) = 0;
};

}  // namespace game
