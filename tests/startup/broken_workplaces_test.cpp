// A table of broken workplaces, each run through CREWSET and CREWLIST on the
// fake devices and through the collecting load that SCHEDULE's status block,
// crewdata and crewrun read: the programs stop on the file and with the
// message that the collecting load names first.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "crewlist/crewlist.h"
#include "crewset/crewset.h"
#include "platform/fake/fakes.h"
#include "platform/fake/stop_of.h"
#include "reading/program_load.h"
#include "schedule/status_block.h"
#include "schedule/workplace_view.h"
#include "tests/support/workplace_files.h"

namespace crew {
namespace {

WorkplaceFiles sound_workplace() {
  WorkplaceFiles w;
  w.jobs = six_jobs();
  w.staffingcodes = {
      "01040105"
      "1",
      "02062"};
  w.workforce = {1, 2, 1};
  w.employees = {{"ADAMS", "12", "12", "4", {4, 5}}, {"BAKER", "3", "", "", {6}}};
  return w;
}

struct Broken {
  const char* what;
  const char* file;   // the file changed; nullptr: none
  const char* bytes;  // its bytes; nullptr: removed
};

const Broken kBroken[] = {
    {"a sound workplace", nullptr, nullptr},
    {"no DEFAULT.INF", "DEFAULT.INF", nullptr},
    {"more than ten defaults", "DEFAULT.INF", "11\r\n"},
    {"a foreground the screen refuses", "DEFAULT.INF", "1\r\n\"32\"\r\n"},
    {"a highlight the screen refuses", "DEFAULT.INF", "3\r\n\"7\",\"0\",\"40\"\r\n"},
    {"a colour beyond 16 bits", "DEFAULT.INF", "1\r\n\"40000\"\r\n"},
    {"no FORCE.INF", "FORCE.INF", nullptr},
    {"a work force naming task 150", "FORCE.INF", "\"\xfa\"\r\n"},
    {"an empty work force", "FORCE.INF", "\"\"\r\n"},
    {"a job list cut short", "JOBLIST.INF", "2\r\n1,\"B\",\"Welder\",\"9.50\"\r\n"},
    {"a job numbered 101", "JOBLIST.INF", "1\r\n101,\"B\",\"Welder\",\"9.50\"\r\n"},
    {"a wage beyond the job sort", "JOBLIST.INF", "1\r\n1,\"B\",\"Welder\",\"400\"\r\n"},
    {"no TASK.INF", "TASK.INF", nullptr},
    {"101 tasks", "TASK.INF", "101\r\n"},
    {"a task of the work force on shift 9", "TASK.INF",
     "2\r\n\"Task 1\",\"010409\"\r\n\"Task 2\",\"02062\"\r\n"},
    {"no EMPLOYEE.INF", "EMPLOYEE.INF", nullptr},
    {"21 field definitions", "EMPLOYEE.INF", "21\r\n"},
    {"widths adding up to 129", "EMPLOYEE.INF", "2\r\n\"Name\",100,\"Number\",29\r\n"},
    {"a negative width", "EMPLOYEE.INF", "3\r\n\"Name\",20,\"Number\",-5,\"Seniority\",4\r\n"},
    {"501 employee records", "EMPLFILE.INF", nullptr},  // written with 501 blank records
};

// The workplace with the case's file changed.
void write_broken(const TempDir& dir, const WorkplaceFiles& w, const Broken& b) {
  w.write_to(dir);
  if (b.file == nullptr) return;
  if (b.bytes != nullptr) {
    dir.write(b.file, b.bytes);
  } else if (std::string_view(b.file) == "EMPLFILE.INF") {
    dir.write(b.file, std::string(501 * 128, ' '));
  } else {
    std::filesystem::remove(dir.path() + "/" + b.file);
  }
}

// The stop a program ends with when it is started and given `keys`;
// nullopt when it ends without one.
template <typename Run>
std::optional<std::string> stop_of_program(const WorkplaceFiles& w, const Broken& b,
                                           std::string_view keys, Run run) {
  TempDir dir;
  write_broken(dir, w, b);
  FakeDevices fake(dir.path());
  fake.keys.type(keys);
  std::optional<FatalStop> stop;
  try {
    stop = stop_of([&] { run(fake.devices()); });
  } catch (const ScriptExhausted&) {
  }
  if (!stop) return std::nullopt;
  return stop->message();
}

// The first stop the collecting load names among `steps`, for the workplace.
std::optional<std::string> first_collected(const WorkplaceFiles& w, const Broken& b,
                                           LoaderForm form, std::span<const LoadStep> steps,
                                           bool* empty_work_force = nullptr) {
  TempDir dir;
  write_broken(dir, w, b);
  FakeFiles files(dir.path());
  reading::WorkplaceReader reader(files);
  const reading::ProgramLoad load = reading::load_as(form, reader, true);
  if (empty_work_force) *empty_work_force = load.ended_at_empty_work_force;
  for (const reading::LoadStop& s : load.stops) {
    for (LoadStep step : steps) {
      if (s.step == step) return s.fault.message();
    }
  }
  return std::nullopt;
}

TEST(BrokenWorkplaces, CrewsetStopsWhereTheCollectingLoadSaysItStops) {
  const WorkplaceFiles w = sound_workplace();
  for (const Broken& b : kBroken) {
    bool empty = false;
    const std::optional<std::string> expected =
        first_collected(w, b, LoaderForm::kCrewset, startup_steps(LoaderForm::kCrewset), &empty);
    std::optional<ProgramExit> exit;
    const std::optional<std::string> stop =
        stop_of_program(w, b, "q", [&](Devices& d) { exit = run_crewset(d); });
    EXPECT_EQ(stop, expected) << b.what;
    // An empty work force is no stop: CREWSET hands over to SCHEDULE.
    if (empty) {
      ASSERT_TRUE(exit) << b.what;
      EXPECT_TRUE(exit->next_program) << b.what;
    }
  }
}

TEST(BrokenWorkplaces, CrewlistStopsWhereTheCollectingLoadSaysItStops) {
  const WorkplaceFiles w = sound_workplace();
  for (const Broken& b : kBroken) {
    // At start-up.
    const std::optional<std::string> at_start =
        first_collected(w, b, LoaderForm::kCrewlist, startup_steps(LoaderForm::kCrewlist));
    const std::optional<std::string> stop =
        stop_of_program(w, b, "q", [](Devices& d) { run_crewlist(d); });
    EXPECT_EQ(stop, at_start) << b.what;
    if (at_start) continue;
    // The later steps: the complete employee list in seniority order and the
    // custom list by name, each of which sorts the employees and lays the
    // fields out on the records, and the job list by wage, which sorts the
    // jobs.
    const LoadStep employee_list[] = {LoadStep::kEmployeeSort, LoadStep::kEmplFile};
    const LoadStep job_sort[] = {LoadStep::kJobSort};
    for (const char* keys : {"csq", "la\rq"}) {
      EXPECT_EQ(stop_of_program(w, b, keys, [](Devices& d) { run_crewlist(d); }),
                first_collected(w, b, LoaderForm::kCrewlist, employee_list))
          << b.what << ", keys " << keys;
    }
    EXPECT_EQ(stop_of_program(w, b, "jwq", [](Devices& d) { run_crewlist(d); }),
              first_collected(w, b, LoaderForm::kCrewlist, job_sort))
        << b.what;
  }
}

// A load that keeps neither the records nor the order of the employees (as
// SCHEDULE's menu and the data tool load) meets every stop a whole load
// meets, in the same order, in both programs' forms.
TEST(BrokenWorkplaces, ALoadOfTheStopsAloneMeetsEveryStop) {
  const WorkplaceFiles w = sound_workplace();
  for (const Broken& b : kBroken) {
    TempDir dir;
    write_broken(dir, w, b);
    FakeFiles files(dir.path());
    for (const LoaderForm form : {LoaderForm::kCrewset, LoaderForm::kCrewlist}) {
      reading::WorkplaceReader reader(files);
      const reading::ProgramLoad whole = reading::load_as(form, reader);
      const reading::ProgramLoad stops =
          reading::load_as(form, reader, false, {.records = false, .employee_order = false});
      std::vector<std::string> want, got;
      for (const reading::LoadStop& s : whole.stops) want.push_back(s.fault.message());
      for (const reading::LoadStop& s : stops.stops) got.push_back(s.fault.message());
      EXPECT_EQ(got, want) << b.what;
      EXPECT_FALSE(stops.records) << b.what;
      EXPECT_FALSE(stops.employees_sorted) << b.what;
      EXPECT_EQ(stops.emplfile_length, whole.emplfile_length) << b.what;
    }
  }
}

// A width of EMPLOYEE.INF that does not lay out EMPLFILE.INF: the programs
// stop naming EMPLFILE.inf, which they opened; the collecting load names
// EMPLOYEE.INF as the file to mend, and so do the check and SCHEDULE's menu.
TEST(BrokenWorkplaces, AWidthOfEmployeeInfIsNamedThereByTheToolsAndSchedule) {
  const WorkplaceFiles w = sound_workplace();
  const Broken cases[] = {
      {"widths adding up to 129", "EMPLOYEE.INF", "2\r\n\"Name\",100,\"Number\",29\r\n"},
      {"a negative width", "EMPLOYEE.INF", "2\r\n\"Name\",20,\"Number\",-20\r\n"},
  };
  for (const Broken& b : cases) {
    SCOPED_TRACE(b.what);
    const std::optional<std::string> stop =
        stop_of_program(w, b, "q", [](Devices& d) { run_crewset(d); });
    ASSERT_TRUE(stop);
    EXPECT_NE(stop->find("(EMPLFILE.inf, field 2: "), std::string::npos) << *stop;
    TempDir dir;
    write_broken(dir, w, b);
    FakeFiles files(dir.path());
    const WorkplaceView view = load_view(files);
    ASSERT_FALSE(view.both.faults.empty());
    EXPECT_EQ(view.both.faults[0].file, "EMPLOYEE.INF") << view.both.faults[0].text();
    EXPECT_EQ(view.stops_of(DataFile::kEmployees), reading::Problems{});
    std::string lines;
    for (const StatusLine& l : status_lines(view, 7)) lines += l.text + "\n";
    EXPECT_NE(lines.find("EMPLOYEE.INF: \""), std::string::npos) << lines;
    EXPECT_EQ(lines.find("EMPLFILE.INF: \""), std::string::npos) << lines;
  }
}

// A file of more records than the tools read is counted whole on SCHEDULE's
// menu, which holds only the records the tools read.
TEST(BrokenWorkplaces, ScheduleCountsEveryRecordOfAHugeEmployeeFile) {
  TempDir dir;
  sound_workplace().write_to(dir);
  dir.write("EMPLFILE.INF", std::string(5000 * 128, ' '));
  FakeFiles files(dir.path());
  const WorkplaceView view = load_view(files);
  ASSERT_TRUE(view.both.records);
  EXPECT_EQ(view.both.records->size(), static_cast<std::size_t>(reading::kHeldRecords));
  const std::vector<StatusLine> lines = status_lines(view, 7);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines[0].text.starts_with("Workplace: 5000 employees")) << lines[0].text;
}

// Every case of the table breaks at least one program, but the sound one.
TEST(BrokenWorkplaces, EachCaseIsBrokenForAProgram) {
  const WorkplaceFiles w = sound_workplace();
  for (const Broken& b : kBroken) {
    bool empty = false;
    const bool set =
        first_collected(w, b, LoaderForm::kCrewset, startup_steps(LoaderForm::kCrewset), &empty)
            .has_value();
    const LoadStep all[] = {LoadStep::kDefaults,     LoadStep::kForce,  LoadStep::kJobList,
                            LoadStep::kTasks,        LoadStep::kFields, LoadStep::kEmplFile,
                            LoadStep::kEmployeeSort, LoadStep::kJobSort};
    const bool list = first_collected(w, b, LoaderForm::kCrewlist, all).has_value();
    EXPECT_EQ(set || list || empty, b.file != nullptr) << b.what;
  }
}

}  // namespace
}  // namespace crew
