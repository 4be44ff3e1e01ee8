// A scheduling run at the data model's limits: 500 employees with full job
// choices and preferences, 100 jobs, a work force of 255 tasks with up to 20
// positions of a job on a shift. Each run counts the positions from the work
// force and assigns every employee, records read from EMPLFILE.INF:
// - headless: no observer;
// - screen: the progress screen, on a renderer that only counts changes and
//   is never due for a frame (the screen composed at the end of the run);
// - pty: the progress screen on the real terminal renderer over a
//   pseudo-terminal, after the user's key (the first change starts the frame
//   interval, and the run is over before it is) and with the showing of the
//   next key wait, each run beside a headless one
//   under the same conditions: the pty's time against the headless time,
//   which is its floor, and the bytes and time of its frames;
// - pty on a slow machine: a frame falls due every 25 employees; the bytes
//   of each progress frame against the text that changed since the frame
//   before;
// and the assignment library call alone on records held in memory.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_guard.h"
#include "bench/limits_rig.h"
#include "bench/pty_frames.h"

namespace crew {
namespace {

void report(benchmark::State& state, const LimitsRig& rig) {
  state.counters["positions"] = rig.st.run.tables.totalopen;
  state.counters["filled"] = rig.st.run.tables.filledcount;
}

void BM_SchedulingRunHeadless(benchmark::State& state) {
  FakeRenderer renderer;
  LimitsRig rig(renderer);
  if (!bench_require(state, rig.ok, "CREWSET does not start at the limits")) return;
  for (auto _ : state) rig.run(nullptr);
  report(state, rig);
}
BENCHMARK(BM_SchedulingRunHeadless)->Unit(benchmark::kMicrosecond);

// Counts the changes it hears of and is never due for a frame: the progress
// screen's own cost, composed once at the end of each run.
class CountingRenderer : public Renderer {
 public:
  void changed(const Screen&) override { ++changes; }
  void show(const Screen&, bool) override {}
  bool frame_due() override { return false; }
  int changes = 0;
};

void BM_SchedulingRunScreen(benchmark::State& state) {
  CountingRenderer renderer;
  LimitsRig rig(renderer);
  if (!bench_require(state, rig.ok, "CREWSET does not start at the limits")) return;
  ProgressScreen progress(rig.sh);
  const int before = renderer.changes;
  for (auto _ : state) rig.run(&progress);
  report(state, rig);
  state.counters["screen_changes_per_run"] =
      static_cast<double>(renderer.changes - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SchedulingRunScreen)->Unit(benchmark::kMicrosecond);

// The screen before a run: the last of the run's questions.
void show_last_question(Console& console) {
  console.clear();
  console.locate(7, 27);
  console.write("DO YOU WANT A PRINTOUT TOO (Y/N) ?");
  console.show();
}

void BM_SchedulingRunPty(benchmark::State& state) {
  PtyTerminal t;
  LimitsRig rig(t.terminal.renderer());
  if (!bench_require(state, rig.ok, "CREWSET does not start at the limits")) return;
  ProgressScreen progress(rig.sh);
  rig.fake.console.show();
  t.pty.take_output();
  std::size_t bytes = 0;
  for (auto _ : state) {
    rig.run(&progress);
    rig.fake.console.show();  // the key wait of the result listing
    state.PauseTiming();
    bytes += t.pty.take_output(5).size();
    state.ResumeTiming();
  }
  report(state, rig);
  state.counters["bytes_per_run"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SchedulingRunPty)->Unit(benchmark::kMicrosecond);

// Runs in threes, back to back: headless, the progress screen on a renderer
// that only counts changes, and the progress screen on the pseudo-terminal
// (with the question before it shown, so that its key wait sends the
// progress screen). The pty's time against its floor, the headless time, and
// against the screen model's own cost.
void BM_SchedulingRunPtyVsHeadless(benchmark::State& state) {
  PtyTerminal t;
  LimitsRig rig(t.terminal.renderer());
  FakeRenderer fake_renderer;
  LimitsRig headless(fake_renderer);
  CountingRenderer counting_renderer;
  LimitsRig screen(counting_renderer);
  if (!bench_require(state, rig.ok && headless.ok && screen.ok,
                     "CREWSET does not start at the limits")) {
    return;
  }
  ProgressScreen progress(rig.sh);
  ProgressScreen screen_progress(screen.sh);
  using Clock = std::chrono::steady_clock;
  auto us_since = [](Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  };
  std::vector<double> pty_us;
  std::vector<double> headless_us;
  std::vector<double> screen_us;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    headless.run(nullptr);
    headless_us.push_back(us_since(start));
    start = Clock::now();
    screen.run(&screen_progress);
    screen.fake.console.show();
    screen_us.push_back(us_since(start));
    show_last_question(rig.fake.console);
    start = Clock::now();
    rig.run(&progress);
    rig.fake.console.show();
    pty_us.push_back(us_since(start));
    state.SetIterationTime(pty_us.back() / 1e6);
  }
  report(state, rig);
  state.counters["pty_us"] = median(pty_us);
  state.counters["headless_us"] = median(headless_us);
  state.counters["screen_us"] = median(screen_us);
  state.counters["pty_vs_headless"] = median(pty_us) / median(headless_us);
  state.counters["pty_vs_screen"] = median(pty_us) / median(screen_us);
}
BENCHMARK(BM_SchedulingRunPtyVsHeadless)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Runs after the user's key, as the user has them: the first change starts
// the frame interval, the progress screen is drawn at the key wait after the
// run (a run faster than a frame is one frame); each beside a headless run
// after the same wait.
void BM_SchedulingRunPtyFrames(benchmark::State& state) {
  PtyTerminal t;
  FrameMeter meter(t.terminal.renderer(), t.pty);
  LimitsRig rig(meter);
  FakeRenderer fake_renderer;
  LimitsRig headless(fake_renderer);
  if (!bench_require(state, rig.ok && headless.ok, "CREWSET does not start at the limits")) return;
  ProgressScreen progress(rig.sh);
  using Clock = std::chrono::steady_clock;
  std::vector<double> pty_us;
  std::vector<double> headless_us;
  std::vector<double> first_bytes;
  std::vector<double> first_us;
  std::vector<double> later_bytes;
  std::vector<double> later_us;
  std::size_t bytes = 0;
  std::size_t frames = 0;
  for (auto _ : state) {
    std::this_thread::sleep_for(NcursesRenderer::kFrameInterval);
    Clock::time_point start = Clock::now();
    headless.run(nullptr);
    headless_us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());

    show_last_question(rig.fake.console);
    meter.let_frame_fall_due();  // the user's key
    meter.restart();
    start = Clock::now();
    rig.run(&progress);
    rig.fake.console.show();
    const double us =
        std::chrono::duration<double, std::micro>(Clock::now() - start - meter.left_out()).count();
    pty_us.push_back(us);
    state.SetIterationTime(us / 1e6);
    for (std::size_t f = 0; f < meter.frames().size(); ++f) {
      const SentFrame& frame = meter.frames()[f];
      bytes += frame.bytes.size();
      (f == 0 ? first_bytes : later_bytes).push_back(static_cast<double>(frame.bytes.size()));
      (f == 0 ? first_us : later_us).push_back(frame.us);
      if (!frame.bytes.empty()) ++frames;  // the frames that reached the terminal
    }
  }
  report(state, rig);
  const auto runs = static_cast<double>(state.iterations());
  state.counters["pty_us"] = median(pty_us);
  state.counters["headless_us"] = median(headless_us);
  state.counters["pty_vs_headless"] = median(pty_us) / median(headless_us);
  state.counters["bytes_per_run"] = static_cast<double>(bytes) / runs;
  state.counters["frames_per_run"] = static_cast<double>(frames) / runs;
  state.counters["first_paint_bytes"] = median(first_bytes);
  state.counters["first_paint_us"] = median(first_us);
  state.counters["later_frame_bytes"] = median(later_bytes);
  state.counters["later_frame_us"] = median(later_us);
}
BENCHMARK(BM_SchedulingRunPtyFrames)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMicrosecond);

// The progress screen as a slow machine shows it: a frame falls due every
// kEmployeesPerFrame employees taken up.
class SlowProgress : public ProgressScreen {
 public:
  static constexpr int kEmployeesPerFrame = 25;
  SlowProgress(Shell& sh, FrameMeter& meter) : ProgressScreen(sh), meter_(meter) {}
  void taken_up(std::int16_t e, const EmployeeRecord& r, const Route& route) override {
    if (++taken_ % kEmployeesPerFrame == 0) meter_.let_frame_fall_due();
    ProgressScreen::taken_up(e, r, route);
  }

