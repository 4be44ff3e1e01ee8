// SCHEDULE's screens at the data model's limits, on the fake renderer: a
// screen must be drawn within one frame (1/60 second) of the key that asked
// for it. A workplace of 100 jobs, 100 tasks, a work force of 255 tasks and
// 500 employees:
// - the menu entered: the workplace loaded and checked, the lock files and
//   what the history appended since read, the menu and its status block
//   drawn; without a history, and with one of 10,000 entries and another
//   program's lock (the figures side by side); and the first entry, which
//   reads and checks the whole history;
// - the work-force screen opened and drawn (255 tasks), and one cursor key
//   handled and the screen drawn again;
// - the task chooser (100 tasks): one key handled and drawn;
// - the employee browser (500 employees) opened (EMPLFILE.INF read once,
//   the records sorted) and drawn, a page down and drawn, a jump by name as
//   the search makes it and drawn.
// The counter "frames" is the time in frames of 1/60 second.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bench_guard.h"
#include "data/force_file.h"
#include "history/entry.h"
#include "platform/fake/fakes.h"
#include "save/save.h"
#include "schedule/employee_screen.h"
#include "schedule/home_menu.h"
#include "schedule/schedule_state.h"
#include "schedule/task_chooser.h"
#include "schedule/work_force_screen.h"
#include "tests/support/limits_workplace.h"

namespace crew {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// Measures the loop's time per iteration in frames (1 = a whole frame).
class FrameCounter {
 public:
  explicit FrameCounter(benchmark::State& state)
      : state_(state), start_(std::chrono::steady_clock::now()) {}
  ~FrameCounter() {
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start_;
    const double per_iteration = took.count() / static_cast<double>(state_.iterations());
    state_.counters["frames"] = per_iteration / kFrameSeconds;
  }

