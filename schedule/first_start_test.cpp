// The first start in a folder without data files, and both of its choices.
#include "schedule/first_start.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "crewlist/crewlist.h"
#include "crewset/crewset.h"
#include "reading/program_load.h"
#include "reading/workplace_reader.h"
#include "schedule/schedule_test_rig.h"

namespace crew {
namespace {

const char* const kDataFiles[] = {"DEFAULT.INF",  "JOBLIST.INF",  "TASK.INF",
                                  "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF"};

// How many of the six data files the files hold (the workplace's history
// beside them is not one).
std::size_t data_files(MemoryFiles& files) {
  std::size_t n = 0;
  for (const char* name : kDataFiles) n += files.get(name) != nullptr;
  return n;
}

// The marker for an unknown name differs from empty contents, so a sample file that is not found
// cannot pass for an empty one.
std::string sample_file(std::string_view name) {
  for (const sample::SampleFile& f : sample::sample_files()) {
    if (f.name == name) return std::string(f.bytes);
  }
  return "<none>";
}

// Every stop that a start-up of the program of `form` would meet.
std::vector<reading::LoadStop> stops_of(Files& files, LoaderForm form) {
  reading::WorkplaceReader reader(files);
  return reading::load_as(form, reader).stops;
}

TEST(FirstStart, SaysSoAndWritesNothingUntilAChoice) {
  ScheduleRig rig;
  rig.keys().type("zq");
  const std::optional<ProgramExit> exit = rig.run();
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->next_program, std::nullopt);
  EXPECT_TRUE(rig.files().names().empty()) << "q ends the program and writes nothing";

