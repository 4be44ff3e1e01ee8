#include "platform/terminal/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/end_request.h"

namespace crew {
namespace {

struct Rescue {
  volatile std::sig_atomic_t armed = 0;
  int fd = -1;
  termios modes{};
  char bytes[256] = {};
  std::size_t length = 0;
};
Rescue g_rescue;

// Writes the text to standard error, as far as it goes; async-signal-safe.
void say(const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t n = ::write(STDERR_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<std::size_t>(n);
  }
}

extern "C" void on_end_signal(int sig) {
  if (end_request() != 0) {
    // The program did not act on the first request: end it now, with the
    // terminal given back and one line that says why.
    const int saved = errno;
    rescue_terminal();
    say(program_invocation_short_name);
    say(": ended by a second signal before the first was acted upon\n");
    errno = saved;
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  note_end_request(sig);
}

}  // namespace

SignalGuard::SignalGuard() {
  forget_end_request();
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
