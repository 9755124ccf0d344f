#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_handlers.h"
#include "game/skins/i_page_acceptor.h"

namespace engine {
class Image;
class ScrollRect;
}  // namespace engine

namespace game {

/// A horizontal scroll that steps page by page: the pages are the children of the scroll
/// area's content. Page arrows call Left and Right; a swipe of at least `swipeLimit` of the
/// screen width turns one page. Every page change is told to the page acceptors. Runs on real
/// time, so it works while play is held.
class StepScroll : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    enum class Direction { Left = 0, Right = 1 };

    /// Slots told the page count at start and every page (IPageAcceptor).
    std::vector<engine::WeakRef<engine::Component>> pageAcceptors;
    float duration = 0.4f;     // seconds of one page move
    float swipeLimit = 0.05f;  // of the screen width
    /// The scroll area moved; the one on this object when left empty.
    engine::WeakRef<engine::ScrollRect> scroll;
    std::int32_t currentPage = 0;
    float normilizedPosition = 0;  // 0 first page .. 1 last
    bool isMoving = false;
    engine::Vector2 startPosition;  // the pointer where the drag began

    /// The children of the scroll area's content.
    std::int32_t PageCount() const;
    /// Jumps to a valid page (others are ignored) and tells the acceptors.
    void SetPage(std::int32_t page);
    void Left() { Move(Direction::Left); }
    void Right() { Move(Direction::Right); }
    /// One page towards `direction`, animated; ignored while moving or with one page.
    void Move(Direction direction);

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    void Start() override;
    void Update() override;

private:
    engine::ScrollRect* Scroll() const;
    void TellPage();
    void Apply(float position);
    float TargetOf(std::int32_t page) const;

    float from_ = 0, to_ = 0, elapsed_ = 0;
    bool swiped_ = false;  // one page per drag
};

/// Page arrows: the left one fades out on the first page, the right one on the last.
class ArrowsScroll : public engine::Component, public IPageAcceptor {
public:
    float duration = 0.4f;
    engine::WeakRef<engine::Image> left;
    engine::WeakRef<engine::Image> right;
    std::int32_t pagesCount = 0;

    void SetPageCount(std::int32_t count) override { pagesCount = count; }
    void SetPage(std::int32_t page) override;
};

}  // namespace game
