/*
 * Passes reads through to the wrapped Files and notes each one that completes, found or not. A
 * FatalStop from below sets a flag that is not cleared here, then travels on to the caller. Both
 * ways of writing throw before the wrapped files are touched.
 */
#include "apps/crewrun/recording_files.h"

#include <stdexcept>

#include "apps/crewrun/sha256.h"
#include "platform/fatal_stop.h"

namespace crew::crewrun {

std::optional<std::string> RecordingFiles::read_file(std::string_view dos_name) {
  std::optional<std::string> bytes;
  std::string path;
  try {
    bytes = base_.read_file(dos_name);
    path = base_.host_path(dos_name);
  } catch (const FatalStop&) {
    unreadable_ = true;
    throw;
  }
  // Reached only when both base calls returned, so a stopped read leaves no note; a missing file
  // is noted with size 0 and an empty digest.
  FileRead r;
  r.dos_name = std::string(dos_name);
  r.host_path = std::move(path);
  if (bytes) {
    r.found = true;
    r.size = static_cast<std::int64_t>(bytes->size());
    r.sha256 = sha256_hex(*bytes);
  }
  reads_.push_back(std::move(r));
  return bytes;
}

std::string RecordingFiles::host_path(std::string_view dos_name) {
  try {
    return base_.host_path(dos_name);
  } catch (const FatalStop&) {
    unreadable_ = true;
    throw;
  }
}

void RecordingFiles::replace_file(std::string_view dos_name, std::string_view) {
  throw std::logic_error("crewrun may not write " + std::string(dos_name));
}

std::unique_ptr<RecordFile> RecordingFiles::open_records(std::string_view dos_name) {
  throw std::logic_error("crewrun opens " + std::string(dos_name) + " only through ReadOnlyFiles");
}

}  // namespace crew::crewrun
