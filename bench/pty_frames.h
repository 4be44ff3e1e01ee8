#pragma once

// The real terminal renderer on a pseudo-terminal, measured frame by frame:
// the time each frame takes the renderer, the bytes that reach the terminal,
// and the floors those bytes are measured against: the text the frame must
// carry at least, the changes of colour along it, its runs of changed cells.

#include <termios.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/terminal/cell_style.h"
#include "platform/terminal/frame_encoder.h"
#include "platform/terminal/ncurses_renderer.h"
#include "platform/terminal/pseudo_terminal.h"
#include "platform/terminal/screen_diff.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/utf8_text.h"

namespace crew {

// A Terminal of type xterm-256color in a UTF-8 locale on a pseudo-terminal of
// its own, its start-up bytes taken away.
struct PtyTerminal {
  PtyTerminal() : terminal(options(pty)) { pty.take_output(); }
  static TerminalOptions options(const PseudoTerminal& p) {
    ::setenv("LC_ALL", "C.UTF-8", 1);
    return TerminalOptions{p.terminal_fd(), p.terminal_fd(), "xterm-256color"};
  }
  PseudoTerminal pty;
  Terminal terminal;
};

// One frame sent: the renderer's time, the bytes that reached the terminal,
// and the screens it went from and to.
struct SentFrame {
  double us = 0;
  bool key_wait = false;  // a show() before a key wait
  std::string bytes;
  Screen before;
  Screen after;
};

// Passes every call on to the renderer under it and measures the frames: each
// show(), and the first changed() after let_frame_fall_due(). The waiting for
// the bytes and for frames to fall due is left out of the time (left_out()).
// A change drawn without let_frame_fall_due() (a run slower than a frame)
// is not measured on its own: its bytes count with the next frame measured.
class FrameMeter : public Renderer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kQuietMs = 2;
  // A key wait's frame is read until the terminal has been quiet this long,
  // so that a busy machine's late bytes are not taken for the next frame's:
  // the pages are checked against the screen at each key wait.
  static constexpr int kKeyWaitQuietMs = 20;

  FrameMeter(Renderer& target, PseudoTerminal& pty) : target_(target), pty_(pty) {}

  void changed(const Screen& screen) override {
    if (!due_) {
      target_.changed(screen);
      return;
    }
    due_ = false;
    measure(
        screen, [&] { target_.changed(screen); }, kQuietMs);
  }
  void show(const Screen& screen, bool cursor) override {
    measure(
        screen, [&] { target_.show(screen, cursor); }, kKeyWaitQuietMs);
    frames_.back().key_wait = true;
  }
  bool frame_due() override { return due_ || target_.frame_due(); }

  // Lets a frame interval pass, so that the next change is drawn at once: as
  // after the user's key, or on a machine so slow that a frame falls due.
  void let_frame_fall_due() {
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(NcursesRenderer::kFrameInterval + std::chrono::milliseconds(3));
    due_ = true;
    left_out_ += Clock::now() - start;
  }

  // Forgets the frames measured so far.
  void restart() {
    frames_.clear();
    left_out_ = Clock::duration::zero();
  }
  const std::vector<SentFrame>& frames() const { return frames_; }
  Clock::duration left_out() const { return left_out_; }

 private:
  template <class Draw>
  void measure(const Screen& screen, Draw draw, int quiet_ms) {
    const Clock::time_point start = Clock::now();
    draw();
    const Clock::time_point drawn = Clock::now();
    SentFrame f;
    f.us = std::chrono::duration<double, std::micro>(drawn - start).count();
    f.bytes = pty_.take_output(quiet_ms);
    f.before = last_;
    f.after = screen;
    last_ = screen;
    frames_.push_back(std::move(f));
    left_out_ += Clock::now() - drawn;
  }

  Renderer& target_;
  PseudoTerminal& pty_;
  bool due_ = false;
  Screen last_;
  std::vector<SentFrame> frames_;
  Clock::duration left_out_{};
};

