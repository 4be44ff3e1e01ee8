// The terminal renderer under a progress row that is written over and over
// between two key waits, as a scheduling run does: on a pseudo-terminal, 10,000
// writes of one screen row, then the showing before the next key wait. Reports
// the time per row write and the bytes that reached the terminal, which must
// stay at a few frames' worth however many writes there were.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/terminal/pseudo_terminal.h"
#include "platform/terminal/terminal.h"

namespace crew {
namespace {

constexpr int kWritesPerWait = 10000;

// Row 12 as the run writes it: a counter, the rest of the 80 columns blank.
std::string progress_row(int remaining) {
  char text[kScreenColumns + 1];
  std::snprintf(text, sizeof text, "%-80s",
                ("   Positions left to fill: " + std::to_string(remaining)).c_str());
  return std::string(text, kScreenColumns);
}

void BM_RowWritesBetweenKeyWaits(benchmark::State& state) {
  ::setenv("LC_ALL", "C.UTF-8", 1);
  PseudoTerminal pty;
  Terminal terminal(TerminalOptions{pty.terminal_fd(), pty.terminal_fd(), "xterm-256color"});
  Console console(terminal.renderer());
  console.set_colors(14, 1);
  console.clear();
  console.show();
  pty.take_output();

  std::size_t bytes = 0;
  int remaining = 1000000;
  for (auto _ : state) {
    for (int n = 0; n < kWritesPerWait; ++n) {
      console.locate(12, 1);
      console.write(progress_row(--remaining));
    }
    console.show();  // the next key wait
    state.PauseTiming();
    bytes += pty.take_output(5).size();
    state.ResumeTiming();
  }
  auto iterations = static_cast<double>(state.iterations());
  state.counters["bytes_per_wait"] = static_cast<double>(bytes) / iterations;
  state.counters["time_per_write"] = benchmark::Counter(
      iterations * kWritesPerWait, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RowWritesBetweenKeyWaits)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crew
