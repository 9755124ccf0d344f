/*
 * Turns a world's visible renderers into batches of textured triangles for SDL. DrawWorld sets the
 * view and runs each renderer's Draw, which calls back into DrawQuad, DrawStrip and DrawText;
 * these choose a texture with Use, push vertices, and Flush sends the batch or stores it in a
 * capture. A captured frame is compared with earlier ones, so that an unchanged run of renderers
 * at the back comes from one layer texture. On a software renderer, settled pieces of some
 * renderers are also kept as pictures. Built-in pictures and text share one atlas, so pending
 * geometry must go out before a text page is reused.
 */
#include "engine/render/sdl/sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL2/SDL_image.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl/font_library.h"
#include "engine/render/sdl/text_cache.h"
#include "engine/render/shelf_packer.h"
#include "engine/render/sprite_painter.h"

namespace engine {

namespace {

constexpr int kAtlasSize = 2048;
// Built-in pictures at these sizes: the one drawn is never more than twice the size it shows
// at, which keeps edges smooth without mipmaps.
constexpr int kLevels[] = {16, 32, 64, 128, 256};
// Clear border on each side of a picture, because linear filtering reads neighbouring texels: a 16
// pixel picture takes a 20 by 20 slot.
constexpr int kPicturePad = 2;
// White with zero alpha: filtering at a picture's edge then fades it out without pulling its
// colour towards black.
constexpr std::uint32_t kClearWhite = 0x00ffffff;
// Half the height of the view in world units when the world has no main camera.
constexpr float kDefaultOrthographicSize = 8;
constexpr int kMaxPieces = 64;       // repeats of a picture within one strip quad
constexpr int kTintSize = 1024;      // the tinted copies' texture, pixels across
constexpr int kLargestTinted = 128;  // larger detail levels are drawn in colour as before
constexpr int kTintsPerFrame = 8;    // copies painted in one frame, at most

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Font sizes are snapped so that an animated scale does not fill the cache with every size.
int QuantisePoints(float points) {
    // Up to 40 every whole size is kept, above that multiples of 4, above 96 multiples of 8. So 42
    // becomes 44, and 98 becomes 100 in the first step and 104 in the second.
    int p = static_cast<int>(std::lround(points));
    if (p > 40) p = (p + 2) / 4 * 4;
    if (p > 96) p = (p + 4) / 8 * 8;
    return std::clamp(p, 4, 192);
}

// A piece drawn alike this many frames in a row goes into its renderer's kept picture; an
// element that changes every few frames stays live instead of making the picture again.
constexpr int kSettleFrames = 10;
// Fewer vertices than this are not worth a picture of their own.
constexpr std::size_t kWorthAPicture = 64;

// FNV-style hash over whole 32-bit words. It covers texture, positions, colours, texture
// coordinates and indices, so a piece that moves by a fraction of a pixel or changes colour counts
// as a new one.
std::uint64_t HashPiece(const SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                        const int* indices, int indexCount, int firstVertex) {
    std::uint64_t h = 1469598103934665603ull ^ reinterpret_cast<std::uintptr_t>(texture);
    auto mix = [&h](std::uint32_t w) { h = (h ^ w) * 1099511628211ull; };
    for (int i = 0; i < count; ++i) {
        std::uint32_t words[5];
        // Two floats, four colour bytes and two more floats fill the 20 bytes exactly; padding
        // would put undefined bytes into the hash.
        static_assert(sizeof(SDL_Vertex) == sizeof(words));
        std::memcpy(words, &vertices[i], sizeof words);
        for (std::uint32_t w : words)
            mix(w);
    }
    // Indices are taken relative to the piece's first vertex, so the same piece hashes alike
    // wherever it lands in the buffer: index 42 of a piece that starts at 40 is mixed in as 2.
    for (int i = 0; i < indexCount; ++i)
        mix(static_cast<std::uint32_t>(indices[i] - firstVertex));
    return h;
}

bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    // A pixel of slack: edges that share a pixel count as overlapping.
    return a.x <= b.x + b.w + 1 && b.x <= a.x + a.w + 1 && a.y <= b.y + b.h + 1 &&
           b.y <= a.y + a.h + 1;
}

// The name becomes part of a path below the sprites folder, so it may not be empty, start at the
// root, use backslashes or contain two dots in a row. "ui/heart" passes; "a..b" is refused along
// with real parent steps.
bool SafeAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    return name.find("..") == std::string::npos;
}

}  // namespace

// A valid future carries atlas pixels painted ahead of time, and get() waits for them if they are
// not ready. Without one, the painting happens here.
SdlCanvas::SdlCanvas(SDL_Renderer* renderer, int width, int height,
                     std::future<AtlasPixels> painted)
    : renderer_(renderer), width_(std::max(1, width)), height_(std::max(1, height)) {
    SDL_RendererInfo info{};
    software_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    BuildAtlas(painted.valid() ? painted.get() : PaintAtlas());
}

// Produces pixels only and needs no renderer. The order, largest size first and then by name, is a
// contract with BuildAtlas, which matches pictures to names purely by position.
SdlCanvas::AtlasPixels SdlCanvas::PaintAtlas() {
    AtlasPixels out;
    out.clear.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, kClearWhite);
    for (int li = static_cast<int>(std::size(kLevels)) - 1; li >= 0; --li) {
        for (std::string_view name : SpritePainter::Names())
            out.pictures.push_back(SpritePainter::Paint(name, kLevels[li]));
    }
    return out;
}

SdlCanvas::~SdlCanvas() {
    for (auto& [name, p] : pictures_) {
        // Built-in pictures all point at the shared atlas, which is destroyed once below; only
        // pictures loaded from files own their texture.
        if (p.owned && p.texture) SDL_DestroyTexture(p.texture);
    }
    ForgetPictures();
    // The text cache was given the atlas texture, so it goes before the atlas does.
    text_.reset();
    if (atlas_) SDL_DestroyTexture(atlas_);
    if (layer_) SDL_DestroyTexture(layer_);
    if (tints_) SDL_DestroyTexture(tints_);
}

// Stays off on a GPU renderer even when asked for; quads then carry their colour in the vertices.
void SdlCanvas::SetTintCache(bool on) {
    tinting_ = on && software_;
}

