#include "transfer/csv_forms.h"

namespace crew::transfer {

std::vector<CsvRow> export_rows(DataFile file, const Workplace& w) {
  switch (file) {
    case DataFile::kDefaults:
      return defaults_rows(w);
    case DataFile::kJobList:
      return joblist_rows(w);
    case DataFile::kTasks:
      return tasks_rows(w);
    case DataFile::kFields:
      return fields_rows(w);
    case DataFile::kEmployees:
      return employees_rows(w);
    case DataFile::kForce:
      return force_rows(w);
  }
  return {};
}

std::optional<std::string> import_bytes(DataFile file, const std::vector<CsvRow>& rows,
                                        const Workplace& w, const std::string& csv_name,
                                        Problems& problems) {
  switch (file) {
    case DataFile::kDefaults:
      return defaults_bytes(rows, w, csv_name, problems);
    case DataFile::kJobList:
      return joblist_bytes(rows, w, csv_name, problems);
    case DataFile::kTasks:
      return tasks_bytes(rows, w, csv_name, problems);
    case DataFile::kFields:
      return fields_bytes(rows, w, csv_name, problems);
    case DataFile::kEmployees:
      return employees_bytes(rows, w, csv_name, problems);
    case DataFile::kForce:
      return force_bytes(rows, w, csv_name, problems);
  }
  return std::nullopt;
}

}  // namespace crew::transfer
