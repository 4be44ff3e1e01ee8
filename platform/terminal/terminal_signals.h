#pragma once

#include <termios.h>

#include <csignal>
#include <string_view>

namespace crew {

// The signals that end the program while it owns the terminal. SIGINT
// (Ctrl-C), SIGTERM and SIGHUP only note that they came (end_request()); the
// wait under way, for a key, a delay or the printer, ends the program through
// the standard error stop, so that destructors run, files are closed whole
// and the terminal is given back. A second one before the first was acted
// upon ends the program at once, after the terminal rescue below and a line
// on standard error that says so. SIGPIPE is ignored, and stays ignored after restore(): a
// write to a pipe whose reader has ended then fails with EPIPE, which the
// printer reports, also when the printer is flushed after the terminal was
// given back. SIGXFSZ is ignored as in every tool (ignore_file_size_signal):
// a file-size limit is a full disk that a save reports.
//
// SIGTSTP (Ctrl-Z) suspends the program with the terminal given back as the
// rescue below gives it back (when armed); when the program is continued, the
// handler takes the terminal again with the program's modes and the rescue's
// enter bytes, and notes that what the terminal showed is gone
// (take_terminal_resumed()).
class SignalGuard {
 public:
  // Installs the handlers and forgets any signal noted before.
  SignalGuard();
  ~SignalGuard() { restore(); }
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // Puts the dispositions of SIGINT, SIGTERM and SIGHUP back as they were.
  // Safe to call more than once.
  void restore();

 private:
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction previous_[std::size(kSignals)] = {};
  struct sigaction previous_suspend_ = {};
  bool installed_ = false;
};

// The rescue: what puts the terminal back without curses, from a signal
// handler or std::terminate. arm_terminal_rescue() records the terminal's
// modes from before curses took it and the bytes that leave curses' screen
// mode (at most 255), and those that enter it again after a suspension;
// rescue_terminal() restores the modes and writes the bytes, once, using only
// async-signal-safe calls, and does nothing unless armed.
void arm_terminal_rescue(int fd, const termios& modes, std::string_view exit_bytes,
                         std::string_view enter_bytes = {});
void disarm_terminal_rescue();
void rescue_terminal();

// True once after the program was continued from a suspension during which
// the terminal was given back: what it showed must be drawn again.
bool take_terminal_resumed();

}  // namespace crew