// Must run before anything is drawn in a frame. When the texture fills up in mid-frame, tintsFull_
// only stops new copies; those already made stay in use until this call empties the lot.
void SdlCanvas::StartTints() {
    tintsThisFrame_ = 0;
    if (!tintsFull_) return;
    // Between frames: nothing drawn still points into the texture being repainted, but the
    // layer and the kept pictures may show copies whose places are taken.
    tintsFull_ = false;
    tinted_.clear();
    tintPacker_.Reset();
    // With no layer renderers, FinishCapture cannot reuse the old layer. Pieces also lose their
    // frame counts, because the same vertices could now point at a different copy in the repainted
    // texture.
    layerRenderers_ = 0;
    for (auto& [renderer, k] : kept_) {
        k.valid = false;
        k.seen.clear();
    }
}

// Returns a copy of a built-in picture with the colour already multiplied in, or nullptr when the
// caller should draw the plain picture with coloured vertices. Refusals are normal: the picture
// has no stored pixels, is too large, its colour is new, the frame's quota is used up, or the
// texture is full.
const SdlCanvas::Level* SdlCanvas::Tinted(const Level& level, SDL_Color colour) {
    if (level.painted < 0 || level.size > kLargestTinted) return nullptr;
    std::uint32_t rgba = (std::uint32_t{colour.r} << 24) | (std::uint32_t{colour.g} << 16) |
                         (std::uint32_t{colour.b} << 8) | colour.a;
    // The picture's index sits in the upper 32 bits and the colour in the lower 32, so each pair
    // of picture and colour has its own key.
    std::uint64_t key = (static_cast<std::uint64_t>(level.painted) << 32) | rgba;
    // Colours that come and go (fades) would fill the table: start afresh now and then.
    if (tinted_.size() >= 4096) tintsFull_ = true;
    // The entry is made even when no copy follows, to remember the asking. Zero means never asked;
    // a request in frame 7 counts for one in frame 7 or 8, but not in frame 9.
    Tint& t = tinted_[key];
    // A colour seen only once (a fade on its way) is not worth a copy.
    bool askedBefore = t.lastAsked + 1 >= frame_ && t.lastAsked != 0;
    t.lastAsked = frame_;
    if (t.made) return &t.level;
    if (!askedBefore || tintsFull_ || tintsThisFrame_ >= kTintsPerFrame) return nullptr;
    if (!tints_) {
        tints_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                   kTintSize, kTintSize);
        // Switching tinting off here keeps a failed creation from being tried again for every
        // coloured quad.
        if (!tints_) {
            tinting_ = false;
            return nullptr;
        }
        SDL_SetTextureBlendMode(tints_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tints_, SDL_ScaleModeLinear);
        std::vector<std::uint32_t> clear(static_cast<std::size_t>(kTintSize) * kTintSize,
                                         kClearWhite);
        // A new texture's contents are undefined, and the padding around the copies is never
        // written later, so the whole of it is cleared now.
        SDL_UpdateTexture(tints_, nullptr, clear.data(), kTintSize * 4);
        tintPacker_ = ShelfPacker(PixelRect{0, 0, kTintSize, kTintSize});
    }
    int size = level.size;
    auto slot = tintPacker_.Allocate(size + 2 * kPicturePad, size + 2 * kPicturePad);
    // No room left: this quad is drawn with coloured vertices, and StartTints empties the texture
    // before the next frame.
    if (!slot) {
        tintsFull_ = true;
        return nullptr;
    }
    // As the renderer applies a colour: each channel times the colour's, over 255.
    const std::vector<std::uint32_t>& from = pictureData_[static_cast<std::size_t>(level.painted)];
    tintPixels_.resize(from.size());
    // Adding 127 rounds to nearest: 200 times 128 gives 25727 / 255 = 100. A multiplier of 255
    // leaves the channel unchanged.
    auto times = [](std::uint32_t c, std::uint32_t m) { return (c * m + 127) / 255; };
    for (std::size_t i = 0; i < from.size(); ++i) {
        std::uint32_t px = from[i];
        tintPixels_[i] = (times(px >> 24, colour.a) << 24) |
                         (times((px >> 16) & 0xff, colour.r) << 16) |
                         (times((px >> 8) & 0xff, colour.g) << 8) | times(px & 0xff, colour.b);
    }
    SDL_Rect dst{slot->x + kPicturePad, slot->y + kPicturePad, size, size};
    if (SDL_UpdateTexture(tints_, &dst, tintPixels_.data(), size * 4) != 0) return nullptr;
    const float inv = 1.0f / kTintSize;
    float x = static_cast<float>(dst.x), y = static_cast<float>(dst.y);
    float s = static_cast<float>(size);
    // The coordinates are fractions of the tint texture, not of the atlas, so the caller has to
    // switch texture together with the level.
    t.level = Level{size, x * inv, y * inv, (x + s) * inv, (y + s) * inv, level.painted};
    t.made = true;
    ++tintsThisFrame_;
    return &t.level;
}

std::size_t SdlCanvas::CachedTextLines() const {
    return text_ ? text_->Size() : 0;
}

// Uploads the painted pictures, records where each size landed, and hands the lower half of the
// atlas to the text cache.
void SdlCanvas::BuildAtlas(AtlasPixels painted) {
    atlas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                               kAtlasSize, kAtlasSize);
    // Without an atlas no built-in picture is registered and text_ stays null: sprite names are
    // then looked up as files, and DrawText warns once and draws nothing.
    if (!atlas_) {
        Log::Error(Format("Render: cannot create the sprite atlas: {0}", SDL_GetError()));
        return;
    }
    SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeLinear);
    SDL_UpdateTexture(atlas_, nullptr, painted.clear.data(), kAtlasSize * 4);
    painted.clear = {};
    std::size_t next = 0;  // the pictures come in this loop's order
    // Top half: built-in pictures, largest first so the shelves stay tidy. Bottom half: text.
    ShelfPacker packer(PixelRect{0, 0, kAtlasSize, kAtlasSize / 2});
    const float inv = 1.0f / kAtlasSize;
    for (int li = static_cast<int>(std::size(kLevels)) - 1; li >= 0; --li) {
        int size = kLevels[li];
        for (std::string_view name : SpritePainter::Names()) {
            const std::vector<std::uint32_t>& pixels = painted.pictures[next++];
            auto slot = packer.Allocate(size + 2 * kPicturePad, size + 2 * kPicturePad);
            // The counter has already moved past this picture, so one that finds no room does not
            // shift the names of those after it.
            if (!slot) {
                Log::Error("Render: sprite atlas is full");
                continue;
            }
            SDL_Rect dst{slot->x + kPicturePad, slot->y + kPicturePad, size, size};
            SDL_UpdateTexture(atlas_, &dst, pixels.data(), size * 4);
            Picture& p = pictures_[std::string(name)];
            p.texture = atlas_;
            float x = static_cast<float>(dst.x), y = static_cast<float>(dst.y);
            float s = static_cast<float>(size);
            // Sizes arrive largest first, so inserting at the front leaves the levels in ascending
            // order, which PickLevel relies on. The last field is the index into pictureData_ that
            // Tinted reads its source pixels from.
            p.levels.insert(p.levels.begin(), Level{size, x * inv, y * inv, (x + s) * inv,
                                                    (y + s) * inv, static_cast<int>(next - 1)});
            // Plain strips sample the centre of the smallest square. They can then share a batch
            // with atlas pictures and text, and filtering there stays clear of the picture's
            // edges.
            if (name == "square" && size == kLevels[0]) {
                whiteU_ = (x + s / 2) * inv;
                whiteV_ = (y + s / 2) * inv;
            }
        }
    }
    // The pixels are kept in memory after the upload as the source for tinted copies.
    pictureData_ = std::move(painted.pictures);
    int half = kAtlasSize / 2;
    // Two pages of 1024 by 1024, side by side in the lower half; when one is reused, the other can
    // keep its lines.
    text_ = std::make_unique<TextCache>(
        atlas_, std::vector<PixelRect>{{0, half, half, half}, {half, half, half, half}});
}

