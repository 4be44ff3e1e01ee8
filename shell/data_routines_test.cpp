/*
 * Drives the data routines of both programs through a shell on fake devices and compares tables,
 * screen, files and stop messages with fixed expectations. A test builds a DataRig, writes any
 * .INF files it needs into the rig's temporary directory, runs a routine directly or by name
 * through callsub, and then looks at the tables or the directory. Where a routine needs an earlier
 * one, the test runs that first, such as getemplparam before open_emplfile or emplsort. A fault is
 * expected as a FatalStop caught by stop_of, after which the same rig can go on.
 */
#include "shell/data_routines.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "data/force_file.h"
#include "platform/fake/fault_sweep.h"
#include "platform/fake/stop_of.h"
#include "shell/escape.h"
#include "shell/test_rig.h"
#include "tests/support/left_temporaries.h"

namespace crew {
namespace {

// A shell of either program with its data tables, on fake devices whose
// drive B: is the subdirectory "bdrive" of the test directory.
struct DataRig {
  explicit DataRig(ProgramKind program)
      : bdir(dir.make_subdir("bdrive")),
        fake(dir.path(), {{'B', bdir}}),
        sh(fake.devices(), program) {
    bind_data_routines(sh, d);
  }
  const Screen& screen() const { return fake.screen(); }
  // The standard error stop that `run` ends with.
  FatalStop stop(const std::function<void()>& run) {
    auto s = stop_of(run);
    if (!s) {
      // A non-fatal failure: the test goes on with an empty FatalStop, and its comparisons fail as
      // well instead of crashing.
      ADD_FAILURE() << "no error stop";
      return {};
    }
    return *s;
  }

