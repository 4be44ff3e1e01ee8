#pragma once

#include "platform/screen.h"

namespace crew {

// Shows the screen model to the user. The real renderer (ncursesw) sends only
// what changed since the last showing; the fake does nothing.
class Renderer {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  virtual ~Renderer() = default;

  // The screen changed; the renderer may show it now or later, at most a few
  // dozen times a second. Must be cheap: it is called after every write.
  virtual void changed(const Screen& screen) = 0;
  // The program is about to wait for the user: show the screen now, with the
  // cursor visible when `show_cursor` is true.
  virtual void show(const Screen& screen, bool show_cursor) = 0;
  // Whether a change now would be shown now. A screen that would change
  // thousands of times a second (the progress of a scheduling run) is brought
  // up to date only then, and once more at its end. A renderer that shows
  // every change (the fakes) is always due.
  virtual bool frame_due() { return true; }
};

// The console: the screen model that the programs draw into, and the renderer
// that shows it. Every write goes to the model first.
class Console {
 public:
  explicit Console(Renderer& renderer) : renderer_(renderer) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void put(std::uint8_t ch) {
    screen_.put(ch);
    touched();
  }
  void write(std::string_view text) {
    screen_.write(text);
    touched();
  }
  void line_end() {
    screen_.line_end();
    touched();
  }
  void tab(int column) {
    screen_.tab(column);
    touched();
  }
  void clear() {
    screen_.clear();
    touched();
  }
  void locate(int row, int column) {
    screen_.locate(row, column);
    touched();
  }
  void set_foreground(int fg) { screen_.set_foreground(fg); }
  void set_colors(int fg, int bg) { screen_.set_colors(fg, bg); }

  // Shows the screen now (before a key wait).
  void show(bool show_cursor = false) { renderer_.show(screen_, show_cursor); }
  // Whether a change now would be shown now (Renderer::frame_due).
  bool frame_due() { return renderer_.frame_due(); }

  const Screen& screen() const { return screen_; }
  // Puts back a screen kept before (Screen::restore).
  void restore(const Screen& kept) {
    screen_.restore(kept);
    touched();
  }

 private:
  void touched() { renderer_.changed(screen_); }

  Screen screen_;
  Renderer& renderer_;
};

}  // namespace crew
