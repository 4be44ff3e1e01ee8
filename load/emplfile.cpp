/*
 * Reads fixed-length records by number from one open file, record n starting at byte (n - 1) *
 * kRecordLength. Reads by number check the number first and stop the program on a bad one, and
 * fill with blanks what the file does not supply. Only `read` needs the layout.
 */
#include "load/emplfile.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/fatal_stop.h"

namespace crew {

// count_ is declared after file_, so the size is taken from the member once the pointer has been
// moved into it.
EmplFile::EmplFile(std::string dos_name, std::unique_ptr<RecordFile> file)
    : name_(std::move(dos_name)),
      file_(std::move(file)),
      count_(emplcount_for_length(file_->size())) {}

EmplFile::EmplFile(std::string dos_name, std::unique_ptr<RecordFile> file, RecordLayout layout)
    : EmplFile(std::move(dos_name), std::move(file)) {
  layout_ = std::move(layout);
}

const RecordLayout& EmplFile::layout() const {
  if (!layout_) throw std::logic_error("EmplFile: the fields of " + name_ + " are not laid out");
  return *layout_;
}

std::string EmplFile::read_raw(std::int64_t n) {
  if (auto fault = record_number_fault(n, name_)) {
    fatal_stop(fault->error, fault->file, fault->where.text());
  }
  std::string record = file_->read_at((n - 1) * kRecordLength, kRecordLength);
  record.resize(kRecordLength, ' ');
  return record;
}

EmployeeRecord EmplFile::read(std::int64_t n) { return layout().fields_of(read_raw(n)); }

std::string EmplFile::read_span(std::int64_t n, const FieldSpan& span) {
  if (auto fault = record_number_fault(n, name_)) {
    fatal_stop(fault->error, fault->file, fault->where.text());
  }
  const auto record_length = static_cast<std::size_t>(kRecordLength);
  if (span.offset() >= record_length) return {};
  // Cut at the record's end: offset 120 with width 20 leaves 8 bytes, so the next record is not
  // read.
  const std::size_t count = std::min(span.width(), record_length - span.offset());
  std::string text =
      file_->read_at((n - 1) * kRecordLength + static_cast<std::int64_t>(span.offset()), count);
  text.resize(count, ' ');
  return text;
}

std::string EmplFile::bytes() {
  const std::int64_t size = file_->size();
  return size > 0 ? file_->read_at(0, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace crew
