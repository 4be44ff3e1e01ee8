/*
 * Takes over a terminal through curses and gives it back once, whichever comes first: the
 * destructor, restore(), exit() or std::terminate(). The constructor checks the descriptors,
 * records the terminal's modes, builds Impl and then arms the rescue with those modes and the
 * session's own bytes. Impl::active leads the exit hook to the instance in use.
 */
#include "platform/terminal/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/fatal_stop.h"
#include "platform/terminal/bell_speaker.h"
#include "platform/terminal/curses_session.h"
#include "platform/terminal/ncurses_renderer.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_signals.h"

namespace crew {
namespace {

// Case, hyphens and underscores are dropped, so that "UTF-8" and "utf8" compare equal.
// nl_langinfo() reads the current locale, so setlocale() must have run before.
bool locale_is_utf8() {
  std::string codeset = nl_langinfo(CODESET);
  std::string plain;
  for (char c : codeset) {
    if (c == '-' || c == '_') continue;
    plain.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return plain == "utf8";
}

// An empty NO_COLOR counts as not set.
bool no_color_requested() {
  const char* v = std::getenv("NO_COLOR");
  return v != nullptr && *v != '\0';
}

// A stream on the terminal: the standard stream itself, or one of its own on
// a duplicate of the descriptor, closed with it.
class Stream {
 public:
  Stream(int fd, const char* mode, std::FILE* standard, int standard_fd) {
    if (fd == standard_fd) {
      file_ = standard;
      return;
    }
    // With a duplicate, fclose() ends this stream and leaves the caller's descriptor open.
    int copy = ::dup(fd);
    if (copy >= 0) file_ = ::fdopen(copy, mode);
    // Null after a failed dup() as well as after a failed fdopen(); only the second leaves a
    // descriptor to close.
    if (file_ == nullptr) {
      if (copy >= 0) ::close(copy);
      fatal_stop("Device unavailable", "terminal");
    }
    owned_ = true;
  }
  ~Stream() { close(); }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  std::FILE* get() const { return file_; }
  void close() {
    if (owned_ && file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
  }

 private:
  std::FILE* file_ = nullptr;
  bool owned_ = false;
};

std::terminate_handler g_previous_terminate = nullptr;

// The terminal goes back first, so that what the previous handler prints lands on the normal
// screen. abort() covers a missing handler or one that returns.
[[noreturn]] void terminate_with_terminal_back() {
  rescue_terminal();
  if (g_previous_terminate != nullptr) g_previous_terminate();
  std::abort();
}

}  // namespace

// Members are built in order: the signal handlers stand before curses takes
// the terminal (so that curses installs none of its own for them), and go last.
struct Terminal::Impl {
  explicit Impl(const TerminalOptions& options);
  ~Impl() { restore(); }
  void restore();

  static Impl* active;

  SignalGuard signals;
  Stream out;
  Stream in;
  CursesSession session;
  NcursesRenderer renderer;
  TerminalKeys keys;
  BellSpeaker speaker;
  bool restored = false;
};

Terminal::Impl* Terminal::Impl::active = nullptr;

namespace {

CursesSession::Options session_options(const TerminalOptions& options, std::FILE* out,
                                       std::FILE* in) {
  CursesSession::Options so;
  so.out = out;
  so.in = in;
  so.term_type = options.term_type;
  so.no_color = no_color_requested();
  return so;
}

NcursesRenderer::Setup renderer_setup(const CursesSession& session, std::FILE* out) {
  NcursesRenderer::Setup setup;
  setup.color_mode = session.color_mode();
  setup.utf8 = locale_is_utf8();
  setup.can_blink = session.can_blink();
  setup.out_fd = fileno(out);
  setup.capabilities = session.capabilities();
  return setup;
}

}  // namespace

Terminal::Impl::Impl(const TerminalOptions& options)
    : out(options.out_fd, "w", stdout, STDOUT_FILENO),
      in(options.in_fd, "r", stdin, STDIN_FILENO),
      session(session_options(options, out.get(), in.get())),
      renderer(renderer_setup(session, out.get())),
      keys(renderer, session.key_window()),
      speaker([] { beep(); }) {}

void Terminal::Impl::restore() {
  if (restored) return;
  // Set before the steps below, so that a call made while they run, as by the exit hook, returns
  // at once.
  restored = true;
  // The devices stop while the curses session still stands. The rescue is disarmed before
  // session.end(), or a later rescue would send the exit bytes a second time; the streams close
  // last because the session was given them.
  speaker.stop();
  keys.stop();
  renderer.stop();
  disarm_terminal_rescue();
  session.end();
  signals.restore();
  out.close();
  in.close();
  if (active == this) active = nullptr;
}

Terminal::Terminal() : Terminal(TerminalOptions{}) {}

Terminal::Terminal(const TerminalOptions& options) {
  std::setlocale(LC_ALL, "");
  // Numbers are written and read the C way whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  if (::isatty(options.in_fd) == 0) fatal_stop("Standard input is not a terminal");
  if (::isatty(options.out_fd) == 0) fatal_stop("Standard output is not a terminal");
  if (Impl::active != nullptr) throw std::logic_error("a second Terminal while one is in use");
  // Read before curses changes them, since these are the modes that the rescue puts back.
  termios modes{};
  bool have_modes = tcgetattr(options.out_fd, &modes) == 0;
  impl_ = std::make_unique<Impl>(options);
  Impl::active = impl_.get();
  if (have_modes) {
    arm_terminal_rescue(options.out_fd, modes, impl_->session.exit_bytes(),
                        impl_->session.enter_bytes());
  }
  // A static initialiser runs once, so a program that makes several Terminals in turn registers
  // one hook. The hook is needed because exit() does not destroy local objects.
  static const bool safety_net = [] {
    std::atexit([] {
      if (Impl::active != nullptr) Impl::active->restore();
    });
    return true;
  }();
  (void)safety_net;
  g_previous_terminate = std::set_terminate(terminate_with_terminal_back);
}

Terminal::~Terminal() { restore(); }

Renderer& Terminal::renderer() { return impl_->renderer; }
KeyDevice& Terminal::keys() { return impl_->keys; }
Speaker& Terminal::speaker() { return impl_->speaker; }

void Terminal::restore() {
  // Without the look at restored, a second call would set the terminate handler again and could
  // displace one installed since.
  if (!impl_ || impl_->restored) return;
  std::set_terminate(g_previous_terminate);
  impl_->restore();
}

}  // namespace crew
