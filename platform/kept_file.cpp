#include "platform/kept_file.h"

namespace crew {

Result<KeptFile, FileFault> read_kept_file(Files& files, std::string_view dos_name) {
  KeptFile kept;
  kept.dos_name = std::string(dos_name);
  for (int attempt = 0;; ++attempt) {
    auto before = files.try_stamp(dos_name);
    if (!before) return before.fault();
    auto bytes = files.try_read(dos_name);
    if (!bytes) return bytes.fault();
    auto after = files.try_stamp(dos_name);
    if (!after) return after.fault();
    if (*before == *after || attempt == 2) {
      kept.stamp = *after;
      kept.bytes = std::move(*bytes);
      if (!kept.bytes) kept.stamp.reset();
      return kept;
    }
  }
}

}  // namespace crew
