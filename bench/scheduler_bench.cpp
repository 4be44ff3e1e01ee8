// A scheduling run at the data model's limits: 500 employees with full job
// choices and preferences, 100 jobs, a work force of 255 tasks with up to 20
// positions of a job on a shift. Each run counts the positions from the work
// force and assigns every employee, records read from EMPLFILE.INF:
// - headless: no observer;
// - screen: the progress screen, on a renderer that only counts changes;
// - pty: the progress screen on the real terminal renderer over a
//   pseudo-terminal, with the showing of the next key wait;
// and the assignment library call alone on records held in memory.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_guard.h"
#include "crewset/crewset_startup.h"
#include "crewset/scheduling_run.h"
#include "data/work_force.h"
#include "platform/fake/fakes.h"
#include "platform/terminal/pseudo_terminal.h"
#include "platform/terminal/terminal.h"
#include "scheduler/crewset_state.h"
#include "scheduler/position_count.h"
#include "scheduler/progress_screen.h"
#include "shell/data_routines.h"
#include "shell/startup.h"
#include "tests/support/workplace_files.h"

namespace crew {
namespace {

std::string two_digits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// Task t (1..100) is on shift (t - 1) % 4 + 1 and asks for persons of up to
// four jobs, one from each quarter of jobs 4 to 99, so that no two tasks share
// a job on a shift. Tasks 1 to 55 occur three times in the work force with 6
// persons a job (18 positions), tasks 56 to 100 twice with 10 (20 positions).
WorkplaceFiles workplace_at_limits() {
  WorkplaceFiles w;
  for (int j = 1; j <= 100; ++j) {
    const int cents = 425 + (j * 37) % 2000;
    w.jobs.push_back(
        {"Job " + std::to_string(j), std::to_string(cents / 100) + "." + two_digits(cents % 100)});
  }
  for (int t = 1; t <= 100; ++t) {
    const std::string persons = t <= 55 ? "06" : "10";
    std::string code;
    for (int g = 0; g < 4; ++g) {
      const int j = 4 + (t - 1) / 4 + 25 * g;
      if (j <= 99) code += persons + two_digits(j);  // a code's job numbers have two digits
    }
    w.staffingcodes.push_back(code + std::to_string((t - 1) % 4 + 1));
  }
  for (int round = 0; round < 3; ++round) {
    for (int t = 1; t <= 100 && w.workforce.size() < 255; ++t) {
      if (round < 2 || t <= 55) w.workforce.push_back(t);
    }
  }
  std::uint32_t x = 2024;
  auto next = [&x](int n) {
    x = x * 1103515245u + 12345u;
    return static_cast<int>((x >> 16) % static_cast<std::uint32_t>(n));
  };
  for (int e = 1; e <= 500; ++e) {
    TestEmployee m;
    m.name = "EMPLOYEE " + std::to_string(e);
    m.seniority = std::to_string(next(900) + 1);
    m.prefjob = std::to_string(next(98) + 3);  // 3 to 100: some reserved
    const char* orders[] = {"1234", "4321", "2413", "3142", "1324", "4231"};
    m.prefshifts = orders[next(6)];
    for (int c = 0; c < 20; ++c) m.jobchoices.push_back(next(97) + 4);
    w.employees.push_back(m);
  }
  return w;
}

// CREWSET started on a workplace at the limits, on the given renderer.
struct LimitsRig {
  explicit LimitsRig(Renderer& renderer) {
    fake.use(renderer);
    workplace_at_limits().write_to(dir);
    bind_data_routines(sh, st.data);
    crewset_shell_startup(sh);
    ok = !crewset_startup(st) && !workforce_fit_fault(st.data.workforce, st.data.tasktable) &&
         st.data.emplcount == 500;
    st.permfirst = true;  // both priorities: the longest routes
    st.shiftfirst = true;
  }

  // One run after the questions: the counting, the progress screen when
  // `progress` is given, and the assignment.
  void run(ProgressScreen* progress) {
    count_positions(st.tables, st.data.workforce, st.data.tasktable, st.data.emplcount);
    if (progress) progress->draw(st.tables.totalopen);
    assign_employees(st, progress);
  }

  TempDir dir;
  FakeDevices fake{dir.path()};
  Shell sh{fake.devices(), ProgramKind::kCrewset};
  CrewsetState st{sh};
  bool ok = false;  // CREWSET started on the workplace at its limits
};

void report(benchmark::State& state, const LimitsRig& rig) {
  state.counters["positions"] = rig.st.tables.totalopen;
  state.counters["filled"] = rig.st.tables.filledcount;
}

void BM_SchedulingRunHeadless(benchmark::State& state) {
  FakeRenderer renderer;
  LimitsRig rig(renderer);
  if (!bench_require(state, rig.ok, "CREWSET does not start at the limits")) return;
  for (auto _ : state) rig.run(nullptr);
  report(state, rig);
}
BENCHMARK(BM_SchedulingRunHeadless)->Unit(benchmark::kMicrosecond);

void BM_SchedulingRunScreen(benchmark::State& state) {
  FakeRenderer renderer;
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

void BM_SchedulingRunPty(benchmark::State& state) {
  ::setenv("LC_ALL", "C.UTF-8", 1);
  PseudoTerminal pty;
  Terminal terminal(TerminalOptions{pty.terminal_fd(), pty.terminal_fd(), "xterm-256color"});
  LimitsRig rig(terminal.renderer());
  if (!bench_require(state, rig.ok, "CREWSET does not start at the limits")) return;
  ProgressScreen progress(rig.sh);
  rig.fake.console.show();
  pty.take_output();
  std::size_t bytes = 0;
  for (auto _ : state) {
    rig.run(&progress);
    rig.fake.console.show();  // the key wait of the result listing
    state.PauseTiming();
    bytes += pty.take_output(5).size();
    state.ResumeTiming();
  }
  report(state, rig);
  state.counters["bytes_per_run"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SchedulingRunPty)->Unit(benchmark::kMicrosecond);

// The library call alone: records in memory, the counted tables given.
void BM_RunAssignmentInMemory(benchmark::State& state) {
  FakeRenderer renderer;
  LimitsRig rig(renderer);
  if (!bench_require(state, rig.ok, "CREWSET does not start at the limits")) return;
  count_positions(rig.st.tables, rig.st.data.workforce, rig.st.data.tasktable,
                  rig.st.data.emplcount);
  std::vector<EmployeeRecord> records;
  for (int n = 1; n <= rig.st.data.emplcount; ++n) records.push_back(rig.st.data.emplfile->read(n));
  const int count = static_cast<int>(rig.st.data.emplcount);
  const AssignmentInput input{
      .positions = rig.st.tables,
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
