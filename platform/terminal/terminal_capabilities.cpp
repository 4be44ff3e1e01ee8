/*
 * Turns the terminfo description of the current curses terminal into strings, flags and fillable
 * sequences. read_terminal_capabilities() looks each capability up by name, strips its padding and
 * wraps those that take numbers in a ParamSequence. That class compares its guesses with what
 * tiparm() produces and, when one fits, builds later sequences from stored pieces. Otherwise each
 * append() goes back to tiparm(). Curses must already have a current terminal, since the lookups
 * read from it.
 */
#include "platform/terminal/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

#include <cctype>
#include <charconv>

namespace crew {
namespace {

// The numbers that a parameterised sequence is tried with: its direct form
// must give the same text as the terminal description for each of them.
constexpr int kSamples[][2] = {{3, 58}, {0, 0}, {24, 79}, {9, 10}, {41, 7}};

// tiparm() returns storage that its next call may overwrite, so the text is copied out at once.
// With one parameter, b is ignored.
std::string expand(const std::string& terminfo, int params, int a, int b) {
  const char* s = params == 2 ? tiparm(terminfo.c_str(), a, b) : tiparm(terminfo.c_str(), a);
  return s != nullptr ? without_padding(s) : std::string();
}

std::string string_capability(const char* name) {
  const char* s = tigetstr(name);
  // tigetstr() returns null for a capability the terminal lacks and (char*)-1 for a name that is
  // no string capability; both become the empty text that means "absent".
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return std::string();
  return without_padding(s);
}

// tigetflag() gives 0 for an absent flag and -1 for a name that is no flag, so only a positive
// result counts.
bool flag_capability(const char* name) { return tigetflag(name) > 0; }

// `text` is one ECMA-48 SGR sequence: ESC [ numbers separated by ; m.
bool is_sgr(const std::string& text) {
  // The size test comes first so that the indexing stays in range. "ESC [ m", without numbers,
  // passes.
  if (text.size() < 3 || text[0] != '\x1b' || text[1] != '[' || text.back() != 'm') return false;
  for (std::size_t i = 2; i + 1 < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i])) && text[i] != ';') return false;
  }
  return true;
}

}  // namespace

