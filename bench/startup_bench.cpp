// The programs and tools as processes, on the workplace at the data model's
// limits. For each screen program: the time from its start to its first
// frame on a pseudo-terminal (the last byte before the screen stays quiet,
// at its first key wait), beside the floor, a bare `tput clear` on the same
// terminal; and its peak memory. For each tool: the time of a whole run, its
// peak memory and the bytes it writes; crewrun's plain report in instructions
// (under valgrind's callgrind, where it is installed).
//
// With CREW_BENCH_BEFORE naming the folder of another build (one whose bin/
// holds its programs, such as the build of an earlier commit), the figures
// that compare two starts and crewrun's instructions are taken for that build
// as well, in turns with this one's, so that both meet the same machine.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_guard.h"
#include "platform/fake/fakes.h"
#include "platform/terminal/pseudo_terminal.h"
#include "tests/support/limits_workplace.h"

extern char** environ;

namespace crew {
namespace {

using Steady = std::chrono::steady_clock;

// How long the screen stays quiet before the program is taken to wait for a key.
constexpr auto kQuiet = std::chrono::milliseconds(150);

const TempDir& workplace() {
  static const TempDir dir;
  static const bool written = [] {
    workplace_at_limits().write_to(dir);
    return true;
  }();
  (void)written;
  return dir;
}

// The programs of one build: this one's, or the one CREW_BENCH_BEFORE names.
struct Build {
  std::string crewset = CREW_CREWSET_PROGRAM;
  std::string schedule = CREW_SCHEDULE_PROGRAM;
  std::string crewrun = CREW_CREWRUN_PROGRAM;
};

// The build CREW_BENCH_BEFORE names, or nullptr.
const Build* before_build() {
  static const std::optional<Build> before = []() -> std::optional<Build> {
    const char* dir = std::getenv("CREW_BENCH_BEFORE");
    if (dir == nullptr || *dir == '\0') return std::nullopt;
    const std::string bin = std::string(dir) + "/bin/";
    return Build{bin + "crewset", bin + "schedule", bin + "crewrun"};
  }();
  return before ? &*before : nullptr;
}

struct Ended {
  bool started = false;
  double seconds = 0;      // to the first frame, or to the end
  long peak_kb = 0;        // the peak resident memory
  double cpu_seconds = 0;  // user and system time of the process
  int status = -1;
};

std::vector<char*> c_strings(std::vector<std::string>& words) {
  std::vector<char*> out;
  for (std::string& w : words) out.push_back(w.data());
  out.push_back(nullptr);
  return out;
}

// Starts `argv` in the workplace with its standard streams on `in_out` (a
// terminal, or -1 for /dev/null, its standard output then into `out` when
// one is named), with CREW_SOUND set to `sound`.
pid_t start(std::vector<std::string> argv, int in_out, const std::string& sound = "off",
            const std::string& out = "") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, workplace().path().c_str());
  for (int fd : {0, 1, 2}) {
    if (in_out >= 0) {
      posix_spawn_file_actions_adddup2(&actions, in_out, fd);
    } else if (fd == 1 && !out.empty()) {
      posix_spawn_file_actions_addopen(&actions, fd, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0600);
    } else {
      posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    }
  }
  std::vector<std::string> env = {"TERM=xterm-256color", "LC_ALL=C.UTF-8", "CREW_SOUND=" + sound,
                                  "PATH=/usr/bin:/bin", "CREW_PRINTER=/dev/null"};
  pid_t pid = -1;
  const int err = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, c_strings(argv).data(),
                              c_strings(env).data());
  posix_spawn_file_actions_destroy(&actions);
  return err == 0 ? pid : -1;
}

Ended reap(pid_t pid, Ended e) {
  rusage usage{};
  int status = 0;
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  e.peak_kb = usage.ru_maxrss;
  e.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return e;
}

// A screen program to its first frame, then ended with SIGTERM.
Ended first_frame(const std::string& program, const std::string& sound = "off") {
  PseudoTerminal pty;
  Ended e;
  const Steady::time_point began = Steady::now();
  const pid_t pid = start({program}, pty.terminal_fd(), sound);
  if (pid < 0) return e;
  e.started = true;
  std::size_t seen = 0;
  Steady::time_point last = began;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    const std::size_t now = pty.bytes_sent();
    const Steady::time_point t = Steady::now();
    if (now != seen) {
      seen = now;
      last = t;
    } else if (seen > 0 && t - last > kQuiet) {
      break;
    } else if (t - began > std::chrono::seconds(10)) {
      break;
    }
  }
  e.seconds = std::chrono::duration<double>(last - began).count();
  ::kill(pid, SIGTERM);
  return reap(pid, e);
}