// Finds a picture by name, loading it from a file on first use. An entry without a texture records
// an earlier failure, so the disk is not searched again every frame.
const SdlCanvas::Picture* SdlCanvas::Resolve(const std::string& name) {
    if (auto it = pictures_.find(name); it != pictures_.end()) {
        return it->second.texture ? &it->second : nullptr;
    }
    Picture& p = pictures_[name];  // also remembers a failure, so the log line comes once
    std::string path = SafeAssetName(name) ? Assets::Resolve("sprites/" + name + ".png") : "";
    if (path.empty()) {
        Log::Warning(Format("Render: no sprite \"{0}\"", name));
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::Warning(Format("Render: cannot load {0}: {1}", path, IMG_GetError()));
        return nullptr;
    }
    p.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!p.texture) {
        Log::Warning(Format("Render: cannot upload {0}: {1}", path, SDL_GetError()));
        return nullptr;
    }
    p.owned = true;
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    // A file has a single level that spans its whole texture, so it is drawn from full size
    // however small it appears.
    p.levels = {Level{std::max(w, h), 0, 0, 1, 1}};
    p.aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1;
    return &p;
}

// Width over height, loading the picture if need be; 1 for an empty sprite or one that cannot be
// loaded.
float SdlCanvas::Aspect(const Sprite& sprite) {
    const Picture* p = sprite ? Resolve(sprite.name) : nullptr;
    return p ? p->aspect : 1;
}

// Takes the smallest level that need not be enlarged: 40 pixels across picks 64, and anything
// above 256 picks 256. The levels must be ascending and not empty, which holds for every picture
// Resolve returns.
const SdlCanvas::Level& SdlCanvas::PickLevel(const Picture& p, float pixelsAcross) const {
    for (const Level& l : p.levels) {
        if (static_cast<float>(l.size) >= pixelsAcross) return l;
    }
    return p.levels.back();
}

// World y points up and screen y down, hence the minus. At 800 by 600 with 50 pixels per unit and
// the view centred on the origin, world (1, 2) lands on (450, 200).
Vector2 SdlCanvas::ToScreen(Vector2 world) const {
    return {0.5f * static_cast<float>(width_) + (world.x - viewCentre_.x) * pixelsPerUnit_,
            0.5f * static_cast<float>(height_) - (world.y - viewCentre_.y) * pixelsPerUnit_};
}

// The inverse of ToScreen, using the view set by the latest DrawWorld.
Vector2 SdlCanvas::ScreenToWorld(Vector2 screen) const {
    return {viewCentre_.x + (screen.x - 0.5f * static_cast<float>(width_)) / pixelsPerUnit_,
            viewCentre_.y + (0.5f * static_cast<float>(height_) - screen.y) / pixelsPerUnit_};
}

// Call this before reading vertices_.size() or pushing anything: a change of texture flushes,
// which empties the buffers and would leave an earlier first index pointing at nothing.
void SdlCanvas::Use(SDL_Texture* texture) {
    // Recorded pieces each remember their texture; they are batched when they go out.
    if (recording_) {
        batchTexture_ = texture;
        return;
    }
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
}

// Ends the current batch. During a capture it is stored instead of drawn, so that FinishCapture
// can compare the frame before deciding what to draw.
void SdlCanvas::Flush() {
    if (capturing_) {
        if (!indices_.empty()) {
            Capture& c = frameCapture_;
            // Slots past count are left over from earlier frames and reused with their memory, so
            // every field that matters for this kind of batch is set again.
            if (c.count == c.batches.size()) c.batches.emplace_back();
            Batch& b = c.batches[c.count++];
            b.copy = false;
            b.texture = batchTexture_;
            b.vertices.assign(vertices_.begin(), vertices_.end());
            b.indices.assign(indices_.begin(), indices_.end());
        }
        vertices_.clear();
        indices_.clear();
        return;
    }
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++stats_.drawCalls;
        stats_.vertices += static_cast<int>(vertices_.size());
    }
    vertices_.clear();
    indices_.clear();
}

void SdlCanvas::Push(Vector2 screen, SDL_Color color, float u, float v) {
    vertices_.push_back(SDL_Vertex{{screen.x, screen.y}, color, {u, v}});
}

