#pragma once

// The floor of a paged screen: the fewest bytes that an encoder needs to turn
// what the terminal shows into the next page, from the terminal's own
// description. For each page it takes the cheaper of a cell diff and a clear
// followed by the page; on each row it finds, by dynamic programming over the
// cells and the pens, the cheapest mix of cursor movements (every way the
// description offers: an address, a column, a row, counted and single steps,
// a carriage return), cells sent again to bridge a gap, colour sequences,
// and erasing the rest of the row; across the rows it carries every cursor
// column and pen a row can end in. It writes the bytes, so that a terminal
// model can prove they draw the page. No repeat sequences: the floor is that
// of the encoder's own means.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/terminal/frame_encoder.h"
#include "platform/terminal/terminal_capabilities.h"

namespace crew {

class FloorEncoder {
 public:
  FloorEncoder(TerminalCapabilities caps, const std::array<Glyph, 256>& glyphs)
      : caps_(std::move(caps)), glyphs_(glyphs) {
    for (std::size_t g = 0; g < glyphs_.size(); ++g) {
      blank_[g] = glyphs_[g].text == " " && !glyphs_[g].line_drawing;
    }
    if (caps_.joinable_sgr) {
      auto params = [](const std::string& s) {
        return s.size() < 3 ? std::string() : s.substr(2, s.size() - 3);
      };
      for (int c = 0; c < 16; ++c) fg_[c] = params(caps_.foreground[c]);
      for (int c = 0; c < 8; ++c) bg_[c] = params(caps_.background[c]);
      bold_ = params(caps_.bold);
      blink_ = params(caps_.blink);
      rev_ = params(caps_.rev);
    }
  }

  // The bytes from what the terminal shows now (nothing known before the
  // first frame) to `next`, its cursor where the frame puts it.
  std::string encode(const Frame& next) {
    std::string best;
    bool have = false;
    if (known_) {
      Plan diff = plan(shown_, next, row_, column_, pen_, std::string());
      best = diff.bytes;
      end_ = diff;
      have = true;
    }
    // Cleared to each background that a blank of the page shows.
    std::vector<std::uint32_t> blanks;
    for (std::uint32_t key : next.cells) {
      if (!blank_[key & 0xFF]) continue;
      const Pen look = pen_of_code(static_cast<std::uint16_t>(key >> 8));
      if (look.reverse || !(caps_.bce || look.bg == Pen::kDefault)) continue;
      if (std::find(blanks.begin(), blanks.end(), key) == blanks.end()) blanks.push_back(key);
    }
    if (blanks.empty()) blanks.push_back(cell_key(' ', Pen{}, true));
    for (std::uint32_t blank : blanks) {
      const Pen look = pen_of_code(static_cast<std::uint16_t>(blank >> 8));
      const Pen from = known_ ? pen_ : Pen{};
      const bool from_known = known_;
      std::string start;
      Pen p = blank_pen(from, from_known, look, start);
      start += caps_.clear;
      std::array<std::uint32_t, kCells> cleared;
      cleared.fill(blank);
      Plan c = plan(cleared, next, 1, 1, p, start);
      if (!have || c.bytes.size() < best.size()) {
        best = c.bytes;
        end_ = c;
        have = true;
      }
    }
    shown_ = next.cells;
    row_ = end_.row;
    column_ = end_.column;
    pen_ = end_.pen;
    known_ = true;
    return best;
  }

 private:
  static constexpr int kColumns = kScreenColumns;
  static constexpr int kCells = kScreenRows * kScreenColumns;
  static constexpr int kUnknownColumn = kColumns + 1;  // after writing the last column
  static constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max() / 4;

  struct Plan {
    std::string bytes;
    int row = 1;
    int column = 1;
    Pen pen;
  };

  // A state between cells: the cursor's column on the row being sent and
  // the pen, with the cheapest bytes that reach it.
  struct State {
    std::size_t cost = kNever;
    std::string bytes;
  };
  using States = std::map<std::pair<int, std::uint16_t>, State>;

  Plan plan(const std::array<std::uint32_t, kCells>& shown, const Frame& next, int row, int column,
            Pen pen, const std::string& start) const {
    // Before the first changed row: wherever the cursor was.
    int at_row = row;
    States states;
    states[{column, pen_code(pen)}] = State{start.size(), start};
    for (int r = 1; r <= kScreenRows; ++r) {
      const int base = (r - 1) * kColumns;
      int last = 0;
      for (int c = 1; c <= kColumns; ++c) {
        if (shown[base + c - 1] != next.cells[base + c - 1]) last = c;
      }
      if (last == 0) continue;
      states = send_row(shown, next, r, last, at_row, states);
      at_row = r;
    }
    // The cursor to its place.
    Plan best;
    std::size_t cost = kNever;
    for (const auto& [key, s] : states) {
      std::string bytes = s.bytes;
      if (next.cursor_visible || next.place_cursor) {
        bytes += move(at_row, key.first, next.cursor_row, next.cursor_column);
      }
      if (bytes.size() < cost) {
        cost = bytes.size();
        best.bytes = std::move(bytes);
        best.pen = pen_of_code(key.second);
        const bool placed = next.cursor_visible || next.place_cursor;
        best.row = placed ? next.cursor_row : at_row;
        best.column = placed ? next.cursor_column : key.first;
      }
    }
    return best;
  }

