/*
 * Turns the command line of crewrun into a checked set of options, and builds the text that --help
 * shows. Parsing has two stages: a loop over the words fills in the options and notes which
 * answers and format were given, then a series of checks refuses combinations that do not go
 * together. Because the combinations are checked after the loop, most options can come in either
 * order. The first problem found ends the parsing with one message and no options. Nothing here
 * reads a data file, so names, fields and history entries are passed on as text or numbers for the
 * run to look up.
 */
#include "crewrun/options.h"

#include "explain/run_words.h"
#include "program/printer_setting.h"

namespace crew::crewrun {

namespace {

// Before the printer's paragraph.
constexpr std::string_view kUsageStart =
    "Usage: crewrun --permanent-first y|n --shift-first y|n [REPORT] [--format FORM]\n"
    "       crewrun --permanent-first y|n --shift-first y|n --suppose... [REPORT]\n"
    "       crewrun --compare [PS PS ...] [--format FORM]\n"
    "       crewrun --post --permanent-first y|n --shift-first y|n [-o FILE] [--notices]\n"
    "       crewrun --changes|--notices [--since ENTRY] [the answers] [--format FORM]\n"
    "       crewrun --changes --print [--since ENTRY] [the answers]\n"
    "\n"
    "Makes CREWSET's scheduling run on the workplace in the current folder, without\n"
    "a screen, and tells why each employee got the position they got and why each\n"
    "vacant position stayed vacant. The data files are read exactly as CREWSET reads\n"
    "them; none is ever written.\n"
    "\n"
    "The two answers of the run, as CREWSET asks for them:\n"
    "  --permanent-first y|n   Give priority to PERMANENT job\n"
    "  --shift-first y|n       Give priority to SHIFT PREFERENCE\n"
    "\n"
    "REPORT, one at a time; without one, the placements:\n"
    "  (none)                  every employee in seniority order with the job and\n"
    "                          shift given, or \"no work\" and why; then the vacancies\n"
    "                          and the totals\n"
    "  --explain WHO           one employee's part of the run in sentences: each\n"
    "                          job and shift tried, in the order the rules tried\n"
    "                          them, the more senior employees who held each\n"
    "                          position, and the outcome. WHO is a seniority number\n"
    "                          or a name (letter case aside; its beginning will do)\n"
    "  --vacancies             every position left vacant, with the employees who\n"
    "                          asked for its job and what became of each of them\n"
    "  --compare [PS PS ...]   the runs of all four combinations of the answers, or\n"
    "                          of those given (two letters each, the permanent-job\n"
    "                          answer first: yn ny), side by side for the employees\n"
    "                          whose job or shift differs; no answers with it\n"
    "  --sheet [--print]       the run sheet on one page: date and time, the data\n"
    "                          files read with their sizes and SHA-256 digests, the\n"
    "                          answers, the positions asked for, filled and vacant by\n"
    "                          shift, the hourly costs, the employees without work;\n"
    "                          --print sends it to the printer instead\n"
    "\n"
    "Posting and what changed since:\n"
    "  --post                  posts the run: records it in the workplace's history\n"
    "                          as the posting (who, when, the data files' SHA-256),\n"
    "                          writes its page (-o FILE; roster.html without it) and\n"
    "                          prints the roster; with --notices, then prints the\n"
    "                          notices of the changes since the posting before it\n"
    "  --changes               compares the run of today's data with the last run\n"
    "                          posted (as the history kept its data): the summary,\n"
    "                          then each employee moved, newly placed or now without\n"
    "                          work, by job and shift, \"old -> new\" with the reason,\n"
    "                          the positions filled, and every data change recorded\n"
    "                          since, with who made it. Without the answers, the\n"
    "                          run is made with the posting's; --print sends the\n"
    "                          text form to the printer instead, page by page\n"
    "  --notices               prints a slip for each employee whose placement\n"
    "                          changed since the last posting (name, old and new\n"
    "                          job and shift, why, the posting's date), five to a\n"
    "                          page\n"
    "  --since ENTRY           compares with the run posted as that entry of the\n"
    "                          history instead ('crewdata history' lists them)\n"
    "\n"
    "  --format text|csv|json  plain text (the default), CSV (UTF-8, a header row) or\n"
    "                          JSON; the run sheet is plain text only\n"
    "  --format html           the whole run as one web page, to post or to mail:\n"
    "                          the data files with their SHA-256 digests, the\n"
    "                          totals, the placements as CREWSET's result listing\n"
    "                          orders them, the employees without work, every\n"
    "                          vacancy with who asked for it, every employee's\n"
    "                          explanation\n"
    "  -o FILE, --output FILE  write the report to FILE instead of standard output\n"
    "                          (never over a data file)\n"
    "  --help                  show this text\n"
    "  --version               show the version\n"
    "\n"
    "What if: the same run on data changed in memory only, beside the run on the\n"
    "data as they are, as --compare sets runs side by side (REPORT --explain WHO:\n"
    "the run as supposed explained). Each can be given more than once, and each\n"
    "value is checked as crewdata checks it:\n"
    "  --suppose WHO FIELD=VALUE     the employee's seniority, preferred-shifts,\n"
    "                                preferred-job or job-choices (job numbers:\n"
    "                                job-choices=\"6 4\"); WHO as for --explain\n"
    "  --suppose-work-force +TASK    one more of the task (its number or name) in\n"
    "  --suppose-work-force -TASK    the work force, or one fewer\n"
    "  --suppose-job JOB wage=VALUE  the job's base wage (JOB a number or the\n"
    "                                description)\n"
    "\n"
    "The data files are found as the programs find them: DEFAULT.INF in the current\n"
    "folder, the others behind its drive and subdirectory items; drive letters map\n"
    "to folders through CREW_DRIVE_<LETTER>.\n"
    "\n";

// After the printer's paragraph.
constexpr std::string_view kUsageEnd =
    "\n"
    "Exit status: 0 done; 1 a problem: a data file CREWSET would stop on, no work\n"
    "force, an unknown employee; 2 wrong use, a supposition that cannot be made, a\n"
    "data file that cannot be read, or a printer or -o FILE that cannot be written\n"
    "to.\n";

}  // namespace

// The text is put together on the first call and kept for the life of the program, so the
// reference returned stays good. It is not one constant because the printer's paragraph takes its
// wording from kPrinterSettingWords and has to be wrapped once that is in place.
const std::string& usage_text() {
  static const std::string text = [] {
    std::string t(kUsageStart);
    const std::string printer =
        "The printer is the programs' printer. CREW_PRINTER, " + std::string(kPrinterSettingWords) +
        ". The run sheet of --sheet --print and the changes of --changes --print go there.";
    // Only this paragraph is wrapped, to 79 columns; the two constants carry their own line
    // breaks. The blank lines around it come from the end of kUsageStart and the start of
    // kUsageEnd.
    for (const std::string& line : explain::wrapped(printer, 79, 0, 0)) t += line + "\n";
    return t + std::string(kUsageEnd);
  }();
  return text;
}

namespace {

// Takes y, yes, n or no in either letter case: "YES" becomes "yes" and gives true. Anything else,
// an empty value included, gives no answer rather than false, so that the caller can refuse it.
std::optional<bool> yes_or_no(std::string_view v) {
  std::string s(v);
  for (char& ch : s) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  if (s == "y" || s == "yes") return true;
  if (s == "n" || s == "no") return false;
  return std::nullopt;
}

// "yn": the permanent-job answer, then the shift answer.
std::optional<Answers> answer_pair(std::string_view v) {
  // With the length fixed at two, each half is a single letter, so of the words yes_or_no knows
  // only y and n can match. "yN" gives permanent true and shift false; "yes" is refused here for
  // its length.
  if (v.size() != 2) return std::nullopt;
  const std::optional<bool> p = yes_or_no(v.substr(0, 1));
  const std::optional<bool> s = yes_or_no(v.substr(1, 1));
  if (!p || !s) return std::nullopt;
  return Answers{*p, *s};
}

// The option as the user typed it, for messages about two options that clash. The placements have
// no option of their own and give an empty string, as do help and version.
const char* report_option(Report r) {
  switch (r) {
    case Report::kExplain:
      return "--explain";
    case Report::kVacancies:
      return "--vacancies";
    case Report::kCompare:
      return "--compare";
    case Report::kSheet:
      return "--sheet";
    case Report::kChanges:
      return "--changes";
    case Report::kNotices:
      return "--notices";
    case Report::kPost:
      return "--post";
    default:
      return "";
  }
}

}  // namespace

// Gives either the options with an empty message, or no options and the message to show. Words are
// taken from left to right, and an option given again mostly replaces its earlier value, while
// suppositions and answer pairs add up.
ParsedOptions parse_options(const std::vector<std::string>& args) {
  Options o;
  // Kept apart from the options while parsing, because an answer not given must be told from an
  // answer of no: --compare refuses them, --changes and --notices can do without both, and the
  // other reports need both.
  std::optional<bool> perm;
  std::optional<bool> shift;
  // Tells a format that was asked for from the default, since some reports refuse even --format
  // text.
  bool format_given = false;
  auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Splits --name=value at the first equals sign, so a value may hold more of them. Only names
    // with two dashes are split: "-o=FILE" stays whole and ends as an unexpected word.
    if (name.starts_with("--") && name.find('=') != std::string::npos) {
      // The value must be taken before the name is cut short, as both come from the same string.
      value = name.substr(name.find('=') + 1);
      name = name.substr(0, name.find('='));
    }
    const bool takes_two = name == "--suppose" || name == "--suppose-job";
    const bool takes_value = takes_two || name == "--permanent-first" || name == "--shift-first" ||
                             name == "--explain" || name == "--format" || name == "-o" ||
                             name == "--output" || name == "--suppose-work-force" ||
                             name == "--since";
    // The next word is taken whatever it begins with, which --suppose-work-force -TASK depends on.
    // An empty value after an equals sign counts as given, so "--explain=" does not swallow the
    // next word.
    if (takes_value && !value) {
      if (i + 1 >= args.size()) return fail(name + " needs a value");
      value = args[++i];
    } else if (!takes_value && value) {
      // An unknown option written with an equals sign is refused here too, before its name is
      // looked at.
      return fail(name + " takes no value");
    }
    std::string second;
    if (takes_two) {
      if (i + 1 >= args.size()) {
        return fail(name + (name == "--suppose" ? " needs an employee and FIELD=VALUE"
                                                : " needs a job and wage=VALUE"));
      }
      // The second word is taken separately, so "--suppose 12 seniority=5" and "--suppose=12
      // seniority=5" both give "12" and then "seniority=5".
      second = args[++i];
    }

    // The placements stand for "no report chosen yet", so the first report option is accepted, and
    // so is the same one again. A different one is refused with o.report left as it was, which
    // lets the messages below name the earlier option.
    auto set_report = [&](Report r) -> bool {
      if (o.report != Report::kPlacements && o.report != r) return false;
      o.report = r;
      return true;
    };

    if (name == "--help" || name == "-h") {
      // Returns at once, so the words after --help are not looked at and the checks below, such as
      // the need for both answers, do not apply. A mistake in an earlier word is still reported
      // first.
      o.report = Report::kHelp;
      return ParsedOptions{o, {}};
    } else if (name == "--version") {
      o.report = Report::kVersion;
      return ParsedOptions{o, {}};
    } else if (name == "--permanent-first" || name == "--shift-first") {
      // The value is there to read: the names handled by this branch are among those that take a
      // value, and a missing one was refused above.
      const std::optional<bool> b = yes_or_no(*value);
      if (!b) return fail(name + " is y or n, not \"" + *value + "\"");
      (name == "--permanent-first" ? perm : shift) = b;
    } else if (name == "--format") {
      if (*value == "text") {
        o.format = Format::kText;
      } else if (*value == "csv") {
        o.format = Format::kCsv;
      } else if (*value == "json") {
        o.format = Format::kJson;
      } else if (*value == "html") {
        // The page is a flag of its own beside o.format, which html leaves alone.
        o.page = true;
      } else {
        return fail("--format is text, csv, json or html, not \"" + *value + "\"");
      }
      // The last --format decides: a later csv, text or json takes back an earlier html.
      if (*value != "html") o.page = false;
      format_given = true;
    } else if (name == "--explain") {
      // Remembered because set_report accepts the same report twice, while a second --explain has
      // to be refused: there is room for one employee only.
      const Report before = o.report;
      if (!set_report(Report::kExplain) || before == Report::kExplain) {
        return fail("--explain cannot go with " + std::string(before == Report::kExplain
                                                                  ? "another --explain"
                                                                  : report_option(before)));
      }
      o.who = *value;
    } else if (name == "--vacancies" || name == "--sheet" || name == "--compare") {
      const Report r = name == "--vacancies" ? Report::kVacancies
                       : name == "--sheet"   ? Report::kSheet
                                             : Report::kCompare;
      if (!set_report(r)) return fail(name + " cannot go with " + report_option(o.report));
      if (r == Report::kCompare) {
        // Every word after it that is not an option is one of its answer pairs.
        while (i + 1 < args.size() && !args[i + 1].starts_with("-")) {
          // Moves the main loop past the pair as well, so it is not met again as an unexpected
          // word. The pairs end at the first word that begins with a dash.
          const std::optional<Answers> pair = answer_pair(args[++i]);
          if (!pair) {
            return fail("\"" + args[i] +
                        "\" is not one of the answer pairs yy, yn, ny, nn (the PERMANENT job's "
                        "answer, then SHIFT PREFERENCE's)");
          }
          o.runs.push_back(*pair);
        }
      }
    } else if (name == "--changes" || name == "--post" ||
               (name == "--notices" && o.report != Report::kPost)) {
      // A --notices that comes after --post does not get here; it has the branch below, where it
      // adds to the posting instead of being a report.
      const Report r = name == "--changes" ? Report::kChanges
                       : name == "--post"  ? Report::kPost
                                           : Report::kNotices;
      // The other order, --notices and then --post: the report already chosen becomes the posting
      // and the notices become its addition, so both orders end with the same options.
      if (r == Report::kPost && o.report == Report::kNotices) {
        o.notices = true;
        o.report = Report::kPost;
      } else if (!set_report(r)) {
        return fail(name + " cannot go with " + report_option(o.report));
      }
    } else if (name == "--notices") {
      o.notices = true;
    } else if (name == "--since") {
      const std::string& v = *value;
      // The tests run in this order so that std::stoll sees only digits, 15 at most, which fit a
      // long long; it can then neither throw nor overflow. "0" is refused as below 1, and "-3" for
      // its dash.
      if (v.empty() || v.size() > 15 || v.find_first_not_of("0123456789") != std::string::npos ||
          std::stoll(v) < 1) {
        return fail("--since is the number of an entry of the history, not \"" + v + "\"");
      }
      o.since = std::stoll(v);
    } else if (name == "--print") {
      o.print = true;
    } else if (name == "-o" || name == "--output") {
      // An empty o.output means that no -o was given in the checks below, so an empty name cannot
      // be let through.
      if (value->empty()) return fail(name + " needs a file name");
      o.output = *value;
    } else if (name == "--suppose") {
      o.suppositions.push_back({explain::Supposition::Kind::kEmployee, *value, second});
    } else if (name == "--suppose-work-force") {
      // The task, with its plus or minus sign, goes where the other kinds keep their FIELD=VALUE;
      // the place for an employee or job stays empty.
      o.suppositions.push_back({explain::Supposition::Kind::kWorkForce, "", *value});
    } else if (name == "--suppose-job") {
      o.suppositions.push_back({explain::Supposition::Kind::kJob, *value, second});
    } else {
      // Bare words end here too. The options that take values all have a branch above, so i has
      // not moved and args[i] is still the word as typed, with any equals sign.
      return fail("unexpected \"" + args[i] + "\"");
    }
  }

