#include "platform/terminal/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/end_request.h"
#include "platform/held_signals.h"

namespace crew {
namespace {

struct Rescue {
  volatile std::sig_atomic_t armed = 0;
  int fd = -1;
  termios modes{};
  char bytes[256] = {};
  std::size_t length = 0;
  char enter[256] = {};
  std::size_t enter_length = 0;
};
Rescue g_rescue;
volatile std::sig_atomic_t g_resumed = 0;

// Writes the bytes to `fd` as far as they go; async-signal-safe.
void write_all(int fd, const char* bytes, std::size_t left) {
  while (left > 0) {
    ssize_t n = ::write(fd, bytes, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Writes the text to standard error, as far as it goes; async-signal-safe.
void say(const char* text) { write_all(STDERR_FILENO, text, std::strlen(text)); }

extern "C" void on_suspend(int) {
  const int saved = errno;
  termios program{};
  const bool armed = g_rescue.armed != 0 && tcgetattr(g_rescue.fd, &program) == 0;
  if (armed) {
    write_all(g_rescue.fd, g_rescue.bytes, g_rescue.length);
    tcsetattr(g_rescue.fd, TCSADRAIN, &g_rescue.modes);
  }
  // Stops here, by the signal's default action, until continued.
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction mine {};
  sigaction(SIGTSTP, &stop, &mine);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  std::raise(SIGTSTP);
  sigprocmask(SIG_BLOCK, &tstp, nullptr);
  sigaction(SIGTSTP, &mine, nullptr);
  if (armed) {
    tcsetattr(g_rescue.fd, TCSADRAIN, &program);
    write_all(g_rescue.fd, g_rescue.enter, g_rescue.enter_length);
    g_resumed = 1;
  }
  errno = saved;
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
  g_resumed = 0;
  struct sigaction suspend {};
  sigemptyset(&suspend.sa_mask);
  suspend.sa_flags = SA_RESTART;
  suspend.sa_handler = on_suspend;
  sigaction(SIGTSTP, &suspend, &previous_suspend_);
  std::signal(SIGPIPE, SIG_IGN);
  ignore_file_size_signal();
  installed_ = true;
}

void SignalGuard::restore() {
  if (!installed_) return;
  installed_ = false;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], &previous_[i], nullptr);
  }
  sigaction(SIGTSTP, &previous_suspend_, nullptr);
}

void arm_terminal_rescue(int fd, const termios& modes, std::string_view exit_bytes,
                         std::string_view enter_bytes) {
  g_rescue.armed = 0;
  g_rescue.fd = fd;
  g_rescue.modes = modes;
  g_rescue.length = std::min(exit_bytes.size(), sizeof g_rescue.bytes - 1);
  std::memcpy(g_rescue.bytes, exit_bytes.data(), g_rescue.length);
  g_rescue.enter_length = std::min(enter_bytes.size(), sizeof g_rescue.enter - 1);
  std::memcpy(g_rescue.enter, enter_bytes.data(), g_rescue.enter_length);
  g_rescue.armed = 1;
}

void disarm_terminal_rescue() { g_rescue.armed = 0; }

void rescue_terminal() {
  if (g_rescue.armed == 0) return;
  g_rescue.armed = 0;
  write_all(g_rescue.fd, g_rescue.bytes, g_rescue.length);
  tcsetattr(g_rescue.fd, TCSANOW, &g_rescue.modes);
}

bool take_terminal_resumed() {
  if (g_resumed == 0) return false;
  g_resumed = 0;
  return true;
}

}  // namespace crew