// Two triangles, 0-1-2 and 0-2-3, from four vertices pushed in order around the quad, starting at
// first.
void SdlCanvas::PushQuadIndices(int first) {
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// One frame from start to end. Clearing, view set-up and tint upkeep come first because the draw
// calls depend on them; kept pictures of renderers that did not draw are dropped last.
void SdlCanvas::DrawWorld(World& world) {
    ++frame_;
    stats_ = {};
    StartTints();
    Color background = Color::Black();
    float size = kDefaultOrthographicSize;
    viewCentre_ = {};
    if (Camera* camera = Camera::MainIn(world)) {
        viewCentre_ = camera->transform().Position().XY();
        // The floor keeps a zero or negative camera size from dividing by zero just below.
        size = std::max(camera->orthographicSize, 1e-4f);
        background = camera->backgroundColor;
    }
    // The size is half the view's height: 600 pixels at size 8 give 600 / 16 = 37.5 pixels per
    // unit.
    pixelsPerUnit_ = static_cast<float>(height_) / (2 * size);
    SDL_Color bg = ToSdl(background);
    capturing_ = layerCache_ && LayerUsable();
    // A GPU draws the UI for little; reading a picture back from it would stall a frame.
    keeping_ = capturing_ && software_;
    // A capture draws nothing yet, so it only notes the background; FinishCapture or
    // AbandonCapture does the clearing.
    if (capturing_) {
        frameCapture_.Reset();
        frameCapture_.background = bg;
    } else {
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
    }

    Vector2 half{size * static_cast<float>(width_) / static_cast<float>(height_), size};
    Bounds2D view{viewCentre_ - half, viewCentre_ + half};
    Renderer::CollectDrawList(world, drawList_);
    for (Renderer* r : drawList_) {
        if (!r->GetBounds().Overlaps(view)) {
            ++stats_.culled;
            continue;
        }
        ++stats_.renderers;
        if (keeping_ && r->keepsPicture) {
            DrawKeeping(*r);
        } else {
            r->Draw(*this);
        }
        if (capturing_) {
            // Flushing after each renderer makes batches end where renderers end. ends[i] is the
            // number of batches up to and including renderer i, which lets SamePrefix compare and
            // cut the frame by renderer.
            Flush();
            frameCapture_.renderers.push_back(r);
            frameCapture_.ends.push_back(frameCapture_.count);
        }
    }
    Flush();
    // Skipped when a reused text page has ended the capture in mid-frame; everything has then been
    // drawn directly.
    if (capturing_) FinishCapture();
    batchTexture_ = nullptr;
    DropUnusedPictures();
}

// Asked every frame, as output size and scale may change. The layer texture is made on the first
// frame that could use it.
bool SdlCanvas::LayerUsable() {
    // One texel per logical pixel and no letterbox: the layer copies in exactly.
    int w = 0, h = 0;
    float sx = 0, sy = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (w != width_ || h != height_ || sx != 1 || sy != 1) return false;
    if (!layer_) {
        if (!SDL_RenderTargetSupported(renderer_)) return false;
        layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width_, height_);
        if (!layer_) {
            // Turned off for good, so a failed creation is not repeated each frame.
            layerCache_ = false;
            return false;
        }
        // Copying the layer replaces every pixel, which is why FinishCapture needs no clear before
        // it.
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    }
    return true;
}

// Counts how many renderers from the start of both frames, up to limit, produced exactly the same
// batches. A different background gives 0, because it shows behind everything.
std::size_t SdlCanvas::SamePrefix(const Capture& a, const Capture& b, std::size_t limit) {
    auto sameVertex = [](const SDL_Vertex& x, const SDL_Vertex& y) {
        return x.position.x == y.position.x && x.position.y == y.position.y &&
               x.color.r == y.color.r && x.color.g == y.color.g && x.color.b == y.color.b &&
               x.color.a == y.color.a && x.tex_coord.x == y.tex_coord.x &&
               x.tex_coord.y == y.tex_coord.y;
    };
    std::size_t n = std::min({limit, a.renderers.size(), b.renderers.size()});
    if (!(a.background.r == b.background.r && a.background.g == b.background.g &&
          a.background.b == b.background.b)) {
        return 0;
    }
    std::size_t batch = 0;
    // The batch index runs on across renderers. Equal ends at each step keep it pointing at the
    // same renderer's batches in both frames.
    for (std::size_t i = 0; i < n; ++i) {
        if (a.renderers[i] != b.renderers[i] || a.ends[i] != b.ends[i]) return i;
        for (; batch < a.ends[i]; ++batch) {
            const Batch& x = a.batches[batch];
            const Batch& y = b.batches[batch];
            if (x.copy != y.copy) return i;
            // A kept picture can be repainted in the same texture, so pointer and rectangle are
            // not enough; the generation tells whether its pixels changed.
            if (x.copy) {
                if (x.texture != y.texture || x.generation != y.generation ||
                    !SDL_RectEquals(&x.rect, &y.rect))
                    return i;
                continue;
            }
            if (x.texture != y.texture || x.indices != y.indices ||
                !std::equal(x.vertices.begin(), x.vertices.end(), y.vertices.begin(),
                            y.vertices.end(), sameVertex)) {
                return i;
            }
        }
    }
    return n;
}

void SdlCanvas::Submit(const Capture& c, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const Batch& b = c.batches[i];
        if (b.copy) {
            // A kept picture's texture is as large as the canvas, so source and destination are
            // the same rectangle.
            SDL_RenderCopy(renderer_, b.texture, &b.rect, &b.rect);
            ++stats_.drawCalls;
            continue;
        }
        SDL_RenderGeometry(renderer_, b.texture, b.vertices.data(),
                           static_cast<int>(b.vertices.size()), b.indices.data(),
                           static_cast<int>(b.indices.size()));
        ++stats_.drawCalls;
        stats_.vertices += static_cast<int>(b.vertices.size());
    }
}

// Draws the captured frame, taking as much as it can from the layer. The layer counts only if all
// its renderers are unchanged. Say it holds 20 and the 13th changes: it is dropped, and the 12
// before it, if they also match the previous frame, may form a new one.
void SdlCanvas::FinishCapture() {
    capturing_ = false;
    Capture& now = frameCapture_;
    const SDL_Color bg = now.background;
    std::size_t kept =
        layerRenderers_ > 0 && SamePrefix(now, layerCapture_, layerRenderers_) == layerRenderers_
            ? layerRenderers_
            : 0;
    if (kept == 0) {
        // A new layer from what stayed the same since the last frame, if it is worth a copy.
        std::size_t stable = SamePrefix(now, previousFrame_, now.renderers.size());
        // Only real geometry is counted; kept pictures have no vertices and add nothing.
        std::size_t vertices = 0;
        for (std::size_t b = 0; stable > 0 && b < now.ends[stable - 1]; ++b)
            vertices += now.batches[b].vertices.size();
        constexpr std::size_t kWorthALayer = 64;
        layerRenderers_ = 0;
        // Reaching the minimum means stable is above zero, so stable - 1 is a valid index here. If
        // the target cannot be set, layerRenderers_ stays 0 and the frame is drawn directly.
        if (vertices >= kWorthALayer && SDL_SetRenderTarget(renderer_, layer_) == 0) {
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
            SDL_RenderClear(renderer_);
            Submit(now, 0, now.ends[stable - 1]);
            SDL_SetRenderTarget(renderer_, nullptr);
            layerRenderers_ = stable;
            layerCapture_.Reset();
            layerCapture_.background = bg;
            layerCapture_.count = now.ends[stable - 1];
            if (layerCapture_.batches.size() < layerCapture_.count)
                layerCapture_.batches.resize(layerCapture_.count);
            // The layer needs its own copy of the batches: the frame's capture is swapped away
            // below and overwritten later.
            for (std::size_t b = 0; b < layerCapture_.count; ++b)
                layerCapture_.batches[b] = now.batches[b];
            layerCapture_.renderers.assign(now.renderers.begin(), now.renderers.begin() + stable);
            layerCapture_.ends.assign(now.ends.begin(), now.ends.begin() + stable);
            kept = stable;
        }
    }
    std::size_t from = 0;
    if (kept > 0) {
        SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
        // What follows the layer's last renderer is drawn over it, in the original order.
        from = now.ends[kept - 1];
    } else {
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
    }
    Submit(now, from, now.count);
    // This frame becomes the one to compare with next time, and the older capture's memory is
    // reused.
    std::swap(previousFrame_, frameCapture_);
}

