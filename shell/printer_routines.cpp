// The printer routines of the library.

#include "shell/printer_routines.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/utf8_text.h"
#include "shell/routines.h"
#include "shell/shell.h"

namespace crew {

void send_prtsetup(PrinterOutput& p) {
  // Paper-out detector off, two printer-specific codes, 1/8-inch line
  // spacing, skip over the perforation by 6 lines, right margin at column 93.
  static constexpr char kSetup[] = {27,  '8', 27, 'B', 2, 27, '0', 27,
                                    'N', 6,   27, 'M', 7, 27, 'Q', 93};
  p.send(std::string_view(kSetup, sizeof kSetup));
}

void send_prtdate(PrinterOutput& p, const DateTime& now) {
  p.line_end();
  p.line_end();
  p.send("\x0e");
  p.tab(12);
  p.send(date_text(now));
  p.line_end();
  p.line_end();
  p.send("\x14");
  p.line_end();
}

void routine_prtsetup(Shell& sh) { send_prtsetup(sh.printer()); }

namespace {

// `text` broken at blanks and slashes into lines of at most `width`.
std::vector<std::string> lines_of(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t take = std::min(width, text.size() - at);
    if (at + take < text.size()) {
      const std::size_t cut = text.find_last_of(" /", at + take - 1);
      if (cut != std::string::npos && cut >= at) take = cut - at + 1;
    }
    lines.push_back(text.substr(at, take));
    at += take;
  }
  return lines;
}

}  // namespace

void Shell::end_print_job() {
  PrinterSink& sink = printer_.sink();
  sink.end_job();
  const std::string where = sink.destination();
  if (where.empty()) return;
  // Shown in the screen's characters; a character the code page lacks as "?".
  const std::vector<std::string> lines = lines_of(screen_cp437("Printed: " + where), 70);
  std::size_t width = 0;
  for (const std::string& l : lines) width = std::max(width, l.size());
  Console& con = console();
  const Screen kept = con.screen();
  const int left = 40 - static_cast<int>(width + 4) / 2;
  const int top = 12 - static_cast<int>(lines.size() + 2) / 2;
  set_foreground(hicolor);
  for (int r = 0; r < static_cast<int>(lines.size()) + 2; ++r) {
    con.locate(top + r, left);
    std::string row;
    if (r == 0 || r == static_cast<int>(lines.size()) + 1) {
      row = std::string(1, static_cast<char>(r == 0 ? 201 : 200)) + std::string(width + 2, '\xcd') +
            std::string(1, static_cast<char>(r == 0 ? 187 : 188));
    } else {
      std::string line = lines[static_cast<std::size_t>(r - 1)];
      line.resize(width, ' ');
      row = "\xba " + line + " \xba";
    }
    con.write(row);
  }
  set_foreground(fgcolor);
  delay(kPrintedSeconds);
  con.restore(kept);
}

void routine_prtdate(Shell& sh) { send_prtdate(sh.printer(), sh.clock().now()); }

}  // namespace crew
