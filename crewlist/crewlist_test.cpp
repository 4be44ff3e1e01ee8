// Whole-program scenarios of CREWLIST: run_crewlist on the fake devices with
// scripted keys, a small workplace in the test directory.

#include "crewlist/crewlist.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/fake/hooked_keys.h"
#include "platform/fake/screen_recorder.h"
#include "platform/fake/stop_of.h"
#include "reports/reports_test_rig.h"
#include "shell/routines.h"
#include "tests/support/not_regular_file.h"

namespace crew {
namespace {

// Initialize, 1/8-inch line spacing, skip 6 lines over the perforation.
const std::string kSetup = {27, 64, 27, 48, 27, 78, 6};
// Form feed, initialize.
const std::string kReportEnd = {12, 27, 64};

// Each test starts with a fresh directory and fake devices, but may call run several times.
// Printer bytes, ended jobs and tones pile up over those runs, so a test clears what it wants to
// compare for one run alone.
struct CrewlistTest : ::testing::Test {
  CrewlistTest() {
    fake.clock.set(kTestTime);
    workplace();
  }

  // DEFAULT.INF (white on black, highlight yellow), two jobs, two tasks, the
  // employee layout and a work force of both tasks.
  void workplace(const std::string& sound = "n", const std::string& program_drive = "") {
    // The leading 9 is the number of quoted fields after it. The sound switch is the fourth and
    // the drive for programs the fifth.
    dir.write("DEFAULT.INF", "9\r\n\"7\",\"0\",\"14\",\"" + sound + "\",\"" + program_drive +
                                 "\",\"\",\"\",\"\",\"n\"\r\n");
    // The first number counts the records. The two rates differ, so the order of a sorted list and
    // the rate behind a cost can be told from the printed text.
    dir.write("JOBLIST.INF",
              "2\r\n1,\"2\",\"Clerk\",\"4.50\"\r\n2,\"3\",\"Loader\",\"10.125\"\r\n");
    dir.write("TASK.INF", "2\r\n\"Filing\",\"03011\"\r\n\"Loading\",\"04021\"\r\n");
    dir.write("EMPLOYEE.INF",
              "8\r\n\"Name\",20\r\n\"Number\",6\r\n\"Seniority\",5\r\n\"Hired\",8\r\n"
              "\"Phone\",14\r\n\"Shifts\",4\r\n\"Job\",3\r\n\"Choices\",20\r\n");
    dir.write("FORCE.INF", "\"ef\"\r\n");
  }

  // Runs CREWLIST with these keys to its end, or to the key wait after the
  // script (nullopt then, with the screen as the program left it).
  std::optional<ProgramExit> run(const std::string& script) {
    fake.keys.type(script);
    try {
      // A value comes back only when the program ends by itself, as with "q", "r" or "s".
      return run_crewlist(devices);
    } catch (const ScriptExhausted&) {
      // Only the end of the script is caught here. A standard error stop passes through, so that
      // stop_of around the call can see it.
      return std::nullopt;
    }
  }
  const Screen& screen() const { return fake.screen(); }
  std::string printed() const { return fake.printer.bytes; }

