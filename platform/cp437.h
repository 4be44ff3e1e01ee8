#pragma once

#include <cstdint>
#include <optional>

namespace crew {

// Code page 437, the PC character set of the screen and the printer.

// The Unicode code point that shows code-page-437 byte `ch`: the PC glyphs for
// 1-31 (☺ ☻ ♥ ... ▲ ▼) and 127 (⌂), the standard table above 127. Byte 0 has
// no glyph of its own and shows as a blank (U+0020).
char32_t cp437_to_unicode(std::uint8_t ch);

// The code-page-437 byte for a typed Unicode character, if the code page has
// it. Code points below 128 are their own bytes; a few look-alike letters
// (Greek beta, the ohm sign, the n-ary sum, ...) give the byte of their twin.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

// The capital of a small letter of the code page (a -> A, ü -> Ü, é -> É,
// ñ -> Ñ, σ -> Σ, ...); any other byte, a capital included, is itself. Small
// letters that the code page has no capital for (à, ê, ß, ...) stay small.
std::uint8_t cp437_upper(std::uint8_t ch);

// The nearest printable ASCII character (32-126) for byte `ch`, for terminals
// whose character set is not Unicode: 32-126 are themselves, accented letters
// lose the accent (é -> e), box lines become + - | =, shading and blocks #,
// other symbols their closest look (± -> +, ≥ -> >, ½ -> /).
char cp437_ascii(std::uint8_t ch);

// The line-drawing shape of a box-drawing byte (179-218), single and double
// lines alike, so that a terminal's own line-drawing set can stand in for it.
enum class BoxLine {
  kNone,
  kHorizontal,  // ─ ═
  kVertical,    // │ ║
  kUpperLeft,   // ┌ ╔ ╒ ╓
  kUpperRight,  // ┐ ╗ ╕ ╖
  kLowerLeft,   // └ ╚ ╘ ╙
  kLowerRight,  // ┘ ╝ ╛ ╜
  kTeeRight,    // ├ ╠ ╞ ╟ (joins to the right)
  kTeeLeft,     // ┤ ╣ ╡ ╢ (joins to the left)
  kTeeDown,     // ┬ ╦ ╤ ╥
  kTeeUp,       // ┴ ╩ ╧ ╨
  kCross,       // ┼ ╬ ╪ ╫
};
BoxLine cp437_box_line(std::uint8_t ch);

}  // namespace crew
