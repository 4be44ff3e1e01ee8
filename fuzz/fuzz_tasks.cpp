// TASK.INF as both programs read it, written back, and a work force held
// against it as the scheduler holds it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/task_file.h"
#include "data/work_force.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crew;
  if (size == 0) return 0;
  // The first byte gives the work force's length, capped by what is left: with 11 bytes and a
  // first byte of 200, the work force takes 10 and the task file is empty.
  const std::size_t force_length = std::min<std::size_t>(data[0], size - 1);
  const std::string workforce(reinterpret_cast<const char*>(data) + 1, force_length);
  const std::string bytes(reinterpret_cast<const char*>(data) + 1 + force_length,
                          size - 1 - force_length);
  DataResult<TaskTable> read = read_task_file(bytes, "TASK.INF");
  if (!fuzz::loads(read)) return 0;
  const TaskTable& tasks = *read;
  const int count = tasks.taskcount;
  fuzz::require(count >= 0 && count <= TaskTable::kMaxTask);
  bool writable = true;
  // Entry 0 goes through the staffing and shift checks too, but takes no part in the round trip
  // below.
  for (int t = 0; t <= count; ++t) {
    const std::string& code = tasks.task(t).staffingcode;
    for (const StaffingGroup& g : staffing_groups(code)) {
      fuzz::require(g.persons >= -9 && g.persons <= 99 && g.job >= -9 && g.job <= 99);
    }
    const int shift = taskshift(tasks, t);
    fuzz::require(shift >= 0 && shift <= 9);
    if (t >= 1) writable = writable && fuzz::writable(tasks.task(t).taskname, code);
  }
  if (writable) {
    DataResult<TaskTable> again = read_task_file(task_file_bytes(tasks), "TASK.INF");
    // The test of `again` comes first, since the task count can be read only from a loaded table.
    fuzz::require(again && again->taskcount == count);
    for (int t = 1; t <= count; ++t) {
      fuzz::require(again->task(t).taskname == tasks.task(t).taskname);
      fuzz::require(again->task(t).staffingcode == tasks.task(t).staffingcode);
    }
  }
  // Fit or fault are both fine here, so the result is dropped; passes() still ends the run when a
  // fault has no error text.
  fuzz::passes(workforce_fit_fault(workforce, tasks));
  return 0;
}
