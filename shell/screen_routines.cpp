// The screen and keyboard routines of the library.

#include <cstdio>
#include <string>

#include "platform/end_request.h"
#include "shell/escape.h"
#include "shell/formulas.h"
#include "shell/routines.h"

namespace crew {

namespace {

// A count of zero or less gives the empty text, since a negative one cast to size_t would be
// enormous.
std::string repeat(unsigned char ch, int n) {
  return n > 0 ? std::string(static_cast<std::size_t>(n), static_cast<char>(ch)) : std::string();
}

}  // namespace

void routine_box(Shell& sh) {
  Console& con = sh.console();
  sh.set_foreground(sh.fgcolor);
  con.clear();
  const std::string b = " * " + sh.subtext + " * ";
  const int l = static_cast<int>(b.size());
  // Half the inner width, rounded down, is taken from column 40: for "WARNING" l is 13 and c is
  // 34. All three rows tab to the same c, which keeps the edges in line.
  const int c = 40 - l / 2;
  con.tab(c);
  con.put(201);
  con.write(repeat(205, l));
  con.put(187);
  con.line_end();
  con.tab(c);
  con.put(186);
  // Only the title row changes colour, and it changes back before the right edge is drawn, so the
  // frame stays in fgcolor.
  sh.set_foreground(sh.hicolor);
  con.write(b);
  sh.set_foreground(sh.fgcolor);
  con.put(186);
  con.line_end();
  con.tab(c);
  con.put(200);
  con.write(repeat(205, l));
  con.put(188);
  con.line_end();
}

void routine_center(Shell& sh) {
  Console& con = sh.console();
  const std::string& t = sh.subtext;
  const int n = static_cast<int>(t.size());
  con.tab(40 - n / 2);
  // An empty subtext has no first character to highlight; the routine then just sets the colour
  // and ends the line.
  if (!t.empty()) {
    sh.set_foreground(sh.hicolor);
    con.put(static_cast<std::uint8_t>(t[0]));
    sh.set_foreground(sh.fgcolor);
    con.write(std::string_view(t).substr(1));
  }
  sh.set_foreground(sh.fgcolor);
  con.line_end();
}

void routine_eb(Shell& sh) {
  Console& con = sh.console();
  con.locate(sh.toprow, 1);
  // Column 80 is left out, so on row 25 the write does not reach the last cell of the screen. The
  // second locate brings the cursor back to the start of the blanked row.
  con.write(std::string(79, ' '));
  con.locate(sh.toprow, 1);
}

void routine_prompt(Shell& sh) {
  Console& con = sh.console();
  // This overwrites the shared toprow, so a caller that set its own row for "eb" must set it again
  // after a prompt.
  sh.toprow = 25;
  sh.call("eb");
  con.locate(25, 20);
  sh.set_foreground(sh.hicolor);
  con.write("*** HIT ");
  // Adding 16 selects the blinking form of the colour. As set_foreground accepts 0 to 31, hicolor
  // has to be at most 15 here.
  sh.set_foreground(sh.hicolor + 16);
  con.write("ANY KEY");
  sh.set_foreground(sh.hicolor);
  con.write(" TO CONTINUE ***");
  sh.set_foreground(sh.fgcolor);
  // Called last, with the colour already back to normal, because "m" leaves by an exception and
  // nothing after this line would run.
  routine_inkey(sh);
}

void routine_inkey(Shell& sh) {
  Keyboard& kb = sh.devices().keyboard;
  // The discard comes before the beep and the wait, so that an earlier key press cannot answer a
  // question the user has not seen yet.
  if (!sh.defaults.typeahead_allowed()) kb.discard_typeahead();
  sh.beep();
  const int code = kb.read_key();
  const char ch = static_cast<char>(code);
  // keyhit is stored before the test for "m", so it already holds "m" when MenuEscape is thrown.
  sh.keyhit = lowchar(std::string_view(&ch, 1));
  if (sh.keyhit == "m") throw MenuEscape{};
}

void routine_pr(Shell& sh) {
  for (std::size_t p = 0; p < sh.keychoices.size(); ++p) {
    // An empty keyhit matches nothing, and the test keeps its first character from being read.
    // Positions count from 1 because 0 means no match: "r" in "sgfrqzp" is at index 3 and gives 4.
    if (!sh.keyhit.empty() && sh.keychoices[p] == sh.keyhit[0]) {
      sh.choice = static_cast<std::int16_t>(p + 1);
      return;
    }
  }
  sh.choice = 0;
}

void routine_yn(Shell& sh) {
  Console& con = sh.console();
  con.write(" (");
  sh.set_foreground(sh.hicolor + 16);
  con.write("Y/N");
  sh.set_foreground(sh.fgcolor);
  con.write(") ?");
}

Tone beep_tone() { return Tone{800, 4 / 18.2, 0}; }

double tune_seconds(const std::vector<Tone>& tune) {
  double seconds = 0;
  for (const Tone& t : tune) seconds += t.sound_seconds + t.silent_seconds;
  return seconds;
}

std::vector<Tone> error_tune(ProgramKind program) {
  // A note sounds for the first seven eighths of its length; at 120 quarter
  // notes a minute a quarter note lasts half a second.
  auto note = [](double hz, double length) { return Tone{hz, length * 7 / 8, length / 8}; };
  if (program == ProgramKind::kCrewlist) {
    return {note(1047, 0.125), note(1175, 0.125), note(1047, 0.25)};
  }
  return {note(1047, 0.5)};
}

void routine_errtune(Shell& sh) {
  if (!sh.defaults.sound_on()) return;
  for (const Tone& t : error_tune(sh.program())) sh.devices().speaker.play(t);
}

void routine_delay(Shell& sh) {
  Clock& clock = sh.clock();
  if (sh.delaysecs > 0) sh.console().show(false);
  while (sh.delaysecs > 0) {
    const DateTime start = clock.now();
    // Waits until the reading differs from the one at the start, so the first step may be shorter
    // than a second.
    while (clock.now() == start) {
      // Looked at on every pass, about every 20 ms, so an end request does not have to wait for
      // the delay to finish.
      act_on_end_request();
      clock.sleep_ms(20);
    }
    // The shared variable is itself the counter, so it is 0 when the routine returns.
    --sh.delaysecs;
  }
}

std::string time_text(const DateTime& t) {
  char buf[16];
  // The remainders limit each field to two digits, which keeps the text within the buffer.
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
  return buf;
}

std::string date_text(const DateTime& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return buf;
}

}  // namespace crew
