// A signal ends every wait of a screen program, on the real terminal layer (a
// pseudo-terminal): a printer command that never reads or never ends, a FIFO
// printer without a reader or whose reader never reads, and a delay. The
// program stops with "Interrupted", naming what it waited for, and a printer
// command still running is ended with its process group. How soon after the
// signal it stops is measured by bench/interrupt_bench.cpp.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/end_request.h"
#include "platform/fake/fakes.h"
#include "platform/fatal_stop.h"
#include "platform/posix/printer_sinks.h"
#include "platform/posix/system_clock.h"
#include "platform/terminal/pseudo_terminal.h"
#include "platform/terminal/terminal.h"

namespace crew {
namespace {

using std::chrono::milliseconds;
using Steady = std::chrono::steady_clock;

// Each wait here goes on for 20 seconds, or for ever, unless the signal ends
// it: one that ends this long after the signal was not ended by it.
constexpr auto kHung = std::chrono::seconds(10);

struct InterruptedWait : ::testing::Test {
  void SetUp() override {
    terminal.emplace(TerminalOptions{pty.terminal_fd(), pty.terminal_fd(), "xterm-256color"});
  }
  void TearDown() override {
    if (sender.joinable()) sender.join();
    terminal.reset();
    forget_end_request();
  }

  // Sends `sig` to the program once the wait has begun.
  void signal_soon(int sig) {
    sender = std::thread([this, sig] {
      std::this_thread::sleep_for(milliseconds(200));
      sent_at = Steady::now();
      ::kill(::getpid(), sig);
    });
  }

  // Runs `wait` with a signal sent during it, and returns the stop it ended
  // with; fails when it ended otherwise or took too long after the signal.
  std::optional<FatalStop> stop_of_wait(int sig, const std::function<void()>& wait) {
    signal_soon(sig);
    std::optional<FatalStop> stop;
    try {
      wait();
      ADD_FAILURE() << "the wait ended without the standard error stop";
    } catch (const FatalStop& s) {
      stop = s;
    }
    sender.join();
    EXPECT_LT(Steady::now() - sent_at, kHung) << "the wait went on after the signal";
    return stop;
  }

  // The process id that a printer command wrote into `name`.
  pid_t command_pid(const std::string& name) {
    return static_cast<pid_t>(std::stol(dir.read(name).value_or("0")));
  }

  TempDir dir;
  PseudoTerminal pty;
  std::optional<Terminal> terminal;
  std::thread sender;
  Steady::time_point sent_at;
};

TEST_F(InterruptedWait, APrinterCommandThatNeverReadsOrNeverEndsIsEnded) {
  static const struct {
    const char* name;
    const char* script;
    std::size_t bytes;  // more than a pipe holds: the write itself waits
    int sig;
  } cases[] = {
      {"never reads", "echo $$ > pid; exec sleep 20", 1 << 20, SIGTERM},
      {"never ends", "echo $$ > pid; cat > /dev/null; exec sleep 20", 100, SIGHUP},
      {"never ends, Ctrl-C", "echo $$ > pid; cat > /dev/null; exec sleep 20", 100, SIGINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CommandPrinterSink sink({"sh", "-c", std::string("cd ") + dir.path() + " && " + c.script},
                            "|printer");
    std::optional<FatalStop> stop = stop_of_wait(c.sig, [&] {
      sink.write(std::string(c.bytes, 'x'));
      sink.end_job();
    });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->message(), "Interrupted (|printer, the printer command was ended)");
    const pid_t pid = command_pid("pid");
    ASSERT_GT(pid, 0);
    EXPECT_NE(::kill(pid, 0), 0) << "the printer command still runs";
    forget_end_request();
  }
}

TEST_F(InterruptedWait, AFifoPrinterWithoutAReaderOrWhoseReaderNeverReads) {
  const std::string fifo = dir.path() + "/lp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    FilePrinterSink sink(fifo);
    std::optional<FatalStop> stop = stop_of_wait(SIGTERM, [&] { sink.write("x"); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->message(), "Interrupted (" + fifo + ", the printer was not ready)");
  }
  forget_end_request();
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  {
    FilePrinterSink sink(fifo);
    std::optional<FatalStop> stop =
        stop_of_wait(SIGTERM, [&] { sink.write(std::string(1 << 20, 'x')); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->message(), "Interrupted (" + fifo + ", the printer was not ready)");
  }
  ::close(reader);
}

TEST_F(InterruptedWait, ADelayReturnsAtOnce) {
  SystemClock clock;
  signal_soon(SIGTERM);
  const auto start = Steady::now();
  clock.sleep_ms(20000);
  EXPECT_LT(Steady::now() - start, kHung);
  EXPECT_EQ(end_request(), SIGTERM);
}

}  // namespace
}  // namespace crew
