// The small pieces of the explained run: the digest, the JSON text and the
// wrapping of sentences.

#include <gtest/gtest.h>

#include "explain/json_writer.h"
#include "explain/run_words.h"
#include "history/sha256.h"

namespace crew::explain {
namespace {

// The 56-byte message is the case that needs a second block: its padding and length no longer fit
// in the first 64 bytes.
TEST(Sha256, GivesTheDigestsOfTheStandard) {
  static const struct {
    const char* bytes;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  for (const auto& c : cases) EXPECT_EQ(sha256_hex(c.bytes), c.digest) << c.bytes;
}

// Covers what a reader of the JSON depends on: UTF-8 bytes pass through unchanged, a quote,
// backslash, line feed and control byte are escaped, an empty object stays on one line, and the
// text ends in a line end.
TEST(JsonWriter, NestsIndentsAndEscapes) {
  JsonWriter j;
  j.begin_object();
  j.key("name");
  j.string("M\xc3\x9cLLER \"J\"\\\n\x01");
  j.key("list");
  j.begin_array();
  j.number(1LL);
  j.null();
  j.boolean(false);
  j.number(39.65, 2);
  j.end_array();
  j.key("empty");
  j.begin_object();
  j.end_object();
  j.end_object();
  EXPECT_EQ(j.text(),
            "{\n"
            "  \"name\": \"M\xc3\x9cLLER \\\"J\\\"\\\\\\n\\u0001\",\n"
            "  \"list\": [\n"
            "    1,\n"
            "    null,\n"
            "    false,\n"
            "    39.65\n"
            "  ],\n"
            "  \"empty\": {}\n"
            "}\n");
}

// The width counts the indent and may be filled exactly: two blanks and "ccc ddd" make 9. A word
// longer than the width is kept whole on its own line, and empty text still gives one line,
// holding just the indent.
TEST(Wrapped, BreaksAtBlanksWithAHangingIndent) {
  EXPECT_EQ(wrapped("aaa bbb ccc ddd", 9, 0, 2),
            (std::vector<std::string>{"aaa bbb", "  ccc ddd"}));
  EXPECT_EQ(wrapped("a verylongword b", 6, 1, 1),
            (std::vector<std::string>{" a", " verylongword", " b"}));
  EXPECT_EQ(wrapped("", 10, 3, 3), (std::vector<std::string>{"   "}));
}

// 11, 12 and 13 take "th" in spite of their last digit, while 22 and 101 follow it.
TEST(Words, NameJobsShiftsAndCountInEnglish) {
  EXPECT_EQ(ordinal(1), "1st");
  EXPECT_EQ(ordinal(2), "2nd");
  EXPECT_EQ(ordinal(3), "3rd");
  EXPECT_EQ(ordinal(11), "11th");
  EXPECT_EQ(ordinal(12), "12th");
  EXPECT_EQ(ordinal(13), "13th");
  EXPECT_EQ(ordinal(22), "22nd");
  EXPECT_EQ(ordinal(101), "101st");
  EXPECT_EQ(shift_words(0), "None");
  EXPECT_EQ(shift_words(4), "Relief");
  EXPECT_EQ(shift_words(7), "shift 7");
  EXPECT_EQ(listed({"a"}), "a");
  EXPECT_EQ(listed({"a", "b", "c"}), "a, b and c");
}

}  // namespace
}  // namespace crew::explain
