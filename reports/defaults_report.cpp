#include "reports/defaults_report.h"

#include "shell/formulas.h"

namespace crew {

namespace {

void entry(PrinterOutput& p, std::string_view label, int value_column, std::string_view value) {
  p.line_end();
  p.tab(15);
  p.text(label);
  p.tab(value_column);
  p.text(value);
  p.line_end();
}

}  // namespace

std::string switch_text(std::string_view item) {
  if (item.empty()) return " ";
  const char first = item[0];
  // Only a letter goes through upchar: the same mask turns a digit or any
  // other character into a control byte, which would print nothing readable.
  if (first >= 'a' && first <= 'z') return upchar(item);
  return std::string(1, first);
}

void defaults_report(CrewlistState& st) {
  Shell& sh = st.sh;
  PrinterOutput& p = sh.printer();
  const Defaults& d = sh.defaults;
  sh.box("Printing DEFAULT parameters");
  sh.call("prtdate");
  p.send("\x0e");
  p.tab(10);
  p.text("  CURRENT DEFAULT LIST");
  p.send("\x14");
  p.line_end();
  // A whole number printed on its own: sign position, digits, one blank.
  entry(p, "Foreground Color: ", 47, number_text(sh.fgcolor));
  entry(p, "Background Color: ", 47, number_text(sh.bgcolor));
  entry(p, "High Light Color: ", 47, number_text(sh.hicolor));
  entry(p, "Sound (Y/N) ?: ", 48, switch_text(d.item(4)));
  entry(p, "Drive for Program: ", 48, d.item(5));
  entry(p, "Subdirectory for Program: ", 48, d.item(6));
  entry(p, "Drive for Data: ", 48, d.item(7));
  entry(p, "Subdirectory for Data: ", 48, d.item(8));
  entry(p, "Type Ahead (Y/N) ?: ", 48, switch_text(d.item(9)));
}

}  // namespace crew
