/*
 * Builds the --help text and decides from the arguments whether a program answers on the command
 * line or starts. answer_command_line comes first and calls program_help when asked; the words on
 * printing and sound come from the tables kept with those settings, and `wrapped` fits them into
 * the help's columns.
 */
#include "program/program_help.h"

#include <string_view>

#include "platform/sound/sound_setting.h"
#include "platform/version.h"
#include "program/printer_setting.h"

namespace crew {
namespace {

// `text` in lines of at most `width` characters, each indented by `indent`.
std::string wrapped(std::string_view text, std::size_t indent, std::size_t width) {
  std::string out, line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    // The width includes the indent: 24 and 79 leave 55 characters for text. A word longer than
    // that is not cut but stands alone on a line that runs over.
    if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
      out += std::string(indent, ' ') + line + "\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    start = end + 1;
  }
  if (!line.empty()) out += std::string(indent, ' ') + line + "\n";
  return out;
}

}  // namespace

std::string program_help(const ProgramInfo& info) {
  const std::string name = info.name;
  std::string t = "Usage: " + name + "\n       " + name + " --help | --version\n\n";
  t += info.about;
  t += "\nA full-screen program for a terminal of at least 80x25; it takes no other\n"
       "arguments. Start it in a workplace folder, the folder of its data files (make\n"
       "one with \"crewdata init DIR\").\n\n"
       "Files, in the current folder (the drive for data of DEFAULT.INF moves the\n"
       "others):\n";
  t += info.files;
  t += "\nSettings in the environment:\n";
  // The first line's 24 blanks lose 14, the length of "  CREW_PRINTER", so its text starts in the
  // same column as the lines below it.
  t += "  CREW_PRINTER" + wrapped(kPrinterSettingWords, 24, 79).substr(14);
  t += "  CREW_DRIVE_<LETTER>   the folder that a DOS drive letter stands for\n"
       "                        (CREW_DRIVE_B=/srv/crew for B:)\n";
  t += "  " + std::string(kSoundSetting) +
       "            how beeps and tunes sound when DEFAULT.INF has sound on:\n";
  for (const SoundModeName& m : kSoundModes) {
    t += wrapped(std::string(m.name) + ": " + std::string(m.meaning), 26, 79);
  }
  t += "  NO_COLOR              set and not empty: no colours\n"
       "  TERM                  the terminal type\n"
       "\nExit status: 0 ended or handed over to another program, 1 stopped by an\n"
       "error (the message says which), 2 wrong use or no terminal, 128+N ended by\n"
       "signal N (130 Ctrl-C, 143 SIGTERM, 129 SIGHUP).\n";
  return t;
}

std::optional<CommandLineAnswer> answer_command_line(const ProgramInfo& info,
                                                     const std::vector<std::string>& args) {
  // No arguments means no answer, and the caller goes on to start the program.
  if (args.empty()) return std::nullopt;
  CommandLineAnswer a;
  const std::string& first = args.front();
  if (args.size() == 1 && (first == "--help" || first == "-h")) {
    a.out = program_help(info);
  } else if (args.size() == 1 && first == "--version") {
    a.out = version_text(info.name);
  } else {
    // A known option gets here only with something after it, so args[1] exists: "--help x" and "x
    // --help" both name "x" as the odd one.
    const std::string odd =
        (first == "--help" || first == "-h" || first == "--version") ? args[1] : first;
    a.status = kProgramUsage;
    a.err = std::string(info.name) + ": unexpected argument \"" + odd +
            "\": the program takes none\nTry '" + info.name + " --help'.\n";
  }
  return a;
}

}  // namespace crew
