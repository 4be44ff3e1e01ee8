// The item syntax that every text data file shares: texts and numbers read
// in any mix, to the first fault, which then stays.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/item_reader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crew;
  if (size == 0) return 0;
  const unsigned pattern = data[0];
  ItemReader items("FUZZ.INF", std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  for (int i = 0; i < 4096 && !items.failed(); ++i) {
    if ((pattern >> (i % 8)) & 1U) {
      items.whole();
    } else {
      const std::string t = items.text();
      fuzz::require(t.size() <= kMaxText);
    }
    fuzz::require(items.items_read() == i + 1);
  }
  if (items.failed()) {
    const DataFault first = *items.fault();
    fuzz::require(!first.error.empty() && first.file == "FUZZ.INF");
    fuzz::require(items.text().empty() && items.whole() == 0 && *items.fault() == first);
  }
  return 0;
}
