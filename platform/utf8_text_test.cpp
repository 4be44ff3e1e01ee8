#include "platform/utf8_text.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/cp437.h"

namespace crew {
namespace {

// Byte 0 is left out because it goes out as a blank, which comes back as a space and not as 0.
TEST(TextCodec, EveryByteButZeroComesBackFromUtf8) {
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    Cp437Text back = utf8_to_cp437(cp437_to_utf8(byte));
    EXPECT_FALSE(back.fault) << b << ": " << back.fault.value_or("");
    EXPECT_EQ(back.bytes, byte) << "byte " << b;
  }
}

// Each byte alone and among others, where runs of plain ASCII are copied as
// they stand: the same character as the code page's table gives.
TEST(TextCodec, EveryByteIsItsCharacterAloneAndInARun) {
  std::string all;
  std::string want;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    std::string one;
    append_utf8(one, cp437_to_unicode(byte));
    EXPECT_EQ(cp437_to_utf8(std::string(1, static_cast<char>(byte))), one) << "byte " << b;
    all += std::string(1, static_cast<char>(byte)) + "ab";
    want += one + "ab";
  }
  EXPECT_EQ(cp437_to_utf8(all), want);
  std::string appended = "x";
  append_cp437_as_utf8(appended, all);
  EXPECT_EQ(appended, "x" + want);
  // A code that is not plain ASCII at every place of a long plain run, where
  // the runs are looked at eight bytes at a time.
  for (const int b : {0x00, 0x01, 0x1F, 0x20, 0x7E, 0x7F, 0x80, 0x9A, 0xFF}) {
    std::string one;
    append_utf8(one, cp437_to_unicode(static_cast<std::uint8_t>(b)));
    for (std::size_t at = 0; at < 20; ++at) {
      const std::string text =
          std::string(at, 'x') + static_cast<char>(b) + std::string(19 - at, '~');
      EXPECT_EQ(cp437_to_utf8(text), std::string(at, 'x') + one + std::string(19 - at, '~'))
          << "byte " << b << " at " << at;
    }
  }
}

TEST(TextCodec, ShowsTheScreensCharacters) {
  // The inputs are std::string so that the explicit length 3 keeps the zero byte inside "a\0b".
  static const struct {
    std::string cp437;
    std::string utf8;
  } cases[] = {
      {"SMITH, JOHN", "SMITH, JOHN"},
      {"M\x9A"
       "LLER",
       "M\xC3\x9C"
       "LLER"},                                                  // Ü
      {"\xC9\xCD\xBB", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},  // ╔═╗
      {std::string("a\0b", 3), "a b"},                           // byte 0 has no glyph: a blank
  };
  for (const auto& c : cases) EXPECT_EQ(cp437_to_utf8(c.cp437), c.utf8) << c.utf8;
}

TEST(TextCodec, RefusesWhatTheCodePageCannotHold) {
  static const struct {
    const char* name;
    std::string utf8;
    const char* says;
  } cases[] = {
      {"euro sign", "AB\xE2\x82\xAC",
       "character 3, \"\xE2\x82\xAC\" (U+20AC), has no code-page-437 form"},
      {"letter with caron", "\xC5\xBE",
       "character 1, \"\xC5\xBE\" (U+017E), has no code-page-437 form"},
      {"bare continuation byte", "a\x80", "character 2 is not UTF-8"},
      {"cut-off sequence", "ab\xC3", "character 3 is not UTF-8"},
      {"overlong form of a slash", "\xC0\xAF", "character 1 is not UTF-8"},
      {"surrogate", "\xED\xA0\x80", "character 1 is not UTF-8"},
  };
  for (const auto& c : cases) {
    Cp437Text t = utf8_to_cp437(c.utf8);
    // The assertion ends the test before an empty `fault` could be dereferenced below.
    ASSERT_TRUE(t.fault) << c.name;
    EXPECT_EQ(*t.fault, c.says) << c.name;
  }
}

}  // namespace
}  // namespace crew
