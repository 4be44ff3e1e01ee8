/*
 * Turns the bytes of TASK.INF into a task table and back. A fault met while reading stays with the
 * item reader until result_of makes the result.
 */
#include "data/task_file.h"

#include "data/item_reader.h"
#include "data/item_writer.h"

namespace crew {

DataResult<TaskTable> read_task_file(std::string_view bytes, const std::string& file) {
  ItemReader items(file, bytes);
  TaskTable table;
  const int count = read_count(items, TaskTable::kMaxTask, "tasks");
  // Starts at 1 because slot 0 stays empty, and stops at the first fault instead of filling more
  // slots.
  for (int t = 1; t <= count && !items.failed(); ++t) {
    Task task;
    task.taskname = items.text();
    task.staffingcode = items.text();
    table.set(t, std::move(task));
  }
  table.taskcount = static_cast<std::int16_t>(count);
  return result_of(items, std::move(table));
}

std::string task_file_bytes(const TaskTable& tasks) {
  std::string out = std::to_string(tasks.taskcount) + "\r\n";
  for (int t = 1; t <= tasks.taskcount; ++t) {
    const Task& task = tasks.task(t);
    out += quoted_item(task.taskname) + "," + quoted_item(task.staffingcode) + "\r\n";
  }
  return out;
}

}  // namespace crew
