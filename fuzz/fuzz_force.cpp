// FORCE.INF as both programs read it; what loads is written back as CREWSET's
// work-force entry writes it and must read back unchanged.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/force_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crew;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (ProgramKind kind : fuzz::kPrograms) {
    fuzz::Program p(kind);
    p.files.put("FORCE.INF", bytes);
    if (!fuzz::loads([&] { getforce(p.sh, p.d); })) continue;
    fuzz::require(p.d.workforce.size() <= kMaxWorkForce);
    for (char ch : p.d.workforce) fuzz::require(TaskTable::has_slot(task_number(ch)));
    const std::string loaded = p.d.workforce;
    fuzz::require(fuzz::loads([&] { write_workforce(p.sh, p.d); }));
    fuzz::require(*p.files.get("FORCE.INF") == force_file_bytes(loaded));
    p.d.workforce.clear();
    fuzz::require(fuzz::loads([&] { getforce(p.sh, p.d); }));
    fuzz::require(p.d.workforce == loaded);
  }
  return 0;
}