void SdlCanvas::AbandonCapture() {
    // The text cache is about to reuse a page: what was captured must be drawn first, and a
    // kept layer may show lines whose place is being taken.
    capturing_ = false;
    const SDL_Color bg = frameCapture_.background;
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    Submit(frameCapture_, 0, frameCapture_.count);
    frameCapture_.Reset();
    // With nothing to compare against, the next frame cannot build a layer; the one after it can.
    // The rest of this frame goes straight to the renderer.
    previousFrame_.Reset();
    layerRenderers_ = 0;
}

// While a keepsPicture renderer draws, each call's geometry is one piece.
struct SdlCanvas::PieceScope {
    SdlCanvas& canvas;
    // Opened at the top of DrawQuad, DrawStrip and DrawText; does nothing unless DrawKeeping is
    // recording.
    explicit PieceScope(SdlCanvas& c) : canvas(c) {
        if (!canvas.recording_) return;
        Piece p;
        p.firstVertex = static_cast<int>(canvas.vertices_.size());
        p.firstIndex = static_cast<int>(canvas.indices_.size());
        canvas.pieces_.push_back(p);
        canvas.pieceOpen_ = true;
    }
    ~PieceScope() {
        if (!canvas.recording_ || canvas.pieces_.empty()) return;
        canvas.pieceOpen_ = false;
        Piece& p = canvas.pieces_.back();
        p.endVertex = static_cast<int>(canvas.vertices_.size());
        p.endIndex = static_cast<int>(canvas.indices_.size());
        // Read at the end because Use only notes the texture while recording, and each of those
        // calls draws with a single texture.
        p.texture = canvas.batchTexture_;
        // Calls that returned early, such as for a transparent colour, leave no piece behind.
        if (p.endIndex == p.firstIndex) canvas.pieces_.pop_back();
    }
    PieceScope(const PieceScope&) = delete;
    PieceScope& operator=(const PieceScope&) = delete;
};

// Records the renderer's draw calls as pieces, counts for how many frames in a row each has looked
// the same, and splits them into settled ones, shown from one kept picture, and live ones, drawn
// as usual. A failure to make the picture costs only speed, since all pieces are then drawn live.
void SdlCanvas::DrawKeeping(const Renderer& r) {
    Flush();  // what came before goes first, in its own batches
    pieces_.clear();
    recording_ = true;
    r.Draw(*this);
    recording_ = false;
    recordedVertices_.swap(vertices_);
    recordedIndices_.swap(indices_);
    vertices_.clear();
    indices_.clear();

    KeptPicture& k = kept_[&r];
    k.lastFrame = frame_;
    std::vector<Seen> seen;
    seen.reserve(pieces_.size());
    for (Piece& p : pieces_) {
        p.hash = HashPiece(p.texture, recordedVertices_.data() + p.firstVertex,
                           p.endVertex - p.firstVertex, recordedIndices_.data() + p.firstIndex,
                           p.endIndex - p.firstIndex, p.firstVertex);
        // Pieces without indices were dropped, so there is a first vertex to start the box from.
        float x0 = recordedVertices_[static_cast<std::size_t>(p.firstVertex)].position.x;
        float y0 = recordedVertices_[static_cast<std::size_t>(p.firstVertex)].position.y;
        float x1 = x0, y1 = y0;
        for (int v = p.firstVertex; v < p.endVertex; ++v) {
            const SDL_FPoint& q = recordedVertices_[static_cast<std::size_t>(v)].position;
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x);
            y1 = std::max(y1, q.y);
        }
        p.box = {x0, y0, x1 - x0, y1 - y0};
        auto it = std::lower_bound(k.seen.begin(), k.seen.end(), p.hash,
                                   [](const Seen& s, std::uint64_t h) { return s.hash < h; });
        // The list from the last frame is sorted by hash for this search. A piece missing from it
        // starts again at 1. Two identical pieces in one frame both read the old count, so they do
        // not age twice as fast.
        p.frames = 1 + (it != k.seen.end() && it->hash == p.hash ? it->frames : 0);
        seen.push_back({p.hash, p.frames});
    }
    std::sort(seen.begin(), seen.end(),
              [](const Seen& a, const Seen& b) { return a.hash < b.hash; });
    k.seen = std::move(seen);

    liveBoxes_.clear();
    holds_.clear();
    std::size_t heldVertices = 0;
    for (Piece& p : pieces_) {
        // The picture is drawn beneath all live pieces, so a settled piece lying over an earlier
        // live one must stay live too, or it would slip underneath. A settled piece below a later
        // live one is no problem.
        p.live = p.frames < kSettleFrames ||
                 std::any_of(liveBoxes_.begin(), liveBoxes_.end(),
                             [&](const SDL_FRect& b) { return Overlap(b, p.box); });
        if (p.live) {
            liveBoxes_.push_back(p.box);
        } else {
            // The hashes in drawing order identify the picture's content; a change in the set or
            // the order means it has to be made again.
            holds_.push_back(p.hash);
            heldVertices += static_cast<std::size_t>(p.endVertex - p.firstVertex);
        }
    }
    bool copied = false;
    if (!holds_.empty()) {
        // An unchanged set reuses the picture. Otherwise it takes 64 settled vertices to make one:
        // 16 quads are enough, 15 are not.
        if (k.valid && k.holds == holds_) {
            copied = true;
        } else if (heldVertices >= kWorthAPicture) {
            copied = MakePicture(k, holds_);
        }
        if (copied) EmitCopy(k.shown, k.box, k.generation);
    }
    for (const Piece& p : pieces_) {
        if (copied && !p.live) continue;
        Use(p.texture);
        // Worked out after Use, which may have emptied the buffer. A piece recorded from vertex 40
        // and put at 8 has offset -32, so its index 42 becomes 10.
        int offset = static_cast<int>(vertices_.size()) - p.firstVertex;
        vertices_.insert(vertices_.end(), recordedVertices_.begin() + p.firstVertex,
                         recordedVertices_.begin() + p.endVertex);
        for (int i = p.firstIndex; i < p.endIndex; ++i)
            indices_.push_back(recordedIndices_[static_cast<std::size_t>(i)] + offset);
    }
}

