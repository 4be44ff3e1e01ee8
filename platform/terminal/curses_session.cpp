#include "platform/terminal/curses_session.h"

#include <curses.h>
#include <term.h>
#include <termios.h>

#include <cstdio>
#include <cstdlib>

#include "platform/fatal_stop.h"
#include "platform/terminal/key_sequences.h"

namespace crew {
namespace {

// A short wait after Esc tells a lone Esc key from the start of a key's
// escape sequence; curses' own second would make Esc feel stuck.
constexpr int kEscDelayMs = 50;

bool has_capability(const char* name) {
  const char* s = tigetstr(name);
  return s != nullptr && s != reinterpret_cast<const char*>(-1);
}

std::string capability(const char* name) {
  return has_capability(name) ? std::string(tigetstr(name)) : std::string();
}

}  // namespace

CursesSession::CursesSession(const Options& options) {
  const char* type = options.term_type.empty() ? nullptr : options.term_type.c_str();
  screen_ = newterm(type, options.out, options.in);
  if (screen_ == nullptr) {
    const char* term = type != nullptr ? type : std::getenv("TERM");
    fatal_stop("Terminal type not known", term != nullptr ? term : "");
  }
  set_term(screen_);
  cbreak();
  noecho();
  nonl();
  // A pad is never refreshed by a key read, so curses never draws over what
  // the renderer sent.
  keys_ = newpad(1, 1);
  if (keys_ == nullptr) {
    end();
    fatal_stop("Device unavailable", "terminal");
  }
  intrflush(keys_, FALSE);
  keypad(keys_, TRUE);
  define_common_keys();
  meta(keys_, TRUE);
  wtimeout(keys_, kKeyTimeoutMs);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscDelayMs);
  curs_set(0);
  setup_colors(options.no_color);
  can_blink_ = has_capability("blink");
  termios modes{};
  const bool plain_newline = tcgetattr(fileno(options.out), &modes) == 0 &&
                             ((modes.c_oflag & OPOST) == 0 || (modes.c_oflag & ONLCR) == 0);
  capabilities_ = read_terminal_capabilities(plain_newline);
  if (!capabilities_.cup.present()) {
    const char* term = type != nullptr ? type : std::getenv("TERM");
    end();
    fatal_stop("Terminal type not known", term != nullptr ? term : "");
  }
  if (capabilities_.foreground[7].empty() || capabilities_.background[0].empty()) {
    color_mode_ = ColorMode::kMonochrome;
  }
  exit_bytes_ = capability("sgr0") + capability("cnorm") + capability("rmkx") + capability("rmcup");
  enter_bytes_ = capability("smcup") + capability("smkx") + capability("civis");
}

void CursesSession::setup_colors(bool no_color) {
  bool colors = has_colors() == TRUE;
  if (!no_color && colors) {
    start_color();
    color_mode_ = choose_color_mode(false, true, COLORS, COLOR_PAIRS);
  }
}

void CursesSession::end() {
  if (screen_ == nullptr) return;
  set_term(screen_);
  if (keys_ != nullptr) delwin(keys_);
  keys_ = nullptr;
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
}

}  // namespace crew

#if defined(__SANITIZE_ADDRESS__)
// curses keeps one set-up record per process that it never frees; without
// this the leak checker would fail every program that uses a terminal.
extern "C" const char* __lsan_default_suppressions() { return "leak:new_prescr\n"; }
#endif
