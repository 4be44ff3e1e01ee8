#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

namespace crew {
namespace {

// clang-format off
constexpr std::array<char32_t, 256> kUnicode = {
    // 0x00-0x1F: the PC's glyphs for the control codes; 0 shows as a blank.
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //   ☺ ☻ ♥ ♦ ♣ ♠ •
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // ► ◄ ↕ ‼ ¶ § ▬ ↨
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // ↑ ↓ → ← ∟ ↔ ▲ ▼
    // 0x20-0x7E: ASCII.
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E,
    0x2302,                                                          // ⌂
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // Ç ü é â ä à å ç
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // ê ë è ï î ì Ä Å
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // É æ Æ ô ö ò û ù
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // á í ó ú ñ Ñ ª º
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // ¿ ⌐ ¬ ½ ¼ ¡ « »
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // ░ ▒ ▓ │ ┤ ╡ ╢ ╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // └ ┴ ┬ ├ ─ ┼ ╞ ╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // α ß Γ π Σ σ µ τ
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // Φ Θ Ω δ ∞ φ ε ∩
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // ° ∙ · √ ⁿ ² ■ no-break space
};
// clang-format on

// The nearest ASCII look of bytes 0-31, 16 to a line.
constexpr char kAsciiLow[] =
    " oo******oo*****"   // 0x00    ☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    "><|!PS-|^v><L-^v";  // 0x10 ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼
// The nearest ASCII look of bytes 128-255, 16 to a line.
constexpr char kAsciiHigh[] =
    "CueaaaaceeeiiiAA"  // 0x80 Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    "EaAooouuyOUcLYPf"  // 0x90 É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "aiounNao?--//!<>"  // 0xA0 á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »
    "###|++++++|+++++"  // 0xB0 ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    "++++-++++++++=++"  // 0xC0 └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    "+++++++++++#####"  // 0xD0 ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    "aBGpSsutFOOd8fen"  // 0xE0 α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩
    "=+><()/~o..vn2# ";  // 0xF0 ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■ no-break space
static_assert(sizeof(kAsciiLow) == 32 + 1 && sizeof(kAsciiHigh) == 128 + 1);

// clang-format off
// The line-drawing shape of 179-218 (│ ... ┌).
constexpr BoxLine kBoxLines[] = {
    BoxLine::kVertical,   BoxLine::kTeeLeft,    BoxLine::kTeeLeft,    BoxLine::kTeeLeft,    // │ ┤ ╡ ╢
    BoxLine::kUpperRight, BoxLine::kUpperRight, BoxLine::kTeeLeft,    BoxLine::kVertical,   // ╖ ╕ ╣ ║
    BoxLine::kUpperRight, BoxLine::kLowerRight, BoxLine::kLowerRight, BoxLine::kLowerRight, // ╗ ╝ ╜ ╛
    BoxLine::kUpperRight, BoxLine::kLowerLeft,  BoxLine::kTeeUp,      BoxLine::kTeeDown,    // ┐ └ ┴ ┬
    BoxLine::kTeeRight,   BoxLine::kHorizontal, BoxLine::kCross,      BoxLine::kTeeRight,   // ├ ─ ┼ ╞
    BoxLine::kTeeRight,   BoxLine::kLowerLeft,  BoxLine::kUpperLeft,  BoxLine::kTeeUp,      // ╟ ╚ ╔ ╩
    BoxLine::kTeeDown,    BoxLine::kTeeRight,   BoxLine::kHorizontal, BoxLine::kCross,      // ╦ ╠ ═ ╬
    BoxLine::kTeeUp,      BoxLine::kTeeUp,      BoxLine::kTeeDown,    BoxLine::kTeeDown,    // ╧ ╨ ╤ ╥
    BoxLine::kLowerLeft,  BoxLine::kLowerLeft,  BoxLine::kUpperLeft,  BoxLine::kUpperLeft,  // ╙ ╘ ╒ ╓
    BoxLine::kCross,      BoxLine::kCross,      BoxLine::kLowerRight, BoxLine::kUpperLeft,  // ╫ ╪ ┘ ┌
};
// clang-format on
constexpr int kFirstBoxLine = 0xB3;
static_assert(std::size(kBoxLines) == 0xDA - kFirstBoxLine + 1);

// Look-alike code points that typed text may carry instead of the table's own.
constexpr std::pair<char32_t, std::uint8_t> kTwins[] = {
    {0x03B2, 0xE1},  // β Greek beta for ß
    {0x03BC, 0xE6},  // μ Greek mu for the micro sign
    {0x2126, 0xEA},  // Ω ohm sign for Greek omega
    {0x2211, 0xE4},  // ∑ n-ary sum for Greek sigma
    {0x2205, 0xED},  // ∅ empty set for φ
    {0x03D5, 0xED},  // ϕ phi symbol for φ
    {0x2208, 0xEE},  // ∈ element of, for ε
};

using ReverseEntry = std::pair<char32_t, std::uint8_t>;

// Every code point of the table above 127 (and of bytes 1-31, 127) with its
// byte, sorted by code point.
const std::vector<ReverseEntry>& reverse_table() {
  static const std::vector<ReverseEntry> table = [] {
    std::vector<ReverseEntry> t;
    for (int b = 1; b < 256; ++b) {
      if (b >= 0x20 && b < 0x7F) continue;
      t.emplace_back(kUnicode[static_cast<std::size_t>(b)], static_cast<std::uint8_t>(b));
    }
    for (const auto& twin : kTwins) t.push_back(twin);
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

}  // namespace

char32_t cp437_to_unicode(std::uint8_t ch) { return kUnicode[ch]; }

std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point) {
  if (code_point < 0x80) return static_cast<std::uint8_t>(code_point);
  const auto& table = reverse_table();
  auto it = std::lower_bound(table.begin(), table.end(), code_point,
                             [](const ReverseEntry& e, char32_t cp) { return e.first < cp; });
  if (it == table.end() || it->first != code_point) return std::nullopt;
  return it->second;
}

char cp437_ascii(std::uint8_t ch) {
  if (ch < 0x20) return kAsciiLow[ch];
  if (ch < 0x7F) return static_cast<char>(ch);
  if (ch == 0x7F) return '^';  // ⌂
  return kAsciiHigh[ch - 0x80];
}

BoxLine cp437_box_line(std::uint8_t ch) {
  if (ch < kFirstBoxLine || ch > 0xDA) return BoxLine::kNone;
  return kBoxLines[ch - kFirstBoxLine];
}

std::uint8_t cp437_upper(std::uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<std::uint8_t>(ch - 'a' + 'A');
  switch (ch) {
    case 0x81:
      return 0x9A;  // ü Ü
    case 0x82:
      return 0x90;  // é É
    case 0x84:
      return 0x8E;  // ä Ä
    case 0x86:
      return 0x8F;  // å Å
    case 0x87:
      return 0x80;  // ç Ç
    case 0x91:
      return 0x92;  // æ Æ
    case 0x94:
      return 0x99;  // ö Ö
    case 0xA4:
      return 0xA5;  // ñ Ñ
    case 0xE5:
      return 0xE4;  // σ Σ
    case 0xED:
      return 0xE8;  // φ Φ
    default:
      return ch;
  }
}

}  // namespace crew