  // The order of these members matters: each initializer below uses one declared above it, from
  // the directory to the fakes, the key hook and the finished devices.
  TempDir dir;
  std::string bdir = dir.make_subdir("bdrive");
  FakeDevices fake{dir.path(), {{'B', bdir}}};
  HookedKeys keys{fake.keys};
  Devices& devices = fake.use(keys).devices();
};

// The menu as its rows show it (the box on rows 1 to 3).
const std::vector<std::string> kMenuRows = {
    "",
    blanks(33) + "Job listings",
    blanks(33) + "Task listings",
    blanks(30) + "Default parameters",
    blanks(26) + "Work force (current tasks)",
    blanks(25) + "Complete employee information",
    blanks(25) + "Limited employee information",
    "",
    blanks(28) + "Schedule the workforce",
    blanks(25) + "QUIT this program altogether",
    blanks(23) + "Return to main SCHEDULER program",
    "",
};

TEST_F(CrewlistTest, StartsWithTheFiveLoadsAndShowsTheMenu) {
  // With no keys at all the run gets as far as the first key wait of the menu.
  EXPECT_FALSE(run(""));
  // This has to be an ASSERT, because the loop below indexes the five entries.
  ASSERT_EQ(fake.files.opened().size(), 5u);
  const char* loads[] = {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "FORCE.INF"};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(fake.files.opened()[i].ends_with(loads[i])) << loads[i];

  EXPECT_TRUE(boxed(screen(), "SELECT FILE TO BE PRINTED"));
  EXPECT_TRUE(rows_are(screen(), 4, kMenuRows));
  // The twelve menu rows fill rows 4 to 15, so these are the rest of the screen.
  for (int r = 16; r <= 25; ++r) EXPECT_EQ(screen_text(screen(), r), blanks(80)) << r;
  // The key letter in the highlight colour, the rest of the item in the foreground.
  static const struct {
    // The column is one past the leading blanks of the item: "Job listings" has 33 of them, so its
    // "J" stands in column 34.
    int row, column;
  } letters[] = {{5, 34},  {6, 34},  {7, 31},  {8, 27}, {9, 26},
                 {10, 26}, {12, 29}, {13, 26}, {14, 24}};
  for (const auto& k : letters) {
    // 14 and 7 are the third and first fields of DEFAULT.INF as the fixture writes it.
    EXPECT_EQ(screen().cell(k.row, k.column).attr, attr_of(14)) << k.row;
    EXPECT_EQ(screen().cell(k.row, k.column + 1).attr, attr_of(7)) << k.row;
  }
  // The set-up bytes wait for a valid key, so drawing the menu prints nothing.
  EXPECT_EQ(printed(), "");
}

TEST_F(CrewlistTest, AKeyOutsideTheMenuSoundsTheTuneAndChangesNothing) {
  workplace("y");
  EXPECT_FALSE(run(""));
  // A copy, since screen() returns a reference to the screen that the next run draws on.
  const Screen menu = screen();
  // Drops the tones of the first run, so that only the run with "x" is compared.
  fake.speaker.tones.clear();
  EXPECT_FALSE(run("x"));
  EXPECT_EQ(screen(), menu);
  // One beep before "x" is refused, then the tune, then one beep as the menu waits again.
  std::vector<Tone> tones = {beep_tone()};
  for (const Tone& t : error_tune(ProgramKind::kCrewlist)) tones.push_back(t);
  tones.push_back(beep_tone());
  EXPECT_EQ(fake.speaker.tones, tones);
  EXPECT_EQ(printed(), "");
}

TEST_F(CrewlistTest, QSendsOnlyTheSetUpAndEnds) {
  const auto exit = run("q");
  ASSERT_TRUE(exit);
  // An ending without a next program is what tells quitting from a hand-off.
  EXPECT_FALSE(exit->next_program);
  // The set-up goes out before the key is acted on, even for "q"; the form feed belongs to reports
  // only.
  EXPECT_TRUE(bytes_are(printed(), kSetup));
  EXPECT_EQ(fake.printer.jobs_ended, 0);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(screen_text(screen(), r), blanks(80)) << r;
  EXPECT_TRUE(fake.programs.looked_up.empty());
}

TEST_F(CrewlistTest, AReportIsFramedBySetUpAndFormFeedAndEndsItsPrintJob) {
  // Both cases of the letter must choose the same report.
  for (const char* key : {"t", "T"}) {
    fake.printer.bytes.clear();
    fake.printer.jobs_ended = 0;
    EXPECT_FALSE(run(key));
    const std::string p = printed();
    EXPECT_TRUE(
        p.starts_with(kSetup + date_heading() + "\x0e" + blanks(5) + "   CURRENT TASK LIST"))
        << dump_bytes(p);
    EXPECT_NE(p.find(heading_bytes(27, "2) Loading - Days  ")), std::string::npos);
    // Four employees at the Loader's rate of 10.125 make 40.50.
    EXPECT_TRUE(p.ends_with(blanks(18) + "Cost for  4 employees is  $40.50" + kCrLf + kReportEnd))
        << dump_bytes(p);
    EXPECT_EQ(fake.printer.jobs_ended, 1) << key;
    EXPECT_TRUE(rows_are(screen(), 4, kMenuRows)) << "the menu again after " << key;
  }
}

// A report's screen says where the print job went, in a frame over its
// middle, for as long as a user needs to read it, and the menu follows as
// before; a printer that names no place shows nothing.
TEST_F(CrewlistTest, APrintJobSaysWhereItWent) {
  // Needs devices of its own, because the recorder takes the place of the fixture's key hook. They
  // work on the same directory and so read the same workplace.
  FakeDevices f{dir.path()};
  ScreenRecorder recorder{f.keys};
  Devices& d = f.use(recorder).devices();
  f.clock.set(kTestTime);
  f.printer.where = "/home/crew/workplace/PRINTOUT/20261224-142501-001.pdf";
  f.keys.type("t");
  recorder.script_done();
  // The fixture's run() works on the fixture's devices only, so the end of the script shows up
  // here as the exception itself.
  EXPECT_THROW(run_crewlist(d), ScriptExhausted);
  const Screen* notice = nullptr;
  // Goes through all recorded screens and keeps the last one with the notice. The pointer stays
  // good because nothing is recorded after the run.
  for (const auto& [consumed, shown] : recorder.shown) {
    if (screen_text(shown, 12).find("Printed:") != std::string::npos) notice = &shown;
  }
  ASSERT_NE(notice, nullptr) << "no screen named where the job went";
  EXPECT_TRUE(boxed(*notice, "Printing TASK list ... please wait")) << "the report's own screen";
  // The text is 62 characters long and has a space on either side, which gives the 64 line
  // characters of the frame. With its sides the frame covers columns 7 to 72.
  EXPECT_TRUE(
      rows_are(*notice, 11,
               {blanks(6) + "\xc9" + std::string(64, '\xcd') + "\xbb",
                blanks(6) + "\xba Printed: /home/crew/workplace/PRINTOUT/20261224-142501-001.pdf "
                            "\xba",
                blanks(6) + "\xc8" + std::string(64, '\xcd') + "\xbc"}));
  // The fake clock adds up the sleeps asked for, so this can be checked as a number.
  EXPECT_GE(f.clock.slept_ms, 2000) << "at least two seconds to read it";
  EXPECT_TRUE(boxed(f.screen(), "SELECT FILE TO BE PRINTED")) << "then the menu, as ever";

  // Fresh devices again, so that the slept time starts at zero and the printer has no place set.
  FakeDevices quiet{dir.path()};
  ScreenRecorder quiet_recorder{quiet.keys};
  Devices& q = quiet.use(quiet_recorder).devices();
  quiet.keys.type("t");
  EXPECT_THROW(run_crewlist(q), ScriptExhausted);
  EXPECT_EQ(quiet.clock.slept_ms, 0) << "no place named, no wait";
}

TEST_F(CrewlistTest, EveryReportOfTheMenuComesBackToIt) {
  static const struct {
    const char* key;
    // The keys after the first letter answer the questions of the report itself.
    const char* title;
  } reports[] = {{"ja", "    CURRENT JOB LIST"}, {"jw", "    CURRENT JOB LIST"},
                 {"t", "   CURRENT TASK LIST"},  {"d", "  CURRENT DEFAULT LIST"},
                 {"w", "   CURRENT WORK FORCE"}, {"ca", "EMPLOYEE LIST"},
                 {"cs", "EMPLOYEE LIST"},        {"la\r", "EMPLOYEE LIST"},
                 {"ls13\r", "EMPLOYEE LIST"}};
  for (const auto& r : reports) {
    fake.printer.bytes.clear();
    fake.printer.jobs_ended = 0;
    // No value means that the report came to its end and the program was waiting for a key again.
    EXPECT_FALSE(run(r.key));
    const std::string p = printed();
    EXPECT_TRUE(p.starts_with(kSetup + date_heading() + "\x0e")) << r.key << dump_bytes(p);
    EXPECT_NE(p.find(r.title), std::string::npos) << r.key;
    EXPECT_TRUE(p.ends_with(kCrLf + kReportEnd)) << r.key << dump_bytes(p);
    EXPECT_EQ(fake.printer.jobs_ended, 1) << r.key;
    EXPECT_TRUE(rows_are(screen(), 4, kMenuRows)) << r.key;
  }
}

TEST_F(CrewlistTest, JobListThenTaskListInOneRun) {
  EXPECT_FALSE(run("jwt"));
  const std::string p = printed();
  const std::string loader = at_columns({{5, " 2) "}, {15, "3"}, {23, "Loader"}, {65, "10.125"}});
  const std::string clerk = at_columns({{5, " 1) "}, {15, "2"}, {23, "Clerk"}, {65, "4.50"}});
  // The dearer job comes first under "w", 10.125 before 4.50. The end bytes of the first report
  // must be followed directly by the set-up for the second key, with nothing between them.
  const std::size_t end_of_jobs = p.find(loader + kCrLf + clerk + kCrLf + kReportEnd + kSetup);
  EXPECT_NE(end_of_jobs, std::string::npos) << dump_bytes(p);
  EXPECT_EQ(fake.printer.jobs_ended, 2);
}

TEST_F(CrewlistTest, MAtAnOrderQuestionOrTheFieldSelectionPrintsNothingOfTheReport) {
  // Each script leaves at a different question, then quits from the menu that comes up afresh. The
  // escape leaves the menu routine as an exception, so neither the form feed nor the end of the
  // print job is reached.
  for (const char* script : {"jmq", "cmq", "lmq", "la1mq"}) {
    fake.printer.bytes.clear();
    const auto exit = run(script);
    ASSERT_TRUE(exit) << script;
    // The set-up of the report's key, then the menu afresh, then the set-up of "q".
    EXPECT_TRUE(bytes_are(printed(), kSetup + kSetup)) << script;
    EXPECT_EQ(fake.printer.jobs_ended, 0) << script;
  }
}

TEST_F(CrewlistTest, MAtTheMenuDrawsItAgain) {
  // Here "m" answers the order question of the job list; in the run below it is pressed at the
  // menu itself.
  EXPECT_FALSE(run("jm"));
  EXPECT_TRUE(rows_are(screen(), 4, kMenuRows));
  EXPECT_FALSE(run("m"));
  EXPECT_TRUE(boxed(screen(), "SELECT FILE TO BE PRINTED"));
  EXPECT_TRUE(rows_are(screen(), 4, kMenuRows));
}

TEST_F(CrewlistTest, HandOffsWithTheDriveForPrograms) {
  static const struct {
    const char* key;
    // The drive is put straight in front of the program name, and an empty one leaves the bare
    // name.
    const char* drive;
    const char* message;
    const char* program;
  } cases[] = {
      {"s", "B:", "Loading CREWSET . . . please wait", "B:CREWSET"},
      {"r", "B:", "Returning to main SCHEDULER program . . .", "B:SCHEDULE"},
      {"s", "", "Loading CREWSET . . . please wait", "CREWSET"},
      {"r", "", "Returning to main SCHEDULER program . . .", "SCHEDULE"},
  };
  for (const auto& c : cases) {
    // The drive is read from DEFAULT.INF at start-up, so the file must be rewritten before each
    // run.
    workplace("n", c.drive);
    fake.printer.bytes.clear();
    fake.programs.looked_up.clear();
    const auto exit = run(c.key);
    ASSERT_TRUE(exit) << c.key;
    EXPECT_TRUE(exit->next_program) << c.key;
    EXPECT_EQ(fake.programs.looked_up, std::vector<std::string>{c.program});
    EXPECT_TRUE(boxed(screen(), c.message)) << c.key;
    // A hand-off returns before the report ending, so only the set-up is printed.
    EXPECT_TRUE(bytes_are(printed(), kSetup)) << c.key;
  }
}

TEST_F(CrewlistTest, AProgramThatCannotBeFoundIsTheStandardErrorStop) {
  fake.programs.find_all = false;
  const auto stop = stop_of([&] { run("s"); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->error, "File not found");
  // The message is drawn before the program is looked up, so it is still on the screen when the
  // stop comes.
  EXPECT_TRUE(boxed(screen(), "Loading CREWSET . . . please wait"));
}

TEST_F(CrewlistTest, AFifoOrAFolderInPlaceOfADataFileIsAStopNamingIt) {
  for (NotRegular kind : kNotRegularKinds) {
    for (const char* name :
         {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "FORCE.INF"}) {
      SCOPED_TRACE(std::string(kind_name(kind)) + " as " + name);
      ASSERT_TRUE(put_in_place_of(dir, name, kind));
      // The stop is due while loading, before a key is read. If the load went through, "q" would
      // end the run and the check below would fail.
      const auto stop = stop_of([&] { run("q"); });
      ASSERT_TRUE(stop);
      EXPECT_EQ(stop->error, "Path/File access error");
      EXPECT_EQ(stop->file, name);
      // The odd entry must go before the workplace is written again: a folder cannot be written as
      // a file, and opening a FIFO for writing can block without a reader.
      std::filesystem::remove(dir.path() + "/" + name);
      workplace();
    }
  }
}

TEST_F(CrewlistTest, AWorkForceFileGoneSinceStartUpIsTheStandardErrorStop) {
  // Deletes the file as "w" is read, after the start-up load has used it. The stop therefore comes
  // from the report opening the file a second time.
  keys.on_key = [&](const KeyEvent& e) {
    if (e.code == 'w') std::remove((dir.path() + "/FORCE.INF").c_str());
  };
  const auto stop = stop_of([&] { run("w"); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->error, "File not found");
  EXPECT_EQ(stop->file, "FORCE.INF");
  EXPECT_TRUE(bytes_are(printed(), kSetup)) << "nothing of the report";
}

TEST_F(CrewlistTest, APrinterThatCannotBeWrittenIsTheStandardErrorStop) {
  // A report, quitting and a hand-off all send the set-up first, so each of them meets the fault
  // there.
  for (const char* key : {"d", "q", "r"}) {
    fake.printer.bytes.clear();
    fake.printer.fail_with(EIO);
    const auto stop = stop_of([&] { run(key); });
    ASSERT_TRUE(stop) << key;
    EXPECT_EQ(stop->error, "Device fault") << key;
  }
  // A full device is told apart from a broken one and gets an error text of its own.
  fake.printer.fail_with(ENOSPC);
  const auto stop = stop_of([&] { run("t"); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->error, "Out of paper");
  // "r" was among the keys tried, yet its stop came before the hand-off could look for SCHEDULE.
  EXPECT_TRUE(fake.programs.looked_up.empty());
}

TEST_F(CrewlistTest, AMissingDataFileAtStartUpIsTheStandardErrorStop) {
  // TASK.INF is the third of the five loads, so the stop must name it and not a file read before
  // it.
  std::remove((dir.path() + "/TASK.INF").c_str());
  const auto stop = stop_of([&] { run(""); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->error, "File not found");
  EXPECT_EQ(stop->file, "TASK.INF");
}

TEST_F(CrewlistTest, AnEmptyWorkForceStartsNormally) {
  // The file is still there and holds one empty quoted string; a missing file would be a stop.
  dir.write("FORCE.INF", "\"\"\r\n");
  EXPECT_FALSE(run("w"));
  EXPECT_TRUE(printed().ends_with(
      kCrLf + blanks(9) + "The grand total for is    $0.00 for   0 employees" + kCrLf + kReportEnd))
      << dump_bytes(printed());
}

}  // namespace
}  // namespace crew
