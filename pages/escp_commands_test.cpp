/*
 * Checks the kind and length that escape_sequence() gives for whole and partial sequences, and the
 * command text that escape_name() makes for notices. The cases feed bytes straight to the two
 * functions, with no page layout between. Literals that hold a NUL carry the `s` suffix, as a
 * plain literal would end at that NUL.
 */
#include "pages/escp_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake/fakes.h"

namespace crew::pages {
namespace {

using namespace std::string_literals;
using K = EscapeKind;

TEST(EscapeSequenceTest, KindAndLength) {
  static const struct {
    std::string bytes;
    EscapeKind kind;
    // 0 means that more bytes must come. With counted data it may exceed the bytes given: ESC K 5
    // 1 announces 5 + 256 data bytes, so 265 is due after four. ESC * with mode 0x21 (33) takes 3
    // bytes per column, 6 for two columns.
    std::size_t length;
  } cases[] = {
      {"\x1b", K::kUnknown, 0},
      {"\x1b@", K::kCarriedOut, 2},
      {"\x1b"
       "0",
       K::kCarriedOut, 2},
      {"\x1bN", K::kCarriedOut, 0},
      {"\x1bN\x06", K::kCarriedOut, 3},
      {"\x1bQ]", K::kCarriedOut, 3},
      {"\x1b-\x01", K::kCarriedOut, 3},
      {"\x1b\x0e", K::kCarriedOut, 2},
      {"\x1b"
       "8",
       K::kPrinterSpecific, 2},
      {"\x1b"
       "B\x02",
       K::kPrinterSpecific, 3},
      {"\x1bM\x07", K::kPrinterSpecific, 3},
      {"\x1bM", K::kPrinterSpecific, 0},
      {"\x1b"
       "C",
       K::kUnsupported, 0},
      {"\x1b"
       "C\x42",
       K::kUnsupported, 3},
      {"\x1b"
       "C\x00"s,
       K::kUnsupported, 0},
      {"\x1b"
       "C\x00\x0b"s,
       K::kUnsupported, 4},
      {"\x1b"
       "D\x08\x10",
       K::kUnsupported, 0},
      {"\x1b"
       "D\x08\x10\x00"s,
       K::kUnsupported, 5},
      {"\x1bK\x05", K::kUnsupported, 0},
      {"\x1bK\x05\x01", K::kUnsupported, 4 + 5 + 256},
      {"\x1bK\x00\x00"s, K::kUnsupported, 4},
      {"\x1b*\x00\x02\x00"s, K::kUnsupported, 5 + 2},
      {"\x1b*\x21\x02\x00"s, K::kUnsupported, 5 + 6},
      {"\x1b^\x00\x03\x00"s, K::kUnsupported, 5 + 6},
      {"\x1b(U\x01\x00"s, K::kUnsupported, 5 + 1},
      {"\x1b&\x00"
       "AB"s,
       K::kUnsupported, 5 + 24},
      {"\x1bz", K::kUnknown, 2},
      {"\x1b\xff", K::kUnknown, 2},
      {"\x1b\x1b", K::kUnknown, 1},
  };
  for (const auto& c : cases) {
    const EscapeSequence seq = escape_sequence(c.bytes);
    EXPECT_EQ(seq.kind, c.kind) << dump_bytes(c.bytes);
    EXPECT_EQ(seq.length, c.length) << dump_bytes(c.bytes);
  }
}

// With no NUL among the 40 stops, the byte after the 32nd is taken as the end of the list,
// whatever its value.
TEST(EscapeSequenceTest, TabStopListEndsAfterThirtyTwoStops) {
  std::string bytes =
      "\x1b"
      "D";
  for (int i = 1; i <= 40; ++i) bytes += static_cast<char>(i);
  EXPECT_EQ(escape_sequence(bytes).length, 2u + 32u + 1u);
}

TEST(EscapeSequenceTest, NameForNotices) {
  // A command with a visible character shows it before the codes; a control code such as 15 shows
  // its number alone.
  EXPECT_EQ(escape_name("\x1bW\x01"), "ESC W (27 87)");
  EXPECT_EQ(escape_name("\x1b\x0f"), "ESC (27 15)");
  EXPECT_EQ(escape_name("\x1b"), "ESC");
}

}  // namespace
}  // namespace crew::pages