  // Construction follows this order: the directory must exist before bdir is made in it, the
  // devices need both paths, and the shell needs the devices. The routines bound in the
  // constructor refer to sh and d, so a rig must stay where it was built.
  TempDir dir;
  std::string bdir;
  FakeDevices fake;
  Shell sh;
  DataTables d;
};

std::string record(std::string content) {
  content.resize(kRecordLength, ' ');
  return content;
}

// True when row 2 shows `title` framed by the box: " * title * " between two
// vertical double lines.
bool boxed(const Screen& screen, const std::string& title) {
  // The blank after the first \xba ends the hex escape; a letter from a to f there would be taken
  // into it.
  const std::string framed = "\xba * " + title + " * \xba";
  return screen_text(screen, 2).find(framed) != std::string::npos;
}

constexpr ProgramKind kBoth[] = {ProgramKind::kCrewset, ProgramKind::kCrewlist};

const char* name_of(ProgramKind p) { return p == ProgramKind::kCrewset ? "CREWSET" : "CREWLIST"; }

// ---- DEFAULT.INF

TEST(GetDefault, ColoursFromTheFirstThreeItems) {
  // The leading number of a text counts and is rounded: 14abc gives 14, 7.49 gives 7 and -0.4
  // gives 0. 2.5 giving 3 shows how a half goes, as rounding to the even neighbour would give 2.
  // Commas and line ends separate items alike, and quotes are optional.
  static const struct {
    const char* file;
    int fg, bg, hi;
  } cases[] = {
      {"0\r\n", 0, 0, 0},
      {"3\r\n\"14abc\"\r\n\"3.5\"\r\n\"\"\r\n", 14, 4, 0},
      {"3,\"15\",\"1\",\"14\"", 15, 1, 14},
      {"3\r\n 7.49 \r\n0\r\n 30", 7, 0, 30},
      {"2\r\n\"-0.4\",\"2.5\"", 0, 3, 0},
  };
  for (const auto& c : cases) {
    DataRig r(ProgramKind::kCrewlist);
    r.dir.write("DEFAULT.INF", c.file);
    getdefault(r.sh, r.d);
    EXPECT_EQ(r.sh.fgcolor, c.fg) << c.file;
    EXPECT_EQ(r.sh.bgcolor, c.bg) << c.file;
    EXPECT_EQ(r.sh.hicolor, c.hi) << c.file;
    // The screen is compared too, since the shell's fields would be right even if apply_colors had
    // not run.
    EXPECT_EQ(r.screen().foreground(), c.fg) << c.file;
    EXPECT_EQ(r.screen().background(), c.bg) << c.file;
  }
}

TEST(GetDefault, NZeroLeavesEveryItemEmpty) {
  DataRig r(ProgramKind::kCrewset);
  r.dir.write("DEFAULT.INF", "0\r\n");
  getdefault(r.sh, r.d);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(r.sh.defaults.item(i), "") << i;
  EXPECT_FALSE(r.sh.defaults.sound_on());
  EXPECT_FALSE(r.sh.defaults.typeahead_allowed());
}

TEST(GetDefault, TenItemsAreStoredAsWritten) {
  DataRig r(ProgramKind::kCrewlist);
  // The lookup finds the lower-case name too. The comma in the last item is inside quotes and must
  // not split it, and the trailing backslash of item 8 is kept.
  r.dir.write(
      "default.inf",
      "10\r\n\"7\",\"1\",\"14\",\"Y\",\"B:\",\"\\CREW\",\"C:\",\"DATA\\\",\"y\",\"x, y\"\r\n");
  getdefault(r.sh, r.d);
  const char* expected[] = {"7", "1", "14", "Y", "B:", "\\CREW", "C:", "DATA\\", "y", "x, y"};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(r.sh.defaults.item(i), expected[i - 1]) << i;
  EXPECT_FALSE(r.sh.defaults.sound_on());  // an upper-case Y means no
  EXPECT_TRUE(r.sh.defaults.typeahead_allowed());
}

TEST(GetDefault, CrewlistCallsItByName) {
  DataRig r(ProgramKind::kCrewlist);
  r.dir.write("DEFAULT.INF", "1,\"6\"\r\n");
  r.sh.subname = "GetDefault";
  r.sh.callsub();
  EXPECT_EQ(r.sh.fgcolor, 6);
  EXPECT_TRUE(boxed(r.screen(), "Reading DEFAULT.inf from disk"));
  EXPECT_EQ(r.screen().row(), 4);  // no empty line after the box
}

TEST(GetDefault, CrewsetPrintsAnEmptyLineAfterTheBox) {
  DataRig r(ProgramKind::kCrewset);
  r.dir.write("DEFAULT.INF", "0\r\n");
  getdefault(r.sh, r.d);
  EXPECT_TRUE(boxed(r.screen(), "Reading DEFAULT.inf from disk"));
  EXPECT_EQ(r.screen().row(), 5);
}

TEST(GetDefault, Faults) {
  // The count is item 1, so a count of 3 with two values runs out at item 4. A count outside the
  // table is refused before any value is read: -1 has none after it, yet the message is not "Input
  // past end". 40000 is beyond a 16-bit integer and overflows, while 32 and 16 fit one and are
  // refused as colours.
  static const struct {
    const char* file;  // nullptr: no file
    const char* message;
  } cases[] = {
      {nullptr, "File not found (DEFAULT.INF)"},
      {"", "Input past end (DEFAULT.INF, item 1)"},
      {"3\r\n\"7\",\"0\"\r\n", "Input past end (DEFAULT.INF, item 4)"},
      {"11\r\n", "Subscript out of range (DEFAULT.INF, item 1: 11 items)"},
      {"-1\r\n", "Subscript out of range (DEFAULT.INF, item 1: -1 items)"},
      {"1\r\n\"40000\"", "Overflow (DEFAULT.INF, foreground colour 40000)"},
      {"1\r\n\"32\"", "Illegal function call (DEFAULT.INF, colours 32 on 0)"},
      {"2\r\n\"7\",\"16\"", "Illegal function call (DEFAULT.INF, colours 7 on 16)"},
  };
  for (const auto& c : cases) {
    DataRig r(ProgramKind::kCrewlist);
    if (c.file) r.dir.write("DEFAULT.INF", c.file);
    EXPECT_EQ(r.stop([&] { getdefault(r.sh, r.d); }).message(), c.message) << c.message;
  }
}

TEST(GetDefault, ReadsUnderTheProgramDrive) {
  DataRig r(ProgramKind::kCrewlist);
  r.dir.write("bdrive/DEFAULT.INF", "1,\"2\"");
  // Item 5 must be set before the call, as the name of DEFAULT.INF is built from it. The file
  // exists only on drive B:, so colour 2 proves that it was read there.
  r.sh.defaults.set(5, "B:");
  getdefault(r.sh, r.d);
  EXPECT_EQ(r.sh.fgcolor, 2);
}

// What saves cut short left beside the data files goes as the program starts,
// before any data file is read: in the current directory, on the drive for
// data and in the subdirectory for data. A temporary made since the start is
// another program's, at work, and stays.
TEST(GetDefault, RemovesTheStaleTemporariesOfTheDataFilesAndNoFreshOne) {
  for (ProgramKind p : kBoth) {
    SCOPED_TRACE(name_of(p));
    DataRig r(p);
    r.dir.make_subdir("bdrive/DATA");
    // Items 7 and 8 name drive B: and its DATA folder in the very file being read. The stale files
    // there can be removed only if the folders are worked out after the new defaults are in place.
    r.dir.write("DEFAULT.INF", "8\r\n\"7\",\"0\",\"14\",\"n\",\"\",\"\",\"B:\",\"DATA\\\"\r\n");
    const std::string stale[] = {
        leave_stale_temporary(r.dir.path(), "FORCE.INF"),
        leave_stale_temporary(r.dir.path(), "bdrive/EMPLFILE.INF"),
        leave_stale_temporary(r.dir.path(), "bdrive/DATA/FORCE.INF"),
    };
    const std::string fresh[] = {
        leave_fresh_temporary(r.dir.path(), "FORCE.INF"),
        leave_fresh_temporary(r.dir.path(), "bdrive/DATA/FORCE.INF"),
    };
    getdefault(r.sh, r.d);
    for (const std::string& name : stale) EXPECT_EQ(r.dir.read(name), std::nullopt) << name;
    for (const std::string& name : fresh) EXPECT_NE(r.dir.read(name), std::nullopt) << name;
  }
}

// ---- JOBLIST.INF and TASK.INF

TEST(GetJoblist, SlotsInFileOrderOrByNumber) {
  // Job numbers out of order, and a job 0.
  const char* file =
      "3\r\n"
      "2,\"1\",\"Clerk\",\"4.50\"\r\n"
      "0,\"2\",\"Cook\",\"6.25\"\r\n"
      "1,\"3\",\"Guard\",\"12.5\"\r\n";
  // CREWSET ignores the job number: Clerk is job 2 in the file but goes into slot 1, and slot 0
  // stays unused.
  DataRig set(ProgramKind::kCrewset);
  set.dir.write("JOBLIST.INF", file);
  getjoblist(set.sh, set.d);
  EXPECT_EQ(set.d.jobtable.jobcount, 3);
  EXPECT_EQ(set.d.jobtable.job(1).jobdescription, "Clerk");
  EXPECT_EQ(set.d.jobtable.job(2).jobdescription, "Cook");
  EXPECT_EQ(set.d.jobtable.job(3).jobdescription, "Guard");
  EXPECT_EQ(set.d.jobtable.job(0).jobdescription, "");

  // CREWLIST takes the number as the slot, so the same Clerk goes into slot 2, and slot 0 is in
  // use. Slot 3 stays empty although jobcount is 3: the count is of jobs read, not the highest
  // slot.
  DataRig list(ProgramKind::kCrewlist);
  list.dir.write("JOBLIST.INF", file);
  list.sh.subname = "GETJOBLIST";
  list.sh.callsub();
  EXPECT_EQ(list.d.jobtable.jobcount, 3);
  EXPECT_EQ(list.d.jobtable.job(2).jobdescription, "Clerk");
  EXPECT_EQ(list.d.jobtable.job(0).jobdescription, "Cook");
  EXPECT_EQ(list.d.jobtable.job(1).jobdescription, "Guard");
  EXPECT_EQ(list.d.jobtable.job(1).jobbracket, "3");
  EXPECT_EQ(list.d.jobtable.job(1).basewage, "12.5");
  EXPECT_EQ(list.d.jobtable.job(3).jobdescription, "");
  EXPECT_TRUE(boxed(list.screen(), "Reading JOBLIST.inf from disk"));
}

TEST(GetJoblist, Faults) {
  // Each job takes four items after the count, so the second job starts at item 6 and its missing
  // wage is item 9. CREWLIST's job number is a slot and must be in range; 99999 is reported as a
  // subscript, not as an overflow, though it is beyond 16 bits.
  static const struct {
    ProgramKind program;
    const char* file;
    const char* message;
  } cases[] = {
      {ProgramKind::kCrewset, nullptr, "File not found (JOBLIST.INF)"},
      {ProgramKind::kCrewset, "2\r\n1,\"1\",\"Clerk\",\"4.50\"\r\n2,\"1\",\"Cook\"",
       "Input past end (JOBLIST.INF, item 9)"},
      {ProgramKind::kCrewset, "101\r\n", "Subscript out of range (JOBLIST.INF, item 1: 101 jobs)"},
      {ProgramKind::kCrewlist, "101\r\n", "Subscript out of range (JOBLIST.INF, item 1: 101 jobs)"},
      {ProgramKind::kCrewlist, "1\r\n101,\"1\",\"Clerk\",\"4.50\"",
       "Subscript out of range (JOBLIST.INF, item 2: job number 101)"},
      {ProgramKind::kCrewlist, "1\r\n-1,\"1\",\"Clerk\",\"4.50\"",
       "Subscript out of range (JOBLIST.INF, item 2: job number -1)"},
      {ProgramKind::kCrewlist, "1\r\n99999,\"1\",\"Clerk\",\"4.50\"",
       "Subscript out of range (JOBLIST.INF, item 2: job number 99999)"},
  };
  for (const auto& c : cases) {
    DataRig r(c.program);
    if (c.file) r.dir.write("JOBLIST.INF", c.file);
    EXPECT_EQ(r.stop([&] { getjoblist(r.sh, r.d); }).message(), c.message) << c.message;
  }
  // CREWSET does not use the job number read: 101 is no fault there.
  DataRig r(ProgramKind::kCrewset);
  r.dir.write("JOBLIST.INF", "1\r\n101,\"1\",\"Clerk\",\"4.50\"");
  getjoblist(r.sh, r.d);
  EXPECT_EQ(r.d.jobtable.job(1).jobdescription, "Clerk");
}

TEST(GetTasks, LoadsUnderTheDataDrive) {
  for (ProgramKind p : kBoth) {
    DataRig r(p);
    r.sh.defaults.set(7, "B:");
    r.dir.write("bdrive/task.inf",
                "2\r\n\"Kitchen\",\"020301011\"\r\n\"Night watch\",\"01053\"\r\n");
    // A task's character code is its number plus 100, so ef asks for tasks 1 and 2. CREWSET checks
    // the work force while loading the tasks, so it has to be set before gettasks.
    r.d.workforce = "ef";
    gettasks(r.sh, r.d);
    EXPECT_EQ(r.d.tasktable.taskcount, 2) << name_of(p);
    EXPECT_EQ(r.d.tasktable.task(1).taskname, "Kitchen");
    EXPECT_EQ(r.d.tasktable.task(2).staffingcode, "01053");
    EXPECT_EQ(taskshift(r.d.tasktable, 2), 3);
    EXPECT_TRUE(boxed(r.screen(), "Reading TASK.inf from disk"));
  }
}

TEST(GetTasks, Faults) {
  DataRig r(ProgramKind::kCrewlist);
  r.dir.write("TASK.INF", "101\r\n");
  EXPECT_EQ(r.stop([&] { gettasks(r.sh, r.d); }).message(),
            "Subscript out of range (TASK.INF, item 1: 101 tasks)");
  // Two items a task follow the count: the second task's name is item 4 and its missing code item
  // 5. The rig serves again after the stop, since gettasks reads the new file from its start.
  r.dir.write("TASK.INF", "2\r\n\"Kitchen\",\"020301011\"\r\n\"Night watch\"\r\n");
  EXPECT_EQ(r.stop([&] { gettasks(r.sh, r.d); }).message(), "Input past end (TASK.INF, item 5)");
}

TEST(GetTasks, CrewsetRefusesAWorkForceTheSchedulerCannotHold) {
  const char* file = "2\r\n\"Kitchen\",\"020301011\"\r\n\"Odd\",\"01059\"\r\n";
  // Both tasks are in the work force. Task 1 passes, and task 2 stops the load because its code
  // ends in shift 9; the same code ending in 3 loads in CREWSET in the test above.
  const std::string workforce = std::string(1, task_character(1)) + task_character(2);
  DataRig set(ProgramKind::kCrewset);
  set.dir.write("TASK.INF", file);
  set.d.workforce = workforce;
  EXPECT_EQ(set.stop([&] { gettasks(set.sh, set.d); }).message(),
            "Subscript out of range (TASK.INF, task 2: shift 9)");
  // CREWLIST prints what it can: the task list shows shift 9 with no name.
  DataRig list(ProgramKind::kCrewlist);
  list.dir.write("TASK.INF", file);
  list.d.workforce = workforce;
  gettasks(list.sh, list.d);
  EXPECT_EQ(list.d.tasktable.taskcount, 2);
}

// ---- EMPLOYEE.INF and EMPLFILE.INF

const char* kTenFields =
    "10\r\n"
    "\"Name\",20\r\n\"Number\",5\r\n\"Seniority\",4\r\n\"Hire date\",8\r\n\"Phone\",12\r\n"
    "\"Shifts\",4\r\n\"Job\",3\r\n\"Job choices\",20\r\n\"Notes\",40\r\n\"Badge\",6\r\n";

TEST(GetEmplparam, TenDefinitionsAreAllLoaded) {
  DataRig r(ProgramKind::kCrewlist);
  r.dir.write("EMPLOYEE.INF", kTenFields);
  r.sh.subname = "getemplparam";
  r.sh.callsub();
  EXPECT_EQ(r.d.fieldtable.fieldcount, 10);
  EXPECT_EQ(r.d.fieldtable.field(1).name, "Name");
  EXPECT_EQ(r.d.fieldtable.field(9).name, "Notes");
  EXPECT_EQ(r.d.fieldtable.field(9).width, 40);
  EXPECT_EQ(r.d.fieldtable.field(10).width, 6);
  EXPECT_TRUE(boxed(r.screen(), "Reading Employee Parameter File"));
}

TEST(GetEmplparam, Faults) {
  DataRig r(ProgramKind::kCrewset);
  r.dir.write("EMPLOYEE.INF", "21\r\n");
  EXPECT_EQ(r.stop([&] { getemplparam(r.sh, r.d); }).message(),
            "Subscript out of range (EMPLOYEE.INF, item 1: 21 fields)");
  // Two items a field follow the count, so the second field's missing width is item 5. In the last
  // case 40000 is item 3 and does not fit a 16-bit integer.
  r.dir.write("EMPLOYEE.INF", "2\r\n\"Name\",20\r\n\"Number\"\r\n");
  EXPECT_EQ(r.stop([&] { getemplparam(r.sh, r.d); }).message(),
            "Input past end (EMPLOYEE.INF, item 5)");
  r.dir.write("EMPLOYEE.INF", "1\r\n\"Name\",40000\r\n");
  EXPECT_EQ(r.stop([&] { getemplparam(r.sh, r.d); }).message(), "Overflow (EMPLOYEE.INF, item 3)");
}

struct EmployeesTest : ::testing::Test {
  // Writes EMPLOYEE.INF with the usual eight fields and EMPLFILE.INF with
  // these names and seniorities, and loads the field table.
  void employees(DataRig& r, std::vector<std::pair<std::string, std::string>> staff) {
    r.dir.write("EMPLOYEE.INF", kTenFields);
    getemplparam(r.sh, r.d);
    std::string bytes;
    for (auto& [name, seniority] : staff) {
      std::string n = name;
      // The layout follows kTenFields: 20 characters of name, 5 of number, 4 of seniority, then
      // blanks up to the full record. A width changed there must be changed here too.
      n.resize(20, ' ');
      std::string s = seniority;
      // The seniority must have at most four characters: for a longer one, 4 - s.size() would wrap
      // round as an unsigned number and the insert would throw.
      s.insert(0, 4 - s.size(), ' ');
      bytes += record(n + "00001" + s);
    }
    r.dir.write("EMPLFILE.INF", bytes);
  }
  std::vector<int> order(const DataRig& r) {
    std::vector<int> o;
    for (int p = 1; p <= r.d.emplcount; ++p) o.push_back(r.d.emplorder.at(p));
    return o;
  }
  // Records 1 to 5 in this order. The seniorities are all different, so only one order is right,
  // and SMITH is the start of SMITHSON, which tests how a shorter name sorts.
  std::vector<std::pair<std::string, std::string>> people = {
      {"SMITHSON", "2"}, {"ADAMS", "10"}, {"SMITH", "1"}, {"zzzzzDELETED", "7"}, {"Baker", "3"}};
};

TEST_F(EmployeesTest, CrewsetOpensTheRecordFileOnceAndSortsThroughIt) {
  DataRig r(ProgramKind::kCrewset);
  employees(r, people);
  // In CREWSET the open has to come before the sort: it sets emplcount and gives the sort its
  // file.
  open_emplfile(r.sh, r.d);
  EXPECT_TRUE(boxed(r.screen(), "Opening EMPLFILE.inf disk file"));
  EXPECT_EQ(r.d.emplcount, 5);
  // Counted after the open and before the sorts, so any further open by a sort would show below.
  const int opens = r.fake.files.count(FileOp::kOpen);
  r.sh.subname = "emplsort";
  r.sh.callsub();
  // ADAMS with 10 comes last; compared as text without padding, 10 would fall between 1 and 2.
  EXPECT_EQ(order(r), (std::vector<int>{3, 1, 5, 4, 2}));              // seniority 1, 2, 3, 7, 10
  EXPECT_EQ(r.d.emplrecord.emplname, "Baker" + std::string(15, ' '));  // the last record read
  r.d.sortmode = "alpha";
  emplsort(r.sh, r.d);
  // Keys at full field width: SMITH with its blanks comes before SMITHSON;
  // capitals before small letters.
  EXPECT_EQ(order(r), (std::vector<int>{2, 5, 3, 1, 4}));
  EXPECT_EQ(r.fake.files.count(FileOp::kOpen), opens);  // no file opened by the sorts
  EXPECT_TRUE(boxed(r.screen(), "SORTING EMPLOYEE DATA ... please wait"));
}

TEST_F(EmployeesTest, BothProgramsGiveTheSameOrder) {
  // CREWSET sorts by name only for exactly "alpha", so its "a" in the last row means seniority and
  // pairs with CREWLIST's "s". CREWLIST accepts the letter a in either case.
  static const struct {
    const char* sortmode;      // CREWSET
    const char* emplsortmode;  // CREWLIST
  } cases[] = {{"alpha", "a"}, {"alpha", "A"}, {"", "s"}, {"", ""}, {"a", "s"}};
  for (const auto& c : cases) {
    DataRig set(ProgramKind::kCrewset);
    employees(set, people);
    open_emplfile(set.sh, set.d);
    set.d.sortmode = c.sortmode;
    emplsort(set.sh, set.d);
    DataRig list(ProgramKind::kCrewlist);
    employees(list, people);
    list.d.emplsortmode = c.emplsortmode;
    emplsort(list.sh, list.d);
    EXPECT_EQ(list.d.emplcount, 5);
    EXPECT_EQ(order(set), order(list)) << c.sortmode << " / " << c.emplsortmode;
  }
}

TEST_F(EmployeesTest, CrewlistEmployeeListThenJobListThenEmployeeList) {
  DataRig r(ProgramKind::kCrewlist);
  employees(r, people);
  r.dir.write("JOBLIST.INF", "2\r\n1,\"1\",\"Clerk\",\"4.50\"\r\n2,\"1\",\"Cook\",\"6.25\"\r\n");
  getjoblist(r.sh, r.d);
  r.d.emplsortmode = "s";
  emplsort(r.sh, r.d);
  const std::vector<int> first = order(r);
  r.d.jobsortmode = "w";
  jobsort(r.sh, r.d);
  EXPECT_EQ(r.d.emplcount, 5);
  EXPECT_EQ(order(r), first);
  EXPECT_EQ(r.d.joborder.at(1), 2);
  // A new employee order leaves the job order alone.
  r.d.emplsortmode = "a";
  emplsort(r.sh, r.d);
  EXPECT_EQ(order(r).size(), 5u);
  EXPECT_EQ(r.d.joborder.at(1), 2);
  EXPECT_EQ(r.d.joborder.at(2), 1);
}

TEST_F(EmployeesTest, CrewlistOpensTheFileForEachSortAndCreatesAMissingOne) {
  DataRig r(ProgramKind::kCrewlist);
  r.dir.write("EMPLOYEE.INF", kTenFields);
  getemplparam(r.sh, r.d);
  r.sh.defaults.set(7, "B:");
  // Drive B: holds no employee file. The sort opens it without an open_emplfile before, creates it
  // empty and sorts no records.
  emplsort(r.sh, r.d);
  EXPECT_EQ(r.d.emplcount, 0);
  EXPECT_EQ(r.dir.read("bdrive/EMPLFILE.inf"), std::optional<std::string>(""));
}

TEST_F(EmployeesTest, CrewsetCreatesAMissingFileEmptyWhenItOpensIt) {
  DataRig r(ProgramKind::kCrewset);
  r.dir.write("EMPLOYEE.INF", kTenFields);
  getemplparam(r.sh, r.d);
  open_emplfile(r.sh, r.d);
  EXPECT_EQ(r.d.emplcount, 0);
  EXPECT_EQ(r.dir.read("EMPLFILE.inf"), std::optional<std::string>(""));
}

TEST_F(EmployeesTest, MoreThan500RecordsAreRefusedBySorting) {
  for (ProgramKind p : kBoth) {
    DataRig r(p);
    employees(r, {});
    // 501 * 128 - 64 is 64064 bytes, or 500 and a half records; the half counts as a whole one and
    // takes the total past the limit.
    r.dir.write("EMPLFILE.INF", std::string(501 * 128 - 64, ' '));  // rounds to 501
    if (p == ProgramKind::kCrewset) open_emplfile(r.sh, r.d);
    EXPECT_EQ(r.stop([&] { emplsort(r.sh, r.d); }).error, "Subscript out of range") << name_of(p);
    // Exactly 500 records are accepted. CREWSET has to open the file again, because emplcount was
    // set by its last open, when the file was longer.
    r.dir.write("EMPLFILE.INF", std::string(500 * 128, ' '));
    if (p == ProgramKind::kCrewset) open_emplfile(r.sh, r.d);
    emplsort(r.sh, r.d);
    EXPECT_EQ(r.d.emplcount, 500);
  }
}

TEST_F(EmployeesTest, FieldOverflowWhenTheRecordIsMapped) {
  DataRig r(ProgramKind::kCrewset);
  // Six fields of 20, one of 8 and one of 1 make 129, one more than the record's 128 characters.
  // Loading the definitions raises no fault; it comes only when open_emplfile lays the fields over
  // the record.
  r.dir.write("EMPLOYEE.INF",
              "8\r\n\"a\",20,\"b\",20,\"c\",20,\"d\",20,\"e\",20,\"f\",20,\"g\",8,\"h\",1");
  getemplparam(r.sh, r.d);
  EXPECT_EQ(r.stop([&] { open_emplfile(r.sh, r.d); }).message(),
            "FIELD overflow (EMPLFILE.inf, field 8: widths of fields 1 to 8 add up to 129)");
}

// ---- FORCE.INF

TEST(GetForce, EachProgramReadsItsOwnName) {
  DataRig set(ProgramKind::kCrewset);
  set.sh.defaults.set(7, "B:");
  set.sh.defaults.set(8, "DATA\\");
  set.dir.make_subdir("bdrive/DATA");
  set.dir.write("bdrive/DATA/FORCE.INF", "\"geg\"\r\n");
  set.dir.write("bdrive/FORCE.INF", "\"e\"\r\n");
  getforce(set.sh, set.d);
  EXPECT_EQ(set.d.workforce, "geg");
  EXPECT_TRUE(boxed(set.screen(), "Reading FORCE.inf from disk"));

  // The defaults are the same, but this rig has no DATA folder, and CREWLIST falls back to the
  // file on the drive itself.
  DataRig list(ProgramKind::kCrewlist);
  list.sh.defaults.set(7, "B:");
  list.sh.defaults.set(8, "DATA\\");
  list.dir.write("bdrive/FORCE.INF", "\"e\"\r\n");
  list.sh.subname = "getforce";
  list.sh.callsub();
  EXPECT_EQ(list.d.workforce, "e");
}

TEST(GetForce, EmptyWorkForceAndFaults) {
  for (ProgramKind p : kBoth) {
    DataRig r(p);
    // A pair of quotes is a work force without tasks and no fault, while a file of no bytes has no
    // item to read and stops both programs. getforce's answer is not compared, because only
    // CREWSET gives false here.
    r.dir.write("FORCE.INF", "\"\"\r\n");
    getforce(r.sh, r.d);
    EXPECT_EQ(r.d.workforce, "") << name_of(p);
    r.dir.write("FORCE.INF", "");
    EXPECT_EQ(r.stop([&] { getforce(r.sh, r.d); }).error, "Input past end") << name_of(p);
  }
  DataRig r(ProgramKind::kCrewset);
  EXPECT_EQ(r.stop([&] { getforce(r.sh, r.d); }).message(), "File not found (FORCE.inf)");
}

TEST(WriteWorkforce, TheNextStartReadsTheEnteredWorkForce) {
  static const struct {
    const char* drive;
    const char* subdirectory;
    const char* host_file;
  } cases[] = {{"", "", "FORCE.inf"},
               {"B:", "", "bdrive/FORCE.inf"},
               {"B:", "DATA\\", "bdrive/DATA/FORCE.inf"},
               {"", "DATA\\", "DATA/FORCE.inf"}};
  for (const auto& c : cases) {
    DataRig r(ProgramKind::kCrewset);
    r.dir.make_subdir("bdrive/DATA");
    r.dir.make_subdir("DATA");
    r.sh.defaults.set(7, c.drive);
    r.sh.defaults.set(8, c.subdirectory);
    // Tasks 3, 28 and 3 have the codes 103, 128 and 103, which are g, \x80 and g. Task 28 is the
    // first beyond plain ASCII and must come through as one byte.
    r.d.workforce = std::string(1, task_character(3)) + task_character(28) + task_character(3);
    // Nothing was read before, so save_workforce looks at the disk itself and finds no file there.
    save_workforce(r.sh, r.d);
    EXPECT_EQ(r.dir.read(c.host_file), "\"g\x80g\"\r\n") << c.host_file;
    // The next start, with the same defaults in the same directories.
    r.d.workforce.clear();
    getforce(r.sh, r.d);
    EXPECT_EQ(r.d.workforce, "g\x80g") << c.host_file;
  }
}

TEST(WriteWorkforce, CrewlistReadsTheWorkForceCrewsetKeepsInTheDataSubdirectory) {
  DataRig set(ProgramKind::kCrewset);
  set.dir.make_subdir("DATA");
  set.dir.write("FORCE.INF", "\"e\"\r\n");  // an older work force on the data drive
  set.sh.defaults.set(8, "DATA\\");
  DataRig list(ProgramKind::kCrewlist);
  list.sh.defaults.set(8, "DATA\\");
  FakeFiles files(set.dir.path());
  const auto exists = [&files](std::string_view n) { return files.exists(n); };
  // Nothing in the subdirectory yet: CREWLIST reads the data drive's file.
  EXPECT_EQ(crewlist_force_name(list.sh.defaults, exists), "FORCE.INF");
  set.d.workforce = "gg";
  save_workforce(set.sh, set.d);
  // The save wrote the file with a small extension, and the lookup finds it under capitals. The
  // older file on the drive is still there but no longer chosen.
  EXPECT_EQ(crewlist_force_name(list.sh.defaults, exists), "DATA\\FORCE.INF");
  // An unmapped drive never stops the program here; reading it does.
  list.sh.defaults.set(7, "Q:");
  // The lookup finds nothing on Q:, so the name falls back to the plain one on that drive.
  EXPECT_EQ(crewlist_force_name(list.sh.defaults, exists), "Q:FORCE.INF");
}

TEST(WriteWorkforce, AnExistingFileOfAnotherCaseIsReplaced) {
  DataRig r(ProgramKind::kCrewset);
  r.dir.write("FORCE.INF", "\"e\"\r\n");
  r.d.workforce = "gg";
  // The program asks for FORCE.inf, but the save goes to the spelling found on disk, so no second
  // file appears beside the first.
  save_workforce(r.sh, r.d);
  EXPECT_EQ(r.dir.read("FORCE.INF"), "\"gg\"\r\n");
  EXPECT_FALSE(r.dir.read("FORCE.inf"));
}

// ---- jobsort

std::string jobs_file(std::initializer_list<std::pair<const char*, const char*>> jobs) {
  // The jobs are numbered from 1 in file order, so CREWSET's slot by order and CREWLIST's slot by
  // number are the same, and one expectation serves both.
  std::string f = std::to_string(jobs.size()) + "\r\n";
  int n = 0;
  for (auto [description, wage] : jobs) {
    f += std::to_string(++n) + ",\"1\",\"" + description + "\",\"" + wage + "\"\r\n";
  }
  return f;
}

TEST(Jobsort, ByWageHighToLow) {
  for (ProgramKind p : kBoth) {
    DataRig r(p);
    r.dir.write("JOBLIST.INF", jobs_file({{"Clerk", "4.50"}, {"Cook", "6.25"}, {"Aide", "4.50"}}));
    getjoblist(r.sh, r.d);
    r.sh.subname = "jobsort";
    r.sh.callsub();
    // Clerk and Aide both earn 4.50 and keep their file order, 1 before 3.
    EXPECT_EQ(r.d.joborder.at(1), 2) << name_of(p);
    EXPECT_EQ(r.d.joborder.at(2), 1) << name_of(p);
    EXPECT_EQ(r.d.joborder.at(3), 3) << name_of(p);
    EXPECT_TRUE(boxed(r.screen(), "Sorting JOBLIST.inf ... please wait"));
    EXPECT_EQ(r.screen().row(), 5);  // the empty line after the box
  }
}

TEST(Jobsort, CrewlistByDescription) {
  DataRig r(ProgramKind::kCrewlist);
  r.dir.write("JOBLIST.INF",
              jobs_file({{"Clerk", "4.50"}, {"Cook", "6.25"}, {"Aide", "4.50"}, {"Cl", "1"}}));
  getjoblist(r.sh, r.d);
  // By wage the order would be 2, 1, 3, 4, so the expected one can come only from the
  // descriptions. Cl is the start of Clerk and sorts before it.
  r.d.jobsortmode = "a";
  jobsort(r.sh, r.d);
  const int expected[] = {3, 4, 1, 2};  // Aide, Cl, Clerk, Cook
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(r.d.joborder.at(p), expected[p - 1]) << p;
  // CREWSET always sorts by wage.
  DataRig set(ProgramKind::kCrewset);
  set.dir.write("JOBLIST.INF", jobs_file({{"Clerk", "4.50"}, {"Cook", "6.25"}}));
  getjoblist(set.sh, set.d);
  // The setting that gives description order in CREWLIST has no effect here: by description Clerk,
  // job 1, would be first.
  set.d.jobsortmode = "a";
  jobsort(set.sh, set.d);
  EXPECT_EQ(set.d.joborder.at(1), 2);
}

TEST(Jobsort, NoJobs) {
  DataRig r(ProgramKind::kCrewset);
  r.dir.write("JOBLIST.INF", "0\r\n");
  getjoblist(r.sh, r.d);
  jobsort(r.sh, r.d);
  EXPECT_EQ(r.d.joborder.at(1), 0);
}

// ---- the name table

TEST(BindDataRoutines, EachProgramCarriesItsRoutines) {
  DataRig set(ProgramKind::kCrewset);
  set.dir.write("DEFAULT.INF", "0\r\n");
  set.sh.subname = "getdefault";
  bool escaped = false;
  try {
    // The dispatcher answers an unknown name with its message and then throws MenuEscape. The flag
    // records the throw, since a normal return must fail the test too.
    set.sh.callsub();
  } catch (const MenuEscape&) {
    escaped = true;
  }
  EXPECT_TRUE(escaped) << "CREWSET carries no getdefault";
  EXPECT_TRUE(boxed(set.screen(), "\"getdefault\" IS NOT IN MY LIST OF SUBROUTINES ... TRY AGAIN"));
}

// ---- FORCE.INF on disk

std::string tasks(std::initializer_list<int> numbers) {
  std::string w;
  for (int t : numbers) w += task_character(t);
  return w;
}

TEST(ForceFileIo, WrittenAndReadBackByteForByte) {
  // 107 characters: tasks 0 to 100, with codes 100 to 200, then six repeats, which must neither
  // merge nor change places.
  const std::string all = [] {
    std::string w;
    for (int t = 0; t <= 100; ++t) w += task_character(t);  // 28 and above: codes from 128 up
    return w + tasks({3, 1, 3, 28, 100, 28});
  }();
  DataRig r(ProgramKind::kCrewset);
  // One rig serves every round: getforce at the end of each keeps the file just written, so the
  // next save finds it as last read and is not refused.
  for (const std::string& w : {tasks({3, 1, 3}), tasks({28, 29, 100}), std::string(), all}) {
    r.d.workforce = w;
    save_workforce(r.sh, r.d);
    EXPECT_EQ(r.dir.read("FORCE.inf"), "\"" + w + "\"\r\n");
    r.d.workforce = "x";
    getforce(r.sh, r.d);
    EXPECT_EQ(r.d.workforce, w);
  }
}

TEST(ForceFileIo, AFailedWriteLeavesTheOldFileWhole) {
  DataRig r(ProgramKind::kCrewset);
  r.dir.write("FORCE.INF", "\"geg\"\r\n");
  // Read first, so that the save has the old file to compare with and to back up.
  getforce(r.sh, r.d);
  r.fake.files.fail_nth(FileOp::kWrite, 2, ENOSPC);  // the first write is the old file's backup
  r.d.workforce = tasks({5, 6, 7});
  EXPECT_EQ(r.stop([&] { save_workforce(r.sh, r.d); }).error, "Disk full");
  EXPECT_EQ(r.dir.read("FORCE.INF"), "\"geg\"\r\n");
  getforce(r.sh, r.d);
  EXPECT_EQ(r.d.workforce, "geg");
}

TEST(ForceFileIo, EveryFaultOfTheWorkForceEntrysSaveLeavesTheOldFileWholeAndNothingBeside) {
  DataRig r(ProgramKind::kCrewset);
  // Each run starts from CREWSET as it started, on the old work force.
  const auto prepare = [&] {
    // bdrive stays, because the fake devices map drive B: to it; anything else left by a faulted
    // run would blur the next one.
    for (const auto& e : std::filesystem::directory_iterator(r.dir.path())) {
      if (e.path().filename() != "bdrive") std::filesystem::remove_all(e.path());
    }
    r.dir.write("FORCE.INF", "\"geg\"\r\n");
    r.d.force_file.reset();
    getforce(r.sh, r.d);
    r.d.workforce = tasks({5, 6, 7});
  };
  // Set by each run and read by the check below: empty when the save returned without a stop.
  std::optional<FatalStop> stop;
  const int faults = sweep_faults(
      r.fake.files, prepare, [&] { stop = stop_of([&] { save_workforce(r.sh, r.d); }); },
      [&](const SweptFault& f) {
        std::set<std::string> beside;
        for (const auto& e : std::filesystem::directory_iterator(r.dir.path())) {
          if (!e.is_directory()) beside.insert(e.path().filename().string());
        }
        // A lock whose removal failed stays, this process's (stale once it
        // ends).
        if (f.op == FileOp::kOther) beside.erase("FORCE.LCK");
        if (f.op == FileOp::kFolderSync) {
          // Written, but the folder could not be flushed: said, not hidden.
          ASSERT_TRUE(stop) << f.text();
          // The new text: tasks 5, 6 and 7 have the codes of i, j and k.
          EXPECT_EQ(r.dir.read("FORCE.INF"), "\"ijk\"\r\n") << f.text();
          EXPECT_EQ(beside, (std::set<std::string>{"FORCE.BAK", "FORCE.INF"})) << f.text();
          return;
        }
        if (!stop) {
          // A fault where the save had no more to do (giving a lock back).
          EXPECT_EQ(r.dir.read("FORCE.INF"), "\"ijk\"\r\n") << f.text();
          return;
        }
        // From here on the save stopped before the new text took the old one's place.
        EXPECT_EQ(r.dir.read("FORCE.INF"), "\"geg\"\r\n") << f.text();
        // Nothing half-written stays beside it; a backup only whole.
        beside.erase("FORCE.BAK");
        EXPECT_EQ(beside, std::set<std::string>{"FORCE.INF"}) << f.text();
        if (auto bak = r.dir.read("FORCE.BAK")) {
          EXPECT_EQ(*bak, "\"geg\"\r\n") << f.text();
        }
      });
  EXPECT_GE(faults, 10);  // the lock, the reads, the backup's and the file's writes ...
  // One run without a fault shows that the same steps do save, and that the old text becomes the
  // backup.
  prepare();
  save_workforce(r.sh, r.d);
  EXPECT_EQ(r.dir.read("FORCE.INF"), "\"ijk\"\r\n");
  EXPECT_EQ(r.dir.read("FORCE.BAK"), "\"geg\"\r\n");
}

TEST(ForceFileIo, AWorkForceThatCannotBeReadBackIsNotWritten) {
  DataRig r(ProgramKind::kCrewset);
  r.dir.write("FORCE.INF", "\"geg\"\r\n");
  // The task number is the code less 100: the quote is 34 and gives -66, the comma 44 and gives
  // -56, both outside tasks 0 to 100. A quote inside the text would also end it early when read
  // back. 256 characters are one more than the 255 accepted below.
  static const struct {
    std::string workforce;
    const char* error;
    const char* where;
  } cases[] = {
      {tasks({3}) + '"', "Subscript out of range", "character 2: task -66"},
      {tasks({3, 101}), "Subscript out of range", "character 2: task 101"},
      {std::string(1, ','), "Subscript out of range", "character 1: task -56"},
      {std::string(256, 'e'), "String too long", "256 tasks"},
  };
  for (const auto& c : cases) {
    r.d.workforce = c.workforce;
    FatalStop stop = r.stop([&] { save_workforce(r.sh, r.d); });
    EXPECT_EQ(stop.error, c.error) << c.where;
    EXPECT_EQ(stop.where, c.where);
    EXPECT_EQ(r.dir.read("FORCE.INF"), "\"geg\"\r\n");
  }
  r.d.workforce = std::string(255, 'e');
  save_workforce(r.sh, r.d);
  getforce(r.sh, r.d);
  EXPECT_EQ(r.d.workforce, std::string(255, 'e'));
}

TEST(ForceFileIo, ASaveOverAFileChangedSinceItWasReadWritesNothing) {
  DataRig r(ProgramKind::kCrewset);
  r.dir.write("FORCE.INF", "\"geg\"\r\n");
  getforce(r.sh, r.d);
  // The save compares the file with what getforce kept. They differ now, so it returns an outcome
  // instead of stopping, and makes no backup either.
  r.dir.write("FORCE.INF", "\"eee\"\r\n");  // SCHEDULE saved a work force meanwhile
  r.d.workforce = tasks({5});
  const SaveResult saved = save_workforce(r.sh, r.d);
  EXPECT_EQ(saved.outcome, SaveOutcome::kChanged);
  EXPECT_EQ(saved.message,
            "FORCE.INF was changed by another program since it was read: nothing was saved");
  EXPECT_EQ(r.dir.read("FORCE.INF"), "\"eee\"\r\n");
  EXPECT_FALSE(r.dir.read("FORCE.BAK"));
}

TEST(ForceFileIo, ReadFaults) {
  DataRig r(ProgramKind::kCrewlist);
  EXPECT_EQ(r.stop([&] { getforce(r.sh, r.d); }).message(), "File not found (FORCE.INF)");
  r.dir.write("FORCE.INF", "");
  EXPECT_EQ(r.stop([&] { getforce(r.sh, r.d); }).message(), "Input past end (FORCE.INF, item 1)");
  r.dir.write("FORCE.INF", "\"e\x96g\"\r\n");  // code 150: task 50, fine
  getforce(r.sh, r.d);
  EXPECT_EQ(r.d.workforce, "e\x96g");
  // 250 less 100 is 150, beyond the last task 100, so the read refuses a character that the save
  // would refuse too.
  r.dir.write("FORCE.INF", "\"e\xfag\"\r\n");  // code 250: task 150
  EXPECT_EQ(r.stop([&] { getforce(r.sh, r.d); }).message(),
            "Subscript out of range (FORCE.INF, character 2: task 150)");
  r.dir.write("FORCE.INF", "\"\"\r\n");
  getforce(r.sh, r.d);
  EXPECT_EQ(r.d.workforce, "");
}

}  // namespace
}  // namespace crew
