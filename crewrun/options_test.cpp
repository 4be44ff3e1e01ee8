/*
 * Checks parse_options on argument lists alone, with no workplace data involved. One test runs a
 * table of command lines through it and looks only at whether each is accepted or which message
 * refuses it. The other reads the fields of the accepted Options, where order, defaults and the
 * choice of report show. Both rely on the two halves of ParsedOptions: options holds a value on
 * success, and error carries the message otherwise.
 */
#include "crewrun/options.h"

#include <gtest/gtest.h>

namespace crew::crewrun {
namespace {

// Each row is parsed afresh, so rows don't depend on one another and can be added anywhere. Many
// refusals are about combinations rather than single options: --print is accepted after --sheet or
// --changes but refused with --notices, and --changes does without the answers yet refuses just
// one of them.
TEST(Options, ReadTheCommandLine) {
  static const struct {
    std::vector<std::string> args;
    // Matched as a substring, so wording around it may change without breaking the row, but the
    // quoted words may not.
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
      {{"--compare", "yn", "xx"}, "\"xx\" is not one of the answer pairs yy, yn, ny, nn"},
      {{"--compare", "--permanent-first", "y"}, "not with --permanent-first"},
      {{"--permanent-first", "y", "--shift-first", "n", "extra"}, "unexpected \"extra\""},
      {{"--vacancies=1"}, "takes no value"},
      {{"--permanent-first", "y", "--shift-first", "n", "--format", "html", "-o", "page.html"},
       nullptr},
      {{"--permanent-first", "y", "--shift-first", "n", "--suppose", "44", "seniority=3",
        "--suppose-work-force", "-2", "--suppose-job", "4", "wage=9", "--explain", "44"},
       nullptr},
      {{"--permanent-first", "y", "--shift-first", "n", "--format", "html", "--vacancies"},
       "--format html makes the page of the whole run"},
      {{"--permanent-first", "y", "--shift-first", "n", "--format", "html", "--suppose", "1",
        "seniority=2"},
       "it cannot go with --suppose"},
      {{"--permanent-first", "y", "--shift-first", "n", "--suppose", "44"},
       "--suppose needs an employee and FIELD=VALUE"},
      {{"--permanent-first", "y", "--shift-first", "n", "--suppose-job", "4"},
       "--suppose-job needs a job and wage=VALUE"},
      {{"--permanent-first", "y", "--shift-first", "n", "--suppose-work-force"}, "needs a value"},
      {{"--permanent-first", "y", "--shift-first", "n", "--suppose", "1", "seniority=2",
        "--vacancies"},
       "--suppose goes with the run alone or with --explain, not with --vacancies"},
      {{"--permanent-first", "y", "--shift-first", "n", "--sheet", "--print", "-o", "sheet.txt"},
       "not to -o"},
      {{"--permanent-first", "y", "--shift-first", "n", "--output="}, "needs a file name"},
      {{"--changes"}, nullptr},
      {{"--changes", "--since", "7", "--format", "json"}, nullptr},
      {{"--changes", "--since", "7", "--print"}, nullptr},
      {{"--changes", "--print", "--format", "text"}, nullptr},
      {{"--changes", "--print", "--format", "csv"}, "prints the text form; it takes no --format"},
      {{"--changes", "--print", "-o", "changes.txt"},
       "sends the changes to the printer, not to -o"},
      {{"--notices", "--print"}, "--print goes with --sheet or --changes only"},
      {{"--notices", "--permanent-first", "y", "--shift-first", "n"}, nullptr},
      {{"--permanent-first", "y", "--shift-first", "n", "--post", "--notices", "-o", "a.html"},
       nullptr},
      {{"--changes", "--permanent-first", "y"}, "needs both answers"},
      {{"--post"}, "needs both answers"},
      {{"--notices", "--since", "x7"}, "--since is the number of an entry"},
      {{"--changes", "--since", "0"}, "--since is the number of an entry"},
      {{"--permanent-first", "y", "--shift-first", "n", "--since", "3"},
       "--since goes with --changes or --notices"},
      {{"--permanent-first", "y", "--shift-first", "n", "--post", "--format", "html"},
       "takes no --format"},
      {{"--notices", "--format", "csv"}, "takes no --format"},
      {{"--changes", "--vacancies"}, "cannot go with --changes"},
      {{"--changes", "--format", "html"}, "cannot go with --changes"},
  };
  for (const auto& c : cases) {
    std::string line;
    // The arguments are joined only to name the failing row; the parser gets the vector itself,
    // where an argument may contain spaces.
    for (const std::string& a : c.args) line += a + " ";
    const ParsedOptions p = parse_options(c.args);
    // The checks in both branches are EXPECT, so a failing row is reported and the later ones
    // still run.
    if (c.error == nullptr) {
      EXPECT_TRUE(p.options) << line << ": " << p.error;
    } else {
      EXPECT_FALSE(p.options) << line;
      // Being refused is not enough: a row refused for another reason fails here, because its
      // message lacks the expected part.
      EXPECT_NE(p.error.find(c.error), std::string::npos) << line << ": " << p.error;
    }
  }
}

// One result variable is reused for each command line. ASSERT_TRUE comes before each group of
// field checks because it leaves the test on failure, and reading through an empty optional would
// be undefined.
TEST(Options, TakeTheAnswersAndTheReport) {
  ParsedOptions p = parse_options({"--shift-first", "y", "--permanent-first", "n", "--vacancies"});
  ASSERT_TRUE(p.options);
  EXPECT_EQ(p.options->report, Report::kVacancies);
  // The permanent-job answer comes first in Answers, whatever the order typed: --shift-first y,
  // then --permanent-first n, gives {false, true}.
  EXPECT_EQ(p.options->answers, (Answers{false, true}));
  p = parse_options({"--compare", "ny", "yy", "nn"});
  ASSERT_TRUE(p.options);
  // The pairs stay in the order typed, with the permanent-job letter first: "ny" becomes {false,
  // true}, and it stays ahead of "yy".
  EXPECT_EQ(p.options->runs, (std::vector<Answers>{{false, true}, {true, true}, {false, false}}));
  // The three kinds of supposition are mixed with the answers here, to show that other options
  // between them don't disturb their order. "-3" has to be taken as a value although it starts
  // with a dash.
  p = parse_options({"--shift-first", "n", "--suppose-work-force", "-3", "--permanent-first", "y",
                     "--suppose", "ADAMS", "job-choices=6 4", "--suppose-job", "Packer",
                     "wage=9.50", "--output", "what-if.txt"});
  ASSERT_TRUE(p.options) << p.error;
  using explain::Supposition;
  // Order matters because each supposition applies to the data as the previous one left them. The
  // work-force one names no employee or job, so its middle field is empty, and the changes are
  // kept as typed: "wage=9.50" is still text.
  EXPECT_EQ(p.options->suppositions,
            (std::vector<Supposition>{{Supposition::Kind::kWorkForce, "", "-3"},
                                      {Supposition::Kind::kEmployee, "ADAMS", "job-choices=6 4"},
                                      {Supposition::Kind::kJob, "Packer", "wage=9.50"}}));
  EXPECT_EQ(p.options->output, "what-if.txt");
  EXPECT_FALSE(p.options->page);
  p = parse_options({"--shift-first", "n", "--permanent-first", "y", "--format", "html"});
  ASSERT_TRUE(p.options);
  EXPECT_TRUE(p.options->page);
  // The page is a flag beside the report, not a report of its own, so asking for html leaves the
  // default report in place.
  EXPECT_EQ(p.options->report, Report::kPlacements);
  // --help takes over from the --explain before it, and neither answer is demanded, though a run
  // would need both.
  p = parse_options({"--explain", "SMITH", "--help"});
  ASSERT_TRUE(p.options);
  EXPECT_EQ(p.options->report, Report::kHelp);
}

}  // namespace
}  // namespace crew::crewrun
