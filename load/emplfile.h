#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/employee_file.h"
#include "platform/files.h"

namespace crew {

// EMPLFILE.INF opened for reading 128-byte records by number: one open file
// for as long as the object lives (closed by its destructor), as the load
// opened it (StartupLoad). Its records are read as 128 bytes from the start,
// and as the eight fields once the fields are laid out on them. A record
// number no file can be read at is the standard error stop.
class EmplFile {
 public:
  // The record file `file`, opened under `dos_name`, its fields not yet laid
  // out; its records are counted now.
  EmplFile(std::string dos_name, std::unique_ptr<RecordFile> file);
  // The same, with its records laid out by `layout`.
  EmplFile(std::string dos_name, std::unique_ptr<RecordFile> file, RecordLayout layout);

  // The number of records, `emplcount_for_length` of the file's length when it
  // was opened. May exceed 500; the sorts refuse that.
  std::int64_t record_count() const { return count_; }
  const std::string& name() const { return name_; }

  // Lays the fields out on the records.
  void lay_out(RecordLayout layout) { layout_ = std::move(layout); }
  bool laid_out() const { return layout_.has_value(); }
  // REQUIRES: laid_out().
  const RecordLayout& layout() const;

  // Record n as 128 bytes. Bytes beyond the end of the file read as blanks, so
  // a record partly or wholly beyond the end is padded with blanks. n below 1
  // (or above 16777215) ends the program with "Bad record number".
  std::string read_raw(std::int64_t n);
  // Record n mapped onto the eight fields (`emplrecord`). REQUIRES: laid_out().
  EmployeeRecord read(std::int64_t n);
  // The characters of record n that `span` covers, as span.text_of(read_raw(n))
  // has them; only those bytes are read.
  std::string read_span(std::int64_t n, const FieldSpan& span);
  // The bytes of the file as it was opened: the file open, which a save
  // puts another in place of, leaving this one as the program reads it.
  std::string bytes();

 private:
  std::string name_;
  std::unique_ptr<RecordFile> file_;
  std::int64_t count_ = 0;
  std::optional<RecordLayout> layout_;
};

}  // namespace crew
