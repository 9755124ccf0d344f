#pragma once

#include <cstdint>

namespace engine::kind {

// Bits that a few engine component classes mark on themselves (one bit per class, inherited
// by their subclasses). GetComponent of such a class and the UI's per-node walks test a bit
// instead of trying a dynamic_cast on every component.
inline constexpr std::uint32_t kRectTransform = 1u << 0;
inline constexpr std::uint32_t kGraphic = 1u << 1;
inline constexpr std::uint32_t kCanvas = 1u << 2;
inline constexpr std::uint32_t kCanvasGroup = 1u << 3;
inline constexpr std::uint32_t kRectMask2D = 1u << 4;
inline constexpr std::uint32_t kButton = 1u << 5;
inline constexpr std::uint32_t kRigidbody2D = 1u << 6;
inline constexpr std::uint32_t kCollider2D = 1u << 7;

}  // namespace engine::kind
