// FORCE.INF as CSV: one row per task of the work force, in order: task, name.
#include <cctype>

#include "checks/places.h"
#include "data/force_file.h"
#include "platform/utf8_text.h"
#include "transfer/csv_forms.h"
#include "transfer/csv_sheet.h"

namespace crew::transfer {

namespace {

enum Column : std::size_t { kTask, kName };

// The name of task t in TASK.INF, or nullopt when there is no such task.
std::optional<std::string> task_name(const Workplace& w, int t) {
  if (!w.tasks || t < 1 || t > static_cast<int>(w.tasks->size())) return std::nullopt;
  return (*w.tasks)[static_cast<std::size_t>(t - 1)].taskname;
}

std::string folded(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

}  // namespace

std::vector<CsvRow> force_rows(const Workplace& w) {
  std::vector<CsvRow> rows{{"task", "name"}};
  for (char ch : *w.workforce) {
    const int t = task_number(ch);
    rows.push_back({std::to_string(t), cp437_to_utf8(task_name(w, t).value_or(""))});
  }
  return rows;
}

MadeFile force_file(const std::vector<CsvRow>& rows, const Workplace& w,
                    const std::string& csv_name, Problems& problems) {
  CsvSheet sheet(csv_name, rows, {{"task", true}, {"name", false}}, problems);
  MadeFile made;
  if (!sheet.usable() || !sheet.within(kMaxWorkForce, std::to_string(sheet.size()) +
                                                          " tasks: a work force holds at most " +
                                                          std::to_string(kMaxWorkForce))) {
    return made;
  }
  std::string workforce;
  for (std::size_t r = 0; r < sheet.size(); ++r) {
    // Codes 100 to 255 can be stored; whether the task exists is checked with
    // the rest of the workplace. Task 0, which adds nobody, stands in for a
    // number that is wrong.
    std::optional<long> t = sheet.whole(r, kTask, 0, 255 - 100);
    std::optional<std::string> name = sheet.text(r, kName);
    // A task that is not in TASK.INF is named by the check of the work force.
    if (t && name && !folded(*name).empty()) {
      std::optional<std::string> real = task_name(w, static_cast<int>(*t));
      if (!w.tasks) {
        sheet.fault(r, kName,
                    "TASK.INF cannot be read, so the name \"" + sheet.cell(r, kName) +
                        "\" of task " + std::to_string(*t) +
                        " cannot be checked (leave the name empty)");
      } else if (real && folded(*real) != folded(*name)) {
        sheet.fault(r, kName,
                    "task " + std::to_string(*t) + " is \"" + cp437_to_utf8(*real) +
                        "\" in TASK.INF, not \"" + sheet.cell(r, kName) +
                        "\" (leave the name empty, or give the task number of \"" +
                        sheet.cell(r, kName) + "\")");
      }
    }
    workforce += task_character(static_cast<int>(t.value_or(0)));
    add_place(made, sheet, checks::workforce_place(r + 1), r, kTask);
  }
  made.bytes = force_file_bytes(workforce);
  return made;
}

}  // namespace crew::transfer
