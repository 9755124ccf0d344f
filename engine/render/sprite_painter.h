#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

/// Draws the built-in pictures into pixel buffers, so the game has art before art exists.
/// Pictures are white-based (the renderer's colour tints them) with anti-aliased edges.
class SpritePainter {
public:
    /// "ball" (shaded glossy body), "gloss" (white highlight to lay over a ball), "glow" (soft
    /// radial falloff), "hole" (dark hole with a rim), "ring", "circle", "square", "rounded";
    /// for skins, bodies in grey ("skin-gem", "skin-swirl") and overlays in their own colours
    /// that keep the middle clear ("skin-stripes", "skin-dots", "skin-stars", "skin-checker").
    static std::span<const std::string_view> Names();
    static bool Knows(std::string_view name);
    /// `size` × `size` pixels, 0xAARRGGBB, top row first, straight alpha; empty for an
    /// unknown name. Fully transparent pixels keep the edge colour so filtering adds no fringe.
    static std::vector<std::uint32_t> Paint(std::string_view name, int size);
};

}  // namespace engine
