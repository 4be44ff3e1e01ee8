#include "platform/terminal/frame_encoder.h"

#include <utility>

namespace crew {
namespace {

constexpr int kColumns = kScreenColumns;

// Repeating a one-step movement beats its counted form only for a few steps.
constexpr int kMostSteps = 4;

// Everything must be switched off to go from `from` to `to`: an attribute or
// a colour that goes away (there are no sequences for turning one off).
bool needs_reset(const Pen& from, const Pen& to) {
  // Going from one colour to another is no reason for a reset, because the new colour replaces the
  // old; only a return to kDefault is.
  return (from.bold && !to.bold) || (from.blink && !to.blink) || (from.reverse && !to.reverse) ||
         (from.fg != Pen::kDefault && to.fg == Pen::kDefault) ||
         (from.bg != Pen::kDefault && to.bg == Pen::kDefault);
}

// The parameters of an SGR sequence, ESC [ params m.
std::string sgr_parameters(const std::string& sequence) {
  // Drops the two leading bytes and the final m: ESC [ 3 1 m gives "31". A bare ESC [ m gives an
  // empty text, which use_pen() leaves out.
  if (sequence.size() < 3) return std::string();
  return sequence.substr(2, sequence.size() - 3);
}

void repeat(std::string& out, const std::string& step, int times) {
  for (int i = 0; i < times; ++i) out += step;
}

}  // namespace

std::uint16_t pen_code(const Pen& pen) {
  // Foreground in bits 0-4, background in bits 5-9, then one bit for each attribute: 7 on 1 is 7 +
  // 32 = 39. Five bits are needed because kDefault and kAny are 16 and 17.
  return static_cast<std::uint16_t>(pen.fg | pen.bg << 5 | (pen.bold ? 1 << 10 : 0) |
                                    (pen.blink ? 1 << 11 : 0) | (pen.reverse ? 1 << 12 : 0));
}

Pen pen_of_code(std::uint16_t code) {
  Pen p;
  p.fg = static_cast<std::uint8_t>(code & 0x1F);
  p.bg = static_cast<std::uint8_t>(code >> 5 & 0x1F);
  p.bold = (code & 1 << 10) != 0;
  p.blink = (code & 1 << 11) != 0;
  p.reverse = (code & 1 << 12) != 0;
  return p;
}

Pen blank_look(const Pen& pen) {
  // In reverse the foreground fills the cell. Applying this function to its own result changes
  // nothing, so looks can be compared freely.
  if (pen.reverse) return Pen{pen.fg, Pen::kAny, pen.bold, pen.blink, true};
  return Pen{Pen::kAny, pen.bg, false, false, false};
}

std::uint32_t cell_key(std::uint8_t glyph, const Pen& pen, bool blank) {
  // The glyph takes the low 8 bits and the pen the 13 above, so a key can never equal kUnknown.
  // `blank` must agree with the encoder's glyph table, because use_pen_for() compares a blank's
  // stored pen with the blank_look() of the current one.
  return glyph | static_cast<std::uint32_t>(pen_code(blank ? blank_look(pen) : pen)) << 8;
}

FrameEncoder::FrameEncoder(TerminalCapabilities caps, std::array<Glyph, 256> glyphs)
    : caps_(std::move(caps)), glyphs_(std::move(glyphs)) {
  for (std::size_t g = 0; g < glyphs_.size(); ++g) {
    blank_glyph_[g] = glyphs_[g].text == " " && !glyphs_[g].line_drawing;
    // Without line-drawing glyphs the character set never changes, and no bytes are spent on it.
    if (glyphs_[g].line_drawing) charset_tracked_ = true;
  }
  if (caps_.joinable_sgr) {
    for (int c = 0; c < 16; ++c) joined_fg_[c] = sgr_parameters(caps_.foreground[c]);
    for (int c = 0; c < 8; ++c) joined_bg_[c] = sgr_parameters(caps_.background[c]);
    joined_bold_ = sgr_parameters(caps_.bold);
    joined_blink_ = sgr_parameters(caps_.blink);
    joined_reverse_ = sgr_parameters(caps_.rev);
  }
  forget();
}

void FrameEncoder::forget() {
  // Each value here forces a fresh start: kUnknown differs from every key, position 0 rules out
  // relative movements, an unknown pen causes a reset, and -1 matches neither state of the
  // character set or cursor.
  shown_.fill(kUnknown);
  fresh_ = true;
  row_ = 0;
  column_ = 0;
  pen_known_ = false;
  charset_ = -1;
  cursor_shown_ = -1;
}

void FrameEncoder::place(int rows, int row_offset, int column_offset, int terminal_rows,
                         int terminal_columns) {
  const bool corner =
      row_offset + rows == terminal_rows && column_offset + kColumns == terminal_columns;
  if (rows == rows_ && row_offset == row_offset_ && column_offset == column_offset_ &&
      corner == corner_) {
    return;
  }
  rows_ = rows;
  row_offset_ = row_offset;
  column_offset_ = column_offset;
  corner_ = corner;
  forget();
}

void FrameEncoder::encode(const Frame& frame, std::string& out) {
  if (!frame.cursor_visible && cursor_shown_ != 0 && !caps_.civis.empty()) {
    out += caps_.civis;
    cursor_shown_ = 0;
  }
  if (fresh_) clear_screen(frame, out);
  for (int row = 1; row <= rows_; ++row) send_row(frame, row, out);
  if (frame.cursor_visible || frame.place_cursor) {
    move_to(frame.cursor_row, frame.cursor_column, out);
  }
  if (frame.cursor_visible && cursor_shown_ != 1 && !caps_.cnorm.empty()) {
    out += caps_.cnorm;
    cursor_shown_ = 1;
  }
}

void FrameEncoder::plain_look(std::string& out) {
  out += caps_.sgr0;
  if (charset_tracked_) out += caps_.rmacs;
  // The cursor position and the cells stay valid, as these sequences change neither.
  pen_ = Pen{};
  pen_known_ = true;
  charset_ = 0;
}

bool FrameEncoder::erases_to(const Pen& blank) const {
  // With bce an erase fills with the current background, otherwise with the terminal's default. It
  // cannot leave a reversed blank.
  return !blank.reverse && (caps_.bce || blank.bg == Pen::kDefault);
}

void FrameEncoder::clear_screen(const Frame& frame, std::string& out) {
  fresh_ = false;
  if (caps_.clear.empty()) return;  // every cell is sent
  // The blank that most of the screen shows is what the clearing leaves.
  int count[Pen::kDefault + 1] = {};
  std::uint32_t key_of[Pen::kDefault + 1] = {};
  for (std::uint32_t key : frame.cells) {
    if (!blank_glyph_[key & 0xFF]) continue;
    Pen look = pen_of_code(static_cast<std::uint16_t>(key >> 8));
    if (look.reverse || look.bg > Pen::kDefault) continue;
    if (count[look.bg]++ == 0) key_of[look.bg] = key;
  }
  int most = Pen::kDefault;
  for (int bg = 0; bg < Pen::kDefault; ++bg) {
    if (count[bg] > count[most]) most = bg;
  }
  if (count[most] == 0) {
    key_of[most] = cell_key(' ', Pen{}, true);
  }
  const std::uint32_t blank = key_of[most];
  if (!erases_to(pen_of_code(static_cast<std::uint16_t>(blank >> 8)))) return;
  // Cleared in the pen of the first text to send when it has the same
  // background, which then needs no pen of its own.
  const Pen blank_pen = pen_of_code(static_cast<std::uint16_t>(blank >> 8));
  bool pen_set = false;
  for (std::uint32_t key : frame.cells) {
    if (blank_glyph_[key & 0xFF]) continue;
    const Pen text = pen_of_code(static_cast<std::uint16_t>(key >> 8));
    if (blank_look(text) == blank_pen) {
      use_pen(text, out);
      pen_set = true;
    }
    break;
  }
  if (!pen_set) use_pen_for(blank, out);
  out += caps_.clear;
  shown_.fill(blank);
  // The clearing leaves the cursor in the terminal's corner, outside a frame
  // placed further in.
  const bool at_origin = row_offset_ == 0 && column_offset_ == 0;
  row_ = at_origin ? 1 : 0;
  column_ = at_origin ? 1 : 0;
}

void FrameEncoder::send_row(const Frame& frame, int row, std::string& out) {
  const int base = (row - 1) * kColumns;
  int first = 0;
  int last = 0;
  for (int c = 1; c <= kColumns; ++c) {
    if (shown_[base + c - 1] != frame.cells[base + c - 1]) {
      if (first == 0) first = c;
      last = c;
    }
  }
  if (first == 0) return;

  // From `tail` on the row is one blank, which erasing may give at once.
  const std::uint32_t tail_key = frame.cells[base + kColumns - 1];
  int tail = kColumns + 1;
  if (blank_glyph_[tail_key & 0xFF] && !caps_.el.empty() &&
      erases_to(pen_of_code(static_cast<std::uint16_t>(tail_key >> 8)))) {
    tail = kColumns;
    while (tail > 1 && frame.cells[base + tail - 2] == tail_key) --tail;
  }
  const bool lower_right = row == rows_ && corner_ && caps_.am;

  for (int c = first; c <= last; ++c) {
    const std::uint32_t key = frame.cells[base + c - 1];
    if (shown_[base + c - 1] == key) continue;
    if (c >= tail) {
      // Sending the blanks costs a byte each, the last cell more.
      const int blanks = last - c + 1 + (lower_right && last == kColumns ? kColumns : 0);
      if (static_cast<int>(caps_.el.size()) < blanks) {
        move_to(row, c, out);
        use_pen_for(tail_key, out);
        out += caps_.el;
        for (int k = c; k <= kColumns; ++k) shown_[base + k - 1] = tail_key;
        return;
      }
    }
    if (lower_right && c == kColumns) {
      send_lower_right(frame, out);
      continue;
    }
    move_to(row, c, out);
    send_cell(row, c, key, out);
  }
}

void FrameEncoder::send_cell(int row, int column, std::uint32_t key, std::string& out) {
  // The cursor must already be at the cell. The pen comes before the character set because a reset
  // in use_pen() can change the character set or make it unknown.
  use_pen_for(key, out);
  const Glyph& g = glyphs_[key & 0xFF];
  use_charset(g.line_drawing, out);
  out += g.text;
  shown_[(row - 1) * kColumns + column - 1] = key;
  if (column < kColumns) {
    column_ = column + 1;
  } else {
    // After the last column terminals differ: some wrap at once, some at
    // the next character.
    row_ = 0;
    column_ = 0;
  }
}

// The last cell of the screen, on a terminal that wraps after the last
// column: written with the wrap switched off, or written one cell to the left
// and pushed into place by inserting the cell before it. A terminal with
// neither keeps what it shows there.
void FrameEncoder::send_lower_right(const Frame& frame, std::string& out) {
  const int last = rows_ * kColumns - 1;
  const std::uint32_t key = frame.cells[last];
  if (!caps_.rmam.empty() && !caps_.smam.empty()) {
    move_to(rows_, kColumns, out);
    out += caps_.rmam;
    send_cell(rows_, kColumns, key, out);
    out += caps_.smam;
    return;
  }
  if (caps_.ich.present() || !caps_.ich1.empty()) {
    move_to(rows_, kColumns - 1, out);
    use_pen_for(key, out);
    const Glyph& g = glyphs_[key & 0xFF];
    use_charset(g.line_drawing, out);
    out += g.text;
    column_ = kColumns;
    shown_[last - 1] = kUnknown;
    move_to(rows_, kColumns - 1, out);
    if (!caps_.ich1.empty()) {
      out += caps_.ich1;
    } else {
      caps_.ich.append(out, 1);
    }
    shown_[last] = key;
    send_cell(rows_, kColumns - 1, frame.cells[last - 1], out);
    return;
  }
  shown_[last] = key;
}

void FrameEncoder::use_pen_for(std::uint32_t key, std::string& out) {
  const Pen want = pen_of_code(static_cast<std::uint16_t>(key >> 8));
  if (!blank_glyph_[key & 0xFF]) {
    if (!pen_known_ || !(pen_ == want)) use_pen(want, out);
    return;
  }
  // After text in 14 on 1, a blank on 1 needs no bytes, since the foreground does not show.
  if (pen_known_ && blank_look(pen_) == want) return;
  // A blank shows only part of the pen; the rest stays as it is, or as
  // everything off when the change switches everything off anyway.
  const Pen from = pen_known_ ? pen_ : Pen{};
  // Takes only the parts that show from `want`, whose other colour is kAny and must not get into a
  // real pen.
  Pen p = want.reverse ? Pen{want.fg, from.bg, want.bold, want.blink, true}
                       : Pen{from.fg, want.bg, from.bold, from.blink, false};
  if (!pen_known_ || needs_reset(from, p)) {
    if (want.reverse) {
      p.bg = Pen::kDefault;
    } else {
      p = Pen{Pen::kDefault, want.bg, false, false, false};
    }
  }
  use_pen(p, out);
}

void FrameEncoder::use_pen(const Pen& to, std::string& out) {
  const bool reset = !pen_known_ || needs_reset(pen_, to);
  // After a reset everything is off, so whatever `to` has must be sent again, even parts the old
  // pen had.
  const Pen from = reset ? Pen{} : pen_;
  if (caps_.joinable_sgr) {
    // From bold 1 on 4 to plain 1 on 4, bold must go, so with the usual codes the parameters are
    // "0;31;44": the colours are repeated because the 0 wiped them.
    params_ = reset ? "0" : "";
    auto add = [this](const std::string& p) {
      if (p.empty()) return;
      if (!params_.empty()) params_ += ';';
      params_ += p;
    };
    if (to.bold && !from.bold) add(joined_bold_);
    if (to.blink && !from.blink) add(joined_blink_);
    if (to.reverse && !from.reverse) add(joined_reverse_);
    // kDefault has no sequence of its own; the reset has already brought it back.
    if (to.fg != from.fg && to.fg < 16) add(joined_fg_[to.fg]);
    if (to.bg != from.bg && to.bg < 8) add(joined_bg_[to.bg]);
    if (params_ == "0") {
      out += "\x1b[m";
    } else if (!params_.empty()) {
      out += "\x1b[";
      out += params_;
      out += 'm';
    }
  } else {
    if (reset) {
      out += caps_.sgr0;
      if (charset_tracked_) {
        const std::string& rmacs = caps_.rmacs;
        // Whether sgr0 also ends line drawing is judged by whether it contains rmacs. If not, the
        // state becomes unknown and use_charset() sends it again.
        charset_ = !rmacs.empty() && caps_.sgr0.find(rmacs) != std::string::npos ? 0 : -1;
      }
    }
    if (to.bold && !from.bold) out += caps_.bold;
    if (to.blink && !from.blink) out += caps_.blink;
    if (to.reverse && !from.reverse) out += caps_.rev;
    if (to.fg != from.fg && to.fg < 16) out += caps_.foreground[to.fg];
    if (to.bg != from.bg && to.bg < 8) out += caps_.background[to.bg];
  }
  pen_ = to;
  pen_known_ = true;
}

void FrameEncoder::use_charset(bool line_drawing, std::string& out) {
  if (!charset_tracked_) return;
  const int want = line_drawing ? 1 : 0;
  if (charset_ == want) return;
  out += line_drawing ? caps_.smacs : caps_.rmacs;
  charset_ = want;
}

bool FrameEncoder::resend(int row, int first, int last, std::string& out) const {
  if (!pen_known_) return false;
  const int base = (row - 1) * kColumns;
  // All cells are checked before the first is appended, so a refusal leaves `out` untouched.
  for (int c = first; c < last; ++c) {
    const std::uint32_t key = shown_[base + c - 1];
    if (key == kUnknown) return false;
    const std::uint8_t g = key & 0xFF;
    if (charset_tracked_ && charset_ != (glyphs_[g].line_drawing ? 1 : 0)) return false;
    const Pen look = pen_of_code(static_cast<std::uint16_t>(key >> 8));
    if (!(blank_glyph_[g] ? blank_look(pen_) == look : pen_ == look)) return false;
  }
  for (int c = first; c < last; ++c) out += glyphs_[shown_[base + c - 1] & 0xFF].text;
  return true;
}

void FrameEncoder::move_to(int row, int column, std::string& out) {
  if (row_ == row && column_ == column) return;
  bool have = false;
  auto consider = [this, &have](const std::string& way) {
    if (!have || way.size() < best_.size()) {
      best_ = way;
      have = true;
    }
  };
  // The sequences that name a place of the terminal name it beside the
  // frame's offsets; the carriage return and home only serve a frame that
  // starts in the terminal's first column and row.
  const int at_row = row + row_offset_;
  const int at_column = column + column_offset_;
  if (caps_.cup.present()) {
    candidate_.clear();
    caps_.cup.append(candidate_, at_row - 1, at_column - 1);
    consider(candidate_);
  }
  if (at_row == 1 && at_column == 1 && !caps_.home.empty()) consider(caps_.home);
  if (row_ != 0 && column_ != 0) {
    // Each way up or down to the row, followed by each way along it.
    std::string vertical[3];
    int ways = 0;
    const int down = row - row_;
    if (down == 0) {
      ways = 1;
    } else {
      const int steps = down > 0 ? down : -down;
      const ParamSequence& counted = down > 0 ? caps_.cud : caps_.cuu;
      const std::string& step = down > 0 ? caps_.cud1 : caps_.cuu1;
      if (counted.present()) counted.append(vertical[ways++], steps);
      if (!step.empty() && steps <= kMostSteps) repeat(vertical[ways++], step, steps);
      if (caps_.vpa.present()) caps_.vpa.append(vertical[ways++], at_row - 1);
    }
    for (int v = 0; v < ways; ++v) {
      auto along = [&](int from, const std::string& start) {
        candidate_ = vertical[v];
        candidate_ += start;
        const std::size_t prefix = candidate_.size();
        const int right = column - from;
        if (right == 0) {
          consider(candidate_);
          return;
        }
        const int steps = right > 0 ? right : -right;
        const ParamSequence& counted = right > 0 ? caps_.cuf : caps_.cub;
        const std::string& step = right > 0 ? caps_.cuf1 : caps_.cub1;
        if (counted.present()) {
          counted.append(candidate_, steps);
          consider(candidate_);
          candidate_.resize(prefix);
        }
        if (!step.empty() && steps <= kMostSteps) {
          repeat(candidate_, step, steps);
          consider(candidate_);
          candidate_.resize(prefix);
        }
        // Each cell sent again is a byte at least: only a shorter way is looked at.
        if (right > 0 &&
            (!have || candidate_.size() + static_cast<std::size_t>(right) < best_.size()) &&
            resend(row, from, column, candidate_)) {
          consider(candidate_);
        }
      };
      along(column_, std::string());
      if (!caps_.cr.empty() && column_offset_ == 0) along(1, caps_.cr);
      if (caps_.hpa.present()) {
        candidate_ = vertical[v];
        caps_.hpa.append(candidate_, at_column - 1);
        consider(candidate_);
      }
    }
  }
  if (!have) return;  // no way to move: the terminal cannot address the cursor
  out += best_;
  row_ = row;
  column_ = column;
}

}  // namespace crew
