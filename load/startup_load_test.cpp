#include "load/startup_load.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "load/bytes_record_file.h"

namespace crew {
namespace {

std::string record(const std::string& name, const std::string& seniority) {
  std::string r = name;
  r.resize(20, ' ');
  r += "    1" + seniority;
  r.resize(kRecordLength, ' ');
  return r;
}

// A sound workplace: one job, one task of one Days position of job 1, a
// work force of that task, and two employees, seniority 7 before 3.
std::map<std::string, std::string> sound_workplace() {
  return {
      {"DEFAULT.INF", "3\r\n\"7\"\r\n\"1\"\r\n\"14\"\r\n"},
      {"JOBLIST.INF", "1\r\n1,\"A\",\"Welder\",\"12.50\"\r\n"},
      {"TASK.INF", "1\r\n\"Crew\",\"01011\"\r\n"},
      {"EMPLOYEE.INF", "3\r\n\"Name\",20\r\n\"Number\",5\r\n\"Seniority\",4\r\n"},
      {"EMPLFILE.inf", record("SMITH", "   7") + record("JONES", "   3")},
      {"FORCE.inf", "\"e\"\r\n"},
      {"FORCE.INF", "\"e\"\r\n"},
  };
}

// Files by exact name, as a test gives them; every name asked for noted.
class MapSource : public LoadSource {
 public:
  explicit MapSource(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  Result<std::optional<std::string>, FileFault> read(const std::string& dos_name) override {
    asked.push_back(dos_name);
    auto it = files_.find(dos_name);
    if (it == files_.end()) return std::optional<std::string>();
    return std::optional<std::string>(it->second);
  }
  bool exists(const std::string& dos_name) override { return files_.count(dos_name) != 0; }
  Result<std::unique_ptr<RecordFile>, FileFault> open_records(
      const std::string& dos_name) override {
    asked.push_back(dos_name);
    auto it = files_.find(dos_name);
    return std::unique_ptr<RecordFile>(
        std::make_unique<BytesRecordFile>(it == files_.end() ? "" : it->second));
  }
  std::vector<std::string> asked;

 private:
  std::map<std::string, std::string> files_;
};

// Notes every step begun and every fault, and goes on.
struct Collector : LoadReporter {
  void begin(LoadStep step) override { begun.push_back(step); }
  void fault(LoadStep step, const DataFault& f, bool) override {
    faults.push_back({step, f.message()});
  }
  bool go_on_without_work_force() override { return go_on; }
  std::vector<LoadStep> begun;
  std::vector<std::pair<LoadStep, std::string>> faults;
  bool go_on = true;
};

struct Loaded {
  MapSource source;
  Collector reporter;
  Defaults defaults;
  DataTables tables;
  bool ended = false;  // the load ended before its last step

