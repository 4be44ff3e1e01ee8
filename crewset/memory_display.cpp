#include "crewset/memory_display.h"

#include "shell/formulas.h"

namespace crew {

namespace {

// Moves to the next of the 14-column print zones (columns 1, 15, 29, 43, 57,
// 71) after the cursor's column; past the last one, to the next row.
void next_zone(Console& con) {
  const int column = con.screen().column();
  for (int zone = 15; zone <= 71; zone += 14) {
    if (zone > column) {
      con.tab(zone);
      return;
    }
  }
  con.line_end();
}

}  // namespace

void memory_display(Shell& sh) {
  Console& con = sh.console();
  MemoryInfo& memory = sh.devices().memory;
  con.clear();
  con.write("MEM =");
  con.write(number_text(memory.free_memory()));
  next_zone(con);
  con.write("STRING SPACE =");
  con.write(number_text(memory.free_string_space()));
  sh.inkey();
}

}  // namespace crew
