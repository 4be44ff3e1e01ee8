#include "crewrun/crewrun.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>

#include "crewrun/data_file_at.h"
#include "crewrun/options.h"
#include "explain/comparison.h"
#include "explain/explanation.h"
#include "explain/html_page.h"
#include "explain/loaded_workplace.h"
#include "explain/notices.h"
#include "explain/placements.h"
#include "explain/posting.h"
#include "explain/printed_pages.h"
#include "explain/roster.h"
#include "explain/run_changes.h"
#include "explain/run_facts.h"
#include "explain/run_sheet.h"
#include "explain/run_words.h"
#include "explain/supposition.h"
#include "explain/vacancy_report.h"
#include "platform/fatal_stop.h"
#include "platform/posix/output_file.h"
#include "platform/utf8_text.h"
#include "platform/version.h"
#include "save/posted_run.h"
#include "transfer/csv_io.h"

namespace crew::crewrun {

using namespace crew::explain;

namespace {

// The workplace of a run whose process ends after it (CrewrunContext::ends_after).
// Volatile, so that the store that keeps it reachable is never left out for
// being read by nothing.
LoadedWorkplace* volatile left_at_end = nullptr;

// Returns the status along with writing the message, so that a caller can end with a single
// return.
int usage_error(std::ostream& err, const std::string& message) {
  err << "crewrun: " << message << "\n"
      << "Try 'crewrun --help'.\n";
  return kExitUsage;
}

int load_fault(std::ostream& err, const LoadFault& f, const std::string& folder) {
  // The file to mend: EMPLOYEE.INF for a width that does not lay out
  // EMPLFILE.INF.
  const FatalStop stop{cp437_to_utf8(f.stop.error), cp437_to_utf8(f.stop.file_at_fault()),
                       cp437_to_utf8(f.stop.where.text())};
  switch (f.kind) {
    case LoadFault::Kind::kNoWorkForce:
      err << "crewrun: FORCE.INF holds an empty work force: no work force has been created "
             "yet, so there is nothing to schedule (CREWSET shows its warning and returns to "
             "SCHEDULE)\n";
      return kExitProblem;
    case LoadFault::Kind::kCannotRead:
      err << stop_report("crewrun", stop, folder) << "crewrun: nothing was scheduled\n";
      return kExitUsage;
    case LoadFault::Kind::kDataFault:
      err << stop_report("crewrun", stop, folder)
          << "crewrun: CREWSET ends here with the same error; nothing was scheduled\n";
      return kExitProblem;
  }
  return kExitProblem;
}

// The file --post writes the page to without -o.
constexpr const char* kPostedPage = "roster.html";

int explain(std::ostream& out, std::ostream& err, const LoadedWorkplace& w, const RunOutcome& run,
            const Options& o) {
  // Employee names are kept in code page 437, so the text typed is converted before the search.
  // Text that cannot be converted can match nobody and gets the same message as an unknown name.
  const Cp437Text who = utf8_to_cp437(o.who);
  std::vector<const Employee*> found;
  if (!who.fault) found = find_employees(w, who.bytes);
  if (found.empty()) {
    err << "crewrun: no employee has the seniority or the name \"" << o.who << "\"\n";
    return kExitProblem;
  }
  switch (o.format) {
    case Format::kText:
      for (std::size_t i = 0; i < found.size(); ++i) {
        if (i > 0) out << "\n";
        write_lines(out, explanation(w, run, *found[i]));
      }
      break;
    case Format::kJson: {
      JsonWriter json;
      // The result is an array even for a single employee, so a reader of the JSON need not tell
      // one match from several.
      json.begin_array();
      for (const Employee* e : found) explanation_json(json, w, run, *e);
      json.end_array();
      out << json.text();
      break;
    }
    case Format::kCsv: {
      std::vector<transfer::CsvRow> rows;
      for (std::size_t i = 0; i < found.size(); ++i) {
        explanation_rows(rows, w, run, *found[i], i == 0);
      }
      out << transfer::write_csv(rows);
      break;
    }
  }
  return kExitOk;
}

// Records the run in the workplace's history as posted (its sheet or its
// page): the paper copy and the record then anchor each other. A run that
// cannot be recorded (a folder that is read-only for this user) is posted
// all the same, its page saying so, and crewrun says so on `err`.
RunRecord posted(const LoadedWorkplace& w, const RunOutcome& run, std::string_view posted_as,
                 const CrewrunContext& c, std::ostream& err) {
  RunRecord r = record_posted_run(c.files, history_beside(w), posted_run_of(w, run, posted_as));
  if (!r.recorded() && posted_as != kPostedAsPosting) {
    err << "crewrun: the run was not recorded in the workplace's history (" << r.why_not
        << "); the " << (posted_as == "page" ? "page" : "run sheet") << " says so\n";
  }
  return r;
}

int sheet(std::ostream& out, std::ostream& err, const LoadedWorkplace& w, const RunOutcome& run,
          const Options& o, const CrewrunContext& c) {
  const RunRecord record = posted(w, run, o.print ? "run sheet printed" : "run sheet", c, err);
  const std::vector<std::string> lines =
      run_sheet(w, run, c.clock.now(), printer_text(c.folder), &record);
  if (!o.print) {
    write_lines(out, lines);
    return kExitOk;
  }
  // A printer fault ends crewrun in main().
  print_run_sheet(lines, c.printer(), c.clock.now());
  const std::string where = c.printer().destination();
  out << "The run sheet went to the printer" << (where.empty() ? "" : ": " + where) << ".\n";
  return kExitOk;
}

// The changes of the run of today's data since the posting `since` names
// (the last one without it), or the exit status after saying why there are
// none to tell.
Result<RunChanges, int> changes_since(std::ostream& err, const LoadedWorkplace& w, const Options& o,
                                      const CrewrunContext& c, std::optional<std::int64_t> since) {
  Result<RunChanges, std::string> found = changes_since_posting(
      c.files, w, o.answers_given ? std::optional<Answers>(o.answers) : std::nullopt, since);
  if (!found) {
    err << "crewrun: " << found.fault() << "\n";
    return kExitProblem;
  }
  return std::move(*found);
}

// Prints a slip for each change; says on `out` what went where.
void print_notices(std::ostream& out, const RunChanges& changes, const CrewrunContext& c) {
  const std::vector<std::vector<std::string>> pages = notice_pages(changes);
  if (pages.empty()) {
    out << "Nobody's placement changed since the posting (" << posting_words(changes.posting)
        << "): no notices to print.\n";
    return;
  }
  // A printer fault ends crewrun in main().
  print_pages(pages, c.printer(), c.clock.now());
  const std::string where = c.printer().destination();
  const std::size_t n = changes.employees.size();
  out << n << (n == 1 ? " notice" : " notices") << " on " << pages.size()
      << (pages.size() == 1 ? " page" : " pages") << " went to the printer"
      << (where.empty() ? "" : ": " + where) << ".\n";
}

int changes(std::ostream& out, std::ostream& err, const LoadedWorkplace& w, const Options& o,
            const CrewrunContext& c) {
  Result<RunChanges, int> found = changes_since(err, w, o, c, o.since);
  if (!found) return found.fault();
  if (o.report == Report::kNotices) {
    print_notices(out, *found, c);
  } else if (o.print) {
    // A printer fault ends crewrun in main().
    print_pages(paged(changes_lines(*found), kSheetLines), c.printer(), c.clock.now());
    const std::string where = c.printer().destination();
    out << "The changes went to the printer" << (where.empty() ? "" : ": " + where) << ".\n";
  } else {
    write_changes(out, *found, o.format);
  }
  return kExitOk;
}

int save(const std::string& output, const std::string& bytes, const LoadedWorkplace& w,
         const CrewrunContext& context, std::ostream& err);

// --post: the run recorded as the posting, its page written, its roster
// printed; with --notices, the slips of what changed since the posting
// before it.
int post(std::ostream& out, std::ostream& err, const LoadedWorkplace& w, const Options& o,
         const CrewrunContext& c) {
  // What changed since the posting before: on the page, and on the notices.
  std::optional<RunChanges> since_before;
  std::ostringstream why;
  if (Result<RunChanges, int> found = changes_since(why, w, o, c, std::nullopt); found) {
    since_before = std::move(*found);
  } else if (o.notices) {
    err << why.str() << "crewrun: no notices are printed\n";
  }
  const RunOutcome run = w.run(o.answers, true);
  const RunRecord record = posted(w, run, kPostedAsPosting, c, err);
  if (!record.recorded()) {
    // Without its record the posting would be no definite run to compare
    // with later: nothing is written or printed.
    err << "crewrun: the run cannot be posted: the workplace's history cannot be written ("
        << record.why_not << "); nothing was written or printed\n";
    return kExitUsage;
  }
  const std::string page =
      html_page(w, run, c.clock.now(), c.folder, &record, since_before ? &*since_before : nullptr);
  const std::string page_file = o.output.empty() ? std::string(kPostedPage) : o.output;
  if (const int status = save(page_file, page, w, c, err); status != kExitOk) {
    err << "crewrun: the run is posted as entry " << record.entry
        << " of the workplace's history all the same\n";
    return status;
  }
  out << "Posted as entry " << record.entry << " of the workplace's history, SHA-256 "
      << record.hash << ".\n"
      << "The page went to " << page_file << ".\n";
  // A printer fault ends crewrun in main().
  print_pages(roster_pages(w, run), c.printer(), c.clock.now());
  const std::string where = c.printer().destination();
  out << "The roster went to the printer" << (where.empty() ? "" : ": " + where) << ".\n";
  if (o.notices && since_before) print_notices(out, *since_before, c);
  return kExitOk;
}

// The run on the data as supposed: beside the run on the data as they are, or
// explained.
int what_if(std::ostream& out, std::ostream& err, const LoadedWorkplace& w, const Options& o,
            const CrewrunContext& c) {
  Result<SupposedData, std::string> s = suppose(c.files, w, o.suppositions);
  if (!s) {
    err << "crewrun: " << s.fault() << "\n"
        << "crewrun: nothing was scheduled\n";
    return kExitUsage;
  }
  // A second workplace, loaded from the changed files through the same checks as the first; `w`
  // stays as it was loaded and serves for the comparison.
  LoadedWorkplace supposed(c.files, s->files);
  if (std::optional<LoadFault> f = supposed.load()) {
    // The data tool's check refuses what CREWSET would stop on; this is the
    // last guard.
    err << "crewrun: as supposed, "
        << (f->kind == LoadFault::Kind::kNoWorkForce ? std::string("the work force is empty")
                                                     : cp437_to_utf8(f->stop.message()))
        << "\ncrewrun: nothing was scheduled\n";
    return kExitUsage;
  }
  // Both runs use the same answers, so whatever differs between them comes from the suppositions.
  const RunOutcome as_is = w.run(o.answers, true);
  const RunOutcome run = supposed.run(o.answers, true);
  if (o.report == Report::kExplain) {
    if (o.format == Format::kText) {
      std::vector<std::string> lines{"As supposed, in memory only (no file is changed):"};
      for (const std::string& change : s->changes) {
        for (std::string& l : wrapped(change, kTextWidth, 2, 4)) lines.push_back(std::move(l));
      }
      lines.push_back("");
      // The explanation is held back until its status is known. Otherwise an unknown employee
      // would leave the heading on `out` with nothing below it.
      std::ostringstream text;
      const int status = explain(text, err, supposed, run, o);
      if (status != kExitOk) return status;
      write_lines(out, lines);
      out << text.str();
      return kExitOk;
    }
    // JSON and CSV go out without the heading, whose free text would make them unreadable for a
    // parser.
    return explain(out, err, supposed, run, o);
  }
  write_comparison(out, supposed_comparison(w, as_is, supposed, run, s->changes), o.format);
  return kExitOk;
}

// The report asked for, on the workplace loaded.
int report(std::ostream& out, std::ostream& err, const LoadedWorkplace& w, const Options& o,
           const CrewrunContext& context) {
  if (!o.suppositions.empty()) return what_if(out, err, w, o, context);
  if (o.page) {
    // The changes since the last posting, when there is one to compare with.
    std::ostringstream quiet;
    Result<RunChanges, int> since = changes_since(quiet, w, o, context, std::nullopt);
    const RunOutcome run = w.run(o.answers, true);
    const RunRecord record = posted(w, run, "page", context, err);
    out << html_page(w, run, context.clock.now(), context.folder, &record,
                     since ? &*since : nullptr);
    return kExitOk;
  }
  if (o.report == Report::kChanges || o.report == Report::kNotices) {
    return changes(out, err, w, o, context);
  }
  if (o.report == Report::kPost) return post(out, err, w, o, context);
  if (o.report == Report::kCompare) {
    std::vector<RunOutcome> runs;
    for (const Answers& a : o.runs.empty() ? all_answers() : o.runs) {
      runs.push_back(w.run(a, true));
    }
    write_comparison(out, w, runs, o.format);
    return kExitOk;
  }
  // The placements and the run sheet tell only what became of each employee.
  const bool outcomes = o.report == Report::kPlacements || o.report == Report::kSheet;
  const RunOutcome run =
      w.run(o.answers, true, outcomes ? TraceDepth::kOutcomes : TraceDepth::kEveryTry);
  switch (o.report) {
    case Report::kExplain:
      return explain(out, err, w, run, o);
    case Report::kVacancies:
      write_vacancies(out, w, run, o.format);
      return kExitOk;
    case Report::kSheet:
      return sheet(out, err, w, run, o, context);
    default:
      write_placements(out, w, run, o.format);
      return kExitOk;
  }
}

// Writes the report into the file -o names, never over a data file.
int save(const std::string& output, const std::string& bytes, const LoadedWorkplace& w,
         const CrewrunContext& context, std::ostream& err) {
  std::filesystem::path path(output);
  // A relative name is resolved against the folder in the context, not against that of the
  // process, so a caller can choose where the file goes. An absolute name is left as it is.
  if (path.is_relative()) path = std::filesystem::path(context.current_folder) / path;
  // Has to come before the write, which would replace the file. The name is compared with the
  // files this workplace has read, so the workplace must be loaded by then.
  if (const reading::FileRead* data = data_file_at(path, w.files_read())) {
    err << "crewrun: " << output << " is the data file " << data->dos_name
        << ", and crewrun never writes a data file; nothing was written\n";
    return kExitUsage;
  }
  if (const std::string fault = write_output_file(path.string(), bytes); !fault.empty()) {
    err << "crewrun: " << output << " cannot be written (" << fault << "); nothing was written\n";
    return kExitUsage;
  }
  return kExitOk;
}

int run(const std::vector<std::string>& args, const CrewrunContext& context, std::ostream& out,
        std::ostream& err) {
  const ParsedOptions parsed = parse_options(args);
  if (!parsed.options) return usage_error(err, parsed.error);
  const Options& o = *parsed.options;
  if (o.report == Report::kHelp) {
    out << usage_text();
    return kExitOk;
  }
  if (o.report == Report::kVersion) {
    out << version_text("crewrun");
    return kExitOk;
  }

  auto owned = std::make_unique<LoadedWorkplace>(context.files);
  LoadedWorkplace& w = *owned;
  // Where the process ends right after, its end takes the workplace back
  // at once: left reachable, so that a leak check does not count it.
  struct LeftAtEnd {
    std::unique_ptr<LoadedWorkplace>& workplace;
    bool leave;
    ~LeftAtEnd() {
      if (leave) left_at_end = workplace.release();
    }
  } left{owned, context.ends_after};
  if (std::optional<LoadFault> f = w.load()) return load_fault(err, *f, context.folder);
  if (o.output.empty() || o.report == Report::kPost) return report(out, err, w, o, context);
  std::ostringstream bytes;
  const int status = report(bytes, err, w, o, context);
  if (status != kExitOk) return status;
  return save(o.output, bytes.str(), w, context, err);
}

}  // namespace

int crewrun_main(const std::vector<std::string>& args, const CrewrunContext& context,
                 std::ostream& out, std::ostream& err) {
  try {
    return run(args, context, out, err);
  } catch (const FatalStop& stop) {
    // The data were loaded without a stop; what stops now is the printer of
    // the run sheet.
    err << "crewrun: " << (is_printer_error(stop.error) ? "the printer: " : "") << stop.message()
        << "\n";
    return kExitUsage;
  }
}

}  // namespace crew::crewrun