 private:
  FrameMeter& meter_;
  int taken_ = 0;
};

void BM_SchedulingRunPtyProgressFrames(benchmark::State& state) {
  PtyTerminal t;
  FrameMeter meter(t.terminal.renderer(), t.pty);
  LimitsRig rig(meter);
  if (!bench_require(state, rig.ok, "CREWSET does not start at the limits")) return;
  SlowProgress progress(rig.sh, meter);
  std::vector<double> frame_bytes;
  std::vector<double> frame_text;
  std::vector<double> frame_us;
  for (auto _ : state) {
    show_last_question(rig.fake.console);
    meter.let_frame_fall_due();
    meter.restart();
    const auto start = std::chrono::steady_clock::now();
    rig.run(&progress);
    rig.fake.console.show();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start - meter.left_out())
            .count());
    // The frames between the first paint and the showing at the end.
    for (std::size_t f = 1; f + 1 < meter.frames().size(); ++f) {
      const SentFrame& frame = meter.frames()[f];
      frame_bytes.push_back(static_cast<double>(frame.bytes.size()));
      frame_text.push_back(static_cast<double>(text_bytes(frame.before, frame.after)));
      frame_us.push_back(frame.us);
    }
  }
  state.counters["progress_frames"] =
      static_cast<double>(frame_bytes.size()) / static_cast<double>(state.iterations());
  state.counters["bytes_per_frame"] = median(frame_bytes);
  state.counters["text_bytes_per_frame"] = median(frame_text);
  state.counters["us_per_frame"] = median(frame_us);
}
BENCHMARK(BM_SchedulingRunPtyProgressFrames)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

