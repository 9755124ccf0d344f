#pragma once
// Private to engine/render: SDL types.

#include <cstdint>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/draw_context.h"
#include "engine/render/render_backend.h"
#include "engine/render/shelf_packer.h"

namespace engine {

class Renderer;
class TextCache;
class World;

/// Draws a world through an SDL renderer: the camera's mapping, one shared atlas (built-in
/// pictures at several sizes plus text lines) and geometry batched by texture, so a frame of
/// built-in sprites and text is one geometry call.
class SdlCanvas final : public DrawContext {
public:
    /// The atlas's pixels before they go to the GPU: its clear colour and every built-in
    /// picture, in the order the atlas places them. Made on any thread.
    struct AtlasPixels {
        std::vector<std::uint32_t> clear;
        std::vector<std::vector<std::uint32_t>> pictures;
    };
    static AtlasPixels PaintAtlas();

    /// `width` × `height` is the logical size the renderer draws at. `painted`, when valid,
    /// brings PaintAtlas() done elsewhere (a window paints while it opens).
    SdlCanvas(SDL_Renderer* renderer, int width, int height, std::future<AtlasPixels> painted = {});
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void DrawWorld(World& world);
    /// Keeps what the leading renderers drew in a texture while their geometry stays the same
    /// (the background, the path's band), and copies it in instead of filling it again; with
    /// the software renderer, the parts of a keepsPicture renderer (a UI canvas) that stay the
    /// same are kept in a picture of their own too. Only where the renderer draws one texel
    /// per logical pixel; off by default.
    void SetStaticLayerCache(bool on) { layerCache_ = on; }
    /// Draws a built-in picture that keeps being drawn in one colour from a copy painted in
    /// that colour, so that the software renderer has no colour to apply per pixel. Only with
    /// a software renderer (a GPU applies colours for nothing); off by default.
    void SetTintCache(bool on);
    /// The layer's texture lost its contents (a render device reset): it is made again.
    void DropStaticLayer() { layerRenderers_ = 0; }
    /// Output pixels per logical pixel (a scaled window); picks sharper detail levels.
    void SetPixelScale(float scale) { pixelScale_ = scale > 0 ? scale : 1; }
    const RenderStats& Stats() const { return stats_; }
    std::size_t CachedTextLines() const;

    float PixelsPerUnit() const override { return pixelsPerUnit_ * pixelScale_; }
    Vector2 ScreenToWorld(Vector2 screen) const override;
    void DrawQuad(const Sprite& sprite, const Vector2 (&corners)[4], Color color) override;
    void DrawStrip(const Sprite& sprite, std::span<const StripVertex> pairs) override;
    void DrawText(const TextRun& run) override;
    float Aspect(const Sprite& sprite) override;

private:
    struct Level {
        int size;  // pixels across
        float u0, v0, u1, v1;
        int painted = -1;  // its pixels in pictureData_, for tinted copies
    };
    struct Picture {
        SDL_Texture* texture = nullptr;  // null: unknown name, draws nothing
        bool owned = false;              // a loaded file with its own texture
        std::vector<Level> levels;       // smallest first
        float aspect = 1;                // width / height
    };

    void BuildAtlas(AtlasPixels painted);
    const Picture* Resolve(const std::string& name);
    const Level& PickLevel(const Picture& p, float pixelsAcross) const;
    Vector2 ToScreen(Vector2 world) const;
    void Use(SDL_Texture* texture);
    void Flush();
    void Push(Vector2 screen, SDL_Color color, float u, float v);
    void PushQuadIndices(int first);
    void TextPass(const TextRun& run, bool outline);

    // Static layer: each renderer's batches are captured, the leading renderers whose
    // geometry matches the kept layer are copied from it, the rest is submitted after.
    struct Batch {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        bool copy = false;  // a kept picture copied in: `rect` of `texture`
        SDL_Rect rect{};
        std::uint64_t generation = 0;  // which picture the texture held
    };
    struct Capture {
        std::vector<Batch> batches;  // the first `count` are this capture's
        std::size_t count = 0;
        std::vector<const Renderer*> renderers;
        std::vector<std::size_t> ends;  // renderer i's batches end at ends[i]
        SDL_Color background{};
        void Reset() {
            count = 0;
            renderers.clear();
            ends.clear();
        }
    };
    bool LayerUsable();
    void Submit(const Capture& c, std::size_t from, std::size_t to);
    void FinishCapture();
    void AbandonCapture();
    /// Leading renderers of `a` and `b` that drew the same geometry.
    static std::size_t SamePrefix(const Capture& a, const Capture& b, std::size_t limit);

