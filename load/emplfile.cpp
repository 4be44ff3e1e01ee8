#include "load/emplfile.h"

#include <utility>

#include "platform/fatal_stop.h"

namespace crew {

EmplFile::EmplFile(std::string dos_name, std::unique_ptr<RecordFile> file, RecordLayout layout)
    : name_(std::move(dos_name)),
      file_(std::move(file)),
      count_(emplcount_for_length(file_->size())),
      layout_(std::move(layout)) {}

std::string EmplFile::read_raw(std::int64_t n) {
  if (auto fault = record_number_fault(n, name_)) {
    fatal_stop(fault->error, fault->file, fault->where.text());
  }
  std::string record = file_->read_at((n - 1) * kRecordLength, kRecordLength);
  record.resize(kRecordLength, ' ');
  return record;
}

EmployeeRecord EmplFile::read(std::int64_t n) { return layout_.fields_of(read_raw(n)); }

std::string EmplFile::read_field(std::int64_t n, int k) {
  if (auto fault = record_number_fault(n, name_)) {
    fatal_stop(fault->error, fault->file, fault->where.text());
  }
  const auto width = static_cast<std::size_t>(layout_.width(k));
  std::string field = file_->read_at((n - 1) * kRecordLength + layout_.offset(k), width);
  field.resize(width, ' ');
  return field;
}

}  // namespace crew
