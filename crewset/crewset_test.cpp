// CREWSET as a whole: start-up, main menu, work-force entry, memory display
// and hand-offs, driven through run_crewset with scripted keys; and the
// scheduling run on the program's own state.

#include "crewset/crewset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "assignment/position_count.h"
#include "assignment/progress_screen.h"
#include "crewset/crewset_startup.h"
#include "crewset/crewset_state.h"
#include "crewset/crewset_test_rig.h"
#include "crewset/main_menu.h"
#include "crewset/scheduling_run.h"
#include "crewset/workforce_entry.h"
#include "history/history.h"
#include "history/sha256.h"
#include "platform/dos_name.h"
#include "platform/fake/hooked_keys.h"
#include "platform/fake/stop_of.h"
#include "platform/posix/temporary_files.h"
#include "shell/data_routines.h"
#include "shell/escape.h"
#include "shell/routines.h"
#include "shell/startup.h"
#include "shell/test_rig.h"
#include "tests/support/limits_workplace.h"
#include "tests/support/not_regular_file.h"
#include "tests/support/screen_match.h"

namespace crew {
namespace {

// Expected whole on the printer after a plain start-up and quit; a start that ends at the warning
// has to leave the printer untouched.
const std::string kSetupBytes = "\x1b\x38\x1b\x42\x02\x1b\x30\x1b\x4e\x06\x1b\x4d\x07\x1b\x51\x5d";

// Jobs 1 to 3 are the reserved ones. By base wage: 1, 3, 2, 4, 6, 5.
WorkplaceFiles small_workplace() {
  // A staffing code is read in fixed places: 02041 is 02 positions, job 04, shift 1, and 15051 is
  // 15 positions, job 05, shift 1.
  WorkplaceFiles w;
  w.jobs = {{"Supervisor", "38.50"},   {"Union steward", "24.75"},
            {"Trainer", "27.40"},      {"Forklift operator", "14.85"},
            {"Order picker", "11.20"}, {"Shipping clerk", "13.60"}};
  // Task 1: 2 forklift operators on Days. Task 2: 15 order pickers on Days.
  w.staffingcodes = {"02041", "15051"};
  // With task 1 alone in the work force a run has two open positions, both for job 4 on shift 1.
  // The order by seniority is BAKER, CLARK, ADAMS, DAVIS (records 2, 3, 1, 4), and CLARK asks for
  // job 5, which has nothing open. The expected tables further down rest on these figures.
  w.workforce = {1};
  w.employees = {
      {"ADAMS", "3", "", "", {4}},
      {"BAKER", "1", "", "", {6, 4}},
      {"CLARK", "2", "", "", {5}},
      {"DAVIS", "4", "", "", {4}},
  };
  return w;
}

// Trailing blanks are cut but leading ones stay, so an expected text with spaces(22) in front is
// pinned to column 23.
std::string row(const Screen& s, int r) {
  std::string t = s.row_text(r);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// An index past the end gives false, so a tune that did not sound fails the expectation instead of
// reading outside the vector.
bool is_error_tune(const std::vector<Tone>& tones, std::size_t at) {
  return at < tones.size() && tones[at].hz == 1047;
}

// ---- start-up

TEST(CrewsetStartup, LoadsTheFilesInOrderBehindTheirBoxes) {
  CrewsetRig rig(small_workplace());
  const ProgramExit end = rig.run("q");
  EXPECT_FALSE(end.next_program);
  // Needs at least nine recorded titles: eight boxes of the start-up and then the menu's.
  const std::vector<std::string> titles(rig.renderer.titles.begin(),
                                        rig.renderer.titles.begin() + 9);
  EXPECT_EQ(titles, (std::vector<std::string>{
                        "Reading DEFAULT.inf from disk", "Reading FORCE.inf from disk",
                        "Reading JOBLIST.inf from disk", "Reading TASK.inf from disk",
                        "Reading Employee Parameter File", "Opening EMPLFILE.inf disk file",
                        "SORTING EMPLOYEE DATA ... please wait",
                        "Sorting JOBLIST.inf ... please wait", "MAIN SCHEDULING MENU"}));
  std::vector<std::string> opened;
  // Cuts everything up to the last slash, which drops the temporary directory from the comparison.
  for (const std::string& p : rig.files.opened()) opened.push_back(p.substr(p.rfind('/') + 1));
  EXPECT_EQ(opened, (std::vector<std::string>{"DEFAULT.INF", "FORCE.INF", "JOBLIST.INF", "TASK.INF",
                                              "EMPLOYEE.INF", "EMPLFILE.INF"}));
  EXPECT_EQ(rig.printer.bytes, kSetupBytes) << dump_bytes(rig.printer.bytes);
}

TEST(CrewsetStartup, NoWorkForceWarnsWithTheTuneAndHandsOverToSchedule) {
  WorkplaceFiles w = small_workplace();
  w.workforce = {};
  w.defaults[4] = "B:";  // the warning hands over by the bare name all the same
  CrewsetRig rig(w);
  // The script is empty because the warning waits for no key before it hands over.
  const ProgramExit end = rig.run("");

  ASSERT_TRUE(end.next_program);
  EXPECT_EQ(rig.programs.looked_up, (std::vector<std::string>{"SCHEDULE"}));
  EXPECT_EQ(rig.renderer.titles,
            (std::vector<std::string>{"Reading DEFAULT.inf from disk",
                                      "Reading FORCE.inf from disk", "WARNING"}));
  const Screen& s = rig.screen();
  EXPECT_EQ(row(s, 14), spaces(22) + "YOU HAVEN'T CREATED A WORK FORCE YET");
  EXPECT_EQ(row(s, 15), "");
  EXPECT_EQ(row(s, 16), spaces(22) + "RETURNING TO MAIN SCHEDULER PROGRAM!");
  // Column 23 is the first letter after the 22 blanks: the first line is in the highlight colour
  // 14, the second in the normal 7.
  EXPECT_EQ(s.cell(14, 23).attr, attr_of(14, 0));
  EXPECT_EQ(s.cell(16, 23).attr, attr_of(7, 0));
  // Sound is off in DEFAULT.INF, yet the tune sounds; nothing else does.
  ASSERT_EQ(rig.speaker.tones.size(), 1u);
  EXPECT_TRUE(is_error_tune(rig.speaker.tones, 0));
  EXPECT_EQ(rig.files.opened().size(), 2u) << "no file after FORCE.INF";
  EXPECT_EQ(rig.dir.read("DEFAULT.INF"), w.default_file()) << "the sound switch stays in memory";
  EXPECT_EQ(rig.printer.bytes, "");
}

// Notes how long the fake clock had let pass when the warning was first shown.
class WarningWatch : public Renderer {
 public:
  explicit WarningWatch(const FakeClock& clock) : clock_(clock) {}
  void changed(const Screen&) override {}
  void show(const Screen& s, bool) override {
    // Once shown_at is set, later screens leave it alone, so the measured span begins at the first
    // showing.
    if (!shown_at &&
        s.row_text(14).find("YOU HAVEN'T CREATED A WORK FORCE YET") != std::string::npos) {
      shown_at = clock_.slept_ms;
    }
  }
  std::optional<std::int64_t> shown_at;

 private:
  // Held by reference so that slept_ms is read as it stands at each show; the clock has to outlive
  // the watch.
  const FakeClock& clock_;
};

TEST(CrewsetStartup, TheWarningStaysAsLongAsItsTuneBeforeTheHandOff) {
  WorkplaceFiles w = small_workplace();
  w.workforce = {};
  TempDir dir;
  w.write_to(dir);
  // The devices are set up by hand because CrewsetRig brings its own recorder, and here the watch
  // has to be the renderer.
  FakeDevices fake(dir.path());
  WarningWatch watch(fake.clock);
  fake.use(watch);
  // A quarter note at 120 a minute lasts 60000 / 120 = 500 ms, so at least that much must be slept
  // between the first showing and the return of this call.
  const ProgramExit end = run_crewset(fake.devices());
  ASSERT_TRUE(end.next_program);
  ASSERT_TRUE(watch.shown_at) << "the warning was never shown";
  // CREWSET's tune: one C as a quarter note at 120 a minute.
  EXPECT_GE(fake.clock.slept_ms - *watch.shown_at, 500);
  EXPECT_EQ(fake.speaker.tones, error_tune(ProgramKind::kCrewset));
}

// EMPLFILE.INF is left out of the list because the program creates that one when it is missing.
// Each name gets a new rig, which puts the file removed in the pass before back in place.
TEST(CrewsetStartup, AMissingDataFileIsAStandardErrorStop) {
  for (const char* missing :
       {"DEFAULT.INF", "FORCE.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF"}) {
    CrewsetRig rig(small_workplace());
    std::remove((rig.dir.path() + "/" + missing).c_str());
    try {
      rig.run("q");
      ADD_FAILURE() << missing << ": no stop";
    } catch (const FatalStop& f) {
      EXPECT_EQ(f.error, "File not found") << missing;
    }
  }
}

TEST(CrewsetStartup, AFifoOrAFolderInPlaceOfADataFileIsAStopNamingIt) {
  for (NotRegular kind : kNotRegularKinds) {
    for (const char* name :
         {"DEFAULT.INF", "FORCE.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "EMPLFILE.INF"}) {
      SCOPED_TRACE(std::string(kind_name(kind)) + " as " + name);
      CrewsetRig rig(small_workplace());
      ASSERT_TRUE(put_in_place_of(rig.dir, name, kind));
      try {
        rig.run("q");
        ADD_FAILURE() << "no stop";
      } catch (const FatalStop& f) {
        EXPECT_EQ(f.error, "Path/File access error");
        // CREWSET writes some of the names in its own letter case ("FORCE.inf").
        EXPECT_TRUE(same_name_ignoring_case(f.file, name)) << f.file;
      }
    }
  }
}

TEST(CrewsetStartup, ADataDriveOrSubdirectoryThatLeadsOutOfTheFolderIsRefused) {
  static const struct {
    const char* drive;
    const char* subdirectory;
  } cases[] = {{R"(..\)", ""}, {"", R"(..\..\)"}, {R"(SUB\..\..\)", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.drive) + c.subdirectory);
    WorkplaceFiles w = small_workplace();
    // Entries 6 and 7 of the defaults are the drive and the subdirectory for data, joined in that
    // order in front of the file name. The third case steps into SUB and then up twice, which ends
    // one level above the start.
    w.defaults[6] = c.drive;
    w.defaults[7] = c.subdirectory;
    CrewsetRig rig(w);
    rig.dir.make_subdir("SUB");
    const std::optional<FatalStop> stop = stop_of([&] { rig.run("q"); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->error, "Path/File access error");
    EXPECT_EQ(stop->where, "the name leads outside the folder of its drive");
    EXPECT_TRUE(stop->file.starts_with(std::string(c.drive) + c.subdirectory)) << stop->file;
  }
}

TEST(CrewsetStartup, AMissingEmployeeFileIsCreatedEmpty) {
  CrewsetRig rig(small_workplace());
  std::remove((rig.dir.path() + "/EMPLFILE.INF").c_str());
  // A run with nobody to schedule, then "g" is still refused.
  rig.run("snnn gq");
  EXPECT_EQ(rig.dir.read("EMPLFILE.inf"), "");
  // Keys count from 0, so key 6 is q and this is the menu redrawn after g. With nobody to scan,
  // lastscanned stays 0 and row 5 still holds the scheduling item instead of the statistics one.
  EXPECT_EQ(row(rig.before_key(6), 5), spaces(28) + "Schedule the Work Force");
}

// ---- the main menu

TEST(MainMenu, FourItemsBeforeTheFirstRunAndFiveAfter) {
  // In the script s is key 0, the three answers are keys 1 to 3 and the blank is key 4, so
  // before_key(5) is the menu that waits for q after the run.
  CrewsetRig rig(small_workplace());
  rig.run("snnn q");
  EXPECT_TRUE(rows_are(
      rig.before_key(0), 4,
      {"", spaces(28) + "Schedule the Work Force", spaces(24) + "Print out data file information",
       spaces(23) + "Return to main SCHEDULER program", "",
       spaces(26) + "QUIT the program altogether", ""}));
  EXPECT_TRUE(
      rows_are(rig.before_key(5), 4,
               {"", spaces(30) + "Generate statistics", spaces(28) + "Schedule the Work Force",
                spaces(24) + "Print out data file information",
                spaces(23) + "Return to main SCHEDULER program", "",
                spaces(26) + "QUIT the program altogether"}));
  const Screen& s = rig.before_key(5);
  // The whole menu after a run, every key letter in the highlight colour.
  EXPECT_TRUE(screen_is(s, 4, R"(

                              {h:G}enerate statistics
                            {h:S}chedule the Work Force
                        {h:P}rint out data file information
                       {h:R}eturn to main SCHEDULER program

                          {h:Q}UIT the program altogether
)",
                        {{'h', attr_of(14, 0)}, {'.', attr_of(7, 0)}}));
  EXPECT_EQ(s.cell(5, 31).attr, attr_of(14, 0));
  EXPECT_EQ(s.cell(5, 32).attr, attr_of(7, 0));
  // The statistics item pushes the others one row down, so QUIT stands in row 10 here and in row 9
  // before the first run.
  EXPECT_EQ(s.cell(10, 27).attr, attr_of(14, 0));
  EXPECT_EQ(row(s, 2).substr(26), "\xBA * MAIN SCHEDULING MENU * \xBA");
}

TEST(MainMenu, KeysThatAreRefused) {
  struct Case {
    const char* name;
    const char* keys;
    int menus;  // times the menu was drawn
  };
  const Case cases[] = {
      {"g before the first run sounds the tune and redraws", "gq", 2},
      {"a key not in the list sounds the tune, nothing redrawn", "xq", 1},
      {"m redraws the menu without a tune", "mq", 2},
  };
  for (const Case& c : cases) {
    WorkplaceFiles w = small_workplace();
    // Entry 3 of the defaults is the sound switch. It is on here so that the ordinary tones are
    // recorded beside the error tune, which sounds either way.
    w.defaults[3] = "y";
    CrewsetRig rig(w);
    rig.run(c.keys);
    int menus = 0;
    // The boxes are counted because the two refusals differ: g is a menu key and comes back
    // through a new entry of the menu, which redraws it, while x is turned down inside the key
    // wait.
    for (const std::string& t : rig.renderer.titles) menus += t == "MAIN SCHEDULING MENU";
    EXPECT_EQ(menus, c.menus) << c.name;
    const std::vector<Tone>& tones = rig.speaker.tones;
    const bool tune = std::string(c.keys) != "mq";
    // The tune adds one tone, at index 1, to the two that sound without it.
    ASSERT_EQ(tones.size(), tune ? 3u : 2u) << c.name;
    EXPECT_EQ(tones[0].hz, 800) << c.name;
    EXPECT_EQ(is_error_tune(tones, 1), tune) << c.name;
  }
}

TEST(MainMenu, AnUpperCaseKeyIsItsLowerCaseLetter) {
  CrewsetRig rig(small_workplace());
  rig.run("Snnn q");
  // This question belongs to the scheduling run, so seeing it shows that S was taken as s.
  EXPECT_EQ(row(rig.before_key(1), 7), spaces(26) + "Give priority to PERMANENT job (Y/N) ?");
}

TEST(MainMenu, HandOffs) {
  struct Case {
    const char* key;
    const char* drive;
    const char* box;
    const char* program;
  };
  const Case cases[] = {
      {"r", "B:", "Loading SCHEDULE ... please wait", "B:SCHEDULE"},
      {"r", "", "Loading SCHEDULE ... please wait", "SCHEDULE"},
      {"p", "B:", "Loading CREWLIST printing module... please wait", "CREWLIST"},
      {"R", "", "Loading SCHEDULE ... please wait", "SCHEDULE"},
  };
  for (const Case& c : cases) {
    WorkplaceFiles w = small_workplace();
    // Entry 4 of the defaults is the drive for programs. The key r puts it in front of the name
    // and p does not, so B: gives B:SCHEDULE but plain CREWLIST.
    w.defaults[4] = c.drive;
    CrewsetRig rig(w);
    const ProgramExit end = rig.run(c.key);
    ASSERT_TRUE(end.next_program) << c.key;
    EXPECT_EQ(rig.programs.looked_up, (std::vector<std::string>{c.program}));
    EXPECT_EQ(rig.renderer.titles.back(), c.box);
    EXPECT_EQ(rig.dir.read("FORCE.INF"), w.force_file());
  }
}

TEST(MainMenu, AProgramThatCannotBeFoundIsAStandardErrorStop) {
  CrewsetRig rig(small_workplace());
  rig.programs.available = {"CREWLIST"};
  try {
    rig.run("r");
    ADD_FAILURE() << "no stop";
  } catch (const FatalStop& f) {
    EXPECT_EQ(f.error, "File not found");
  }
  // The loading box is drawn before the program is looked up, so it is the last title even when
  // the hand-off stops.
  EXPECT_EQ(rig.renderer.titles.back(), "Loading SCHEDULE ... please wait");
}

TEST(MainMenu, QuitClearsTheScreenAndWritesNothing) {
  const WorkplaceFiles w = small_workplace();
  CrewsetRig rig(w);
  const ProgramExit end = rig.run("q");
  EXPECT_FALSE(end.next_program);
  EXPECT_TRUE(rig.programs.looked_up.empty());
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(rig.screen(), r), "") << "row " << r;
  EXPECT_EQ(rig.dir.read("FORCE.INF"), w.force_file());
}

TEST(MainMenu, MemoryDisplay) {
  CrewsetRig rig(small_workplace());
  rig.memory.memory = 524288;
  rig.memory.string_space = 32768;
  // Keys 0 to 4 are z, x, z, m, q. Both x and m lead from the display back to the menu, which is
  // why before_key(2) and before_key(4) show the menu again.
  rig.run("zxzmq");
  EXPECT_EQ(row(rig.before_key(1), 1), "MEM = 524288  STRING SPACE = 32768");
  EXPECT_EQ(row(rig.before_key(1), 2), "");
  EXPECT_EQ(row(rig.before_key(2), 5), spaces(28) + "Schedule the Work Force");
  EXPECT_EQ(row(rig.before_key(4), 5), spaces(28) + "Schedule the Work Force");
}

// "STRING SPACE =" starts at the next 14-column zone after the cursor; a
// cursor standing at the start of a zone goes on to the following one.
TEST(MainMenu, MemoryDisplayPrintZones) {
  struct Case {
    std::int64_t memory;
    std::string row;
  };
  const Case cases[] = {
      {7, "MEM = 7" + spaces(7) + "STRING SPACE = 32768"},
      {123456, "MEM = 123456" + spaces(2) + "STRING SPACE = 32768"},
      {1234567, "MEM = 1234567" + spaces(15) + "STRING SPACE = 32768"},
      {123456789, "MEM = 123456789" + spaces(13) + "STRING SPACE = 32768"},
  };
  // The figures follow from a blank printed after the number. MEM = 123456 fills columns 1 to 12,
  // the blank takes 13 and the cursor at 14 moves to the zone at 15, leaving two blanks. With
  // 1234567 the cursor already stands at 15 and goes on to 29, leaving fifteen.
  for (const Case& c : cases) {
    CrewsetRig crew(small_workplace());
    crew.memory.memory = c.memory;
    crew.run("zxq");
    EXPECT_EQ(row(crew.before_key(1), 1), c.row);
  }
}

// ---- the work-force entry

TEST(WorkForceEntry, EntriesBecomeTheWorkForceAndFORCEINF) {
  CrewsetRig rig(small_workplace());
  rig.run("f3\r3\r7\r\rq");
  // Each task is stored as one character whose code is 100 plus its number: 3 gives 103, the
  // letter g, and 7 gives 107, the letter k.
  EXPECT_EQ(rig.dir.read("FORCE.INF"), std::string("\"\x67\x67\x6b\"\r\n"));
  // The f is key 0, so key 1 is the first character of entry 1, and key 7 is the empty line that
  // closes the list at entry 4.
  EXPECT_EQ(row(rig.before_key(1), 5), " 1 ?");
  EXPECT_EQ(row(rig.before_key(3), 5), " 2 ?");
  EXPECT_EQ(row(rig.before_key(7), 5), " 4 ?");
  // The prompt takes four columns and a blank follows it, so typing begins in column 6.
  EXPECT_EQ(rig.before_key(1).column(), 6);
}

TEST(WorkForceEntry, AFaultAtAnyPointOfTheSaveLeavesTheOldFileWhole) {
  const WorkplaceFiles w = small_workplace();
  // The save reads FORCE.INF again to see that it is the one read at
  // start-up, keeps it as FORCE.BAK, records the change in the history, then
  // replaces it. Before it, it reads the entry's lock file, FORCE.LCK, to
  // see that the lock is this CREWSET's.
  static const struct {
    FileOp op;
    int n;  // the nth operation of its kind; 0: the next on `file`
    const char* file;
    const char* named;  // the file the stop names
  } cases[] = {
      {FileOp::kOpen, 7, "", "FORCE.LCK"},  // after the six opens of the start-up: the lock's
      {FileOp::kOpen, 8, "", "FORCE.INF"},  // the save's
      {FileOp::kWrite, 0, "FORCE.BAK", "FORCE.BAK"},
      {FileOp::kSync, 0, "FORCE.BAK", "FORCE.BAK"},
      {FileOp::kCommit, 0, "FORCE.BAK", "FORCE.BAK"},
      {FileOp::kWrite, 0, "FORCE.INF", "FORCE.INF"},
      {FileOp::kSync, 0, "FORCE.INF", "FORCE.INF"},
      {FileOp::kCommit, 0, "FORCE.INF", "FORCE.INF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("operation " + std::to_string(static_cast<int>(c.op)) + " #" +
                 std::to_string(c.n) + " " + c.file);
    CrewsetRig rig(w);
    if (c.n > 0) {
      rig.files.fail_nth(c.op, c.n, ENOSPC);
    } else {
      rig.files.fail_on(c.op, c.file, ENOSPC);
    }
    const std::optional<FatalStop> stop = stop_of([&] { rig.run("f3\r\rq"); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->error, "Disk full");
    EXPECT_TRUE(same_name_ignoring_case(stop->file, c.named)) << stop->file;
    EXPECT_EQ(rig.dir.read("FORCE.INF"), w.force_file());
    std::size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(rig.dir.path())) {
      const std::string name = e.path().filename().string();
      const bool temporary = final_name_of_temporary(name).has_value();
      entries += !temporary && name != "HISTORY";
      EXPECT_FALSE(temporary) << e.path();
      EXPECT_EQ(name.find(".LCK"), std::string::npos) << "the lock given back: " << e.path();
    }
    // The six files, and the backup once it is whole.
    EXPECT_EQ(entries, rig.dir.read("FORCE.BAK") ? 7u : 6u);
    if (auto bak = rig.dir.read("FORCE.BAK")) {
      EXPECT_EQ(*bak, w.force_file());
    }
  }
}

TEST(WorkForceEntry, AFileChangedSinceTheStartIsNotWrittenOverAndTheScreenSaysSo) {
  const WorkplaceFiles w = small_workplace();
  TempDir dir;
  w.write_to(dir);
  FakeDevices fake(dir.path());
  HookedKeys keys(fake.keys);
  Devices& devices = fake.use(keys).devices();
  // SCHEDULE saves another work force while CREWSET shows its menu; the
  // screen is kept as it stands at the key after the entry.
  const std::string schedules = "\"gg\"\r\n";
  int taken = 0;
  Screen refused;
  keys.on_key = [&](const KeyEvent&) {
    if (++taken == 1) dir.write("FORCE.INF", schedules);
    if (taken == 5) refused = fake.console.screen();
  };
  fake.keys.type("f3\r\r q");
  EXPECT_FALSE(run_crewset(devices).next_program);
  EXPECT_EQ(dir.read("FORCE.INF"), schedules);
  EXPECT_FALSE(dir.read("FORCE.BAK"));
  EXPECT_EQ(row(refused, 7),
            "FORCE.INF was changed by another program since it was read: nothing was saved");
  EXPECT_EQ(row(refused, 8), "The work force you entered is used for the runs until CREWSET ends.");
  EXPECT_NE(screen_text(refused, 25).find("HIT"), std::string::npos);
}

TEST(WorkForceEntry, AnEmptyEntryWritesAnEmptyWorkForceAndTheNextStartWarns) {
  CrewsetRig rig(small_workplace());
  rig.run("f\rq");
  EXPECT_EQ(rig.dir.read("FORCE.INF"), std::string("\"\"\r\n"));
  // Starts again on the same directory, so the program reads back the empty list it has just
  // saved.
  const ProgramExit next = rig.run("");
  ASSERT_TRUE(next.next_program);
  EXPECT_EQ(rig.renderer.titles.back(), "WARNING");
}

TEST(WorkForceEntry, RefusedEntriesAreTypedAgain) {
  CrewsetRig rig(small_workplace());
  // 101 and -1 name no task; 100.4 is task 100; task 2 a second time would
  // give job 5 more than 20 positions on Days.
  rig.run("f101\r-1\r100.4\r2\r2\r\rq");
  // Code 200 is task 100 and code 102 is task 2; the refused entries leave nothing behind. Task 2
  // asks for 15 order pickers, so taking it twice would make 30 against the limit of 20.
  EXPECT_EQ(rig.dir.read("FORCE.INF"), std::string("\"\xc8\x66\"\r\n"));
  // Keys 1 to 4 are 101 and its Enter, so key 5 is typed on the screen that answers it. A refusal
  // keeps the entry number, and an accepted entry moves it on.
  const Screen& after_101 = rig.before_key(5);
  EXPECT_EQ(row(after_101, 5), " 1 ?");
  EXPECT_EQ(row(after_101, 7), "Task numbers run from 0 to 100 ... type it again");
  EXPECT_EQ(row(rig.before_key(14), 5), " 2 ?");
  EXPECT_EQ(row(rig.before_key(14), 7), "") << "an accepted entry clears the message";
  EXPECT_EQ(row(rig.before_key(16), 5), " 3 ?");
  EXPECT_EQ(row(rig.before_key(18), 5), " 3 ?");
  EXPECT_EQ(row(rig.before_key(18), 7),
            "Task 2 cannot be scheduled: job 5 on shift 1: more than 20 positions");
}

TEST(WorkForceEntry, TextWithoutANumberIsTaskZero) {
  CrewsetRig rig(small_workplace());
  rig.run("fabc\r.\rx7\r\rq");
  // Task 0 is code 100, the letter d, three times.
  EXPECT_EQ(rig.dir.read("FORCE.INF"), std::string("\"ddd\"\r\n"));
}

TEST(WorkForceEntry, TaskEntries) {
  TaskTable tasks;
  tasks.set(1, Task{"Dock", "02041"});
  tasks.set(2, Task{"Picking", "15051"});
  tasks.set(3, Task{"Odd", "01049"});
  tasks.taskcount = 3;
  struct Case {
    const char* line;
    // The entries accepted so far, one character of code 100 plus the task number for each. The
    // list holds 255 at most: with 254 one more fits, with 255 it is refused.
    std::string workforce;
    int task;  // -1: refused
  };
  // The number is rounded to the nearest whole one, halves upward: -0.5 gives 0, .5 gives 1, and
  // 100.5 gives 101, which is out of range. It is read from the front of the line, so 1abc is 1
  // and x7 is 0, and blanks are passed over even between the sign and the digits.
  const Case cases[] = {
      {"3.4", "", -1},  // task 3's shift 9 cannot be scheduled
      {"1", "", 1},
      {" 1", "", 1},
      {"1abc", "", 1},
      {"0.6", "", 1},
      {"-0.4", "", 0},
      {"0", "", 0},
      {"100", "", 100},
      {"100.5", "", -1},
      {"-0.5", "", 0},
      {"-0.6", "", -1},
      {"abc", "", 0},
      {".", "", 0},
      {"x7", "", 0},
      {"- 5", "", -1},
      {"+ 5", "", 5},
      {".5", "", 1},
      {"99999999999999999999", "", -1},
      {"2", std::string(1, static_cast<char>(102)), -1},
      {"1", std::string(254, static_cast<char>(100)), 1},
      {"1", std::string(255, static_cast<char>(100)), -1},
  };
  for (const Case& c : cases) {
    const TaskEntry e = read_task_entry(c.line, c.workforce, tasks);
    // For a refusal the test asks just for some message; two of the wordings are checked on the
    // screen in RefusedEntriesAreTypedAgain.
    if (c.task < 0) {
      EXPECT_FALSE(e.refusal.empty()) << "\"" << c.line << "\"";
    } else {
      EXPECT_EQ(e.refusal, "") << "\"" << c.line << "\"";
      EXPECT_EQ(e.task, c.task) << "\"" << c.line << "\"";
    }
  }
}

TEST(WorkForceEntry, MAloneAbandonsTheEntry) {
  // The first script gives up after two accepted entries, the second at the first prompt and with
  // a capital letter; in neither case may the file change.
  for (const char* keys : {"f3\r7\rm\rq", "fM\rq"}) {
    const WorkplaceFiles w = small_workplace();
    CrewsetRig rig(w);
    rig.run(keys);
    EXPECT_EQ(rig.dir.read("FORCE.INF"), w.force_file()) << keys;
    int menus = 0;
    for (const std::string& t : rig.renderer.titles) menus += t == "MAIN SCHEDULING MENU";
    EXPECT_EQ(menus, 2) << keys;
  }
}

// ---- the program's state

// CREWSET's state on the fake devices, started as the program starts.
struct StateRig : CrewsetRig {
  // The base class is complete before the members are built, so its devices can be handed to sh.
  // bind_data_routines then ties the shell to st.data, the record on which routines called by
  // name, such as emplsort, have to work.
  explicit StateRig(const WorkplaceFiles& w)
      : CrewsetRig(w), sh(devices, ProgramKind::kCrewset), st(sh) {
    bind_data_routines(sh, st.data);
  }
  // Follows the program's order: the shell's start-up first, then CREWSET's own, which loads the
  // data. The work force must not be empty, because crewset_startup would then return a program
  // end. A failed ASSERT leaves this method but not the test that called it.
  void start(std::string_view script) {
    keys.type(script);
    renderer.script_done();
    crewset_shell_startup(sh);
    ASSERT_FALSE(crewset_startup(st));
  }
  // Has to stay declared before st, which is built from it: members are built in the order of
  // their declaration.
  Shell sh;
  CrewsetState st;
};

TEST(WorkForceEntryState, TheEntryReplacesTheWorkForceInMemoryOrLeavesIt) {
  {
    StateRig rig(small_workplace());
    // There is no f in front because workforce_entry is called directly, and the first key already
    // belongs to entry 1.
    rig.start("3\r3\r7\r\r");
    workforce_entry(rig.st);
    EXPECT_EQ(rig.st.data.workforce, "ggk");
  }
  {
    StateRig rig(small_workplace());
    rig.start("3\rm\r");
    workforce_entry(rig.st);
    // The letter e is code 101, the task 1 read at start-up. The accepted 3 is gone, so entries
    // must not reach the work force before the list is closed. Here m makes workforce_entry return
    // normally, unlike m at a question of the run, which throws.
    EXPECT_EQ(rig.st.data.workforce, "e");
  }
}

TEST(SchedulingRun, QuestionsAtTheirPlaces) {
  StateRig rig(small_workplace());
  rig.start("Y\rn");
  const RunAnswers a = ask_run_questions(rig.sh);
  // A capital letter is kept as its small one, and Enter alone is kept as a dash.
  EXPECT_EQ(a.permanswer, "y");
  EXPECT_EQ(a.shiftanswer, "-");
  EXPECT_EQ(a.printanswer, "n");
  const char* questions[] = {"Give priority to PERMANENT job", "Give priority to SHIFT PREFERENCE",
                             "DO YOU WANT A PRINTOUT TOO"};
  const int columns[] = {27, 25, 27};
  for (std::size_t n = 0; n < 3; ++n) {
    const Screen& s = rig.before_key(n);
    EXPECT_EQ(row(s, 7), spaces(columns[n] - 1) + questions[n] + " (Y/N) ?");
    // The column of the Y: after the question come a blank and the opening bracket. The first
    // question has 30 characters and starts in column 27, so its Y stands in 27 + 30 + 2 = 59.
    const int yn = columns[n] + static_cast<int>(std::string(questions[n]).size()) + 2;
    EXPECT_EQ(s.cell(7, yn).attr, attr_of(14 + 16, 0)) << n;
    EXPECT_EQ(s.cell(7, yn + 3).attr, attr_of(7, 0)) << n;
    // The other rows have to be empty, so each question must have cleared what stood on the screen
    // before it.
    for (int r = 1; r <= 25; ++r) {
      if (r != 7) {
        EXPECT_EQ(row(s, r), "") << "row " << r;
      }
    }
  }
}

TEST(SchedulingRun, MAtAQuestionChangesNothing) {
  StateRig rig(small_workplace());
  rig.start("nnn ynm");
  scheduling_run(rig.st);  // a first run
  const SchedulingTables before = rig.st.run.tables;
  EXPECT_THROW(scheduling_run(rig.st), MenuEscape);
  EXPECT_EQ(rig.st.run.permanswer, "n");
  EXPECT_EQ(rig.st.run.shiftanswer, "n");
  EXPECT_EQ(rig.st.run.lastscanned, 1);
  EXPECT_EQ(rig.st.run.tables.assignedjob(2), before.assignedjob(2));
  EXPECT_EQ(rig.st.run.tables.opentable(1, 4), before.opentable(1, 4));
}

TEST(SchedulingRun, ARunFillsTheTablesBySeniority) {
  StateRig rig(small_workplace());
  rig.start("nnn ");
  scheduling_run(rig.st);
  const SchedulingTables& t = rig.st.run.tables;
  // Seniority order: BAKER (2), CLARK (3), ADAMS (1), DAVIS (4). BAKER takes
  // the forklift slot 2, CLARK has no choice with positions, ADAMS takes
  // slot 1 and the run ends before DAVIS.
  EXPECT_EQ(t.assignedjob(2), 4);
  EXPECT_EQ(t.assignedshift(2), 1);
  EXPECT_EQ(t.assignedjob(3), 0);
  EXPECT_EQ(t.assignedjob(1), 4);
  EXPECT_EQ(t.assignedjob(4), 0);
  EXPECT_EQ(t.slottable(1, 4, 2), 2);
  EXPECT_EQ(t.slottable(1, 4, 1), 1);
  EXPECT_EQ(t.totalopen, 2);
  EXPECT_EQ(t.filledcount, 2);
  EXPECT_EQ(t.maxslots, 2);
  EXPECT_EQ(rig.st.run.lastscanned, 1);
  EXPECT_EQ(rig.st.run.printanswer, "n");
  EXPECT_FALSE(rig.st.run.permfirst);
  EXPECT_EQ(rig.renderer.titles.back(), "Determining Number of Jobs to Fill");
}

TEST(SchedulingRun, SeniorityTiesKeepTheOrderOfTheSort) {
  // Seniority 5, 7, 5, 5 sort to the order 1, 4, 3, 2: records 1 and 4 take
  // the two positions, 1 the top slot.
  WorkplaceFiles w = small_workplace();
  w.employees = {{"A", "5", "", "", {4}},
                 {"B", "7", "", "", {4}},
                 {"C", "5", "", "", {4}},
                 {"D", "5", "", "", {4}}};
  StateRig rig(w);
  rig.start("nnn ");
  scheduling_run(rig.st);
  EXPECT_EQ(rig.st.run.tables.slottable(1, 4, 2), 1);
  EXPECT_EQ(rig.st.run.tables.slottable(1, 4, 1), 4);
  EXPECT_EQ(rig.st.run.lastscanned, 4);
  EXPECT_EQ(rig.st.run.tables.assignedjob(3), 0);
}

TEST(SchedulingRun, ASecondRunStartsFromTheWorkForce) {
  StateRig rig(small_workplace());
  rig.start("nnn nnn ");
  scheduling_run(rig.st);
  scheduling_run(rig.st);
  EXPECT_EQ(rig.st.run.tables.slottable(1, 4, 2), 2);
  EXPECT_EQ(rig.st.run.tables.slottable(1, 4, 1), 1);
  EXPECT_EQ(rig.st.run.tables.filledcount, 2);
}

TEST(SchedulingRun, ThePrintoutAnswerReachesTheListing) {
  StateRig rig(small_workplace());
  rig.start("nny ");
  rig.printer.bytes.clear();
  scheduling_run(rig.st);
  EXPECT_EQ(rig.st.run.printanswer, "y");
  EXPECT_NE(rig.printer.bytes, "");
  // The run posted rests on the six files as this CREWSET read them.
  auto read = History(rig.files, "EMPLFILE.INF").read();
  ASSERT_TRUE(read);
  ASSERT_FALSE(read->entries.empty());
  const HistoryEntry& e = read->entries.back();
  EXPECT_EQ(e.cause, "run posted");
  for (const char* name :
       {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF"}) {
    ASSERT_TRUE(e.facts.count(name)) << name;
    EXPECT_EQ(e.facts.at(name), sha256_hex(rig.dir.read(name).value_or(""))) << name;
  }
  EXPECT_FALSE(e.facts.count("work force")) << "the work force FORCE.INF holds";
}

TEST(ProgressScreen, TheScreenOfTheRun) {
  ShellRig rig;
  rig.sh.hicolor = 14;
  ProgressScreen p(rig.sh);
  p.draw(3);
  // The reference stays bound to the live screen, so the checks further down see each later
  // change.
  const Screen& s = rig.screen();
  EXPECT_EQ(row(s, 10), spaces(21) + " 3 JOBS REMAIN TO BE FILLED");
  EXPECT_EQ(s.cell(10, 23).attr, attr_of(14, 0));
  EXPECT_EQ(s.cell(10, 25).attr, attr_of(7, 0));
  EXPECT_EQ(row(s, 12), spaces(32) + "SCANNING:");
  EXPECT_EQ(s.cell(12, 33).attr, attr_of(14, 0));
  EXPECT_EQ(row(s, 13), spaces(29) + "SNRTY JOB SHIFT");
  EXPECT_EQ(s.cell(13, 30).attr, attr_of(7, 0));
  EXPECT_EQ(row(s, 14), "");

  EmployeeRecord r;
  r.seniority = "   12";
  p.taken_up(1, r, Route{});
  p.job_shown(17);
  p.shift_shown(3);
  EXPECT_EQ(row(s, 14), spaces(28) + "   12  17   3");
  p.job_shown(4);
  p.placed(1, 4, 3, 1, 2);
  // The new job number is written over the old one, and the blank after the 4 wipes out the second
  // digit of 17.
  EXPECT_EQ(row(s, 14), spaces(28) + "   12  4    3");
  EXPECT_EQ(row(s, 10), spaces(21) + " 2 JOBS REMAIN TO BE FILLED");
  p.remaining_line(10);
  p.remaining_line(9);
  EXPECT_EQ(row(s, 10), spaces(21) + " 9 JOBS REMAIN TO BE FILLED");
  // With 10 the line ends in column 49, with 9 in column 48, so without the closing blank the last
  // letter of the longer line would remain.
  EXPECT_EQ(s.cell(10, 49).ch, ' ') << "the closing blank covers the longer line";
}

TEST(ProgressScreen, AfterARunThroughTheScreen) {
  StateRig rig(small_workplace());
  rig.start("");
  count_positions(rig.st.run.tables, rig.st.data.workforce, rig.st.data.tasktable,
                  rig.st.data.emplcount);
  ProgressScreen p(rig.sh);
  p.draw(rig.st.run.tables.totalopen);
  assign_employees(rig.st, &p);
  EXPECT_EQ(row(rig.screen(), 10), spaces(21) + " 0 JOBS REMAIN TO BE FILLED");
  // ADAMS, seniority 3, filled the last position on Days.
  EXPECT_EQ(row(rig.screen(), 14), spaces(28) + "    3  4    1");
  EXPECT_EQ(rig.st.run.lastscanned, 1);
}

// A renderer that is due for a frame at every `due_every`-th question (never
// at 0), counting the changes it hears of.
class PacedRenderer : public Renderer {
 public:
  explicit PacedRenderer(int due_every) : due_every_(due_every) {}
  void changed(const Screen&) override { ++changes; }
  void show(const Screen&, bool) override {}
  bool frame_due() override {
    last_answer = due_every_ > 0 && ++asked_ % due_every_ == 0;
    return last_answer;
  }
  int asked() const { return asked_; }
  int changes = 0;
  bool last_answer = false;

 private:
  int due_every_;
  int asked_ = 0;
};

// The progress screen notes the values of a run and composes them only when
// a frame is due and at the run's end, and then shows exactly what writing
// each value in turn shows: the remains of a longer job, shift or remaining
// count behind a shorter one, the words after a count of another width, a
// seniority of another width, numbers beyond any table.
TEST(ProgressScreen, ComposedWhenDueItShowsWhatEveryValueInTurnLeaves) {
  std::mt19937 random(30);
  auto any = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  struct Event {
    int kind;  // 0 an employee taken up, 1 a job, 2 a shift, 3 a placement
    int value;
  };
  std::vector<Event> events;
  int remaining = 1200;
  for (int e = 0; e < 400; ++e) {
    events.push_back({0, e});
    for (int tries = any(8); tries > 0; --tries) {
      const int jobs[] = {any(10), any(100), 100, any(120), -7, 31000};
      events.push_back({1, jobs[any(6)]});
      events.push_back({2, any(5) == 0 ? 9 : 1 + any(4)});
    }
    if (any(3) == 0) {
      remaining = any(40) == 0 ? 1000 + any(99) : std::max(0, remaining - 1 - any(60));
      events.push_back({3, remaining});
    }
  }
  for (const int due_every : {0, 1, 7}) {
    SCOPED_TRACE(testing::Message() << "a frame due at every " << due_every << "th question");
    ShellRig shown;  // every value written as it comes
    ShellRig paced;
    PacedRenderer renderer(due_every);
    paced.fake.use(renderer);
    for (ShellRig* rig : {&shown, &paced}) rig->sh.hicolor = 14;
    ProgressScreen every(shown.sh);
    ProgressScreen noted(paced.sh);
    every.draw(remaining + 1);
    noted.draw(remaining + 1);
    const int changes_at_start = renderer.changes;
    auto same = [&](const std::string& when) {
      const Screen& want = shown.screen();
      const Screen& got = paced.screen();
      ASSERT_TRUE(want == got) << when << "\nexpected\n"
                               << want.dump() << "\nshown\n"
                               << got.dump();
      ASSERT_EQ(got.row(), want.row()) << when;
      ASSERT_EQ(got.column(), want.column()) << when;
      ASSERT_EQ(got.current_attr(), want.current_attr()) << when;
    };
    std::size_t n = 0;
    for (const Event& ev : events) {
      for (ProgressScreen* p : {&every, &noted}) {
        EmployeeRecord r;
        r.seniority = ev.value == 250 ? "  1250 " : std::to_string(10000 + ev.value).substr(0, 5);
        switch (ev.kind) {
          case 0:
            p->taken_up(static_cast<std::int16_t>(ev.value), r, Route{});
            break;
          case 1:
            p->job_shown(ev.value);
            break;
          case 2:
            p->shift_shown(ev.value);
            break;
          default:
            p->placed(1, 4, 1, 1, ev.value);
        }
      }
      ++n;
      if (ev.kind == 0 && renderer.last_answer) same("at event " + std::to_string(n));
    }
    every.run_ended();
    noted.run_ended();
    same("at the end");
    if (due_every == 0) {
      EXPECT_LT(renderer.changes - changes_at_start, 100) << "composed before the end";
    }
  }
}

// Whether a frame is due is asked at the first employee and then at every
// few: a frame that falls due in the middle of a run is shown within them,
// and from then on every employee until the next question.
TEST(ProgressScreen, AFrameDueInTheMiddleOfARunIsShownAtTheNextQuestion) {
  ShellRig rig;
  PacedRenderer renderer(2);  // the first answer no, the second yes, the third no
  rig.fake.use(renderer);
  ProgressScreen p(rig.sh);
  p.draw(5);
  constexpr int k = ProgressScreen::kEmployeesPerQuestion;
  for (int e = 1; e <= 3 * k; ++e) {
    EmployeeRecord r;
    r.seniority = std::to_string(10000 + e);
    p.taken_up(static_cast<std::int16_t>(e), r, Route{});
    const std::string want = e <= k ? "" : spaces(28) + std::to_string(10000 + std::min(e, 2 * k));
    EXPECT_EQ(row(rig.screen(), 14), want) << "after employee " << e;
  }
  EXPECT_EQ(renderer.asked(), 3);
  p.run_ended();
  EXPECT_EQ(row(rig.screen(), 14), spaces(28) + std::to_string(10000 + 3 * k));
}

// The run writes the job and shift numbers it shows into the progress
// screen's record instead of telling them one by one: at the end of a run of
// each route, on a screen never or seldom due for a frame, the screen is the
// one that hearing and writing every number in turn leaves.
TEST(ProgressScreen, TheNumbersTheRunKeepsAreTheNumbersItShowed) {
  // Told every number of the run and writing each at once (always due).
  class EveryNumber : public ProgressScreen {
   public:
    using ProgressScreen::ProgressScreen;
    ScanNumbers* scan_numbers() override { return nullptr; }
  };
  const WorkplaceFiles w = workplace_at_limits();
  for (const auto& [permfirst, shiftfirst] : {std::pair{true, true}, std::pair{true, false},
                                              std::pair{false, true}, std::pair{false, false}}) {
    for (const int due_every : {0, 3}) {
      SCOPED_TRACE(testing::Message() << "permfirst " << permfirst << ", shiftfirst " << shiftfirst
                                      << ", a frame due at every " << due_every << "th question");
      StateRig every_rig(w);
      StateRig kept_rig(w);
      PacedRenderer renderer(due_every);
      kept_rig.fake.use(renderer);
      for (StateRig* rig : {&every_rig, &kept_rig}) {
        rig->start("");
        rig->st.run.permfirst = permfirst;
        rig->st.run.shiftfirst = shiftfirst;
        count_positions(rig->st.run.tables, rig->st.data.workforce, rig->st.data.tasktable,
                        rig->st.data.emplcount);
      }
      EveryNumber every(every_rig.sh);
      ProgressScreen kept(kept_rig.sh);
      every.draw(every_rig.st.run.tables.totalopen);
      kept.draw(kept_rig.st.run.tables.totalopen);
      assign_employees(every_rig.st, &every);
      assign_employees(kept_rig.st, &kept);
      const Screen& want = every_rig.screen();
      const Screen& got = kept_rig.screen();
      EXPECT_TRUE(want == got) << "expected\n" << want.dump() << "\nshown\n" << got.dump();
      EXPECT_EQ(got.row(), want.row());
      EXPECT_EQ(got.column(), want.column());
      EXPECT_EQ(kept_rig.st.run.tables.filledcount, every_rig.st.run.tables.filledcount);
    }
  }
}

TEST(MainMenuState, TheMenuPutsTheSeniorityOrderBack) {
  StateRig rig(small_workplace());
  rig.start("q");
  // This is the state a list by name leaves behind. The menu has to notice the word alpha, clear
  // it and sort again, or the next run would place people by name.
  rig.st.data.sortmode = "alpha";
  rig.sh.call("emplsort");
  ASSERT_EQ(rig.st.data.emplorder.at(1), 1);  // ADAMS first by name
  const ProgramExit end = main_menu(rig.st);
  EXPECT_FALSE(end.next_program);
  EXPECT_EQ(rig.st.data.sortmode, "");
  EXPECT_EQ(rig.st.data.emplorder.at(1), 2);  // BAKER first by seniority
  EXPECT_EQ(rig.st.data.emplorder.at(4), 4);
}

// ---- results and odd data through the whole program

TEST(Crewset, StatisticsAfterARunOpenTheResultsMenu) {
  CrewsetRig rig(small_workplace());
  // The g is key 5, so before_key(6) is the results menu; the m typed there leads back to the main
  // menu, which waits for key 7.
  rig.run("snnn gmq");
  EXPECT_EQ(
      row(rig.before_key(6), 2).find("MENU OF EMPLOYEE OR JOB INFORMATION") != std::string::npos,
      true);
  EXPECT_EQ(row(rig.before_key(7), 5), spaces(30) + "Generate statistics");
}

TEST(Crewset, RecordsOfAnyBytesNeverBreakARun) {
  WorkplaceFiles w = small_workplace();
  w.staffingcodes = {"02040105010601040905090609071", "0109020803"};
  w.workforce = {1, 2, 1};
  CrewsetRig rig(w);
  std::string bytes;
  // A fixed starting value makes the same 5120 bytes in every run, so a failure can be repeated.
  // The unsigned product wraps modulo 2 to the 32nd, and bits 16 to 23 of each value become one
  // byte.
  std::uint32_t x = 12345;
  for (int n = 0; n < 40 * 128; ++n) {
    x = x * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>((x >> 16) & 0xFF));
  }
  // Has to come after the rig is built, because the rig's constructor writes the regular
  // EMPLFILE.INF.
  rig.dir.write("EMPLFILE.INF", bytes);
  // Both priorities, then no priorities; many listing pages, so answer the
  // page prompts with blanks until the menu's "q".
  std::string keys = "syyn" + std::string(40, ' ') + "q";
  // Stays empty when the script runs out, and the ASSERT further down then ends the test before
  // the result is used. Blanks left over from the listing do no harm: the main menu does not list
  // that key and goes on waiting for q.
  std::optional<ProgramExit> end;
  try {
    end = rig.run(keys);
  } catch (const ScriptExhausted&) {
    ADD_FAILURE() << "the run asked for more keys than expected";
  }
  // The run reached its listing's last key wait, and "q" ended the program.
  ASSERT_TRUE(end);
  EXPECT_FALSE(end->next_program);
  bool listed = false;
  // A single recorded screen has to show both the summary and the closing prompt. substr(29, 20)
  // is columns 30 to 49 of row 25, the exact length of the prompt.
  for (const auto& [keys_read, screen] : rig.renderer.shown) {
    bool summary = false;
    for (int r = 1; r <= 24; ++r) {
      summary = summary || screen.row_text(r).find("JOBS LEFT VACANT") != std::string::npos;
    }
    listed = listed || (summary && screen.row_text(25).substr(29, 20) == "Hit any key to go on");
  }
  EXPECT_TRUE(listed) << "the listing never ended";
  EXPECT_EQ(row(rig.screen(), 1), "") << "q clears the screen";
}

}  // namespace
}  // namespace crew
