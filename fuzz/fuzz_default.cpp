// DEFAULT.INF as both programs read it, and written back.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/default_file.h"
#include "data/item_reader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crew;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  DataResult<Defaults> read = read_default_file(bytes, "DEFAULT.INF");
  // Bytes the reader refuses end the run here; the checks below hold only for a table that loaded.
  if (!fuzz::loads(read)) return 0;
  const Defaults& d = *read;
  fuzz::require(d.itemcount >= 0 && d.itemcount <= Defaults::kItems);
  bool writable = true;
  for (int i = 1; i <= Defaults::kItems; ++i) {
    fuzz::require(d.item(i).size() <= kMaxText);
    // Slots past the item count must be empty, so nothing can show up there that the file did not
    // give.
    fuzz::require(i <= d.itemcount || d.item(i).empty());
    writable = writable && fuzz::writable(d.item(i));
  }
  DataResult<Colours> colours = colour_values(d, "DEFAULT.INF");
  // The ranges are required only of colours that both load and pass screen_colours_fault().
  if (fuzz::loads(colours) &&
      fuzz::passes(screen_colours_fault(colours->fgcolor, colours->bgcolor))) {
    fuzz::require(colours->fgcolor >= 0 && colours->fgcolor <= 31);
    fuzz::require(colours->bgcolor >= 0 && colours->bgcolor <= 15);
  }
  // The round trip is demanded only when every item can be written. It compares all slots,
  // including those past the count.
  if (writable) {
    DataResult<Defaults> again = read_default_file(default_file_bytes(d), "DEFAULT.INF");
    fuzz::require(again && again->itemcount == d.itemcount);
    for (int i = 1; i <= Defaults::kItems; ++i) fuzz::require(again->item(i) == d.item(i));
  }
  return 0;
}