// Draws the settled pieces into a clear target, reads them back, turns the colours into plain ones
// and uploads them to the texture that is shown. Returns false at the first step that fails, and
// the caller then draws the pieces itself.
bool SdlCanvas::MakePicture(KeptPicture& k, const std::vector<std::uint64_t>& holds) {
    float x0 = static_cast<float>(width_), y0 = static_cast<float>(height_), x1 = 0, y1 = 0;
    for (const Piece& p : pieces_) {
        if (p.live) continue;
        x0 = std::min(x0, p.box.x);
        y0 = std::min(y0, p.box.y);
        x1 = std::max(x1, p.box.x + p.box.w);
        y1 = std::max(y1, p.box.y + p.box.h);
    }
    // Whole pixels, one more each side for what the edges touch.
    int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    // Clamped to the canvas: pieces from x 10.4 to 49.6 give left 9 and right 51, a box 42 pixels
    // wide.
    int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int right = std::min(width_, static_cast<int>(std::ceil(x1)) + 1);
    int bottom = std::min(height_, static_cast<int>(std::ceil(y1)) + 1);
    if (right <= left || bottom <= top) return false;
    SDL_Rect box{left, top, right - left, bottom - top};
    auto make = [this](SDL_Texture*& t, SDL_TextureAccess access) {
        // Both textures are as large as the canvas and outlive a rebuild, so one box fits target,
        // shown texture and screen alike.
        if (!t) t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, width_, height_);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t != nullptr;
    };
    if (!make(k.target, SDL_TEXTUREACCESS_TARGET) || !make(k.shown, SDL_TEXTUREACCESS_STATIC))
        return false;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, k.target) != 0) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    // With blending off, the transparent fill replaces what an earlier picture left in the box
    // instead of leaving it there.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &box);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    // Blending onto clear pixels leaves colours multiplied by the alpha built up.
    for (const Piece& p : pieces_) {
        if (p.live) continue;
        // The indices still refer to the whole recorded buffer, so all of its vertices are passed
        // for each piece.
        SDL_RenderGeometry(renderer_, p.texture, recordedVertices_.data(),
                           static_cast<int>(recordedVertices_.size()),
                           recordedIndices_.data() + p.firstIndex, p.endIndex - p.firstIndex);
    }
    readback_.resize(static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h));
    int read = SDL_RenderReadPixels(renderer_, &box, SDL_PIXELFORMAT_ARGB8888, readback_.data(),
                                    box.w * 4);
    // Restored before the result is checked, so a failed read does not leave later drawing aimed
    // at the picture.
    SDL_SetRenderTarget(renderer_, before);
    if (read != 0) return false;
    // Back to plain colours, so that copying the picture in with blending gives what drawing
    // the pieces there would have.
    for (std::uint32_t& px : readback_) {
        std::uint32_t a = px >> 24;
        if (a == 0) {
            px = 0;
            continue;
        }
        if (a == 255) continue;
        // Undoes the multiplication by alpha, rounding to nearest: a stored 64 at alpha 128 gives
        // (64 * 255 + 64) / 128 = 128. The cap catches rounding that would go past 255.
        auto plain = [a](std::uint32_t c) {
            return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
        };
        px = (a << 24) | (plain((px >> 16) & 0xff) << 16) | (plain((px >> 8) & 0xff) << 8) |
             plain(px & 0xff);
    }
    if (SDL_UpdateTexture(k.shown, &box, readback_.data(), box.w * 4) != 0) return false;
    k.holds = holds;
    k.box = box;
    // Tells SamePrefix that the same texture now holds other pixels, so a layer containing the old
    // picture is not reused.
    ++k.generation;
    k.valid = true;
    return true;
}

void SdlCanvas::EmitCopy(SDL_Texture* texture, const SDL_Rect& box, std::uint64_t generation) {
    // Geometry queued earlier belongs beneath the picture and has to go out first.
    Flush();
    if (capturing_) {
        Capture& c = frameCapture_;
        if (c.count == c.batches.size()) c.batches.emplace_back();
        Batch& b = c.batches[c.count++];
        b.copy = true;
        b.texture = texture;
        b.rect = box;
        b.generation = generation;
        // The slot may have held geometry before; emptied, it adds nothing to the vertex count in
        // FinishCapture.
        b.vertices.clear();
        b.indices.clear();
        return;
    }
    SDL_RenderCopy(renderer_, texture, &box, &box);
    ++stats_.drawCalls;
}

void SdlCanvas::SpillPieces() {
    // The atlas is about to reuse a page: the pieces so far go out now, as drawn, the one
    // being drawn as far as it got.
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        // The last piece is still being recorded, so its end index and texture are not filled in
        // yet; the live buffer and batch texture stand in for them.
        bool open = pieceOpen_ && i + 1 == pieces_.size();
        int end = open ? static_cast<int>(indices_.size()) : p.endIndex;
        if (end == p.firstIndex) continue;
        SDL_RenderGeometry(renderer_, open ? batchTexture_ : p.texture, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data() + p.firstIndex,
                           end - p.firstIndex);
        ++stats_.drawCalls;
    }
    pieces_.clear();
    vertices_.clear();
    indices_.clear();
    // PieceScope closes the last entry in pieces_ when the call ends, so an interrupted call needs
    // a new one, matching the emptied buffers.
    if (pieceOpen_) pieces_.push_back(Piece{});  // the rest of it starts afresh
}

void SdlCanvas::ForgetPictures() {
    for (auto& [renderer, k] : kept_) {
        if (k.target) SDL_DestroyTexture(k.target);
        if (k.shown) SDL_DestroyTexture(k.shown);
    }
    kept_.clear();
}

// An entry survives only if its renderer drew through DrawKeeping this frame. One that was culled
// loses its picture and has to settle again. Entries are keyed by the renderer's address, so this
// also clears out renderers that are gone.
void SdlCanvas::DropUnusedPictures() {
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->second.lastFrame == frame_) {
            ++it;
            continue;
        }
        if (it->second.target) SDL_DestroyTexture(it->second.target);
        if (it->second.shown) SDL_DestroyTexture(it->second.shown);
        it = kept_.erase(it);
    }
}

