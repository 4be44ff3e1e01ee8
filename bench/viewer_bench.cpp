// SCHEDULE's viewer at the data model's limits, on the fake renderer. A
// workplace of 100 jobs, 100 tasks, a work force of 255 tasks and 500
// employees:
// - the results opened: the data files loaded as CREWSET loads them, the
//   traced run, the lines of the results made, the viewer made and drawn
//   (the goal: within 5 frames);
// - a key in a viewer of the results followed by the explanations of all
//   500 employees (about 7,000 lines), handled and the screen drawn again:
//   a page down, the next match of a search ("n"), the filter set and taken
//   off again ("&", the text typed), a go to by name ("g") (the goal: within
//   one frame each).
// The counter "frames" is the time in frames of 1/60 second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/bench_guard.h"
#include "explain/explanation.h"
#include "platform/fake/fakes.h"
#include "schedule/results_view.h"
#include "tests/support/limits_workplace.h"

namespace crew {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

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
  Limits() { workplace_at_limits().write_to(dir); }
  TempDir dir;
  FakeDevices fake{dir.path()};
  Shell sh{fake.devices(), ProgramKind::kSchedule};
};

ScreenKey typed(char ch) { return ScreenKey{static_cast<unsigned char>(ch), {}}; }
ScreenKey named(KeyEvent::NoCode k) { return ScreenKey{0, {KeyEvent::Kind::kNoCode, k}}; }

void BM_OpenResults(benchmark::State& state) {
  Limits l;
  std::size_t lines = 0;
  {
    FrameCounter frames(state);
    for (auto _ : state) {
      explain::LoadedWorkplace w(l.sh.files());
      if (!bench_require(state, !w.load() && w.employees().size() == 500,
                         "the workplace is not at the data model's limits")) {
        return;
      }
      const explain::RunOutcome run = w.run(explain::Answers{}, true);
      const ResultLines r = result_lines(w, run);
      Viewer v(l.sh, results_content(l.sh, w, run, r));
      v.draw();
      lines = r.lines.size();
    }
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_OpenResults)->Unit(benchmark::kMillisecond);

// The results and every employee's explanation after them, in one viewer.
struct EverythingLoaded {
  EverythingLoaded() {
    loaded = !w.load();
    if (!loaded) return;
    run = w.run(explain::Answers{}, true);
    r = result_lines(w, run);
    ViewerContent c = results_content(l.sh, w, run, r);
    for (const explain::Employee& e : w.employees()) {
      for (std::string& line : explain::explanation(w, run, e)) {
        c.lines.push_back({std::move(line), 0, "", false});
      }
    }
    count = c.lines.size();
    viewer = std::make_unique<Viewer>(l.sh, std::move(c));
    viewer->draw();
  }
  bool ok(benchmark::State& state) const {
    return bench_require(state, loaded && w.employees().size() == 500 && count > 5000,
                         "the workplace is not at the data model's limits");
  }
  Limits l;
  explain::LoadedWorkplace w{l.sh.files()};
  bool loaded = false;
  explain::RunOutcome run;
  ResultLines r;
  std::size_t count = 0;
  std::unique_ptr<Viewer> viewer;
};

void BM_ViewerKey(benchmark::State& state) {
  EverythingLoaded e;
  if (!e.ok(state)) return;
  Viewer& v = *e.viewer;
  const int which = static_cast<int>(state.range(0));
  if (which == 1) {
    // A search that every explanation's first line matches.
    e.l.fake.keys.type("seniority\r");
    v.handle(typed('/'));
  }
  {
    FrameCounter frames(state);
    for (auto _ : state) {
      switch (which) {
        case 0:
          if (v.cursor_line() + 30 >= e.count) v.go_to_line(0);
          v.handle(named(KeyEvent::kPageDown));
          break;
        case 1:
          v.handle(typed('n'));
          break;
        case 2:
          // On and off: two keys, the text typed between.
          e.l.fake.keys.type("employee 4\r");
          v.handle(typed('&'));
          v.draw();
          v.handle(typed('&'));
          break;
        case 3:
          e.l.fake.keys.type("employee 499\r");
          v.handle(typed('g'));
          break;
      }
      v.draw();
    }
  }
  state.counters["lines"] = static_cast<double>(e.count);
  state.SetLabel(which == 0 ? "PgDn" : which == 1 ? "n" : which == 2 ? "& twice" : "g name");
}
BENCHMARK(BM_ViewerKey)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crew
