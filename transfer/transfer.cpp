#include "transfer/transfer.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "checks/check.h"
#include "data/file_names.h"
#include "platform/dos_name.h"
#include "platform/fatal_stop.h"
#include "reading/workplace.h"
#include "save/save.h"
#include "transfer/csv_forms.h"
#include "transfer/csv_io.h"
#include "transfer/csv_sheet.h"
#include "transfer/import_base.h"
#include "transfer/import_merge.h"

namespace crew::transfer {

namespace {

using reading::concerns;

Problems concerning(const Problems& all, DataFile file) {
  Problems out;
  for (const Problem& p : all) {
    if (concerns(p, file)) out.push_back(p);
  }
  return out;
}

// The problem `p` of the workplace with the new file, with a place of the new
// file named by the CSV row and column it came from; nullopt when that cell
// has a problem of its own.
std::optional<Problem> in_csv_terms(const Problem& p, DataFile file, const MadeFile& made,
                                    const std::string& csv_name) {
  if (!concerns(p, file)) return p;
  auto place = made.places.find(p.where);
  if (place == made.places.end()) return p;
  if (place->second.faulty) return std::nullopt;
  return Problem{csv_name, place->second.where, p.what};
}

// The problems of the CSV file in the order of its rows and columns, then the
// others as they came.
Problems in_row_order(Problems csv_problems, Problems others, const std::string& csv_name) {
  Problems all = std::move(csv_problems);
  for (Problem& p : others) all.push_back(std::move(p));
  auto key = [&](const Problem& p) {
    const bool in_csv = p.file == csv_name;
    const bool at_row = in_csv && p.where.unit == Place::Unit::kRow;
    return std::tuple(!in_csv, at_row ? p.where.number : 0, at_row ? p.where.field : 0);
  };
  std::stable_sort(all.begin(), all.end(),
                   [&](const Problem& a, const Problem& b) { return key(a) < key(b); });
  return all;
}

// True when `now` (nullopt: no such file) is the file the reader read for
// the DOS name (under whatever letter case the loaders named it): the same
// bytes, or of a file longer than the reader reads, the same length and
// start.
bool as_read(const reading::WorkplaceReader& reader, Files& files, const std::string& dos_name,
             const std::optional<std::string>& now) {
  auto path = files.try_host_path(dos_name);
  for (const reading::FileRead& r : reader.reads()) {
    if (r.dos_name == dos_name || (path && !r.host_path.empty() && r.host_path == *path)) {
      if (!r.bytes || !now || r.whole()) return r.bytes == now;
      return static_cast<std::int64_t>(now->size()) == r.length && now->starts_with(*r.bytes);
    }
  }
  return !now;
}

// The bytes of the file the reader read for the DOS name, whole: of a file
// longer than the reader reads, read again from the disk (nullopt: no such
// file, or one that cannot be read again).
std::optional<std::string> bytes_read(const reading::WorkplaceReader& reader, Files& files,
                                      const std::string& dos_name) {
  auto path = files.try_host_path(dos_name);
  for (const reading::FileRead& r : reader.reads()) {
    if (r.dos_name == dos_name || (path && !r.host_path.empty() && r.host_path == *path)) {
      if (!r.bytes || r.whole()) return r.bytes;
      auto whole = files.try_read(dos_name);
      if (!whole) return std::nullopt;
      return *whole;
    }
  }
  return std::nullopt;
}

// Why the records of a file longer than the tools read are not exported.
std::string records_not_read(const Workplace& w) {
  return checks::thousands(w.record_count) + " records, more than the " +
         checks::thousands(reading::kHeldRecords) +
         " that crewdata reads (the programs take at most 500): not exported";
}

// The problems of the workplace with `bytes` in place of its file `target`
// that it did not have (`brought_in`) and those it had and still has
// (`remaining`), each named by `named` (nullopt: left out).
struct Compared {
  Problems brought_in;
  Problems remaining;
};
Compared compared(Problems old_problems, Files& files, const std::string& target,
                  const std::string& bytes,
                  const std::function<std::optional<Problem>(const Problem&)>& named) {
  reading::WorkplaceReader reader(files);
  reader.substitute(target, bytes);
  const Workplace after = load_workplace(reader);
  Compared c;
  for (const Problem& p : checks::check_workplace(after, files)) {
    auto old = std::find(old_problems.begin(), old_problems.end(), p);
    const bool had = old != old_problems.end();
    if (had) old_problems.erase(old);
    std::optional<Problem> n = named(p);
    if (!n) continue;
    (had ? c.remaining : c.brought_in).push_back(std::move(*n));
  }
  return c;
}

}  // namespace

namespace {

ExportResult export_of(const reading::WorkplaceReader& reader, Files& files, const Workplace& w,
                       DataFile file) {
  ExportResult result;
  if (w.unreadable) {
    result.outcome = Outcome::kUnreadable;
    result.problems = w.faults;
    return result;
  }
  if (file == DataFile::kEmployees && w.records &&
      w.record_count > static_cast<std::int64_t>(w.records->size())) {
    result.outcome = Outcome::kRefused;
    result.problems.push_back({w.names.employees, "", records_not_read(w)});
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
  result.dos_name = w.names.of(file);
  result.bytes = bytes_read(reader, files, result.dos_name);
  return result;
}

}  // namespace

ExportResult export_csv(Files& files, DataFile file) {
  reading::WorkplaceReader reader(files);
  return export_of(reader, files, load_workplace(reader), file);
}

ExportResult export_backup_csv(Files& files, DataFile file) {
  // The names the programs use for the file, from the workplace as it is.
  reading::WorkplaceReader as_is(files);
  const std::string target = load_workplace(as_is).names.of(file);
  const std::string backup = backup_name(target);
  auto bytes = files.try_read(backup);
  ExportResult result;
  if (!bytes) {
    result.outcome = Outcome::kUnreadable;
    result.problems.push_back({backup, "", "cannot be read: " + bytes.fault().error});
    return result;
  }
  if (!*bytes) {
    result.outcome = Outcome::kRefused;
    result.problems.push_back(
        {backup, "", "missing: no save has kept an old " + std::string(file_name(file)) + " yet"});
    return result;
  }
  reading::WorkplaceReader reader(files);
  reader.substitute(target, std::move(**bytes));
  return export_of(reader, files, load_workplace(reader), file);
}

ImportResult import_csv(Files& files, DataFile file, std::string_view csv,
                        const std::string& csv_name) {
  ImportRequest request;
  request.csv_name = csv_name;
  return import_csv(files, file, csv, request);
}

ImportResult import_csv(Files& files, DataFile file, std::string_view csv,
                        const ImportRequest& request) {
  const std::string& csv_name = request.csv_name;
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
  Problems csv_problems;
  const MadeFile made = import_file(file, parsed.rows, before, csv_name, csv_problems);
  if (!made.bytes) {
    result.outcome = Outcome::kRefused;
    result.problems = std::move(csv_problems);
    return result;
  }

  // The workplace as it would be with the new file, checked as a whole.
  const std::string& target = before.names.of(file);
  const Problems old_problems = checks::check_workplace(before, files);
  // Only what the new file would make worse stops the import: a problem the
  // data had already is told, never a reason to refuse, so that a file that
  // export wrote always goes back. A problem of the new file is named by the
  // row and column it came from; one at a cell that is wrong itself is left
  // out, as the cell's own problem names it.
  Compared made_compared =
      compared(old_problems, files, target, *made.bytes,
               [&](const Problem& p) { return in_csv_terms(p, file, made, csv_name); });
  result.remaining = std::move(made_compared.remaining);
  result.problems =
      in_row_order(std::move(csv_problems), std::move(made_compared.brought_in), csv_name);
  if (!result.problems.empty()) {
    result.outcome = Outcome::kRefused;
    return result;
  }

  // What the spreadsheet changed, laid onto the file as it is: since its
  // export, or since the file as it is now when no export of it is known.
  const std::optional<std::string> now = bytes_read(before_reader, files, target);
  const FieldTable& fields = before.fieldtable;
  std::string to_write;
  if (request.replace) {
    to_write = *made.bytes;
    const std::string in_order = in_file_order(file, to_write, now, fields);
    result.changes = record_changes(file, now, in_order, fields);
    result.reordered = in_file_order(file, to_write, now, fields, false) != to_write;
  } else {
    std::optional<std::string> base = now;
    if (!request.csv_path.empty()) {
      auto found = find_import_base(files, target, file, request.csv_path);
      if (!found) {
        result.no_base = found.fault();
      } else if (*found) {
        result.base = (*found)->entry;
        base = (*found)->bytes;
      }
    }
    const Merge merged = merge_import(file, base, *made.bytes, now, fields);
    if (!merged.conflicts.empty() || !merged.bytes) {
      result.outcome = Outcome::kRefused;
      result.conflicts = merged.conflicts;
      if (merged.conflicts.empty()) {
        result.problems.push_back(
            {target, "",
             "the changes of " + csv_name + " cannot be laid onto the file as it is now"});
      }
      return result;
    }
    to_write = *merged.bytes;
    result.changes = record_changes(file, now, to_write, fields);
    if (to_write != *made.bytes) {
      // Both sides' changes made one may give the workplace a problem that
      // neither had alone.
      const std::string note = " (in " + std::string(file_name(file)) +
                               " as the import would write it, with the " +
                               "changes made to it meanwhile)";
      Compared merged_compared = compared(old_problems, files, target, to_write,
                                          [&](const Problem& p) -> std::optional<Problem> {
                                            if (!concerns(p, file)) return p;
                                            return Problem{p.file, p.where, p.what + note};
                                          });
      result.remaining = std::move(merged_compared.remaining);
      if (!merged_compared.brought_in.empty()) {
        result.outcome = Outcome::kRefused;
        result.problems = std::move(merged_compared.brought_in);
        return result;
      }
    }
  }
  if (to_write == now || request.dry_run) {
    result.unchanged = true;
    return result;
  }
  files.remove_stale_temporaries(saved_file_names(before.defaults));
  // The import is made over the file as the load above read it: one that
  // another program changed meanwhile is not written over.
  auto kept = read_kept_file(files, target);
  if (!kept) {
    result.outcome = Outcome::kUnreadable;
    result.problems.push_back(
        {target, "",
         "could not be read: " +
             fault_message(kept.fault().error, kept.fault().file, kept.fault().detail)});
    return result;
  }
  if (!as_read(before_reader, files, target, kept->bytes)) {
    result.outcome = Outcome::kRefused;
    result.problems.push_back(
        {target, "", "was changed by another program while the import ran: nothing was written"});
    return result;
  }
  // The one save: the workplace's lock, the file checked again, the old file
  // kept as its backup, the new one put in its place safely.
  const SaveResult saved = save_kept_file(files, *kept, to_write, "imported from " + csv_name);
  result.backup = saved.backup;
  if (saved.outcome == SaveOutcome::kChanged || saved.outcome == SaveOutcome::kLocked) {
    result.outcome = Outcome::kRefused;
    result.problems.push_back({target, "", saved.message});
    return result;
  }
  if (saved.outcome == SaveOutcome::kFailed) {
    const FileFault& f = *saved.fault;
    result.outcome = Outcome::kUnreadable;
    if (saved.written) {
      result.written = target;
      result.problems.push_back({target, "",
                                 "was written, but its folder could not be flushed (" +
                                     fault_message(f.error, f.file, f.detail) +
                                     "): the new file may not survive a power loss"});
    } else if (saved.stage == SaveStage::kBackup) {
      result.backup.clear();
      result.problems.push_back({target, "",
                                 "could not be kept as " + backup_name(target) + " (" +
                                     fault_message(f.error, f.file, f.detail) +
                                     "), so it was not replaced"});
    } else if (saved.stage == SaveStage::kHistory) {
      result.problems.push_back({target, "",
                                 "its change could not be recorded in the workplace's history (" +
                                     fault_message(f.error, f.file, f.detail) +
                                     "), so it was not replaced"});
    } else if (saved.stage != SaveStage::kReplace) {
      result.problems.push_back({target, "", saved.message});
    } else {
      result.problems.push_back(
          {target, "", "could not be written: " + fault_message(f.error, f.file, f.detail)});
    }
    return result;
  }
  result.written = target;
  return result;
}

}  // namespace crew::transfer
