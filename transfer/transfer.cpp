#include "transfer/transfer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "checks/check.h"
#include "data/defaults.h"
#include "platform/dos_name.h"
#include "platform/fatal_stop.h"
#include "reading/workplace.h"
#include "transfer/csv_forms.h"
#include "transfer/csv_io.h"

namespace crew::transfer {

namespace {

// True when a problem concerns `file`, whatever drive or directory stands in
// front of its name.
bool concerns(const Problem& p, DataFile file) {
  const DosName name = parse_dos_name(p.file);
  return !name.components.empty() &&
         same_name_ignoring_case(name.components.back(), file_name(file));
}

Problems concerning(const Problems& all, DataFile file) {
  Problems out;
  for (const Problem& p : all) {
    if (concerns(p, file)) out.push_back(p);
  }
  return out;
}

}  // namespace

ExportResult export_csv(Files& files, DataFile file) {
  reading::WorkplaceReader reader(files);
  const Workplace w = load_workplace(reader);
  ExportResult result;
  if (w.unreadable) {
    result.outcome = Outcome::kUnreadable;
    result.problems = w.faults;
    return result;
  }
  if (!w.loaded(file)) {
    result.outcome = Outcome::kRefused;
    result.problems = concerning(w.faults, file);
    if (result.problems.empty()) result.problems = w.faults;
    if (file == DataFile::kEmployees && !w.fields) {
      result.problems.insert(result.problems.begin(), {w.names.employees, "",
                                                       "its layout comes from " + w.names.fields +
                                                           ", which cannot be read"});
    }
    return result;
  }
  result.csv = write_csv(export_rows(file, w));
  return result;
}

ImportResult import_csv(Files& files, DataFile file, std::string_view csv,
                        const std::string& csv_name) {
  ImportResult result;
  reading::WorkplaceReader before_reader(files);
  const Workplace before = load_workplace(before_reader);
  if (before.unreadable) {
    result.outcome = Outcome::kUnreadable;
    result.problems = before.faults;
    return result;
  }
  CsvParse parsed = parse_csv(csv);
  if (parsed.error) {
    result.outcome = Outcome::kRefused;
    result.problems.push_back({csv_name, "", *parsed.error});
    return result;
  }
  std::optional<std::string> bytes =
      import_bytes(file, parsed.rows, before, csv_name, result.problems);
  if (!bytes) {
    result.outcome = Outcome::kRefused;
    return result;
  }

  // The workplace as it would be with the new file, checked as a whole.
  const std::string& target = before.names.of(file);
  Problems old_problems = checks::check_workplace(before, files);
  reading::WorkplaceReader after_reader(files);
  after_reader.substitute(target, *bytes);
  const Workplace after = load_workplace(after_reader);
  const Problems new_problems = checks::check_workplace(after, files);
  // Only what the new file would make worse stops the import: a problem the
  // data had already is told, never a reason to refuse, so that a file that
  // export wrote always goes back.
  for (const Problem& p : new_problems) {
    auto old = std::find(old_problems.begin(), old_problems.end(), p);
    if (old == old_problems.end()) {
      result.problems.push_back(p);
    } else {
      result.remaining.push_back(p);
      old_problems.erase(old);
    }
  }
  if (!result.problems.empty()) {
    result.outcome = Outcome::kRefused;
    return result;
  }
  if (auto path = files.try_host_path(target)) {
    std::error_code ec;
    if (std::filesystem::is_symlink(*path, ec)) {
      result.outcome = Outcome::kRefused;
      result.problems.push_back(
          {target, "",
           "is a symbolic link (to " + std::filesystem::read_symlink(*path, ec).string() +
               "): an import would put a file in its place; import into the file it points to"});
      return result;
    }
  }
  for (const std::string& name : saved_file_names(before.defaults)) {
    files.remove_stale_temporaries(name);
  }
  if (std::optional<FileFault> fault = files.try_replace(target, *bytes)) {
    result.outcome = Outcome::kUnreadable;
    result.problems.push_back(
        {target, "",
         "could not be written: " + fault_message(fault->error, fault->file, fault->detail)});
    return result;
  }
  result.written = target;
  return result;
}

}  // namespace crew::transfer
