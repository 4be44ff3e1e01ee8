// Every pair of writers of a workplace raced at every moment of the first
// one's work, with no sleeping: the second one is run just before each file
// operation of the first in turn (FaultFiles::on_nth, sweep_moments). Whatever
// the moment, no save is lost without a word: every writer that says it
// wrote the file has its bytes in the file, or in the backup of a writer
// that read its version, and every other one says that nothing was written.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crewset/crewset.h"
#include "data/file_names.h"
#include "platform/fake/fakes.h"
#include "platform/fake/fault_sweep.h"
#include "platform/fake/hooked_keys.h"
#include "platform/fake/screen_recorder.h"
#include "platform/fatal_stop.h"
#include "schedule/schedule_test_rig.h"
#include "tests/support/screen_match.h"
#include "transfer/transfer.h"

namespace crew {
namespace {

// The work force each writer saves: SCHEDULE's without its first task (the
// sample's, or of a work force of one task that another writer saved before
// SCHEDULE read it), the import's task 1 alone, CREWSET's entry task 3 alone.
const std::string kScheduleForce = "\"fgghijklmnoqrrs\"\r\n";
const std::string kScheduleForceOfOne = "\"\"\r\n";
const std::string kImportForce = "\"e\"\r\n";
const std::string kCrewsetForce = "\"g\"\r\n";
const std::string kForceCsv = "\"task\"\r\n\"1\"\r\n";

// What one writer did: whether it says it wrote, what it said, and the bytes
// it may have meant to write (depending on what it read).
struct Told {
  std::string who;
  bool wrote = false;
  std::string said;
  std::vector<std::string> bytes;
  bool wrote_one_of(const std::string& file) const {
    return std::find(bytes.begin(), bytes.end(), file) != bytes.end();
  }
};

// The work of a writer and what it tells, run on a fresh view of the files.
using Writer = std::function<Told()>;

// The rule of the race: each writer that wrote finds its bytes in FORCE.INF,
// or in FORCE.BAK when the other one wrote after it over what it wrote;
// each one that did not write says that nothing was written, or (SCHEDULE)
// asks whether to put its changes onto the file as it is now, before
// writing anything; at least one wrote.
void expect_no_save_lost(const Told& a, const Told& b, MemoryFiles& memory,
                         const std::string& moment) {
  const std::string now = memory.get("FORCE.INF") ? *memory.get("FORCE.INF") : "<none>";
  const std::string bak = memory.get("FORCE.BAK") ? *memory.get("FORCE.BAK") : "<none>";
  EXPECT_TRUE(a.wrote || b.wrote) << moment << ": neither wrote; " << a.said << " / " << b.said;
  for (const Told* t : {&a, &b}) {
    if (t->wrote) {
      EXPECT_TRUE(t->wrote_one_of(now) || t->wrote_one_of(bak))
          << moment << ": " << t->who << " said \"" << t->said << "\", but its work force is "
          << "neither the file (" << dump_bytes(now) << ") nor the backup (" << dump_bytes(bak)
          << ")";
    } else {
      EXPECT_TRUE(t->said.find("nothing was saved") != std::string::npos ||
                  t->said.find("nothing was written") != std::string::npos ||
                  t->said.find("Put your changes onto the file as it is now") != std::string::npos)
          << moment << ": " << t->who << " wrote nothing and said \"" << t->said << "\"";
    }
  }
}

// The sample workplace in memory with SCHEDULE and CREWSET on it, each
// through a view of the files of its own.
struct Workplace {
  Workplace() { reset(); }
  void reset() {
    // The history and the lock files of the last race go too.
    schedule.files().clear();
    schedule.sample();
  }
  MemoryFiles& memory() { return schedule.files(); }

  // SCHEDULE: the work force, its first task removed, saved; what the
  // message row says after the save.
  Told schedule_saves() {
    schedule.keys().type("wrs");
    schedule.run();
    const std::string said = schedule.text(24);
    return {"SCHEDULE",
            said.starts_with("Saved FORCE.INF"),
            said,
            {kScheduleForce, kScheduleForceOfOne}};
  }

  // `crewdata import FORCE.INF` of task 1, through `files`.
  static Told import_through(Files& files) {
    const transfer::ImportResult r =
        transfer::import_csv(files, DataFile::kForce, kForceCsv, "new.csv");
    std::string said = r.outcome == transfer::Outcome::kDone ? "Wrote " + r.written : "";
    for (const reading::Problem& p : r.problems) said += p.text();
    return {"the import", r.outcome == transfer::Outcome::kDone, said, {kImportForce}};
  }
  Told import_saves() {
    FaultFiles own(memory());
    return import_through(own);
  }

  // CREWSET started now, its work force entered with "f" as task 3: whether
  // the entry went back to the menu, and otherwise what the entry screen
  // says on its message row.
  Told crewset_enters() {
    FakeDevices fake;
    FaultFiles own(memory());
    ScreenRecorder recorder(fake.keys);
    Devices& devices = fake.use(own).use(recorder).devices();
    fake.keys.type("f3\r\r");
    recorder.script_done();
    try {
      run_crewset(devices);
    } catch (const ScriptExhausted&) {
    } catch (const FatalStop& stop) {
      return {"CREWSET", false, stop.message(), {kCrewsetForce}};
    }
    const std::string said = ScheduleRig::trimmed(fake.screen(), 7);
    if (said.find("nothing was saved") != std::string::npos) {
      return {"CREWSET", false, said, {kCrewsetForce}};
    }
    const bool at_menu =
        !recorder.titles.empty() && recorder.titles.back() == "MAIN SCHEDULING MENU";
    return {"CREWSET", at_menu, at_menu ? "back at its menu" : said, {kCrewsetForce}};
  }

