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
    if (after_esc_ && !renderer_.too_small()) {
      const KeyEvent kept = *after_esc_;
      after_esc_.reset();
      return kept;
    }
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
    if (renderer_.too_small()) {
      // The user cannot see the screen: only "q" or "m" counts, and leaves.
      if (!is_key_code && (value == 'q' || value == 'Q' || value == 'm' || value == 'M')) {
        fatal_stop("Terminal too small", "the programs need 80 columns by 24 rows");
      }
      continue;
    }
    if (!is_key_code && value == 27) return after_escape();
    if (auto event = key_event(is_key_code, static_cast<std::uint32_t>(value))) return *event;
  }
}

std::optional<TerminalKeys::Read> TerminalKeys::ready() {
  nodelay(window_, TRUE);
  wint_t value = 0;
  const int status = wget_wch(window_, &value);
  wtimeout(window_, CursesSession::kKeyTimeoutMs);
  if (status == ERR) return std::nullopt;
  return Read{status == KEY_CODE_YES, static_cast<std::uint32_t>(value)};
}

KeyEvent TerminalKeys::after_escape() {
  const KeyEvent esc{KeyEvent::Kind::kChar, 27};
  const std::optional<Read> next = ready();
  if (!next) return esc;
  if (next->is_key_code) {
    if (next->value == KEY_RESIZE) {
      renderer_.redraw();
    } else {
      after_esc_ = key_event(true, next->value);
    }
    return esc;
  }
  const bool csi = next->value == '[';
  if (!csi && next->value != 'O') {
    after_esc_ = key_event(false, next->value);
    return esc;
  }
  // ESC [ parameters intermediates final, or ESC O final: a key in a form
  // that curses was not told of.
  const std::optional<Read> first = ready();
  if (!first) {
    after_esc_ = key_event(false, next->value);
    return esc;
  }
  std::optional<Read> at = first;
  for (int length = 0; at && !at->is_key_code && length < 16; ++length) {
    if (!csi || (at->value >= 0x40 && at->value <= 0x7E)) break;  // the final character
    at = ready();
  }
  return KeyEvent{KeyEvent::Kind::kNoCode, KeyEvent::kOther};
}

void TerminalKeys::discard_pending() {
  // The key typed right after Esc came within the Esc keystroke's reading,
  // not ahead of the wait: it stays.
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
