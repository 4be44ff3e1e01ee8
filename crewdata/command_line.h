#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crew::crewdata {

// One option of a command: its name ("--to"), the name of its value ("OUT";
// empty for an option that takes none), what it does for --help (lines of
// at most 50 characters), and whether the command needs it.
struct OptionSyntax {
  std::string_view name;
  std::string_view value;
  std::string_view help;
  bool required = false;
};

// One command of the data tool, as --help tells it and as its words are
// read: its name, the words that stand after it ("FILE", "[DIR]"), the least
// and most of them, what to say when their number is wrong, what it does,
// and its options. The one table of these is both the help text and the
// parser, so that the two cannot say different things.
struct CommandSyntax {
  std::string_view name;
  std::string_view words;  // "FILE", "[DIR]", "ENTRY [FILE]"
  std::size_t least = 0;
  std::size_t most = 0;
  std::string_view wrong_count;  // "init takes one folder: crewdata init DIR"
  std::string_view help;         // what it does, in lines of at most 72 characters
  std::vector<OptionSyntax> options;
};

// A command line read by its command's CommandSyntax: the words in order, and each
// option given with its value ("" for one that takes none).
struct CommandLine {
  std::vector<std::string> words;
  std::map<std::string, std::string> options;

  bool has(std::string_view option) const { return options.count(std::string(option)) != 0; }
  std::optional<std::string> value(std::string_view option) const;
};

// The words after the command's name read by `syntax` (its CommandSyntax): "--name VALUE" and
// "--name=VALUE" for an option with a value, "--name" for one without, any
// other word one of the command's words ("-" and words not beginning with
// "--" too). The message of what is wrong: "unexpected \"--to\"" for an
// option unknown or given without its value, "restore needs --as-of TIME"
// for a required one missing, else `wrong_count`.
struct ParsedCommand {
  std::optional<CommandLine> line;
  std::string error;
};
ParsedCommand parse_command(const CommandSyntax& syntax, const std::vector<std::string>& args);

// The lines --help shows for the command: "  crewdata NAME WORDS [--to
// OUT]" (a required option without its brackets), what it does below it,
// then each option with what it does beside it.
std::string command_help(const CommandSyntax& syntax);

}  // namespace crew::crewdata
