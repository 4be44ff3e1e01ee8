/*
 * Sends the export or import of a data file to the functions for that file's own form, chosen by a
 * switch, and ties places of a made file to the CSV cells they came from.
 */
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

MadeFile import_file(DataFile file, const std::vector<CsvRow>& rows, const Workplace& w,
                     const std::string& csv_name, Problems& problems) {
  switch (file) {
    case DataFile::kDefaults:
      return defaults_file(rows, w, csv_name, problems);
    case DataFile::kJobList:
      return joblist_file(rows, w, csv_name, problems);
    case DataFile::kTasks:
      return tasks_file(rows, w, csv_name, problems);
    case DataFile::kFields:
      return fields_file(rows, w, csv_name, problems);
    case DataFile::kEmployees:
      return employees_file(rows, w, csv_name, problems);
    case DataFile::kForce:
      return force_file(rows, w, csv_name, problems);
  }
  // Reached only by a value outside the cases: `bytes` stays nullopt and no problem is noted, so a
  // new DataFile needs its own case.
  return {};
}

void add_place(MadeFile& made, const CsvSheet& sheet, Place data_where, std::size_t r,
               std::size_t c) {
  // The fault state is copied now, so a fault noted later does not reach the map; a second call
  // for the same place replaces the entry.
  made.places[std::move(data_where)] = {sheet.where(r, c), sheet.faulty(r, c)};
}

}  // namespace crew::transfer