// A command to its end, its output on the terminal, into `out` or thrown away.
Ended whole_run(const std::vector<std::string>& argv, bool on_terminal,
                const std::string& out = "") {
  PseudoTerminal pty;
  Ended e;
  const Steady::time_point began = Steady::now();
  const pid_t pid = start(argv, on_terminal ? pty.terminal_fd() : -1, "off", out);
  if (pid < 0) return e;
  e.started = true;
  e = reap(pid, e);
  e.seconds = std::chrono::duration<double>(Steady::now() - began).count();
  return e;
}

double floor_seconds() {
  static const double floor = [] {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
      const Ended e = whole_run({"/usr/bin/tput", "clear"}, true);
      if (!e.started || e.status != 0) return 0.0;  // no tput here: no floor
      best = std::min(best, e.seconds);
    }
    return best;
  }();
  return floor;
}

void BM_FirstFrame(benchmark::State& state, const std::string& program) {
  double cpu = 0;
  double total = 0;
  long peak = 0;
  int runs = 0;
  for (auto _ : state) {
    const Ended e = first_frame(program);
    if (!bench_require(state, e.started && e.seconds > 0, "the program did not start")) return;
    state.SetIterationTime(e.seconds);
    total += e.seconds;
    cpu += e.cpu_seconds;
    peak = std::max(peak, e.peak_kb);
    ++runs;
  }
  const double mean = total / runs;
  state.counters["cpu_ms"] = cpu / runs * 1000;
  state.counters["first_frame_ms"] = mean * 1000;
  if (floor_seconds() > 0) {
    state.counters["floor_ms"] = floor_seconds() * 1000;  // tput clear
    state.counters["x_floor"] = mean / floor_seconds();
  }
  state.counters["peak_kb"] = static_cast<double>(peak);
}
BENCHMARK_CAPTURE(BM_FirstFrame, crewset, CREW_CREWSET_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_FirstFrame, crewlist, CREW_CREWLIST_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_FirstFrame, schedule, CREW_SCHEDULE_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Two starts to the first frame, taken in turns so that both meet the same
// machine: the median of each, and the second's against the first's.
struct SideBySide {
  std::vector<double> first, second;
};
void report_side_by_side(benchmark::State& state, const SideBySide& s, const char* first,
                         const char* second, const char* ratio = "ratio") {
  auto median_of = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double a = median_of(s.first);
  const double b = median_of(s.second);
  state.counters[std::string(first) + "_ms"] = a * 1000;
  state.counters[std::string(second) + "_ms"] = b * 1000;
  state.counters[ratio] = a > 0 ? b / a : 0;
}

// SCHEDULE's start to its first frame beside CREWSET's (the goal: at most
// 1.2 times), on the same workplace, in turns; the build before's too.
void BM_ScheduleBesideCrewset(benchmark::State& state) {
  SideBySide s, before;
  const Build now;
  for (auto _ : state) {
    for (const auto& [build, pair] : {std::pair{&now, &s}, std::pair{before_build(), &before}}) {
      if (build == nullptr) continue;
      const Ended crewset = first_frame(build->crewset);
      const Ended schedule = first_frame(build->schedule);
      if (!bench_require(state, crewset.started && schedule.started, "a program did not start")) {
        return;
      }
      pair->first.push_back(crewset.seconds);
      pair->second.push_back(schedule.seconds);
      if (build == &now) state.SetIterationTime(schedule.seconds);
    }
  }
  report_side_by_side(state, s, "crewset", "schedule");
  if (before_build())
    report_side_by_side(state, before, "before_crewset", "before_schedule", "before_ratio");
}
BENCHMARK(BM_ScheduleBesideCrewset)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

// CREWSET's start to its first frame with CREW_SOUND=auto beside the bell
// only (the goal: at most 1.05 times): the sound system does nothing before
// the first tone, and the workplace's first frame sounds none.
void BM_SoundAutoBesideBell(benchmark::State& state) {
  SideBySide s, before;
  const Build now;
  for (auto _ : state) {
    for (const auto& [build, pair] : {std::pair{&now, &s}, std::pair{before_build(), &before}}) {
      if (build == nullptr) continue;
      const Ended bell = first_frame(build->crewset, "bell");
      const Ended automatic = first_frame(build->crewset, "auto");
      if (!bench_require(state, bell.started && automatic.started, "CREWSET did not start")) {
        return;
      }
      pair->first.push_back(bell.seconds);
      pair->second.push_back(automatic.seconds);
      if (build == &now) state.SetIterationTime(automatic.seconds);
    }
  }
  report_side_by_side(state, s, "bell", "auto");
  if (before_build())
    report_side_by_side(state, before, "before_bell", "before_auto", "before_ratio");
}
BENCHMARK(BM_SoundAutoBesideBell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

// The size of the named file; 0 when there is none.
double file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? static_cast<double>(in.tellg()) : 0.0;
}

void BM_ToolRun(benchmark::State& state, std::vector<std::string> argv) {
  double total = 0;
  long peak = 0;
  int runs = 0;
  for (std::string& a : argv) {
    if (a.starts_with("DIR")) a = workplace().path() + a.substr(3);
  }
  const TempDir out_dir;
  const std::string out = out_dir.path() + "/out";
  for (auto _ : state) {
    const Ended e = whole_run(argv, false, out);
    if (!bench_require(state, e.started && e.status >= 0, "the tool did not run")) return;
    state.SetIterationTime(e.seconds);
    total += e.seconds;
    peak = std::max(peak, e.peak_kb);
    ++runs;
  }
  state.counters["run_ms"] = total / runs * 1000;
  state.counters["peak_kb"] = static_cast<double>(peak);
  state.counters["out_bytes"] = file_bytes(out);
}
BENCHMARK_CAPTURE(BM_ToolRun, crewdata_check,
                  std::vector<std::string>{CREW_CREWDATA_PROGRAM, "check", "DIR"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ToolRun, crewrun_placements,
                  std::vector<std::string>{CREW_CREWRUN_PROGRAM, "--permanent-first", "y",
                                           "--shift-first", "y"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ToolRun, crewrun_page,
                  std::vector<std::string>{CREW_CREWRUN_PROGRAM, "--permanent-first", "y",
                                           "--shift-first", "y", "--format", "html"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ToolRun, crewprint_pdf,
                  std::vector<std::string>{CREW_CREWPRINT_PROGRAM, "-o", "/dev/null",
                                           "DIR/JOBLIST.INF"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// crewrun's plain report at the limits for one pair of answers, in the
// instructions its process carries out (callgrind's count, the same on any
// machine; the goal: at most 4 million), this build's and the build before's.
double crewrun_instructions(const std::string& crewrun, const std::string& permanent,
                            const std::string& shift, const std::string& log) {
  const Ended e = whole_run(
      {"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
       "--log-file=" + log, crewrun, "--permanent-first", permanent, "--shift-first", shift},
      false);
  if (!e.started || e.status != 0) return 0;
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t at = line.find("Collected : ");
    if (at != std::string::npos) return std::stod(line.substr(at + 12));
  }
  return 0;
}

void BM_CrewrunInstructions(benchmark::State& state, std::string permanent, std::string shift) {
  // A machine without valgrind has no count to give; that fails nothing.
  if (::access("/usr/bin/valgrind", X_OK) != 0) {
    for (auto _ : state) state.SetIterationTime(0);
    state.SetLabel("no count: valgrind is not installed (Debian package valgrind)");
    return;
  }
  const TempDir logs;
  double now = 0, before = 0;
  for (auto _ : state) {
    now = crewrun_instructions(CREW_CREWRUN_PROGRAM, permanent, shift, logs.path() + "/now");
    if (!bench_require(state, now > 0, "crewrun did not run under valgrind")) return;
    if (before_build()) {
      before =
          crewrun_instructions(before_build()->crewrun, permanent, shift, logs.path() + "/before");
    }
    state.SetIterationTime(now / 1e9);
  }
  state.counters["instructions_M"] = now / 1e6;
  if (before_build()) state.counters["before_instructions_M"] = before / 1e6;
}
BENCHMARK_CAPTURE(BM_CrewrunInstructions, yy, "y", "y")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CrewrunInstructions, nn, "n", "n")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace crew
