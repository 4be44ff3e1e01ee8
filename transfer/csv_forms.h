#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reading/data_file.h"
#include "reading/problem.h"
#include "reading/workplace.h"
#include "transfer/csv_io.h"

namespace crew::transfer {

using reading::data_file_named;
using reading::DataFile;
using reading::file_name;
using reading::kDataFiles;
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

// The bytes of `file` made from CSV rows (the data tool's layout), or nullopt
// with every fault noted in `problems`, naming `csv_name`, row and column.
// `w` is the workplace the file goes into (EMPLFILE.INF takes its layout from
// w's EMPLOYEE.INF, FORCE.INF its task names from w's TASK.INF).
std::optional<std::string> import_bytes(DataFile file, const std::vector<CsvRow>& rows,
                                        const Workplace& w, const std::string& csv_name,
                                        Problems& problems);

// One data file's form.
std::vector<CsvRow> defaults_rows(const Workplace& w);
std::optional<std::string> defaults_bytes(const std::vector<CsvRow>& rows, const Workplace& w,
                                          const std::string& csv_name, Problems& problems);
std::vector<CsvRow> joblist_rows(const Workplace& w);
std::optional<std::string> joblist_bytes(const std::vector<CsvRow>& rows, const Workplace& w,
                                         const std::string& csv_name, Problems& problems);
std::vector<CsvRow> tasks_rows(const Workplace& w);
std::optional<std::string> tasks_bytes(const std::vector<CsvRow>& rows, const Workplace& w,
                                       const std::string& csv_name, Problems& problems);
std::vector<CsvRow> fields_rows(const Workplace& w);
std::optional<std::string> fields_bytes(const std::vector<CsvRow>& rows, const Workplace& w,
                                        const std::string& csv_name, Problems& problems);
std::vector<CsvRow> employees_rows(const Workplace& w);
std::optional<std::string> employees_bytes(const std::vector<CsvRow>& rows, const Workplace& w,
                                           const std::string& csv_name, Problems& problems);
std::vector<CsvRow> force_rows(const Workplace& w);
std::optional<std::string> force_bytes(const std::vector<CsvRow>& rows, const Workplace& w,
                                       const std::string& csv_name, Problems& problems);

}  // namespace crew::transfer
