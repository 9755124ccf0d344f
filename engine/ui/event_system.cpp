/*
 * Turns each frame's pointer state into enter, exit, down, up, click and drag calls on UI objects.
 * Process does this at most once per frame, in a fixed order: hover, press, drag, release. The
 * gesture is kept between frames as weak references to the objects that took the press and the
 * drag, so one destroyed midway simply drops out. An event goes to the hit object or its nearest
 * ancestor with a fitting handler. Click sends a tap's events straight to a given object and keeps
 * them out of the gesture state.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

std::vector<EventSystem*>& Registry() {
    static std::vector<EventSystem*> systems;
    return systems;
}

GameObject* ParentOf(const GameObject* o) {
    const Transform* p = o->transform().Parent();
    return p ? &p->gameObject() : nullptr;
}

template <class I>
bool Handles(const GameObject& o) {
    for (const auto& c : o.Components()) {
        // A disabled component does not count, so FindHandler climbs past it to an ancestor.
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with an enabled handler of I.
template <class I>
GameObject* FindHandler(GameObject* o) {
    for (; o; o = ParentOf(o)) {
        if (Handles<I>(*o)) return o;
    }
    return nullptr;
}

// Calls `f` on every enabled handler of I on the object; true if there was one.
template <class I, class F>
bool Execute(GameObject* o, F&& f) {
    if (!o) return false;
    std::vector<I*> handlers;  // a handler may add or remove components
    for (const auto& c : o->Components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<I*>(c.get())) handlers.push_back(h);
    }
    for (I* h : handlers)
        f(*h);
    return !handlers.empty();
}

std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const GameObject* p = ParentOf(&o); p; p = ParentOf(p))
        path = p->name + "/" + path;
    return path;
}

bool Matches(const GameObject& o, const std::string& nameOrPath) {
    if (o.name == nameOrPath) return true;
    // Without a slash only the name can match, so the path is not built.
    if (nameOrPath.find('/') == std::string::npos) return false;
    std::string path = PathOf(o);
    // The suffix must start at a whole name: "Window/Play" matches "UI/Window/Play" but not
    // "UI/MainWindow/Play", where the character before the suffix is not a slash.
    return path == nameOrPath ||
           (path.size() > nameOrPath.size() &&
            path.compare(path.size() - nameOrPath.size(), nameOrPath.size(), nameOrPath) == 0 &&
            path[path.size() - nameOrPath.size() - 1] == '/');
}

// Depth first in drawing order below a canvas, its own nested canvases left to them.
template <class F>
void ForEachUiObject(GameObject& o, bool isCanvasRoot, F&& f) {
    // An inactive or dying object cuts off its whole subtree, not just itself.
    if (!o.activeInHierarchy() || o.IsDestroying()) return;
    if (!isCanvasRoot && o.GetComponent<Canvas>()) return;
    f(o);
    for (Transform* t : o.transform().Children())
        ForEachUiObject(t->gameObject(), false, f);
}

}  // namespace

EventSystem::~EventSystem() {
    Unlist();
}

// Runs from both OnDestroy and the destructor; the flag makes the second call do nothing.
void EventSystem::Unlist() {
    if (listed_) {
        std::erase(Registry(), this);
        listed_ = false;
    }
}

EventSystem* EventSystem::Find(const World& world) {
    for (EventSystem* e : Registry()) {
        // A system being destroyed is passed over even while still listed, so Get makes a new one
        // rather than return it.
        if (&e->gameObject().world() == &world && !e->IsDestroying() &&
            !e->gameObject().IsDestroying()) {
            return e;
        }
    }
    return nullptr;
}

EventSystem& EventSystem::Get(World& world) {
    if (EventSystem* e = Find(world)) return *e;
    GameObject* o = world.CreateObject("EventSystem");
    world.DontDestroyOnLoad(o);
    auto* system = o->AddComponent<EventSystem>();
    // Listed now: while a scene builds, its Awake waits for the build's end.
    if (!system->listed_) {
        Registry().push_back(system);
        system->listed_ = true;
    }
    return *system;
}

EventSystem* EventSystem::current() {
    World* world = World::CurrentOrNull();
    return world ? &Get(*world) : nullptr;
}

void EventSystem::Awake() {
    // Get may have listed this system already. Returning here also keeps the loop below from
    // finding this very system and warning about it.
    if (listed_) return;
    for (EventSystem* e : Registry()) {
        if (&e->gameObject().world() == &gameObject().world()) {
            Log::Warning("UI: a second EventSystem in the world is ignored");
            break;
        }
    }
    // A second system is listed too. Process ignores it while Find returns the earlier one, and it
    // takes over once that one is gone.
    Registry().push_back(this);
    listed_ = true;
}

void EventSystem::OnDestroy() {
    Unlist();
}

bool EventSystem::IsPointerOverUI() {
    Process();
    std::int64_t frame = gameObject().world().time().frameCount;
    // Process fills overUi_ only in frames where it raycasts. In the others the first query
    // raycasts here and later queries of that frame reuse the answer.
    if (overUiFrame_ != frame) {
        overUi_ = static_cast<bool>(Raycast(gameObject().world().input().pointerPosition()));
        overUiFrame_ = frame;
    }
    return overUi_;
}

bool EventSystem::PointerConsumedThisFrame() {
    Process();
    return consumed_;
}

RaycastResult EventSystem::Raycast(Vector2 screen) const {
    std::vector<Canvas*> canvases;
    Canvas::CollectTopMostFirst(gameObject().world(), canvases);
    for (Canvas* c : canvases) {
        if (RaycastResult hit = c->Raycast(screen)) return hit;
    }
    return {};
}

void EventSystem::Process() {
    World& world = gameObject().world();
    std::int64_t frame = world.time().frameCount;
    if (frame == processedFrame_) return;
    // Marked before any handler runs, so a handler that queries this system returns from Process
    // at once instead of dispatching the input again.
    processedFrame_ = frame;
    if (Find(world) != this) return;  // only the world's first event system routes input

    const Input& in = world.input();
    Vector2 pos = in.pointerPosition();
    bool pressed = in.pointerPressedThisFrame();
    bool released = in.pointerReleasedThisFrame();
    bool held = in.pointerHeld();
    // Layout groups may have moved buttons since the last LateUpdate (a screen just built).
    if (pressed || released) Canvas::UpdateAllLayouts(world);

    // A finger has no hover: the UI looks under it when it goes down, and while a gesture that
    // went down on the UI drags and lifts. A finger on the play field costs no raycast.
    bool look = pressed || (gesture_ && gestureOnUi_ && (held || released));
    RaycastResult hit;
    if (look) {
        hit = Raycast(pos);
        overUi_ = static_cast<bool>(hit);
        overUiFrame_ = frame;
    }
    PointerEventData data;
    data.position = pos;
    // The first frame has no earlier position, so the delta is zero rather than a jump from the
    // origin.
    data.delta = hasLastPosition_ ? pos - lastPosition_ : Vector2{};
    data.pointerCurrentRaycast = hit;

    // Hover comes before the press and is cleared after the release, so a tap on a button is heard
    // as enter, down, up, click, exit.
    if (look) UpdateHover(data, hit.gameObject);
    if (pressed) Press(data, hit);
    // This runs in the press frame too, but the distance from the press point is then zero, so a
    // positive threshold starts no drag.
    if (gesture_) Drag(data);
    // Taken before Release clears gesture_, so the frame in which the finger lifts still belongs
    // to the UI.
    consumed_ = gesture_ && gestureOnUi_;
    // A press and release within one frame both pass through here, Press first, so a very short
    // tap still clicks.
    if (released && gesture_) Release(data, hit);
    if (!held && !released) gesture_ = false;  // a release we never saw
    if (!held) UpdateHover(data, nullptr);     // a lifted finger is over nothing

    lastPosition_ = pos;
    hasLastPosition_ = true;
}

// Compares the old and new chains from the hit object up to its top ancestor and notifies only the
// difference. Moving from button A to its sibling B under one panel sends exit to A and enter to
// B; the panel hears nothing.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* hovered) {
    // The last test matters when the hovered object was destroyed: its reference reads null and
    // would equal an empty `hovered`, but its surviving ancestors still need their exit.
    if (!hovered_.empty() && hovered_.front().Get() == hovered && hovered) return;
    if (hovered_.empty() && !hovered) return;
    std::vector<GameObject*> now;
    for (GameObject* o = hovered; o; o = ParentOf(o))
        now.push_back(o);
    std::vector<GameObject*> before;
    for (auto& ref : hovered_) {
        if (GameObject* o = ref.Get()) before.push_back(o);
    }
    auto in = [](const std::vector<GameObject*>& list, GameObject* o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    for (GameObject* o : before) {
        if (!in(now, o)) Execute<IPointerExitHandler>(o, [&](auto& h) { h.OnPointerExit(data); });
    }
    for (GameObject* o : now) {
        if (!in(before, o))
            Execute<IPointerEnterHandler>(o, [&](auto& h) { h.OnPointerEnter(data); });
    }
    hovered_.clear();
    for (GameObject* o : now)
        hovered_.emplace_back(o);
}

void EventSystem::Press(PointerEventData& data, const RaycastResult& hit) {
    if (gesture_) {
        // A new press before the old one's release: end the old one without a click.
        if (GameObject* old = pointerPress_.Get()) {
            Execute<IPointerUpHandler>(old, [&](auto& h) { h.OnPointerUp(data); });
        }
        if (GameObject* drag = pointerDrag_.Get(); drag && dragging_) {
            Execute<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(data); });
        }
    }
    gesture_ = true;
    gestureOnUi_ = static_cast<bool>(hit);
    dragging_ = false;
    eligibleForClick_ = true;
    pressPosition_ = data.position;
    data.pressPosition = data.position;
    data.rawPointerPress = hit.gameObject;
    data.eligibleForClick = true;
    rawPress_.Reset(hit.gameObject);

    GameObject* down = FindHandler<IPointerDownHandler>(hit.gameObject);
    // An element with only a click handler takes the press as well, because Release clicks only
    // the element stored here. If a child handles down but not click, it takes the press, and a
    // click handler above it gets no click.
    GameObject* press = down ? down : FindHandler<IPointerClickHandler>(hit.gameObject);
    // Searched separately from the press, so a button inside a draggable area can take the press
    // while the area is ready to take the drag.
    GameObject* drag = FindHandler<IDragHandler>(hit.gameObject);
    data.pointerPress = press;
    data.pointerDrag = drag;
    pointerPress_.Reset(press);
    pointerDrag_.Reset(drag);
    if (down) Execute<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(data); });
    if (drag) {
        Execute<IInitializePotentialDragHandler>(
            drag, [&](auto& h) { h.OnInitializePotentialDrag(data); });
    }
}

void EventSystem::Drag(PointerEventData& data) {
    GameObject* drag = pointerDrag_.Get();
    if (!drag) return;
    data.pressPosition = pressPosition_;
    data.rawPointerPress = rawPress_.Get();
    data.pointerPress = pointerPress_.Get();
    data.pointerDrag = drag;
    data.eligibleForClick = eligibleForClick_;
    // With the default threshold of 6, a press at (100, 100) is no drag at (103, 104), a distance
    // of 5, but becomes one at (106, 100). Once begun it lasts until the gesture ends, even if the
    // pointer comes back.
    if (!dragging_ && Vector2::Distance(data.position, pressPosition_) >= dragThreshold) {
        dragging_ = true;
        data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(data); });
        // Another element took the gesture: the pressed one lets go and gets no click.
        if (GameObject* press = pointerPress_.Get(); press != drag) {
            if (press) Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data); });
            // Also reached when there is no press element. An element that took both the press and
            // the drag skips this block and can still be clicked on release.
            eligibleForClick_ = false;
            data.eligibleForClick = false;
            pointerPress_.Reset();
            data.pointerPress = nullptr;
        }
    }
    data.dragging = dragging_;
    // A finger held still sends no OnDrag. The frame that begins a drag can send both OnBeginDrag
    // and OnDrag.
    if (dragging_ && data.delta.SqrMagnitude() > 0) {
        Execute<IDragHandler>(drag, [&](auto& h) { h.OnDrag(data); });
    }
}

void EventSystem::Release(PointerEventData& data, const RaycastResult& hit) {
    GameObject* press = pointerPress_.Get();
    GameObject* drag = pointerDrag_.Get();
    data.pressPosition = pressPosition_;
    data.rawPointerPress = rawPress_.Get();
    data.pointerPress = press;
    data.pointerDrag = drag;
    data.dragging = dragging_;
    data.eligibleForClick = eligibleForClick_;
    // The pressed element gets its up wherever the finger lifts; only the click depends on what is
    // under it.
    if (press) Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data); });
    // A click needs the release over the same element that took the press.
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit.gameObject);
    if (press && press == clickTarget && eligibleForClick_) {
        Execute<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(data); });
    }
    if (drag && dragging_) Execute<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(data); });
    // The gesture state is cleared last, after the up, click and end-drag handlers have run.
    gesture_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
    pointerPress_.Reset();
    pointerDrag_.Reset();
    rawPress_.Reset();
}

bool EventSystem::Click(GameObject& target) {
    if (!target.activeInHierarchy() || target.IsDestroying()) return false;
    // The frame's real input is dispatched first, so it cannot run in the middle of this tap or be
    // triggered by a query from its handlers.
    Process();
    Canvas::UpdateAllLayouts(gameObject().world());
    PointerEventData data;
    if (auto* rt = target.GetComponent<RectTransform>()) {
        data.position = rt->ScreenCenter();
    } else {
        data.position = gameObject().world().input().pointerPosition();
    }
    data.pressPosition = data.position;
    // The hit is filled in by hand, so an element covering the target does not stop the tap. The
    // graphic may be null.
    data.pointerCurrentRaycast = {&target, target.GetComponent<Graphic>()};
    data.rawPointerPress = &target;
    data.eligibleForClick = true;
    GameObject* down = FindHandler<IPointerDownHandler>(&target);
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(&target);
    GameObject* press = down ? down : clickTarget;
    data.pointerPress = press;
    if (down) Execute<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(data); });
    if (press) Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data); });
    // The same rule as in Release: the click goes through only if the element that took the press
    // is also the nearest click handler.
    if (!clickTarget || clickTarget != press) return false;
    // Checked here because Execute returns true whenever an enabled handler exists, whatever that
    // handler does with the click.
    if (auto* b = clickTarget->GetComponent<Button>(); b && !b->IsInteractable()) return false;
    return Execute<IPointerClickHandler>(clickTarget, [&](auto& h) { h.OnPointerClick(data); });
}

GameObject* EventSystem::FindUiObject(const std::string& nameOrPath) const {
    std::vector<Canvas*> canvases;
    Canvas::CollectTopMostFirst(gameObject().world(), canvases);
    GameObject* found = nullptr;
    for (Canvas* c : canvases) {
        ForEachUiObject(c->gameObject(), true, [&](GameObject& o) {
            // The walk cannot be stopped early, so the first match is kept and later ones are
            // passed over. A parent is therefore found before a child of the same name.
            if (!found && Matches(o, nameOrPath)) found = &o;
        });
        if (found) break;
    }
    return found;
}

bool EventSystem::Click(const std::string& nameOrPath) {
    GameObject* o = FindUiObject(nameOrPath);
    return o && Click(*o);
}

std::vector<Button*> EventSystem::ClickableButtons() const {
    std::vector<Canvas*> canvases;
    Canvas::CollectTopMostFirst(gameObject().world(), canvases);
    std::vector<Button*> out;
    for (Canvas* c : canvases) {
        std::vector<Button*> inCanvas;
        ForEachUiObject(c->gameObject(), true, [&](GameObject& o) {
            for (Button* b : o.GetComponents<Button>()) {
                // The walk has already left out inactive objects, so the component's own flag is
                // enough here.
                if (b->enabled() && b->IsInteractable()) inCanvas.push_back(b);
            }
        });
        // Drawn later is on top.
        for (auto it = inCanvas.rbegin(); it != inCanvas.rend(); ++it) {
            Button* b = *it;
            auto* rt = b->gameObject().GetComponent<RectTransform>();
            if (!rt) continue;
            RaycastResult hit = Raycast(rt->ScreenCenter());
            // The hit may be an element inside the button, such as its label; that counts because
            // the handler search climbs from it towards the button.
            if (hit && hit.gameObject->transform().IsChildOf(&b->transform())) out.push_back(b);
        }
    }
    return out;
}

}  // namespace engine
