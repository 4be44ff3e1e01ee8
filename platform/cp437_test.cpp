/*
 * Checks the conversions between code page 437 and Unicode, the ASCII fallback, the box-line
 * shapes and the capitals. Hand-written cases pin single bytes to characters, and sweeps over
 * whole byte ranges catch what lies between the cases. The sweeps count in int and cast to the
 * byte type, since a std::uint8_t counter would wrap to 0 and never reach 256. No test needs
 * another to have run first.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace crew {
namespace {

TEST(Cp437, GlyphsOfTheControlCodes) {
  const std::u32string glyphs = U"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
  // An ASSERT, because the loop below indexes the string: byte 1 is at index 0 and byte 31 at
  // index 30, so a shorter string would be read past its end.
  ASSERT_EQ(glyphs.size(), 31u);
  for (int b = 1; b <= 31; ++b) {
    EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(b)),
              glyphs[static_cast<std::size_t>(b - 1)])
        << "byte " << b;
  }
  EXPECT_EQ(cp437_to_unicode(0), U' ') << "byte 0 shows as a blank";
  EXPECT_EQ(cp437_to_unicode(0x7F), U'⌂');
}

TEST(Cp437, AsciiIsItself) {
  for (int b = 0x20; b <= 0x7E; ++b) {
    EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(b)), static_cast<char32_t>(b)) << b;
  }
}

// An entry dropped from the table would move all later ones down by a byte and leave a zero at the
// end, which the case for 255 would catch.
TEST(Cp437, UpperHalf) {
  static const struct {
    int byte;
    char32_t code_point;
  } cases[] = {
      {128, U'Ç'}, {129, U'ü'}, {130, U'é'},      {142, U'Ä'}, {148, U'ö'}, {153, U'Ö'},
      {154, U'Ü'}, {155, U'¢'}, {156, U'£'},      {158, U'₧'}, {159, U'ƒ'}, {164, U'ñ'},
      {168, U'¿'}, {169, U'⌐'}, {171, U'½'},      {176, U'░'}, {178, U'▓'}, {179, U'│'},
      {186, U'║'}, {187, U'╗'}, {188, U'╝'},      {191, U'┐'}, {192, U'└'}, {196, U'─'},
      {197, U'┼'}, {200, U'╚'}, {201, U'╔'},      {205, U'═'}, {206, U'╬'}, {217, U'┘'},
      {218, U'┌'}, {219, U'█'}, {223, U'▀'},      {224, U'α'}, {225, U'ß'}, {227, U'π'},
      {230, U'µ'}, {234, U'Ω'}, {236, U'∞'},      {239, U'∩'}, {240, U'≡'}, {241, U'±'},
      {246, U'÷'}, {248, U'°'}, {249, U'∙'},      {250, U'·'}, {251, U'√'}, {252, U'ⁿ'},
      {253, U'²'}, {254, U'■'}, {255, U'\u00A0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(c.byte)), c.code_point)
        << "byte " << c.byte;
  }
}

// The reverse search is by code point, so two bytes with the same one could not both come back.
// The set finds such a pair and names the later byte.
TEST(Cp437, EveryByteComesBackFromItsCodePoint) {
  std::set<char32_t> seen;
  // Starts at 1 because byte 0 shares U+0020 with the space: it would come back as 32.
  for (int b = 1; b < 256; ++b) {
    char32_t u = cp437_to_unicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(seen.insert(u).second) << "byte " << b << " shares its code point";
    auto back = unicode_to_cp437(u);
    // Must stop the test here: the next line dereferences the optional, which is undefined when it
    // is empty.
    ASSERT_TRUE(back.has_value()) << "byte " << b;
    EXPECT_EQ(*back, b) << "byte " << b;
  }
}

// Covers the three ways through the lookup: below 128 the code point is the byte (carriage return
// gives 13), a table character or look-alike is searched for, and anything else gives no byte.
// U+0080 is the first code point past the shortcut and has no entry.
TEST(Cp437, TypedCharacters) {
  static const struct {
    char32_t typed;
    int byte;  // -1: no byte
  } cases[] = {
      {U'a', 'a'}, {U'~', '~'}, {U'\r', 13},     {U'é', 130},     {U'Ü', 154}, {U'ñ', 164},
      {U'±', 241}, {U'═', 205}, {U'☺', 1},       {U'β', 225},     {U'μ', 230}, {U'Ω', 234},
      {U'€', -1},  {U'ã', -1},  {U'\u0080', -1}, {U'\u00AD', -1}, {U'中', -1}, {U'\U0001F600', -1},
  };
  for (const auto& c : cases) {
    auto b = unicode_to_cp437(c.typed);
    if (c.byte < 0) {
      // The cast is needed for the message: a char32_t cannot be streamed to a narrow stream in
      // C++20.
      EXPECT_FALSE(b.has_value()) << "U+" << std::hex << static_cast<unsigned>(c.typed);
    } else {
      ASSERT_TRUE(b.has_value()) << "U+" << std::hex << static_cast<unsigned>(c.typed);
      EXPECT_EQ(*b, c.byte) << "U+" << std::hex << static_cast<unsigned>(c.typed);
    }
  }
}

TEST(Cp437, NearestAsciiIsPrintable) {
  for (int b = 0; b < 256; ++b) {
    char a = cp437_ascii(static_cast<std::uint8_t>(b));
    // The lower bound also catches a string terminator or, where char is signed, a negative value.
    EXPECT_GE(a, ' ') << "byte " << b;
    EXPECT_LE(a, '~') << "byte " << b;
  }
  for (int b = 0x20; b <= 0x7E; ++b) EXPECT_EQ(cp437_ascii(static_cast<std::uint8_t>(b)), b);
}

TEST(Cp437, NearestAsciiForms) {
  static const struct {
    int byte;
    char ascii;
  } cases[] = {
      {0, ' '},   {1, 'o'},   {16, '>'},  {24, '^'},  {127, '^'}, {128, 'C'}, {130, 'e'},
      {133, 'a'}, {142, 'A'}, {148, 'o'}, {154, 'U'}, {156, 'L'}, {164, 'n'}, {168, '?'},
      {173, '!'}, {174, '<'}, {175, '>'}, {176, '#'}, {179, '|'}, {186, '|'}, {196, '-'},
      {205, '='}, {187, '+'}, {188, '+'}, {200, '+'}, {201, '+'}, {197, '+'}, {219, '#'},
      {225, 'B'}, {227, 'p'}, {241, '+'}, {242, '>'}, {243, '<'}, {246, '/'}, {247, '~'},
      {248, 'o'}, {253, '2'}, {255, ' '},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437_ascii(static_cast<std::uint8_t>(c.byte)), c.ascii) << "byte " << c.byte;
  }
}

TEST(Cp437, BoxLines) {
  static const struct {
    int byte;
    BoxLine line;
  } cases[] = {
      {201, BoxLine::kUpperLeft},  {187, BoxLine::kUpperRight}, {200, BoxLine::kLowerLeft},
      {188, BoxLine::kLowerRight}, {205, BoxLine::kHorizontal}, {186, BoxLine::kVertical},
      {218, BoxLine::kUpperLeft},  {191, BoxLine::kUpperRight}, {192, BoxLine::kLowerLeft},
      {217, BoxLine::kLowerRight}, {196, BoxLine::kHorizontal}, {179, BoxLine::kVertical},
      {195, BoxLine::kTeeRight},   {204, BoxLine::kTeeRight},   {180, BoxLine::kTeeLeft},
      {185, BoxLine::kTeeLeft},    {194, BoxLine::kTeeDown},    {203, BoxLine::kTeeDown},
      {193, BoxLine::kTeeUp},      {202, BoxLine::kTeeUp},      {197, BoxLine::kCross},
      {206, BoxLine::kCross},      {213, BoxLine::kUpperLeft},  {214, BoxLine::kUpperLeft},
      {183, BoxLine::kUpperRight}, {184, BoxLine::kUpperRight}, {211, BoxLine::kLowerLeft},
      {212, BoxLine::kLowerLeft},  {189, BoxLine::kLowerRight}, {190, BoxLine::kLowerRight},
      {178, BoxLine::kNone},       {219, BoxLine::kNone},       {'+', BoxLine::kNone},
      {'-', BoxLine::kNone},       {0, BoxLine::kNone},         {255, BoxLine::kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437_box_line(static_cast<std::uint8_t>(c.byte)), c.line) << "byte " << c.byte;
  }
  // The drawing range without gaps; 178 and 219 in the cases above are its neighbours on either
  // side, and both must give kNone.
  for (int b = 179; b <= 218; ++b) {
    EXPECT_NE(cp437_box_line(static_cast<std::uint8_t>(b)), BoxLine::kNone) << "byte " << b;
    // Keeps the ASCII fallback in step with the shapes: a byte with a shape must also fall back to
    // one of these four characters.
    EXPECT_NE(std::string("+-|=").find(cp437_ascii(static_cast<std::uint8_t>(b))),
              std::string::npos)
        << "byte " << b;
  }
}

TEST(Cp437, CapitalsOfEverySmallLetterThatHasOne) {
  // Small letter and capital, as Unicode shows them.
  static const struct {
    char32_t small, capital;
  } pairs[] = {{U'a', U'A'}, {U'z', U'Z'}, {U'ü', U'Ü'}, {U'é', U'É'}, {U'ä', U'Ä'}, {U'å', U'Å'},
               {U'ç', U'Ç'}, {U'æ', U'Æ'}, {U'ö', U'Ö'}, {U'ñ', U'Ñ'}, {U'σ', U'Σ'}, {U'φ', U'Φ'}};
  for (const auto& p : pairs) {
    // Dereferenced unchecked, so a character added to the pairs must exist in the code page.
    const std::uint8_t small = *unicode_to_cp437(p.small);
    const std::uint8_t capital = *unicode_to_cp437(p.capital);
    EXPECT_EQ(cp437_upper(small), capital) << static_cast<int>(small);
    EXPECT_EQ(cp437_upper(capital), capital) << static_cast<int>(capital);
  }
  // '{' directly follows 'z', so it guards the end of the a-z range.
  for (char32_t stays : {U'à', U'ê', U'ß', U'1', U'{', U'½', U'Ω'}) {
    const std::uint8_t b = *unicode_to_cp437(stays);
    EXPECT_EQ(cp437_upper(b), b) << static_cast<int>(b);
  }
  int changed = 0;
  // Each comparison adds 0 or 1. The total is 26 ASCII letters plus the 10 others, all of which
  // are in the pairs above, so one more mapping would give 37.
  for (int b = 0; b < 256; ++b) changed += cp437_upper(static_cast<std::uint8_t>(b)) != b;
  EXPECT_EQ(changed, 26 + 10) << "no other byte has a capital";
}

}  // namespace
}  // namespace crew