 private:
  benchmark::State& state_;
  std::chrono::steady_clock::time_point start_;
};

struct Limits {
  Limits() {
    workplace_at_limits().write_to(dir);
    st.reload();
  }
  // True when the workplace is at the limits; otherwise the benchmark ends
  // with an error.
  bool at_limits(benchmark::State& state) const {
    return bench_require(state,
                         st.view.crewlist.tasktable && st.view.crewlist.jobtable &&
                             st.view.crewset.fieldtable && st.view.both.workforce &&
                             st.view.both.workforce->size() == 255 && st.view.both.records &&
                             st.view.both.records->size() == 500,
                         "the workplace is not at the data model's limits");
  }
  TempDir dir;
  FakeDevices fake{dir.path()};
  Shell sh{fake.devices(), ProgramKind::kSchedule};
  ScheduleState st{sh};
};

ScreenKey named(KeyEvent::NoCode k) { return ScreenKey{0, {KeyEvent::Kind::kNoCode, k}}; }

// A history of `entries` entries of EMPLFILE.INF's changes, chained as the
// programs chain them, and the lock of another SCHEDULE on it.
void history_and_lock(const TempDir& dir, int entries) {
  if (entries == 0) return;
  std::string log;
  std::string prev;
  for (int n = 1; n <= entries; ++n) {
    HistoryEntry e;
    e.seq = n;
    e.time = "2027-01-03T14:05:02+01:00";
    e.author = {"jdoe", "Jane Doe", "OFFICE-2", "SCHEDULE", "1.0"};
    e.cause = "employees edited in SCHEDULE";
    e.file = "EMPLFILE.INF";
    e.changes = {{"12 SMITH JOHN", "Seniority", std::to_string(n), std::to_string(n + 1)}};
    e.prev = prev;
    log += entry_line(e);
    prev = e.hash;
  }
  dir.make_subdir("HISTORY");
  dir.write("HISTORY/LOG.JSONL", log);
  dir.write("EMPLFILE.LCK",
            "{\"login\":\"jdoe\",\"name\":\"Jane Doe\",\"host\":\"OFFICE-2\",\"pid\":4242,"
            "\"started\":5,\"program\":\"SCHEDULE\",\"version\":\"1.0\",\"doing\":\"edited\","
            "\"since\":1800000000}\n");
}

void BM_MenuEntered(benchmark::State& state) {
  Limits w;
  if (!w.at_limits(state)) return;
  history_and_lock(w.dir, static_cast<int>(state.range(0)));
  w.st.reload();
  if (state.range(0) > 0 && !bench_require(state, w.st.activity.held().size() == 1,
                                           "the other program's lock is not seen")) {
    return;
  }
  FrameCounter counter(state);
  for (auto _ : state) {
    w.st.reload();
    draw_menu(w.st);
  }
}
BENCHMARK(BM_MenuEntered)->ArgName("history")->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MenuFirstEntered(benchmark::State& state) {
  Limits w;
  if (!w.at_limits(state)) return;
  history_and_lock(w.dir, static_cast<int>(state.range(0)));
  FrameCounter counter(state);
  for (auto _ : state) {
    ScheduleState st(w.sh);
    st.reload();
    draw_menu(st);
    benchmark::DoNotOptimize(st.activity.damage());
  }
}
BENCHMARK(BM_MenuFirstEntered)->ArgName("history")->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WorkForceScreenOpened(benchmark::State& state) {
  Limits w;
  if (!w.at_limits(state)) return;
  const std::string name = data_file_name(DataFile::kForce, w.sh.defaults, LoaderForm::kCrewset);
  FrameCounter counter(state);
  for (auto _ : state) {
    KeptFile kept = *read_kept_file(w.sh.files(), name);
    std::optional<std::string> workforce = *read_force_file(*kept.bytes, name);
    WorkForceScreen screen(w.st, std::move(kept), std::move(workforce),
                           *w.st.view.crewlist.tasktable, *w.st.view.crewlist.jobtable, "");
    screen.draw();
    benchmark::DoNotOptimize(screen.edit().cost());
  }
}
BENCHMARK(BM_WorkForceScreenOpened)->Unit(benchmark::kMillisecond);

void BM_WorkForceScreenKey(benchmark::State& state) {
  Limits w;
  if (!w.at_limits(state)) return;
  const std::string name = data_file_name(DataFile::kForce, w.sh.defaults, LoaderForm::kCrewset);
  KeptFile kept = *read_kept_file(w.sh.files(), name);
  WorkForceScreen screen(w.st, kept, *read_force_file(*kept.bytes, name),
                         *w.st.view.crewlist.tasktable, *w.st.view.crewlist.jobtable, "");
  screen.draw();
  bool down = true;
  FrameCounter counter(state);
  for (auto _ : state) {
    if (screen.cursor() == 254) down = false;
    if (screen.cursor() == 0) down = true;
    screen.handle(named(down ? KeyEvent::kPageDown : KeyEvent::kPageUp));
    screen.draw();
  }
}
BENCHMARK(BM_WorkForceScreenKey)->Unit(benchmark::kMicrosecond);

void BM_TaskChooserKey(benchmark::State& state) {
  Limits w;
  if (!w.at_limits(state)) return;
  const TaskTable& tasks = *w.st.view.crewlist.tasktable;
  WorkForceEdit edit(*w.st.view.both.workforce, tasks, *w.st.view.crewlist.jobtable);
  TaskChooser chooser(w.sh, edit, tasks.taskcount);
  chooser.draw();
  bool down = true;
  FrameCounter counter(state);
  for (auto _ : state) {
    if (chooser.cursor_task() == 100) down = false;
    if (chooser.cursor_task() == 1) down = true;
    chooser.handle(named(down ? KeyEvent::kDown : KeyEvent::kUp));
    chooser.draw();
  }
}
BENCHMARK(BM_TaskChooserKey)->Unit(benchmark::kMicrosecond);

EmployeeBrowser open_employees(Limits& w) {
  const std::string name = "EMPLFILE.INF";
  KeptFile kept = *read_kept_file(w.sh.files(), name);
  const RecordLayout layout = *RecordLayout::of(*w.st.view.crewset.fieldtable, name);
  EmployeeEdit edit(records_of(*kept.bytes), *w.st.view.crewset.fieldtable, layout,
                    *w.st.view.crewset.jobtable, w.st.view.crewset.jobtable->jobcount);
  return EmployeeBrowser(w.st, std::move(kept), std::move(edit), "");
}

void BM_EmployeeBrowserOpened(benchmark::State& state) {
  Limits w;
  if (!w.at_limits(state)) return;
  FrameCounter counter(state);
  for (auto _ : state) {
    EmployeeBrowser browser = open_employees(w);
    browser.draw();
    benchmark::DoNotOptimize(browser.edit().size());
  }
}
BENCHMARK(BM_EmployeeBrowserOpened)->Unit(benchmark::kMillisecond);

void BM_EmployeeBrowserPage(benchmark::State& state) {
  Limits w;
  if (!w.at_limits(state)) return;
  EmployeeBrowser browser = open_employees(w);
  browser.draw();
  int pages = 0;
  FrameCounter counter(state);
  for (auto _ : state) {
    browser.handle(named(++pages % 28 == 0 ? KeyEvent::kHome : KeyEvent::kPageDown));
    browser.draw();
  }
}
BENCHMARK(BM_EmployeeBrowserPage)->Unit(benchmark::kMicrosecond);

void BM_EmployeeBrowserJumpByName(benchmark::State& state) {
  Limits w;
  if (!w.at_limits(state)) return;
  EmployeeBrowser browser = open_employees(w);
  browser.handle(ScreenKey{'o', {KeyEvent::Kind::kChar, 'o'}});  // name order
  int n = 0;
  FrameCounter counter(state);
  for (auto _ : state) {
    // Names such as "EMPLOYEE 417": the jump goes across the whole list.
    if (!bench_require(state, browser.jump_to("EMPLOYEE " + std::to_string(++n % 500 + 1)),
                       "a name of the list was not found")) {
      break;
    }
    browser.draw();
  }
}
BENCHMARK(BM_EmployeeBrowserJumpByName)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crew
