#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/employee_file.h"
#include "data/field_table.h"
#include "data/job_table.h"
#include "reading/problem.h"
#include "reading/workplace.h"

namespace crew {

// The records of EMPLFILE.INF being edited, each 128 bytes laid out by
// EMPLOYEE.INF's first eight fields. Records count from 0 here; the files and
// the check count them from 1.
class EmployeeEdit {
 public:
  static constexpr int kPreferredShifts = 6;
  static constexpr int kJobChoices = 8;
  // The highest job number a job choice's character holds.
  static constexpr int kHighestJobChoice = 223;

  // `saved`: the records as the file holds them. `jobs`: the job list as the
  // scheduler loads it, with `jobcount` jobs (-1 when it cannot be loaded).
  // `rewrite`: the file is one the programs stop on, so that even the records
  // as they were read are a change to save.
  EmployeeEdit(std::vector<std::string> saved, const FieldTable& fields, RecordLayout layout,
               JobTable jobs, int jobcount, bool rewrite = false);

  int size() const { return static_cast<int>(records_.size()); }
  const std::string& record(int n) const { return records_.at(static_cast<std::size_t>(n)); }
  EmployeeRecord fields_of(int n) const { return layout_.fields_of(record(n)); }
  const RecordLayout& layout() const { return layout_; }
  const FieldTable& fieldtable() const { return fields_; }
  const JobTable& jobs() const { return jobs_; }
  int jobcount() const { return jobcount_; }

  // Field k (1..8) of record n as a form shows it: without the blanks that
  // pad it, the job choices as job numbers separated by blanks ("5 19 8", 0
  // for a blank inside the list).
  std::string value(int n, int k) const;
  // Why a form's text cannot stand in field k, empty when it can: a job
  // choice that no character holds (as the import says it), more job
  // choices than the field's width, a shift named twice among the preferred
  // shifts, a text longer than the field. A job choice that is not in the
  // job list can stand: the check names it, in the words it uses for the
  // file as it is.
  std::string refusal(int k, const std::string& text) const;
  // Sets field k of record n from a form's text, justified and padded to its
  // width (fields 1, 6 and 8 on the left, the others on the right), the job
  // choices from their numbers. Refused, with refusal()'s reason and no
  // change, when the text cannot stand in the field.
  std::optional<std::string> set_value(int n, int k, const std::string& text);

  // A blank record at the end (its number is size() - 1 afterwards); refused
  // at 500 records, the most the programs sort.
  std::optional<std::string> add();
  // Removes record n; the records after it move up.
  void remove(int n);

  // The records in the order the programs' employee sort gives: by
  // seniority (field 3) or by name (field 1), texts compared over the
  // shorter length, ties as the sort leaves them.
  std::vector<int> order(bool by_name) const;
  // The first entry of `order` whose name (letters) or seniority (digits)
  // begins with `typed`, regardless of letter case; nullopt when none does.
  std::optional<int> find(const std::vector<int>& order, const std::string& typed) const;
  // How many other active records have the seniority of record n.
  int ties(int n) const;

  // What the check finds in record n, as `crewdata check` says it
  // ("record 12, field 8 (Job choices): ...").
  reading::Problems findings(int n) const;

  std::string bytes() const;
  bool changed() const { return rewrite_ || records_ != saved_; }
  // Record n was added or changed since the file was read or saved.
  bool edited(int n) const { return edited_.at(static_cast<std::size_t>(n)); }
  void mark_saved();
  // Starts again from `saved`, the file as it is now (what a save checks
  // against and what counts as no change), with `records` as the edit: another
  // program's change with this one's put onto it.
  // A record counts as edited when the file as it is now does not hold it.
  void rebase(std::vector<std::string> saved, std::vector<std::string> records);

 private:
  std::vector<std::string> saved_;
  std::vector<std::string> records_;
  std::vector<bool> edited_;
  FieldTable fields_;
  RecordLayout layout_;
  JobTable jobs_;
  int jobcount_;
  bool rewrite_;
  reading::Workplace one_;  // a workplace of one record, for the check
};

// Job j in words for the screens: "5 Order picker", "2 Union steward
// (reserved)" for jobs 1 to 3, "25 (not in JOBLIST.INF)" beyond `jobcount`.
std::string job_words(const JobTable& jobs, int jobcount, int j);

// Preferred shifts in words: "31" gives "Grave, then Days"; "" gives "none".
std::string shifts_words(std::string_view digits);

}  // namespace crew
