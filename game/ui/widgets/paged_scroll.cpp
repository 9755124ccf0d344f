/*
 * Steps a scroll area between pages and keeps page arrows in line with it. Swipes and arrow calls
 * meet in Move, which picks the page, tells the acceptors and sets up `from_`, `to_` and
 * `elapsed_`; Update then carries the position across frame by frame. SetPage skips the animation
 * and jumps. ArrowsScroll is one such acceptor, and needs the page count before its first page.
 */
#include "game/ui/widgets/paged_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/economy/interface_tools.h"

namespace game {

engine::ScrollRect* StepScroll::Scroll() const {
    if (engine::ScrollRect* s = scroll.Get()) return s;
    return gameObject().GetComponent<engine::ScrollRect>();
}

std::int32_t StepScroll::PageCount() const {
    engine::ScrollRect* s = Scroll();
    engine::RectTransform* content = s ? s->content.Get() : nullptr;
    return content ? static_cast<std::int32_t>(content->transform().Children().size()) : 0;
}

// Pages are spread evenly over 0 to 1: with 5 pages, page 2 sits at 2 / 4 = 0.5.
float StepScroll::TargetOf(std::int32_t page) const {
    // A single page still divides by one, so page 0 sits at 0.
    return static_cast<float>(page) / static_cast<float>(std::max(PageCount(), 2) - 1);
}

void StepScroll::TellPage() {
    for (auto& slot : pageAcceptors) {
        if (IPageAcceptor* a = InterfaceTools::GetInteface<IPageAcceptor>(slot))
            a->SetPage(currentPage);
    }
}

void StepScroll::Apply(float position) {
    normilizedPosition = position;
    if (engine::ScrollRect* s = Scroll()) s->SetHorizontalNormalizedPosition(position);
}

void StepScroll::Start() {
    if (engine::ScrollRect* s = Scroll()) {
        // The pages move only by whole steps: the area's own dragging would leave them between.
        s->horizontal = false;
        s->vertical = false;
    }
    // The count goes out before the page: ArrowsScroll compares the two, and with a count still at
    // 0 it would take any page for the last.
    for (auto& slot : pageAcceptors) {
        if (IPageAcceptor* a = InterfaceTools::GetInteface<IPageAcceptor>(slot))
            a->SetPageCount(PageCount());
    }
    TellPage();
    Apply(TargetOf(currentPage));
}

// An invalid page keeps the current one, yet the acceptors are told again and a running step is
// cut short at its target.
void StepScroll::SetPage(std::int32_t page) {
    if (page >= 0 && page < PageCount()) currentPage = page;
    TellPage();
    isMoving = false;
    Apply(TargetOf(currentPage));
}

void StepScroll::Move(Direction direction) {
    std::int32_t count = PageCount();
    if (isMoving || count <= 1) return;
    std::int32_t next = currentPage + (direction == Direction::Right ? 1 : -1);
    if (next >= 0 && next < count) currentPage = next;
    // The page changes as the step begins, so acceptors hear of it before the content arrives.
    TellPage();
    from_ = normilizedPosition;
    to_ = TargetOf(currentPage);
    elapsed_ = 0;
    isMoving = true;
}

void StepScroll::Update() {
    if (!isMoving) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    float t = duration > 0 ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
    // Halfway through the time, t = 0.5 gives 1 - 0.25 = 0.75, so a step from 0.25 to 0.5 has
    // already reached 0.4375.
    float eased = 1 - (1 - t) * (1 - t);  // out-quad, the tweens' default
    Apply(from_ + (to_ - from_) * eased);
    if (t >= 1) isMoving = false;
}

void StepScroll::OnBeginDrag(engine::PointerEventData& data) {
    startPosition = data.pressPosition;
    swiped_ = false;
}

void StepScroll::OnDrag(engine::PointerEventData& data) {
    // A drag during a running step is not used up: held past the limit, it can still turn a page
    // once the step ends.
    if (!isActiveAndEnabled() || isMoving || swiped_) return;
    float dx = data.position.x - startPosition.x;
    // On a screen 1000 wide, the default limit asks for 50 units of sideways travel from the
    // press.
    if (std::abs(dx) < swipeLimit * static_cast<float>(engine::Screen::width())) return;
    swiped_ = true;
    // The content follows the finger: a drag to the left brings the next page.
    Move(dx < 0 ? Direction::Right : Direction::Left);
}

void StepScroll::OnEndDrag(engine::PointerEventData&) {
    swiped_ = false;
}

void ArrowsScroll::SetPage(std::int32_t page) {
    bool first = page <= 0;
    bool last = page >= pagesCount - 1;
    auto fade = [this](engine::Image* image, float alpha) {
        if (!image) return;
        // A faded arrow takes no taps.
        image->raycastTarget = alpha > 0;
        engine::GameObject& arrow = image->gameObject();
        // Finds the earlier fade because both tweens below name the arrow as their target. The new
        // one then reads the current opacity as its start.
        engine::Tweens::KillTweensOf(arrow);
        // The arrow's group fades it with its outline and glyph; else the picture alone.
        if (auto* group = arrow.GetComponent<engine::CanvasGroup>()) {
            // Weak references, since the arrow may be destroyed while its fade is running.
            engine::WeakRef<engine::CanvasGroup> ref(group);
            engine::Tweens::To([ref] { return ref.Get() ? ref.Get()->alpha : 0.0f; },
                               [ref](float a) {
                                   if (engine::CanvasGroup* g = ref.Get()) g->alpha = a;
                               },
                               alpha, duration)
                .SetTarget(arrow)
                .SetUpdate(true);
            return;
        }
        engine::WeakRef<engine::Image> ref(image);
        engine::Tweens::To([ref] { return ref.Get() ? ref.Get()->color.a : 0.0f; },
                           [ref](float a) {
                               if (engine::Image* i = ref.Get()) i->color.a = a;
                           },
                           alpha, duration)
            .SetTarget(arrow)
            .SetUpdate(true);
    };
    // With 3 pages, page 0 hides the left arrow, page 1 shows both and page 2 hides the right one.
    fade(left.Get(), first && !last ? 0.0f : 1.0f);
    fade(right.Get(), last ? 0.0f : 1.0f);
}

}  // namespace game
