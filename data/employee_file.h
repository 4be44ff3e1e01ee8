#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/field_table.h"
#include "platform/files.h"

namespace crew {

// Every record of EMPLFILE.INF is 128 bytes long, whatever its fields add up to.
inline constexpr int kRecordLength = 128;
// The most employee records the order tables can hold.
inline constexpr int kMaxEmployees = 500;

// `emplcount` for a file of `length` bytes: the length divided by 128, rounded
// to the nearest whole number with halves up (640 -> 5, 703 -> 5, 704 -> 6).
std::int64_t emplcount_for_length(std::int64_t length);

// `emplrecord`: the eight field texts of one employee record, each exactly as
// wide as its field (blank-padded as stored).
struct EmployeeRecord {
  std::string emplname;    // field 1
  std::string emplnumber;  // field 2
  std::string seniority;   // field 3
  std::string hiredate;    // field 4
  std::string phone;       // field 5
  std::string prefshifts;  // field 6
  std::string prefjob;     // field 7
  std::string jobchoices;  // field 8

  // Field k (1..8); the empty text for any other k (fields 9 and up are
  // never part of the record).
  const std::string& field(int k) const;
  bool operator==(const EmployeeRecord&) const = default;
};

// Where fields 1 to 8 of `fieldtable` lie in a record: field k starts where
// field k-1 ends, from the record's first byte. Definitions after the eighth
// are never mapped. A field beyond `fieldcount` has width 0 and an empty text.
class RecordLayout {
 public:
  // Maps fields 1 to 8. Widths adding up to more than 128 end the program with
  // "FIELD overflow"; a negative width with "Illegal function call"; both name
  // `file` (the record file) and the field.
  RecordLayout(const FieldTable& fields, std::string_view file);

  int offset(int k) const;  // k 1..8, 0-based byte offset in the record
  int width(int k) const;   // k 1..8

  // The eight fields of a 128-byte record.
  EmployeeRecord fields_of(std::string_view record) const;
  // Field k (1..8) of a 128-byte record.
  std::string field_of(std::string_view record, int k) const;

 private:
  std::array<int, 9> offset_{};
  std::array<int, 9> width_{};
};

// EMPLFILE.INF opened for reading 128-byte records by number: one open file
// for as long as the object lives (closed by its destructor).
class EmployeeFile {
 public:
  // Opens the named record file, creating it empty when it is missing, counts
  // its records and maps fields 1 to 8 of `fields` (faults as RecordLayout).
  EmployeeFile(Files& files, std::string dos_name, const FieldTable& fields);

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

 private:
  std::string name_;
  std::unique_ptr<RecordFile> file_;
  std::int64_t count_ = 0;
  RecordLayout layout_;
};

}  // namespace crew
