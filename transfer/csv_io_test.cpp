/*
 * Checks parse_csv and write_csv from both sides: tables of literal texts for reading and for
 * refusal, fixed output for writing, and then texts passed through write_csv and back through
 * parse_csv. The written form and the parsed form are each compared with literals before the round
 * trips, because a round trip alone would also pass if both functions shared the same mistake.
 * Each table runs in a loop whose messages carry the case's name or field.
 */
#include "transfer/csv_io.h"

#include <gtest/gtest.h>

namespace crew::transfer {
namespace {

TEST(CsvIo, TakesRowsApartAsRfc4180Says) {
  static const struct {
    const char* name;
    std::string_view text;
    std::vector<CsvRow> rows;
  } cases[] = {
      {"plain fields", "a,b,c\r\n1,2,3\r\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
      {"line feeds alone and no last line end", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"a comma inside quotes", "\"SMITH, JOHN\",7\r\n", {{"SMITH, JOHN", "7"}}},
      {"a doubled quote", "\"say \"\"hi\"\"\"\r\n", {{"say \"hi\""}}},
      {"a line end inside quotes", "\"two\r\nlines\",x\r\n", {{"two\r\nlines", "x"}}},
      {"blanks kept", "  left,right  ,\" q \"\r\n", {{"  left", "right  ", " q "}}},
      {"empty fields", ",,\r\n\"\"\r\n", {{"", "", ""}, {""}}},
      {"an empty line is a row without fields", "a\r\n\r\n\nb\r\n", {{"a"}, {}, {}, {"b"}}},
      {"a line end of a carriage return alone", "a\rb\r\r\n", {{"a"}, {"b"}, {}}},
      {"a byte order mark", "\xEF\xBB\xBFname\r\nx\r\n", {{"name"}, {"x"}}},
      {"UTF-8 passes through",
       "\xC3\x9C"
       "BER\r\n",
       {{"\xC3\x9C"
         "BER"}}},
  };
  for (const auto& c : cases) {
    CsvParse p = parse_csv(c.text);
    // The message needs value_or because error holds nothing when the text was taken apart.
    EXPECT_FALSE(p.error) << c.name << ": " << p.error.value_or("");
    EXPECT_EQ(p.rows, c.rows) << c.name;
  }
}

TEST(CsvIo, NamesTheRowOfMalformedQuoting) {
  static const struct {
    const char* name;
    std::string_view text;
    const char* row;
  } cases[] = {
      {"no closing quote", "a\r\nb\r\n\"open,x\r\n", "row 3: "},
      {"after an empty line", "a\r\n\r\n\"open,x\r\n", "row 3: "},
      {"a quote inside an unquoted field", "a\r\nab\"c\r\n", "row 2: "},
      {"text after a closing quote", "\"a\"b\r\n", "row 1: "},
      {"a blank before an opening quote", "a, \"b\"\r\n", "row 1: "},
  };
  for (const auto& c : cases) {
    CsvParse p = parse_csv(c.text);
    ASSERT_TRUE(p.error) << c.name;
    // rfind with start 0 can match only at the beginning, so the result 0 means that the message
    // opens with the row. The case with an empty line expects row 3, since the empty line counts
    // as row 2.
    EXPECT_EQ(p.error->rfind(c.row, 0), 0u) << c.name << ": " << *p.error;
  }
}

TEST(CsvIo, WritesEveryFieldQuotedWithCrLf) {
  EXPECT_EQ(write_csv({{"job", "base wage"}, {"1", "SMITH, \"JR\""}, {""}}),
            "\"job\",\"base wage\"\r\n\"1\",\"SMITH, \"\"JR\"\"\"\r\n\"\"\r\n");
}

TEST(CsvIo, WhatIsWrittenReadsBackUnchanged) {
  // No field here begins with a character that write_csv guards, so this covers the quoting alone:
  // blanks at either end, an empty field, a comma, a quote, a line end and a UTF-8 character.
  const std::vector<CsvRow> rows = {
      {" lead", "trail ", "", "a,b", "q\"q", "line\r\nend", "\xE2\x95\x90"}};
  CsvParse p = parse_csv(write_csv(rows));
  EXPECT_FALSE(p.error);
  EXPECT_EQ(p.rows, rows);
}

TEST(CsvIo, TextsASpreadsheetWouldRunAreWrittenAsTextAndReadBackAsTheyWere) {
  static const struct {
    const char* field;
    const char* written;
  } cases[] = {
      {"=1+2", "\"'=1+2\""}, {"+1", "\"'+1\""},
      {"-5", "\"'-5\""},     {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"\tx", "\"'\tx\""},   {"\rx", "\"'\rx\""},
      {"'Tis", "\"''Tis\""}, {"=cmd|x", "\"'=cmd|x\""},
      {"1-2", "\"1-2\""},    {"a=b", "\"a=b\""},
      {"", "\"\""},
  };
  for (const auto& c : cases) {
    // "=1+2" is written with one apostrophe in front. "'Tis" gets a second one, because parse_csv
    // takes one off and the text's own must remain.
    const std::string csv = write_csv({{c.field}});
    EXPECT_EQ(csv, std::string(c.written) + "\r\n") << c.field;
    CsvParse p = parse_csv(csv);
    // Stops the test before rows[0] is read from an empty result. The empty field must also give
    // one row, with one field in it.
    ASSERT_EQ(p.rows.size(), 1u) << c.field;
    EXPECT_EQ(p.rows[0], CsvRow{c.field});
  }
}

}  // namespace
}  // namespace crew::transfer
