// crewrun --suppose...: the same run on data changed in memory only, beside
// the run on the data as they are. The outcomes are hand-derived from the
// rules of the seniority assignment; nothing in the folder may change.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "crewrun/crewrun_test_rig.h"

namespace crew::crewrun {
namespace {

using ::testing::HasSubstr;

const std::vector<std::string> kNoPriority = {"--permanent-first", "n", "--shift-first", "n"};
const std::vector<std::string> kShiftFirst = {"--permanent-first", "n", "--shift-first", "y"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::map<std::string, std::string> folder_contents(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    files[name] = *dir.read(name);
  }
  return files;
}

// One forklift operator (14.85), one shipping clerk (13.60) and one order
// picker (11.20), all on Days; everyone prefers Days. With shift priority,
// procedure C tries each employee's job choices in their own order: ADAMS
// takes the forklift, BAKER the shipping clerk, CLARK (whose first choice is
// full) the order picker; the run ends there, before DAVIS.
//
// Supposing ADAMS's new first choice is the shipping clerk: ADAMS takes it;
// for BAKER procedure C passes the full shipping clerk over and gives the
// order picker; for CLARK both choices are full, and procedure D finds
// nothing either. The forklift stays vacant. DAVIS, who wants only the order
// picker, has no work either way.
WorkplaceFiles first_choice_workplace() {
  WorkplaceFiles w;
  w.jobs = six_jobs();
  w.staffingcodes = {"01041", "01061", "01051"};
  w.workforce = {1, 2, 3};
  w.employees = {
      {"ADAMS", "1", "1", "", {4}},
      {"BAKER", "2", "1", "", {6, 5}},
      {"CLARK", "3", "1", "", {6, 5}},
      {"DAVIS", "4", "", "", {5}},
  };
  return w;
}

TEST(CrewrunWhatIf, ASeniorsNewFirstChoiceBumpsTwoJuniors) {
  CrewrunRig rig(first_choice_workplace());
  const auto before = folder_contents(rig.dir);
  ASSERT_EQ(rig.run(with(kShiftFirst, {"--suppose", "adams", "job-choices=6 4"})), kExitOk)
      << rig.errors();
  const std::vector<std::string> expected = {
      "What if, in the run with priority to the PERMANENT job: no, to SHIFT PREFERENCE: yes",
      "Supposed, in memory only (no file is changed):",
      "  ADAMS (seniority 1): job choices 6 4 instead of 4",
      "",
      "Snrty  Name   As the data are  As supposed",
      "    1  ADAMS  4 Days           6 Days",
      "    2  BAKER  6 Days           5 Days",
      "    3  CLARK  5 Days           no work",
      "",
      "3 of 4 employees are placed differently.",
      "Jobs: 4 Forklift operator; 5 Order picker; 6 Shipping clerk.",
      "",
      "As the data are: 3 of 3 positions filled, 0 left vacant.",
      "As supposed    : 2 of 3 positions filled, 1 left vacant.",
  };
  EXPECT_EQ(lines_of(rig.output()), expected);
  EXPECT_EQ(folder_contents(rig.dir), before);
  EXPECT_EQ(rig.files.count(FileOp::kWrite), 0);
}

// One forklift operator on Days, one order picker on Relief and one on Days
// (task 3). ADAMS and BAKER prefer Relief. Procedure C takes up a job only
// when it has an opening on Days, Swing and Grave together: as the data are,
// ADAMS (forklift first, then order picker) passes over the forklift, which is
// not on Relief, and takes the order picker on Relief; BAKER then gets the
// order picker on Days through procedure D.
//
// Without task 3 the order picker has no position on Days, Swing and Grave, so
// procedure C passes it over for ADAMS, and procedure D gives ADAMS the
// better-paid forklift on Days. That frees the order picker on Relief for
// BAKER, again through procedure D.
WorkplaceFiles relief_workplace() {
  WorkplaceFiles w;
  w.jobs = six_jobs();
  w.staffingcodes = {"01041", "01054", "01051"};
  w.workforce = {1, 2, 3};
  w.employees = {
      {"ADAMS", "1", "4", "", {4, 5}},
      {"BAKER", "2", "4", "", {5}},
  };
  return w;
}

TEST(CrewrunWhatIf, RemovingATaskFreesAPositionForAJunior) {
  CrewrunRig rig(relief_workplace());
  const auto before = folder_contents(rig.dir);
  for (const char* task : {"-3", "-task 3"}) {
    ASSERT_EQ(rig.run(with(kShiftFirst, {"--suppose-work-force", task})), kExitOk)
        << task << ": " << rig.errors();
    const std::vector<std::string> expected = {
        "What if, in the run with priority to the PERMANENT job: no, to SHIFT PREFERENCE: yes",
        "Supposed, in memory only (no file is changed):",
        "  one task 3 (Task 3) fewer in the work force",
        "",
        "Snrty  Name   As the data are  As supposed",
        "    1  ADAMS  5 Relief         4 Days",
        "    2  BAKER  5 Days           5 Relief",
        "",
        "2 of 2 employees are placed differently.",
        "Jobs: 4 Forklift operator; 5 Order picker.",
        "",
        "As the data are: 2 of 3 positions filled, 1 left vacant.",
        "As supposed    : 2 of 2 positions filled, 0 left vacant.",
    };
    EXPECT_EQ(lines_of(rig.output()), expected) << task;
  }
  // --explain tells BAKER's part of the run as supposed.
  ASSERT_EQ(rig.run(with(kShiftFirst, {"--suppose-work-force", "-3", "--explain", "baker"})),
            kExitOk);
  EXPECT_THAT(flat(rig.output()),
              HasSubstr("As supposed, in memory only (no file is changed): one task 3 (Task 3) "
                        "fewer in the work force"));
  EXPECT_THAT(flat(rig.output()),
              HasSubstr("5 Order picker on Relief: passed over, since nothing of this job was "
                        "open on Days, Swing and Grave together; the work force has no position "
                        "of it there."));
  EXPECT_THAT(flat(rig.output()), HasSubstr("BAKER got 5 Order picker on Relief, through "
                                            "procedure D."));
  EXPECT_EQ(folder_contents(rig.dir), before);
  EXPECT_EQ(rig.files.count(FileOp::kWrite), 0);
}

TEST(CrewrunWhatIf, ReordersBySupposedSeniorityAndWage) {
  static const struct {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> lines;  // in this order in the output
  } cases[] = {
      // CLARK the most junior: DAVIS, before him now, takes the order picker
      // through procedure D and fills the last position, so that CLARK is not
      // reached.
      {"seniority",
       with(kShiftFirst, {"--suppose", "CLARK", "Seniority=9"}),
       {"  CLARK (seniority 3): seniority 9 instead of 3", "    3  CLARK  5 Days           no work",
        "    4  DAVIS  no work          5 Days"}},
      // The order picker paid best: without priorities ADAMS still gets the
      // forklift, his one choice, but BAKER and CLARK take the order picker
      // first and the shipping clerk after.
      {"wage",
       with(kNoPriority, {"--suppose-job", "order picker", "wage=15.00"}),
       {"  job 5 Order picker at a base wage of 15.00 instead of 11.20",
        "    2  BAKER  6 Days           5 Days", "    3  CLARK  5 Days           6 Days"}},
      // DAVIS's permanent job counts only with priority to it.
      {"nothing changes",
       with(kShiftFirst, {"--suppose", "DAVIS", "preferred-job=6"}),
       {"  DAVIS (seniority 4): preferred job 6 instead of none",
        "The suppositions change no employee's job or shift.",
        "As the data are: 3 of 3 positions filled, 0 left vacant.",
        "As supposed    : 3 of 3 positions filled, 0 left vacant."}},
      // Two suppositions, each on the data as the one before left them.
      {"two",
       with(kShiftFirst,
            {"--suppose", "2", "preferred shifts=3", "--suppose-work-force", "+Task 2"}),
       {"  BAKER (seniority 2): preferred shifts 3 instead of 1",
        "  one more task 2 (Task 2) in the work force"}},
  };
  for (const auto& c : cases) {
    CrewrunRig rig(first_choice_workplace());
    const auto before = folder_contents(rig.dir);
    ASSERT_EQ(rig.run(c.args), kExitOk) << c.name << ": " << rig.errors();
    std::size_t at = 0;
    const std::vector<std::string> lines = lines_of(rig.output());
    for (const std::string& l : c.lines) {
      const auto found = std::find(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(), l);
      ASSERT_NE(found, lines.end()) << c.name << ": \"" << l << "\" in\n" << rig.output();
      at = static_cast<std::size_t>(found - lines.begin());
    }
    EXPECT_EQ(folder_contents(rig.dir), before) << c.name;
  }
}

TEST(CrewrunWhatIf, GivesTheComparisonAsCsvAndJson) {
  CrewrunRig rig(first_choice_workplace());
  const std::vector<std::string> suppose = {"--suppose", "1", "job-choices=6,4"};
  ASSERT_EQ(rig.run(with(with(kShiftFirst, suppose), {"--format", "json"})), kExitOk);
  const std::string json = flat(rig.output());
  EXPECT_THAT(json, HasSubstr("\"supposed\": [ \"ADAMS (seniority 1): job choices 6 4 instead of "
                              "4\" ]"));
  EXPECT_THAT(json, HasSubstr("\"label\": \"As the data are\""));
  EXPECT_THAT(json, HasSubstr("\"label\": \"As supposed\""));
  EXPECT_THAT(json, HasSubstr("\"name\": \"CLARK\", \"placements\": [ { \"job\": 5"));
  ASSERT_EQ(rig.run(with(with(kShiftFirst, suppose), {"--format", "csv"})), kExitOk);
  EXPECT_THAT(rig.output(),
              HasSubstr("\"job (As the data are)\",\"job description (As the data are)\""));
  EXPECT_THAT(rig.output(), HasSubstr("\"3\",\"CLARK\",\"3\",\"5\",\"Order picker\",\"Days\","
                                      "\"C\",\"\",\"no work\",\"\",\"\"\r\n"));
}

TEST(CrewrunWhatIf, RefusesWhatCannotBeSupposedAndChangesNothing) {
  static const struct {
    const char* name;
    std::vector<std::string> suppose;
    const char* message;
  } cases[] = {
      {"unknown employee",
       {"--suppose", "SMITH", "seniority=5"},
       "--suppose SMITH seniority=5: no employee has the seniority or the name \"SMITH\""},
      {"two employees", {"--suppose", "A", "seniority=5"}, "\"A\" names 2 employees"},
      {"no value", {"--suppose", "ADAMS", "seniority"}, "give the change as FIELD=VALUE"},
      {"unknown field",
       {"--suppose", "ADAMS", "hire-date=010190"},
       "there is no field \"hire-date\" to suppose: the fields are seniority, preferred-shifts, "
       "preferred-job, job-choices"},
      {"seniority not a number",
       {"--suppose", "ADAMS", "seniority=1a"},
       "the data tool would refuse it: EMPLFILE.INF, record 1, field 3 (Seniority): \"   1a\" is "
       "not a whole number"},
      {"seniority too wide",
       {"--suppose", "ADAMS", "seniority=123456"},
       "\"123456\" has 6 characters, and the field holds 5"},
      {"no such shift",
       {"--suppose", "ADAMS", "preferred-shifts=17"},
       "is shift 7, which does not "
       "exist"},
      {"job choice not a number",
       {"--suppose", "ADAMS", "job-choices=4 x"},
       "\"x\" is not a job number"},
      {"job choice not a job",
       {"--suppose", "ADAMS", "job-choices=4 9"},
       "job choice 2 names job 9, which is not in JOBLIST.INF (jobs 1 to 6)"},
      {"permanent job not a job",
       {"--suppose", "ADAMS", "preferred-job=9"},
       "job 9 is not in JOBLIST.INF"},
      {"no such task",
       {"--suppose-work-force", "+4"},
       "--suppose-work-force +4: there is no task 4 in TASK.INF (tasks 1 to 3)"},
      {"no sign", {"--suppose-work-force", "2"}, "give the task as +TASK"},
      {"task not in the work force",
       {"--suppose-work-force", "-1", "--suppose-work-force", "-1"},
       "--suppose-work-force -1: task 1 (Task 1) is not in the work force"},
      {"an empty work force",
       {"--suppose-work-force", "-1", "--suppose-work-force", "-2", "--suppose-work-force", "-3"},
       "the work force would be empty"},
      {"too many positions",
       {"--suppose-work-force", "+1", "--suppose-work-force", "+1", "--suppose-work-force", "+1",
        "--suppose-work-force", "+1", "--suppose-work-force", "+1", "--suppose-work-force", "+1",
        "--suppose-work-force", "+1", "--suppose-work-force", "+1", "--suppose-work-force", "+1",
        "--suppose-work-force", "+1", "--suppose-work-force", "+1", "--suppose-work-force", "+1",
        "--suppose-work-force", "+1", "--suppose-work-force", "+1", "--suppose-work-force", "+1",
        "--suppose-work-force", "+1", "--suppose-work-force", "+1", "--suppose-work-force", "+1",
        "--suppose-work-force", "+1", "--suppose-work-force", "+1"},
       "Subscript out of range"},
      {"no such job",
       {"--suppose-job", "9", "wage=5"},
       "--suppose-job 9 wage=5: there is no job 9 in JOBLIST.INF (jobs 1 to 6)"},
      {"not the wage",
       {"--suppose-job", "4", "description=Driver"},
       "only the base wage of a job can be supposed"},
      {"wage not a number",
       {"--suppose-job", "4", "wage=lots"},
       "the data tool would refuse it: JOBLIST.INF, job 4, base wage: \"lots\" is not a number"},
  };
  for (const auto& c : cases) {
    WorkplaceFiles w = first_choice_workplace();
    w.employees.push_back({"ALLEN", "5", "", "", {4}});
    CrewrunRig rig(w);
    const auto before = folder_contents(rig.dir);
    EXPECT_EQ(rig.run(with(kShiftFirst, c.suppose)), kExitUsage) << c.name;
    EXPECT_EQ(rig.output(), "") << c.name;
    EXPECT_THAT(rig.errors(), HasSubstr(c.message)) << c.name;
    EXPECT_THAT(rig.errors(), HasSubstr("crewrun: nothing was scheduled\n")) << c.name;
    EXPECT_EQ(folder_contents(rig.dir), before) << c.name;
    EXPECT_EQ(rig.files.count(FileOp::kWrite), 0) << c.name;
  }
}

TEST(CrewrunWhatIf, GoesWithTheRunAloneOrItsExplanation) {
  CrewrunRig rig(first_choice_workplace());
  for (const char* report : {"--vacancies", "--sheet"}) {
    EXPECT_EQ(rig.run(with(kShiftFirst, {"--suppose", "1", "seniority=2", report})), kExitUsage);
    EXPECT_THAT(rig.errors(), HasSubstr("--suppose goes with the run alone or with --explain"));
  }
  EXPECT_EQ(rig.run({"--compare", "--suppose", "1", "seniority=2"}), kExitUsage);
  EXPECT_EQ(rig.run(with(kShiftFirst, {"--suppose", "1"})), kExitUsage);
  EXPECT_THAT(rig.errors(), HasSubstr("--suppose needs an employee and FIELD=VALUE"));
}

}  // namespace
}  // namespace crew::crewrun