// The renderer's view of a screen on xterm-256color (sixteen colours) in a
// UTF-8 locale: each cell as the key of its glyph and pen as the renderer
// makes them, so that a floor encoder and a terminal model see a frame as the
// renderer does. A terminal model fed with the renderer's bytes showing each
// such frame proves that the two agree.
class FrameKeys {
 public:
  explicit FrameKeys(const TerminalCapabilities& caps) : caps_(caps) {
    for (int b = 0; b < 256; ++b) {
      // As the renderer draws them: a code that is not one column wide as
      // its ASCII look.
      const auto ch = static_cast<std::uint8_t>(b);
      const char32_t u = cp437_to_unicode(ch);
      std::string text;
      if (wcwidth(static_cast<wchar_t>(u)) == 1) {
        append_utf8(text, u);
      } else {
        text = std::string(1, cp437_ascii(ch));
      }
      glyphs_[static_cast<std::size_t>(b)].text = text;
    }
    for (int b = 0; b < 256; ++b) {
      int same = 0;
      while (glyphs_[static_cast<std::size_t>(same)].text !=
             glyphs_[static_cast<std::size_t>(b)].text) {
        ++same;
      }
      glyph_of_[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(same);
    }
    const bool blink = !caps.blink.empty() && (caps.ncv & 8) == 0;
    for (int a = 0; a < 256; ++a) {
      const CellLook look = cell_look(Cell{'A', static_cast<std::uint8_t>(a)}, ColorMode::kColor16,
                                      MonoBase{}, !caps.blink.empty());
      const PairColors pc = pair_colors(look.pair, ColorMode::kColor16);
      Pen pen;
      pen.fg = static_cast<std::uint8_t>(pc.fg);
      pen.bg = static_cast<std::uint8_t>(pc.bg);
      pen.bold = look.bold && !caps.bold.empty() && (caps.ncv & 32) == 0;
      pen.blink = look.blink && blink;
      pen.reverse = look.reverse && !caps.rev.empty() && (caps.ncv & 4) == 0;
      pens_[static_cast<std::size_t>(a)] = pen;
    }
  }

  // The frame of `screen` at a key wait: the cursor hidden, at its place.
  Frame frame_of(const Screen& screen) const {
    Frame f;
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenColumns; ++c) {
        const Cell& cell = screen.cell(r, c);
        const std::uint8_t g = glyph_of_[cell.ch];
        f.cells[static_cast<std::size_t>((r - 1) * kScreenColumns + c - 1)] =
            cell_key(g, pens_[cell.attr], glyphs_[g].text == " ");
      }
    }
    f.cursor_row = screen.row();
    f.cursor_column = screen.column();
    f.place_cursor = true;
    return f;
  }
  const std::array<Glyph, 256>& glyphs() const { return glyphs_; }
  const TerminalCapabilities& capabilities() const { return caps_; }

 private:
  TerminalCapabilities caps_;
  std::array<Glyph, 256> glyphs_;
  std::array<std::uint8_t, 256> glyph_of_{};
  std::array<Pen, 256> pens_{};
};

// The capabilities that the renderer of the current curses terminal works
// with, its output on `fd`.
inline TerminalCapabilities capabilities_of_terminal(int fd) {
  termios modes{};
  const bool plain_newline =
      tcgetattr(fd, &modes) == 0 && ((modes.c_oflag & OPOST) == 0 || (modes.c_oflag & ONLCR) == 0);
  return read_terminal_capabilities(plain_newline);
}

inline bool is_blank(const Cell& cell) { return cell.ch == ' ' || cell.ch == 0 || cell.ch == 0xFF; }

// The non-blank cells in which `after` differs from `before`, as the bytes of
// their UTF-8 glyphs: the text a frame must send at least.
inline std::size_t text_bytes(const Screen& before, const Screen& after) {
  std::size_t bytes = 0;
  for (const CellSpan& span : changed_spans(before, after)) {
    for (int c = span.first; c <= span.last; ++c) {
      const Cell& cell = after.cell(span.row, c);
      if (is_blank(cell)) continue;
      const char32_t u = cp437_to_unicode(cell.ch);
      bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
    }
  }
  return bytes;
}

// The changes of colour along the cells in which `after` differs from
// `before`, row by row as a frame sends them, counting the first: the fewest
// colour sequences that can draw them. A blank cell needs only its
// background.
inline int colour_changes(const Screen& before, const Screen& after) {
  int changes = 0;
  int fg = -1;  // the foreground with its blink bit
  int bg = -1;
  for (const CellSpan& span : changed_spans(before, after)) {
    for (int c = span.first; c <= span.last; ++c) {
      const Cell& cell = after.cell(span.row, c);
      const int cell_bg = cell.attr >> 4 & 0x07;
      const int cell_fg = cell.attr & 0x8F;
      if (is_blank(cell) ? cell_bg != bg : cell_fg != fg || cell_bg != bg) {
        ++changes;
        bg = cell_bg;
        if (!is_blank(cell)) fg = cell_fg;
      }
    }
  }
  return changes;
}

// The runs of neighbouring changed cells: the fewest cursor movements that can
// reach them.
inline int changed_runs(const Screen& before, const Screen& after) {
  return static_cast<int>(changed_spans(before, after).size());
}

// The control sequences in `bytes` that set colours and attributes (ESC [ ... m).
inline int sgr_sequences(const std::string& bytes) {
  int n = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != '\x1b' || bytes[i + 1] != '[') continue;
    std::size_t end = bytes.find_first_not_of("0123456789;", i + 2);
    if (end != std::string::npos && bytes[end] == 'm') ++n;
  }
  return n;
}

// The cursor movements in `bytes`: ESC [ ... H d G A B C D, and BS, CR, LF.
inline int cursor_moves(const std::string& bytes) {
  int n = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char b = bytes[i];
    if (b == '\b' || b == '\r' || b == '\n') {
      ++n;
    } else if (b == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::size_t end = bytes.find_first_not_of("0123456789;", i + 2);
      if (end != std::string::npos &&
          std::string("HdGABCD").find(bytes[end]) != std::string::npos) {
        ++n;
      }
    }
  }
  return n;
}

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t m = values.size() / 2;
  return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
}

}  // namespace crew