  ScheduleRig schedule;
};

// Runs `second` at every moment of `first`, where `first` works through
// `first_files` (a view of the workplace's files that counts), and checks the
// rule after each. Returns the number of moments.
int race(Workplace& w, FaultFiles& first_files, const std::function<Told()>& first,
         const std::function<Told()>& second) {
  Told a;
  Told b;
  bool second_ran = false;
  return sweep_moments(
      first_files,
      [&] {
        w.reset();
        second_ran = false;
      },
      [&] { a = first(); },
      [&] {
        b = second();
        second_ran = true;
      },
      [&](const SweptMoment& m) {
        ASSERT_TRUE(second_ran) << m.text();
        expect_no_save_lost(a, b, w.memory(), m.text());
      });
}

TEST(WriterRaces, AnImportAtEveryMomentOfScheduleSavingTheWorkForce) {
  Workplace w;
  // SCHEDULE's own view of the files is the rig's, which counts.
  const int moments = race(
      w, w.schedule.fake.files, [&] { return w.schedule_saves(); },
      [&] { return w.import_saves(); });
  EXPECT_GE(moments, 20);
}

TEST(WriterRaces, ScheduleSavingAtEveryMomentOfAnImport) {
  Workplace w;
  FaultFiles import_files(w.memory());
  const int moments = race(
      w, import_files, [&] { return Workplace::import_through(import_files); },
      [&] { return w.schedule_saves(); });
  EXPECT_GE(moments, 20);
}

TEST(WriterRaces, TwoImportsAtOnce) {
  Workplace w;
  FaultFiles first(w.memory());
  const int moments = race(
      w, first, [&] { return Workplace::import_through(first); }, [&] { return w.import_saves(); });
  EXPECT_GE(moments, 20);
}

TEST(WriterRaces, CrewsetsWorkForceEntryAtEveryMomentOfScheduleSavingTheWorkForce) {
  Workplace w;
  const int moments = race(
      w, w.schedule.fake.files, [&] { return w.schedule_saves(); },
      [&] { return w.crewset_enters(); });
  EXPECT_GE(moments, 20);
}

// The second writer while the first holds the workplace's lock, between its
// backup and its rename: the second is told to try again, and the first's
// file stands.
TEST(WriterRaces, WhileOneWriterHoldsTheLockTheOtherIsToldToTryAgain) {
  const std::string again =
      "Another program is saving in this folder: nothing was saved, try again";
  {
    Workplace w;
    Told import;
    // The second rename of SCHEDULE's save is FORCE.INF's (the first FORCE.BAK's).
    w.schedule.fake.files.on_nth(FileOp::kCommit, 2, [&] { import = w.import_saves(); });
    const Told schedule = w.schedule_saves();
    EXPECT_EQ(schedule.said, "Saved FORCE.INF (the old one is FORCE.BAK)");
    EXPECT_EQ(import.said, "FORCE.INF: " + again);
    EXPECT_EQ(*w.memory().get("FORCE.INF"), kScheduleForce);
    // Tried again, the import goes through over SCHEDULE's file, which it
    // keeps as the backup.
    EXPECT_TRUE(w.import_saves().wrote);
    EXPECT_EQ(*w.memory().get("FORCE.BAK"), kScheduleForce);
  }
  {
    Workplace w;
    FaultFiles import_files(w.memory());
    Told schedule;
    import_files.on_nth(FileOp::kCommit, 2, [&] { schedule = w.schedule_saves(); });
    const Told import = Workplace::import_through(import_files);
    EXPECT_TRUE(import.wrote) << import.said;
    EXPECT_EQ(schedule.said, again);
    EXPECT_EQ(*w.memory().get("FORCE.INF"), kImportForce);
  }
  {
    Workplace w;
    Told crewset;
    w.schedule.fake.files.on_nth(FileOp::kCommit, 2, [&] { crewset = w.crewset_enters(); });
    const Told schedule = w.schedule_saves();
    EXPECT_TRUE(schedule.wrote);
    EXPECT_EQ(crewset.said, again);
    EXPECT_EQ(*w.memory().get("FORCE.INF"), kScheduleForce);
  }
}

// Without a race: SCHEDULE saves the work force while a CREWSET started
// before it shows its menu; CREWSET's entry then writes nothing and says so,
// and SCHEDULE's work force stands.
TEST(WriterRaces, ACrewsetStartedBeforeScheduleSavedDoesNotWriteOverIt) {
  Workplace w;
  FakeDevices fake;
  FaultFiles own(w.memory());
  HookedKeys keys(fake.keys);
  ScreenRecorder recorder(fake.keys);
  Devices& devices = fake.use(own).use(keys).use(recorder).devices();
  Told schedule;
  int taken = 0;
  keys.on_key = [&](const KeyEvent&) {
    if (++taken == 1) schedule = w.schedule_saves();
  };
  fake.keys.type("f3\r\r");
  recorder.script_done();
  EXPECT_THROW(run_crewset(devices), ScriptExhausted);
  EXPECT_TRUE(schedule.wrote) << schedule.said;
  EXPECT_EQ(ScheduleRig::trimmed(fake.screen(), 7),
            "FORCE.INF was changed by another program since it was read: nothing was saved");
  EXPECT_EQ(ScheduleRig::trimmed(fake.screen(), 8),
            "The work force you entered is used for the runs until CREWSET ends.");
  EXPECT_EQ(*w.memory().get("FORCE.INF"), kScheduleForce);
}

}  // namespace
}  // namespace crew
