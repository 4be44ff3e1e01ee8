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
#include "explain/placements.h"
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

// A folder name for the run sheet, in the code page of the printer.
std::string sheet_folder(const std::string& utf8) {
  Cp437Text t = utf8_to_cp437(utf8);
  if (!t.fault) return t.bytes;
  std::string out;
  for (unsigned char ch : utf8) out += ch < 128 ? static_cast<char>(ch) : '?';
  return out;
}

int explain(std::ostream& out, std::ostream& err, const LoadedWorkplace& w, const RunOutcome& run,
            const Options& o) {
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
RunRecord posted(const LoadedWorkplace& w, const RunOutcome& run, const std::string& posted_as,
                 const CrewrunContext& c, std::ostream& err) {
  PostedRun p;
  p.posted_as = posted_as;
  p.permfirst = run.answers.permfirst;
  p.shiftfirst = run.answers.shiftfirst;
  // As CREWSET's result listing counts them: the shifts a run fills.
  const std::array<ShiftCount, 5> counts = counts_by_shift(run.result);
  for (int s = 1; s <= 4; ++s) {
    p.filled += counts[static_cast<std::size_t>(s)].filled;
    p.vacant += counts[static_cast<std::size_t>(s)].vacant;
  }
  std::string beside(file_name(DataFile::kEmployees));
  for (const reading::FileRead& f : w.files_read()) {
    const std::size_t at = f.dos_name.find_last_of(":\\/");
    const std::optional<DataFile> file =
        data_file_named(at == std::string::npos ? f.dos_name : f.dos_name.substr(at + 1));
    if (!file) continue;
    p.files.emplace_back(*file, f.bytes);
    if (*file == DataFile::kEmployees) beside = f.dos_name;
  }
  RunRecord r = record_posted_run(c.files, beside, p);
  if (!r.recorded()) {
    err << "crewrun: the run was not recorded in the workplace's history (" << r.why_not
        << "); the " << (posted_as == "page" ? "page" : "run sheet") << " says so\n";
  }
  return r;
}

int sheet(std::ostream& out, std::ostream& err, const LoadedWorkplace& w, const RunOutcome& run,
          const Options& o, const CrewrunContext& c) {
  const RunRecord record = posted(w, run, o.print ? "run sheet printed" : "run sheet", c, err);
  const std::vector<std::string> lines =
      run_sheet(w, run, c.clock.now(), sheet_folder(c.folder), &record);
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
  const RunOutcome as_is = w.run(o.answers, true);
  const RunOutcome run = supposed.run(o.answers, true);
  if (o.report == Report::kExplain) {
    if (o.format == Format::kText) {
      std::vector<std::string> lines{"As supposed, in memory only (no file is changed):"};
      for (const std::string& change : s->changes) {
        for (std::string& l : wrapped(change, kTextWidth, 2, 4)) lines.push_back(std::move(l));
      }
      lines.push_back("");
      std::ostringstream text;
      const int status = explain(text, err, supposed, run, o);
      if (status != kExitOk) return status;
      write_lines(out, lines);
      out << text.str();
      return kExitOk;
    }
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
    const RunOutcome run = w.run(o.answers, true);
    const RunRecord record = posted(w, run, "page", context, err);
    out << html_page(w, run, context.clock.now(), context.folder, &record);
    return kExitOk;
  }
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
  if (path.is_relative()) path = std::filesystem::path(context.current_folder) / path;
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
  if (o.output.empty()) return report(out, err, w, o, context);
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
