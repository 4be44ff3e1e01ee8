/*
 * Turns the command line into one CrewprintOptions in two stages. The loop collects values and
 * notes which kinds of output were asked for; the checks after it reject combinations that clash,
 * settle the mode and fill in defaults. Only help and version return from inside the loop.
 */
#include "crewprint/crewprint_options.h"

namespace crew::crewprint {

const char* const kCrewprintUsage =
    "Usage: crewprint [--a4] [-o OUT.pdf] FILE\n"
    "       crewprint [--a4] --png DIR FILE\n"
    "       crewprint [--a4] --lp [-d QUEUE] [FILE]\n"
    "       crewprint [--a4] --into DIR [FILE]\n"
    "\n"
    "Lays out the bytes that CREWSET and CREWLIST send to their printer (such as\n"
    "the file LPT1.PRN) on pages, as the printer would print them, and writes them\n"
    "as a PDF document, as PNG images, or sends them to a CUPS printer.\n"
    "\n"
    "  -o OUT.pdf   write the PDF to OUT.pdf (default: FILE.pdf; - for standard output)\n"
    "  --png DIR    write one PNG image per page into DIR (page-001.png, ...)\n"
    "  --lp         send the PDF to a printer through CUPS (the lp command)\n"
    "  -d QUEUE     with --lp: the CUPS queue (default: the default printer)\n"
    "  --into DIR   write the PDF as a new file in DIR, named by date, time and\n"
    "               number (20260307-142501-001.pdf), and print its name\n"
    "  --a4         A4 paper (default: US letter)\n"
    "  -h, --help   show this help\n"
    "  --version    show the version\n"
    "\n"
    "FILE - is standard input; with --lp, no FILE is standard input too, so that\n"
    "CREW_PRINTER='|crewprint --lp' prints every report on a CUPS printer. The\n"
    "programs reach it with --into for their PDF folder (CREW_PRINTER=pdf:DIR).\n"
    "A stream with nothing printed in it gives no output.\n"
    "\n"
    "Exit status: 0 done, 1 failure, 2 wrong usage.\n";

std::optional<CrewprintOptions> parse_crewprint_options(const std::vector<std::string>& args,
                                                        std::string* problem) {
  CrewprintOptions o;
  bool lp = false, png = false, into = false, have_output = false, have_queue = false;
  std::vector<std::string> files;
  // Every refusal goes through here, so that nullopt comes with its reason; a caller that passes
  // no place for the reason still gets the nullopt.
  auto fail = [&](std::string why) -> std::optional<CrewprintOptions> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" and an empty argument count as files, as does everything after "--", so a file
    // named "-o" can be given as "-- -o".
    if (options_done || a == "-" || a.empty() || a[0] != '-') {
      files.push_back(a);
      continue;
    }
    // The value of an option: "--png DIR" or "--png=DIR", "-o OUT".
    std::string name = a, value;
    bool has_value = false;
    // Only long options take their value after an equals sign, split at the first one: "--png=a=b"
    // gives the value "a=b". A short "-o=x" keeps its whole text as its name and ends as an
    // unknown option.
    if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
      name = a.substr(0, a.find('='));
      value = a.substr(a.find('=') + 1);
      has_value = true;
    }
    auto take_value = [&]() -> bool {
      if (has_value) return true;
      if (i + 1 >= args.size()) return false;
      // Moves the loop's own index on, so the value is not read again as an argument. It is taken
      // even when it starts with a dash, which lets "-o -" mean standard output.
      value = args[++i];
      return true;
    };
    if (name == "--") {
      options_done = true;
    } else if (name == "-h" || name == "--help") {
      o.mode = CrewprintOptions::Mode::kHelp;
      // Returns at once: later arguments are not looked at and no FILE is required, but a mistake
      // before this point has already been refused.
      return o;
    } else if (name == "--version") {
      o.mode = CrewprintOptions::Mode::kVersion;
      return o;
    } else if (name == "--a4") {
      o.paper = &pages::kA4;
    } else if (name == "--lp") {
      lp = true;
    } else if (name == "-o" || name == "--output") {
      if (!take_value() || value.empty()) return fail(name + " needs a file name");
      o.output = value;
      have_output = true;
    } else if (name == "--png") {
      if (!take_value() || value.empty()) return fail("--png needs a directory");
      o.png_dir = value;
      png = true;
    } else if (name == "--into") {
      if (!take_value() || value.empty()) return fail("--into needs a directory");
      o.into_dir = value;
      into = true;
    } else if (name == "-d" || name == "--destination") {
      if (!take_value() || value.empty()) return fail(name + " needs a queue name");
      o.queue = value;
      have_queue = true;
    } else {
      return fail("unknown option " + a);
    }
  }
  if (files.size() > 1) return fail("only one FILE at a time");
  // Each flag adds one, so two different outputs give 2 and are refused. The same option given
  // twice still counts once, and its last value holds.
  if (lp + png + into + have_output > 1) return fail("choose one of -o, --png, --lp and --into");
  if (have_queue && !lp) return fail("-d goes with --lp");
  // Without a FILE the input stays "-", which --lp and --into accept as it is, while the PNG and
  // PDF modes below insist on an explicit "-".
  if (!files.empty()) o.input = files.front();
  if (lp) {
    o.mode = CrewprintOptions::Mode::kLp;
  } else if (into) {
    o.mode = CrewprintOptions::Mode::kInto;
  } else if (png) {
    o.mode = CrewprintOptions::Mode::kPng;
    if (files.empty()) return fail("no FILE given (- for standard input)");
  } else {
    o.mode = CrewprintOptions::Mode::kPdf;
    if (files.empty()) return fail("no FILE given (- for standard input)");
    if (!have_output) {
      // Standard input has no name to build the output's from, whereas LPT1.PRN gives
      // LPT1.PRN.pdf.
      if (o.input == "-") return fail("reading standard input needs -o OUT.pdf");
      o.output = o.input + ".pdf";
    }
  }
  return o;
}

}  // namespace crew::crewprint
