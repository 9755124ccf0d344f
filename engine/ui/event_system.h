#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Button;
class GameObject;
class World;

/// Routes the pointer to the UI: raycasts it against the raycast targets of every canvas,
/// top-most first, and sends down, up, click, enter, exit and drag events to the handlers
/// (see pointer_handlers.h). The pointer is a finger: it enters what it goes down on, follows
/// a gesture that went down on the UI, and exits everything when it lifts; it is raycast only
/// then (a finger aiming on the play field costs nothing). The pointer goes to the UI first; the
/// world's own input (the shooter) should act only where PointerConsumedThisFrame() is false.
///
/// One per world, created on first use (the first canvas creates it) on an object named
/// "EventSystem" that is kept across scene loads.
///
/// Ordering: a frame's pointer input is processed exactly once, at the first of (a) the
/// EventSystem's own Update or (b) any query below made during that frame (from FixedUpdate,
/// Start or another component's Update). So every reader sees this frame's decision, and the
/// UI handlers (button clicks) have run before the query returns. The layout of the canvases is
/// brought up to date before a press, drag or release is raycast.
class EventSystem : public Component {
public:
    ~EventSystem() override;

    /// Pixels (logical) the held pointer must move before a drag begins.
    float dragThreshold = 6;

    /// The event system of the current world, made if it has none; none without a world.
    static EventSystem* current();
    /// The event system of `world`, made if it has none.
    static EventSystem& Get(World& world);
    /// The event system of `world` if it has one (a world without UI needs none).
    static EventSystem* Find(const World& world);

    /// A raycast target is under the pointer this frame.
    bool IsPointerOverUI();
    /// This frame's pointer input belongs to the UI: the press of the current gesture (held,
    /// or pressed or released this frame) went down on a raycast target. False with no gesture.
    bool PointerConsumedThisFrame();

    /// The top-most raycast target under a logical screen point (no events sent).
    RaycastResult Raycast(Vector2 screen) const;

    /// Presses `target` as a tap at its centre would, without raycasting: pointer down, up and
    /// click go to its handlers. False if it is inactive or nothing took the click (a button
    /// that is not interactable does not). For bots and tests.
    bool Click(GameObject& target);
    /// Click on the first active UI object, top-most canvas first, whose name is `nameOrPath`
    /// or whose path of names ends with it ("Start Window/Play"). False when none is found.
    bool Click(const std::string& nameOrPath);
    /// Active UI object by name or path as Click finds it, or none.
    GameObject* FindUiObject(const std::string& nameOrPath) const;
    /// Buttons a tap could press now: active, interactable and not covered by another element
    /// at their centre; top-most first.
    std::vector<Button*> ClickableButtons() const;

    /// Processes this frame's input if it has not been yet.
    void Process();

    void Awake() override;
    void Update() override { Process(); }
    void OnDestroy() override;

private:
    void Press(PointerEventData& data, const RaycastResult& hit);
    void Release(PointerEventData& data, const RaycastResult& hit);
    void Drag(PointerEventData& data);
    void UpdateHover(PointerEventData& data, GameObject* hovered);
    void Unlist();

    std::int64_t processedFrame_ = -1;
    std::int64_t overUiFrame_ = -1;  // the frame overUi_ was found for
    bool overUi_ = false;
    bool consumed_ = false;
    bool gesture_ = false;      // a press we saw is still held
    bool gestureOnUi_ = false;  // ... and it went down on a raycast target
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
    bool hasLastPosition_ = false;
    WeakRef<GameObject> rawPress_;
    WeakRef<GameObject> pointerPress_;
    WeakRef<GameObject> pointerDrag_;
    std::vector<WeakRef<GameObject>> hovered_;  // the hover chain, hit object first
    bool listed_ = false;
};

}  // namespace engine