// The library call alone: records in memory, the counted tables given.
void BM_RunAssignmentInMemory(benchmark::State& state) {
  FakeRenderer renderer;
  LimitsRig rig(renderer);
  if (!bench_require(state, rig.ok, "CREWSET does not start at the limits")) return;
  count_positions(rig.st.run.tables, rig.st.data.workforce, rig.st.data.tasktable,
                  rig.st.data.emplcount);
  std::vector<EmployeeRecord> records;
  for (int n = 1; n <= rig.st.data.emplcount; ++n) records.push_back(rig.st.data.emplfile->read(n));
  const int count = static_cast<int>(rig.st.data.emplcount);
  const AssignmentInput input{
      .positions = rig.st.run.tables,
      .emplorder = rig.st.data.emplorder.first(count),
      .joborder = rig.st.data.joborder.first(rig.st.data.jobtable.jobcount),
      .read_record = [&records](std::int16_t n) -> const EmployeeRecord& {
        return records[static_cast<std::size_t>(n - 1)];
      },
  };
  std::int16_t filled = 0;
  for (auto _ : state) {
    AssignmentResult result = run_assignment(input, true, true, nullptr);
    filled = result.tables.filledcount;
    benchmark::DoNotOptimize(result);
  }
  state.counters["filled"] = filled;
}
BENCHMARK(BM_RunAssignmentInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crew
