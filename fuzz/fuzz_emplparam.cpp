// EMPLOYEE.INF as both programs load it, then the mapping of its first eight
// fields onto the 128-byte record.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/employee_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crew;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (ProgramKind kind : fuzz::kPrograms) {
    fuzz::Program p(kind);
    p.files.put("EMPLOYEE.INF", bytes);
    if (!fuzz::loads([&] { getemplparam(p.sh, p.d); })) continue;
    const int count = p.d.fieldtable.fieldcount;
    fuzz::require(count >= 0 && count <= FieldTable::kMaxFields);
    fuzz::loads([&] {
      RecordLayout layout(p.d.fieldtable, "EMPLFILE.INF");
      int end = 0;
      for (int k = 1; k <= 8; ++k) {
        fuzz::require(layout.offset(k) == end && layout.width(k) >= 0);
        end += layout.width(k);
      }
      fuzz::require(end <= kRecordLength);
    });
  }
  return 0;
}
