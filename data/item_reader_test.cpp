/*
 * Checks how ItemReader splits bytes into items, where it ends the file, and which fault it keeps
 * with which item number. Splitting is compared as lists of texts from all_texts; the fault tests
 * drive a reader directly and look at its state between reads.
 */
#include "data/item_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace crew {
namespace {

// The caller gives the number of reads, as a read past the end would add an empty text rather than
// stop.
std::vector<std::string> all_texts(const std::string& bytes, int n) {
  ItemReader r("TEST.INF", bytes);
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(r.text());
  return out;
}

using Texts = std::vector<std::string>;

TEST(ItemReader, SeparatesItemsByCommasAndLineEnds) {
  static const struct {
    const char* name;
    std::string bytes;
    Texts items;
  } cases[] = {
      {"one to a line", "a\r\nb\r\nc\r\n", {"a", "b", "c"}},
      {"several to a line", "a,b\r\nc", {"a", "b", "c"}},
      {"blanks in front skipped", "  a,   b\r\n\t c", {"a", "b", "c"}},
      {"unquoted loses trailing blanks", "a  ,b \r\n", {"a", "b"}},
      {"quoted keeps commas and blanks", "\"Smith, J. \",x", {"Smith, J. ", "x"}},
      {"quoted empty", "\"\"\r\n\"b\"", {"", "b"}},
      {"empty between commas", "a,,b", {"a", "", "b"}},
      {"empty lines carry no item", "a\r\n\r\n\r\nb", {"a", "b"}},
      {"trailing comma at a line end", "a,\r\nb", {"a", "b"}},
      {"bare LF ends a line", "a\nb\n\"c\"\n", {"a", "b", "c"}},
      {"bare CR ends a line", "a\rb", {"a", "b"}},
      {"text after the closing quote is passed over", "\"ab\"cd,e", {"ab", "e"}},
      {"missing closing quote ends at the line end", "\"ab\r\nc", {"ab", "c"}},
      {"bytes from 128 up as they are", "\"\xe8\xc8\x81\"", {"\xe8\xc8\x81"}},
      {"a quote inside an unquoted item is kept", "ab\"c,d", {"ab\"c", "d"}},
  };
  for (const auto& c : cases) {
    // If the reader dropped an item, the last reads would run out and give empty texts that do not
    // match.
    EXPECT_EQ(all_texts(c.bytes, static_cast<int>(c.items.size())), c.items) << c.name;
  }
}

TEST(ItemReader, EndOfFileMarkEndsTheFile) {
  // The comma ends the escape \x1a; a hex digit in its place would become part of the escape.
  ItemReader r("TEST.INF", "a,b\x1a,c\r\n");
  EXPECT_EQ(r.text(), "a");
  EXPECT_EQ(r.text(), "b");
  EXPECT_FALSE(r.fault());
  // The empty text alone could be a real empty item; the fault tells the two apart.
  EXPECT_EQ(r.text(), "");
  ASSERT_TRUE(r.fault());
  EXPECT_EQ(r.fault()->message(), "Input past end (TEST.INF, item 3)");
}

TEST(ItemReader, InputPastEndNamesFileAndItem) {
  static const struct {
    std::string bytes;
    // The items that can be read before the end: "a," has one, because the comma closes that item
    // and nothing follows to start another.
    int readable;
  } cases[] = {{"", 0}, {"\r\n", 0}, {"  \r\n\r\n", 0}, {"a,", 1}, {"a,b\r\n\r\n", 2}};
  for (const auto& c : cases) {
    ItemReader r("B:JOBLIST.INF", c.bytes);
    for (int i = 0; i < c.readable; ++i) r.text();
    // Reading the last item must not raise the fault early, even when blank lines follow it.
    EXPECT_FALSE(r.failed()) << c.bytes;
    r.text();
    const std::optional<DataFault>& stop = r.fault();
    ASSERT_TRUE(stop) << c.bytes;
    EXPECT_EQ(stop->error, "Input past end");
    EXPECT_EQ(stop->file, "B:JOBLIST.INF");
    EXPECT_EQ(stop->where, "item " + std::to_string(c.readable + 1));
  }
}

TEST(ItemReader, TextOfMoreThan255CharactersIsRefused) {
  const std::string fits(255, 'x');
  EXPECT_EQ(ItemReader("T", "\"" + fits + "\"").text(), fits);
  EXPECT_EQ(ItemReader("T", fits).text(), fits);
  // One character more makes 256, the first length refused. The quotes do not count towards it.
  ItemReader first("T", "\"" + fits + "y\"");
  first.text();
  EXPECT_TRUE(first.fault());
  // The short first item shows that the fault carries the number of the long item, not of the
  // first.
  ItemReader second("T", "1," + fits + "y");
  second.text();
  second.text();
  ASSERT_TRUE(second.fault());
  EXPECT_EQ(second.fault()->message(), "String too long (T, item 2)");
}

TEST(ItemReader, NumericItems) {
  // In order these give 3, 14 with the letters dropped, 3.5 rounded to 4, 0 for the empty item,
  // -2.5 rounded to -3, and 99999, which does not fit 16 bits.
  ItemReader r("T", "3, 14abc ,\"3.5\",,-2.5,99999");
  EXPECT_EQ(r.whole(), 3);
  EXPECT_EQ(r.number(), 14);
  EXPECT_EQ(r.whole(), 4);
  EXPECT_EQ(r.whole(), 0);
  EXPECT_EQ(r.whole(), -3);
  EXPECT_EQ(r.whole(), 0);
  ASSERT_TRUE(r.fault());
  EXPECT_EQ(r.fault()->message(), "Overflow (T, item 6)");
  // The item that overflowed is counted too.
  EXPECT_EQ(r.items_read(), 6);
}

}  // namespace
}  // namespace crew
