#pragma once

// A terminal as the tests and benchmarks see it: the sequences that the
// renderer's encoder sends to an xterm (and to terminals with less), carried
// out on a grid of 25x80 or the size given. Writing the last column wraps at once (the strict
// form), so that a write that would scroll is caught; whatever it does not
// understand is noted as a problem, never passed over.

#include <string>
#include <vector>

#include "platform/terminal/frame_encoder.h"

namespace crew {

class TerminalModel {
 public:
  explicit TerminalModel(int rows = 25, int columns = 80)
      : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

  struct Shown {
    std::string text = " ";
    bool line_drawing = false;
    Pen pen;
  };

  // Carries out `bytes`.
  void feed(const std::string& bytes);

  const Shown& at(int row, int column) const {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }
  int row() const { return row_; }
  int column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  bool scrolled() const { return scrolled_; }
  // What was not understood: control bytes, sequences the model lacks.
  const std::vector<std::string>& problems() const { return problems_; }

  // Erased cells take the current background (bce).
  bool bce = true;

 private:
  std::size_t step(const std::string& b, std::size_t i);
  void put(const std::string& text);
  std::size_t csi(const std::string& b, std::size_t i);
  void sgr(int v);
  void erase(int row, int column);
  Shown& cell(int row, int column) {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }

  int rows_;
  int columns_;
  std::vector<Shown> cells_;
  int row_ = 1;
  int column_ = 1;
  Pen pen_;
  bool alt_ = false;
  bool wrap_ = true;
  bool cursor_visible_ = true;
  bool scrolled_ = false;
  std::vector<std::string> problems_;
};

// The problems of showing the first `rows` rows of `frame` from
// (row_offset + 1, column_offset + 1): each cell whose text, character set or
// look differs from the frame's (the first few, named by the frame's row and
// column), a scroll, and the cursor where the frame puts it. Empty when the
// terminal shows the frame there.
std::vector<std::string> differences(const TerminalModel& term, const Frame& frame,
                                     const std::array<Glyph, 256>& glyphs, int rows = 25,
                                     int row_offset = 0, int column_offset = 0);

}  // namespace crew
