// crewrun's scheduling run and CREWSET's own "s" give the same result: the
// same placements, slot by slot, the same assignments of every employee, and
// the same point where the run stopped. CREWSET runs through its menus on the
// fake devices and prints its result listing, its list of employee job
// assignments and its list of employees without work; crewrun's result is put
// into the tables of a CREWSET loaded alongside, and the same three printouts
// are made from it. The printed bytes must be the same.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "crewset/crewset_startup.h"
#include "crewset/crewset_test_rig.h"
#include "explain/listing_order.h"
#include "explain/loaded_workplace.h"
#include "explain/placements.h"
#include "explain/run_facts.h"
#include "explain/run_words.h"
#include "results/results.h"
#include "shell/data_routines.h"
#include "shell/escape.h"
#include "shell/startup.h"
#include "tests/support/limits_workplace.h"

namespace crew::explain {
namespace {

// In the results menu: the job assignments on the printer in seniority order,
// then the employees without work on the printer up to where the run stopped,
// each ended by a key; "m" to leave.
const std::string kMenuKeys = "eys nyn m";

std::string answer(bool b) { return b ? "y" : "n"; }

// What CREWSET printed: its start-up's set-up codes, then the run with the
// printout asked for, then the two lists.
std::string crewset_printout(const WorkplaceFiles& w, Answers a) {
  CrewsetRig rig(w);
  // The run with a printout; a key after the listing; "g" for the results menu.
  rig.run("s" + answer(a.permfirst) + answer(a.shiftfirst) + "y" + " g" + kMenuKeys + "q");
  return rig.printer.bytes;
}

// The same printouts made by CREWSET's own listing and lists from crewrun's
// result, on a CREWSET loaded from the same files.
std::string printout_of(const WorkplaceFiles& w, const RunOutcome& run) {
  CrewsetRig rig(w);
  Shell sh(rig.devices, ProgramKind::kCrewset);
  CrewsetState st(sh);
  bind_data_routines(sh, st.data);
  crewset_shell_startup(sh);
  EXPECT_FALSE(crewset_startup(st));
  st.run.tables = run.result.tables;
  st.run.lastscanned = run.result.lastscanned;
  st.run.printanswer = "y";
  rig.keys.type(" " + kMenuKeys);
  result_listing(st.sh, st.data, st.run);
  try {
    results_menu(st.sh, st.data, st.run);
  } catch (const MenuEscape&) {
  }
  return rig.printer.bytes;
}

RunOutcome crewrun_run(const WorkplaceFiles& w, Answers a) {
  TempDir dir;
  w.write_to(dir);
  FakeFiles files(dir.path());
  LoadedWorkplace lw(files);
  EXPECT_FALSE(lw.load());
  return lw.run(a, false);
}

WorkplaceFiles small_workplace() {
  WorkplaceFiles w;
  w.jobs = {{"Supervisor", "38.50"},   {"Union steward", "24.75"},
            {"Trainer", "27.40"},      {"Forklift operator", "14.85"},
            {"Order picker", "11.20"}, {"Shipping clerk", "13.60"}};
  // 2 forklift operators on Days, 1 shipping clerk on Grave, 3 order pickers
  // on Swing, 1 on Relief.
  w.staffingcodes = {"02041", "01063", "03052", "01054"};
  w.workforce = {1, 2, 3, 4};
  w.employees = {
      {"ADAMS", "3", "2", "5", {4, 6}}, {"BAKER", "1", "31", "", {6, 4}},
      {"CLARK", "2", "", "2", {5}},     {"DAVIS", "4", "4", "6", {5, 4}},
      {"EVANS", "0", "1", "", {4}},     {"FORD", "5", "23", "4", {5, 0, 6}},
      {"GRANT", "6", "", "", {5}},      {"HILL", "7", "2", "", {6, 5}},
  };
  return w;
}

// The run fills its last position with the third employee.
WorkplaceFiles early_end_workplace() {
  WorkplaceFiles w = small_workplace();
  w.staffingcodes = {"01041", "01061"};
  w.workforce = {1, 2};
  return w;
}

struct Case {
  const char* name;
  WorkplaceFiles (*workplace)();
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CrewsetAgreement : public ::testing::TestWithParam<Case> {};

TEST_P(CrewsetAgreement, CrewsetPrintsTheSameResultForEveryAnswer) {
  const WorkplaceFiles w = GetParam().workplace();
  for (bool perm : {false, true}) {
    for (bool shift : {false, true}) {
      const Answers a{perm, shift};
      const RunOutcome run = crewrun_run(w, a);
      const std::string expected = crewset_printout(w, a);
      // Something of every part was printed: a listing, job lines, a closing line.
      ASSERT_NE(expected.find("JOBS FILLED"), std::string::npos);
      ASSERT_NE(expected.find("IN SENIORITY HAS BEEN ASSIGNED"), std::string::npos);
      EXPECT_TRUE(printout_of(w, run) == expected)
          << GetParam().name << ", permanent " << perm << ", shift " << shift;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Workplaces, CrewsetAgreement,
                         ::testing::Values(Case{"small", small_workplace},
                                           Case{"early end", early_end_workplace},
                                           Case{"at the limits", workplace_at_limits}),
                         [](const ::testing::TestParamInfo<Case>& p) {
                           std::string n = p.param.name;
                           for (char& ch : n) {
                             if (ch == ' ') ch = '_';
                           }
                           return n;
                         });

// The lines of CREWSET's printed result listing, each as what it shows: "job
// DESCRIPTION", a shift's name, "vacant" or the employee's name.
std::vector<std::string> listing_lines(const std::string& printed) {
  std::vector<std::string> out;
  const std::string listing = printed.substr(0, printed.find("JOBS FILLED"));
  std::size_t at = 0;
  while (at < listing.size()) {
    std::size_t end = listing.find("\r\n", at);
    if (end == std::string::npos) end = listing.size();
    const std::string line = trimmed(listing.substr(at, end - at));
    at = end + 2;
    if (line.find("*****") != std::string::npos) {
      const std::size_t first = line.find_first_not_of('*');
      const std::size_t last = line.find_last_not_of('*');
      out.push_back("job " + trimmed(line.substr(first, last - first + 1)));
    } else if (line == "Days" || line == "Swing" || line == "Grave" || line == "Relief") {
      out.push_back(line);
    } else if (line == "-VACANT-") {
      out.push_back("vacant");
    } else if (const std::size_t name = line.find(")  "); name != std::string::npos) {
      out.push_back(trimmed(line.substr(name + 3)));
    }
  }
  return out;
}

// The page shows the placements in the order of the result listing: the same
// lines, from crewrun's order of it.
TEST_P(CrewsetAgreement, TheListingOrderIsTheResultListingsOrder) {
  const WorkplaceFiles w = GetParam().workplace();
  TempDir dir;
  w.write_to(dir);
  FakeFiles files(dir.path());
  LoadedWorkplace lw(files);
  ASSERT_FALSE(lw.load());
  for (bool perm : {false, true}) {
    for (bool shift : {false, true}) {
      const Answers a{perm, shift};
      const RunOutcome run = lw.run(a, false);
      std::vector<std::string> lines;
      for (const ListedJob& job : listing_order(lw.data(), run.result)) {
        lines.push_back("job " + job_description(lw.data(), job.job));
        std::size_t at = 0;
        for (int s = 1; s <= 4; ++s) {
          lines.push_back(shift_words(s));
          for (; at < job.positions.size() && job.positions[at].shift == s; ++at) {
            const Employee* e = lw.by_record(job.positions[at].record);
            lines.push_back(e ? trimmed(e->fields.emplname) : "vacant");
          }
        }
      }
      const std::vector<std::string> printed = listing_lines(crewset_printout(w, a));
      ASSERT_GT(printed.size(), 5u);
      EXPECT_EQ(lines, printed) << GetParam().name << ", permanent " << perm << ", shift " << shift;
    }
  }
}

TEST(CrewsetAgreement, TheEarlyEndStopsAtTheSameEmployee) {
  const RunOutcome run = crewrun_run(early_end_workplace(), Answers{false, false});
  EXPECT_TRUE(run.result.ended_early);
  const std::string printed = crewset_printout(early_end_workplace(), Answers{false, false});
  // BAKER (1) and CLARK (2) pass; ADAMS (3) takes the last position.
  EXPECT_NE(printed.find("NO ONE ABOVE 3 IN SENIORITY HAS BEEN ASSIGNED"), std::string::npos);
  EXPECT_EQ(run.result.lastscanned, 1);  // ADAMS is record 1
}

// ---- the lists of employees, on generated workplaces

// A workplace drawn from `seed`: a dozen jobs, a work force of a few tasks,
// forty employees of every kind (active or not, reserved permanent jobs,
// preferred shifts and job choices of every length), one in five of them a
// record that CREWSET's lists pass over (a name beginning zzzzz), placed or
// not as the run has it.
WorkplaceFiles generated_workplace(unsigned seed) {
  std::mt19937 random(seed);
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  WorkplaceFiles w;
  for (int j = 1; j <= 12; ++j) {
    w.jobs.push_back({"Job " + std::to_string(j), std::to_string(10 + below(20)) + ".50"});
  }
  // Tasks of one crew each, "CCJJS": at most 3 of a job 4 to 12 on a shift.
  for (int t = 0; t < 10; ++t) {
    char code[8];
    std::snprintf(code, sizeof code, "%02d%02d%d", 1 + below(3), 4 + below(9), 1 + below(4));
    w.staffingcodes.push_back(code);
  }
  // Six tasks at most: no job has more than 18 positions on a shift.
  const int tasks = 2 + below(5);
  for (int t = 0; t < tasks; ++t) w.workforce.push_back(1 + below(10));
  for (int e = 1; e <= 40; ++e) {
    TestEmployee x;
    x.name = below(5) == 0 ? "zzzzz" : "E" + std::to_string(e);
    x.seniority = std::to_string(below(8) == 0 ? 0 : e);
    for (int k = below(4); k > 0; --k) x.prefshifts += static_cast<char>('1' + below(4));
    if (below(3) == 0) x.prefjob = std::to_string(1 + below(12));
    for (int k = below(6); k > 0; --k) x.jobchoices.push_back(below(7) == 0 ? 0 : 1 + below(12));
    w.employees.push_back(x);
  }
  return w;
}

// The names of a printed or written list, each with the word after it (a
// shift, or what follows the name): every line that begins with a
// seniority and a name of the workplace.
std::map<std::string, std::string> named_lines(const std::string& text,
                                               const std::set<std::string>& names) {
  std::map<std::string, std::string> out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string seniority, name, next;
    words >> seniority >> name >> next;
    if (seniority.empty() || seniority.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    if (names.contains(name)) out[name] = next;
  }
  return out;
}

std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t a = text.find(from);
  if (a == std::string::npos) return {};
  const std::size_t b = text.find(to, a);
  return text.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

// crewrun's placements and CREWSET's two lists of employees show the same
// employees: those placed, each on the same shift, and those without work,
// up to where CREWSET's list ends (those after it crewrun calls not reached);
// the records that CREWSET's lists pass over stand in neither.
TEST(CrewsetAgreement, TheListsOfEmployeesAreCrewsetsOnGeneratedWorkplaces) {
  int passed_over_placed = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    const WorkplaceFiles w = generated_workplace(seed);
    std::set<std::string> names;
    for (const TestEmployee& e : w.employees) names.insert(e.name);
    TempDir dir;
    w.write_to(dir);
    FakeFiles files(dir.path());
    LoadedWorkplace lw(files);
    ASSERT_FALSE(lw.load()) << "seed " << seed;
    for (bool perm : {false, true}) {
      for (bool shift : {false, true}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", permanent " + std::to_string(perm) +
                     ", shift " + std::to_string(shift));
        const Answers a{perm, shift};
        const RunOutcome run = lw.run(a, true);
        std::ostringstream written;
        write_placements(written, lw, run, Format::kText);
        const std::string listed = between(written.str(), "Placements", "\nNot listed");
        const std::map<std::string, std::string> ours = named_lines(listed, names);
        const std::string printed = crewset_printout(w, a);
        const std::map<std::string, std::string> assigned = named_lines(
            between(printed, "Employee job assignments", "Employees not assigned"), names);
        const std::map<std::string, std::string> unassigned =
            named_lines(between(printed, "Employees not assigned", "IN SENIORITY HAS BEEN"), names);
        ASSERT_FALSE(assigned.empty() && unassigned.empty());
        EXPECT_FALSE(ours.contains("zzzzz"));
        EXPECT_FALSE(assigned.contains("zzzzz"));
        EXPECT_FALSE(unassigned.contains("zzzzz"));
        std::map<std::string, std::string> placed, without, not_reached;
        for (const auto& [name, next] : ours) {
          (next == "no" ? without : placed)[name] = next;
        }
        for (const Employee& e : lw.employees()) {
          const std::string name = trimmed(e.fields.emplname);
          if (trace_of(run, e).fate == Fate::kNotReached) without.erase(name);
          if (passed_over_by_lists(e) && job_of(run, e) != 0) ++passed_over_placed;
        }
        EXPECT_EQ(placed, assigned);
        std::set<std::string> without_names, unassigned_names;
        for (const auto& [name, next] : without) without_names.insert(name);
        for (const auto& [name, next] : unassigned) unassigned_names.insert(name);
        EXPECT_EQ(without_names, unassigned_names);
      }
    }
  }
  // The workplaces hold records the lists pass over that the run placed.
  EXPECT_GT(passed_over_placed, 0);
}

}  // namespace
}  // namespace crew::explain
