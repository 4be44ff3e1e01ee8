/*
 * Cuts the bytes of a record file into blank-padded records, joins records back into file bytes,
 * and cuts a record into its fields. RecordLayout::of checks and adds up the widths once, and the
 * layout it gives then serves for any number of records. FieldSpan finds a single field and leaves
 * out the check against the record's length, so text_of has to cope with a span that runs past the
 * end. Bad widths come back as DataFault values.
 */
#include "data/employee_file.h"

#include <utility>

namespace crew {

std::int64_t emplcount_for_length(std::int64_t length) {
  if (length <= 0) return 0;
  // Adding 64 before the whole division rounds halves up: 191 bytes give 255 / 128 = 1, 192 give
  // 256 / 128 = 2. A tail shorter than 64 bytes is not counted as a record.
  return (length + kRecordLength / 2) / kRecordLength;
}

std::optional<DataFault> record_number_fault(std::int64_t n, std::string_view file) {
  if (n < 1 || n > kMaxRecordNumber) {
    return DataFault{"Bad record number", std::string(file), Place::record(n)};
  }
  return std::nullopt;
}

std::string record_of(std::string_view bytes, std::int64_t n) {
  std::string record(kRecordLength, ' ');
  // For n = 0 this is -128 turned into a huge unsigned number; the test of n below keeps such a
  // start from being used.
  const auto start = static_cast<std::size_t>((n - 1) * kRecordLength);
  if (n >= 1 && start < bytes.size()) {
    std::string_view part = bytes.substr(start, kRecordLength);
    record.replace(0, part.size(), part);
  }
  return record;
}

std::vector<std::string> records_of(std::string_view bytes) {
  std::vector<std::string> records;
  const std::int64_t count = emplcount_for_length(static_cast<std::int64_t>(bytes.size()));
  records.reserve(static_cast<std::size_t>(count));
  for (std::int64_t n = 1; n <= count; ++n) records.push_back(record_of(bytes, n));
  return records;
}

std::string employee_file_bytes(std::span<const std::string> records) {
  std::string out;
  out.reserve(records.size() * kRecordLength);
  for (const std::string& r : records) {
    std::string record = r.substr(0, kRecordLength);
    record.resize(kRecordLength, ' ');
    out += record;
  }
  return out;
}

const std::string& EmployeeRecord::field(int k) const {
  // Static because a reference to it is returned and must outlive the call.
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

namespace {

DataFault negative_width_fault(const FieldTable& fields, int k, std::string_view file) {
  return DataFault{"Illegal function call", std::string(file),
                   Place::field_of_list(k, {}, "width " + std::to_string(fields.field(k).width))};
}

}  // namespace

DataResult<RecordLayout> RecordLayout::of(const FieldTable& fields, std::string_view file) {
  RecordLayout layout;
  int at = 0;
  for (int k = 1; k <= 8; ++k) {
    const int w = fields.field(k).width;
    if (w < 0) return negative_width_fault(fields, k, file);
    // Tested field by field, so that the fault names the first field that does not fit. A sum of
    // exactly 128 passes.
    if (at + w > kRecordLength) {
      return DataFault{"FIELD overflow", std::string(file),
                       Place::field_of_list(k, {},
                                            "widths of fields 1 to " + std::to_string(k) +
                                                " add up to " + std::to_string(at + w))};
    }
    layout.offset_[static_cast<std::size_t>(k)] = at;
    layout.width_[static_cast<std::size_t>(k)] = w;
    at += w;
  }
  return layout;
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
  if (off + w <= record.size()) return std::string(record.substr(off, w));
  std::string value(w, ' ');
  // substr throws for a start beyond the record's end, hence this test; whatever the record lacks
  // stays blank, and the text is always as wide as the field.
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

DataResult<FieldSpan> FieldSpan::of(const FieldTable& fields, int k, std::string_view file) {
  FieldSpan span;
  for (int i = 1; i <= k; ++i) {
    const int w = fields.field(i).width;
    if (w < 0) return negative_width_fault(fields, i, file);
    // Fields before k move the start, field k gives the width: widths 20, 5, 4 with k = 3 give
    // offset 25, width 4.
    if (i < k) span.offset_ += static_cast<std::size_t>(w);
    if (i == k) span.width_ = static_cast<std::size_t>(w);
  }
  return span;
}

std::string FieldSpan::text_of(std::string_view record) const {
  // A field starting inside the record is cut at its end, not padded as field_of pads it.
  if (offset_ >= record.size()) return {};
  return std::string(record.substr(offset_, width_));
}

std::string not_a_job_choice(std::string_view token) {
  return "\"" + std::string(token) + "\" is not a job number (0 to 223; 0 stands for a blank)";
}

}  // namespace crew
