#include "crewrun/options.h"

#include <gtest/gtest.h>

namespace crew::crewrun {
namespace {

TEST(Options, ReadTheCommandLine) {
  static const struct {
    std::vector<std::string> args;
    const char* error;  // a part of the message; nullptr when accepted
  } cases[] = {
      {{"--permanent-first", "y", "--shift-first", "n"}, nullptr},
      {{"--permanent-first=Y", "--shift-first=no", "--format=json"}, nullptr},
      {{"--permanent-first", "y", "--shift-first", "n", "--explain", "12"}, nullptr},
      {{"--compare"}, nullptr},
      {{"--compare", "yn", "ny", "--format", "csv"}, nullptr},
      {{"--permanent-first", "y", "--shift-first", "n", "--sheet", "--print"}, nullptr},
      {{"--permanent-first", "y"}, "needs both answers"},
      {{"--permanent-first", "maybe", "--shift-first", "n"}, "is y or n"},
      {{"--permanent-first", "y", "--shift-first"}, "needs a value"},
      {{"--permanent-first", "y", "--shift-first", "n", "--format", "xml"},
       "text, csv, json or html"},
      {{"--permanent-first", "y", "--shift-first", "n", "--print"}, "--print goes with --sheet"},
      {{"--permanent-first", "y", "--shift-first", "n", "--sheet", "--format", "csv"},
       "plain text only"},
      {{"--permanent-first", "y", "--shift-first", "n", "--sheet", "--vacancies"},
       "cannot go with --sheet"},
      {{"--permanent-first", "y", "--shift-first", "n", "--explain", "1", "--explain", "2"},
       "another --explain"},
      {{"--compare", "yn"}, "two answers or more"},
      {{"--compare", "yn", "yn"}, "the same answers twice"},
      {{"--compare", "--permanent-first", "y"}, "not with --permanent-first"},
      {{"--permanent-first", "y", "--shift-first", "n", "extra"}, "unexpected \"extra\""},
      {{"--vacancies=1"}, "takes no value"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    const ParsedOptions p = parse_options(c.args);
    if (c.error == nullptr) {
      EXPECT_TRUE(p.options) << line << ": " << p.error;
    } else {
      EXPECT_FALSE(p.options) << line;
      EXPECT_NE(p.error.find(c.error), std::string::npos) << line << ": " << p.error;
    }
  }
}

TEST(Options, TakeTheAnswersAndTheReport) {
  ParsedOptions p = parse_options({"--shift-first", "y", "--permanent-first", "n", "--vacancies"});
  ASSERT_TRUE(p.options);
  EXPECT_EQ(p.options->report, Report::kVacancies);
  EXPECT_EQ(p.options->answers, (Answers{false, true}));
  p = parse_options({"--compare", "ny", "yy", "nn"});
  ASSERT_TRUE(p.options);
  EXPECT_EQ(p.options->runs, (std::vector<Answers>{{false, true}, {true, true}, {false, false}}));
  p = parse_options({"--explain", "SMITH", "--help"});
  ASSERT_TRUE(p.options);
  EXPECT_EQ(p.options->report, Report::kHelp);
}

}  // namespace
}  // namespace crew::crewrun
