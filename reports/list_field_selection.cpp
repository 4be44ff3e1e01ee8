#include <algorithm>
#include <string>
#include <string_view>

#include "data/numeric.h"
#include "reports/employee_lists.h"
#include "shell/formulas.h"

namespace crew {

namespace {

// The screen has room for the box, 16 field rows, an empty row and the prompt
// without scrolling; fields 10 and up cannot be chosen anyway.
constexpr int kShownFields = 16;
// A field's row shows its name up to this column; the place of its latest
// choice stands from the column after the next.
constexpr int kLastNameColumn = 54;
constexpr int kPlaceColumn = 55;
// `listfields` is a text of at most 255 characters.
constexpr std::size_t kMaxChoices = 255;

int field_row(int i) { return 5 + i; }

// The part of a field's name that fits from `column` to kLastNameColumn.
std::string_view shown_name(const std::string& name, int column) {
  return std::string_view(name).substr(0, static_cast<std::size_t>(kLastNameColumn - column + 1));
}

void draw_selection_screen(Shell& sh, const FieldTable& fields, int shown) {
  Console& c = sh.console();
  sh.box("CREATE YOUR OWN LIST");
  for (int i = 1; i <= shown; ++i) {
    c.locate(field_row(i), 15);
    sh.set_foreground(sh.hicolor);
    const std::string number = number_text(i);
    c.write(number);
    sh.set_foreground(sh.fgcolor);
    c.write(shown_name(fields.field(i).name, 15 + static_cast<int>(number.size())));
  }
  c.locate(field_row(shown) + 2, 10);
  c.write("make selection in desired order ... hit <ENTER> to quit");
}

// Shows field k in the highlight colour with `place` from column 55.
void mark_choice(Shell& sh, const FieldTable& fields, int k, std::size_t place) {
  Console& c = sh.console();
  c.locate(field_row(k), 18);
  sh.set_foreground(sh.hicolor);
  c.write(shown_name(fields.field(k).name, 18));
  c.tab(kPlaceColumn);
  c.write(number_text(static_cast<long long>(place)));
  sh.set_foreground(sh.fgcolor);
}

}  // namespace

std::string list_field_selection(CrewlistState& st) {
  Shell& sh = st.sh;
  const FieldTable& fields = st.data.fieldtable;
  const int shown = std::clamp<int>(fields.fieldcount, 0, kShownFields);
  draw_selection_screen(sh, fields, shown);
  std::string listfields;
  for (;;) {
    sh.inkey();
    const double k = whole_value(sh.keyhit);
    if (k <= 0) return listfields;
    if (k > fields.fieldcount || listfields.size() >= kMaxChoices) {
      sh.errtune();
      continue;
    }
    listfields += sh.keyhit;
    mark_choice(sh, fields, static_cast<int>(k), listfields.size());
  }
}

}  // namespace crew
