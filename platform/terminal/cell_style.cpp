/*
 * Maps PC text attributes to what a curses terminal can show. choose_color_mode() picks the mode
 * from the terminal's abilities; color_pair() and pair_colors() are then two directions of one
 * numbering and must change together. Without colours, mono_base() first finds the screen's
 * commonest colours, and cell_look() marks the cells that differ from them.
 */
#include "platform/terminal/cell_style.h"

#include <array>

namespace crew {
namespace {

// Curses colour numbers (COLOR_BLACK ... COLOR_WHITE) of PC colours 0-7.
constexpr std::array<short, 8> kCursesOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

bool is_blank(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 0xFF; }

// Pair numbers run bg * width + fg, with the pairs of light grey on black (7)
// and black on black (0) swapped so that the common colours are pair 0.
int swap_default(int index) {
  // The swap is its own inverse, so the same function serves to number a pair and to read it back.
  if (index == 0) return 7;
  if (index == 7) return 0;
  return index;
}

}  // namespace

ColorMode choose_color_mode(bool no_color, bool has_colors, int colors, int color_pairs) {
  if (no_color || !has_colors) return ColorMode::kMonochrome;
  // Both limits must hold: a terminal with 256 colours but only 64 pairs falls through to eight
  // colours.
  if (colors >= 16 && color_pairs >= pair_count(ColorMode::kColor16)) return ColorMode::kColor16;
  if (colors >= 8 && color_pairs >= pair_count(ColorMode::kColor8)) return ColorMode::kColor8;
  return ColorMode::kMonochrome;
}

int pair_count(ColorMode mode) {
  switch (mode) {
    case ColorMode::kColor16:
      return 16 * 8;
    case ColorMode::kColor8:
      return 8 * 8;
    case ColorMode::kMonochrome:
      break;
  }
  return 0;
}

short curses_color(int pc_color) {
  int c = pc_color & 0x0F;
  // PC and curses numbers swap the red and blue bits, and bright colours keep their offset of 8:
  // PC 9 gives 4 + 8 = 12.
  return static_cast<short>(kCursesOfPc[static_cast<std::size_t>(c & 7)] + (c >= 8 ? 8 : 0));
}

short color_pair(int fg, int bg, ColorMode mode) {
  fg &= 0x0F;
  bg &= 0x07;
  switch (mode) {
    case ColorMode::kColor16:
      return static_cast<short>(swap_default(bg * 16 + fg));
    case ColorMode::kColor8:
      return static_cast<short>(swap_default(bg * 8 + (fg & 7)));
    case ColorMode::kMonochrome:
      break;
  }
  return 0;
}

PairColors pair_colors(int pair, ColorMode mode) {
  int width = mode == ColorMode::kColor16 ? 16 : 8;
  // Undoes color_pair(): with 16 colours, foreground 14 on background 1 is pair 30, and 30 % 16
  // and 30 / 16 give back 14 and 1. Pair 0 becomes index 7, light grey on black.
  int index = swap_default(pair);
  return PairColors{curses_color(index % width), curses_color(index / width)};
}

MonoBase mono_base(const Screen& screen) {
  std::array<int, 16> fg_text{};
  std::array<int, 16> fg_all{};
  std::array<int, 8> bg_all{};
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      const Cell& cell = screen.cell(r, c);
      auto fg = static_cast<std::size_t>(cell.foreground());
      ++fg_all[fg];
      // A blank shows no foreground, so its colour must not outvote that of visible text.
      if (!is_blank(cell.ch)) ++fg_text[fg];
      ++bg_all[static_cast<std::size_t>(cell.background())];
    }
  }
  auto most = [](const auto& counts) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < counts.size(); ++i) {
      // The strict comparison lets the lower colour number win a tie.
      if (counts[i] > counts[best]) best = i;
    }
    return static_cast<int>(best);
  };
  bool any_text = false;
  for (int n : fg_text) any_text = any_text || n > 0;
  // A screen with no text falls back to the foregrounds of its blank cells.
  return MonoBase{most(any_text ? fg_text : fg_all), most(bg_all)};
}

CellLook cell_look(const Cell& cell, ColorMode mode, const MonoBase& base, bool terminal_blinks) {
  CellLook look;
  if (mode == ColorMode::kMonochrome) {
    look.bold = cell.foreground() != base.fg;
    look.reverse = cell.background() != base.bg;
    if (cell.blink()) {
      if (terminal_blinks) {
        look.blink = true;
      } else {
        // Toggled rather than set, so a blinking cell still stands out from its neighbours when
        // its background is already reversed.
        look.reverse = !look.reverse;
      }
    }
    return look;
  }
  look.pair = color_pair(cell.foreground(), cell.background(), mode);
  // Eight-colour pairs drop the bright bit, so bold carries it: foreground 12 uses the pair of 4,
  // in bold.
  look.bold = mode == ColorMode::kColor8 && cell.foreground() >= 8;
  look.blink = cell.blink();
  return look;
}

}  // namespace crew
