// The data tool reads and writes numbers the same whatever the user's locale
// says a decimal point is: the real program, under a locale with a decimal
// comma and under C, gives the same files and says the same.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/fake/fakes.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_command.h"

namespace crew::crewdata {
namespace {

bool locale_installed(const char* name) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  const bool there = std::setlocale(LC_ALL, name) != nullptr;
  std::setlocale(LC_ALL, saved.c_str());
  return there;
}

// Everything a user sees of an import and export session under `locale`:
// each command's exit status and words (the folder's name and the times of
// the history's entries taken out), and the data files it leaves.
std::string session(const std::string& locale) {
  TempDir tmp;
  const std::string w = tmp.path() + "/w";
  auto crewdata = [&](std::vector<std::string> args) {
    std::vector<std::string> all = {"env", "LC_ALL=" + locale, CREWDATA_PATH};
    all.insert(all.end(), args.begin(), args.end());
    CommandResult r = run_command(all);
    for (std::size_t at; (at = r.output.find(tmp.path())) != std::string::npos;) {
      r.output.replace(at, tmp.path().size(), "TMP");
    }
    static const std::regex kTime("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}");
    r.output = std::regex_replace(r.output, kTime, "TIME");
    return std::to_string(r.status) + ": " + r.output;
  };
  std::string seen = crewdata({"init", w});
  seen += crewdata({"export", w + "/JOBLIST.INF", "--to", tmp.path() + "/jobs.csv"});
  seen += crewdata({"export", w + "/EMPLFILE.INF", "--to", tmp.path() + "/roster.csv"});
  // A job list whose job numbers and wages hold decimal points, one of them
  // out of place: the import refuses it and says why, with the numbers.
  std::string jobs = tmp.read("jobs.csv").value_or("");
  const std::size_t second_row = jobs.find("\n\"2\",");
  if (second_row != std::string::npos) jobs.replace(second_row + 2, 1, "2.5");
  tmp.write("odd.csv", jobs);
  seen += crewdata({"import", w + "/JOBLIST.INF", "--from", tmp.path() + "/odd.csv"});
  // The roster and the job list as exported go back unchanged.
  seen += crewdata({"import", w + "/EMPLFILE.INF", "--from", tmp.path() + "/roster.csv"});
  seen += crewdata({"import", w + "/JOBLIST.INF", "--from", tmp.path() + "/jobs.csv"});
  seen += crewdata({"check", w});
  seen += "JOBLIST.INF: " + tmp.read("w/JOBLIST.INF").value_or("(none)");
  const std::string records = tmp.read("w/EMPLFILE.INF").value_or("");
  seen += "EMPLFILE.INF: " + std::to_string(records.size()) + " bytes, " +
          std::to_string(std::hash<std::string>{}(records));
  return seen;
}

TEST(CrewdataLocale, ADecimalCommaLocaleChangesNoNumber) {
  CREW_REQUIRE_TOOL(locale_installed("de_DE.UTF-8"), "the locale de_DE.UTF-8",
                    "locales (then localedef -i de_DE -f UTF-8 de_DE.UTF-8)");
  const std::string plain = session("C.UTF-8");
  ASSERT_NE(plain.find("2.5"), std::string::npos) << plain;  // the odd job number is named
  EXPECT_EQ(session("de_DE.UTF-8"), plain);
}

}  // namespace
}  // namespace crew::crewdata