  // The states after row `r`, its changed cells up to column `last` sent,
  // from the states after the row before (the cursor on `from_row`).
  States send_row(const std::array<std::uint32_t, kCells>& shown, const Frame& next, int r,
                  int last, int from_row, const States& before) const {
    const int base = (r - 1) * kColumns;
    // in[c]: the cursor at column c of this row, nothing from c on sent yet.
    std::vector<States> in(kColumns + 2);
    for (const auto& [key, s] : before) {
      for (int c = 1; c <= last; ++c) {
        // A start before the first changed cell is only worth it to resend.
        const std::string m = move(from_row, key.first, r, c);
        relax(in[static_cast<std::size_t>(c)], {c, key.second}, s, m);
        if (shown[base + c - 1] != next.cells[base + c - 1]) break;
      }
    }
    States done;
    const bool lower_right = r == kScreenRows && caps_.am;
    for (int c = 1; c <= last; ++c) {
      for (const auto& [key, s] : in[static_cast<std::size_t>(c)]) {
        const Pen pen = pen_of_code(key.second);
        const std::uint32_t want = next.cells[base + c - 1];
        const bool changed = shown[base + c - 1] != want;
        // The rest of the row erased.
        if (!caps_.el.empty() && tail_is(next, r, c, want)) {
          const Pen look = pen_of_code(static_cast<std::uint16_t>(want >> 8));
          if (!look.reverse && (caps_.bce || look.bg == Pen::kDefault)) {
            std::string add;
            Pen p = blank_pen(pen, true, look, add);
            add += caps_.el;
            relax(done, {c, pen_code(p)}, s, add);
          }
        }
        // The cell written.
        if (lower_right && c == kColumns) {
          if (caps_.rmam.empty() || caps_.smam.empty()) continue;
          std::string add = caps_.rmam;
          Pen p = pen_for(pen, want, add);
          add += glyphs_[want & 0xFF].text;
          add += caps_.smam;
          relax(done, {kUnknownColumn, pen_code(p)}, s, add);
          continue;
        }
        if (glyphs_[want & 0xFF].line_drawing) continue;  // no charset switches here
        std::string add;
        Pen p = pen_for(pen, want, add);
        add += glyphs_[want & 0xFF].text;
        const int after = c == kColumns ? kUnknownColumn : c + 1;
        relax(after > last ? done : in[static_cast<std::size_t>(after)], {after, pen_code(p)}, s,
              add);
        // Or, where the next cells are unchanged, a jump over them.
        if (!changed) continue;
        for (int to = c + 2; to <= last && c + 1 <= kColumns; ++to) {
          if (shown[base + to - 2] != next.cells[base + to - 2]) break;  // cell to-1 changed
          if (after == kUnknownColumn) break;
          std::string jump = add + move(r, after, r, to);
          relax(in[static_cast<std::size_t>(to)], {to, pen_code(p)}, s, jump);
        }
      }
    }
    return done;
  }

  static void relax(States& states, std::pair<int, std::uint16_t> key, const State& from,
                    const std::string& add) {
    State& s = states[key];
    const std::size_t cost = from.cost + add.size();
    if (cost < s.cost) {
      s.cost = cost;
      s.bytes = from.bytes + add;
    }
  }

  // Whether cells c to 80 of row r of `next` are all `key`, a blank.
  bool tail_is(const Frame& next, int r, int c, std::uint32_t key) const {
    if (!blank_[key & 0xFF]) return false;
    for (int k = c; k <= kColumns; ++k) {
      if (next.cells[(r - 1) * kColumns + k - 1] != key) return false;
    }
    return true;
  }

  // The pen for a cell of `key` from `pen`: its own, or for a blank any with
  // the same look, the cheaper; its sequence appended to `out`.
  Pen pen_for(const Pen& pen, std::uint32_t key, std::string& out) const {
    const Pen want = pen_of_code(static_cast<std::uint16_t>(key >> 8));
    if (!blank_[key & 0xFF]) {
      if (!(pen == want)) out += sgr(pen, true, want);
      return want;
    }
    return blank_pen(pen, true, want, out);
  }

  // A pen whose blank looks like `look`, the cheapest to reach from `pen`.
  Pen blank_pen(const Pen& pen, bool known, const Pen& look, std::string& out) const {
    if (known && blank_look(pen) == look) return pen;
    std::vector<Pen> ways;
    if (look.reverse) {
      ways.push_back({look.fg, pen.bg, look.bold, look.blink, true});
      ways.push_back({look.fg, Pen::kDefault, look.bold, look.blink, true});
    } else {
      ways.push_back({pen.fg, look.bg, pen.bold, pen.blink, false});
      ways.push_back({Pen::kDefault, look.bg, false, false, false});
    }
    std::string best;
    Pen chosen;
    bool have = false;
    for (const Pen& w : ways) {
      const std::string s = sgr(pen, known, w);
      if (!have || s.size() < best.size()) {
        best = s;
        chosen = w;
        have = true;
      }
    }
    out += best;
    return chosen;
  }

