#pragma once

#include "platform/screen.h"

namespace crew {

// How the PC's colours reach the terminal.
enum class ColorMode {
  kMonochrome,  // no colours: highlights as bold, other backgrounds as reverse
  kColor8,      // eight colours; a bright foreground is the base colour in bold
  kColor16,     // sixteen foreground colours
};

// The mode for a terminal: monochrome when the user asked for no colours
// (NO_COLOR) or the terminal has none, or too few colour pairs for all 8x8
// combinations; sixteen colours when it has them and pairs for 16x8.
ColorMode choose_color_mode(bool no_color, bool has_colors, int colors, int color_pairs);

// The number of colour pairs the mode uses, numbered 0 to count - 1 (0 in
// monochrome). Pair 0 is light grey on black, which the renderer declares as
// the terminal's default pair.
int pair_count(ColorMode mode);

// The curses colour number of PC colour 0-15. The PC order is black, blue,
// green, cyan, red, magenta, brown, light grey, then the bright eight; curses
// (ANSI) order swaps blue with red and cyan with brown. Bright colours are the
// curses colours 8-15.
short curses_color(int pc_color);

// The colour pair for a PC foreground (0-15) on a PC background (0-7). In
// eight-colour mode the bright foregrounds share the pair of their base colour.
short color_pair(int fg, int bg, ColorMode mode);

struct PairColors {
  short fg = 0;
  short bg = 0;
  bool operator==(const PairColors&) const = default;
};
// The curses colours of pair `pair` (the inverse of color_pair()).
// REQUIRES: 0 <= pair < pair_count(mode).
PairColors pair_colors(int pair, ColorMode mode);

// The normal colours of a screen, against which a monochrome rendering marks
// highlights: the foreground of most non-blank cells and the background of
// most cells.
struct MonoBase {
  int fg = 7;
  int bg = 0;
  bool operator==(const MonoBase&) const = default;
};
MonoBase mono_base(const Screen& screen);

// How one cell looks on the terminal: its colour pair and attributes.
struct CellLook {
  short pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const CellLook&) const = default;
};

// The look of `cell`. In colour modes: its pair, bold for a bright foreground
// in eight-colour mode, blink for the blink bit. In monochrome: bold for a
// foreground other than the normal one, reverse for a background other than
// the normal one, and blink as blink where the terminal can blink, else by
// turning reverse over (on, or off where the background already reverses).
CellLook cell_look(const Cell& cell, ColorMode mode, const MonoBase& base, bool terminal_blinks);

}  // namespace crew
