// The item syntax of the text data files: any bytes, read as a sequence of
// text and numeric items chosen by the input's first byte.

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
  fuzz::loads([&] {
    for (int i = 0; i < 4096; ++i) {
      if ((pattern >> (i % 8)) & 1U) {
        items.whole();
      } else {
        const std::string t = items.text();
        fuzz::require(t.size() <= kMaxText);
      }
      fuzz::require(items.items_read() == i + 1);
    }
  });
  return 0;
}
