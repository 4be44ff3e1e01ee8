#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/employee_file.h"
#include "platform/files.h"

namespace crew {

// EMPLFILE.INF opened for reading 128-byte records by number: one open file
// for as long as the object lives (closed by its destructor), as the load
// opened it (StartupLoad). A record number no file can be read at is the
// standard error stop.
class EmplFile {
 public:
  // The record file `file`, opened under `dos_name`, with its records laid
  // out by `layout`; its records are counted now.
  EmplFile(std::string dos_name, std::unique_ptr<RecordFile> file, RecordLayout layout);

  // The number of records, `emplcount_for_length` of the file's length when it
  // was opened. May exceed 500; the sorts refuse that.
  std::int64_t record_count() const { return count_; }
  const RecordLayout& layout() const { return layout_; }
  const std::string& name() const { return name_; }

  // Record n as 128 bytes. Bytes beyond the end of the file read as blanks, so
  // a record partly or wholly beyond the end is padded with blanks. n below 1
  // (or above 16777215) ends the program with "Bad record number".
  std::string read_raw(std::int64_t n);
  // Record n mapped onto the eight fields (`emplrecord`).
  EmployeeRecord read(std::int64_t n);
  // Field k (1..8) of record n, as read(n) has it; only its own bytes are read.
  std::string read_field(std::int64_t n, int k);

 private:
  std::string name_;
  std::unique_ptr<RecordFile> file_;
  std::int64_t count_ = 0;
  RecordLayout layout_;
};

}  // namespace crew
