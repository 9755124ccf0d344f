#pragma once
// Shared by the UI tests: a world with a 1080 x 1920 canvas on the 540 x 960 screen, pointer
// input fed the way the runner feeds it, and a draw context that records what is drawn.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/draw_context.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::testing_ui {

/// Records primitives in world units; the mapping is the real backend's for the default view
/// (60 pixels per unit, the screen centre at the origin).
class RecordingContext : public DrawContext {
public:
    struct Quad {
        std::string sprite;
        Vector2 corners[4];
        Color color;
    };
    struct Strip {
        std::string sprite;
        std::vector<StripVertex> vertices;
    };
    struct Text {
        std::string text;
        Vector2 position;
        float lineHeight;
        float rotation;
        Color color;
    };
    std::vector<Quad> quads;
    std::vector<Strip> strips;
    std::vector<Text> texts;
    std::vector<std::string> order;  // sprite name or text of every primitive, in order
    float aspect = 1;

    float PixelsPerUnit() const override { return 60; }
    Vector2 ScreenToWorld(Vector2 s) const override { return {(s.x - 270) / 60, (480 - s.y) / 60}; }
    void DrawQuad(const Sprite& sprite, const Vector2 (&c)[4], Color color) override {
        quads.push_back({sprite.name, {c[0], c[1], c[2], c[3]}, color});
        order.push_back(sprite.name);
    }
    void DrawStrip(const Sprite& sprite, std::span<const StripVertex> pairs) override {
        strips.push_back({sprite.name, {pairs.begin(), pairs.end()}});
        order.push_back(sprite.name.empty() ? "<plain>" : sprite.name);
    }
    void DrawText(const TextRun& run) override {
        texts.push_back(
            {std::string(run.text), run.position, run.lineHeight, run.rotation, run.color});
        order.push_back(std::string(run.text));
    }
    float Aspect(const Sprite&) override { return aspect; }

    /// World back to canvas units (1080 x 1920, y up) for assertions.
    static Vector2 ToCanvas(Vector2 w) { return {(w.x * 60 + 270) * 2, (w.y * 60 + 480) * 2}; }
};

struct UiFixture : ::testing::Test {
    World world;
    Canvas* canvas = nullptr;

    void SetUp() override {
        Screen::SetSize(540, 960);
        canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
    }

    /// A rectangle under `parent` (the canvas when null), centre-anchored unless told.
    RectTransform* Rect(const std::string& name, Vector2 position, Vector2 size,
                        Transform* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent ? parent : &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }
    Image* AddImage(const std::string& name, Vector2 position, Vector2 size,
                    Transform* parent = nullptr) {
        return Rect(name, position, size, parent)->gameObject().AddComponent<Image>();
    }
    /// A button with an image, counting its clicks.
    Button* AddButton(const std::string& name, Vector2 position, Vector2 size, int* clicks,
                      Transform* parent = nullptr) {
        Image* image = AddImage(name, position, size, parent);
        auto* b = image->gameObject().AddComponent<Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60);
    }
    // Pointer positions are logical screen pixels; canvas point (x, y) is (x / 2, 960 - y / 2).
    static Vector2 ToScreen(Vector2 canvasPoint) {
        return {canvasPoint.x / 2, 960 - canvasPoint.y / 2};
    }
    void Press(Vector2 screen) {
        world.input().PointerDown(screen);
        Frame();
    }
    void Move(Vector2 screen) {
        world.input().PointerMove(screen);
        Frame();
    }
    void Release(Vector2 screen) {
        world.input().PointerUp(screen);
        Frame();
    }
    void Tap(Vector2 screen) {
        Press(screen);
        Release(screen);
    }
    RecordingContext Draw() {
        RecordingContext ctx;
        std::vector<Renderer*> list;
        Renderer::CollectDrawList(world, list);
        for (Renderer* r : list)
            r->Draw(ctx);
        return ctx;
    }
};

}  // namespace engine::testing_ui
