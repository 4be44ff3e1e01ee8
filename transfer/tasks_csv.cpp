// TASK.INF as CSV: task, name, staffing.
#include "checks/places.h"
#include "data/item_writer.h"
#include "data/task_file.h"
#include "data/task_table.h"
#include "platform/utf8_text.h"
#include "transfer/csv_forms.h"
#include "transfer/csv_sheet.h"
#include "transfer/staffing_text.h"

namespace crew::transfer {

namespace {

// These index the cells of a row, so their order must stay that of the header in tasks_rows and of
// the column list in tasks_file.
enum Column : std::size_t { kTask, kName, kStaffing };

}  // namespace

std::vector<CsvRow> tasks_rows(const Workplace& w) {
  std::vector<CsvRow> rows{{"task", "name", "staffing"}};
  const std::vector<Task>& tasks = *w.tasks;
  for (std::size_t t = 0; t < tasks.size(); ++t) {
    // A task's number is its place in the table counted from 1; it is not stored in the task
    // itself.
    rows.push_back({std::to_string(t + 1), cp437_to_utf8(tasks[t].taskname),
                    cp437_to_utf8(staffing_text(tasks[t].staffingcode))});
  }
  return rows;
}

MadeFile tasks_file(const std::vector<CsvRow>& rows, const Workplace&, const std::string& csv_name,
                    Problems& problems) {
  CsvSheet sheet(csv_name, rows, {{"task", false}, {"name", true}, {"staffing", true}}, problems);
  MadeFile made;
  if (!sheet.usable() ||
      !sheet.within(static_cast<std::size_t>(TaskTable::kMaxTask),
                    std::to_string(sheet.size()) + " tasks: TASK.INF holds at most " +
                        std::to_string(TaskTable::kMaxTask))) {
    // Without bytes, import_csv refuses the file and gives the problems gathered so far.
    return made;
  }
  sheet.in_number_order(kTask);
  TaskTable tasks;
  for (std::size_t r = 0; r < sheet.size(); ++r) {
    sheet.numbered_in_order(r, kTask, "task");
    std::optional<std::string> name = sheet.item(r, kName);
    std::optional<std::string> staffing = sheet.text(r, kStaffing);
    // Stays empty when the cell is missing or faulty; the task is still set, so the tasks after it
    // keep their numbers.
    std::string code;
    if (staffing) {
      StaffingCode made_code = staffing_code_of(*staffing);
      if (made_code.fault) {
        sheet.fault(r, kStaffing, *made_code.fault);
      } else if (std::optional<std::string> why = item_text_fault(made_code.code)) {
        sheet.fault(r, kStaffing, *why);
      } else {
        code = made_code.code;
      }
    }
    tasks.set(++tasks.taskcount, {name.value_or(""), code});
    // Ties the task's staffing code to its CSV cell, by which in_csv_terms names a problem found
    // there.
    add_place(made, sheet, checks::task_place(tasks.taskcount, checks::kStaffingCodePart), r,
              kStaffing);
  }
  // Made even when cells have faults, so that import_csv can check the rest too; those faults
  // still stop the import.
  made.bytes = task_file_bytes(tasks);
  return made;
}

}  // namespace crew::transfer
