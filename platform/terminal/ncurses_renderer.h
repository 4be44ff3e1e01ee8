#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "platform/terminal/cell_style.h"

namespace crew {

// Shows the screen model on the curses screen that is current: code page 437
// as Unicode in a UTF-8 locale, else box lines from the terminal's
// line-drawing set and other codes as their nearest ASCII; the PC colours as
// the colour mode allows. It keeps the screen it last drew and sends only the
// cells that changed since; changed() draws at most kFramesPerSecond times a
// second, show() at once.
class NcursesRenderer : public Renderer {
 public:
  struct Setup {
    ColorMode color_mode = ColorMode::kMonochrome;
    bool utf8 = false;       // the locale's character set is UTF-8
    bool can_blink = false;  // the terminal can show blinking text
  };
  static constexpr int kFramesPerSecond = 30;
  static constexpr std::chrono::milliseconds kFrameInterval{1000 / kFramesPerSecond};
  static constexpr std::string_view kTooSmall =
      "Please make the terminal at least 80 columns by 25 rows";

  explicit NcursesRenderer(const Setup& setup);

  void changed(const Screen& screen) override;
  void show(const Screen& screen, bool show_cursor) override;

  // The terminal's size changed (curses has already taken the new size):
  // draws the last screen afresh, or the notice when the terminal is now too
  // small.
  void resized();
  // The terminal is smaller than the screen; the notice is showing.
  bool too_small() const;
  // Draws nothing more (the terminal was given back).
  void stop() { stopped_ = true; }

 private:
  using Clock = std::chrono::steady_clock;

  void draw(const Screen& screen);
  void draw_cell(int row, int column, const Cell& cell);
  void show_notice();
  void place_cursor();

  Setup setup_;
  bool stopped_ = false;
  Screen shown_;              // the screen last drawn (or to draw, while too small)
  bool shown_valid_ = false;  // the terminal holds shown_; else everything is drawn next
  bool notice_showing_ = false;
  bool cursor_visible_ = false;
  std::uint64_t drawn_version_ = 0;
  MonoBase mono_base_;
  Clock::time_point last_frame_{};
  // What each code-page-437 byte is drawn as: a Unicode character, or (no
  // UTF-8) a curses character with its line-drawing attribute.
  wchar_t wide_[256] = {};
  std::uint32_t narrow_[256] = {};
};

}  // namespace crew
