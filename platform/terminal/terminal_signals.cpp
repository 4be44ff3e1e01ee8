#include "platform/terminal/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace crew {
namespace {

volatile std::sig_atomic_t g_pending = 0;

struct Rescue {
  volatile std::sig_atomic_t armed = 0;
  int fd = -1;
  termios modes{};
  char bytes[256] = {};
  std::size_t length = 0;
};
Rescue g_rescue;

extern "C" void on_end_signal(int sig) {
  if (g_pending != 0) {
    // The program did not act on the first request: end it now.
    rescue_terminal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  g_pending = sig;
}

}  // namespace

SignalGuard::SignalGuard() {
  g_pending = 0;
  struct sigaction act {};
  sigemptyset(&act.sa_mask);
  // Restarted system calls keep file and printer writes whole; the key wait
  // polls the flag with a short timeout.
  act.sa_flags = SA_RESTART;
  act.sa_handler = on_end_signal;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], &act, &previous_[i]);
  }
  std::signal(SIGPIPE, SIG_IGN);
  installed_ = true;
}

void SignalGuard::restore() {
  if (!installed_) return;
  installed_ = false;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], &previous_[i], nullptr);
  }
}

int pending_signal() { return g_pending; }

void arm_terminal_rescue(int fd, const termios& modes, std::string_view exit_bytes) {
  g_rescue.armed = 0;
  g_rescue.fd = fd;
  g_rescue.modes = modes;
  g_rescue.length = std::min(exit_bytes.size(), sizeof g_rescue.bytes - 1);
  std::memcpy(g_rescue.bytes, exit_bytes.data(), g_rescue.length);
  g_rescue.armed = 1;
}

void disarm_terminal_rescue() { g_rescue.armed = 0; }

void rescue_terminal() {
  if (g_rescue.armed == 0) return;
  g_rescue.armed = 0;
  std::size_t done = 0;
  while (done < g_rescue.length) {
    ssize_t n = ::write(g_rescue.fd, g_rescue.bytes + done, g_rescue.length - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  tcsetattr(g_rescue.fd, TCSANOW, &g_rescue.modes);
}

}  // namespace crew