std::string without_padding(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      std::size_t end = text.find('>', i + 2);
      if (end != std::string_view::npos) {
        // Lands on the '>', which the loop's ++i then steps over: "ab$<5>c" gives "abc". A "$<"
        // without a closing '>' is kept as ordinary text.
        i = end;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

ParamSequence::ParamSequence(std::string terminfo, int params)
    : terminfo_(std::move(terminfo)), params_(params) {
  if (terminfo_.empty()) return;
  const int a = kSamples[0][0];
  const int b = kSamples[0][1];
  // For example, a cup that counts from 1 turns (3, 58) into "ESC [ 4 ; 59 H". "3" is not found,
  // but "4" is with oa = 1, then "59" with ob = 1, leaving the pieces "ESC [", ";" and "H".
  const std::string first = expand(terminfo_, params_, a, b);
  // Every place where the sample numbers (or the numbers one above them, for
  // sequences that count from 1) could stand is tried until one form gives
  // the description's text for every sample.
  for (int oa = 0; oa <= 1 && !direct_; ++oa) {
    const std::string da = std::to_string(a + oa);
    for (std::size_t i = first.find(da); i != std::string::npos && !direct_;
         i = first.find(da, i + 1)) {
      pieces_[0] = first.substr(0, i);
      offset_[0] = oa;
      const std::size_t after = i + da.size();
      if (params_ == 1) {
        pieces_[1] = first.substr(after);
        direct_ = direct_form_fits();
        continue;
      }
      for (int ob = 0; ob <= 1 && !direct_; ++ob) {
        const std::string db = std::to_string(b + ob);
        // The search starts behind the first number, so a sequence that sends b before a finds no
        // direct form and stays with tiparm().
        for (std::size_t j = first.find(db, after); j != std::string::npos && !direct_;
             j = first.find(db, j + 1)) {
          pieces_[1] = first.substr(after, j - after);
          pieces_[2] = first.substr(j + db.size());
          offset_[1] = ob;
          direct_ = direct_form_fits();
        }
      }
    }
  }
}

bool ParamSequence::direct_form_fits() {
  // Set before the trial so that append() uses the pieces; otherwise it would call expand() and
  // the comparison would match itself.
  direct_ = true;
  for (const auto& sample : kSamples) {
    std::string mine;
    append(mine, sample[0], sample[1]);
    if (mine != expand(terminfo_, params_, sample[0], params_ == 2 ? sample[1] : 0)) {
      // Later samples then compare equal through expand(), but nothing sets the flag back to true.
      direct_ = false;
    }
  }
  return direct_;
}

void ParamSequence::append(std::string& out, int a, int b) const {
  if (!direct_) {
    out += expand(terminfo_, params_, a, b);
    return;
  }
  auto number = [&out](int n) {
    // Enough for a 32-bit int: "-2147483648" has 11 characters, and to_chars() writes no
    // terminator.
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
  };
  out += pieces_[0];
  number(a + offset_[0]);
  out += pieces_[1];
  if (params_ == 2) {
    number(b + offset_[1]);
    out += pieces_[2];
  }
}

TerminalCapabilities read_terminal_capabilities(bool newline_is_plain) {
  TerminalCapabilities t;
  t.cup = ParamSequence(string_capability("cup"), 2);
  t.hpa = ParamSequence(string_capability("hpa"), 1);
  t.vpa = ParamSequence(string_capability("vpa"), 1);
  t.cuf = ParamSequence(string_capability("cuf"), 1);
  t.cub = ParamSequence(string_capability("cub"), 1);
  t.cud = ParamSequence(string_capability("cud"), 1);
  t.cuu = ParamSequence(string_capability("cuu"), 1);
  t.cuf1 = string_capability("cuf1");
  t.cub1 = string_capability("cub1");
  t.cud1 = string_capability("cud1");
  // A line feed that the terminal's output turns into CR LF would also move
  // the cursor to the first column.
  if (t.cud1 == "\n" && !newline_is_plain) t.cud1.clear();
  t.cuu1 = string_capability("cuu1");
  t.cr = string_capability("cr");
  t.home = string_capability("home");

  t.clear = string_capability("clear");
  t.el = string_capability("el");
  t.am = flag_capability("am");
  t.rmam = string_capability("rmam");
  t.smam = string_capability("smam");
  t.ich = ParamSequence(string_capability("ich"), 1);
  t.ich1 = string_capability("ich1");

  t.bce = flag_capability("bce");
  t.sgr0 = string_capability("sgr0");
  t.bold = string_capability("bold");
  t.blink = string_capability("blink");
  t.rev = string_capability("rev");
  const std::string setaf = string_capability("setaf");
  const std::string setab = string_capability("setab");
  for (int c = 0; c < 16; ++c) {
    if (!setaf.empty()) t.foreground[c] = expand(setaf, 1, c, 0);
    // background has only 8 entries, so the bound also keeps the index within the array.
    if (!setab.empty() && c < 8) t.background[c] = expand(setab, 1, c, 0);
  }
  const int ncv = tigetnum("ncv");
  // A missing ncv comes back negative and becomes 0, no restrictions.
  t.ncv = ncv > 0 ? ncv : 0;
  // One sequence of another form clears this for all; absent ones do not count against it. Two
  // sequences in one capability, such as "ESC [ 1 m ESC [ 5 m", fail at the second ESC.
  t.joinable_sgr = true;
  for (const std::string* s : {&t.bold, &t.blink, &t.rev}) {
    if (!s->empty() && !is_sgr(*s)) t.joinable_sgr = false;
  }
  for (const std::string& s : t.foreground) {
    if (!s.empty() && !is_sgr(s)) t.joinable_sgr = false;
  }
  for (const std::string& s : t.background) {
    if (!s.empty() && !is_sgr(s)) t.joinable_sgr = false;
  }

  t.smacs = string_capability("smacs");
  t.rmacs = string_capability("rmacs");
  t.civis = string_capability("civis");
  t.cnorm = string_capability("cnorm");
  return t;
}

}  // namespace crew
