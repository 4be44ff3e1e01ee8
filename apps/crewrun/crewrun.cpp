/*
 * Carries one crewrun call from its arguments to an exit status. run_crewrun parses the options,
 * answers a help request before it touches the workplace, loads the workplace, and makes one
 * scheduling run, or a series for a comparison, whose outcome goes to the chosen report. Faults
 * leave by two routes: a failed load comes back as a LoadFault and is worded by load_fault, while
 * a FatalStop from the runs or reports is caught at the end of run_crewrun.
 */
#include "apps/crewrun/crewrun.h"

#include <ostream>

#include "apps/crewdata/csv_io.h"
#include "apps/crewdata/text_codec.h"
#include "apps/crewrun/comparison.h"
#include "apps/crewrun/explanation.h"
#include "apps/crewrun/loaded_workplace.h"
#include "apps/crewrun/options.h"
#include "apps/crewrun/placements.h"
#include "apps/crewrun/run_sheet.h"
#include "apps/crewrun/vacancy_report.h"

namespace crew::crewrun {

namespace {

int usage_error(std::ostream& err, const std::string& message) {
  err << "crewrun: " << message << "\n"
      << "Try 'crewrun --help'.\n";
  return kExitUsage;
}

int load_fault(std::ostream& err, const LoadFault& f) {
  switch (f.kind) {
    // The message is spelled out here because load returns an empty FatalStop with this kind, so
    // there is no stop text to show.
    case LoadFault::Kind::kNoWorkForce:
      err << "crewrun: FORCE.INF holds an empty work force: no work force has been created "
             "yet, so there is nothing to schedule (CREWSET shows its warning and returns to "
             "SCHEDULE)\n";
      return kExitProblem;
    case LoadFault::Kind::kCannotRead:
      err << "crewrun: " << crewdata::cp437_to_utf8(f.stop.message()) << "\n"
          << "crewrun: nothing was scheduled\n";
      return kExitUsage;
    case LoadFault::Kind::kDataFault:
      err << "crewrun: " << crewdata::cp437_to_utf8(f.stop.message()) << "\n"
          << "crewrun: CREWSET ends here with the same error; nothing was scheduled\n";
      return kExitProblem;
  }
  return kExitProblem;
}

// A folder name for the run sheet, in the code page of the printer.
std::string sheet_folder(const std::string& utf8) {
  // Once the conversion reports a fault, its bytes are dropped and the name is rebuilt from the
  // UTF-8: every byte above 127 becomes a question mark, so a three-byte character leaves three of
  // them.
  crewdata::Cp437Text t = crewdata::utf8_to_cp437(utf8);
  if (!t.fault) return t.bytes;
  std::string out;
  for (unsigned char ch : utf8) out += ch < 128 ? static_cast<char>(ch) : '?';
  return out;
}

int explain(std::ostream& out, std::ostream& err, const LoadedWorkplace& w, const RunOutcome& run,
            const Options& o) {
  const crewdata::Cp437Text who = crewdata::utf8_to_cp437(o.who);
  std::vector<const Employee*> found;
  // A name that cannot be converted leaves the list empty and so gets the same answer as an
  // unknown employee.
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
      // Several employees can match, so the output is an array even when it holds a single one.
      json.begin_array();
      for (const Employee* e : found) explanation_json(json, w, run, *e);
      json.end_array();
      out << json.text();
      break;
    }
    case Format::kCsv: {
      std::vector<crewdata::CsvRow> rows;
      for (std::size_t i = 0; i < found.size(); ++i) {
        explanation_rows(rows, w, run, *found[i], i == 0);
      }
      out << crewdata::write_csv(rows);
      break;
    }
  }
  return kExitOk;
}

int sheet(std::ostream& out, std::ostream& err, const LoadedWorkplace& w, const RunOutcome& run,
          const Options& o, const CrewrunContext& c) {
  // The lines are built before the printer is asked for, and c.printer() is called only when
  // printing was chosen, so merely showing the sheet does not open it.
  const std::vector<std::string> lines = run_sheet(w, run, c.clock.now(), sheet_folder(c.folder));
  if (!o.print) {
    write_lines(out, lines);
    return kExitOk;
  }
  // Caught here so that a printer fault ends in kExitUsage; the handler in run_crewrun would
  // report it as an error of CREWSET and return kExitProblem.
  try {
    print_run_sheet(lines, c.printer(), c.clock, c.files);
  } catch (const FatalStop& stop) {
    err << "crewrun: the printer: " << stop.message() << "\n";
    return kExitUsage;
  }
  out << "The run sheet went to the printer.\n";
  return kExitOk;
}

}  // namespace

int run_crewrun(const std::vector<std::string>& args, const CrewrunContext& context,
                std::ostream& out, std::ostream& err) {
  const ParsedOptions parsed = parse_options(args);
  if (!parsed.options) return usage_error(err, parsed.error);
  const Options& o = *parsed.options;
  if (o.report == Report::kHelp) {
    out << kUsage;
    return kExitOk;
  }

  LoadedWorkplace w(context.files);
  if (std::optional<LoadFault> f = w.load()) return load_fault(err, *f);

  try {
    if (o.report == Report::kCompare) {
      std::vector<RunOutcome> runs;
      // Without runs in the options, the list from all_answers is compared. All runs finish before
      // write_comparison starts, so a stop in one of them leaves no partial report.
      for (const Answers& a : o.runs.empty() ? all_answers() : o.runs) {
        runs.push_back(w.run(a, true));
      }
      write_comparison(out, w, runs, o.format);
      return kExitOk;
    }
    const RunOutcome run = w.run(o.answers, true);
    switch (o.report) {
      case Report::kExplain:
        return explain(out, err, w, run, o);
      case Report::kVacancies:
        write_vacancies(out, w, run, o.format);
        return kExitOk;
      case Report::kSheet:
        return sheet(out, err, w, run, o, context);
      // Takes the reports not named above; kHelp and kCompare have already returned by this point.
      default:
        write_placements(out, w, run, o.format);
        return kExitOk;
    }
  } catch (const FatalStop& stop) {
    err << "crewrun: " << crewdata::cp437_to_utf8(stop.message()) << "\n"
        << "crewrun: CREWSET ends here with the same error\n";
    return kExitProblem;
  }
}

}  // namespace crew::crewrun
