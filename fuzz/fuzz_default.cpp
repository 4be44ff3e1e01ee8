// DEFAULT.INF as both programs load it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/item_reader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crew;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (ProgramKind kind : fuzz::kPrograms) {
    fuzz::Program p(kind);
    p.files.put("DEFAULT.INF", bytes);
    if (fuzz::loads([&] { getdefault(p.sh); })) {
      fuzz::require(p.sh.fgcolor >= 0 && p.sh.fgcolor <= 31);
      fuzz::require(p.sh.bgcolor >= 0 && p.sh.bgcolor <= 15);
      for (int i = 1; i <= 10; ++i) fuzz::require(p.sh.defaults.item(i).size() <= kMaxText);
    }
  }
  return 0;
}
