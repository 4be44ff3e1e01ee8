// FORCE.INF as both programs read it, and written back byte for byte.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/force_file.h"
#include "data/task_table.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crew;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  DataResult<std::string> read = read_force_file(bytes, "FORCE.INF");
  if (!fuzz::loads(read)) return 0;
  const std::string& workforce = *read;
  fuzz::require(workforce.size() <= kMaxWorkForce);
  // Every character read must stand for a task number that the task table has a slot for.
  for (char ch : workforce) fuzz::require(TaskTable::has_slot(task_number(ch)));
  // The reader and the separate text check must agree: what the one accepts, the other may not
  // fault.
  fuzz::require(fuzz::passes(workforce_text_fault(workforce, "FORCE.INF")));
  // No condition guards this round trip: any work force that loads must come back equal after
  // being written.
  DataResult<std::string> again = read_force_file(force_file_bytes(workforce), "FORCE.INF");
  fuzz::require(again && *again == workforce);
  return 0;
}
