#pragma once

#include <string>
#include <string_view>

namespace crew {

// A control sequence of the terminal that takes one or two numbers (the
// cursor's row and column, a count, a colour). Sequences of the common form
// "text number text [number text]" are written directly; any other form goes
// through the terminal description's own parameter language each time.
class ParamSequence {
 public:
  ParamSequence() = default;
  // `terminfo` is the capability as the terminal description gives it (its
  // padding already removed), taking `params` (1 or 2) numbers; an empty
  // text is a sequence that the terminal does not have.
  ParamSequence(std::string terminfo, int params);

  bool present() const { return !terminfo_.empty(); }
  // Appends the sequence for a (and b) to `out`. REQUIRES: present().
  void append(std::string& out, int a, int b = 0) const;

 private:
  bool direct_form_fits();

  std::string terminfo_;
  int params_ = 0;
  // The direct form: pieces_[0] a pieces_[1] (b pieces_[2]), each number
  // plus its offset; `direct_` false when the form is another.
  bool direct_ = false;
  std::string pieces_[3];
  int offset_[2] = {0, 0};
};

// What the renderer needs of a terminal, from its terminfo description, each
// named after its capability: the sequences it sends (empty when the terminal
// has none) and the behaviour it relies on. Padding ("$<5>") is removed: the
// programs write to terminals and emulators that need no delays.
struct TerminalCapabilities {
  // Cursor movement: to a row and column (from 0), to a column, to a row, a
  // number of cells right, left, down and up, one cell each way, the first
  // column, the first cell. cud1 is never one that also returns the carriage.
  ParamSequence cup, hpa, vpa, cuf, cub, cud, cuu;
  std::string cuf1, cub1, cud1, cuu1, cr, home;

  // Erasing: the whole screen with the cursor home, the rest of a row;
  // bce: the erased cells take the current background.
  std::string clear, el;
  bool bce = false;

  // am: writing the last column wraps, so that the last cell of the screen
  // is written with the wrap switched off (rmam ... smam) or by inserting a
  // cell (ich, ich1).
  bool am = false;
  std::string rmam, smam, ich1;
  ParamSequence ich;

  // The look of the text: everything off, bold, blink, reverse, and the
  // foreground (curses colours 0-15) and background (0-7) colours; ncv: the
  // attributes (curses' A_ bits) that do not combine with colours.
  std::string sgr0, bold, blink, rev;
  std::string foreground[16];
  std::string background[8];
  int ncv = 0;
  // Each of the sequences of the look (sgr0 aside) is one ECMA-48 SGR
  // sequence, ESC [ ... m, so that several can be joined into one.
  bool joinable_sgr = false;

  // The line-drawing set on and off; the cursor hidden and shown.
  std::string smacs, rmacs;
  std::string civis, cnorm;
};

// `text` without its terminfo padding ("$<5>", "$<2*/>").
std::string without_padding(std::string_view text);

// The capabilities of the curses terminal that is current (set_term). When
// the output does not return the carriage on a line feed, `newline_is_plain`
// lets a cud1 of "\n" move the cursor down.
TerminalCapabilities read_terminal_capabilities(bool newline_is_plain);

}  // namespace crew
