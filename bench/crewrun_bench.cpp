// crewrun at the data model's limits (500 employees with 20 job choices each,
// 100 jobs): one scheduling run without a trace, one with its trace, the four
// runs of --compare with their traces and the comparison written, and the
// whole --compare command from reading the files on; the placements of the
// plain run and the page (--format html, every explanation and vacancy)
// written from a traced run, and both commands whole. Argument 0: a work
// force of 255 tasks, with positions for nearly everyone; 1: a work force of
// eight tasks, so that most employees try every job of their route and the
// trace is at its largest. Counters: the bytes the traces hold, the tries
// recorded, the bytes written (the page must stay within 500 KB: the guard of
// BM_PageWritten fails beyond; bench/page_in_browser.sh times Chromium on it).
// And --changes against the last posting beside the plain run of the same
// data, each whole (at most twice the plain run's time).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

#include "bench/bench_guard.h"
#include "crewrun/crewrun.h"
#include "explain/comparison.h"
#include "explain/html_page.h"
#include "explain/loaded_workplace.h"
#include "explain/placements.h"
#include "platform/fake/fakes.h"
#include "save/history_record.h"
#include "tests/support/limits_workplace.h"

namespace crew::crewrun {

using namespace crew::explain;
namespace {

struct Limits {
  explicit Limits(bool scarce) {
    WorkplaceFiles w = workplace_at_limits();
    if (scarce) w.workforce = {1, 2, 3, 4, 5, 6, 7, 8};
    w.write_to(dir);
    loaded = !workplace.load();
  }
  TempDir dir;
  FakeFiles files{dir.path()};
  LoadedWorkplace workplace{files};
  bool loaded = false;
};

Limits& limits(const benchmark::State& state) {
  static Limits full(false);
  static Limits scarce(true);
  return state.range(0) == 0 ? full : scarce;
}

std::size_t tries(const Trace& t) {
  std::size_t n = 0;
  for (const EmployeeTrace& e : t.employees()) n += e.end - e.first;
  return n;
}

void BM_OneRunWithoutTrace(benchmark::State& state) {
  if (!bench_require(state, limits(state).loaded, "the workplace at the limits does not load")) {
    return;
  }
  LoadedWorkplace& w = limits(state).workplace;
  int filled = 0;
  for (auto _ : state) {
    RunOutcome run = w.run(Answers{true, true}, false);
    filled = run.result.tables.filledcount;
    benchmark::DoNotOptimize(run);
  }
  state.counters["filled"] = filled;
}
BENCHMARK(BM_OneRunWithoutTrace)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OneRunWithTrace(benchmark::State& state) {
  if (!bench_require(state, limits(state).loaded, "the workplace at the limits does not load")) {
    return;
  }
  LoadedWorkplace& w = limits(state).workplace;
  std::size_t bytes = 0;
  std::size_t n = 0;
  for (auto _ : state) {
    RunOutcome run = w.run(Answers{true, true}, true);
    bytes = run.trace->memory_bytes();
    n = tries(*run.trace);
    benchmark::DoNotOptimize(run);
  }
  state.counters["trace_bytes"] = static_cast<double>(bytes);
  state.counters["tries"] = static_cast<double>(n);
}
BENCHMARK(BM_OneRunWithTrace)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The four runs of --compare without traces: what the traces and the
// comparison add to.
void BM_FourRunsWithoutTrace(benchmark::State& state) {
  if (!bench_require(state, limits(state).loaded, "the workplace at the limits does not load")) {
    return;
  }
  LoadedWorkplace& w = limits(state).workplace;
  for (auto _ : state) {
    for (const Answers& a : all_answers()) {
      RunOutcome run = w.run(a, false);
      benchmark::DoNotOptimize(run);
    }
  }
}
BENCHMARK(BM_FourRunsWithoutTrace)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The four runs of --compare with their traces, and the comparison written.
void BM_CompareFourTracedRuns(benchmark::State& state) {
  if (!bench_require(state, limits(state).loaded, "the workplace at the limits does not load")) {
    return;
  }
  LoadedWorkplace& w = limits(state).workplace;
  std::size_t bytes = 0;
  std::size_t written = 0;
  for (auto _ : state) {
    std::vector<RunOutcome> runs;
    for (const Answers& a : all_answers()) runs.push_back(w.run(a, true));
    std::ostringstream out;
    write_comparison(out, w, runs, Format::kText);
    bytes = 0;
    for (const RunOutcome& r : runs) bytes += r.trace->memory_bytes();
    written = out.str().size();
    benchmark::DoNotOptimize(written);
  }
  state.counters["trace_bytes"] = static_cast<double>(bytes);
  state.counters["output_bytes"] = static_cast<double>(written);
}
BENCHMARK(BM_CompareFourTracedRuns)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// `crewrun --compare` as a whole: the six files read and loaded as CREWSET
// loads them, the four runs, the comparison.
void BM_CompareCommand(benchmark::State& state) {
  Limits& l = limits(state);
  if (!bench_require(state, l.loaded, "the workplace at the limits does not load")) return;
  FakeClock clock;
  FakePrinter printer;
  const CrewrunContext context{l.files, clock, [&printer]() -> PrinterSink& { return printer; },
                               l.dir.path(), l.dir.path()};
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    if (!bench_require(state, crewrun_main({"--compare"}, context, out, err) == kExitOk,
                       "crewrun --compare failed: " + err.str())) {
      break;
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_CompareCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The plain run's report, the placements with the vacancies and totals, from
// a traced run: what the page is measured against.
void BM_PlacementsWritten(benchmark::State& state) {
  LoadedWorkplace& w = limits(state).workplace;
  std::size_t written = 0;
  for (auto _ : state) {
    const RunOutcome run = w.run(Answers{true, true}, true);
    std::ostringstream out;
    write_placements(out, w, run, Format::kText);
    written = out.str().size();
    benchmark::DoNotOptimize(written);
  }
  state.counters["output_bytes"] = static_cast<double>(written);
}
BENCHMARK(BM_PlacementsWritten)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The page of the same run: every placement, vacancy and explanation, within
// 500 KB so that it opens at once on a phone.
constexpr std::size_t kPageGoal = 500'000;
void BM_PageWritten(benchmark::State& state) {
  LoadedWorkplace& w = limits(state).workplace;
  std::size_t written = 0;
  const DateTime when{1987, 3, 7, 14, 5, 33};
  for (auto _ : state) {
    const RunOutcome run = w.run(Answers{true, true}, true);
    const std::string page = html_page(w, run, when, "/srv/limits");
    written = page.size();
    benchmark::DoNotOptimize(written);
  }
  bench_require(state, written <= kPageGoal,
                "the page is " + std::to_string(written) + " bytes, over its goal of 500 KB");
  state.counters["page_bytes"] = static_cast<double>(written);
}
BENCHMARK(BM_PageWritten)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// `crewrun --permanent-first y --shift-first y`, and the same with
// `--format html`, as a whole: the files read and loaded, the run, the
// report written.
void BM_Command(benchmark::State& state, bool page) {
  Limits& l = limits(state);
  FakeClock clock;
  FakePrinter printer;
  const CrewrunContext context{l.files, clock, [&printer]() -> PrinterSink& { return printer; },
                               l.dir.path(), l.dir.path()};
  std::vector<std::string> args{"--permanent-first", "y", "--shift-first", "y"};
  if (page) args.insert(args.end(), {"--format", "html"});
  std::size_t written = 0;
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    if (crewrun_main(args, context, out, err) != kExitOk) std::abort();
    written = out.str().size();
    benchmark::DoNotOptimize(written);
  }
  state.counters["output_bytes"] = static_cast<double>(written);
}
void BM_PlainRunCommand(benchmark::State& state) { BM_Command(state, false); }
void BM_PageCommand(benchmark::State& state) { BM_Command(state, true); }
BENCHMARK(BM_PlainRunCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// `crewrun --changes` and the plain run, both whole, in turn on the same
// workplace at the limits: posted once, then its work force one task
// shorter (and the edit recorded), so that the changes have something to
// tell. Counters: the time of each, in milliseconds, and the ratio, whose
// goal is 2 (the guard fails beyond 3).
void BM_ChangesBesidePlainRun(benchmark::State& state) {
  WorkplaceFiles files = workplace_at_limits();
  if (state.range(0) == 1) files.workforce = {1, 2, 3, 4, 5, 6, 7, 8};
  TempDir dir;
  files.write_to(dir);
  FakeFiles fs{dir.path()};
  FakeClock clock;
  FakePrinter printer;
  const CrewrunContext context{fs, clock, [&printer]() -> PrinterSink& { return printer; },
                               dir.path(), dir.path()};
  const std::vector<std::string> plain{"--permanent-first", "y", "--shift-first", "y"};
  std::vector<std::string> post = plain;
  post.push_back("--post");
  {
    std::ostringstream out;
    std::ostringstream err;
    if (!bench_require(state, crewrun_main(post, context, out, err) == kExitOk,
                       "crewrun --post failed: " + err.str())) {
      return;
    }
  }
  files.workforce.pop_back();
  files.write_to(dir);
  if (!bench_require(state, static_cast<bool>(record_outside_changes(fs, "EMPLFILE.INF")),
                     "the edit could not be recorded")) {
    return;
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration plain_time{};
  Clock::duration changes_time{};
  std::size_t written = 0;
  for (auto _ : state) {
    for (int which = 0; which < 2; ++which) {
      std::ostringstream out;
      std::ostringstream err;
      const Clock::time_point start = Clock::now();
      const int status = crewrun_main(which == 0 ? plain : std::vector<std::string>{"--changes"},
                                      context, out, err);
      (which == 0 ? plain_time : changes_time) += Clock::now() - start;
      if (!bench_require(state, status == kExitOk, "crewrun failed: " + err.str())) return;
      if (which == 1) written = out.str().size();
      benchmark::DoNotOptimize(out);
    }
  }
  const double n = static_cast<double>(state.iterations());
  const double plain_ms = std::chrono::duration<double, std::milli>(plain_time).count() / n;
  const double changes_ms = std::chrono::duration<double, std::milli>(changes_time).count() / n;
  state.counters["plain_ms"] = plain_ms;
  state.counters["changes_ms"] = changes_ms;
  state.counters["ratio"] = changes_ms / plain_ms;
  state.counters["output_bytes"] = static_cast<double>(written);
  // The goal is twice the plain run; beyond three times is a step back.
  bench_require(state, changes_ms <= 3 * plain_ms,
                "--changes costs more than three times the plain run");
}
BENCHMARK(BM_ChangesBesidePlainRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crew::crewrun
