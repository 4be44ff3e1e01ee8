/*
 * Checks the command line parser with two tables, one of lines it must accept, with the settings
 * expected from them, and one of lines it must refuse, with a part of the reason. A new case needs
 * only a new row, and a failure message shows the arguments concerned.
 */
#include "crewprint/crewprint_options.h"

#include <gtest/gtest.h>

namespace crew::crewprint {
namespace {

using Mode = CrewprintOptions::Mode;

// The brackets mark where each argument begins and ends, so an empty one or one with a space can
// be told apart in a failure message.
std::string show(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) s += "[" + a + "] ";
  return s;
}

TEST(CrewprintOptionsTest, WhatEachCommandLineAsksFor) {
  static const struct {
    std::vector<std::string> args;
    Mode mode;
    const char* input;
    const char* output;
    const char* png_dir;
    const char* queue;
    bool a4;
  } cases[] = {
      {{"LPT1.PRN"}, Mode::kPdf, "LPT1.PRN", "LPT1.PRN.pdf", "", "", false},
      {{"-o", "out.pdf", "LPT1.PRN"}, Mode::kPdf, "LPT1.PRN", "out.pdf", "", "", false},
      {{"--output=out.pdf", "-"}, Mode::kPdf, "-", "out.pdf", "", "", false},
      {{"-o", "-", "LPT1.PRN", "--a4"}, Mode::kPdf, "LPT1.PRN", "-", "", "", true},
      {{"--png", "pages", "LPT1.PRN"}, Mode::kPng, "LPT1.PRN", "", "pages", "", false},
      {{"--png=pages", "-"}, Mode::kPng, "-", "", "pages", "", false},
      {{"--lp"}, Mode::kLp, "-", "", "", "", false},
      {{"--lp", "-"}, Mode::kLp, "-", "", "", "", false},
      {{"--a4", "--lp", "-d", "office", "LPT1.PRN"}, Mode::kLp, "LPT1.PRN", "", "", "office", true},
      {{"--", "-o"}, Mode::kPdf, "-o", "-o.pdf", "", "", false},
      {{"--help"}, Mode::kHelp, "-", "", "", "", false},
      {{"LPT1.PRN", "-h"}, Mode::kHelp, "-", "", "", "", false},
  };
  for (const auto& c : cases) {
    std::string problem;
    const std::optional<CrewprintOptions> o = parse_crewprint_options(c.args, &problem);
    ASSERT_TRUE(o) << show(c.args) << problem;
    EXPECT_EQ(o->mode, c.mode) << show(c.args);
    // Parsing stops at the help option, so the fields after the mode are not compared; in the last
    // row a file comes before "-h" and is never copied to the input.
    if (c.mode == Mode::kHelp) continue;
    EXPECT_EQ(o->input, c.input) << show(c.args);
    EXPECT_EQ(o->output, c.output) << show(c.args);
    EXPECT_EQ(o->png_dir, c.png_dir) << show(c.args);
    EXPECT_EQ(o->queue, c.queue) << show(c.args);
    // Compares addresses, since the options point at one of the two shared paper objects.
    EXPECT_EQ(o->paper, c.a4 ? &pages::kA4 : &pages::kLetter) << show(c.args);
  }
}

TEST(CrewprintOptionsTest, CommandLinesThatMakeNoSense) {
  static const struct {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{}, "no FILE"},
      {{"--png", "pages"}, "no FILE"},
      {{"-"}, "needs -o"},
      {{"--bogus", "LPT1.PRN"}, "unknown option --bogus"},
      {{"LPT1.PRN", "-o"}, "-o needs a file name"},
      {{"--png=", "LPT1.PRN"}, "--png needs a directory"},
      {{"--lp", "-d"}, "-d needs a queue name"},
      {{"-d", "office", "LPT1.PRN"}, "-d goes with --lp"},
      {{"--lp", "-o", "out.pdf"}, "choose one"},
      {{"--png", "pages", "-o", "out.pdf", "LPT1.PRN"}, "choose one"},
      {{"ONE.PRN", "TWO.PRN"}, "only one FILE"},
  };
  for (const auto& c : cases) {
    std::string problem;
    // Each case starts with an empty reason, so the text found below comes from this call.
    EXPECT_FALSE(parse_crewprint_options(c.args, &problem)) << show(c.args);
    // Looks for a fragment only, which leaves the rest of the wording free to change.
    EXPECT_NE(problem.find(c.problem), std::string::npos) << show(c.args) << ": " << problem;
  }
}

}  // namespace
}  // namespace crew::crewprint