  Loaded(LoaderForm form, std::map<std::string, std::string> files, bool go_on = true)
      : source(std::move(files)) {
    reporter.go_on = go_on;
    StartupLoad load(form, source, reporter, defaults, tables);
    ended = !load.take_all(startup_steps(form));
    if (!ended) load.take_all(later_steps(form));
  }
};

using Step = LoadStep;

TEST(StartupLoad, EachProgramReadsItsFilesInItsOrderUnderItsNames) {
  static const struct {
    LoaderForm form;
    std::vector<Step> steps;
    std::vector<std::string> names;
  } cases[] = {
      {LoaderForm::kCrewset,
       {Step::kDefaults, Step::kForce, Step::kJobList, Step::kTasks, Step::kFields, Step::kEmplFile,
        Step::kEmployeeSort, Step::kJobSort},
       {"DEFAULT.INF", "FORCE.inf", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "EMPLFILE.inf"}},
      // CREWLIST's later steps: the sort of its first employee list, which
      // opens EMPLFILE.INF, the list's layout of the fields on that open
      // file, and the sort of its first job list.
      {LoaderForm::kCrewlist,
       {Step::kDefaults, Step::kJobList, Step::kTasks, Step::kFields, Step::kForce,
        Step::kEmployeeSort, Step::kEmplFile, Step::kJobSort},
       {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "FORCE.INF", "EMPLFILE.inf"}},
  };
  for (const auto& c : cases) {
    Loaded l(c.form, sound_workplace());
    EXPECT_EQ(l.reporter.begun, c.steps);
    EXPECT_EQ(l.source.asked, c.names);
    EXPECT_TRUE(l.reporter.faults.empty());
    EXPECT_EQ(l.tables.workforce, "e");
    EXPECT_EQ(l.tables.jobtable.jobcount, 1);
    EXPECT_EQ(l.tables.emplcount, 2);
    // By seniority: JONES (3) before SMITH (7).
    EXPECT_EQ(l.tables.emplorder.at(1), 2);
    EXPECT_EQ(l.tables.emplorder.at(2), 1);
    EXPECT_EQ(l.tables.load.colours, (Colours{7, 1, 14}));
    for (Step s : c.steps) EXPECT_TRUE(l.tables.load.loaded(s)) << static_cast<int>(s);
  }
}

TEST(StartupLoad, CrewsetsEmptyWorkForceEndsTheLoadWhenTheReporterSaysSo) {
  auto files = sound_workplace();
  files["FORCE.inf"] = "\"\"\r\n";
  Loaded stops(LoaderForm::kCrewset, files, false);
  EXPECT_TRUE(stops.ended);
  EXPECT_EQ(stops.reporter.begun, (std::vector<Step>{Step::kDefaults, Step::kForce}));
  EXPECT_EQ(stops.source.asked, (std::vector<std::string>{"DEFAULT.INF", "FORCE.inf"}));
  Loaded goes_on(LoaderForm::kCrewset, files, true);
  EXPECT_FALSE(goes_on.ended);
  EXPECT_EQ(goes_on.reporter.begun.size(), 8u);
}

TEST(StartupLoad, ACollectingLoadGoesOnPastAFaultAndPassesOverWhatNeedsTheBrokenFile) {
  auto files = sound_workplace();
  files["JOBLIST.INF"] = "2\r\n1,\"A\",\"Welder\",\"12.50\"\r\n";  // the second job is missing
  files.erase("EMPLOYEE.INF");
  Loaded l(LoaderForm::kCrewset, files);
  ASSERT_EQ(l.reporter.faults.size(), 2u);
  EXPECT_EQ(l.reporter.faults[0].first, Step::kJobList);
  EXPECT_EQ(l.reporter.faults[0].second.substr(0, 14), "Input past end");
  EXPECT_EQ(l.reporter.faults[1],
            (std::pair<Step, std::string>{Step::kFields, "File not found (EMPLOYEE.INF)"}));
  // Without the fields EMPLFILE.INF is never opened; without a job list the
  // jobs are not sorted.
  EXPECT_EQ(std::count(l.source.asked.begin(), l.source.asked.end(), "EMPLFILE.inf"), 0);
  EXPECT_TRUE(l.tables.load.failed(Step::kJobList));
  EXPECT_FALSE(l.tables.load.loaded(Step::kJobSort));
  EXPECT_FALSE(l.tables.load.loaded(Step::kEmplFile));
  EXPECT_TRUE(l.tables.load.loaded(Step::kTasks));
}

TEST(StartupLoad, CrewlistSortsWithoutTheLayoutAndMeetsItsOverflowWhenTheListLaysItOut) {
  auto files = sound_workplace();
  files["EMPLOYEE.INF"] =
      "4\r\n\"Name\",20\r\n\"Number\",5\r\n\"Seniority\",4\r\n\"Notes\",100\r\n";
  const std::string overflow =
      "FIELD overflow (EMPLFILE.inf, field 4: widths of fields 1 to 4 add up to 129)";
  Loaded list(LoaderForm::kCrewlist, files);
  EXPECT_EQ(list.reporter.faults,
            (std::vector<std::pair<Step, std::string>>{{Step::kEmplFile, overflow}}));
  EXPECT_TRUE(list.tables.load.loaded(Step::kEmployeeSort));
  EXPECT_EQ(list.tables.emplcount, 2);
  EXPECT_EQ(list.tables.emplorder.at(1), 2);
  EXPECT_EQ(list.tables.emplorder.at(2), 1);
  EXPECT_TRUE(list.tables.load.loaded(Step::kJobSort));
  // CREWSET maps the fields as it opens the file at start-up, and sorts
  // nothing after the stop.
  Loaded set(LoaderForm::kCrewset, files);
  EXPECT_EQ(set.reporter.faults,
            (std::vector<std::pair<Step, std::string>>{{Step::kEmplFile, overflow}}));
  EXPECT_FALSE(set.tables.load.loaded(Step::kEmployeeSort));
}

TEST(StartupLoad, TheItemsReadBeforeAFaultOfDefaultInfStay) {
  auto files = sound_workplace();
  files["DEFAULT.INF"] = "3\r\n\"7\"\r\n\"1\"\r\n";  // item 3 is missing
  Loaded l(LoaderForm::kCrewlist, files);
  ASSERT_FALSE(l.reporter.faults.empty());
  EXPECT_EQ(l.reporter.faults[0].first, Step::kDefaults);
  EXPECT_FALSE(l.tables.load.defaults_read);
  EXPECT_EQ(l.defaults.item(1), "7");
  EXPECT_EQ(l.defaults.item(2), "1");
}

}  // namespace
}  // namespace crew
