// The run and display settings as one record. The parameter dialog keeps it current with the raw
// values its controls hold, which may lie outside their ranges while the user types; every
// reader of a numeric setting goes through the clamping accessors.
//
// Colours are 32-bit values with red in the lowest byte, then green, then blue; a value whose
// top byte is 0xFF names a window-system colour by its low byte (toolkit/system_colors.h).
#pragma once

#include "core/anti_side.h"
#include "core/rules.h"
#include "toolkit/system_colors.h"

namespace life {

using toolkit::Color;

// The ranges applied on reading: every reader of a numeric setting, and the settings file when
// it reads one, brings the value to the nearer end of its range.
constexpr int kMinDelay = 1, kMaxDelay = 1000;
constexpr int kMinGenerations = 10, kMaxGenerations = 99999;
constexpr int kMinCellWidth = 1, kMaxCellWidth = 20;

// A record default-constructed holds the values at creation (kCreationSettings).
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
    // The rule the live cells follow in the step: the flags' rule, under rule type anti (and
    // not in the parallel world) its anti rule; in the parallel world that of the left part.
    Rule liveCellRule() const;
};

// Three sets of values that happen to share numbers but mean different things; each is used
// by name and none stands in for another.

// The values of the dialog, the run model and the main window when they are created: the
// delay, limit and cell width of the controls, yellow cells on blue, a green window, and no rule at
// all (every flag zero: nothing is born, everything survives).
inline constexpr SharedSettings kCreationSettings{};

// What the settings file gives a key it does not hold. The colours are the values 14, 13 and
// 2 themselves (red 14, 13, 2), not positions in a list; the rule is 3 / 23.
inline constexpr SharedSettings kMissingKeySettings{
    .Verz = 500,
    .MaxGeneration = 100,
    .GBreite = 12,
    .Einzeln = false,
    .Automatisch = false,
    .PW = false,
    .Regelart = 0,
    .rule = DefaultRule(),
    .HFarben = 14,
    .PFarben = 13,
    .LifeColor = 2,
};

// The built-in values the dialog's Reset brings back: blue, yellow and green, rule 3 / 23.
inline constexpr SharedSettings kResetSettings{
    .Verz = 500,
    .MaxGeneration = 100,
    .GBreite = 12,
    .Einzeln = false,
    .Automatisch = false,
    .PW = false,
    .Regelart = 0,
    .rule = DefaultRule(),
    .HFarben = 0xFF0000,
    .PFarben = 0x00FFFF,
    .LifeColor = 0x008000,
};

// Each of red, green and blue replaced by 255 minus itself, top byte 0. A window-system colour
// is turned into its red, green and blue first.
Color InvertColor(Color color);

}  // namespace life
