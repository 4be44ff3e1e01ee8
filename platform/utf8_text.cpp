/*
 * Converts text between code page 437 bytes and UTF-8. Going out, bytes are mapped to code points
 * and encoded onto the caller's string; coming in, a decoder steps an offset through the text and
 * each code point is looked up in the cp437 tables. Strict conversion stops at the first character
 * it cannot convert and reports it, while the screen variant runs that same conversion one
 * character at a time and puts a question mark for each failure.
 */
#include "platform/utf8_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/cp437.h"

namespace crew {

// Picks the shortest form by range, then emits six bits per trailing byte. For 0xE9, 0xE9 >> 6 is
// 3, giving C3, and the low six bits 0x29 give A9. The value itself is not range-checked.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Needs `at` below `s.size()`, since the lead byte is read unchecked. `at` moves past the
// character only on success; on nullopt it stays at the lead byte.
std::optional<char32_t> next_code_point(std::string_view s, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  int extra = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (at + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  // `least` rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and values past
  // 0x10FFFF are refused too.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  at += static_cast<std::size_t>(extra) + 1;
  return cp;
}

namespace {

std::string code_point_name(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

}  // namespace

namespace {

// Whether any of the eight bytes of `x` is not printable ASCII (below 0x20,
// 0x7F, or above it).
bool any_not_plain(std::uint64_t x) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  // A borrow can spill into the next byte only from a byte that is itself below 0x20, so the
  // yes-or-no answer holds even if a neighbour is flagged wrongly.
  const std::uint64_t below_blank = (x - kOnes * 0x20) & ~x & kHigh;
  const std::uint64_t del = x ^ (kOnes * 0x7F);
  const std::uint64_t is_del = (del - kOnes) & ~del & kHigh;
  return ((x & kHigh) | below_blank | is_del) != 0;
}

}  // namespace

void append_cp437_as_utf8(std::string& out, std::string_view bytes) {
  // The printable ASCII codes are themselves in both: most text is copied
  // by runs, found eight bytes at a time, and only the other codes are
  // looked up.
  auto plain = [](char ch) { return ch >= 0x20 && ch <= 0x7E; };
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = at;
    for (std::uint64_t eight = 0; end + 8 <= bytes.size(); end += 8) {
      std::memcpy(&eight, bytes.data() + end, 8);
      if (any_not_plain(eight)) break;
    }
    while (end < bytes.size() && plain(bytes[end])) ++end;
    out.append(bytes.data() + at, end - at);
    if (end == bytes.size()) break;
    append_utf8(out, cp437_to_unicode(static_cast<std::uint8_t>(bytes[end])));
    at = end + 1;
  }
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  append_cp437_as_utf8(out, bytes);
  return out;
}

Cp437Text utf8_to_cp437(std::string_view text) {
  Cp437Text result;
  std::size_t at = 0;
  for (int character = 1; at < text.size(); ++character) {
    const std::size_t start = at;
    std::optional<char32_t> cp = next_code_point(text, at);
    // On a fault, `bytes` still holds what was converted before it, so callers must check `fault`.
    if (!cp) {
      result.fault = "character " + std::to_string(character) + " is not UTF-8";
      return result;
    }
    std::optional<std::uint8_t> byte = unicode_to_cp437(*cp);
    if (!byte) {
      result.fault = "character " + std::to_string(character) + ", \"" +
                     std::string(text.substr(start, at - start)) + "\" (" + code_point_name(*cp) +
                     "), has no code-page-437 form";
      return result;
    }
    result.bytes += static_cast<char>(*byte);
  }
  return result;
}

std::string screen_cp437(std::string_view utf8) {
  std::string out;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    std::size_t length = 1;  // ASCII, or a byte that cannot begin a character
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    // Keeps a sequence cut off at the end within the text; it then fails to decode and becomes one
    // question mark.
    length = std::min(length, utf8.size() - at);
    const Cp437Text one = utf8_to_cp437(utf8.substr(at, length));
    out += one.fault || one.bytes.size() != 1 ? std::string("?") : one.bytes;
    at += length;
  }
  return out;
}

}  // namespace crew
