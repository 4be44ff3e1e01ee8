/*
 * Opens a record file once, then turns record numbers into blank-padded bytes or mapped fields.
 */
#include "shell/emplfile.h"

#include <utility>

#include "shell/data_stop.h"

namespace crew {

// Members initialise in declaration order: name_ before file_, file_ before count_.
EmplFile::EmplFile(Files& files, std::string dos_name, const FieldTable& fields)
    : name_(std::move(dos_name)),
      file_(files.open_records(name_)),
      count_(emplcount_for_length(file_->size())),
      layout_(take(RecordLayout::of(fields, name_))) {}

std::string EmplFile::read_raw(std::int64_t n) {
  if (auto fault = record_number_fault(n, name_)) data_stop(*fault);
  // Records count from 1, so record 3 starts at byte 256.
  std::string record = file_->read_at((n - 1) * kRecordLength, kRecordLength);
  record.resize(kRecordLength, ' ');
  return record;
}

EmployeeRecord EmplFile::read(std::int64_t n) { return layout_.fields_of(read_raw(n)); }

}  // namespace crew