  if (o.report == Report::kCompare) {
    if (perm || shift) {
      return fail(
          "--compare makes its runs with the answers after it (--compare yn ny), "
          "not with --permanent-first or --shift-first");
    }
    // No pairs at all is accepted and leaves the list empty, which by the usage text means all
    // four combinations.
    if (o.runs.size() == 1) return fail("--compare needs two answers or more (--compare yn ny)");
    // Compares each pair with those after it. As only four different pairs exist, this also limits
    // the list to four: a fifth must repeat one.
    for (std::size_t a = 0; a < o.runs.size(); ++a) {
      for (std::size_t b = a + 1; b < o.runs.size(); ++b) {
        if (o.runs[a] == o.runs[b]) return fail("--compare names the same answers twice");
      }
    }
  } else if ((o.report == Report::kChanges || o.report == Report::kNotices) && !perm && !shift) {
    // Made with the posting's answers.
  } else {
    // Reached by --changes and --notices as well when just one answer was given: they take both
    // answers or neither.
    if (!perm || !shift) {
      return fail("the run needs both answers: --permanent-first y|n and --shift-first y|n");
    }
    o.answers = Answers{*perm, *shift};
    // Stays unset when --changes or --notices came without answers, so that o.answers is not taken
    // for the user's choice.
    o.answers_given = true;
  }
  if (o.since && o.report != Report::kChanges && o.report != Report::kNotices) {
    return fail("--since goes with --changes or --notices");
  }
  // format_given makes this refuse --format text too, though text is the default.
  if (o.report == Report::kPost && (o.page || format_given)) {
    return fail("--post writes the page and prints the roster; it takes no --format");
  }
  if (o.report == Report::kPost && !o.suppositions.empty()) {
    return fail("--post posts the run on the data as they are; it cannot go with --suppose");
  }
  // Tests the report and not o.notices, so --post --notices may still have -o for its page.
  if (o.report == Report::kNotices && (format_given || !o.output.empty())) {
    return fail("--notices prints the slips; it takes no --format or -o");
  }
  if (o.print && o.report != Report::kSheet && o.report != Report::kChanges) {
    return fail("--print goes with --sheet or --changes only");
  }
  if (o.print && !o.output.empty()) {
    return fail(std::string("--print sends the ") +
                (o.report == Report::kSheet ? "sheet" : "changes") + " to the printer, not to -o");
  }
  // Here --format text is allowed, as it is what gets printed. A lone --format html does not show
  // in o.format and is refused by the page check below.
  if (o.print && o.report == Report::kChanges && format_given && o.format != Format::kText) {
    return fail("--changes --print prints the text form; it takes no --format");
  }
  if (o.page && o.report != Report::kPlacements && o.report != Report::kPost) {
    return fail(std::string("--format html makes the page of the whole run, which holds every "
                            "explanation and vacancy; it cannot go with ") +
                report_option(o.report));
  }
  if (o.page && !o.suppositions.empty()) {
    return fail("--format html shows the run on the data as they are; it cannot go with --suppose");
  }
  // Leaves the placements and --explain as the reports that can have suppositions; --post with
  // them was already refused above with its own message.
  if (!o.suppositions.empty() && o.report != Report::kPlacements && o.report != Report::kExplain &&
      o.report != Report::kPost) {
    return fail(std::string("--suppose goes with the run alone or with --explain, not with ") +
                report_option(o.report));
  }
  if (o.report == Report::kSheet && format_given && o.format != Format::kText) {
    return fail("the run sheet is plain text only");
  }
  // Catches "--explain=" and an empty quoted word, which count as values in the loop.
  if (o.report == Report::kExplain && o.who.empty())
    return fail("--explain needs a seniority or a name");
  return ParsedOptions{o, {}};
}

}  // namespace crew::crewrun
