#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/terminal/cell_style.h"
#include "platform/terminal/frame_encoder.h"
#include "platform/terminal/screen_view.h"
#include "platform/terminal/terminal_capabilities.h"

namespace crew {

// Shows the screen model on the terminal of the curses screen that is current:
// code page 437 as Unicode in a UTF-8 locale, else box lines from the
// terminal's line-drawing set and other codes as their nearest ASCII; the PC
// colours as the colour mode allows. Curses sets the terminal up and reads its
// keys and size; the renderer writes the cells itself, from the terminal's
// description, one write per frame (FrameEncoder: only what differs from what
// the terminal shows, colours only where they change). changed() draws at
// most kFramesPerSecond times a second, show() at once; a frame carries every
// change since the last frame sent. The first change after a key wait starts
// the frame interval rather than being drawn at once: what a key brings (a
// screen cleared and drawn afresh, the next page of a listing) reaches the
// terminal as one frame, at the next key wait or when the interval is over.
class NcursesRenderer : public Renderer {
 public:
  struct Setup {
    ColorMode color_mode = ColorMode::kMonochrome;
    bool utf8 = false;       // the locale's character set is UTF-8
    bool can_blink = false;  // the terminal can show blinking text
    int out_fd = -1;         // the terminal's output
    TerminalCapabilities capabilities;
  };
  static constexpr int kFramesPerSecond = 30;
  static constexpr std::chrono::milliseconds kFrameInterval{1000 / kFramesPerSecond};
  // The notice on a terminal too small for the screen, before its size.
  static constexpr std::string_view kTooSmall =
      "The programs need a terminal of at least 80 columns by 24 rows";

  explicit NcursesRenderer(Setup setup);

  void changed(const Screen& screen) override;
  void show(const Screen& screen, bool show_cursor) override;
  bool frame_due() override;

  // The terminal no longer shows what was sent (curses has taken a new size,
  // or the program was suspended and continued): draws the last screen
  // afresh, or the notice when the terminal is now too small.
  void redraw();
  // The terminal is too small for the screen; the notice is showing.
  bool too_small() const;
  // Switches colours and attributes off and draws nothing more (the terminal
  // is being given back).
  void stop();

 private:
  void draw(const Screen& screen, bool key_wait);
  void make_pens();
  void send();
  void show_notice();

  Setup setup_;
  FrameEncoder encoder_;
  Frame frame_;
  std::string out_;  // the bytes of the frame being sent
  bool stopped_ = false;
  Screen shown_;              // the screen last drawn (or to draw, while too small)
  bool shown_valid_ = false;  // frame_ holds shown_'s cells; else every row is looked at
  bool notice_showing_ = false;
  ScreenView view_;  // how the screen stood on the terminal at the last frame
  bool cursor_visible_ = false;
  std::uint64_t drawn_version_ = 0;
  MonoBase mono_base_;
  std::int64_t last_frame_ns_;
  bool after_key_wait_ = false;  // nothing has changed since the last show()
  // The glyph number (the lowest byte with the same glyph) of each
  // code-page-437 byte, and the pen part of a cell's key for each attribute
  // byte, for text and for blanks.
  std::array<std::uint8_t, 256> glyph_of_{};
  std::array<bool, 256> blank_{};
  std::array<std::uint32_t, 256> text_pen_{};
  std::array<std::uint32_t, 256> blank_pen_{};
};

}  // namespace crew
