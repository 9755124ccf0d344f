/*
 * Holds the colour constants that the scene-building code shares, grouped by where they are drawn.
 * Each is a hex colour, with a second argument where the layer should let what lies beneath show
 * through. They are static compile-time constants, so they are used by name, without an instance,
 * and can initialise other constants.
 */
#pragma once

#include "engine/math/color.h"

namespace scenes {

/// The game's colours outside the digit table, in one place.
struct Palette {
    // Play field.
    static constexpr engine::Color Background = engine::Color::Hex(0x141a2e);
    // Red, green and blue take two hex digits each: 0x232c4a is 35, 44 and 74 out of 255.
    static constexpr engine::Color Band = engine::Color::Hex(0x232c4a);
    static constexpr engine::Color BandEdge = engine::Color::Hex(0x3a4775);
    static constexpr engine::Color QueueBand = engine::Color::Hex(0x1c2440);

    // Screens and windows.
    static constexpr engine::Color Dim = engine::Color::Hex(0x070a14, 0.72f);
    static constexpr engine::Color Panel = engine::Color::Hex(0x1f2747);
    static constexpr engine::Color PanelEdge = engine::Color::Hex(0x4a5a96);
    static constexpr engine::Color PanelInset = engine::Color::Hex(0x171d36);
    static constexpr engine::Color Shadow = engine::Color::Hex(0x000000, 0.45f);
    static constexpr engine::Color HudPill = engine::Color::Hex(0x0e1326, 0.78f);
    static constexpr engine::Color Text = engine::Color::Hex(0xf3f5ff);
    static constexpr engine::Color TextMuted = engine::Color::Hex(0xa3acd6);
    static constexpr engine::Color Accent = engine::Color::Hex(0xffb443);      // main buttons
    static constexpr engine::Color AccentText = engine::Color::Hex(0x3a2200);  // on Accent
    static constexpr engine::Color Good = engine::Color::Hex(0x38c978);        // revive, on
    static constexpr engine::Color Secondary = engine::Color::Hex(0x34406e);   // other buttons
    static constexpr engine::Color Off = engine::Color::Hex(0x59607a);         // switch off
    // The items window takes its gold from here too, so a change also recolours its ball fill and
    // chosen-item frame.
    static constexpr engine::Color Title = engine::Color::Hex(0xffd36b);
    static constexpr engine::Color CoinGold = engine::Color::Hex(0xffc93c);
    static constexpr engine::Color CoinRim = engine::Color::Hex(0xc98a12);
};

}  // namespace scenes
