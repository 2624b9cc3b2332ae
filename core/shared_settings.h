// The run and display settings as one record. The parameter dialog keeps it current with the raw
// values its controls hold, which may lie outside their ranges while the user types; every
// reader of a numeric setting goes through the clamping accessors.
//
// Colours are 32-bit values with red in the lowest byte, then green, then blue; a value whose
// top byte is 0xFF names a window-system colour by its low byte (toolkit/system_colors.h).
#pragma once

#include <cstdint>

#include "core/anti_side.h"
#include "core/rules.h"

namespace life {

using Color = uint32_t;

constexpr int kMinDelay = 1, kMaxDelay = 1000;
constexpr int kMinGenerations = 10, kMaxGenerations = 99999;
constexpr int kMinCellWidth = 1, kMaxCellWidth = 20;

struct SharedSettings {
    int Verz = 500;  // delay between generations, milliseconds
    int MaxGeneration = 100;
    int GBreite = 12;  // cell width, pixels
    bool Einzeln = false, Automatisch = false, PW = false;
    int Regelart = 0;  // 0 normal, 1 anti
    Rule rule;         // all zero until a rule is loaded or chosen
    Color HFarben = 0xFF0000, PFarben = 0x00FFFF, LifeColor = 0x008000;

    int delay() const;        // clamped 1 ... 1000
    int generations() const;  // clamped 10 ... 99999
    int cellWidth() const;    // clamped 1 ... 20
    // The columns that follow (and are drawn in the colours of) the anti rule.
    AntiSide antiSide() const { return {PW, Regelart}; }
};

// Each of red, green and blue replaced by 255 minus itself, top byte 0. A window-system colour
// is turned into its red, green and blue first.
Color InvertColor(Color color);

}  // namespace life
