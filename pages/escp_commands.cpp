#include "pages/escp_commands.h"

#include <cstdint>

namespace crew::pages {

namespace {

constexpr std::uint8_t kEsc = 27;

std::size_t byte_at(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

// The length of a sequence of `header` bytes followed by `count(header)` data
// bytes, once the header is there.
template <typename Count>
std::size_t with_data(std::string_view s, std::size_t header, Count count) {
  if (s.size() < header) return 0;
  return header + count(s);
}

// ESC D and ESC b end their list of tab stops with a NUL; the printer takes
// at most 32 stops.
std::size_t nul_ended(std::string_view s, std::size_t first) {
  constexpr std::size_t kMaxStops = 32;
  for (std::size_t i = first; i < s.size(); ++i) {
    if (s[i] == 0 || i - first == kMaxStops) return i + 1;
  }
  return 0;
}

// Bytes per column of ESC * m: 8-dot modes 1, 24-dot modes 3, 48-dot modes 6.
std::size_t bytes_per_column(std::size_t m) {
  if (m >= 64) return 6;
  if (m >= 32) return 3;
  return 1;
}

EscapeSequence fixed(EscapeKind kind, std::size_t length, std::string_view s) {
  return {kind, s.size() >= length ? length : 0};
}

}  // namespace

EscapeSequence escape_sequence(std::string_view s) {
  using K = EscapeKind;
  if (s.size() < 2) return {K::kUnknown, 0};
  const std::size_t cmd = byte_at(s, 1);
  switch (cmd) {
    // Carried out.
    case '@':
    case '0':
    case '1':
    case '2':
    case 'E':
    case 'F':
    case 'O':
    case 14:  // ESC SO
    case 20:  // ESC DC4
      return fixed(K::kCarriedOut, 2, s);
    case '3':
    case 'A':
    case 'J':
    case 'N':
    case 'Q':
    case 'l':
    case '-':
    case 'W':
      return fixed(K::kCarriedOut, 3, s);

    // Taken without effect.
    case '8':
    case '9':
      return fixed(K::kPrinterSpecific, 2, s);
    case 'B':
    case 'M':
      return fixed(K::kPrinterSpecific, 3, s);

    // ESC/P commands with no parameter.
    case '4':  // italic
    case '5':
    case '6':  // printable code area
    case '7':
    case '<':  // one-line unidirectional
    case '#':  // MSB control
    case '=':
    case '>':
    case 'G':  // double strike
    case 'H':
    case 'P':  // pitch
    case 'g':
    case 'T':  // super/subscript off
    case 15:   // ESC SI, condensed
      return fixed(K::kUnsupported, 2, s);
    // One parameter.
    case ' ':  // intercharacter space
    case '!':  // master select
    case '%':  // user-defined characters
    case '/':  // vertical tab channel
    case 'I':
    case 'R':  // international characters
    case 'S':  // super/subscript
    case 'U':  // unidirectional
    case 'a':  // justification
    case 'i':
    case 'j':  // reverse feed
    case 'k':  // typeface
    case 'm':
    case 'p':  // proportional
    case 'q':  // outline/shadow
    case 'r':  // colour
    case 's':  // half speed
    case 't':  // character table
    case 'w':  // double height
    case 'x':  // letter quality
    case 25:   // ESC EM, sheet feeder
      return fixed(K::kUnsupported, 3, s);
    // Two parameters.
    case '$':   // absolute position
    case '\\':  // relative position
    case '?':   // graphics mode assignment
    case 'c':
    case 'e':
    case 'f':
      return fixed(K::kUnsupported, 4, s);
    case ':':  // copy ROM to RAM
    case 'X':
      return fixed(K::kUnsupported, 5, s);
    case 'C':  // page length in lines, or ESC C NUL n in inches
      if (s.size() < 3) return {K::kUnsupported, 0};
      return fixed(K::kUnsupported, s[2] == 0 ? 4 : 3, s);
    case 'D':  // horizontal tab stops
      return {K::kUnsupported, nul_ended(s, 2)};
    case 'b':  // vertical tab stops in a channel
      return {K::kUnsupported, s.size() < 3 ? 0 : nul_ended(s, 3)};

    // Bit images and other counted data.
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':
      return {K::kUnsupported, with_data(s, 4, [](std::string_view h) {
                return byte_at(h, 2) + 256 * byte_at(h, 3);
              })};
    case '*':
      return {K::kUnsupported, with_data(s, 5, [](std::string_view h) {
                return (byte_at(h, 3) + 256 * byte_at(h, 4)) * bytes_per_column(byte_at(h, 2));
              })};
    case '^':  // 9-dot graphics, two bytes per column
      return {K::kUnsupported, with_data(s, 5, [](std::string_view h) {
                return 2 * (byte_at(h, 3) + 256 * byte_at(h, 4));
              })};
    case '(':  // extended commands: ESC ( c nL nH data
      return {K::kUnsupported, with_data(s, 5, [](std::string_view h) {
                return byte_at(h, 3) + 256 * byte_at(h, 4);
              })};
    case '&':  // user-defined characters: ESC & 0 n m, then 12 bytes per character
      return {K::kUnsupported, with_data(s, 5, [](std::string_view h) {
                const std::size_t first = byte_at(h, 3), last = byte_at(h, 4);
                return last >= first ? 12 * (last - first + 1) : 0;
              })};

    case kEsc:  // ESC ESC: the first is lost, the second starts a sequence
      return {K::kUnknown, 1};
    default:
      return {K::kUnknown, 2};
  }
}

std::string escape_name(std::string_view s) {
  std::string name = "ESC";
  if (s.size() < 2) return name;
  const std::size_t cmd = byte_at(s, 1);
  if (cmd > 32 && cmd < 127) {
    name += ' ';
    name += static_cast<char>(cmd);
  }
  name += " (27 " + std::to_string(cmd) + ")";
  return name;
}

}  // namespace crew::pages