// Corners run bottom left, bottom right, top right, top left. A transparent colour or an unknown
// picture draws nothing.
void SdlCanvas::DrawQuad(const Sprite& sprite, const Vector2 (&corners)[4], Color color) {
    PieceScope piece(*this);
    if (color.a <= 0) return;
    const Picture* p = Resolve(sprite.name);
    if (!p) return;
    // The longer of the two sides, in pixels, decides the detail level, so a stretched sprite
    // stays sharp along its long side.
    float across = std::max(Vector2::Distance(corners[0], corners[1]),
                            Vector2::Distance(corners[0], corners[3])) *
                   PixelsPerUnit();
    const Level* l = &PickLevel(*p, across);
    SDL_Texture* texture = p->texture;
    SDL_Color c = ToSdl(color);
    bool white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    if (tinting_ && !p->owned && !white) {
        if (const Level* tinted = Tinted(*l, c)) {
            l = tinted;
            texture = tints_;
            // The copy already contains the colour; leaving it in the vertices would apply it
            // twice.
            c = {255, 255, 255, 255};
        }
    }
    Use(texture);
    int first = static_cast<int>(vertices_.size());
    // Picture rows run top down, world y up: the bottom-left corner takes the last row.
    Push(ToScreen(corners[0]), c, l->u0, l->v1);
    Push(ToScreen(corners[1]), c, l->u1, l->v1);
    Push(ToScreen(corners[2]), c, l->u1, l->v0);
    Push(ToScreen(corners[3]), c, l->u0, l->v0);
    PushQuadIndices(first);
}

