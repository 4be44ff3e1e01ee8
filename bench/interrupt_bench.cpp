// How soon a signal ends a wait of a screen program, on the real terminal
// layer (a pseudo-terminal): the time from SIGTERM to the standard error stop
// "Interrupted", while the program writes to a printer command that never
// reads, waits for a printer command that never ends, opens a FIFO printer
// without a reader, and sleeps in a delay. Each wait is well under way when
// the signal comes; the program's promise is a fraction of a second.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "bench/bench_guard.h"
#include "platform/end_request.h"
#include "platform/fake/fakes.h"
#include "platform/fatal_stop.h"
#include "platform/posix/printer_sinks.h"
#include "platform/posix/system_clock.h"
#include "platform/terminal/pseudo_terminal.h"
#include "platform/terminal/terminal.h"

namespace crew {
namespace {

using Steady = std::chrono::steady_clock;

// How long the wait has been going on when the signal comes.
constexpr auto kUnderWay = std::chrono::milliseconds(50);

// Runs `wait` once per iteration with SIGTERM sent while it waits, and
// reports the time from the signal to the stop.
void measure(benchmark::State& state, const std::function<void()>& wait) {
  PseudoTerminal pty;
  Terminal terminal(TerminalOptions{pty.terminal_fd(), pty.terminal_fd(), "xterm-256color"});
  double slowest = 0;
  for (auto _ : state) {
    Steady::time_point sent_at;
    std::thread sender([&sent_at] {
      std::this_thread::sleep_for(kUnderWay);
      sent_at = Steady::now();
      ::kill(::getpid(), SIGTERM);
    });
    std::optional<std::string> stop;
    try {
      wait();
    } catch (const FatalStop& s) {
      stop = s.error;
    }
    const Steady::time_point stopped_at = Steady::now();
    sender.join();
    forget_end_request();
    if (!bench_require(state, stop == "Interrupted",
                       "the wait ended " + (stop ? "with \"" + *stop + "\"" : "by itself"))) {
      break;
    }
    const double seconds = std::chrono::duration<double>(stopped_at - sent_at).count();
    state.SetIterationTime(seconds);
    slowest = std::max(slowest, seconds);
  }
  state.counters["slowest_ms"] = slowest * 1000;
}

void BM_PrinterCommandThatNeverReads(benchmark::State& state) {
  measure(state, [] {
    CommandPrinterSink sink({"sh", "-c", "exec sleep 20"}, "|printer");
    sink.write(std::string(1 << 20, 'x'));
    sink.end_job();
  });
}
BENCHMARK(BM_PrinterCommandThatNeverReads)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_PrinterCommandThatNeverEnds(benchmark::State& state) {
  measure(state, [] {
    CommandPrinterSink sink({"sh", "-c", "cat > /dev/null; exec sleep 20"}, "|printer");
    sink.write("x");
    sink.end_job();
  });
}
BENCHMARK(BM_PrinterCommandThatNeverEnds)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_FifoPrinterWithoutAReader(benchmark::State& state) {
  TempDir dir;
  const std::string fifo = dir.path() + "/lp";
  if (!bench_require(state, ::mkfifo(fifo.c_str(), 0600) == 0, "no FIFO")) return;
  measure(state, [&fifo] {
    FilePrinterSink sink(fifo);
    sink.write("x");
  });
}
BENCHMARK(BM_FifoPrinterWithoutAReader)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_Delay(benchmark::State& state) {
  SystemClock clock;
  measure(state, [&clock] {
    clock.sleep_ms(20000);
    if (end_request() != 0) fatal_stop("Interrupted", "the delay");
  });
}
BENCHMARK(BM_Delay)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crew
