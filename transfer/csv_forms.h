#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/file_names.h"
#include "reading/problem.h"
#include "reading/workplace.h"
#include "transfer/csv_io.h"
#include "transfer/csv_sheet.h"

namespace crew::transfer {

using reading::Problem;
using reading::Problems;
using reading::Workplace;

// The CSV form of each data file: a header row naming the columns, then one
// row per entry, text in UTF-8.
//   DEFAULT.INF   item, setting, value
//   JOBLIST.INF   job, bracket, description, base wage
//   TASK.INF      task, name, staffing (in words, see staffing_text.h)
//   EMPLOYEE.INF  field, name, width
//   EMPLFILE.INF  the names of fields 1 to 8 from EMPLOYEE.INF; each value
//                 without the blanks that pad it, job choices as job numbers
//                 separated by blanks (0 for a blank inside the list)
//   FORCE.INF     task, name (the task's name, for the reader; when given on
//                 import it must be the name of that task in TASK.INF)

// The rows of `file`. REQUIRES: w.loaded(file).
std::vector<CsvRow> export_rows(DataFile file, const Workplace& w);

// The place of the CSV file that a place of a data file was made from.
struct CsvPlace {
  Place where;  // "row 5, column 3 (Seniority)"
  // The CSV cell has a problem of its own, and the file holds a stand-in.
  bool faulty = false;
};

// A data file made from CSV rows.
struct MadeFile {
  // The file's bytes (the data tool's layout), or nullopt when the rows cannot
  // make one: the header is wrong, there are more rows than the file holds,
  // or, for DEFAULT.INF and EMPLOYEE.INF, a cell is wrong (their values decide
  // how the other files are read, so a stand-in would give other places
  // problems that are not theirs). Otherwise a cell that is wrong holds a
  // stand-in that gives no other place a problem: a blank, 0, or the entry's
  // own number.
  std::optional<std::string> bytes;
  // The places of the file that the check names (a problem's `where`, such
  // as "record 4, field 3 (Seniority)"), each with the CSV place it came from.
  std::map<Place, CsvPlace> places;
};

// The data file `file` made from CSV rows, with every fault of the rows noted
// in `problems`, naming `csv_name`, row and column. `w` is the workplace the
// file goes into (EMPLFILE.INF takes its layout from w's EMPLOYEE.INF,
// FORCE.INF its task names from w's TASK.INF).
MadeFile import_file(DataFile file, const std::vector<CsvRow>& rows, const Workplace& w,
                     const std::string& csv_name, Problems& problems);

// One data file's form.
std::vector<CsvRow> defaults_rows(const Workplace& w);
MadeFile defaults_file(const std::vector<CsvRow>& rows, const Workplace& w,
                       const std::string& csv_name, Problems& problems);
std::vector<CsvRow> joblist_rows(const Workplace& w);
MadeFile joblist_file(const std::vector<CsvRow>& rows, const Workplace& w,
                      const std::string& csv_name, Problems& problems);
std::vector<CsvRow> tasks_rows(const Workplace& w);
MadeFile tasks_file(const std::vector<CsvRow>& rows, const Workplace& w,
                    const std::string& csv_name, Problems& problems);
std::vector<CsvRow> fields_rows(const Workplace& w);
MadeFile fields_file(const std::vector<CsvRow>& rows, const Workplace& w,
                     const std::string& csv_name, Problems& problems);
std::vector<CsvRow> employees_rows(const Workplace& w);
MadeFile employees_file(const std::vector<CsvRow>& rows, const Workplace& w,
                        const std::string& csv_name, Problems& problems);
std::vector<CsvRow> force_rows(const Workplace& w);
MadeFile force_file(const std::vector<CsvRow>& rows, const Workplace& w,
                    const std::string& csv_name, Problems& problems);

// Notes in `made` that the data file's place `data_where` came from data row
// r, column c of `sheet` (after the row's faults are noted).
void add_place(MadeFile& made, const CsvSheet& sheet, Place data_where, std::size_t r,
               std::size_t c);

}  // namespace crew::transfer
