/*
 * Reads a command's arguments by its CommandSyntax and lays out its help from the same table.
 * parse_command goes through the arguments once, sorting them into words and options, then checks
 * the required options and the number of words; the first thing wrong ends it with a message and
 * no line.
 */
#include "crewdata/command_line.h"

namespace crew::crewdata {

namespace {

// What a command does stands indented under its synopsis; what an option
// does, beside it from this column on.
constexpr std::string_view kIndent = "      ";
constexpr std::size_t kOptionColumn = 28;

// Text ending in a newline gives no empty line after it, and empty text gives no lines at all.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    out.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

std::string option_words(const OptionSyntax& o) {
  return std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value));
}

}  // namespace

std::optional<std::string> CommandLine::value(std::string_view option) const {
  auto it = options.find(std::string(option));
  if (it == options.end()) return std::nullopt;
  return it->second;
}

ParsedCommand parse_command(const CommandSyntax& syntax, const std::vector<std::string>& args) {
  CommandLine line;
  const auto wrong = [](std::string message) { return ParsedCommand{std::nullopt, message}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--")) {
      line.words.push_back(arg);
      continue;
    }
    const std::size_t eq = arg.find('=');
    // Without a '=' eq is npos, and substr then takes the whole argument.
    const std::string name = arg.substr(0, eq);
    const OptionSyntax* option = nullptr;
    for (const OptionSyntax& o : syntax.options) {
      if (o.name == name) option = &o;
    }
    // An option that takes no value refuses even a bare '=', so "--fix=" is unexpected.
    if (!option || (option->value.empty() && eq != std::string::npos)) {
      return wrong("unexpected \"" + arg + "\"");
    }
    std::string value;
    if (!option->value.empty()) {
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
      } else if (i + 1 < args.size()) {
        // Moving i on keeps the value from being read again as a word or an option.
        value = args[++i];
      } else {
        return wrong("unexpected \"" + arg + "\" without its " + std::string(option->value) + " (" +
                     std::string(option->name) + " " + std::string(option->value) + ")");
      }
    }
    // An option given twice keeps its last value.
    line.options[name] = value;
  }
  // Checked ahead of the word count, so a missing required option is the one reported when both
  // are wrong.
  for (const OptionSyntax& o : syntax.options) {
    if (o.required && !line.has(o.name)) {
      return wrong(std::string(syntax.name) + " needs " + option_words(o));
    }
  }
  if (line.words.size() < syntax.least || line.words.size() > syntax.most) {
    return wrong(std::string(syntax.wrong_count));
  }
  return ParsedCommand{std::move(line), {}};
}

std::string command_help(const CommandSyntax& syntax) {
  std::string out = "  crewdata " + std::string(syntax.name);
  if (!syntax.words.empty()) out += " " + std::string(syntax.words);
  for (const OptionSyntax& o : syntax.options) {
    out += o.required ? " " + option_words(o) : " [" + option_words(o) + "]";
  }
  out += "\n";
  for (std::string_view l : lines_of(syntax.help))
    out += std::string(kIndent) + std::string(l) + "\n";
  for (const OptionSyntax& o : syntax.options) {
    std::string head = std::string(kIndent) + option_words(o);
    const std::vector<std::string_view> lines = lines_of(o.help);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string line = i == 0 ? head : std::string();
      // At least one blank must stand between head and help: a head of 27 characters still fits
      // beside its help, one of 28 gets a line to itself.
      if (line.size() + 1 > kOptionColumn) {
        out += line + "\n";
        line.clear();
      }
      line.resize(kOptionColumn, ' ');
      out += line + std::string(lines[i]) + "\n";
    }
  }
  return out;
}

}  // namespace crew::crewdata
