#include "platform/terminal/terminal_keys.h"

#include <curses.h>

#include <chrono>

#include "platform/end_request.h"
#include "platform/fatal_stop.h"
#include "platform/terminal/curses_session.h"
#include "platform/terminal/key_mapping.h"
#include "platform/terminal/terminal_signals.h"

namespace crew {
namespace {

// A read that fails at once, many times in a row, means the keyboard's input
// has ended (the terminal went away) rather than a timeout.
constexpr int kFailuresForEnd = 50;

}  // namespace

KeyEvent TerminalKeys::wait_key() {
  using Clock = std::chrono::steady_clock;
  int quick_failures = 0;
  for (;;) {
    act_on_end_request();
    if (stopped_) fatal_stop("Input past end", "keyboard");
    if (take_terminal_resumed()) renderer_.redraw();
    Clock::time_point start = Clock::now();
    wint_t value = 0;
    int status = wget_wch(window_, &value);
    if (status == ERR) {
      auto waited = Clock::now() - start;
      if (waited < std::chrono::milliseconds(CursesSession::kKeyTimeoutMs / 10)) {
        if (++quick_failures >= kFailuresForEnd) fatal_stop("Input past end", "keyboard");
      } else {
        quick_failures = 0;
      }
      continue;
    }
    quick_failures = 0;
    bool is_key_code = status == KEY_CODE_YES;
    if (is_key_code && value == KEY_RESIZE) {
      renderer_.redraw();
      continue;
    }
    if (renderer_.too_small()) continue;
    if (auto event = key_event(is_key_code, static_cast<std::uint32_t>(value))) return *event;
  }
}

void TerminalKeys::discard_pending() {
  if (stopped_) return;
  flushinp();
  // flushinp() empties the terminal's input queue; keys that curses had
  // already read in go here.
  nodelay(window_, TRUE);
  wint_t value = 0;
  int status;
  while ((status = wget_wch(window_, &value)) != ERR) {
    if (status == KEY_CODE_YES && value == KEY_RESIZE) renderer_.redraw();
  }
  wtimeout(window_, CursesSession::kKeyTimeoutMs);
}

}  // namespace crew
