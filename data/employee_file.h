#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_fault.h"
#include "data/field_table.h"

namespace crew {

// EMPLFILE.INF: records of 128 bytes, one after the other, each holding the
// first eight fields of EMPLOYEE.INF's definitions.

// Every record of EMPLFILE.INF is 128 bytes long, whatever its fields add up to.
inline constexpr int kRecordLength = 128;
// The most employee records the order tables can hold.
inline constexpr int kMaxEmployees = 500;
// The highest record number a record file can be asked for.
inline constexpr std::int64_t kMaxRecordNumber = 16777215;

// `emplcount` for a file of `length` bytes: the length divided by 128, rounded
// to the nearest whole number with halves up (640 -> 5, 703 -> 5, 704 -> 6).
std::int64_t emplcount_for_length(std::int64_t length);

// "Bad record number" for a record number below 1 (or above 16777215), which
// no record file can be read at; nullopt for the others.
std::optional<DataFault> record_number_fault(std::int64_t n, std::string_view file);

// Record n (1 to emplcount_for_length) of the file's bytes as 128 bytes; bytes
// beyond the end of the file read as blanks, so the last record of a file
// whose length is not a multiple of 128 is padded with blanks.
std::string record_of(std::string_view bytes, std::int64_t n);

// Every record of the file's bytes (emplcount_for_length of them), as record_of.
std::vector<std::string> records_of(std::string_view bytes);

// The bytes of a record file holding `records`, each made 128 bytes long
// (padded with blanks or cut).
std::string employee_file_bytes(std::span<const std::string> records);

// A job choice is one character of `jobchoices` (field 8): the character of
// code 32 + the job number, so that a blank is job 0, which ends the list
// where the list is read in order.
inline int job_choice_number(char ch) { return static_cast<unsigned char>(ch) - 32; }
// The character of job choice `job`. REQUIRES: -32 <= job <= 223 (every byte
// is the character of some job number).
inline char job_choice_character(int job) { return static_cast<char>(32 + job); }
// Why a job choice written as `token` (a job number, as a form or a CSV
// cell writes the choices) cannot be stored: it is no job number a
// character holds.
std::string not_a_job_choice(std::string_view token);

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
  // Every field of width 0.
  RecordLayout() = default;

  // Maps fields 1 to 8 of `fields`. Faults name `file` (the record file) and
  // the field: widths adding up to more than 128 are "FIELD overflow", a
  // negative width "Illegal function call".
  static DataResult<RecordLayout> of(const FieldTable& fields, std::string_view file);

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

// Where field k lies in a record taken as one text of 128 characters, without
// the record being mapped (as CREWLIST's employee sort takes its key): from
// the end of fields 1 to k-1, as wide as field k. The widths are not bounded
// by the record, so widths adding up to more than 128 are no fault here; the
// field's text holds the characters of the record that it covers, none when
// it starts beyond the record.
class FieldSpan {
 public:
  // Field k (1..8) of `fields`. A negative width among fields 1 to k is
  // "Illegal function call", naming `file` and the field, as for the layout.
  static DataResult<FieldSpan> of(const FieldTable& fields, int k, std::string_view file);

  // The characters of `record` that the field covers.
  std::string text_of(std::string_view record) const;
  // Where the field starts in a record, and how wide the fields table says it is.
  std::size_t offset() const { return offset_; }
  std::size_t width() const { return width_; }

 private:
  std::size_t offset_ = 0;
  std::size_t width_ = 0;
};

}  // namespace crew
