// TASK.INF as both programs load it. The first byte says how many of the next
// bytes are CREWSET's work force, which its load checks against the tasks.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/task_table.h"
#include "data/work_force.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crew;
  if (size == 0) return 0;
  const std::size_t force_length = std::min<std::size_t>(data[0], size - 1);
  const std::string workforce(reinterpret_cast<const char*>(data) + 1, force_length);
  const std::string bytes(reinterpret_cast<const char*>(data) + 1 + force_length,
                          size - 1 - force_length);
  for (ProgramKind kind : fuzz::kPrograms) {
    fuzz::Program p(kind);
    p.files.put("TASK.INF", bytes);
    p.d.workforce = workforce;
    const bool loaded = fuzz::loads([&] { gettasks(p.sh, p.d); });
    if (!loaded) continue;
    const int count = p.d.tasktable.taskcount;
    fuzz::require(count >= 0 && count <= TaskTable::kMaxTask);
    for (int t = 0; t <= count; ++t) {
      const std::string& code = p.d.tasktable.task(t).staffingcode;
      for (const StaffingGroup& g : staffing_groups(code)) {
        fuzz::require(g.persons >= -9 && g.persons <= 99 && g.job >= -9 && g.job <= 99);
      }
      const int shift = taskshift(p.d.tasktable, t);
      fuzz::require(shift >= 0 && shift <= 9);
    }
    // A CREWSET that loaded has a work force its scheduler can hold.
    if (kind == ProgramKind::kCrewset) {
      fuzz::require(!workforce_fit_fault(p.d.workforce, p.d.tasktable));
    }
  }
  return 0;
}
