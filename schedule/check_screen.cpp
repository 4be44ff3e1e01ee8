#include "schedule/check_screen.h"

#include <vector>

#include "shell/escape.h"
#include "widgets/screen_key.h"
#include "widgets/screen_text.h"
#include "widgets/scroll_list.h"

namespace crew {

namespace {

constexpr int kListTop = 5;
constexpr int kListRows = 15;
constexpr int kDetailTop = 21;
constexpr int kDetailRows = 4;

// Shows `problems` until Esc (false) or, when `open` names what Enter does,
// Enter (true).
bool show_findings(ScheduleState& st, const std::string& title, const std::string& heading,
                   const reading::Problems& problems, const std::string& open) {
  Shell& sh = st.sh;
  ScrollList list(kListTop, kListRows);
  list.resize(static_cast<int>(problems.size()));
  // The findings name files and values as the data tool does, in UTF-8; the
  // screen shows them in its own character set.
  std::vector<std::string> texts;
  for (const reading::Problem& p : problems) texts.push_back(screen_form(p.text()));
  for (;;) {
    sh.box(title);
    put_text(sh, 4, 1, heading, kLastColumn);
    list.draw(sh, [&](int i) { return " " + texts[static_cast<std::size_t>(i)]; });
    for (int r = 0; r < kDetailRows; ++r) sh.eb(kDetailTop + r);
    if (!texts.empty()) {
      const std::vector<std::string> lines =
          wrap_text(texts[static_cast<std::size_t>(list.cursor())], kLastColumn, kDetailRows);
      for (std::size_t r = 0; r < lines.size(); ++r) {
        put_text(sh, kDetailTop + static_cast<int>(r), 1, lines[r], kLastColumn);
      }
    }
    std::vector<KeyName> keys = {{"\x18\x19 PgUp PgDn Home End", "move"}};
    if (!open.empty()) keys.push_back({"Enter", open});
    keys.push_back({"Esc", "back"});
    key_row(sh, keys);
    for (;;) {
      const ScreenKey key = read_command_key(sh);
      if (list.navigate(key)) break;
      if (key.letter() == 'm') throw MenuEscape{};
      if (key.is_esc()) return false;
      if (key.is_enter() && !open.empty()) return true;
      sh.errtune();
    }
  }
}

}  // namespace

void check_screen(ScheduleState& st) {
  const reading::Problems& problems = st.view.findings;
  std::string heading;
  if (problems.empty()) {
    heading = "No problems: the programs load every file and use every value as it reads";
  } else {
    heading = std::to_string(problems.size()) + (problems.size() == 1 ? " finding" : " findings") +
              ", as crewdata check lists them:";
  }
  show_findings(st, "CHECK OF THE DATA FILES", heading, problems, "");
}

bool findings_before_editing(ScheduleState& st, DataFile file, const std::string& start) {
  const std::string name(file_name(file));
  const reading::Problems problems = st.view.findings_of(file);
  return show_findings(st, name + " CANNOT BE LOADED", start, problems, "open the editor");
}

}  // namespace crew
