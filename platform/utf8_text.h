#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace crew {

// The data files hold code page 437; CSV files hold UTF-8.

// Appends the UTF-8 form of the code point `cp` (at most U+10FFFF).
void append_utf8(std::string& out, char32_t cp);

// Decodes the UTF-8 character at `at` and advances `at` past it; nullopt
// (`at` unchanged) for a stray continuation byte, a cut or overlong
// sequence, a surrogate or a code beyond U+10FFFF.
std::optional<char32_t> next_code_point(std::string_view s, std::size_t& at);

// The UTF-8 form of code-page-437 text, each byte as the character the screen
// shows for it (byte 0, which has no glyph of its own, becomes a blank).
std::string cp437_to_utf8(std::string_view bytes);
// Appends cp437_to_utf8(bytes) to `out`.
void append_cp437_as_utf8(std::string& out, std::string_view bytes);

// Code-page-437 text from UTF-8, or what keeps it from being that: a byte
// sequence that is not UTF-8, or a character that the code page does not have
// ("character 5, \"ž\" (U+017E), has no code-page-437 form").
struct Cp437Text {
  std::string bytes;
  std::optional<std::string> fault;
};
Cp437Text utf8_to_cp437(std::string_view text);

// UTF-8 text (a host path, a finding) as the screen shows it, in code page
// 437: a character that the code page lacks, or a byte that is not UTF-8,
// shows as "?".
std::string screen_cp437(std::string_view utf8);

}  // namespace crew