  ScheduleRig shown;
  shown.run();
  EXPECT_TRUE(shown.files().names().empty());
  EXPECT_TRUE(rows_are(shown.screen(), 2, {blanks(26) + "\xba * WORK FORCE SCHEDULER * \xba"}));
  EXPECT_TRUE(
      rows_are(shown.screen(), 4, {"", blanks(21) + "This folder holds no data files yet:"}));
  // The choices centred as one block, their keys one above the other in the
  // highlight colour.
  EXPECT_TRUE(rows_are(
      shown.screen(), 12,
      {blanks(4) + "n  A new workplace: no employees or tasks yet, and jobs 1 to 3 reserved",
       blanks(4) + "x  The sample workplace: a distribution centre with 80 employees", "",
       blanks(4) + "q  QUIT the program altogether"}));
  EXPECT_EQ(shown.screen().cell(12, 5).attr, attr_of(7)) << "the start-up highlight colour";
  EXPECT_EQ(shown.row(25), "n new empty workplace  x sample workplace  q quit" + blanks(31));
}

TEST(FirstStart, ANewEmptyWorkplaceIsSixFilesTheProgramsLoadWithoutAStop) {
  ScheduleRig rig;
  rig.keys().type("n");
  rig.run();
  EXPECT_EQ(data_files(rig.files()), 6u);
  EXPECT_EQ(rig.file("DEFAULT.INF"), sample_file("DEFAULT.INF")) << "the default colours";
  EXPECT_EQ(rig.file("EMPLOYEE.INF"), sample_file("EMPLOYEE.INF"));
  // Jobs 1 to 3, the reserved ones, named for what they are.
  EXPECT_EQ(rig.file("JOBLIST.INF"),
            "3\r\n1,\"R\",\"Not scheduled: management\",\"0.00\"\r\n"
            "2,\"R\",\"Not scheduled: on leave\",\"0.00\"\r\n"
            "3,\"R\",\"Not scheduled: other duties\",\"0.00\"\r\n");
  EXPECT_EQ(rig.file("TASK.INF"), "0\r\n");
  EXPECT_EQ(rig.file("EMPLFILE.INF"), "");
  EXPECT_EQ(rig.file("FORCE.INF"), "\"\"\r\n");
  EXPECT_TRUE(stops_of(rig.fake.files, LoaderForm::kCrewset).empty());
  EXPECT_TRUE(stops_of(rig.fake.files, LoaderForm::kCrewlist).empty());
  // The menu follows, with the empty work force explained.
  EXPECT_EQ(rig.text(17), " Workplace: 0 employees, 3 jobs, 0 tasks");
  EXPECT_EQ(rig.text(18), " No work force yet: press w to make one");

  // The programs themselves: CREWLIST shows its menu, CREWSET its warning
  // and the hand-off to SCHEDULE.
  FakeDevices list;
  for (const char* name : kDataFiles) list.files.memory()->put(name, rig.file(name));
  EXPECT_THROW(run_crewlist(list.devices()), ScriptExhausted);
  EXPECT_NE(screen_text(list.screen(), 2).find("* SELECT FILE TO BE PRINTED *"), std::string::npos);
  FakeDevices set;
  for (const char* name : kDataFiles) set.files.memory()->put(name, rig.file(name));
  EXPECT_EQ(run_crewset(set.devices()).next_program, "/fake/bin/SCHEDULE");
}

// The trap of a new workplace is told: the job list and the form say what a
// reserved job does, and an employee given one as preferred job is warned of
// in the employee's form and in the job's.
TEST(FirstStart, TheNewWorkplacesJobListAndAPermanentJobWarning) {
  ScheduleRig rig;
  rig.keys().type("nj");
  rig.run();
  EXPECT_TRUE(
      rows_are(rig.screen(), 5,
               {"   1 R        Not scheduled: management                $0.00     0       0",
                "   2 R        Not scheduled: on leave                  $0.00     0       0",
                "   3 R        Not scheduled: other duties              $0.00     0       0", ""}));
  EXPECT_EQ(rig.text(23), "Reserved: who has job 1 as preferred job is never scheduled");
  // An employee hired with job 2 as preferred job, saved (the program starts
  // at its menu again at each run).
  rig.keys().type("ea").type("BAKER, BO\t12\t1\t\t\t\t2").type("\x1bs");
  rig.run();
  EXPECT_EQ(rig.text(21, 19),
            "! Preferred job 2 is a reserved one: the run never schedules this employee");
  EXPECT_EQ(rig.text(24), "Saved EMPLFILE.INF (the old one is EMPLFILE.BAK)");
  rig.keys().type("j").key(KeyEvent::kDown).type("\r");
  rig.run();
  EXPECT_EQ(rig.text(16),
            "  A reserved job: an employee whose preferred job it is is never scheduled");
  EXPECT_EQ(rig.text(17),
            "  1 employee with job 2 as preferred job: the run never schedules this one");
}

TEST(FirstStart, TheSampleIsTheWorkplaceThatCrewdataInitWrites) {
  TempDir init;
  ASSERT_TRUE(sample::write_sample(init.path()).written);
  ScheduleRig rig;
  rig.keys().type("x");
  rig.run();
  EXPECT_EQ(data_files(rig.files()), 6u);
  for (const char* name : kDataFiles) EXPECT_EQ(rig.file(name), init.read(name)) << name;
  EXPECT_TRUE(rig.row(17).starts_with(" Workplace: 80 employees, 20 jobs, 15 tasks"));
}

TEST(FirstStart, AWorkplaceThatCannotBeWrittenIsSaidAndTheScreenStays) {
  ScheduleRig rig;
  rig.fake.files.fail_on(FileOp::kWrite, "DEFAULT.INF", ENOSPC);
  rig.keys().type("n");
  rig.run();
  EXPECT_EQ(data_files(rig.files()), 0u);
  EXPECT_TRUE(rig.row(22).starts_with("DEFAULT.INF: could not be written: Disk full"))
      << rig.screen().dump();
  EXPECT_EQ(rig.row(5), blanks(21) + "This folder holds no data files yet:" + blanks(23));
  // A fault after the first file: the menu names the files that are missing.
  ScheduleRig half;
  half.fake.files.fail_on(FileOp::kWrite, "TASK.INF", ENOSPC);
  half.keys().type("n");
  half.run();
  EXPECT_EQ(data_files(half.files()), 2u);
  EXPECT_TRUE(half.row(24).starts_with("TASK.INF: could not be written: Disk full"))
      << half.screen().dump();
  EXPECT_EQ(half.row(5), blanks(28) + "Schedule the work force" + blanks(29));
}

TEST(FirstStart, WritesNothingWhereAnyDataFileIs) {
  MemoryFiles files;
  // The name is in lower case and the file is empty: the lookup ignores case, and an empty file
  // counts as present. The problem carries the upper-case name from the list of data files, not
  // the one found.
  files.put("emplfile.inf", "");
  const reading::Problems problems = write_empty_workplace(files);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].text(), "EMPLFILE.INF: already there: nothing was written");
  EXPECT_EQ(files.names().size(), 1u);
}

}  // namespace
}  // namespace crew
