#include "data/employee_file.h"

#include <utility>

#include "platform/fatal_stop.h"

namespace crew {

namespace {

// The highest record number a record file can be asked for.
constexpr std::int64_t kMaxRecordNumber = 16777215;

}  // namespace

std::int64_t emplcount_for_length(std::int64_t length) {
  if (length <= 0) return 0;
  return (length + kRecordLength / 2) / kRecordLength;
}

const std::string& EmployeeRecord::field(int k) const {
  static const std::string kEmpty;
  switch (k) {
    case 1:
      return emplname;
    case 2:
      return emplnumber;
    case 3:
      return seniority;
    case 4:
      return hiredate;
    case 5:
      return phone;
    case 6:
      return prefshifts;
    case 7:
      return prefjob;
    case 8:
      return jobchoices;
    default:
      return kEmpty;
  }
}

RecordLayout::RecordLayout(const FieldTable& fields, std::string_view file) {
  int at = 0;
  for (int k = 1; k <= 8; ++k) {
    const int w = fields.field(k).width;
    if (w < 0) {
      fatal_stop("Illegal function call", std::string(file),
                 "field " + std::to_string(k) + ": width " + std::to_string(w));
    }
    if (at + w > kRecordLength) {
      fatal_stop("FIELD overflow", std::string(file),
                 "field " + std::to_string(k) + ": widths of fields 1 to " + std::to_string(k) +
                     " add up to " + std::to_string(at + w));
    }
    offset_[static_cast<std::size_t>(k)] = at;
    width_[static_cast<std::size_t>(k)] = w;
    at += w;
  }
}

int RecordLayout::offset(int k) const {
  return k >= 1 && k <= 8 ? offset_[static_cast<std::size_t>(k)] : 0;
}

int RecordLayout::width(int k) const {
  return k >= 1 && k <= 8 ? width_[static_cast<std::size_t>(k)] : 0;
}

std::string RecordLayout::field_of(std::string_view record, int k) const {
  const auto off = static_cast<std::size_t>(offset(k));
  const auto w = static_cast<std::size_t>(width(k));
  std::string value(w, ' ');
  if (off < record.size()) {
    std::string_view part = record.substr(off, w);
    value.replace(0, part.size(), part);
  }
  return value;
}

EmployeeRecord RecordLayout::fields_of(std::string_view record) const {
  return EmployeeRecord{field_of(record, 1), field_of(record, 2), field_of(record, 3),
                        field_of(record, 4), field_of(record, 5), field_of(record, 6),
                        field_of(record, 7), field_of(record, 8)};
}

EmployeeFile::EmployeeFile(Files& files, std::string dos_name, const FieldTable& fields)
    : name_(std::move(dos_name)),
      file_(files.open_records(name_)),
      count_(emplcount_for_length(file_->size())),
      layout_(fields, name_) {}

std::string EmployeeFile::read_raw(std::int64_t n) {
  if (n < 1 || n > kMaxRecordNumber) {
    fatal_stop("Bad record number", name_, "record " + std::to_string(n));
  }
  std::string record = file_->read_at((n - 1) * kRecordLength, kRecordLength);
  record.resize(kRecordLength, ' ');
  return record;
}

EmployeeRecord EmployeeFile::read(std::int64_t n) { return layout_.fields_of(read_raw(n)); }

}  // namespace crew