void SdlCanvas::DrawStrip(const Sprite& sprite, std::span<const StripVertex> pairs) {
    PieceScope piece(*this);
    // Each station is a pair of vertices across the strip; an odd one left at the end is ignored,
    // and fewer than two stations span no area.
    std::size_t stations = pairs.size() / 2;
    if (stations < 2) return;
    if (!sprite) {
        // Plain fill: neighbouring quads share their edge vertices.
        Use(atlas_);
        int first = static_cast<int>(vertices_.size());
        for (std::size_t i = 0; i < stations * 2; ++i) {
            Push(ToScreen(pairs[i].position), ToSdl(pairs[i].color), whiteU_, whiteV_);
        }
        for (std::size_t s = 0; s + 1 < stations; ++s) {
            int a = first + static_cast<int>(2 * s);
            // Both triangles run round the quad between two stations. Three stations give 6
            // vertices, 2 quads and 12 indices.
            indices_.insert(indices_.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
        return;
    }
    const Picture* p = Resolve(sprite.name);
    if (!p) return;
    // The widest station picks one level for the whole strip, so the detail does not jump along
    // it.
    float across = 0;
    for (std::size_t i = 0; i < stations; ++i) {
        across =
            std::max(across, Vector2::Distance(pairs[2 * i].position, pairs[2 * i + 1].position));
    }
    const Level& l = PickLevel(*p, across * PixelsPerUnit());
    // Half a texel in, so repeats never sample the padding between atlas pictures.
    float inset = p->owned ? 0.0f : 0.5f / kAtlasSize;
    float u0 = l.u0 + inset, u1 = l.u1 - inset, v0 = l.v0 + inset, v1 = l.v1 - inset;
    Use(p->texture);
    auto lerp = [](const StripVertex& a, const StripVertex& b, float t) {
        return StripVertex{Vector2::Lerp(a.position, b.position, t), a.u + (b.u - a.u) * t,
                           a.v + (b.v - a.v) * t, Color::Lerp(a.color, b.color, t)};
    };
    for (std::size_t s = 0; s + 1 < stations; ++s) {
        const StripVertex& l0 = pairs[2 * s];
        const StripVertex& r0 = pairs[2 * s + 1];
        const StripVertex& l1 = pairs[2 * s + 2];
        const StripVertex& r1 = pairs[2 * s + 3];
        float ua = l0.u, ub = l1.u;
        // Split the quad where the picture repeats, so each piece maps into one picture.
        float cuts[kMaxPieces + 1];
        int count = 0;
        // Cuts are fractions of the way from one station to the next. With u from 0.5 to 2.25 they
        // fall at 0, 0.286, 0.857 and 1, giving three pieces.
        cuts[count++] = 0;
        if (ub > ua) {
            // Stopping at kMaxPieces leaves the array's last place for the closing 1. Repeats
            // beyond that are not cut, and the last piece is clamped to a single picture.
            for (float n = std::floor(ua) + 1; n < ub && count < kMaxPieces; n += 1) {
                cuts[count++] = (n - ua) / (ub - ua);
            }
        } else if (ub < ua) {
            for (float n = std::ceil(ua) - 1; n > ub && count < kMaxPieces; n -= 1) {
                cuts[count++] = (n - ua) / (ub - ua);
            }
        }
        cuts[count++] = 1;
        for (int c = 0; c + 1 < count; ++c) {
            float ta = cuts[c], tb = cuts[c + 1];
            // The middle of the piece decides which repeat it belongs to, because its ends lie on
            // whole numbers where rounding could tip either way.
            float tile = std::floor(ua + (ub - ua) * (ta + tb) / 2);
            auto mapU = [&](float u) { return u0 + std::clamp(u - tile, 0.0f, 1.0f) * (u1 - u0); };
            // Only u repeats; v is held between the two edges of the picture.
            auto mapV = [&](float v) { return v0 + std::clamp(v, 0.0f, 1.0f) * (v1 - v0); };
            StripVertex q[4] = {lerp(l0, l1, ta), lerp(r0, r1, ta), lerp(r0, r1, tb),
                                lerp(l0, l1, tb)};
            int first = static_cast<int>(vertices_.size());
            for (const StripVertex& v : q) {
                Push(ToScreen(v.position), ToSdl(v.color), mapU(v.u), mapV(v.v));
            }
            PushQuadIndices(first);
        }
    }
}

void SdlCanvas::DrawText(const TextRun& run) {
    PieceScope piece(*this);
    if (run.text.empty()) return;
    bool fill = run.color.a > 0;
    bool outline = run.outlineWidth > 0 && run.outlineColor.a > 0;
    if (!fill && !outline) return;
    if (!text_ || !FontLibrary::Instance().Available()) {
        if (!warnedNoFont_) Log::Warning("Render: no font, text is not drawn");
        warnedNoFont_ = true;
        return;
    }
    // The outline goes first so that the fill lies on top of it.
    if (outline) TextPass(run, true);
    if (fill) TextPass(run, false);
}

// Draws the lines of a run once, as outline or as fill. It picks a font size near the wanted pixel
// size, takes each line from the text cache and scales the quad by k to make up the difference.
void SdlCanvas::TextPass(const TextRun& run, bool outline) {
    FontLibrary& fonts = FontLibrary::Instance();
    float sx = std::abs(run.scale.x), sy = std::abs(run.scale.y);
    float ppu = PixelsPerUnit();
    float linePixels = run.lineHeight * sy * ppu;
    if (linePixels < 2) return;  // too small to read
    float desired = linePixels / fonts.LineSkipPerPoint();
    int points = QuantisePoints(desired);
    // A wanted 42 points renders at 44 with k about 0.955.
    float k = desired / static_cast<float>(points);  // drawn pixels per rendered pixel
    // A line too wide for an atlas page is rendered smaller and drawn enlarged. Characters,
    // not bytes: a Chinese character is one em wide but three bytes long.
    auto fits = [&](int pts) {
        std::size_t longest = 0, chars = 0;
        for (char ch : run.text) {
            if (ch == '\n') {
                // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted.
                chars = 0;
            } else if ((ch & 0xc0) != 0x80) {
                longest = std::max(longest, ++chars);
            }
        }
        return static_cast<float>(longest) * static_cast<float>(pts) < 1000.0f;
    };
    // 60 characters at 20 points estimate 1200 pixels, over the limit; at 10 points they take 600,
    // and k doubles to keep the size on screen. Halving stops at 8 points or below.
    while (points > 8 && !fits(points)) {
        points /= 2;
        k = desired / static_cast<float>(points);
    }
    // Close enough to draw unscaled: 50 points wanted and 52 rendered gives 0.96, and the slight
    // change in size buys sharp, pixel-aligned text.
    if (std::abs(k - 1) < 0.04f) k = 1;
    int outlinePixels = 0;
    if (outline) {
        // Measured in rendered pixels, hence the division by k, which is applied again on drawing.
        // At least 1, so a thin outline does not vanish.
        outlinePixels = std::max(1, static_cast<int>(std::lround(run.outlineWidth * sy * ppu / k)));
    }
    // Lines are pitched and centred by the main font; a line drawn in the fallback sits on
    // the same baseline by its own ascent.
    FontLibrary::Metrics m = fonts.MetricsOf(FontFace::Main, points);
    int lines = 1 + static_cast<int>(std::count(run.text.begin(), run.text.end(), '\n'));
    // Offsets run downwards from the anchor. Two lines with pitch 20 and digits 10 high put the
    // baselines at -5 and 15, so the block reaches from -15 to 15.
    float pitch = static_cast<float>(m.lineSkip) * run.lineSpacing;
    // Centre the block on the digits: from the first line's digit top to the last baseline.
    float firstBaseline = -((lines - 1) * pitch - static_cast<float>(m.capHeight)) / 2;
    // k comes from the height alone; this adds the difference when the run is scaled unequally in
    // x.
    float stretch = sy > 0 ? sx / sy : 1;
    float rad = run.rotation * 0.017453292f;
    float cs = std::cos(rad), sn = std::sin(rad);
    bool snap = k == 1 && std::abs(stretch - 1) < 1e-3f &&
                std::abs(std::remainder(run.rotation, 360.0f)) < 1e-3f;
    Vector2 anchor = ToScreen(run.position);
    SDL_Color colour = ToSdl(outline ? run.outlineColor : run.color);
    const float inv = 1.0f / kAtlasSize;

    std::size_t start = 0;
    for (int i = 0; i < lines; ++i) {
        std::size_t end = run.text.find('\n', start);
        if (end == std::string_view::npos) end = run.text.size();
        std::string_view line = run.text.substr(start, end - start);
        start = end + 1;
        // An empty line draws nothing but still takes up its pitch, since the position comes from
        // i.
        if (line.empty()) continue;
        auto entry = text_->Get(line, points, outlinePixels, frame_, [this] {
            if (recording_) {
                // While recording, the captured frame lies beneath the recorded pieces and is
                // drawn before them. Outside recording, the pending batch is the newest, so it is
                // flushed into the capture before that is drawn.
                if (capturing_) AbandonCapture();  // what came before goes out first
                SpillPieces();
            } else {
                Flush();
                if (capturing_) AbandonCapture();
            }
            layerRenderers_ = 0;
            // Kept pictures stay right (they are pixels), but a piece drawn alike may now
            // show another line.
            for (auto& [renderer, k] : kept_) {
                k.valid = false;
                k.seen.clear();
            }
        });
        // A line that could not be rendered or placed is left out; the others keep their
        // positions.
        if (!entry) continue;
        Use(atlas_);
        float w = static_cast<float>(entry->rect.w), h = static_cast<float>(entry->rect.h);
        // The outline adds its width on both sides. A fill 40 wide with a 2 pixel outline is 44
        // wide and starts at -22, so its inner part begins at -20, just where the fill pass
        // starts.
        float fillWidth = w - 2.0f * static_cast<float>(outlinePixels);
        float left = -fillWidth / 2 - static_cast<float>(outlinePixels);
        int ascent =
            entry->face == FontFace::Main ? m.ascent : fonts.MetricsOf(entry->face, points).ascent;
        float top = firstBaseline + static_cast<float>(i) * pitch - static_cast<float>(ascent) -
                    static_cast<float>(outlinePixels);
        Vector2 corners[4];
        if (snap) {
            // Whole output pixels: one texel per pixel keeps small numbers crisp.
            float x0 = std::round(anchor.x * pixelScale_ + left);
            // Rounding happens in output pixels, and the result is divided back to the logical
            // units that vertices use.
            float y0 = std::round(anchor.y * pixelScale_ + top);
            Vector2 tl{x0 / pixelScale_, y0 / pixelScale_};
            Vector2 size{w / pixelScale_, h / pixelScale_};
            corners[0] = tl;
            corners[1] = {tl.x + size.x, tl.y};
            corners[2] = tl + size;
            corners[3] = {tl.x, tl.y + size.y};
        } else {
            const float px[4][2] = {
                {left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
            for (int c = 0; c < 4; ++c) {
                // Rendered pixels (x right, y down) to world offsets, rotated with the text.
                float ox = px[c][0] * k * stretch / ppu, oy = -px[c][1] * k / ppu;
                corners[c] = ToScreen(run.position + Vector2{ox * cs - oy * sn, ox * sn + oy * cs});
            }
        }
        float u0 = static_cast<float>(entry->rect.x) * inv;
        float v0 = static_cast<float>(entry->rect.y) * inv;
        float u1 = u0 + w * inv, v1 = v0 + h * inv;
        int first = static_cast<int>(vertices_.size());
        // These corners start at the top left, unlike those in DrawQuad, so the first two take the
        // upper texture row.
        Push(corners[0], colour, u0, v0);
        Push(corners[1], colour, u1, v0);
        Push(corners[2], colour, u1, v1);
        Push(corners[3], colour, u0, v1);
        PushQuadIndices(first);
    }
}

}  // namespace engine
