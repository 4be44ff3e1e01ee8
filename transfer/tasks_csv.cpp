// TASK.INF as CSV: task, name, staffing.
#include "data/item_writer.h"
#include "data/task_file.h"
#include "data/task_table.h"
#include "platform/utf8_text.h"
#include "transfer/csv_forms.h"
#include "transfer/csv_sheet.h"
#include "transfer/staffing_text.h"

namespace crew::transfer {

namespace {

enum Column : std::size_t { kTask, kName, kStaffing };

}  // namespace

std::vector<CsvRow> tasks_rows(const Workplace& w) {
  std::vector<CsvRow> rows{{"task", "name", "staffing"}};
  const std::vector<Task>& tasks = *w.tasks;
  for (std::size_t t = 0; t < tasks.size(); ++t) {
    rows.push_back({std::to_string(t + 1), cp437_to_utf8(tasks[t].taskname),
                    cp437_to_utf8(staffing_text(tasks[t].staffingcode))});
  }
  return rows;
}

std::optional<std::string> tasks_bytes(const std::vector<CsvRow>& rows, const Workplace&,
                                       const std::string& csv_name, Problems& problems) {
  const std::size_t before = problems.size();
  CsvSheet sheet(csv_name, rows, {{"task", false}, {"name", true}, {"staffing", true}}, problems);
  if (sheet.size() > static_cast<std::size_t>(TaskTable::kMaxTask)) {
    sheet.row_fault(TaskTable::kMaxTask, std::to_string(sheet.size()) +
                                             " tasks: TASK.INF holds at most " +
                                             std::to_string(TaskTable::kMaxTask));
  }
  TaskTable tasks;
  for (std::size_t r = 0; r < sheet.size(); ++r) {
    sheet.numbered_in_order(r, kTask, "task");
    std::optional<std::string> name = sheet.item(r, kName);
    std::optional<std::string> staffing = sheet.text(r, kStaffing);
    if (!name || !staffing) continue;
    StaffingCode code = staffing_code_of(*staffing);
    if (code.fault) {
      sheet.fault(r, kStaffing, *code.fault);
      continue;
    }
    if (std::optional<std::string> why = item_text_fault(code.code)) {
      sheet.fault(r, kStaffing, *why);
      continue;
    }
    if (tasks.taskcount < TaskTable::kMaxTask) tasks.set(++tasks.taskcount, {*name, code.code});
  }
  if (problems.size() != before) return std::nullopt;
  return task_file_bytes(tasks);
}

}  // namespace crew::transfer
