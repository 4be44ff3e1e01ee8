// The record mapping: the first byte is `fieldcount` (0..20), the next eight
// bytes the signed widths of fields 1 to 8, the rest EMPLFILE.INF. Every
// record is read, then both programs' employee sorts run in both orders.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/employee_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crew;
  if (size < 9) return 0;
  FieldTable fields;
  fields.fieldcount = static_cast<std::int16_t>(data[0] % (FieldTable::kMaxFields + 1));
  for (int k = 1; k <= 8; ++k) {
    if (k > fields.fieldcount) break;
    fields.set(k, {"F" + std::to_string(k), static_cast<std::int8_t>(data[k])});
  }
  const std::string records(reinterpret_cast<const char*>(data) + 9, size - 9);

  for (ProgramKind kind : fuzz::kPrograms) {
    for (bool by_name : {false, true}) {
      fuzz::Program p(kind);
      p.d.fieldtable = fields;
      p.files.put("EMPLFILE.INF", records);
      if (kind == ProgramKind::kCrewset) {
        if (!fuzz::loads([&] { open_emplfile(p.sh, p.d); })) continue;
        fuzz::require(p.d.emplcount == emplcount_for_length(static_cast<std::int64_t>(size - 9)));
        for (std::int64_t n = 1; n <= p.d.emplcount + 1; ++n) {
          const EmployeeRecord& r = read_emplrecord(p.d, n);
          for (int k = 1; k <= 8; ++k) {
            fuzz::require(static_cast<int>(r.field(k).size()) == p.d.emplfile->layout().width(k));
          }
        }
        fuzz::require(!fuzz::loads([&] { read_emplrecord(p.d, 0); }));
        p.d.sortmode = by_name ? "alpha" : "";
      } else {
        p.d.emplsortmode = by_name ? "a" : "s";
      }
      if (!fuzz::loads([&] { emplsort(p.sh, p.d); })) continue;
      fuzz::require(p.d.emplcount <= kMaxEmployees);
      for (int q = 1; q <= p.d.emplcount; ++q) {
        const int n = p.d.emplorder.at(q);
        fuzz::require(n >= 1 && n <= p.d.emplcount);
      }
    }
  }
  return 0;
}
