#include "reports/task_heading.h"

#include <string>
#include <string_view>

#include "shell/formulas.h"

namespace crew {

namespace {

constexpr std::string_view kUnderlineOn("\x1b-\x01", 3);
constexpr std::string_view kUnderlineOff("\x1b-\x00", 3);

}  // namespace

int taskheading_column(std::size_t name_length) {
  // "Half the length" is taken as "center" takes it: whole-number division,
  // so a name of 13 characters starts at 30 - 6.
  const long long half = static_cast<long long>(name_length / 2);
  const long long column = 30 - half;
  return column < 1 ? 1 : static_cast<int>(column);
}

void taskheading(CrewlistState& st, int t) {
  PrinterOutput& p = st.sh.printer();
  const Task& task = st.data.tasktable.task_or_empty(t);
  p.line_end();
  p.line_end();
  p.tab(taskheading_column(task.taskname.size()));
  p.send(kUnderlineOn);
  p.text(numtext(t) + ") " + task.taskname + " - " + shiftname(staffing_shift(task.staffingcode)));
  p.send(kUnderlineOff);
  p.line_end();
}

}  // namespace crew
