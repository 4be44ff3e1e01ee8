/*
 * Builds the larger file operations from the basic ones such as try_read, try_create and
 * try_stamp. The try_ functions hand a fault back to the caller, while the plain ones, such as
 * read_file, turn it into a FatalStop. A file that is not there is an empty value when reading,
 * and becomes a fault only where the operation cannot do without it.
 */
#include "platform/files.h"

#include "platform/fatal_stop.h"

namespace crew {

namespace {

[[noreturn]] void stop_with(const FileFault& f) { fatal_stop(f.error, f.file, f.detail); }

}  // namespace

Result<std::optional<StampedBytes>, FileFault> Files::try_read_stamped(std::string_view dos_name) {
  auto bytes = try_read(dos_name);
  if (!bytes) return bytes.fault();
  if (!*bytes) return std::optional<StampedBytes>();
  auto stamp = try_stamp(dos_name);
  if (!stamp) return stamp.fault();
  if (!*stamp) return std::optional<StampedBytes>();  // removed since
  return std::optional<StampedBytes>(StampedBytes{std::move(**bytes), **stamp});
}

Result<std::optional<Files::Tail>, FileFault> Files::try_read_tail(std::string_view dos_name,
                                                                   std::size_t max_bytes) {
  auto bytes = try_read(dos_name);
  if (!bytes) return bytes.fault();
  if (!*bytes) return std::optional<Tail>();
  Tail t;
  // The length of the whole file, taken before the bytes may be moved away below. For 10 bytes and
  // a max_bytes of 4, length is 10 and bytes holds the last 4, from offset 6.
  t.length = static_cast<std::int64_t>((*bytes)->size());
  t.bytes = (*bytes)->size() > max_bytes ? (*bytes)->substr((*bytes)->size() - max_bytes)
                                         : std::move(**bytes);
  return std::optional<Tail>(std::move(t));
}

Result<std::optional<std::string>, FileFault> Files::try_read_start(std::string_view dos_name,
                                                                    std::size_t limit) {
  auto bytes = try_read(dos_name);
  // Only a longer file is cut; without the test, resize would pad a shorter one with zero bytes.
  // Faults and missing files are returned as they came.
  if (bytes && *bytes && (*bytes)->size() > limit) (*bytes)->resize(limit);
  return bytes;
}

std::optional<FileFault> Files::try_replace(std::string_view dos_name, std::string_view bytes) {
  auto created = try_create(dos_name);
  if (!created) return created.fault();
  // created still owns the file, so an early return below drops it before its commit.
  NewFile& file = **created;
  if (auto f = file.write(bytes)) return f;
  // The bytes are flushed before the commit puts them under the name, so a fault in writing or
  // flushing leaves the old file in place.
  if (auto f = file.sync()) return f;
  return file.commit();
}

std::optional<FileFault> Files::try_copy(std::string_view original, std::string_view copy) {
  auto bytes = try_read(original);
  if (!bytes) return bytes.fault();
  // Reading a missing file is no fault, but there is nothing to copy, so it becomes one here.
  if (!*bytes) return FileFault{"File not found", std::string(original)};
  return try_replace_like(copy, **bytes, original);
}

std::optional<FileFault> Files::try_replace_like(std::string_view dos_name, std::string_view bytes,
                                                 std::string_view model) {
  // The model matters only in creating the file; the steps after it are those of try_replace, in
  // the same order.
  auto created = try_create_like(dos_name, model);
  if (!created) return created.fault();
  NewFile& file = **created;
  if (auto f = file.write(bytes)) return f;
  if (auto f = file.sync()) return f;
  return file.commit();
}

std::optional<std::string> Files::read_file(std::string_view dos_name) {
  auto r = try_read(dos_name);
  // stop_with does not return, so the value below is taken only when there is one.
  if (!r) stop_with(r.fault());
  return std::move(r).value();
}

void Files::replace_file(std::string_view dos_name, std::string_view bytes) {
  if (auto f = try_replace(dos_name, bytes)) stop_with(*f);
}

std::unique_ptr<RecordFile> Files::open_records(std::string_view dos_name) {
  auto r = try_open_records(dos_name);
  if (!r) stop_with(r.fault());
  // The result is moved out because a unique_ptr cannot be copied; the caller then owns the record
  // file.
  return std::move(r).value();
}

std::string Files::host_path(std::string_view dos_name) {
  auto r = try_host_path(dos_name);
  if (!r) stop_with(r.fault());
  return std::move(r).value();
}

}  // namespace crew