    // Tinted copies of built-in pictures, in a texture of their own.
    const Level* Tinted(const Level& level, SDL_Color colour);
    void StartTints();

    // Kept pictures (Renderer::keepsPicture). While such a renderer draws, each call is one
    // piece; the pieces drawn alike for a while go into a picture of their own that is copied
    // in as one, and the rest is drawn over it as usual. A piece under one drawn live is drawn
    // live too, so the order of everything that overlaps stays as drawn.
    struct Piece {
        SDL_Texture* texture = nullptr;
        int firstVertex = 0, endVertex = 0, firstIndex = 0, endIndex = 0;
        std::uint64_t hash = 0;
        SDL_FRect box{};
        int frames = 0;  // frames in a row it was drawn alike
        bool live = true;
    };
    struct Seen {
        std::uint64_t hash;
        int frames;
    };
    struct KeptPicture {
        std::vector<Seen> seen;            // last frame's pieces, by hash
        std::vector<std::uint64_t> holds;  // the pieces in the picture, in drawing order
        SDL_Rect box{};
        SDL_Texture* target = nullptr;  // drawn into: colours come out multiplied by alpha
        SDL_Texture* shown = nullptr;   // copied in: plain colours and alpha
        std::uint64_t generation = 0;
        std::uint64_t lastFrame = 0;
        bool valid = false;
    };
    struct PieceScope;
    void DrawKeeping(const Renderer& r);
    void SpillPieces();
    void EmitCopy(SDL_Texture* texture, const SDL_Rect& box, std::uint64_t generation);
    bool MakePicture(KeptPicture& k, const std::vector<std::uint64_t>& holds);
    void ForgetPictures();
    void DropUnusedPictures();

    SDL_Renderer* renderer_;
    int width_;
    int height_;
    float pixelScale_ = 1;
    SDL_Texture* atlas_ = nullptr;
    std::unique_ptr<TextCache> text_;
    std::unordered_map<std::string, Picture> pictures_;
    float whiteU_ = 0, whiteV_ = 0;  // a texel of plain white in the atlas

    // View of the frame being drawn.
    Vector2 viewCentre_;
    float pixelsPerUnit_ = 60;  // logical pixels per world unit

    // Batch being built; storage is kept across frames.
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Renderer*> drawList_;
    std::uint64_t frame_ = 0;
    RenderStats stats_;
    bool warnedNoFont_ = false;

    bool layerCache_ = false;
    bool capturing_ = false;
    Capture frameCapture_;            // this frame
    Capture previousFrame_;           // the last frame
    Capture layerCapture_;            // what the layer texture holds
    std::size_t layerRenderers_ = 0;  // 0: the layer holds nothing usable
    SDL_Texture* layer_ = nullptr;

    bool software_ = false;  // SDL's software renderer: pixels cost the CPU
    bool tinting_ = false;
    bool tintsFull_ = false;  // no room left: the copies start afresh next frame
    SDL_Texture* tints_ = nullptr;
    ShelfPacker tintPacker_;
    std::vector<std::vector<std::uint32_t>> pictureData_;
    // By picture level and colour (RGBA): the copy, and the frame it was last asked for.
    struct Tint {
        Level level{};
        bool made = false;
        std::uint64_t lastAsked = 0;
    };
    std::unordered_map<std::uint64_t, Tint> tinted_;
    std::vector<std::uint32_t> tintPixels_;
    int tintsThisFrame_ = 0;

    bool keeping_ = false;    // kept pictures this frame
    bool recording_ = false;  // a keepsPicture renderer is drawing: calls become pieces
    bool pieceOpen_ = false;  // inside one of its calls
    std::vector<Piece> pieces_;
    std::vector<SDL_Vertex> recordedVertices_;
    std::vector<int> recordedIndices_;
    std::vector<SDL_FRect> liveBoxes_;
    std::vector<std::uint64_t> holds_;
    std::vector<std::uint32_t> readback_;
    std::unordered_map<const Renderer*, KeptPicture> kept_;
};

}  // namespace engine
