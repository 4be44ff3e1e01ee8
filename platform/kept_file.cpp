/*
 * Reads a file's bytes and stamp together; a missing file leaves both empty, and a fault goes to
 * the caller.
 */
#include "platform/kept_file.h"

namespace crew {

Result<KeptFile, FileFault> read_kept_file(Files& files, std::string_view dos_name) {
  KeptFile kept;
  kept.dos_name = std::string(dos_name);
  auto read = files.try_read_stamped(dos_name);
  if (!read) return read.fault();
  if (*read) {
    kept.bytes = std::move((*read)->bytes);
    kept.stamp = (*read)->stamp;
  }
  return kept;
}

}  // namespace crew