  // The colour sequence from `from` to `to`, as short as the description
  // allows: everything switched off first only where something goes away.
  std::string sgr(const Pen& from, bool known, const Pen& to) const {
    const bool reset = !known || (from.bold && !to.bold) || (from.blink && !to.blink) ||
                       (from.reverse && !to.reverse) ||
                       (from.fg != Pen::kDefault && to.fg == Pen::kDefault) ||
                       (from.bg != Pen::kDefault && to.bg == Pen::kDefault);
    const Pen base = reset ? Pen{} : from;
    std::string out;
    if (caps_.joinable_sgr) {
      std::string params = reset ? "0" : "";
      auto add = [&params](const std::string& p) {
        if (p.empty()) return;
        if (!params.empty()) params += ';';
        params += p;
      };
      if (to.bold && !base.bold) add(bold_);
      if (to.blink && !base.blink) add(blink_);
      if (to.reverse && !base.reverse) add(rev_);
      if (to.fg != base.fg && to.fg < 16) add(fg_[to.fg]);
      if (to.bg != base.bg && to.bg < 8) add(bg_[to.bg]);
      if (params == "0") return "\x1b[m";
      if (params.empty()) return "";
      return "\x1b[" + params + "m";
    }
    if (reset) out += caps_.sgr0;
    if (to.bold && !base.bold) out += caps_.bold;
    if (to.blink && !base.blink) out += caps_.blink;
    if (to.reverse && !base.reverse) out += caps_.rev;
    if (to.fg != base.fg && to.fg < 16) out += caps_.foreground[to.fg];
    if (to.bg != base.bg && to.bg < 8) out += caps_.background[to.bg];
    return out;
  }

  // The shortest movement of the cursor from (r0, c0) to (r1, c1), by every
  // way the description has; a column past the last is not known.
  std::string move(int r0, int c0, int r1, int c1) const {
    if (r0 == r1 && c0 == c1) return "";
    std::string best;
    bool have = false;
    auto consider = [&](const std::string& way) {
      if (!have || way.size() < best.size()) {
        best = way;
        have = true;
      }
    };
    if (caps_.cup.present()) {
      std::string s;
      caps_.cup.append(s, r1 - 1, c1 - 1);
      consider(s);
    }
    if (r1 == 1 && c1 == 1 && !caps_.home.empty()) consider(caps_.home);
    if (c0 == kUnknownColumn) return best;
    std::vector<std::string> vertical;
    const int down = r1 - r0;
    if (down == 0) {
      vertical.push_back("");
    } else {
      const int steps = down > 0 ? down : -down;
      const ParamSequence& counted = down > 0 ? caps_.cud : caps_.cuu;
      const std::string& step = down > 0 ? caps_.cud1 : caps_.cuu1;
      if (counted.present()) {
        std::string s;
        counted.append(s, steps);
        vertical.push_back(s);
      }
      if (!step.empty()) {
        std::string s;
        for (int i = 0; i < steps; ++i) s += step;
        vertical.push_back(s);
      }
      if (caps_.vpa.present()) {
        std::string s;
        caps_.vpa.append(s, r1 - 1);
        vertical.push_back(s);
      }
    }
    for (const std::string& v : vertical) {
      auto along = [&](int from, const std::string& prefix) {
        const int right = c1 - from;
        if (right == 0) {
          consider(v + prefix);
          return;
        }
        const int steps = right > 0 ? right : -right;
        const ParamSequence& counted = right > 0 ? caps_.cuf : caps_.cub;
        const std::string& step = right > 0 ? caps_.cuf1 : caps_.cub1;
        if (counted.present()) {
          std::string s = v + prefix;
          counted.append(s, steps);
          consider(s);
        }
        if (!step.empty()) {
          std::string s = v + prefix;
          for (int i = 0; i < steps; ++i) s += step;
          consider(s);
        }
      };
      along(c0, "");
      if (!caps_.cr.empty()) along(1, caps_.cr);
      if (caps_.hpa.present()) {
        std::string s = v;
        caps_.hpa.append(s, c1 - 1);
        consider(s);
      }
    }
    return best;
  }

  TerminalCapabilities caps_;
  std::array<Glyph, 256> glyphs_;
  std::array<bool, 256> blank_{};
  std::string fg_[16], bg_[8], bold_, blink_, rev_;

  std::array<std::uint32_t, kCells> shown_{};
  bool known_ = false;
  int row_ = 1;
  int column_ = 1;
  Pen pen_;
  Plan end_;
};

}  // namespace crew
